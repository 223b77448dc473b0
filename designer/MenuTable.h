#pragma once
// Editing the designed window's menu table: item strings ("caption  [branch]") and the moves the
// menu editor makes.
#include "designer/GuiDesign.h"

namespace qm {

// The caption of a separator item and its branch.
inline const QString MenuBar = QStringLiteral("--bar--");
inline const QString MenuBarBranch = QStringLiteral("[none]");

// Caption of an item string: the text before its first "[", trimmed of blanks (all of it when
// there is no "[").
QString MenuItemCaption(const QString& item);
// Branch of an item string: the text from its first "[" on, trimmed; empty when there is no "[".
QString MenuItemBranch(const QString& item);
// A typed caption up to its first "[" (the whole text when there is none): the text from a "["
// on would read back as the item's branch.
QString CaptionBeforeBracket(const QString& typed);
// The caption of a newly typed item: CaptionBeforeBracket, or "--bar--" when that holds a "|".
QString TypedItemCaption(const QString& typed);
// The caption is a separator: "--bar--" once trimmed of blanks.
bool IsMenuBar(const QString& caption);
// A typed branch trimmed of blanks, with "[" in front and "]" behind unless it already has them.
QString BracketBranch(const QString& typed);
// The item string of a caption and a branch.
QString MenuItemText(const QString& caption, const QString& branch);

// Menu `m` removed: the later menus move up with their items, the last slot becomes empty.
void RemoveMenu(GuiDesign& design, int m);
// Menus `a` and `b` change places with their items.
void SwapMenus(GuiDesign& design, int a, int b);
// Item `i` of menu `m` removed: the later items move up, the last slot becomes empty.
void RemoveMenuItem(GuiDesign& design, int m, int i);
// Items `a` and `b` of menu `m` change places.
void SwapMenuItems(GuiDesign& design, int m, int a, int b);

} // namespace qm
