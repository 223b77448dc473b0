#include "tools/KeyCodes.h"

#include "core/Ansi.h"

#include <QHash>

namespace qm {

namespace {
// Keys whose code does not follow from the Qt key by a range.
const QHash<int, int>& FixedCodes()
{
    static const QHash<int, int> codes = {
        {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
        {Qt::Key_Alt, 18}, {Qt::Key_AltGr, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20},
        {Qt::Key_Escape, 27}, {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35}, {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38},
        {Qt::Key_Right, 39}, {Qt::Key_Down, 40}, {Qt::Key_Select, 41}, {Qt::Key_Execute, 43},
        {Qt::Key_Print, 44}, {Qt::Key_SysReq, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46},
        {Qt::Key_Help, 47}, {Qt::Key_Meta, 91}, {Qt::Key_Menu, 93}, {Qt::Key_NumLock, 144},
        {Qt::Key_ScrollLock, 145},
        // Shifted digits of a US keyboard report the digit key.
        {Qt::Key_ParenRight, 48}, {Qt::Key_Exclam, 49}, {Qt::Key_At, 50}, {Qt::Key_NumberSign, 51},
        {Qt::Key_Dollar, 52}, {Qt::Key_Percent, 53}, {Qt::Key_AsciiCircum, 54},
        {Qt::Key_Ampersand, 55}, {Qt::Key_Asterisk, 56}, {Qt::Key_ParenLeft, 57},
        // Punctuation keys, plain and shifted.
        {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Plus, 187},
        {Qt::Key_Comma, 188}, {Qt::Key_Less, 188}, {Qt::Key_Minus, 189}, {Qt::Key_Underscore, 189},
        {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191}, {Qt::Key_Question, 191},
        {Qt::Key_QuoteLeft, 192}, {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
        {Qt::Key_BraceLeft, 219}, {Qt::Key_Backslash, 220}, {Qt::Key_Bar, 220},
        {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
        {Qt::Key_QuoteDbl, 222}};
    return codes;
}

// The keypad's own keys; with Num Lock off the keypad reports the navigation keys instead,
// which keep their usual codes.
const QHash<int, int>& KeypadCodes()
{
    static const QHash<int, int> codes = {{Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107},
                                          {Qt::Key_Minus, 109},    {Qt::Key_Period, 110},
                                          {Qt::Key_Comma, 110},    {Qt::Key_Slash, 111}};
    return codes;
}
} // namespace

int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers)
{
    if (modifiers.testFlag(Qt::KeypadModifier)) {
        if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
            return 96 + (qtKey - Qt::Key_0);
        if (KeypadCodes().contains(qtKey))
            return KeypadCodes().value(qtKey);
    }
    if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
        return qtKey;  // Qt numbers digits and letters by their ASCII codes, as Windows does
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 112 + (qtKey - Qt::Key_F1);
    return FixedCodes().value(qtKey, 0);
}

int KeyShiftBits(int qtKey, Qt::KeyboardModifiers modifiers)
{
    int bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier) || qtKey == Qt::Key_Shift)
        bits |= 1;
    if (modifiers.testFlag(Qt::ControlModifier) || qtKey == Qt::Key_Control)
        bits |= 2;
    if (modifiers.testFlag(Qt::AltModifier) || qtKey == Qt::Key_Alt)
        bits |= 4;
    return bits;
}

std::optional<int> KeyCharacterCode(int qtKey, const QString& text)
{
    // Some systems give Delete the text DEL; the key types nothing.
    if (text.size() != 1 || qtKey == Qt::Key_Delete)
        return std::nullopt;
    const QByteArray ansi = ToAnsi(text);
    const int code = static_cast<unsigned char>(ansi[0]);
    if (code == 0 || (code == '?' && text[0] != u'?'))
        return std::nullopt;
    return code;
}

} // namespace qm
