#pragma once
// The game script (.gqs) in which the game wizard saves a game: one "defaults" record with the
// window settings and the bitmap file names, then one "sprite" record per sprite, in slot order.
// A record is one line of 15 fields joined by "|"; lines end with CR LF and the text ends with
// one more CR LF.
#include "gamegen/GameModel.h"
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qm {

// Scripts longer than this (in characters) are refused unread.
inline constexpr qsizetype MaxGameScriptSize = 1 << 20;

QString GameScriptText(const Game& game);

// The lists of a game that a defaults record reads.
enum class GameList { Backgrounds, Bmps };
using GameListRead = std::function<void(GameList)>;

// Reads a script's text into `game`, line by line, as the records come: a defaults record sets
// the window and the bitmap lists, each sprite record adds a sprite; lines of other kinds are
// skipped. `listRead` is told each bitmap list as a defaults record has read it. A script that
// cannot be read whole is refused, naming the line and what is wrong with it; `game` keeps what
// was read before the fault, the sprite of a bad sprite record and a bitmap field of too many
// names aside. Bitmap file names without
// an extension are read as bitmaps without a name; `notices` receives the reason for each, in the
// order read.
FileResult<> ReadGameScript(const QString& text, Game& game, QStringList* notices = nullptr,
                            const GameListRead& listRead = {});

} // namespace qm
