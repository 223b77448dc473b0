#include "app/Startup.h"

#include "core/WindowRules.h"

#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ProgramIcon.h"
#include "core/ColorTable.h"
#include "core/Version.h"
#include "app/SingleInstance.h"
#include "mainwindow/frmOptions.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentPreload.h"
#include "editor/KeywordTables.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/safewrite/InterruptedWrites.h"
#include "platform/MsgBox.h"
#include "platform/ProgramTitle.h"
#include "platform/SystemInfo.h"
#include "platform/WindowAccessibility.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <fontconfig/fontconfig.h>
#include <thread>
#include <unistd.h>

namespace qm {

namespace {
const QStringList LibraryNames = {"wrapper32.bas", "printer32.bas"};

// The libraries are written only into a folder of this user: in a folder others share, a file of
// that name may be another user's.
void WriteLibraries()
{
    if (QFileInfo(DataFolder).ownerId() != ::geteuid())
        return;
    for (int i = 0; i < LibraryNames.size(); ++i)
        if (const FileResult<> saved = SaveResItemToDisk(101 + i, "CUSTOM", DataFolder + '/' + LibraryNames[i]); !saved)
            MsgBox(saved.error(), vbCritical);
}

void ReadScreenScale()
{
    // Twips per pixel: 1440 twips to the inch over the screen's logical dots per inch.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpiX = screen ? screen->logicalDotsPerInchX() : 96.0;
    const double dpiY = screen ? screen->logicalDotsPerInchY() : 96.0;
    TwipsPerPixelX = 1440.0 / (dpiX > 0 ? dpiX : 96.0);
    TwipsPerPixelY = 1440.0 / (dpiY > 0 ? dpiY : 96.0);
}

} // namespace

QStringList CommandLineNames(const QStringList& arguments)
{
    QStringList names;
    for (const QString& arg : arguments)
        names += arg.split(QStringLiteral("\r\n"));
    return names;
}

QStringList CommandLinePaths(const QStringList& arguments)
{
    QStringList paths;
    for (const QString& name : CommandLineNames(arguments))
        if (!name.isEmpty())
            paths << QFileInfo(name).absoluteFilePath();
    return paths;
}

int ProgramMain(int& argc, char** argv)
{
    // The files named on the command line are read while the toolkit starts. Their names are made
    // absolute before any thread starts, from the folder the program was started in (the process's
    // working folder, which the program never changes; the frame's current folder moves to LastDir
    // as it loads), and every later step takes them so; the read-ahead is made first, and the start-up drops it, once every read it started has ended,
    // before the application object goes.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    auto documents = std::make_unique<DocumentPreload>(CommandLinePaths(arguments));
    // So is the desktop's font configuration, which the first window would otherwise wait for.
    std::jthread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    // And the icon's pictures; the icon's read-ahead goes before the application object does.
    ProgramIconPreload icon;
    fonts.join();
    documents->GiveDocuments();
    QApplication::setApplicationName("Quillmere");
    QApplication::setOrganizationName("Quillmere");
    return RunProgram(app.arguments().mid(1), std::move(documents));
}

int RunProgram(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead)
{
    const QStringList paths = CommandLinePaths(commandLine);
    // The lock comes first, so two starts at the same moment never both run; a later start
    // waits for this one to take its files, however long this one's start-up takes.
    InstanceGuard instance;
    const FileResult<InstanceGuard::Outcome> started = BeginStart(instance, paths);
    if (!started) {
        readAhead.reset();
        MsgBox(started.error(), vbCritical, "Error Loading Quillmere.");
        return 1;
    }
    if (*started == InstanceGuard::HandedOver)
        return 0;
    if (!Main(paths, std::move(readAhead)))
        return 1;
    instance.SetReady([](const QStringList& handed) {
        if (!MainForm)
            return;
        MainForm->OpenFiles(handed, OpenOrigin::HandOver);
        MainForm->showNormal();
        MainForm->raise();
        MainForm->activateWindow();
    });
    return QApplication::exec();
}

void RestoreInterruptedSaves()
{
    RecoveryReport report = RestoreInterruptedWrites();
    for (const QString& message : report.Messages())
        MsgBox(message, vbExclamation);
    report.Seen();
}

FileResult<InstanceGuard::Outcome> BeginStart(InstanceGuard& instance, const QStringList& paths, int waitMs)
{
    const FileResult<InstanceGuard::Outcome> started = instance.Start(paths, waitMs);
    if (started && *started != InstanceGuard::HandedOver)
        RestoreInterruptedSaves();
    return started;
}

bool Main(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead)
{
    InstallWindowAccessibility();
    InstallWindowRules();
    QApplication::setWindowIcon(ProgramIcon());
    SystemFolder = SystemDirectory();
    const FileResult<QString> folder = GetDataFolder();
    if (!folder) {
        readAhead.reset();  // its documents go before the application
        MsgBox(folder.error(), vbCritical, "Error Loading Quillmere.");
        return false;
    }
    DataFolder = *folder;
    WriteLibraries();
    FinishLoad(commandLine, std::move(readAhead));
    return true;
}

void FinishLoad(const QStringList& commandLine, std::unique_ptr<DocumentPreload> readAhead)
{
    if (!MainForm)
        MainForm = new frmMain;
    // The last file the load reopens and the command line's files take what was read ahead.
    MainForm->Windows().SetReadAhead(std::move(readAhead));
    ShowTips = true;
    MainForm->Windows().Finder().SetSearchFlags(0);
    MainForm->Windows().Finder().SetFindFromStart(true);
    ReadScreenScale();
    BuildKeywordLists();
    SetMainCaption();

    Options& options = CurrentOptions;
    for (QString* path : {&options.EvPath, &options.EvHelpPath, &options.OptionalHelpPath, &options.EvTessaformPath,
                          &options.EvRuntimePath})
        if (!QFileInfo(*path).isFile())
            *path = NoPath;
    if (options.OpenFileOn)
        options.NewFileOn = false;
    MainForm->show();
    MainForm->activateWindow();

    MainForm->OpenFiles(CommandLineNames(commandLine), OpenOrigin::CommandLine);
    MainForm->Windows().SetReadAhead(nullptr);  // a later open reads its file afresh
    AskFirstRun(*MainForm);
}

void SetMainCaption()
{
    MainForm->MDIForm_Load();
    LoadCustomKeywords();
    WriteLibraries();
    MainForm->setWindowTitle(QStringLiteral("Quillmere  v%1.%2.%3")
                                 .arg(QM_VERSION_MAJOR)
                                 .arg(QM_VERSION_MINOR)
                                 .arg(QM_VERSION_PATCH));
}

} // namespace qm
