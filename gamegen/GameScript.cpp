#include "gamegen/GameScript.h"

#include "core/FileHelpers.h"
#include "core/Settings.h"

namespace qm {

namespace {

QString FileList(const QVector<GameBitmap>& bitmaps)
{
    QString files;
    for (const GameBitmap& b : bitmaps)
        files += b.File + ' ';
    return files;
}

// Why a line cannot be read; thrown only within this file and caught by ReadGameScript.
struct BadLine {
    QString what;
};

// A tick value or list position: the number at the start of the field, rounded.
int SettingNumber(const QString& field, int low, int high, const QString& what)
{
    const std::optional<qint16> v = RoundToInteger(LeadingNumber(field));
    if (!v || *v < low || *v > high)
        throw BadLine{QStringLiteral("%1 must be a number from %2 to %3.").arg(what).arg(low).arg(high)};
    return *v;
}

// A sprite's number field: the whole field must be a number.
qint16 WholeNumber(const QString& field, const QString& what)
{
    bool ok = false;
    const double value = field.trimmed().toDouble(&ok);
    const std::optional<qint16> v = ok ? RoundToInteger(value) : std::nullopt;
    if (!v)
        throw BadLine{QStringLiteral("%1 must be a whole number from -32768 to 32767.").arg(what)};
    return *v;
}

// Reads a file-name field into `bitmaps`: each file name is followed by one blank, and the
// names fill the entries from the first on, replacing those there (a later defaults record reads
// over an earlier one). Blanks split a name, doubled blanks give nothing; the last name is read
// also without its blank. A name that carries a folder keeps only its file name, since a game
// loads its bitmaps from its own folder; one that ends in a separator names no file and gives
// nothing. A name without an extension gives a bitmap without a name, and the reason goes to
// `notices`. A field of more names than `limit` is refused whole: `bitmaps` stays as it was, as
// the wizard's list, which is filled only from a field read whole, shows it.
void ReadBitmaps(const QString& field, QVector<GameBitmap>& bitmaps, int limit, const QString& kind,
                 QStringList& notices)
{
    QVector<GameBitmap> read;
    QStringList reasons;
    for (const QString& part : field.split(' ', Qt::SkipEmptyParts)) {
        const QString file = FileNameFromPath(part);
        if (file.isEmpty())
            continue;
        if (read.size() == limit)
            throw BadLine{QStringLiteral("a game holds at most %1 %2s.").arg(limit).arg(kind)};
        const FileResult<QString> name = BmpNameFromPath(part);
        if (!name)
            reasons << name.error();
        read.append({file, name ? *name : QString()});
    }
    notices << reasons;
    for (qsizetype slot = 0; slot < read.size(); ++slot) {
        if (slot < bitmaps.size())
            bitmaps[slot] = read[slot];
        else
            bitmaps.append(read[slot]);
    }
}

void ReadDefaults(const QStringList& f, Game& game, QStringList& notices, const GameListRead& listRead)
{
    if (f.size() < 15)
        throw BadLine{QStringLiteral("a defaults record needs 15 fields.")};
    GameWindow& w = game.Window;
    const QString style = f[1].trimmed();
    if (style.compare("True", Qt::CaseInsensitive) == 0)
        w.Plain = true;
    else if (style.compare("False", Qt::CaseInsensitive) == 0)
        w.Plain = false;
    else
        throw BadLine{QStringLiteral("the window style must be True or False.")};
    w.Handle = f[2];
    w.Title = f[3];
    w.Width = f[4];
    w.Height = f[5];
    w.ScoreBar = SettingNumber(f[6], 0, 2, "the score bar tick");
    w.StatusBar = SettingNumber(f[7], 0, 2, "the status bar tick");
    w.Keyboard = SettingNumber(f[8], 0, 2, "the keyboard tick");
    w.Mouse = SettingNumber(f[9], 0, 2, "the mouse tick");
    ReadBitmaps(f[10], game.Backgrounds, MaxBackgrounds, "background bitmap", notices);
    if (listRead)
        listRead(GameList::Backgrounds);
    w.Scroll = SettingNumber(f[11], 0, 2, "the scrolling tick");
    w.ScrollX = SettingNumber(f[12], -1, int(ScrollSteps.size()) - 1, "the horizontal scroll step");
    w.ScrollY = SettingNumber(f[13], -1, int(ScrollSteps.size()) - 1, "the vertical scroll step");
    ReadBitmaps(f[14], game.Bmps, MaxBmps, "game bitmap", notices);
    if (listRead)
        listRead(GameList::Bmps);
}

void ReadSprite(const QStringList& f, Game& game)
{
    if (f.size() < 12)
        throw BadLine{QStringLiteral("a sprite record needs 12 fields.")};
    if (game.Sprites.size() == MaxSprites)
        throw BadLine{QStringLiteral("a game holds at most %1 sprites.").arg(MaxSprites)};
    if (f[1].isEmpty())
        throw BadLine{QStringLiteral("the sprite has no name.")};
    SpriteInfo s;
    s.Name = f[1];
    s.BmpList = f[2];
    s.X = WholeNumber(f[3], "the X position");
    s.Y = WholeNumber(f[4], "the Y position");
    s.AutoX = WholeNumber(f[5], "the X movement");
    s.AutoY = WholeNumber(f[6], "the Y movement");
    s.Orient = f[7];
    s.Scale = WholeNumber(f[8], "the scale");
    s.Visible = WholeNumber(f[9], "the visibility");
    s.Cycle = WholeNumber(f[10], "the cycling");
    const std::optional<qint16> user = RoundToInteger(LeadingNumber(f[11]));
    if (!user)
        throw BadLine{QStringLiteral("the user mark must be a number from -32768 to 32767.")};
    s.User = *user;
    game.Sprites.append(s);
    // The last sprite marked as user-controlled is the one; the marks of earlier ones stay.
    if (s.User > 0)
        game.UserSprite = int(game.Sprites.size()) - 1;
}
} // namespace

QString GameScriptText(const Game& game)
{
    const GameWindow& w = game.Window;
    const QStringList defaults = {"defaults",
                                  w.Plain ? "True" : "False",
                                  w.Handle,
                                  w.Title,
                                  w.Width,
                                  w.Height,
                                  QString::number(w.ScoreBar),
                                  QString::number(w.StatusBar),
                                  QString::number(w.Keyboard),
                                  QString::number(w.Mouse),
                                  FileList(game.Backgrounds),
                                  QString::number(w.Scroll),
                                  QString::number(w.ScrollX),
                                  QString::number(w.ScrollY),
                                  FileList(game.Bmps)};
    QString text = defaults.join('|') + CRLF;
    for (const SpriteInfo& s : game.Sprites) {
        const QStringList sprite = {"sprite",
                                    s.Name,
                                    s.BmpList,
                                    QString::number(s.X),
                                    QString::number(s.Y),
                                    QString::number(s.AutoX),
                                    QString::number(s.AutoY),
                                    s.Orient,
                                    QString::number(s.Scale),
                                    QString::number(s.Visible),
                                    QString::number(s.Cycle),
                                    QString::number(s.User),
                                    QString(),
                                    QString(),
                                    QString()};
        text += sprite.join('|') + CRLF;
    }
    return text + CRLF;
}

FileResult<> ReadGameScript(const QString& text, Game& game, QStringList* notices, const GameListRead& listRead)
{
    if (text.size() > MaxGameScriptSize)
        return FileFailure{QStringLiteral("The file is larger than a game script can be.")};

    QStringList unused;
    QStringList& read = notices ? *notices : unused;
    int lineNumber = 0;
    for (qsizetype pos = 0; pos < text.size();) {
        qsizetype end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n')
            ++end;
        const QString line = text.mid(pos, end - pos);
        pos = end + (text.mid(end, 2) == CRLF ? 2 : 1);
        ++lineNumber;
        if (line.isEmpty())
            continue;
        try {
            if (line.contains(QChar(0)))
                throw BadLine{QStringLiteral("the line holds a NUL character; this is no game script.")};
            const QStringList fields = line.split('|');
            if (fields[0] == "defaults") {
                ReadDefaults(fields, game, read, listRead);
            } else if (fields[0] == "sprite") {
                ReadSprite(fields, game);
            }
        } catch (const BadLine& bad) {
            return FileFailure{QStringLiteral("Line %1: %2").arg(lineNumber).arg(bad.what)};
        }
    }
    return {};
}

} // namespace qm
