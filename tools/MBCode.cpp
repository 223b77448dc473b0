/*
 * Fills a fixed block of calldll lines with the chosen icon's and button set's words; icon must
 * index MBIcons (0 to 4) and buttons MBButtonSets (0 to 5). Icon 2 with buttons 2 gives "mbflags =
 * _MB_ICONQUESTION OR _MB_YESNO ".
 */
#include "tools/MBCode.h"

#include <QStringList>

namespace qm {

QString MessageBoxCode(const QString& title, const QString& message, int icon, int buttons)
{
    const QString i = QString::fromLatin1(MBIcons[icon].word);
    const QString b = QString::fromLatin1(MBButtonSets[buttons].word);
    const QStringList lines = {
        "    calldll #user32, \"MessageBeep\", " + i + " as long, beepResult as boolean",
        "",
        "    mbflags = " + i + b,
        "",
        "    calldll #user32, \"MessageBoxA\", _ ",
        "    0 as long, _",
        "    \"" + message + "\" as ptr, _ ",
        "    \"" + title + "\" as ptr, _",
        "    mbflags as long, _",
        "    mbResult as long",
        "",
        "    'mbResult CODES: 1=ok 2=cancel 3=abort 4=retry 5=ignore 6=yes 7=no",
        "",
    };
    // The empty last entry makes the code end in a blank line.
    return lines.join("\r\n") + "\r\n";
}

} // namespace qm
