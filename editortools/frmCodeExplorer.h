#pragma once
// The "Code Explorer": browse the disk for code files, preview the start of each and choose one
// to open. The dialog only chooses; the main window's launcher opens the chosen file.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class FolderLists;

class frmCodeExplorer : public QDialog {
    Q_OBJECT
public:
    // Starts at `folder`, the program's current folder, which the dialog never changes.
    explicit frmCodeExplorer(const QString& folder, QWidget* parent = nullptr);

    // Drive1, Dir1 and Fil are browsed as one (FolderLists).
    QLabel* Label2 = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* Dir1 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* Fil = nullptr;
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtDisplay = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdExit = nullptr;

    // The file that Open accepted; empty when the dialog closed any other way.
    QString OpenedFile() const { return opened; }

    void Fil_Click();
    void cmdOpen_Click();
    void cmdExit_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    // The chosen file's name, or "" when none is chosen.
    QString ChosenName() const;

    FolderLists* lists = nullptr;
    QString opened;
};

} // namespace qm
