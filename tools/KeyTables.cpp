/*
 * Builds the reference texts of the key-code previewer and the ASCII chart. KeyBlocks holds the
 * virtual-key rows in five blocks (control keys, digits and letters, keypad, function keys,
 * locks), which VirtualKeyTable formats through KeyLine with a blank line between blocks.
 * CharacterCodeTable and AsciiChartItems run over codes up to 255 and turn each through
 * AnsiCharacter into its printed character, the table naming a few control keys first and the
 * arrow keys at 37 to 40.
 */
#include "tools/KeyTables.h"

#include "core/Ansi.h"

#include <vector>

namespace qm {

namespace {
// One row of the virtual-key table: constant name, decimal code, description.
struct KeyRow {
    QString name;
    int value;
    QString description;
};

QString KeyLine(const KeyRow& row)
{
    // Name padded to 14 columns, the code to at least two digits padded to 5, then the
    // description: {"VK_TAB", 9, "TAB key"} gives "VK_TAB        09   TAB key"; a code such as 106
    // keeps all three digits.
    return row.name.leftJustified(14) + QStringLiteral("%1").arg(row.value, 2, 10, QChar('0')).leftJustified(5)
           + row.description;
}

std::vector<std::vector<KeyRow>> KeyBlocks()
{
    std::vector<KeyRow> controls = {
        {"VK_LBUTTON", 1, "Left mouse button"}, {"VK_RBUTTON", 2, "Right mouse button"},
        {"VK_CANCEL", 3, "Used for control-break processing"},
        {"VK_MBUTTON", 4, "Middle mouse button (three-button mouse)"}, {"VK_BACK", 8, "BACKSPACE key"},
        {"VK_TAB", 9, "TAB key"}, {"VK_CLEAR", 12, "CLEAR key"}, {"VK_RETURN", 13, "ENTER key"},
        {"VK_SHIFT", 16, "SHIFT key"}, {"VK_CONTROL", 17, "CTRL key"}, {"VK_MENU", 18, "ALT key"},
        {"VK_PAUSE", 19, "PAUSE key"}, {"VK_CAPITAL", 20, "CAPS LOCK key"}, {"VK_ESCAPE", 27, "ESC key"},
        {"VK_SPACE", 32, "SPACEBAR"}, {"VK_PRIOR", 33, "PAGE UP key"}, {"VK_NEXT", 34, "PAGE DOWN key"},
        {"VK_END", 35, "END key"}, {"VK_HOME", 36, "HOME key"}, {"VK_LEFT", 37, "LEFT ARROW key"},
        {"VK_UP", 38, "UP ARROW key"}, {"VK_RIGHT", 39, "RIGHT ARROW key"}, {"VK_DOWN", 40, "DOWN ARROW key"},
        {"VK_SELECT", 41, "SELECT key"}, {"VK_EXECUTE", 43, "EXECUTE key"},
        {"VK_SNAPSHOT", 44, "PRINT SCREEN key for Windows 3.0 and later"}, {"VK_INSERT", 45, "INS key"},
        {"VK_DELETE", 46, "DEL key"}, {"VK_HELP", 47, "HELP key"}};

    std::vector<KeyRow> characters;
    for (int code = '0'; code <= '9'; ++code)
        characters.push_back({"VK_" + QString(QChar(code)), code, QString(QChar(code)) + " key"});
    for (int code = 'A'; code <= 'Z'; ++code)
        characters.push_back({"VK_" + QString(QChar(code)), code, QString(QChar(code)) + " key"});

    std::vector<KeyRow> keypad;
    for (int digit = 0; digit <= 9; ++digit)
        keypad.push_back({QStringLiteral("VK_NUMPAD%1").arg(digit), 96 + digit,
                          QStringLiteral("Numeric keypad %1 key").arg(digit)});
    keypad.insert(keypad.end(), {{"VK_MULTIPLY", 106, "Multiply key"}, {"VK_ADD", 107, "Add key"},
                                 {"VK_SEPARATOR", 108, "Separator key"}, {"VK_SUBTRACT", 109, "Subtract key"},
                                 {"VK_DECIMAL", 110, "Decimal key"}, {"VK_DIVIDE", 111, "Divide key"}});

    std::vector<KeyRow> functions;
    for (int n = 1; n <= 24; ++n)
        functions.push_back({QStringLiteral("VK_F%1").arg(n), 111 + n, QStringLiteral("F%1 key").arg(n)});

    std::vector<KeyRow> locks = {{"VK_NUMLOCK", 144, "NUM LOCK key"}, {"VK_SCROLL", 145, "SCROLL LOCK key"}};
    return {controls, characters, keypad, functions, locks};
}

// A line of the character-code table: the code right-aligned in three places, three blanks, text.
QString CodeLine(int code, const QString& text)
{
    // CodeLine(8, "Backspace") gives "  8   Backspace".
    return QStringLiteral("%1   ").arg(code, 3) + text;
}
} // namespace

QString AnsiCharacter(int code)
{
    // The code is taken as one byte and decoded through FromAnsi, then judged by the Unicode
    // category of its first character.
    const QString c = FromAnsi(QByteArray(1, static_cast<char>(code)));
    const auto category = c[0].category();
    if (category == QChar::Other_Control || category == QChar::Other_NotAssigned)
        return QStringLiteral("\u25A1");
    return c;
}

QString VirtualKeyTable()
{
    QStringList lines = {"Key Name   Decimal  Mouse or keyboard equivalent", "            Value"};
    bool first = true;
    for (const auto& block : KeyBlocks()) {
        // A blank line separates blocks, with none before the first or after the last.
        if (!first)
            lines << QString();
        first = false;
        for (const KeyRow& row : block)
            lines << KeyLine(row);
    }
    return lines.join("\r\n");
}

QString CharacterCodeTable()
{
    QStringList lines = {CodeLine(8, "Backspace"), CodeLine(9, "Tab"), CodeLine(10, "Line Feed"),
                         CodeLine(13, "Carriage Return"), CodeLine(27, "Escape"), CodeLine(32, "Space")};
    for (int code = 33; code <= 255; ++code) {
        // 37 to 40 are the arrow keys' virtual-key codes; the table names the keys there.
        static const char* const arrows[] = {"Left Arrow", "Up Arrow", "Right Arrow", "Down Arrow"};
        const bool arrow = code >= 37 && code <= 40;
        // Codes 37 to 40 get the arrow names in place of their characters, so those four
        // characters do not appear in this table.
        lines << CodeLine(code, arrow ? QString(arrows[code - 37]) : AnsiCharacter(code));
    }
    return lines.join("\r\n");
}

QStringList AsciiChartItems()
{
    QStringList items;
    // 65 gives "65  A"; codes below 33 are left out.
    for (int code = 33; code <= 255; ++code)
        items << QString::number(code) + "  " + AnsiCharacter(code);
    return items;
}

} // namespace qm
