// The menu statements under [ControlSetup] and the skeletons of their branches.
#include "designer/GenContext.h"

namespace qm::gen {

void GenMenus(GenContext& c, bool textEditor)
{
    // No menu lines are written unless the design has a menu.
    if (!c.design.guiHasMenu)
        return;
    QString& m = c.s().MainBody;
    const QString menu = "Menu        #" + c.handle + ", ";
    // An empty first menu name gives the default File menu, whose Exit item goes to [quit]. A text
    // editor also gets an Edit menu.
    if (c.design.guiMenuNames[0].isEmpty()) {
        Put(m, menu + Quoted("&File") + " , " + Quoted("E&xit") + ", [quit]");
        if (textEditor)
            Put(m, menu + Quoted("Edit"));
        return;
    }
    // Each menu becomes one statement line: the title, then a caption and branch pair for each
    // item.
    for (int t = 0; t < c.design.MenuCount(); ++t) {
        const QString& title = c.design.guiMenuNames[std::size_t(t)];
        QString line = menu + Quoted(title);
        for (int i = 0; i < c.design.MenuItemCount(t); ++i) {
            const QString& item = c.design.guiMenuItems[std::size_t(t)][std::size_t(i)];
            const qsizetype bracket = item.indexOf(u'[');
            // An item without a branch (only a hand-made form file holds one) goes nowhere.
            const QString caption = TrimBlanks(bracket < 0 ? item : item.left(bracket));
            const QString branch = bracket < 0 ? QStringLiteral("[loop]") : TrimBlanks(item.mid(bracket));
            // A --bar-- caption becomes a separator, and its branch is dropped.
            if (caption == QLatin1String("--bar--")) {
                line += ", | ";
                continue;
            }
            line += ", " + Quoted(caption) + ", " + branch;
            // Only items with their own bracket branch get a skeleton, so the [loop] fallback
            // never does, and WantsSkeleton skips [quit].
            if (bracket >= 0 && WantsSkeleton(c, branch)) {
                QString& o = c.s().Outline;
                Put(o, branch);
                Put(o, "    'place code here");
                Put(o, "    Wait");
                Put(o);
            }
        }
        Put(m, line);
    }
}

} // namespace qm::gen
