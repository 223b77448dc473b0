#include "core/ToolWindows.h"

#include "platform/FrameExtents.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace qm {

namespace {

// Holds back the deletion a closed tool asked for while a loop or a command of its own may be
// running, and asks for it again once none is. A modal loop running deeper than the loops the
// tool's own events arrive in (those it was made, shown or activated in) may be its own: a handler
// of the tool, or of a window of its own, may have started it and goes on once it returns,
// whichever window its box was given as parent. A tool made inside another window's modal loop
// outlives that loop: a modal window shown over it later (its window is blocked) starts a loop
// one deeper than the one running then, which may be the tool's own. Deletion happens only as
// events are processed, so at each pass of the event loop the guard looks again: when no deeper
// loop runs and no marked command of the tool is under way, the tool goes, unless it was shown
// again meanwhile.
class DeletionGuard : public QObject {
public:
    explicit DeletionGuard(QWidget* tool)
        : QObject(tool), tool(tool), ownLevel(QThread::currentThread()->loopLevel())
    {
        setObjectName(GuardName);
        tool->installEventFilter(this);
        look.setInterval(10);
        connect(&look, &QTimer::timeout, this, &DeletionGuard::LookAgain);
    }

    void CommandStarted() { ++commands; }
    // How many closes the tool has been asked for, and whether it is closed now.
    int Closes() const { return closes; }
    bool Closed() const { return tool->isHidden(); }
    void CommandEnded()
    {
        --commands;
        LookAgain();
    }

    static constexpr const char* GuardName = "qm_DeletionGuard";

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A tool inside another window (a code window in the window area) is blocked with it.
        if (event->type() == QEvent::WindowBlocked && watched == tool->window()) {
            TakeLoopLevel();
            return false;
        }
        if (watched != tool)
            return false;
        switch (event->type()) {
        case QEvent::Close:
            ++closes;
            return false;
        case QEvent::Show:
            if (QWidget* holder = tool->window(); holder != tool)
                holder->installEventFilter(this);
            TakeLoopLevel();
            return false;
        case QEvent::WindowActivate:
            TakeLoopLevel();
            return false;
        case QEvent::DeferredDelete:
            if (Safe())
                return false;
            Wait();
            return true;
        default: return false;
        }
    }

private:
    // The loop running now is not the tool's own, nor is any below it.
    void TakeLoopLevel() { ownLevel = std::min(ownLevel, QThread::currentThread()->loopLevel()); }

    bool Safe() const { return commands == 0 && QThread::currentThread()->loopLevel() <= ownLevel; }

    // Looks again at every pass of whichever event loop runs, through a timer: timers fire in
    // every loop, the modal ones included.
    void Wait()
    {
        if (waiting)
            return;
        waiting = true;
        look.start();
    }

    void LookAgain()
    {
        if (!waiting || !Safe())
            return;
        waiting = false;
        look.stop();
        // Shown again meanwhile, it goes at its next close. Otherwise it is deleted by a call of
        // its own, queued to the next pass of the event loop, not by deleteLater(): the held-back
        // request still counts as made, and Qt (from 6.7) takes a second one for it.
        if (!tool->isVisible())
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [closed = QPointer<QWidget>(tool)] { delete closed.data(); },
                Qt::QueuedConnection);
    }

    QWidget* tool;
    int ownLevel;  // the deepest event loop the tool's own events arrive in
    int commands = 0;
    int closes = 0;
    bool waiting = false;
    QTimer look;
};

bool HasFrame(const QWidget* w)
{
    return w && w->isVisible() && w->frameGeometry() != w->geometry();
}

QMargins FrameMargins(const QWidget* framed)
{
    const QRect frame = framed->frameGeometry();
    const QRect inside = framed->geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame `tool` has, or will have once it is on the screen: the one it has, or what the window
// manager says it will put around it; where it cannot say, the frame of `shown` (a window shown
// already) or of the first framed window of the program's, which a window manager frames alike.
QMargins FrameOf(const QWidget* tool, const QWidget* shown)
{
    if (HasFrame(tool))
        return FrameMargins(tool);
    if (tool->testAttribute(Qt::WA_WState_Created))
        if (const std::optional<QMargins> asked = AskFrameExtents(tool->windowHandle()))
            return *asked;
    if (!HasFrame(shown)) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto framed = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) { return HasFrame(w); });
        shown = framed == windows.end() ? nullptr : *framed;
    }
    return shown ? FrameMargins(shown) : QMargins();
}

// Moves `tool`, which will have the frame `frame`, with its frame's top left corner to `topLeft`.
// A native window made and not on the screen yet takes a place for its inside (a window not made
// yet, or framed already, takes one for its frame).
void PlaceFrame(QWidget* tool, QPoint topLeft, QMargins frame)
{
    if (tool->testAttribute(Qt::WA_WState_Created) && !HasFrame(tool))
        topLeft += QPoint(frame.left(), frame.top());
    tool->move(topLeft);
}

// Moves `tool`, with the frame it will have, so that its middle is `middle`.
void CentreAt(QWidget* tool, QPoint middle, const QWidget* shown)
{
    const QMargins frame = FrameOf(tool, shown);
    const QSize size = tool->size().grownBy(frame);
    PlaceFrame(tool, middle - QPoint(size.width() / 2, size.height() / 2), frame);
}

} // namespace

void PlaceFrameAt(QWidget* tool, QPoint topLeft, const QWidget* shown)
{
    PlaceFrame(tool, topLeft, FrameOf(tool, shown));
}

void CentreOnOwner(QWidget* tool, const QWidget* owner)
{
    CentreAt(tool, owner->frameGeometry().center(), owner->window());
}

void CentreOnScreen(QWidget* tool)
{
    const QWidget* owner = tool->parentWidget();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreAt(tool, screen->availableGeometry().center(), owner ? owner->window() : nullptr);
}

void DeleteOnClose(QWidget* tool)
{
    tool->setAttribute(Qt::WA_DeleteOnClose);
    new DeletionGuard(tool);
}

ToolCommand::ToolCommand(QWidget* part)
{
    for (QWidget* w = part; w && !guard; w = w->parentWidget())
        guard = w->findChild<QObject*>(DeletionGuard::GuardName, Qt::FindDirectChildrenOnly);
    if (guard) {
        static_cast<DeletionGuard*>(guard.data())->CommandStarted();
        closesBefore = static_cast<DeletionGuard*>(guard.data())->Closes();
    }
}

bool ToolCommand::ToolClosed() const
{
    const auto* held = static_cast<const DeletionGuard*>(guard.data());
    return held && held->Closes() != closesBefore && held->Closed();
}

ToolCommand::~ToolCommand()
{
    if (guard)
        static_cast<DeletionGuard*>(guard.data())->CommandEnded();
}

} // namespace qm
