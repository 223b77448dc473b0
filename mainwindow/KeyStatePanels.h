#pragma once
// The status bar's key-state panels: Num Lock, Caps Lock and the active editor's insert mode. A
// panel shows its caption while its state is on, greyed while it is off, and nothing while the
// state is unknown (a display that keeps no lock states; no code window for the insert mode).
// The states are read again after the keys the program receives and whenever the program or one
// of its windows becomes active; nothing is read in between.
#include <QObject>
#include <QTimer>
#include <functional>
#include <optional>

class QLabel;

namespace qm {

class KeyStatePanels : public QObject {
public:
    // The active editor's mode: true inserting, false overwriting, none without an editor.
    using InsertModeReader = std::function<std::optional<bool>()>;

    KeyStatePanels(QLabel* num, QLabel* caps, QLabel* ins, InsertModeReader insertMode, QObject* parent);

    // Reads the states now and shows them.
    void Refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* num;
    QLabel* caps;
    QLabel* ins;
    InsertModeReader insertMode;
    QTimer pending;  // one refresh once the events now waiting are handled, however many came
};

} // namespace qm
