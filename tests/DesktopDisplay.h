#pragma once
// A display of the test's own, kept in memory (Xvfb), with a window manager (openbox) that places,
// decorates and focuses the windows as on a desktop: for what only a real window system decides,
// such as which window is active and so which window a key reaches. The user's hand on it is
// XTest: a click or a key goes through the X server to whichever window is there or has the focus.
//
// Made in main before the application object, which it sends to the display on the xcb platform.
// Both programs end with the test, and with the test's process if it dies.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <csignal>
#include <memory>
#include <sys/prctl.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include "XKeyboard.h"

namespace qm::test {

class DesktopDisplay {
public:
    DesktopDisplay()
    {
        for (const char* program : {"Xvfb", "openbox"})
            if (QStandardPaths::findExecutable(program).isEmpty()) {
                Absent() = QString("%1 is not installed; scripts/install-deps.sh installs it").arg(program);
                return;
            }
        Start(server, "Xvfb", {"-displayfd", "1", "-noreset", "-nolisten", "tcp", "-screen", "0", "1024x768x24"});
        QByteArray number;
        while (!number.endsWith('\n') && server.waitForReadyRead(10000))
            number += server.readAllStandardOutput();
        if (!number.endsWith('\n')) {
            Failure() = "Xvfb started no display";
            return;
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        // openbox runs its start-up command once it has taken charge of the display.
        const QString ready = marks.filePath("ready");
        manager.setStandardOutputFile(QProcess::nullDevice());
        Start(manager, "openbox", {"--sm-disable", "--startup", "touch '" + ready + "'"});
        QElapsedTimer waited;
        waited.start();
        while (!QFileInfo::exists(ready) && !manager.waitForFinished(20) && waited.elapsed() < 10000) {
        }
        if (!QFileInfo::exists(ready)) {
            Failure() = "openbox took no charge of the display";
            return;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    ~DesktopDisplay()
    {
        for (QProcess* p : {&manager, &server}) {
            p->kill();
            p->waitForFinished();
        }
    }
    DesktopDisplay(const DesktopDisplay&) = delete;
    DesktopDisplay& operator=(const DesktopDisplay&) = delete;

    // Why this machine can't give the display: a program missing. Empty where it can.
    static QString& Absent()
    {
        static QString why;
        return why;
    }
    // What went wrong starting an installed display or window manager. Empty when both run.
    static QString& Failure()
    {
        static QString what;
        return what;
    }

private:
    QTemporaryDir marks;
    QProcess server;
    QProcess manager;

    static void Start(QProcess& process, const QString& program, const QStringList& arguments)
    {
        process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.setStandardErrorFile(QProcess::nullDevice());
        process.start(program, arguments);
        process.waitForStarted();
    }
};

// The application's own connection to the display.
inline xcb_connection_t* Display()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Presses and releases `keysym` (an X key symbol, such as 0xff1b for Escape) on the keyboard.
inline void PressKey(unsigned int keysym)
{
    xcb_connection_t* c = Display();
    const xcb_keycode_t code = KeyCodeFor(c, keysym).first;
    if (code == 0)
        return;
    for (const uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
        xcb_test_fake_input(c, type, code, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(c);
}

// Clicks the left mouse button over the middle of `widget`, where it stands on the screen.
inline void Click(QWidget* widget)
{
    xcb_connection_t* c = Display();
    const QPoint at = widget->mapToGlobal(widget->rect().center());
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, XCB_WINDOW_NONE, int16_t(at.x()), int16_t(at.y()), 0);
    for (const uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
        xcb_test_fake_input(c, type, 1, XCB_CURRENT_TIME, XCB_WINDOW_NONE, 0, 0, 0);
    xcb_flush(c);
}

} // namespace qm::test
