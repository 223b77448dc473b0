#pragma once
// A code window's view: the editing component's widget, which puts its text on the clipboard and
// in a drag, and takes pasted and dropped text, as Windows-1252, the code page the window shows
// its bytes in, whether the component is ours or the system's.
#include <Qsci/qsciscintilla.h>

namespace qm {

class CodeView : public QsciScintilla {
public:
    explicit CodeView(QWidget* parent = nullptr) : QsciScintilla(parent) {}

protected:
    QByteArray fromMimeData(const QMimeData* source, bool& rectangular) const override;
    QMimeData* toMimeData(const QByteArray& text, bool rectangular) const override;
};

} // namespace qm
