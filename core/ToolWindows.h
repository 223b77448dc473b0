#pragma once
// The tool windows and dialogs that exist once: owned by the window that opens them; asking for
// one again while it is open brings it to the front. A modal one returns when it has closed.
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace qm {

enum class NewToolPlace { CentreOnOwner, System };
// What closing a tool does: it goes (the next showing makes a new one), or it is only hidden, so
// what it holds lasts for the run.
enum class ToolClose { Deletes, Hides };

// Places `tool` with its middle on the middle of `owner`.
void CentreOnOwner(QWidget* tool, const QWidget* owner);
// Places `tool` in the middle of the primary screen's free area.
void CentreOnScreen(QWidget* tool);

// Deletes `tool` once it has closed, but never while a dialog or message box of its own (shown
// by one of its handlers, or by a dialog of its own) is in its modal loop: that dialog lives on
// the handler's stack, and the handler goes on once the loop returns. Such a deletion waits
// until the last of those dialogs has gone.
void DeleteOnClose(QWidget* tool);

// Shows the tool `open` holds, first making it with `make` (given its owner) when there is none.
template <class Tool, class Make>
Tool* ShowToolWindowMade(QPointer<Tool>& open, QWidget* owner, Make make,
                         NewToolPlace place = NewToolPlace::CentreOnOwner, bool modal = false,
                         ToolClose close = ToolClose::Deletes)
{
    if (!open) {
        open = make(owner);
        if (close == ToolClose::Deletes)
            DeleteOnClose(open);
        // A tool laid out by a layout takes its size now: it is centred by the size it shows with,
        // and a resize while it is being shown would have a window manager place its inner
        // corner, not its frame.
        if (QLayout* layout = open->layout())
            layout->activate();
        if (place == NewToolPlace::CentreOnOwner && owner)
            CentreOnOwner(open, owner);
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
void ShowToolWindow(QPointer<Tool>& open, QWidget* owner, NewToolPlace place = NewToolPlace::CentreOnOwner,
                    bool modal = false)
{
    ShowToolWindowMade(open, owner, [](QWidget* o) { return new Tool(o); }, place, modal);
}

} // namespace qm
