/*
 * Converts between menu item strings of the form "caption  [branch]" and their parts, and edits
 * the fixed-size menu tables in place. Removals shift the later slots up and clear the last one,
 * so the used entries stay packed at the front.
 */
#include "designer/MenuTable.h"

#include <utility>

namespace qm {

QString MenuItemCaption(const QString& item)
{
    // "Open  [open]" gives the caption "Open" and the branch "[open]".
    const qsizetype at = item.indexOf(QLatin1Char('['));
    return TrimBlanks(at < 0 ? item : item.left(at));
}

QString MenuItemBranch(const QString& item)
{
    const qsizetype at = item.indexOf(QLatin1Char('['));
    return at < 0 ? QString() : TrimBlanks(item.mid(at));
}

QString CaptionBeforeBracket(const QString& typed)
{
    const qsizetype at = typed.indexOf(QLatin1Char('['));
    return at < 0 ? typed : typed.left(at);
}

QString TypedItemCaption(const QString& typed)
{
    const QString caption = CaptionBeforeBracket(typed);
    // Any "|" in the typed caption makes the item a separator.
    return caption.contains(QLatin1Char('|')) ? MenuBar : caption;
}

bool IsMenuBar(const QString& caption)
{
    return TrimBlanks(caption) == MenuBar;
}

QString BracketBranch(const QString& typed)
{
    // Typing "open" gives "[open]"; "[open]" stays as it is.
    QString branch = TrimBlanks(typed);
    if (!branch.startsWith(QLatin1Char('[')))
        branch.prepend(QLatin1Char('['));
    if (!branch.endsWith(QLatin1Char(']')))
        branch.append(QLatin1Char(']'));
    return branch;
}

QString MenuItemText(const QString& caption, const QString& branch)
{
    return caption + QStringLiteral("  ") + branch;
}

void RemoveMenu(GuiDesign& d, int m)
{
    for (int k = m; k < GuiMenuCount - 1; ++k) {
        d.guiMenuNames[std::size_t(k)] = d.guiMenuNames[std::size_t(k + 1)];
        d.guiMenuItems[std::size_t(k)] = d.guiMenuItems[std::size_t(k + 1)];
    }
    // The last slot is cleared; otherwise it would keep a copy of the menu that moved up into the
    // slot before it.
    d.guiMenuNames[GuiMenuCount - 1].clear();
    d.guiMenuItems[GuiMenuCount - 1] = {};
}

void SwapMenus(GuiDesign& d, int a, int b)
{
    std::swap(d.guiMenuNames[std::size_t(a)], d.guiMenuNames[std::size_t(b)]);
    std::swap(d.guiMenuItems[std::size_t(a)], d.guiMenuItems[std::size_t(b)]);
}

void RemoveMenuItem(GuiDesign& d, int m, int i)
{
    auto& items = d.guiMenuItems[std::size_t(m)];
    for (int k = i; k < GuiMenuItemCount - 1; ++k)
        items[std::size_t(k)] = items[std::size_t(k + 1)];
    items[GuiMenuItemCount - 1].clear();
}

void SwapMenuItems(GuiDesign& d, int m, int a, int b)
{
    auto& items = d.guiMenuItems[std::size_t(m)];
    std::swap(items[std::size_t(a)], items[std::size_t(b)]);
}

} // namespace qm
