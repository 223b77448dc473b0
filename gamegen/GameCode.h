#pragma once
// The VUVAR program of a sprite game: a window with a graphic box (and a score bar and a status
// bar when asked for), the game's bitmaps loaded from the program's own folder, its sprites added
// and placed, and a timer-driven frame loop with stubs for keyboard, mouse, collision, boundary,
// score, status and scrolling code.
#include "gamegen/GameModel.h"

#include <QString>
#include <optional>

namespace qm {

// The program's text, every line ended by CR LF, for the file named `fileName` (no folder) on
// `date` (the system's short date). No text when the game cannot be written: the user-controlled
// sprite's slot holds no sprite, or the window's size is no finite number.
std::optional<QString> GameCodeText(const Game& game, const QString& fileName, const QString& date);

// Whether a sprite has no bitmaps: the program then adds it only as comments.
bool HasSpriteWithoutBitmaps(const Game& game);

} // namespace qm
