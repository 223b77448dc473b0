#pragma once
// The game script (.gqs) in which the game wizard saves a game: one "defaults" record with the
// window settings and the bitmap file names, then one "sprite" record per sprite, in slot order.
// A record is one line of 15 fields joined by "|"; lines end with CR LF and the text ends with
// one more CR LF.
#include "gamegen/GameModel.h"
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

namespace qm {

// Scripts longer than this (in characters) are refused unread.
inline constexpr qsizetype MaxGameScriptSize = 1 << 20;

QString GameScriptText(const Game& game);

// The game a script's text describes, read into a new game: lines of other kinds are skipped, so
// an empty text is an empty game. A script that cannot be read whole is refused, naming the line
// and what is wrong with it. Bitmap file names without an extension are read as bitmaps without a
// name; `notices` receives the reason for each, in the order read (also before a refusal).
FileResult<Game> ReadGameScript(const QString& text, QStringList* notices = nullptr);

} // namespace qm
