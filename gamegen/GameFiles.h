#pragma once
// The game wizard's files: game scripts saved and loaded, and the game program written. Each
// tells the user how it went in a message box; the files are ANSI text, written through a
// temporary so that a failed write leaves an existing file whole.
#include "gamegen/GameModel.h"

#include <QString>
#include <optional>

namespace qm {

// Writes the game's script to `path`; false (after a message) when it could not be written.
bool SaveGameScript(const QString& path, const Game& game);
// The game the script at `path` describes; none (after a message naming what is wrong) when it
// cannot be read whole. A bitmap read without a name is told of in a message of its own.
std::optional<Game> LoadGameScript(const QString& path);
// Writes the game's program to `path`; false (after a message) when it could not be written.
// Warns when a sprite has no bitmaps, as its program then leaves that sprite out.
bool CreateGameCode(const QString& path, const Game& game);

} // namespace qm
