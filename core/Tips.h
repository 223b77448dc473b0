#pragma once
// The texts of the tip of the day, in the order the tip window steps through them.
#include <QStringList>

namespace qm {

const QStringList& TipTexts();

} // namespace qm
