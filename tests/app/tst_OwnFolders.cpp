// No start makes or takes folders in another user's home. Root started with a user's home (as
// sudo -E starts it) starts the program and uses it in each way that makes one of the program's
// own folders (its lock and cache, its data folder and the libraries in it, the run file of an
// unsaved window, the settings and comments the options save, the desktop's file types), in a home
// that holds nothing yet and in one that holds the user's own folders of the program; afterwards
// nothing under that home is root's, and root's start ran on in a data folder of root's own. Each
// start is a real process: this test program started again with "--as-root".
#include "DiskLimits.h"
#include "TestEnv.h"

#include "app/SingleInstance.h"
#include "app/Startup.h"
#include "core/FileAssociations.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "editor/CodeWindows.h"
#include "mainwindow/frmMain.h"

#include <QDirIterator>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <cstdio>
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace qm;

namespace {
const uid_t User = 4321;

QString RootsHome()
{
    const passwd* root = ::getpwuid(0);
    return root ? QFile::decodeName(root->pw_dir) : QString();
}

// The program started as root with the home it was given, then used in each of `uses`; root's own
// home is a memory file system of its own meanwhile. Prints the data folder and then every message.
int StartAsRoot(int argc, char** argv)
{
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", QFile::encodeName(RootsHome()).constData(), "tmpfs", 0, "size=16m") != 0)
        return 2;
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmere");
    QApplication::setOrganizationName("Quillmere");
    const QStringList uses = app.arguments().mid(2);
    // This program, as the test started it: in a chroot a mount namespace of its own can leave the
    // system's name for the running program outside the root.
    const QString program = app.arguments().first();
    QStringList told;
    SetMsgBoxResponder([&told](const MsgBoxCall& box) {
        told << box.text;
        const int buttons = box.style & 7;
        return buttons == vbYesNo || buttons == vbYesNoCancel ? int(vbNo) : DefaultButton(box.style);
    });
    // A file dialog is cancelled and told, so that a start that asks for a file ends, saying so.
    SetFileDialogResponder([&told](const FileDialogRequest& dialog) {
        told << "A file dialog: " + dialog.title;
        return FileDialogAnswer{};
    });
    test::ShellRecorder shell;
    SaveSetting("Quillmere", "Settings", "ShowTips", "False");
    InstanceGuard instance;
    if (!BeginStart(instance, {}) || !Main({}))
        return 3;
    std::printf("%s\n", qPrintable(DataFolder));
    if (uses.contains("run")) {
        CurrentOptions.EvPath = program;  // never started: the shell is recorded
        MainForm->Windows().Open();
        MainForm->Action("mnuRun")->trigger();
        if (shell.calls.size() != 1) {
            std::printf("%s\n", qPrintable(told.join('\n')));
            return 4;
        }
    }
    if (uses.contains("options")) {
        MainForm->Action("mnuShowOptions")->trigger();
        QWidget* options = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->objectName() == "frmOptions" && window->isVisible())
                options = window;
        if (!options)
            return 5;
        options->findChild<QPlainTextEdit*>("txtComments")->setPlainText("'by root");
        options->findChild<QPushButton*>("cmdOK")->click();
    }
    if (uses.contains("file types"))
        static_cast<void>(AssociateFileTypes(program));
    static_cast<void>(FlushSettings());  // as the program's end writes them
    for (const QString& text : told)
        std::printf("%s\n", qPrintable(text));
    return 0;
}

// What under `home` is not the user's, every level down.
QStringList NotTheUsers(const QString& home)
{
    QStringList found;
    QDirIterator it(home, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0 || st.st_uid != User)
            found << path;
    }
    return found;
}

bool GiveToUser(const QString& path)
{
    return ::chown(QFile::encodeName(path).constData(), User, User) == 0;
}
} // namespace

class tst_OwnFolders : public QObject {
    Q_OBJECT

private slots:
    void rootStartedWithAUsersHomeMakesNothingThere_data()
    {
        QTest::addColumn<bool>("usersFolders");
        QTest::addColumn<QStringList>("uses");
        const std::pair<const char*, QStringList> uses[] = {
            {"a start", {}},
            {"F5 of an unsaved window", {"run"}},
            {"the options saved", {"options"}},
            {"the file types associated", {"file types"}},
            {"all of them", {"run", "options", "file types"}},
        };
        for (const bool users : {false, true})
            for (const auto& [name, list] : uses)
                QTest::addRow("%s, %s", users ? "the user's folders" : "a bare home", name) << users << list;
    }
    void rootStartedWithAUsersHomeMakesNothingThere()
    {
        QFETCH(bool, usersFolders);
        QFETCH(QStringList, uses);
        if (::geteuid() != 0 || RootsHome().isEmpty())
            QSKIP("The test needs root to act as two users.");
        // Root's own home is hidden under a memory file system of the start's own mount namespace.
        if (!test::SmallDisk::Possible())
            QSKIP("Root's home cannot be hidden here: no mount namespace of the test's own (in a chroot, / is "
                  "no mount point).");
        QTemporaryDir dir;
        const QString home = dir.filePath("home");
        QVERIFY(QDir().mkpath(home));
        QCOMPARE(::chmod(QFile::encodeName(dir.path()).constData(), 0755), 0);
        if (usersFolders)
            for (const char* folder : {".local/share/Quillmere", ".config/Quillmere", ".cache/Quillmere", "Documents"})
                QVERIFY(QDir(home).mkpath(folder));
        QDirIterator it(home, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            QVERIFY(GiveToUser(it.next()));
        QVERIFY(GiveToUser(home));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"})
            environment.remove(name);
        environment.insert("HOME", home);
        QProcess start;
        start.setProcessEnvironment(environment);
        start.start(QCoreApplication::applicationFilePath(), QStringList{"--as-root"} + uses);
        QVERIFY(start.waitForFinished(60000));
        const QString said = QString::fromLocal8Bit(start.readAllStandardOutput());
        QVERIFY2(start.exitStatus() == QProcess::NormalExit && start.exitCode() == 0,
                 qPrintable(QString("exit code %1: %2").arg(start.exitCode()).arg(said)));
        const QStringList roots = NotTheUsers(home);
        QVERIFY2(roots.isEmpty(), qPrintable("Root's, in the user's home: " + roots.join(", ") + "\n" + said));
        QCOMPARE(said.section('\n', 0, 0), RootsHome() + "/.local/share/Quillmere");
    }
};

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--as-root") == 0)
        return StartAsRoot(argc, argv);
    qm::test::IsolateHome();
    QApplication app(argc, argv);
    tst_OwnFolders tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_OwnFolders.moc"
