#pragma once
// The main window's menu tree as data: each row a menu, submenu, item or separator line.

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
};

extern const MenuRow kMenuRows[];
extern const int kMenuRowCount;

} // namespace qm
