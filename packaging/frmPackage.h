#pragma once
// The packaging wizard: gathers a tokenized program, the language's run-time files and the files
// the user drags in into the folder "Package" beside the program, renames the run-time engine
// after the program and optionally gives it an icon; then zips the folder, offers a test run, or
// hands over to the installation options (dlgSetup).
#include "packaging/PackagePlan.h"

#include <QDialog>
#include <QVector>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace qm {

class FolderLists;

class frmPackage : public QDialog {
    Q_OBJECT
public:
    // A wizard for the .tkn file `tkn`, its folder list opened at `currentFolder`. When the
    // interpreter's path (EvPath) is unset, `findZudadiv` is called to ask the user for it (it sets
    // EvPath). Call Form_Load before showing the window.
    frmPackage(const QString& tkn, std::function<QString()> currentFolder, std::function<void()> findZudadiv,
               QWidget* owner = nullptr);

    // Opens the wizard for `tkn`, modeless, owned by `owner`, deleted when it closes; nothing
    // (after a message) when no run-time files are found.
    static frmPackage* ShowPackagingWizard(const QString& tkn, std::function<QString()> currentFolder, QWidget* owner,
                                           std::function<void()> findZudadiv);
    // Makes the wizard for `tkn`, loaded but not shown; nothing (after a message) when no
    // run-time files are found.
    static frmPackage* LoadPackagingWizard(const QString& tkn, std::function<QString()> currentFolder, QWidget* owner,
                                           std::function<void()> findZudadiv);

    // Finds the run-time files and fills the package list; false (after a message) when there
    // are none.
    bool Form_Load();
    QString GetZudadivPath();
    const PackagePlan& Plan() const { return plan; }

    bool StopIt = false;  // set by the progress box's Cancel; the copying stops once the file in hand is copied

    QLabel* Label3 = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdOkay = nullptr;
    QLabel* DragLabel = nullptr;
    QCheckBox* chkInstall = nullptr;
    QCheckBox* chkZip = nullptr;
    QComboBox* Drive1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* FileList = nullptr;
    QListWidget* TEMPList = nullptr;  // the package list as names
    QListWidget* tList = nullptr;     // the same entries as full paths; hidden
    QLabel* Label4 = nullptr;
    QLineEdit* txtIcon = nullptr;

    void chkInstall_Click();
    void chkZip_Click();
    void cmdOkay_Click();
    // Drops of an entry dragged from `source` (FileList or TEMPList).
    void TEMPList_DragDrop(QWidget* source);
    void FileList_DragDrop(QWidget* source);
    void txtIcon_DragDrop(QWidget* source);

    // The data type of a drag between the wizard's lists; its bytes are the source's object name.
    static const char* const DragFormat;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPackageList();
    void StartDrag(QListWidget* source, QPoint pointer);
    void RefuseName(const QString& path, const QString& takenBy) const;
    QString SelectedFile() const;  // Dir1's folder & the file selected in FileList, "" when none
    // The listed files that were not there to copy; nothing when the copying stopped.
    std::optional<QStringList> CopyFiles(const QString& packageDir);
    static void CopyingAborted();
    void RenameEngine(const QString& packageDir);
    bool EmbedIcon(const QString& packageDir);
    void ClosingReport();

    PackagePlan plan;
    QString Tkn;
    std::function<void()> findZudadiv;
    FolderLists* lists = nullptr;  // Drive1, Dir1 and FileList
    QListWidget* pressedList = nullptr;
    QPoint pressedAt;
};

} // namespace qm
