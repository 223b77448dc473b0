/*
 * Changes a Game's lists while keeping UserSprite on the same sprite, and holds small conversions
 * that the script reader and the wizard share: path to file name, file name to bitmap name, the
 * script field check and 16-bit rounding.
 */
#include "gamegen/GameModel.h"

#include <algorithm>
#include <cmath>

namespace qm {

void NewGame(Game& game)
{
    game = Game{};
}

void RemoveSprite(Game& game, int index)
{
    if (index < 0 || index >= game.Sprites.size())
        return;
    game.Sprites.removeAt(index);
    // Later slots shift down by one, so the mark follows its sprite: removing slot 1 when
    // UserSprite is 3 leaves 2.
    if (game.UserSprite == index)
        game.UserSprite = -1;
    else if (game.UserSprite > index)
        --game.UserSprite;
}

void RemoveBmp(Game& game, int index)
{
    if (index >= 0 && index < game.Bmps.size())
        game.Bmps.removeAt(index);
}

void RemoveBackground(Game& game, int index)
{
    if (index >= 0 && index < game.Backgrounds.size())
        game.Backgrounds.removeAt(index);
}

void SetUserControlled(Game& game, int slot, bool on)
{
    if (slot < 0 || slot >= game.Sprites.size())
        return;
    if (!on) {
        game.Sprites[slot].User = 0;
        if (game.UserSprite == slot)
            game.UserSprite = -1;
        return;
    }
    // The range check lets a stale UserSprite be replaced without indexing past the end.
    if (game.UserSprite >= 0 && game.UserSprite < game.Sprites.size())
        game.Sprites[game.UserSprite].User = 0;
    game.UserSprite = slot;
    game.Sprites[slot].User = 1;
}

QString FileNameFromPath(const QString& path)
{
    // With neither separator both searches give -1, so cut + 1 is 0 and the whole path is kept;
    // "C:\a/b.bmp" gives "b.bmp".
    const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
    return path.mid(cut + 1);
}

FileResult<QString> BmpNameFromPath(const QString& path)
{
    if (path.isEmpty())
        return QStringLiteral("error");
    const QString file = FileNameFromPath(path);
    const qsizetype dot = file.indexOf('.');
    if (dot < 0)
        return FileFailure{QStringLiteral("The file name %1 has no extension, so the bitmap has no name.").arg(file)};
    return file.left(dot);
}

bool FitsGameScript(const QString& text)
{
    return !text.contains('|') && !text.contains('\r') && !text.contains('\n');
}

std::optional<qint16> RoundToInteger(double value)
{
    const double rounded = std::nearbyint(value);  // the default rounding mode sends halves to even
    // The negated test also refuses NaN, which fails both comparisons; 2.5 rounds to 2 and 3.5 to
    // 4.
    if (!(rounded >= -32768 && rounded <= 32767))
        return std::nullopt;
    return qint16(rounded);
}

} // namespace qm
