/*
 * Builds the text of a stylebits statement from the wizard's checked entries. StyleName cuts each
 * entry to its name, StyleBits prefixes and ORs the names, and StylebitsStatement puts the result
 * in one of four slots.
 */
#include "tools/StylebitsCode.h"

namespace qm {

QString StyleName(const QString& entry)
{
    const qsizetype blank = entry.indexOf(' ');
    return blank < 0 ? entry : entry.left(blank);
}

QString StyleBits(const QStringList& checkedEntries)
{
    QStringList names;
    for (const QString& entry : checkedEntries)
        names << "_" + StyleName(entry);
    // Two checked entries, WS_CAPTION and WS_BORDER, give "_WS_CAPTION OR _WS_BORDER".
    return names.join(" OR ");
}

QString StylebitsStatement(const QString& bits, bool extended, bool removeBits)
{
    const QString head = QStringLiteral("stylebits #handle.ext, ");
    if (!extended)
        return removeBits ? head + "0, " + bits + ", 0, 0" : head + bits + ", 0, 0, 0";
    // The remove-extended form has no blank before the bits.
    return removeBits ? head + "0, 0, 0," + bits : head + "0, 0, " + bits + ", 0";
}

} // namespace qm
