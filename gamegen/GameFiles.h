#pragma once
// The game wizard's files: game scripts saved and loaded, and the game program written. The
// files are ANSI text, written through a temporary so that a failed write leaves an existing file
// whole. A failure's reason is the message the wizard shows.
#include "gamegen/GameModel.h"
#include "gamegen/GameScript.h"
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

namespace qm {

// Writes the game's script to `path`.
FileResult<> SaveGameScript(const QString& path, const Game& game);
// Reads the script at `path` into `game` as ReadGameScript does; refused when it cannot be opened
// or read whole, `game` keeping what was read before the fault.
FileResult<> LoadGameScript(const QString& path, Game& game, QStringList* notices, const GameListRead& listRead);
// Writes the game's program to `path`.
FileResult<> CreateGameCode(const QString& path, const Game& game);

} // namespace qm
