#pragma once
// The installation options: asks for the program's display name and description, then writes the
// manifest setup.lst, the installer setup.exe and the uninstaller uninstall.exe into the package
// folder and zips the folder.
#include "packaging/PackagePlan.h"

#include <QDialog>
#include <QVector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace qm {

class dlgSetup : public QDialog {
    Q_OBJECT
public:
    // For the package that a packaging run made of `plan` (its PackageDir, ExeName and ExeIcon).
    explicit dlgSetup(const PackagePlan& plan, QWidget* owner = nullptr);

    QVector<QLabel*> Label1;  // 0 "Program Name:", 1 "Program Description:"
    QLineEdit* txtName = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPlainTextEdit* txtDescription = nullptr;
    QListWidget* lstFile = nullptr;  // the package folder's files when the dialog opened; hidden

    void OKButton_Click();

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool WriteSetupFiles();
    void ZipPackage();

    PackagePlan plan;
    bool running = false;  // OK's run goes; its zipping lets window events run, and OK does nothing meanwhile
};

} // namespace qm
