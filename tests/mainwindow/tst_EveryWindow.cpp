// The rules every window keeps, checked in every window the program can show: each menu item of
// the main window's menu table is run, so that a window added later is walked as well, and each
// window the tools open themselves (from their buttons, the designer's palette, a packaging run),
// with a message box. In each: a push button with the focus takes
// Enter, the window first appears where it belongs, a second showing of a tool window brings the
// one open to the front, and the title bar has the buttons the window allows. On a desktop of the
// test's own (Xvfb and openbox) the window manager's hints are checked as well; without one the
// walk runs offscreen.
#include "DesktopDisplay.h"
#include "TestEnv.h"
#include "editor/CodeWindowSupport.h"
#include "packaging/LanguageFolder.h"

#include "app/Startup.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "designer/GuiPictureBox.h"
#include "designer/frmGui.h"
#include "mainwindow/MenuTable.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QWindow>
#include <functional>
#include <memory>

using namespace qm;

namespace {

bool OnDesktop()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}


xcb_atom_t Atom(const QByteArray& name)
{
    xcb_connection_t* c = test::Display();
    xcb_intern_atom_reply_t* reply =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(name.size()), name.constData()), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

// The frame the window manager put around the window `id`, as it says on the window.
QMargins FrameExtents(xcb_window_t id)
{
    xcb_connection_t* c = test::Display();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, id, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
    QMargins frame;
    if (reply && xcb_get_property_value_length(reply) == 16) {
        const auto* sides = static_cast<const uint32_t*>(xcb_get_property_value(reply));  // left, right, top, bottom
        frame = QMargins(int(sides[0]), int(sides[2]), int(sides[1]), int(sides[3]));
    }
    free(reply);
    return frame;
}

// The window's frame as the X server has it: its inside's place on the screen, grown by the frame
// the window manager says it put around it.
QRect ServerFrame(QWidget* w)
{
    xcb_connection_t* c = test::Display();
    const auto id = xcb_window_t(w->winId());
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, id, xcb_setup_roots_iterator(xcb_get_setup(c)).data->root, 0, 0), nullptr);
    xcb_get_geometry_reply_t* size = xcb_get_geometry_reply(c, xcb_get_geometry(c, id), nullptr);
    const QMargins frame = FrameExtents(id);
    QRect r;
    if (at && size)
        r = QRect(at->dst_x, at->dst_y, size->width, size->height).marginsAdded(frame);
    free(at);
    free(size);
    return r;
}

// The window's frame, once the window manager has put one around it and it has stopped moving.
QRect Frame(QWidget* w)
{
    if (!OnDesktop())
        return w->frameGeometry();
    QRect frame;
    if (QTest::qWaitForWindowExposed(w))
        static_cast<void>(QTest::qWaitFor(
            [&] {
                const QRect now = ServerFrame(w);
                const bool still = now == frame && now.size() != w->size();
                frame = now;
                return still;
            },
            2000));
    return frame;
}

// The way to a window: a menu item, then in each window reached the buttons (or menu items of
// that window) pressed in turn, the last of them opening the next window. Where no button leads
// to it, the last window is opened by `open` once the menu item has returned (or without one).
struct Way {
    QString item;
    QStringList presses;  // per window reached: its buttons or actions, joined by "+"
    QString step = {};    // what `open` does, for the report
    std::function<void()> open = {};
    QString ends = {};     // the window the way ends in, where others come and go on the way
    bool fleeting = false;  // its window is up only while the program works
};

// Answers every question No, so that no command goes on to write or start anything.
int AnswerNo(const MsgBoxCall& c)
{
    const int buttons = c.style & 7;
    return buttons == vbYesNo || buttons == vbYesNoCancel ? int(vbNo) : DefaultButton(c.style);
}

frmGui* Designer()
{
    return MainForm->findChild<frmGui*>();
}

// Every way the walk takes: each item of the menu table, and the windows the tools open themselves.
QList<Way> EveryWay()
{
    // Items that end the program or only print.
    const QStringList passedOver = {"mnuFileExit", "mnuFilePrint"};
    QList<Way> ways;
    for (int i = 0; i < kMenuRowCount; ++i)
        if (kMenuRows[i].kind == MenuRow::Item && !passedOver.contains(kMenuRows[i].name))
            ways.append(Way{kMenuRows[i].name, {}});
    ways.append(Way{"mnuToolMask", {"cmdBatch"}});
    ways.append(Way{"mnuToolGame", {"cmdSprite"}});
    ways.append(Way{"mnuToolbar", {"cmdStandard"}});
    ways.append(Way{"mnuToolStylebit", {"cmdHelp"}});
    ways.append(Way{{}, {}, "the User button's Add/Remove", [] { MainForm->ToolbarItem("addremove")->trigger(); }});
    ways.append(Way{"mnuToolIcon", {"openBitmap"}});
    // A packaging run: its progress box while it copies, then the installation options.
    ways.append(Way{"mnuPackage", {"cmdOkay"}, {}, {}, "dlgProcess", true});
    ways.append(Way{"mnuPackage", {"chkInstall+cmdOkay"}, {}, {}, "dlgSetup"});
    // The designer's dialogs, from its palette and from a control drawn on it.
    const auto palette = [](int button) {
        return [button] { MainForm->findChild<QAbstractButton*>(QStringLiteral("cmdTools(%1)").arg(button))->click(); };
    };
    ways.append(Way{"mnuGui", {}, "Window Defaults", palette(15)});
    ways.append(Way{"mnuGui", {}, "Open Menu Editor", [palette] {
                        Designer()->GuiShowMenu(true);
                        palette(16)();
                    }});
    ways.append(Way{"mnuGui", {}, "a right press on a button drawn", [] {
                        QWidget* surface = Designer()->picBase;
                        Designer()->cmdTools_Click(4);  // the button tool
                        QTest::mouseClick(surface, Qt::LeftButton, {}, QPoint(20, 20));
                        QTest::mousePress(surface, Qt::RightButton, {}, QPoint(25, 25));
                    }});
    // A message box as every command shows one, with three buttons.
    ways.append(Way{{}, {}, "a question", [] {
                        SetMsgBoxResponder({});
                        MsgBox("Save the changes?", vbYesNoCancel | vbQuestion);
                        SetMsgBoxResponder(AnswerNo);
                    }});
    return ways;
}

// Every window of the program, one form to a header named after it (frmX.h, dlgX.h) in the
// sources, so that a window added later is walked too; but the frame and what lives inside it.
QStringList FormsOfTheProgram()
{
    const QStringList inTheFrame = {"frmMain", "frmDocument", "frmGui"};
    QStringList forms;
    const QDir root(QStringLiteral(QM_FIXTURES "/../../.."));
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        for (const QFileInfo& header : QDir(root.filePath(folder)).entryInfoList({"frm*.h", "dlg*.h"}, QDir::Files))
            if (!inTheFrame.contains(header.baseName()))
                forms << header.baseName();
    return forms;
}

QString Named(const Way& way)
{
    QStringList steps = way.presses;
    if (!way.item.isEmpty())
        steps.prepend(way.item);
    if (way.open)
        steps << way.step;
    return steps.join(" > ");
}

// Presses the button or runs the action `name` of `window`.
void Press(QWidget* window, const QString& name)
{
    if (auto* button = window->findChild<QAbstractButton*>(name))
        button->click();
    else if (auto* action = window->findChild<QAction*>(name))
        action->trigger();
}

// A window of the program's, not a pop-up list or a tip.
bool IsForm(const QWidget* w)
{
    return w->isWindow() && w->isVisible() && w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip &&
           w != MainForm &&
           (w->objectName().startsWith(QLatin1String("frm")) || w->objectName().startsWith(QLatin1String("dlg")) ||
            qobject_cast<const QMessageBox*>(w));
}

QString NameOf(const QWidget* w)
{
    return qobject_cast<const QMessageBox*>(w) ? QStringLiteral("message box") : w->objectName();
}

// Goes the way `way`, and calls `visit` with the window it ends in while that window is up (a
// modal one in its own loop); then closes every window the way opened. False when a window of
// the way did not come.
bool Walk(const Way& way, const std::function<void(QWidget*)>& visit, QStringList* visited)
{
    // A window kept hidden between showings is new each time it is shown.
    QWidgetList before = QApplication::topLevelWidgets();
    before.removeIf([](const QWidget* w) { return !w->isVisible(); });
    QList<QPointer<QWidget>> reached;
    bool done = false;
    bool returned = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (done)
            return;
        const bool last = reached.size() == way.presses.size();
        QWidget* found = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (IsForm(w) && !before.contains(w) && !reached.contains(w) &&
                (!last || way.ends.isEmpty() || w->objectName() == way.ends))
                found = w;
        if (!found)
            return;
        reached << found;
        if (!last) {
            // On the screen before the user can reach a button of it.
            static_cast<void>(Frame(found));
            QTimer::singleShot(0, found, [found, presses = way.presses[reached.size() - 1].split('+')] {
                for (const QString& name : presses)
                    Press(found, name);
            });
            return;
        }
        done = true;
        *visited << NameOf(found);
        visit(found);
        for (auto it = reached.rbegin(); it != reached.rend(); ++it)
            if (*it)
                (*it)->close();
    });
    poll.start(way.fleeting ? 0 : 10);
    QTimer::singleShot(0, MainForm, [&] {
        if (!way.item.isEmpty())
            MainForm->Action(way.item)->trigger();
        if (way.open)
            way.open();
        returned = true;
    });
    // A way with more steps ends with its last window; a menu item may show no window at all.
    const bool menuItemAlone = way.presses.isEmpty() && !way.open;
    static_cast<void>(QTest::qWaitFor([&] { return done || returned; }, 8000));
    if (!done)
        static_cast<void>(QTest::qWaitFor([&] { return done; }, menuItemAlone ? 100 : 5000));
    if (!QTest::qWaitFor([&] { return returned && !QApplication::activeModalWidget(); }, 5000)) {
        test::HideModalWindows();  // a window that would not close: the command returns all the same
        static_cast<void>(QTest::qWaitFor([&] { return returned; }, 5000));
    }
    poll.stop();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (IsForm(w) && !before.contains(w))
            w->close();
    return done || (returned && menuItemAlone);
}

// The windows whose first place their design gives, in twips where it is a place of their own.
enum class Place { Owner, Screen, System, Given };
struct PlaceRow {
    Place place;
    QPoint twips;
};
const QHash<QString, PlaceRow>& Places()
{
    static const QHash<QString, PlaceRow> places = {
        {"frmAbout", {Place::Given, {2340, 1935}}},  {"frmTip", {Place::Given, {2355, 2385}}},
        {"frmOptions", {Place::Screen, {}}},        {"frmIcon", {Place::Screen, {}}},
        {"frmGQS", {Place::Screen, {}}},            {"frmCodeExplorer", {Place::System, {}}},
        {"frmKeywords", {Place::System, {}}},       {"frmSnip", {Place::System, {}}},
        {"frmASCII", {Place::System, {}}},          {"frmArray", {Place::Owner, {}}},
        {"frmMenuMaker", {Place::Owner, {}}},       {"frmMB", {Place::Owner, {}}},
        {"frmStylebits", {Place::Owner, {}}},       {"frmMask", {Place::Owner, {}}},
        {"frmBatch", {Place::Owner, {}}},           {"frmBitmap", {Place::Owner, {}}},
        {"frmAVI", {Place::Owner, {}}},             {"frmWav", {Place::Owner, {}}},
        {"frmMedia", {Place::Owner, {}}},           {"frmColor", {Place::Owner, {}}},
        {"frmColorNames", {Place::Owner, {}}},      {"frmKey", {Place::Owner, {}}},
        {"dlgSprite", {Place::Owner, {}}},        {"frmFind", {Place::Given, {0, 0}}},
        {"frmSyntax", {Place::Owner, {}}},        {"frmUser", {Place::Owner, {}}},
        {"frmProp", {Place::Owner, {}}},          {"frmColorDefault", {Place::Owner, {}}},
        {"dlgMenu", {Place::Owner, {}}},
    };
    return places;
}

// Whether the window asks the window manager for a place of its own (the user's or the program's)
// in its size hints.
bool AsksForPlace(QWidget* w)
{
    constexpr uint32_t UserPosition = 1, ProgramPosition = 4;
    xcb_connection_t* c = test::Display();
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 1),
        nullptr);
    const bool asks = reply && xcb_get_property_value_length(reply) >= 4 &&
                      (*static_cast<const uint32_t*>(xcb_get_property_value(reply)) & (UserPosition | ProgramPosition));
    free(reply);
    return asks;
}

// What is wrong with the first place of `w`; empty when it is where it belongs.
QString PlaceFault(QWidget* w)
{
    const auto row = Places().constFind(w->objectName());
    if (row == Places().cend())
        return {};
    QWidget* owner = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    const QRect frame = Frame(w);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Where a window would stand partly off the screen, the window manager may keep it on it.
    const auto standsAt = [&](QRect place) {
        QRect kept = place;
        kept.moveLeft(std::max(screen.left(), std::min(kept.left(), screen.right() - kept.width() + 1)));
        kept.moveTop(std::max(screen.top(), std::min(kept.top(), screen.bottom() - kept.height() + 1)));
        const auto near = [&](QRect r) {
            return std::abs(frame.x() - r.x()) <= 2 && std::abs(frame.y() - r.y()) <= 2;
        };
        return near(place) || near(kept);
    };
    const auto centredOn = [&](QRect on) {
        return standsAt(QRect(on.center() - QPoint(frame.width() / 2, frame.height() / 2), frame.size()));
    };
    const QString at = QStringLiteral("frame at %1,%2").arg(frame.x()).arg(frame.y());
    switch (row->place) {
    case Place::Owner:
        if (!centredOn(owner ? Frame(owner) : screen))
            return QStringLiteral("not centred on %1: %2").arg(owner ? owner->objectName() : "the screen", at);
        return {};
    case Place::Screen: return centredOn(screen) ? QString() : "not centred on the screen: " + at;
    case Place::Given: {
        const QPoint given(qRound(row->twips.x() / TwipsPerPixelX), qRound(row->twips.y() / TwipsPerPixelY));
        return standsAt(QRect(given, frame.size())) ? QString()
                                                      : QStringLiteral("%1, not %2,%3").arg(at).arg(given.x()).arg(given.y());
    }
    case Place::System:
        // The window manager places a window that asks for no place of its own.
        if (OnDesktop() && AsksForPlace(w))
            return "asks the window manager for a place: " + at;
        return {};
    }
    return {};
}

// The Motif hints' functions the window asks the window manager for; -1 where there are none.
long MotifFunctions(QWidget* w)
{
    xcb_connection_t* c = test::Display();
    const xcb_atom_t hintsAtom = Atom("_MOTIF_WM_HINTS");
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(w->winId()), hintsAtom, hintsAtom, 0, 5), nullptr);
    long functions = -1;
    if (reply && xcb_get_property_value_length(reply) >= 8) {
        const auto* hints = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        functions = (hints[0] & 1) ? long(hints[1]) : 0x7fff;  // no functions flag: all of them
    }
    free(reply);
    return functions;
}

// What is wrong with the title bar of `w`.
QStringList TitleBarFaults(QWidget* w)
{
    QStringList faults;
    const QString name = w->objectName();
    const bool minimises = QStringList{"frmSnip", "frmCodeExplorer", "frmMedia"}.contains(name);
    const bool closes = name != "frmTip";
    const Qt::WindowFlags flags = w->windowFlags();
    if (flags & Qt::WindowMaximizeButtonHint)
        faults << "a maximise box";
    if (bool(flags & Qt::WindowMinimizeButtonHint) != minimises)
        faults << (minimises ? "no minimise box" : "a minimise box");
    if (bool(flags & Qt::WindowCloseButtonHint) != closes)
        faults << (closes ? "no close box" : "a close box");
    if (w->minimumSize() != w->maximumSize())
        faults << "a size the user can change";
    if (OnDesktop()) {
        constexpr long Minimise = 0x8, Maximise = 0x10, Close = 0x20;
        const long functions = MotifFunctions(w);
        if (functions < 0 || (functions & Maximise) || bool(functions & Minimise) != minimises ||
            bool(functions & Close) != closes)
            faults << QStringLiteral("asks the window manager for functions 0x%1").arg(functions, 0, 16);
    }
    // A modal window minimised comes back, and does not take the main window with it.
    if (w->isModal()) {
        w->showMinimized();
        QTest::qWait(OnDesktop() ? 400 : 50);
        if (w->isMinimized() || MainForm->isMinimized())
            faults << "minimised with its owner while it waits for an answer";
        MainForm->showNormal();
    }
    return faults;
}

} // namespace

class tst_EveryWindow : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    std::unique_ptr<test::ShellRecorder> shell;
    // Walks every way, calling `check` in each window; the faults it finds, one line each.
    QStringList WalkEvery(const std::function<QStringList(QWidget*, const Way&)>& check,
                          const std::function<bool(const Way&)>& only = {})
    {
        QStringList faults;
        QStringList visited;
        for (const Way& way : EveryWay()) {
            if (only && !only(way))
                continue;
            if (!MainForm->ActiveDocument())
                test::NewCodeWindow("a = 1\n");
            if (!Walk(way, [&](QWidget* w) {
                    for (const QString& fault : check(w, way))
                        faults << QStringLiteral("%1 (%2): %3").arg(NameOf(w), Named(way), fault);
                }, &visited))
                faults << Named(way) + ": the window did not come";
        }
        qInfo("walked: %s", qPrintable(visited.join(' ')));
        if (!only)
            for (const QString& form : FormsOfTheProgram())
                if (!visited.contains(form))
                    faults << form + ": no way of the walk reaches it";
        return faults;
    }

private slots:
    void initTestCase()
    {
        shell = std::make_unique<test::ShellRecorder>();
        SetMsgBoxResponder(AnswerNo);
        SetInputBoxResponder([](const InputBoxCall&) { return QStringLiteral("Ship"); });
        SetColorDialogResponder([](const ColorDialogRequest&) -> std::optional<long> { return std::nullopt; });
        SetFontDialogResponder([](const FontDialogRequest&) -> std::optional<FontChoice> { return std::nullopt; });
        const QString program = dir.filePath("prog.tkn");
        QVERIFY(test::WriteFile(program, "tokens"));
        test::MakeFiles(dir.filePath("lang"), test::RuntimeFiles(2) << "zudadiv.exe");
        // The packaging wizard's program and the icon editor's picture are chosen; any other file
        // dialog is cancelled.
        const QString picture = dir.filePath("picture.bmp");
        QImage dots(32, 32, QImage::Format_RGB32);
        dots.fill(Qt::darkCyan);
        QVERIFY(dots.save(picture, "BMP"));
        SetFileDialogResponder([program, picture](const FileDialogRequest& r) {
            const QString chosen = r.title == "Choose TKN" ? program : r.filter.contains("*.BMP;*.JPG") ? picture : QString();
            return FileDialogAnswer{chosen, 0};
        });
        QVERIFY(Main({}));
        CurrentOptions.QuitQuery = false;
        CurrentOptions.EvPath = dir.filePath("lang/zudadiv.exe");
        QVERIFY(QTest::qWaitForWindowExposed(MainForm));
    }

    // Enter on each push button with the focus presses that button and no other. The buttons'
    // signals are held back, so that no command runs, and each is made a toggle for the while:
    // a press leaves it checked.
    void enterPressesTheFocusedButton()
    {
        const QStringList faults = WalkEvery([](QWidget* w, const Way&) {
            QStringList found;
            QList<QPushButton*> buttons;
            for (QPushButton* b : w->findChildren<QPushButton*>())
                if (b->isVisibleTo(w) && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus) && !b->menu() && !b->isCheckable())
                    buttons << b;
            std::vector<std::unique_ptr<QSignalBlocker>> held;
            for (QPushButton* b : buttons) {
                held.push_back(std::make_unique<QSignalBlocker>(b));
                b->setCheckable(true);
            }
            for (QPushButton* b : buttons) {
                b->setFocus(Qt::TabFocusReason);
                QTest::keyClick(b, Qt::Key_Return);
                QStringList pressed;
                for (QPushButton* other : buttons)
                    if (other->isChecked()) {
                        pressed << other->objectName();
                        other->setChecked(false);
                    }
                if (pressed != QStringList{b->objectName()})
                    found << QStringLiteral("Enter on %1 pressed [%2]").arg(b->objectName(), pressed.join(", "));
            }
            for (QPushButton* b : buttons)
                b->setCheckable(false);
            return found;
        });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // Each window first appears where it belongs; the main window's frame too, on a first run.
    void firstPlace()
    {
        QStringList faults = WalkEvery([](QWidget* w, const Way&) {
            const QString fault = PlaceFault(w);
            return fault.isEmpty() ? QStringList() : QStringList{fault};
        });
        const QPoint first(qRound(1000 / TwipsPerPixelX), qRound(1000 / TwipsPerPixelY));
        if (const QRect frame = Frame(MainForm); (frame.topLeft() - first).manhattanLength() > 1)
            faults << QStringLiteral("the main window's frame at %1,%2, not %3,%4").arg(frame.x()).arg(frame.y()).arg(first.x()).arg(first.y());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The menu item of a window that is open, pressed again (assistive technology reaches the
    // main window's menus whatever modal window is up), brings that window to the front and
    // opens no second one.
    void secondLaunchBringsTheOpenOne()
    {
        const QStringList faults = WalkEvery(
            [](QWidget* w, const Way& way) {
                const QString name = w->objectName();
                int copies = 0;
                // A second window, modal, would hold the check in its loop: it is counted there and closed.
                QTimer::singleShot(0, MainForm->Action(way.item), &QAction::trigger);
                QTimer::singleShot(150, w, [&copies, name] {
                    for (QWidget* other : QApplication::topLevelWidgets())
                        if (other->isVisible() && other->objectName() == name)
                            ++copies;
                    if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->objectName() == name && copies > 1)
                        modal->close();
                });
                QTest::qWait(300);
                QStringList found;
                if (copies != 1)
                    found << QStringLiteral("%1 shown").arg(copies);
                if (!w->isVisible())
                    found << "the open one is gone";
                for (QWidget* other : QApplication::topLevelWidgets())
                    if (other != w && other->isVisible() && other->objectName() == name)
                        other->close();
                return found;
            },
            [](const Way& way) { return way.presses.isEmpty() && !way.open; });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // The title bar has the boxes the window allows; on a desktop the window manager is asked for
    // those and no others, and a modal window is never minimised away.
    void titleBarButtons()
    {
        const QStringList faults = WalkEvery([](QWidget* w, const Way&) { return TitleBarFaults(w); });
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

int main(int argc, char** argv)
{
    test::IsolateHome();
    const test::DesktopDisplay desktop;  // offscreen where the machine has none
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    test::QuietStartup();
    test::FailUnscriptedDialogs();
    tst_EveryWindow tc;
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_EveryWindow.moc"
