#pragma once
// The reference texts of the key-code previewer and the ASCII chart.
#include <QString>
#include <QStringList>

namespace qm {

// The table of Windows virtual-key codes: headings, then the key rows in five blocks, lines joined
// by CR LF.
QString VirtualKeyTable();
// The table of character codes 8 to 255 with the names of the control and arrow keys, lines
// joined by CR LF.
QString CharacterCodeTable();
// The ASCII chart's items: one for each code from 33 to 255, the code, two blanks and its character.
QStringList AsciiChartItems();
// The Windows-1252 character of `code` as shown on screen; a code the code page leaves without a
// printable character shows a white square.
QString AnsiCharacter(int code);

} // namespace qm
