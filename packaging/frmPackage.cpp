/*
 * The packaging wizard. The user browses folders through FolderLists, drags files from FileList
 * into the package list TEMPList or back out, and drags an .ico name onto the icon box. Okay
 * copies the planned files into the package folder, renames the engine and embeds the icon, then
 * zips the folder or opens dlgSetup, as the boxes ask. plan is the state every step shares: the
 * drags edit its files, CopyFiles sets PackageDir, RenameEngine sets ExeName and EmbedIcon sets
 * ExeIcon, and the later steps read these. A drag carries only the name of the list it started
 * from, so a drop acts on that list's current selection.
 */
#include "packaging/frmPackage.h"

#include "core/CaptionFit.h"
#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/FolderLists.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ToolWindows.h"
#include "core/Twips.h"
#include "imaging/PatchRuntimeIcon.h"
#include "packaging/EngineIcon.h"
#include "packaging/SlicedCopy.h"
#include "packaging/ZipMe.h"
#include "packaging/dlgProcess.h"
#include "packaging/dlgSetup.h"
#include "packaging/zipModule.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDrag>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

namespace qm {

// A private format that tells the wizard's own drags apart from text or files dragged in from
// elsewhere.
const char* const frmPackage::DragFormat = "application/x-quillmere-package-entry";

frmPackage::frmPackage(const QString& tkn, std::function<QString()> currentFolder, std::function<void()> findZudadiv,
                       QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      Tkn(tkn),
      findZudadiv(std::move(findZudadiv))
{
    setObjectName("frmPackage");
    setWindowTitle("Packaging Wizard");
    setFixedSize(FormPixelsX(this, 7815), FormPixelsY(this, 5085));

    Label3 = MakeControl<QLabel>(this, "Label3",
                                 "Click on existing file names and drag to the Package Folder.  Remove files by dragging "
                                 "them out of the Package Folder");
    Label3->setWordWrap(true);
    PlaceTwips(Label3, 120, 120, 4275, 435);
    ShrinkFontToFit(Label3);
    cmdCancel = MakeControl<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel->setAutoDefault(false);
    PlaceTwips(cmdCancel, 4800, 120, 1335, 375);
    cmdOkay = MakeControl<QPushButton>(this, "cmdOkay", "Okay");
    cmdOkay->setDefault(true);
    PlaceTwips(cmdOkay, 6360, 120, 1335, 375);
    DragLabel = MakeControl<QLabel>(this, "DragLabel");
    DragLabel->setBackgroundRole(QPalette::Light);
    DragLabel->setAutoFillBackground(true);
    PlaceTwips(DragLabel, 4200, 240, 1455, 225);
    chkInstall = MakeControl<QCheckBox>(this, "chkInstall", "Create Installation Program");
    PlaceTwips(chkInstall, 2640, 600, 2295, 255);
    ShrinkFontToFit(chkInstall);
    chkZip = MakeControl<QCheckBox>(this, "chkZip", "Zip Files in Package Folder");
    PlaceTwips(chkZip, 4920, 600, 2295, 255);
    Drive1 = MakeControl<QComboBox>(this, "Drive1");
    PlaceTwips(Drive1, 120, 720, 2220, 315);
    Label2 = MakeControl<QLabel>(this, "Label2", "Files");
    PlaceTwips(Label2, 2640, 960);
    Label1 = MakeControl<QLabel>(this, "Label1", "Copy to Package Folder");
    PlaceTwips(Label1, 5040, 960);
    Dir1 = MakeControl<QListWidget>(this, "Dir1");
    PlaceTwips(Dir1, 120, 1110, 2220, 3915);
    FileList = MakeControl<QListWidget>(this, "FileList");
    PlaceTwips(FileList, 2400, 1200, 2295, 3795);
    TEMPList = MakeControl<QListWidget>(this, "TEMPList");
    TEMPList->setToolTip("Drag program files here.");
    PlaceTwips(TEMPList, 4800, 1200, 2895, 3180);
    tList = MakeControl<QListWidget>(this, "tList");
    PlaceTwips(tList, 240, 3360, 2895, 3375);
    tList->hide();
    Label4 = MakeControl<QLabel>(this, "Label4", "16 color icon - drag filename to this box:");
    PlaceTwips(Label4, 4800, 4470, 2895, 285);
    ShrinkFontToFit(Label4);
    txtIcon = MakeControl<QLineEdit>(this, "txtIcon", "Icon");
    txtIcon->setToolTip("Icon to be embedded in runtime engine.");
    PlaceTwips(txtIcon, 4800, 4740, 3015, 255);

    // currentFolder is called here once, for the folder the lists start in.
    lists = new FolderLists(Drive1, Dir1, FileList, {"*"}, currentFolder(), this);

    // A list view's mouse and drop events arrive at its viewport, so the filter and the drop flag
    // go there and not on the list.
    for (QListWidget* list : {FileList, TEMPList}) {
        list->viewport()->installEventFilter(this);
        list->viewport()->setAcceptDrops(true);
    }
    // The icon box is filtered directly, since a line edit takes its events itself.
    txtIcon->installEventFilter(this);

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(cmdOkay, &QPushButton::clicked, this, &frmPackage::cmdOkay_Click);
    connect(chkInstall, &QCheckBox::toggled, this, &frmPackage::chkInstall_Click);
    connect(chkZip, &QCheckBox::toggled, this, &frmPackage::chkZip_Click);
}

frmPackage* frmPackage::LoadPackagingWizard(const QString& tkn, std::function<QString()> currentFolder, QWidget* owner,
                                            std::function<void()> findZudadiv)
{
    // Form_Load fails when no package plan can be made for the engine's path; the half-built
    // wizard is deleted, so the caller gets either a loaded wizard or null.
    auto* wizard = new frmPackage(tkn, std::move(currentFolder), std::move(findZudadiv), owner);
    if (!wizard->Form_Load()) {
        delete wizard;
        return nullptr;
    }
    return wizard;
}

frmPackage* frmPackage::ShowPackagingWizard(const QString& tkn, std::function<QString()> currentFolder, QWidget* owner,
                                            std::function<void()> findZudadiv)
{
    frmPackage* wizard = LoadPackagingWizard(tkn, std::move(currentFolder), owner, std::move(findZudadiv));
    if (wizard) {
        DeleteOnClose(wizard);
        wizard->show();
    }
    return wizard;
}

QString frmPackage::GetZudadivPath()
{
    // findZudadiv returns nothing, so whatever it finds counts only if it lands in
    // CurrentOptions.EvPath, which is read again below.
    if (CurrentOptions.EvPath == NoPath && findZudadiv)
        findZudadiv();
    return ZudadivDirOf(CurrentOptions.EvPath);
}

bool frmPackage::Form_Load()
{
    DragLabel->hide();
    const auto found = NewPackagePlan(Tkn, GetZudadivPath());
    if (!found) {
        MsgBox("Quillmere cannot find your copy of Razoraz EVOZE.  Please set the path to 'zudadiv.exe' in the "
               "Prefernces Menu, under 'Options/Paths'.",
               vbExclamation);
        return false;
    }
    plan = *found;
    // A fresh run starts with no stop request left over.
    StopIt = false;
    ShowPackageList();
    // Both boxes start unchecked, and so both are enabled.
    chkInstall->setChecked(false);
    chkZip->setChecked(false);
    return true;
}

// tList mirrors plan.files. FileList_DragDrop removes by TEMPList row, so the rows here are read
// as indices into the plan.
void frmPackage::ShowPackageList()
{
    tList->clear();
    tList->addItems(plan.files);
    TEMPList->clear();
    TEMPList->addItems(plan.PackageNames());
}

// Together with chkZip_Click this keeps at most one box checked, and whichever is checked disables
// the other; unchecking it enables the other again.
void frmPackage::chkInstall_Click()
{
    if (chkInstall->isChecked())
        chkZip->setChecked(false);
    chkZip->setEnabled(!chkInstall->isChecked());
}

void frmPackage::chkZip_Click()
{
    if (chkZip->isChecked())
        chkInstall->setChecked(false);
    chkInstall->setEnabled(!chkZip->isChecked());
}

QString frmPackage::SelectedFile() const
{
    const QListWidgetItem* item = FileList->currentItem();
    // Empty when no item is current or the current one isn't selected; otherwise the item's name
    // joined to the folder that the lists show.
    return item && item->isSelected() ? QDir(lists->Path()).filePath(item->text()) : QString();
}

// A drag carries the hidden DragLabel, one text line high across the list it starts from,
// centred on the pointer.
void frmPackage::StartDrag(QListWidget* source, QPoint pointer)
{
    const int height = QFontMetrics(font()).height();
    DragLabel->setGeometry(source->x(), source->y() + pointer.y() - height / 2, source->width(), height);
    auto* data = new QMimeData;
    // Only the source list's object name travels; the drop looks the widget up by that name again.
    data->setData(DragFormat, source->objectName().toUtf8());
    QDrag drag(this);
    drag.setMimeData(data);
    drag.setPixmap(DragLabel->grab());
    drag.setHotSpot(QPoint(pointer.x(), height / 2));
    // exec blocks until the drop ends, and the drop handlers below run inside it. Only a move is
    // offered.
    drag.exec(Qt::MoveAction);
}

bool frmPackage::eventFilter(QObject* watched, QEvent* event)
{
    // A viewport stands for its list, so the cases below can compare with FileList and TEMPList.
    QWidget* target = watched == txtIcon ? static_cast<QWidget*>(txtIcon)
                      : watched == FileList->viewport() ? static_cast<QWidget*>(FileList)
                      : watched == TEMPList->viewport() ? static_cast<QWidget*>(TEMPList)
                                                        : nullptr;
    if (!target)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (target != txtIcon) {
            pressedList = static_cast<QListWidget*>(target);
            // The press point is kept so that the drag starts from where the button went down, not
            // from where the move was seen.
            pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        }
        break;
    case QEvent::MouseMove: {
        const auto* move = static_cast<QMouseEvent*>(event);
        // For example, with a start distance of 10, a press at (5,5) and a move to (9,12) give
        // 4+7=11, which starts a drag.
        if (pressedList == target && move->buttons() != Qt::NoButton
            && (move->position().toPoint() - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            // Cleared first, so no move during or after this drag starts a second one.
            pressedList = nullptr;
            StartDrag(static_cast<QListWidget*>(target), pressedAt);
            // Consumed, so the list itself does not act on this move.
            return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        pressedList = nullptr;
        break;
    // Other drags are the icon box's own (text dropped on it); the lists take none.
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!drag->mimeData()->hasFormat(DragFormat))
            return target != txtIcon;
        drag->acceptProposedAction();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(DragFormat))
            return target != txtIcon;
        // When no child has that name, source is null, and each handler below then does nothing.
        QWidget* source = findChild<QWidget*>(QString::fromUtf8(drop->mimeData()->data(DragFormat)));
        drop->acceptProposedAction();
        if (target == TEMPList)
            TEMPList_DragDrop(source);
        else if (target == FileList)
            FileList_DragDrop(source);
        else
            txtIcon_DragDrop(source);
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void frmPackage::TEMPList_DragDrop(QWidget* source)
{
    const QString path = SelectedFile();
    // Only a selected file dragged from FileList is added.
    if (source != FileList || path.isEmpty())
        return;
    // A file whose name the package already holds is refused with the reason, and the plan stays
    // as it was.
    if (const auto taken = plan.NameTakenBy(path)) {
        RefuseName(path, *taken);
        return;
    }
    plan.Add(path);
    ShowPackageList();
}

// Tells why the file at `path` can't go into the package: its name is `takenBy`'s, or the
// engine's new name.
void frmPackage::RefuseName(const QString& path, const QString& takenBy) const
{
    const QString name = QFileInfo(path).fileName();
    // For example, with an engine ".../run.exe" whose package name is "Foo.exe", adding some other
    // "Foo.exe" is taken by the engine under a different file name, so the engine message is
    // shown. Adding a second "run.exe" gets the plain clash message.
    const bool engineName = takenBy == plan.engine && name.compare(QFileInfo(takenBy).fileName(), Qt::CaseInsensitive) != 0;
    const QString why = engineName ? "The runtime engine " + takenBy + " becomes " + EngineName(plan.Tkn) + " in the package"
                                   : "The package already holds a file named " + name + ":" + CRLF + takenBy;
    MsgBox(why + CRLF + CRLF + path + CRLF + "was not added.", vbExclamation);
}

void frmPackage::FileList_DragDrop(QWidget* source)
{
    const QListWidgetItem* item = TEMPList->currentItem();
    if (source != TEMPList || !item || !item->isSelected())
        return;
    // The selected row is removed from the plan, and both lists are filled again from it.
    plan.Remove(TEMPList->row(item));
    ShowPackageList();
}

void frmPackage::txtIcon_DragDrop(QWidget* source)
{
    const QString path = SelectedFile();
    // The last three letters are compared without regard to case, so "A.ICO" is taken as well.
    if (source == FileList && path.right(3).toLower() == "ico")
        txtIcon->setText(path);
}

void frmPackage::cmdOkay_Click()
{
    // Hidden, the wizard can still be closed (assistive technology reaches its buttons): it goes
    // once the run has ended.
    const ToolCommand running(this);
    // The hide is painted before the copying starts.
    hide();
    QCoreApplication::processEvents();
    // A run that stops brings the wizard back, unless it was closed meanwhile.
    const auto stopped = [&] {
        if (!running.ToolClosed())
            show();
    };
    // nullopt means that the copying failed or was stopped, and the message for it has already
    // been shown.
    const std::optional<QStringList> missing = CopyFiles(plan.TknDir + "Package");
    if (!missing) {
        stopped();
        return;
    }
    // A failed rename doesn't end the run; it leaves ExeName empty, which ClosingReport and
    // dlgSetup both check.
    RenameEngine(plan.PackageDir);
    // EmbedIcon fails only when the icon could not be copied; an icon that doesn't fit the engine
    // still lets the run go on.
    if (!EmbedIcon(plan.PackageDir)) {
        stopped();
        return;
    }
    // Files that were missing are named after the copying, and the run goes on without them.
    if (!missing->isEmpty())
        MsgBox("Quillmere could not find these needed files:" + CRLF + missing->join(CRLF), vbCritical);
    if (chkZip->isChecked()) {
        const QString base = ArchiveBase(plan.PackageDir, plan.Tkn);
        // No names are left out of this archive, unlike dlgSetup's.
        if (ZipPackageFolder(base, plan.PackageDir))
            MsgBox(ZipArchivePath(base) + " " + CRLF + "Created Successfully", vbInformation);
    }
    ClosingReport();
    if (chkInstall->isChecked()) {
        // Modal; the wizard closes only after the setup dialog ends.
        dlgSetup setup(plan, this);
        setup.exec();
    }
    close();
}

// Copies every listed file into the package folder and gives back those not found; nothing (after
// a message) when a copy failed (an older copy of the file there is no stand-in for it; a folder
// that can't be made or written into fails the first copy) or the user stopped the copying, which
// ends after the file in hand. Window events
// run after each file and between the slices of a large one, so the progress box stays painted, its
// bar moves and its Cancel is heard.
std::optional<QStringList> frmPackage::CopyFiles(const QString& packageDir)
{
    dlgProcess progress;
    connect(&progress, &dlgProcess::canceled, this, [this] { StopIt = true; });
    progress.show();
    StopIt = false;
    if (!QFileInfo::exists(packageDir))
        QDir().mkdir(packageDir);
    // Set before any copying, so even a run that stops leaves PackageDir pointing at the new
    // folder.
    plan.PackageDir = packageDir;
    progress.CancelButton->show();

    // Only files that exist now count, so the missing ones don't hold the bar back.
    qint64 total = 0;
    for (const QString& path : std::as_const(plan.files))
        if (const QFileInfo source(path); source.isFile())
            total += source.size();
    qint64 done = 0;  // the bytes of the files copied so far
    const auto letEventsRun = [&](qint64 ofFileInHand) {
        // For example, with a total of 10 MB, 4 MB done and 1 MB of the file in hand copied, the
        // bar shows 0.5. A total of 0, when every file is missing or empty, shows a full bar.
        progress.ShowProgress(total == 0 ? 1.0 : double(done + ofFileInHand) / double(total));
        QCoreApplication::processEvents();
    };

    QStringList missing;
    for (const QString& path : std::as_const(plan.files)) {
        const QFileInfo source(path);
        if (source.isFile()) {
            const QString target = packageDir + "/" + source.fileName();
            progress.Label1->setText("Processing " + target);
            // CopyInSlices passes this file's copied bytes to letEventsRun between its slices.
            if (const FileResult<> copied = CopyInSlices(path, target, letEventsRun); !copied) {
                MsgBox(copied.error(), vbInformation, "Error");
                progress.hide();
                CopyingAborted();
                return std::nullopt;
            }
            // Counts the size measured before the copy, the same size that went into total.
            done += source.size();
        } else {
            missing.append(path);
        }
        // Called after a missing file as well, so a Cancel is heard even when nothing was copied.
        letEventsRun(0);
        if (StopIt) {
            progress.hide();
            CopyingAborted();
            return std::nullopt;
        }
    }
    progress.hide();
    return missing;
}

// Ends a packaging run whose copying stopped, before anything is zipped or set up.
void frmPackage::CopyingAborted()
{
    MsgBox("File copying operation aborted!", vbCritical);
}

// The copy of the language's run-time engine takes the program's name; nothing else is renamed.
// Where this run copied no engine, the rename of "run.exe" (or of the engine the user took out of
// the package) fails as the rename of a file that isn't there.
void frmPackage::RenameEngine(const QString& packageDir)
{
    plan.ExeName.clear();
    // Counted as copied only when the engine is in the list and exists, the same test CopyFiles
    // used to copy it.
    const bool copied = plan.files.contains(plan.engine) && QFileInfo(plan.engine).isFile();
    const QString copy = packageDir + "/" + (plan.engine.isEmpty() ? QString("run.exe") : QFileInfo(plan.engine).fileName());
    const QString renamed = packageDir + "/" + EngineName(plan.Tkn);
    // There are three cases. An engine that wasn't copied fails as a rename of copy; an engine
    // already named like the program succeeds with no rename, the paths compared exactly;
    // otherwise the copy is renamed.
    const FileResult<> moved = !copied          ? FileResult<>(RenameFailure(copy))
                               : copy == renamed ? FileResult<>()
                                                 : RenameAFile(copy, renamed);
    if (moved) {
        plan.ExeName = EngineName(plan.Tkn);
        return;
    }
    MsgBox(moved.error(), vbInformation, "Error");
    // After a failed rename the copied engine is deleted, so the package holds no engine under
    // either name, and ExeName stays empty.
    if (copied)
        QFile::remove(copy);
}

// Copies the icon into the package and puts it into the engine when it fits; false (after a
// message) when the icon could not be copied.
bool frmPackage::EmbedIcon(const QString& packageDir)
{
    plan.ExeIcon.clear();
    const QString icon = txtIcon->text().trimmed();
    const QFileInfo info(icon);
    // No icon, or a path that isn't a file, is skipped silently and leaves ExeIcon empty.
    if (icon.isEmpty() || !info.isFile())
        return true;
    if (const auto taken = plan.NameTakenBy(icon)) {
        RefuseName(icon, *taken);
        // A clashing icon is refused with a message, but the run goes on.
        return true;
    }
    const QString copy = packageDir + "/" + info.fileName();
    if (const FileResult<> copied = CopyAFile(icon, copy); !copied) {
        MsgBox(copied.error(), vbInformation, "Error");
        CopyingAborted();
        return false;
    }
    plan.ExeIcon = info.fileName();
    // An icon file of 800 bytes or more, or a package with no renamed engine, is copied and named
    // in ExeIcon but not embedded, with no message.
    if (info.size() >= 800 || plan.ExeName.isEmpty())
        return true;
    const QString engine = packageDir + "/" + plan.ExeName;
    // The checks run in order, and PatchRuntimeIcon runs only when both pass; every outcome here
    // returns true.
    if (!IconFitsEngine(icon)) {
        MsgBox("The icon " + icon + " is not a 32 by 32 16 color icon, so it was not embedded in the runtime engine.",
               vbExclamation);
    } else if (!EngineTakesIcon(engine)) {
        MsgBox("The runtime engine " + engine + " has no 16 color icon where one is expected, so the icon was not embedded.",
               vbExclamation);
    } else if (const FileResult<> patched = PatchRuntimeIcon(icon, engine); !patched) {
        MsgBox(patched.error(), vbCritical);
    }
    return true;
}

void frmPackage::ClosingReport()
{
    // Without an engine there is no report and no offer of a test run.
    if (plan.ExeName.isEmpty()) {
        MsgBox("Error renaming runtime engine!", vbCritical);
        return;
    }
    const QString report = "The runtime engine is now called " + plan.ExeName + CRLF + CRLF + "All files can be found in "
                           + CRLF + plan.PackageDir + "/";
    // When the setup dialog follows, there is no offer of a test run, only the report.
    if (chkInstall->isChecked()) {
        MsgBox(report, vbInformation);
    } else if (MsgBox(report + CRLF + CRLF + "Would you like to test your new application?", vbQuestion | vbYesNo) == vbYes) {
        // A test run that can't start says nothing.
        static_cast<void>(ShellStart(plan.PackageDir + "/" + plan.ExeName, {}, plan.PackageDir, PathForm::Long,
                                     WindowState::Minimized));
    }
}

} // namespace qm
