#pragma once
// Key events in the terms VUVAR programs see them: Windows virtual-key codes, the shift bits of a
// key-down event (1 Shift, 2 Ctrl, 4 Alt) and the character code of a key press.
#include <QString>
#include <Qt>
#include <optional>

namespace qm {

// The virtual-key code of the key `qtKey` (a Qt::Key value) pressed with `modifiers`, the way a
// US keyboard reports it; 0 for a key that has none.
int VirtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);
// The shift bits held while `qtKey` goes down; a modifier key counts itself as held.
int KeyShiftBits(int qtKey, Qt::KeyboardModifiers modifiers);
// The Windows-1252 character code that the key press typing `text` delivers, or none when the
// key types no character (arrows, function keys, Delete) or one outside the code page.
std::optional<int> KeyCharacterCode(int qtKey, const QString& text);

} // namespace qm
