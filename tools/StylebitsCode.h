#pragma once
// The stylebits statement the stylebits wizard writes.
#include <QString>
#include <QStringList>

namespace qm {

// The name of a style entry ("WS_CAPTION = has titlebar"): its text up to the first blank.
QString StyleName(const QString& entry);
// The style bits of the checked entries, each name after "_", joined by " OR "; empty for none.
QString StyleBits(const QStringList& checkedEntries);
// The statement that adds or removes `bits` (regular or extended) on the placeholder handle.
QString StylebitsStatement(const QString& bits, bool extended, bool removeBits);

} // namespace qm
