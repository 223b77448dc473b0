#pragma once
// The VUVAR code of the array maker: a DIM line and one assignment per item.
#include <QString>
#include <QStringList>

namespace qm {

// The array name made to end in an opening parenthesis, with "$" for a string array.
QString FixArrayName(const QString& name, bool numeric);
// The items of an item string ("|" before each item); none for an empty string.
QStringList ArrayItems(const QString& itemString);
// The DIM line and the assignments, each line ended by CR LF, then two blank lines. `name` is the
// fixed name; string items go between double quotes, numeric ones as typed.
QString ArrayCode(const QString& name, const QStringList& items, bool numeric);

} // namespace qm
