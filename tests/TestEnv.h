#pragma once
// Shared test set-up: every test executable runs with its own temporary HOME and XDG folders, so
// a user's real settings and data folder are never touched, and scripted stand-ins for message
// boxes, file dialogs and program starts.
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QQueue>
#include <QVector>
#include <optional>

#include "platform/MsgBox.h"
#include "platform/FileDialog.h"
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return home;
}

// A store that has seen a run before: no tip of the day and no welcome question at start-up.
// Tests of those two set the keys back themselves.
inline void QuietStartup()
{
    SaveSetting("Quillmere", "Settings", "ShowTips", "False");
    SaveSetting("Quillmere", "Settings", "FirstRunDone", "True");
    FlushSettings();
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
    ~ScriptedMsgBox() { SetMsgBoxResponder({}); }
    void answer(int button) { answers.enqueue(button); }
    QString lastText() const { return shown.isEmpty() ? QString() : shown.last().text; }
};

// Records every file dialog and answers from a queue of paths ("" = cancelled).
struct ScriptedFileDialog {
    QVector<FileDialogRequest> shown;
    QQueue<QString> answers;
    int unexpected = 0;

    ScriptedFileDialog()
    {
        SetFileDialogResponder([this](const FileDialogRequest& r) {
            shown.append(r);
            if (answers.isEmpty()) {
                ++unexpected;
                return QString();
            }
            return answers.dequeue();
        });
    }
    ~ScriptedFileDialog() { SetFileDialogResponder({}); }
    void answer(const QString& path) { answers.enqueue(path); }
};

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
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
