#pragma once
// Shared test set-up: every test executable runs with its own temporary HOME and XDG folders, so
// a user's real settings and data folder are never touched, and scripted stand-ins for message
// boxes, file dialogs and program starts.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QQueue>
#include <QVector>
#include <optional>

#include "platform/ColorFontDialog.h"
#include "platform/MsgBox.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/Printer.h"
#include "platform/SettingsStore.h"
#include "platform/Shell.h"

namespace qm::test {

// Points HOME and the XDG folders at a fresh temporary folder for the life of the process.
inline QTemporaryDir& IsolateHome()
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home.path() + "/cache").toLocal8Bit());
    qputenv("XDG_DOCUMENTS_DIR", (home.path() + "/Documents").toLocal8Bit());
    QDir(home.path()).mkdir("runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", (home.path() + "/runtime").toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return home;
}

// Writes `bytes` as the file `path` (its folder made first), in place of what was there; false
// when any step fails.
inline bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return QDir().mkpath(QFileInfo(path).absolutePath()) && file.open(QIODevice::WriteOnly) &&
           file.write(bytes) == bytes.size() && file.flush();
}

// The bytes of the file `path`; "<unreadable>" when it cannot be read, so that a comparison tells
// a missing file from an empty one.
inline QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Makes `window` the active window, as a click on it would, and waits until it is; false when it
// does not become active. The application's active window is asked, not the window's own state:
// a main window counts as active while a dialog of its own is.
inline bool ActivateWindow(QWidget* window)
{
    window->activateWindow();
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

// A store that has seen a run before: no tip of the day and no welcome question at start-up.
// Tests of those two set the keys back themselves.
inline void QuietStartup()
{
    SaveSetting("Quillmere", "Settings", "ShowTips", "False");
    SaveSetting("Quillmere", "Settings", "FirstRunDone", "True");
    if (const FileResult<> flushed = FlushSettings(); !flushed)
        QFAIL(qPrintable(flushed.error()));
}

// A box or dialog that no test scripted fails the running test at once, with its text, and is
// answered as cancelled: no real modal window ever waits for an answer in a test.
inline void Unscripted(const QString& what)
{
    QTest::qFail(qPrintable("Unscripted " + what), __FILE__, __LINE__);
}
inline void FailUnscriptedMsgBox()
{
    SetMsgBoxResponder([](const MsgBoxCall& c) {
        Unscripted("message box: " + c.text);
        return DefaultButton(c.style);
    });
}
inline void FailUnscriptedFileDialog()
{
    SetFileDialogResponder([](const FileDialogRequest& r) {
        Unscripted("file dialog: " + r.title);
        return QString();
    });
}
inline void FailUnscriptedInputBox()
{
    SetInputBoxResponder([](const InputBoxCall& c) {
        Unscripted("input box: " + c.prompt);
        return QString();
    });
}
inline void FailUnscriptedColorDialog()
{
    SetColorDialogResponder([](const ColorDialogRequest& r) -> std::optional<long> {
        Unscripted("colour dialog: " + r.title);
        return std::nullopt;
    });
}
inline void FailUnscriptedFontDialog()
{
    SetFontDialogResponder([](const FontDialogRequest&) -> std::optional<FontChoice> {
        Unscripted("font dialog");
        return std::nullopt;
    });
}
inline void FailUnscriptedPrinter()
{
    SetPrinterResponder([] {
        Unscripted("printer");
        return QString();
    });
}
inline void FailUnscriptedDialogs()
{
    FailUnscriptedMsgBox();
    FailUnscriptedFileDialog();
    FailUnscriptedInputBox();
    FailUnscriptedColorDialog();
    FailUnscriptedFontDialog();
    FailUnscriptedPrinter();
}

// Records every message box and answers from a queue; a box with no answer queued is recorded
// as unexpected and answered with its first button.
struct ScriptedMsgBox {
    QVector<MsgBoxCall> shown;
    QQueue<int> answers;
    QVector<MsgBoxCall> unexpected;

    ScriptedMsgBox()
    {
        SetMsgBoxResponder([this](const MsgBoxCall& c) {
            shown.append(c);
            if (answers.isEmpty()) {
                unexpected.append(c);
                return DefaultButton(c.style);
            }
            return answers.dequeue();
        });
    }
    ~ScriptedMsgBox() { FailUnscriptedMsgBox(); }
    void answer(int button) { answers.enqueue(button); }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

// Records every file dialog and answers from a queue of paths ("" = cancelled).
struct ScriptedFileDialog {
    QVector<FileDialogRequest> shown;
    QQueue<FileDialogAnswer> answers;
    int unexpected = 0;

    ScriptedFileDialog()
    {
        SetFileDialogResponder([this](const FileDialogRequest& r) {
            shown.append(r);
            if (answers.isEmpty()) {
                ++unexpected;
                return FileDialogAnswer();
            }
            return answers.dequeue();
        });
    }
    ~ScriptedFileDialog() { FailUnscriptedFileDialog(); }
    // `filterIndex` 0: the pair the dialog selected.
    void answer(const QString& path, int filterIndex = 0) { answers.enqueue({path, filterIndex}); }
};

// Records every input box and answers from a queue; with none queued it answers as Cancel does.
struct ScriptedInputBox {
    QVector<InputBoxCall> shown;
    QQueue<QString> answers;
    ScriptedInputBox()
    {
        SetInputBoxResponder([this](const InputBoxCall& c) {
            shown.append(c);
            return answers.isEmpty() ? QString() : answers.dequeue();
        });
    }
    ~ScriptedInputBox() { FailUnscriptedInputBox(); }
};

// Hides every modal window, the topmost first, so that each waiting exec() returns.
inline void HideModalWindows()
{
    for (int i = 0; i < 16; ++i) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        modal->hide();
    }
}

// Runs `act` on the modal dialog of type T once it is up, for driving a dialog that a command
// shows: queue the action, then run the command, which returns once the dialog has closed. The
// command may yield before it shows the dialog, so this keeps looking for five seconds; `act`
// never runs when no such dialog appears. The look ends with the test function that started it
// (`act` may hold its locals): it never runs `act` in another test, and what it holds goes with
// the application at the latest. A check that fails in `act` ends it before it closes the
// dialog: the modal windows are then hidden, so the command returns and the test ends with its
// failure at once instead of at the time-out.
template <class T, class Act>
void OnModal(Act act)
{
    auto* poll = new QTimer(QCoreApplication::instance());
    QElapsedTimer clock;
    clock.start();
    const QByteArray test = QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, test, act] {
        const bool sameTest = test == QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag();
        T* dialog = sameTest ? qobject_cast<T*>(QApplication::activeModalWidget()) : nullptr;
        if (!dialog && sameTest && clock.elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        if (dialog) {
            act(dialog);
            if (QTest::currentTestFailed())
                HideModalWindows();
        }
    });
    poll->start(10);
}

// The same for whichever modal dialog comes next.
template <class Act>
void OnNextModal(Act act)
{
    OnModal<QWidget>(act);
}

// The smallest file the shell seam takes for a Windows program: an MZ header whose new-header
// offset (at 0x3C) points at the "PE\0\0" signature right after it, and the machine the program is
// built for (x86-64 unless given; 0x14C for 32-bit x86).
inline QByteArray WindowsProgramHeader(quint16 machine = 0x8664)
{
    QByteArray bytes(0x46, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    bytes[0x3C] = 0x40;
    bytes.replace(0x40, 4, QByteArray("PE\0\0", 4));
    bytes[0x44] = char(machine & 0xFF);
    bytes[0x45] = char(machine >> 8);
    return bytes;
}

// Records program starts and document openings instead of performing them.
struct ShellRecorder {
    QVector<ShellCall> calls;
    bool succeed = true;
    ShellRecorder()
    {
        SetShellResponder([this](const ShellCall& c) {
            calls.append(c);
            return succeed;
        });
    }
    ~ShellRecorder() { SetShellResponder({}); }
};

} // namespace qm::test

// Like QTEST_MAIN, with the home folders isolated before the application exists.
#define QM_TEST_MAIN(TestObject)                                                                   \
    int main(int argc, char** argv)                                                                \
    {                                                                                              \
        qm::test::IsolateHome();                                                                   \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        qm::test::QuietStartup();                                                                  \
        qm::test::FailUnscriptedDialogs();                                                         \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
