#pragma once
// The "Code Explorer": browse the disk for code files, preview the start of each and choose one
// to open. The dialog only chooses; the main window's launcher opens the chosen file.
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class frmCodeExplorer : public QDialog {
    Q_OBJECT
public:
    // Starts at `folder`, the program's current folder, which the dialog never changes.
    explicit frmCodeExplorer(const QString& folder, QWidget* parent = nullptr);

    QLabel* Label2 = nullptr;
    QComboBox* Drive1 = nullptr;  // the mounted volumes; each item's data is its root folder
    QLabel* Label3 = nullptr;
    QListWidget* Dir1 = nullptr;  // the open folder's parents, itself and its subfolders
    QLabel* Label1 = nullptr;
    QListWidget* Fil = nullptr;   // the code files of the open folder
    QLabel* Label4 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLabel* Label5 = nullptr;
    QPlainTextEdit* txtDisplay = nullptr;
    QPushButton* cmdOpen = nullptr;
    QPushButton* cmdExit = nullptr;

    // The folder whose files Fil lists.
    QString FolderPath() const { return filePath; }
    // The file that Open accepted; empty when the dialog closed any other way.
    QString OpenedFile() const { return opened; }

    void Drive1_Change(int index);
    void Dir1_DblClick(QListWidgetItem* item);
    void Fil_Click();
    void cmdOpen_Click();
    void cmdExit_Click();

protected:
    void changeEvent(QEvent* event) override;

private:
    void Form_Load(const QString& folder);
    // Opens `path` in the folder list and lists its files; false, with nothing changed, when
    // the folder cannot be listed.
    bool OpenFolder(const QString& path);
    void SelectDriveOf(const QString& path);
    // Reads the open folder's files again, keeping the chosen one chosen while it is there.
    void RefreshFiles();
    // The chosen file's name, or "" when none is chosen.
    QString ChosenName() const;

    QString filePath;
    QString opened;
};

} // namespace qm
