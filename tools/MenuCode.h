#pragma once
// The VUVAR menu statement of the menu maker: "Menu" for a window's menu bar or "Popupmenu".
#include <QString>

namespace qm {

// `text` with every blank replaced by `replacement`.
QString ReplaceSpaces(const QString& text, const QString& replacement);
// A branch label in square brackets, blanks turned into dots; one without blanks that holds both
// brackets somewhere stays as it is.
QString FixBranchLabel(const QString& label);
// Appends one item to `items`: the typed item and branch label (trimmed; default names numbered
// `n` when empty), or ", | " for a separator.
void AddMenuItem(QString& items, const QString& item, const QString& label, int n);
// The statement, one line without a line end. The handle and name are read for a regular menu only.
QString MenuStatement(bool popup, const QString& handle, const QString& name, const QString& items);

} // namespace qm
