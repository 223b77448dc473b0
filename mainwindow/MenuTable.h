#pragma once
// The main window's menu tree as data: each row a menu, submenu, item or separator line.
#include <QList>
#include <QMetaMethod>
#include <optional>

class QObject;

namespace qm {

// When a command can run: always, while a code window is active, or while a program that can run
// is (a code window, a design surface).
enum class CommandContext { Always, CodeWindow, Runnable };

struct MenuRow {
    enum Kind { Menu, Item, Separator };
    Kind kind;
    const char* parent;   // object name of the menu it belongs to; "" for the menu bar
    const char* caption;
    const char* name;     // object name
    const char* shortcut; // QKeySequence text, "" for none
    bool enabled;
    bool checked;         // also makes the item checkable
    CommandContext context; // rows of a context are turned on and off with it
};

extern const MenuRow kMenuRows[];
extern const int kMenuRowCount;

// The slot an item runs: `<item>_Click()`, without arguments, declared by a command area.
struct MenuHandler {
    QObject* area;
    QMetaMethod slot;
};

// The handler of item `name` in the first of `areas` whose meta-object declares one.
std::optional<MenuHandler> FindMenuHandler(const QList<QObject*>& areas, const char* name);

} // namespace qm
