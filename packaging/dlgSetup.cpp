/*
 * Runs the installation options. OK checks the name and the description, writes setup.lst,
 * setup.exe and uninstall.exe into the package folder, then zips the folder. The folder's file
 * list is read once, when the dialog is built, and kept in the hidden lstFile, and setup.lst lists
 * that snapshot. When the setup files can't be written, the dialog is rejected after the message.
 * ZipPackage reports its own outcome, after which OK shows the completion message and accepts.
 */
#include "packaging/dlgSetup.h"
#include "core/FileHelpers.h"

#include "core/Ansi.h"
#include "core/Controls.h"
#include "core/Twips.h"
#include "installer/PathRules.h"
#include "packaging/InstallerPrograms.h"
#include "packaging/SetupList.h"
#include "packaging/ZipMe.h"
#include "packaging/zipModule.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/MsgBox.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QShowEvent>

namespace qm {

namespace {

// The name box's limit goes through setMaxLength.
constexpr int NameLength = 100;
// QPlainTextEdit has no maximum length of its own, so the textChanged handler below cuts the text
// to this limit.
constexpr int DescriptionLength = 255;

// Returns false so that a caller can show the message and fail in one statement.
bool CannotList(const QString& name)
{
    MsgBox("The file name " + name
               + " cannot be written into setup.lst, so no installation program was made.  Rename the file and package again.",
           vbCritical, "Error");
    return false;
}

} // namespace

dlgSetup::dlgSetup(const PackagePlan& plan, QWidget* owner)
    : QDialog(owner, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint), plan(plan)
{
    setObjectName("dlgSetup");
    setWindowTitle("Installation Program Setup Options");
    setFixedSize(FormPixelsX(this, 6030), FormPixelsY(this, 2790));

    Label1.append(MakeControl<QLabel>(this, "Label1(0)", "Program Name:"));
    PlaceTwips(Label1[0], 120, 120, 1815, 255);
    txtName = MakeControl<QLineEdit>(this, "txtName");
    txtName->setToolTip("Enter name of program here.");
    txtName->setMaxLength(NameLength);
    PlaceTwips(txtName, 120, 480, 4335, 375);
    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    OKButton->setToolTip("Create Installation Program");
    OKButton->setDefault(true);
    PlaceTwips(OKButton, 4680, 240, 1215, 495);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setToolTip("Cancel Installation Program Creation");
    CancelButton->setAutoDefault(false);
    PlaceTwips(CancelButton, 4680, 840, 1215, 495);
    Label1.append(MakeControl<QLabel>(this, "Label1(1)", "Program Description:"));
    PlaceTwips(Label1[1], 120, 1080, 1935, 255);
    txtDescription = MakeControl<QPlainTextEdit>(this, "txtDescription");
    txtDescription->setToolTip("Enter program description here.");
    txtDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDescription->setTabChangesFocus(true);
    PlaceTwips(txtDescription, 120, 1440, 5775, 1215);
    lstFile = MakeControl<QListWidget>(this, "lstFile");
    PlaceTwips(lstFile, 1320, 1440, 1815, 1845);
    lstFile->hide();

    connect(OKButton, &QPushButton::clicked, this, &dlgSetup::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    // Setting the cut text raises textChanged again, but by then the text is at most 255 long, so
    // the second call changes nothing. For example, pasting text that would make 300 characters
    // leaves the first 255, with the cursor at the end.
    connect(txtDescription, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtDescription->toPlainText();
        if (text.size() > DescriptionLength) {
            txtDescription->setPlainText(text.left(DescriptionLength));
            txtDescription->moveCursor(QTextCursor::End);
        }
    });

    // The snapshot that setup.lst is made from.
    lstFile->addItems(PackageFolderFiles(plan.PackageDir));
    txtName->setText("Your Program Name Goes Here");
    // Selected, so the first keystroke replaces the placeholder text.
    txtName->selectAll();
    txtDescription->setPlainText("Write a brief description of your program here.");
}

// The name box takes the focus as the dialog opens. The dialog is modal, so while the user can type
// in it no other window of the program becomes active and hands it back; the return from one of its
// message boxes or from another program leaves the focus where it was.
void dlgSetup::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        txtName->setFocus();
}

void dlgSetup::OKButton_Click()
{
    // A second OK that arrives while the zipping lets events run returns here at once.
    if (running)
        return;
    if (txtName->text().isEmpty()) {
        MsgBox("You must enter a name for your program.", vbCritical, "Error");
        txtName->setFocus();
        return;
    }
    // The installer names the program's folder and shortcuts after it, and refuses a package whose
    // name could not be one.
    if (!IsBareName(ToAnsi(txtName->text()).toStdString())) {
        MsgBox("The Program Name is also the name of the installed program's folder and shortcuts, so it cannot "
               "hold any of \\ / : * ? \" < > |, a control character or a character outside the Windows code page, "
               "nor be made of dots and blanks alone.",
               vbCritical, "Error");
        txtName->setFocus();
        return;
    }
    // Only an empty description is refused; one made of blanks passes.
    if (txtDescription->toPlainText().isEmpty()) {
        MsgBox("You must enter a brief description of your program.", vbCritical, "Error.");
        txtDescription->setFocus();
        return;
    }
    // running stays true until this function returns by any path, the reject below included.
    const QScopedValueRollback<bool> busy(running, true);
    if (!WriteSetupFiles()) {
        reject();
        return;
    }
    ZipPackage();
    MsgBox("Installation program complete." + CRLF + CRLF + "Setup files can be found in " + CRLF + plan.PackageDir,
           vbInformation, "Okay");
    accept();
}

// setup.lst, setup.exe and uninstall.exe; false (after a message) when any of them can't be made.
bool dlgSetup::WriteSetupFiles()
{
    // ExeName is empty when the wizard's engine rename failed.
    if (plan.ExeName.isEmpty()) {
        MsgBox("The package holds no runtime engine, so no installation program can be made.", vbCritical, "Error");
        return false;
    }
    // Both programs are looked up before anything is written, so when either is missing nothing
    // reaches the folder.
    const auto setup = InstallerProgram(SetupProgramId);
    const auto uninstall = InstallerProgram(UninstallProgramId);
    if (!setup || !uninstall) {
        MsgBox("The installer programs setup.exe and uninstall.exe are not part of this copy of Quillmere, so no "
               "installation program was made.",
               vbCritical, "Error");
        return false;
    }

    // Only the file name part goes into setup.lst; ZipArchivePath adds ".zip" unless the base
    // already ends in it.
    const QString archive = QFileInfo(ZipArchivePath(ArchiveBase(plan.PackageDir, plan.Tkn))).fileName();
    SetupListValues values{ToAnsi(txtName->text()), ToAnsi(txtDescription->toPlainText()), ToAnsi(plan.ExeIcon),
                           ToAnsi(plan.ExeName), {}, ToAnsi(archive)};
    // Each name must survive a round trip through the code page. A name holding a character that
    // ToAnsi can't carry comes back different, and the whole write stops at that name.
    for (int i = 0; i < lstFile->count(); ++i) {
        const QString name = lstFile->item(i)->text();
        values.files.append(ToAnsi(name));
        if (FromAnsi(values.files.last()) != name)
            return CannotList(name);
    }
    // MakeSetupList may still find an entry it can't write; its bytes come back in unwritable and
    // are turned back into text for the message.
    const SetupListText list = MakeSetupList(values);
    if (list.unwritable)
        return CannotList(FromAnsi(*list.unwritable));

    const QString listPath = plan.PackageDir + "/" + SetupListName;
    // The reason for the failure comes back in written.error() and is shown under the path.
    if (const FileResult<> written = WriteFileAtomically(listPath, list.bytes); !written) {
        MsgBox("Quillmere could not write " + listPath + CRLF + written.error(), vbCritical, "Error");
        return false;
    }
    // The installer programs are written as the program's resources are.
    for (const auto& [name, bytes] : {std::pair{"setup.exe", *setup}, std::pair{"uninstall.exe", *uninstall}}) {
        if (!WriteFileAtomically(plan.PackageDir + "/" + name, bytes)) {
            MsgBox("Error creating file in sub SaveResItemToDisk.", vbCritical);
            return false;
        }
    }
    return true;
}

void dlgSetup::ZipPackage()
{
    const QString base = ArchiveBase(plan.PackageDir, plan.Tkn);
    // The names that OtherCaseSetupLists returns are left out of the archive, compared exactly.
    if (ZipPackageFolder(base, plan.PackageDir, OtherCaseSetupLists(plan.PackageDir)))
        MsgBox(ZipArchivePath(base) + " Created Successfully", vbInformation);
}

} // namespace qm
