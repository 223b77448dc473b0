#pragma once
// The tool windows and dialogs that exist once: owned by the window that opens them; asking for
// one again while it is open brings it to the front. A modal one returns when it has closed.
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace qm {

// What closing a tool does: it goes (the next showing makes a new one), or it is only hidden, so
// what it holds lasts for the run.
enum class ToolClose { Deletes, Hides };

// Places the frame of `tool` with its top left corner at `topLeft`. A window without a frame yet
// is placed by the frame the window manager says it will give it, or, where it cannot say, by a
// frame like `shown`'s (a window shown already, if any).
void PlaceFrameAt(QWidget* tool, QPoint topLeft, const QWidget* shown);
// Places `tool` with its middle on the middle of `owner`.
void CentreOnOwner(QWidget* tool, const QWidget* owner);
// Places `tool` in the middle of the primary screen's free area.
void CentreOnScreen(QWidget* tool);

// Deletes `tool` once it has closed, but never while a loop or a command of its own runs: a
// dialog or message box in its modal loop, whatever window it was given as its parent (a handler
// of the tool showed it and goes on once the loop returns), or a command marked with
// ToolCommand. Such a deletion waits until those have ended; a tool shown again meanwhile stays.
void DeleteOnClose(QWidget* tool);

// Marks a command of a tool deleted on close with DeleteOnClose (`part` or the nearest such tool
// holding it) that lets window events run while it goes on, from its start to its end: closing
// the tool meanwhile deletes it only once the command has ended.
class ToolCommand {
public:
    explicit ToolCommand(QWidget* part);
    ~ToolCommand();
    ToolCommand(const ToolCommand&) = delete;
    ToolCommand& operator=(const ToolCommand&) = delete;

    // The tool was closed since this command began (it goes once the command has ended).
    bool ToolClosed() const;

private:
    QPointer<QObject> guard;
    int closesBefore = 0;
};

// Shows the tool `open` holds, first making it with `make` (given its owner) when there is none;
// a tool that is open already comes to the front, modal or not. A new tool first appears where
// its window rule puts it (core/WindowRules.h).
template <class Tool, class Make>
Tool* ShowToolWindowMade(QPointer<Tool>& open, QWidget* owner, Make make, bool modal = false,
                         ToolClose close = ToolClose::Deletes)
{
    if (!open) {
        open = make(owner);
        if (!open)
            return nullptr;  // it refused to load, and said why
        if (close == ToolClose::Deletes)
            DeleteOnClose(open);
        // A tool laid out by a layout takes its size now: it is placed by the size it shows with,
        // and a resize while it is being shown would have a window manager place its inner
        // corner, not its frame.
        if (QLayout* layout = open->layout())
            layout->activate();
        if (modal) {
            if constexpr (requires { open->exec(); })
                open->exec();
            return open;
        }
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

template <class Tool>
void ShowToolWindow(QPointer<Tool>& open, QWidget* owner, bool modal = false)
{
    ShowToolWindowMade(open, owner, [](QWidget* o) { return new Tool(o); }, modal);
}

} // namespace qm
