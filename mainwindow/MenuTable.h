#pragma once
// The main window's menu tree as data: each row a menu, submenu, item or separator line, with
// when it can run and how it shows on the toolbar.
#include "editor/CommandContext.h"

#include <QList>
#include <QMetaMethod>
#include <optional>

class QObject;

namespace qm {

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
    // Its place on the toolbar: a button's word (in lower case, its picture
    // resources/toolbar/<key>.svg) or a drop-down item's key; "" for none.
    const char* toolKey = "";
    // A button's tooltip where it is not the word, a drop-down item's text where it is not the
    // caption without its '&'.
    const char* toolText = "";
};

extern const MenuRow kMenuRows[];
extern const int kMenuRowCount;

// The row of object name `name`, or null.
const MenuRow* FindMenuRow(const char* name);
// The context a row's command runs in away from its menu (on the toolbar): its own, or where that
// is Always, that of the nearest menu above it that has one.
CommandContext CommandContextOf(const MenuRow& row);

// The slot an item runs: `<item>_Click()`, without arguments, declared by a command area.
struct MenuHandler {
    QObject* area;
    QMetaMethod slot;
};

// The handler of item `name` in the first of `areas` whose meta-object declares one.
std::optional<MenuHandler> FindMenuHandler(const QList<QObject*>& areas, const char* name);

} // namespace qm
