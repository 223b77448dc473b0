#include "core/ToolWindows.h"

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

// Whether `tool` has no frame yet: it is taken to get one like `shown`'s, or, where that has none,
// like the first framed window of the program's (a window manager frames them alike).
bool FrameLike(const QWidget* tool, const QWidget*& shown)
{
    if (tool->frameGeometry() != tool->geometry())
        return false;
    if (!HasFrame(shown)) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto framed = std::find_if(windows.begin(), windows.end(), [](const QWidget* w) { return HasFrame(w); });
        shown = framed == windows.end() ? nullptr : *framed;
    }
    return shown;
}

// Moves `tool`, with the frame it will have, so that its middle is `middle`. A window not shown yet
// has no frame; it is taken to get one like `shown`'s (a window shown already, if any).
void CentreAt(QWidget* tool, QPoint middle, const QWidget* shown)
{
    const QWidget* framed = FrameLike(tool, shown) ? shown : tool;
    const QSize size = tool->size() + framed->frameGeometry().size() - framed->size();
    PlaceFrameAt(tool, middle - QPoint(size.width() / 2, size.height() / 2), shown);
}

} // namespace

void PlaceFrameAt(QWidget* tool, QPoint topLeft, const QWidget* shown)
{
    // A native window made already, and not placed before, takes a place for its inside until its
    // frame is known: the frame's corner is then moved by the frame the window is taken to get.
    if (tool->testAttribute(Qt::WA_WState_Created) && !tool->testAttribute(Qt::WA_Moved) && FrameLike(tool, shown))
        topLeft += shown->geometry().topLeft() - shown->frameGeometry().topLeft();
    tool->move(topLeft);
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
