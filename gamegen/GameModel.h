#pragma once
// The sprite game the game wizard describes: the settings of the game's window, the sprites,
// the game bitmaps the sprites are drawn from and the background bitmaps. The wizard and the
// sprite dialog edit it; the script reader and writer and the program generator take it as a
// parameter. The list operations below keep its rules: at most 50 sprites, 200 game bitmaps and
// 20 backgrounds, and at most one user-controlled sprite.
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

namespace qm {

// One sprite; the defaults are those of a newly added sprite.
struct SpriteInfo {
    QString Name;
    QString BmpList;  // the names of its frame bitmaps, in frame order, joined by single blanks
    qint16 X = 100;   // start position in pixels
    qint16 Y = 100;
    qint16 AutoX = 0;  // automatic movement per frame
    qint16 AutoY = 0;
    QString Orient = QStringLiteral("Normal");  // "Normal", "Mirror", "Flip" or "Rotate180"
    qint16 Scale = 100;                         // percent
    qint16 Visible = 1;
    qint16 Cycle = 1;  // 0 none, 1 forward, -1 reverse, 2 forward once
    qint16 User = 0;   // 1 for the user-controlled sprite

    bool operator==(const SpriteInfo&) const = default;
};

// A bitmap of the game: its file name (no folder; the game loads it from its own folder) and
// the name the game's code and the sprites' bitmap lists know it by.
struct GameBitmap {
    QString File;
    QString Name;

    bool operator==(const GameBitmap&) const = default;
};

// The game window's settings as the wizard shows them; the defaults are those of a new game.
// Tick values are 0 (clear), 1 (ticked) or 2 (greyed); the step fields hold the selected
// position in ScrollSteps, -1 for none.
struct GameWindow {
    bool Plain = true;  // a plain window, else a popup window
    QString Handle = QStringLiteral("#game");
    QString Title = QStringLiteral("Game Title");
    QString Width = QStringLiteral("640");  // as typed
    QString Height = QStringLiteral("480");
    int ScoreBar = 0;
    int StatusBar = 0;
    int Keyboard = 0;
    int Mouse = 0;
    int Scroll = 0;
    int ScrollX = 0;
    int ScrollY = 0;

    bool operator==(const GameWindow&) const = default;
};

inline constexpr int MaxSprites = 50;
inline constexpr int MaxBmps = 200;
inline constexpr int MaxBackgrounds = 20;

// The entries of both scroll-step lists, in order.
inline const QStringList ScrollSteps = {"0",  "1",  "2",  "3",  "5",  "8",   "10",  "12", "15",
                                        "-1", "-2", "-3", "-5", "-8", "-10", "-12", "-15"};

struct Game {
    GameWindow Window;
    QVector<SpriteInfo> Sprites;
    QVector<GameBitmap> Bmps;
    QVector<GameBitmap> Backgrounds;
    int UserSprite = -1;  // the slot of the user-controlled sprite, -1 for none

    bool operator==(const Game&) const = default;
};

// Empties the game and gives its window the settings of a new game.
void NewGame(Game& game);

// Removes the sprite in slot `index`; the user-controlled sprite keeps its mark (or, when it was
// the one removed, the game has none afterwards).
void RemoveSprite(Game& game, int index);
void RemoveBmp(Game& game, int index);
void RemoveBackground(Game& game, int index);

// Makes the sprite in `slot` the user-controlled one (the former one loses its mark), or takes
// the mark from it.
void SetUserControlled(Game& game, int slot, bool on);

// The part of `path` after its last "\" or "/".
QString FileNameFromPath(const QString& path);
// A bitmap's name: its file name up to the first "." ("error" for an empty path). A file name
// without a "." has none, and is refused with the reason.
FileResult<QString> BmpNameFromPath(const QString& path);

// Whether `text` can stand in a game script field: no "|" and no line break.
bool FitsGameScript(const QString& text);
// What the user is told when a typed text does not.
inline const QString GameScriptRefusal =
    QStringLiteral("This text cannot hold the character \"|\" or a line break: a game script could not keep it.");

// `value` rounded to a whole number, halves to the even neighbour; none outside 16 bits.
std::optional<qint16> RoundToInteger(double value);

} // namespace qm
