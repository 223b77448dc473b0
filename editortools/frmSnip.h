#pragma once
// The snippet manager: a personal library of code snippets, one a file in the snippets folder of
// the data folder, to view, edit, save, delete and pass through the clipboard.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class frmSnip : public QDialog {
    Q_OBJECT
public:
    explicit frmSnip(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QListWidget* lstSnip = nullptr;
    QLabel* Label2 = nullptr;
    QLineEdit* txtName = nullptr;
    QPlainTextEdit* txtSnipDisplay = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdCopy = nullptr;
    QPushButton* cmdPaste = nullptr;
    QPushButton* cmdPasteNew = nullptr;
    QPushButton* cmdExit = nullptr;

    // The folder the list shows.
    QString Path() const { return folder; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Load();
    void RefreshList();
    // The file chosen in the list; empty when none is.
    QString ChosenFile() const;
    void lstSnip_Click();
    void cmdNew_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdCopy_Click();
    void cmdPaste_Click();
    void cmdPasteNew_Click();
    // The clipboard's text; no result when it holds none.
    static std::optional<QString> ClipboardText();

    QString folder;
    bool clickRereads = false; // the last press in the list was on the file already chosen
};

} // namespace qm
