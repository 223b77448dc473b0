/*
 * Writes the game as ANSI text through WriteFileAtomically, or reads an ANSI script back into the
 * game, and turns each outcome into one fixed message for the wizard. Saving runs GameScriptText
 * and then the atomic write. Loading reads at most MaxGameScriptSize bytes, decodes them with
 * FromAnsi and passes them to ReadGameScript. Creating the program passes the system's short date
 * and the target's bare file name to GameCodeText.
 */
#include "gamegen/GameFiles.h"

#include "core/Ansi.h"
#include "gamegen/GameCode.h"
#include "gamegen/GameScript.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/UserFile.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace qm {

namespace {
FileResult<QString> ReadAnsi(const QString& path)
{
    const FileResult<QByteArray> bytes = ReadUserFile(path, MaxGameScriptSize);
    if (!bytes)
        return FileFailure{bytes.error()};
    return FromAnsi(*bytes);
}
} // namespace

FileResult<> SaveGameScript(const QString& path, const Game& game)
{
    if (!WriteFileAtomically(path, ToAnsi(GameScriptText(game))))
        return FileFailure{QStringLiteral(
            "One or more errors occurred while attempting to create this file and save it to disk.")};
    return {};
}

FileResult<> LoadGameScript(const QString& path, Game& game, QStringList* notices, const GameListRead& listRead)
{
    const FileResult<QString> text = ReadAnsi(path);
    // A file that cannot be read and a script with a bad line get the same message, so the line
    // and reason from ReadGameScript are dropped here.
    if (!text || !ReadGameScript(*text, game, notices, listRead))
        return FileFailure{QStringLiteral("An error occurred while trying to load this file.")};
    return {};
}

FileResult<> CreateGameCode(const QString& path, const Game& game)
{
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const std::optional<QString> text = GameCodeText(game, QFileInfo(path).fileName(), date);
    // When GameCodeText gives no text, the result matches a failed write and no file is written.
    if (!text || !WriteFileAtomically(path, ToAnsi(*text)))
        return FileFailure{QStringLiteral(
            "One or more errors was encountered while attempting to create this file and save it to disk.")};
    return {};
}

} // namespace qm
