#pragma once
// The main window's menu tree as data: each row a menu, submenu, item or separator line, with
// when it can run and how it shows on the toolbar.
#include "mainwindow/CommandContext.h"
#include "mainwindow/CommandAreas.h"

namespace qm {

// What an item runs: its handler `<item>_Click()`, a member function of a command area, named in
// the item's row. Only an item has one, and an item cannot be written without it.
class MenuHandler {
public:
    template <class Area>
    consteval MenuHandler(void (Area::*handler)()) : handler(handler)
    {
        if (!handler)
            throw "a menu item runs a handler";
    }
    // Runs the handler on its area.
    void Run(const CommandAreas& areas) const;

private:
    friend struct MenuRow;
    constexpr MenuHandler() = default;  // a menu or separator line runs nothing

    CommandAreaTypes::Handler handler;
};

struct MenuRow {
    enum Kind { Menu, Item, Separator };
    template <Kind K>
    struct KindTag {};

    // A menu or a separator line.
    template <Kind K>
        requires(K != Item)
    constexpr MenuRow(KindTag<K>, const char* parent, const char* caption, const char* name, const char* shortcut,
                      bool checked, CommandContext context, const char* toolKey = "", const char* toolText = "")
        : kind(K), parent(parent), caption(caption), name(name), shortcut(shortcut), checked(checked),
          context(context), toolKey(toolKey), toolText(toolText)
    {
    }
    // An item, with the handler it runs.
    constexpr MenuRow(KindTag<Item>, const char* parent, const char* caption, const char* name, const char* shortcut,
                      bool checked, CommandContext context, MenuHandler handler, const char* toolKey = "",
                      const char* toolText = "")
        : kind(Item), parent(parent), caption(caption), name(name), shortcut(shortcut), checked(checked),
          context(context), handler(handler), toolKey(toolKey), toolText(toolText)
    {
    }

    Kind kind;
    const char* parent;   // object name of the menu it belongs to; "" for the menu bar
    const char* caption;
    const char* name;     // object name
    const char* shortcut; // QKeySequence text, "" for none
    bool checked;         // also makes the item checkable
    CommandContext context; // on and off with its context; a row of none (Always) stays on
    MenuHandler handler;
    // Its place on the toolbar: a button's word (in lower case, its picture
    // resources/toolbar/<key>.svg) or a drop-down item's key; "" for none.
    const char* toolKey;
    // A button's tooltip where it is not the word, a drop-down item's text where it is not the
    // caption without its '&'.
    const char* toolText;
};

extern const MenuRow kMenuRows[];
extern const int kMenuRowCount;

// The row of object name `name`. A name that is no row's is a mistake in the program's own
// tables, which stops the program at once.
const MenuRow& MenuRowNamed(const char* name);
// The context a row's command runs in away from its menu (on the toolbar): its own, or where that
// is Always, that of the nearest menu above it that has one; the Edit menu's items take the code
// window's, since only the menu is held off.
CommandContext CommandContextOf(const MenuRow& row);

} // namespace qm
