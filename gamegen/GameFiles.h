#pragma once
// The game wizard's files: game scripts saved and loaded, and the game program written. The
// files are ANSI text, written through a temporary so that a failed write leaves an existing file
// whole. A failure's reason is the message the wizard shows.
#include "gamegen/GameModel.h"
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

namespace qm {

// Writes the game's script to `path`.
FileResult<> SaveGameScript(const QString& path, const Game& game);
// The game the script at `path` describes; refused when it cannot be read whole. Each bitmap read
// without a name adds the reason to `notices`, also before a refusal.
FileResult<Game> LoadGameScript(const QString& path, QStringList* notices);
// Writes the game's program to `path`.
FileResult<> CreateGameCode(const QString& path, const Game& game);

} // namespace qm
