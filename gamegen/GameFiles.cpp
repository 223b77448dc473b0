#include "gamegen/GameFiles.h"

#include "core/Ansi.h"
#include "gamegen/GameCode.h"
#include "gamegen/GameScript.h"
#include "platform/AtomicFile.h"
#include "platform/MsgBox.h"
#include "platform/UserFile.h"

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

bool SaveGameScript(const QString& path, const Game& game)
{
    if (!WriteFileAtomically(path, ToAnsi(GameScriptText(game)))) {
        MsgBox("One or more errors occurred while attempting to create this file and save it to disk.", vbCritical);
        return false;
    }
    MsgBox("Script saved as " + QFileInfo(path).fileName(), vbInformation | vbOKOnly);
    return true;
}

std::optional<Game> LoadGameScript(const QString& path)
{
    QStringList notices;
    FileResult<Game> game = FileFailure{};
    if (const FileResult<QString> text = ReadAnsi(path))
        game = ReadGameScript(*text, &notices);
    else
        game = FileFailure{text.error()};
    for (const QString& notice : std::as_const(notices))
        MsgBox(notice, vbOKOnly);
    if (!game) {
        MsgBox("An error occurred while trying to load this file.\r\n\r\n" + game.error(), vbCritical);
        return std::nullopt;
    }
    return std::move(*game);
}

bool CreateGameCode(const QString& path, const Game& game)
{
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    const std::optional<QString> text = GameCodeText(game, QFileInfo(path).fileName(), date);
    if (!text || !WriteFileAtomically(path, ToAnsi(*text))) {
        MsgBox("One or more errors was encountered while attempting to create this file and save it to disk.",
               vbCritical | vbOKOnly);
        return false;
    }
    if (HasSpriteWithoutBitmaps(game))
        MsgBox("One or more sprites in this game does not have a bitmap list!", vbCritical | vbOKOnly);
    return true;
}

} // namespace qm
