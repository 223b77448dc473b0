// Game scripts: the files written byte for byte, read back into the same game, hand-written
// scripts read by the reader's rules, and every kind of script that cannot be read whole refused
// with the line at fault.
#include "TestEnv.h"
#include "gamegen/GameScript.h"

#include <QFile>
#include <QTest>

using namespace qm;

namespace {
// The fixture is decoded as Latin-1, one character per byte, so the written script can be compared
// with it byte for byte.
QString Fixture(const QString& name)
{
    return QString::fromLatin1(test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name));
}

// A new game with the bitmap ship.bmp and the new sprite hero drawn from it.
Game Example()
{
    Game game;
    game.Bmps = {{"ship.bmp", "ship"}};
    game.Sprites = {SpriteInfo{.Name = "hero", .BmpList = "ship"}};
    return game;
}

// A game with every setting away from its default.
Game Rich()
{
    Game game;
    GameWindow& w = game.Window;
    w.Plain = false;
    w.Handle = "#w";
    w.Title = "Space Run";
    w.Width = "800";
    w.Height = "600";
    w.ScoreBar = w.StatusBar = w.Keyboard = w.Mouse = w.Scroll = 1;
    w.ScrollX = 4;
    w.ScrollY = 16;
    game.Backgrounds = {{"sky.bmp", "sky"}, {"hills.bmp", "hills"}};
    game.Bmps = {{"ship.bmp", "ship"}, {"rock1.bmp", "rock1"}, {"rock2.bmp", "rock2"}, {"boom.big.bmp", "boom"}};
    game.Sprites = {SpriteInfo{"rock", "rock1 rock2 rock1", -20, 35, 3, -2, "Flip", 150, 0, -1, 0},
                    SpriteInfo{"hero", "ship", 320, 400, 0, 0, "Normal", 100, 1, 2, 1},
                    SpriteInfo{"blast", "boom ship", 0, 0, 0, 0, "Rotate180", 75, 1, 0, 0}};
    game.UserSprite = 1;
    return game;
}

// The defaults record has 15 bar-separated fields. Field 11 lists the backgrounds and field 15 the
// game bitmaps, each entry followed by one blank, and field 7 is the score bar tick.
const QString Defaults = "defaults|True|#game|Game Title|640|480|0|0|0|0||0|0|0|ship.bmp \r\n";
// The sprite record is written with 15 fields, though the reader needs only 12; field 12 is the
// user mark.
const QString Sprite = "sprite|hero|ship|100|100|0|0|Normal|100|1|1|0|||\r\n";

// The game a script's text describes, read into a new game.
FileResult<Game> Read(const QString& text, QStringList* notices = nullptr)
{
    // Each read starts from a new Game, and a failed read is passed on as a FileFailure that
    // carries the reader's error text.
    Game game;
    if (const FileResult<> read = ReadGameScript(text, game, notices); !read)
        return FileFailure{read.error()};
    return game;
}

QString Repeated(const QString& item, int n)
{
    QString s;
    // arg(i) puts the index into %1, so the n copies get distinct names b0, b1, and so on.
    for (int i = 0; i < n; ++i)
        s += item.arg(i);
    return s;
}
} // namespace

class tst_GameScript : public QObject {
    Q_OBJECT
private slots:
    void goldenFiles_data()
    {
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<Game>("game");
        QTest::newRow("one bitmap, one new sprite") << "example.gqs" << Example();
        QTest::newRow("every setting") << "rich.gqs" << Rich();
    }
    void goldenFiles()
    {
        QFETCH(QString, fixture);
        QFETCH(Game, game);
        const QString bytes = Fixture(fixture);
        // The game must write exactly the golden bytes and then read back equal to itself, which
        // checks writer and reader against the same file.
        QCOMPARE(GameScriptText(game), bytes);
        const FileResult<Game> read = Read(bytes);
        QVERIFY2(read, qPrintable(read.error()));
        QVERIFY(*read == game);
    }

    void emptyGame()
    {
        Game game;
        game.Window.Title = "Empty";
        const QString text = GameScriptText(game);
        // An empty game still writes a full defaults line with empty bitmap fields; the script
        // ends with a blank line.
        QCOMPARE(text, QString("defaults|True|#game|Empty|640|480|0|0|0|0||0|0|0|\r\n\r\n"));
        const FileResult<Game> read = Read(text);
        QVERIFY(read && *read == game);
    }

    // Scripts written by hand that are read all the same.
    void tolerated_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("rewritten");
        const QString example = Defaults + Sprite + "\r\n";
        // Bare LF line ends are read too, and the rewrite uses CRLF.
        QTest::newRow("LF line ends") << QString(example).replace("\r\n", "\n") << example;
        // Kinds are matched in lower case only, so "Defaults", "Sprite" and "comment" lines are
        // skipped, even when they are too short to be read.
        QTest::newRow("unknown and capitalised kinds skipped")
            << "Defaults|False\r\n" + Defaults + "comment\r\nSprite|x\r\n" + Sprite << example;
        // "TRUE" is accepted and written back as True. Numeric fields are read from their leading
        // number and rounded: "1x" gives 1, 2.5 gives 2 and -0.6 gives -1.
        QTest::newRow("style in any case, numbers at the start")
            << "defaults|TRUE|#game|Game Title|640|480|1x|0|0|0||0|2.5|-0.6|ship.bmp \r\n"
            << "defaults|True|#game|Game Title|640|480|1|0|0|0||0|2|-1|ship.bmp \r\n\r\n";
        // Empty entries between double blanks are dropped, and the last entry gets its blank back
        // when written.
        QTest::newRow("last bitmap without its blank, double blanks")
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|a.bmp  b.bmp|0|0|0|ship.bmp\r\n"
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|a.bmp b.bmp |0|0|0|ship.bmp \r\n\r\n";
        // Surrounding blanks are ignored, so " 2.5 " gives 2 and 3.5 gives 4. Twelve fields
        // suffice, and the three missing fields are written back empty.
        QTest::newRow("sprite numbers rounded, extra fields ignored")
            << Defaults + "sprite|hero|ship| 2.5 |3.5|0|0|Normal|100|1|1|0\r\n"
            << Defaults + "sprite|hero|ship|2|4|0|0|Normal|100|1|1|0|||\r\n\r\n";
        // User marks other than 0 are kept as read after rounding: "4.6x" becomes 5 and -1 stays
        // -1.
        QTest::newRow("user marks kept as read")
            << Defaults + "sprite|a||0|0|0|0|Normal|100|1|1|1\r\nsprite|b||0|0|0|0|Normal|100|1|1|4.6x\r\n"
                   "sprite|c||0|0|0|0|Normal|100|1|1|-1\r\n"
            << Defaults + "sprite|a||0|0|0|0|Normal|100|1|1|1|||\r\nsprite|b||0|0|0|0|Normal|100|1|1|5|||\r\n"
                   "sprite|c||0|0|0|0|Normal|100|1|1|-1|||\r\n\r\n";
        const QString newGame = "defaults|True|#game|Game Title|640|480|0|0|0|0||0|0|0|\r\n";
        QTest::newRow("empty file") << "" << newGame + "\r\n";
        // Because a capitalised kind is skipped, this line leaves every new-game default in place.
        QTest::newRow("only a capitalised defaults line")
            << "Defaults|False|#w|T|1|2|1|1|1|1|a.bmp |1|1|1|b.bmp \r\n" << newGame + "\r\n";
        QTest::newRow("sprites only") << Sprite << newGame + Sprite + "\r\n";
        // A folder is dropped: the entry names the file beside the script; a name that ends in a
        // separator names no file.
        QTest::newRow("folders dropped")
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|C:\\art\\sky.bmp art\\ |0|0|0|../ship.bmp \r\n"
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|sky.bmp |0|0|0|ship.bmp \r\n\r\n";
        // The second line overwrites the settings but replaces the bitmap lists entry by entry:
        // its "c.bmp" replaces a.bmp while b.bmp stays, and its empty game bitmap field leaves
        // ship.bmp.
        QTest::newRow("second defaults reads over the first")
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|a.bmp b.bmp |0|0|0|ship.bmp \r\n"
               "defaults|False|#w|T|800|600|1|0|0|0|c.bmp |0|0|0|\r\n"
            << "defaults|False|#w|T|800|600|1|0|0|0|c.bmp b.bmp |0|0|0|ship.bmp \r\n\r\n";
    }
    void tolerated()
    {
        QFETCH(QString, script);
        const FileResult<Game> game = Read(script);
        QVERIFY2(game, qPrintable(game.error()));
        QTEST(GameScriptText(*game), "rewritten");
    }

    void userSpriteFromScript()
    {
        const FileResult<Game> game =
            Read(Defaults + Sprite + "sprite|b||0|0|0|0|Normal|100|1|1|1|||\r\n");
        QVERIFY(game);
        // The second sprite carries the user mark 1, so UserSprite becomes its index 1.
        QCOMPARE(game->UserSprite, 1);
        QCOMPARE(game->Sprites[1].User, qint16(1));
        QCOMPARE(Read(Defaults + Sprite)->UserSprite, -1);
        // Of several marked sprites the last is the user sprite; every one keeps its mark.
        const QString marked = "sprite|a||0|0|0|0|Normal|100|1|1|1|||\r\n";
        // The two marked sprites are indexes 0 and 1, and UserSprite ends at 1, the later one.
        const FileResult<Game> two = Read(Defaults + marked + marked + Sprite);
        QVERIFY(two);
        QCOMPARE(two->UserSprite, 1);
        QCOMPARE(two->Sprites[0].User, qint16(1));
        QCOMPARE(two->Sprites[1].User, qint16(1));
    }

    // A blank splits a bitmap's file name in two; a part without an extension is a bitmap
    // without a name, and the reader says why.
    void bitmapWithoutName()
    {
        QStringList notices;
        const FileResult<Game> game = Read(
            "defaults|True|#game|Game Title|640|480|0|0|0|0|sky |0|0|0|my ship.bmp \r\n", &notices);
        QVERIFY2(game, qPrintable(game.error()));
        QCOMPARE(game->Backgrounds, QVector<GameBitmap>({{"sky", ""}}));
        QCOMPARE(game->Bmps, QVector<GameBitmap>({{"my", ""}, {"ship.bmp", "ship"}}));
        QCOMPARE(notices, QStringList({"The file name sky has no extension, so the bitmap has no name.",
                                       "The file name my has no extension, so the bitmap has no name."}));
    }

    void refused_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("error");
        // Refusal messages name the line by its 1-based number.
        QTest::newRow("truncated defaults") << "defaults|True|#game|Game Title|640"
                                            << "Line 1: a defaults record needs 15 fields.";
        QTest::newRow("truncated sprite") << Defaults + "sprite|hero|ship|100|100|0|0|Normal|100|1|1"
                                          << "Line 2: a sprite record needs 12 fields.";
        // The bar in the title makes "Title" the width and "480" the tick field, and 480 is
        // outside 0 to 2. Width and height are not refused for being text.
        QTest::newRow("title with a bar shifts the fields")
            << "defaults|True|#game|Game|Title|640|480|0|0|0|0||0|0|0|\r\n"
            << "Line 1: the score bar tick must be a number from 0 to 2.";
        QTest::newRow("style") << "defaults|yes|#game|Game Title|640|480|0|0|0|0||0|0|0|\r\n"
                               << "Line 1: the window style must be True or False.";
        QTest::newRow("tick value") << "defaults|True|#game|Game Title|640|480|3|0|0|0||0|0|0|\r\n"
                                    << "Line 1: the score bar tick must be a number from 0 to 2.";
        QTest::newRow("scroll position") << "defaults|True|#game|Game Title|640|480|0|0|0|0||0|17|0|\r\n"
                                         << "Line 1: the horizontal scroll step must be a number from -1 to 16.";
        QTest::newRow("21 backgrounds")
            << "defaults|True|#game|Game Title|640|480|0|0|0|0|" + Repeated("b%1.bmp ", 21) + "|0|0|0|\r\n"
            << "Line 1: a game holds at most 20 background bitmaps.";
        QTest::newRow("201 bitmaps")
            << "defaults|True|#game|Game Title|640|480|0|0|0|0||0|0|0|" + Repeated("b%1.bmp ", 201) + "\r\n"
            << "Line 1: a game holds at most 200 game bitmaps.";
        QTest::newRow("51 sprites") << Defaults + Repeated("sprite|s%1||0|0|0|0|Normal|100|1|1|0|||\r\n", 51)
                                    << "Line 52: a game holds at most 50 sprites.";
        QTest::newRow("sprite without a name") << Defaults + "sprite||ship|100|100|0|0|Normal|100|1|1|0|||\r\n"
                                               << "Line 2: the sprite has no name.";
        // Sprite positions refuse trailing letters, although the defaults ticks and the user mark
        // accept "1x" and "4.6x".
        QTest::newRow("position not a number") << Defaults + "sprite|hero|ship|12abc|100|0|0|Normal|100|1|1|0|||\r\n"
                                               << "Line 2: the X position must be a whole number from -32768 to 32767.";
        QTest::newRow("movement too large") << Defaults + "sprite|hero|ship|1|1|0|40000|Normal|100|1|1|0|||\r\n"
                                            << "Line 2: the Y movement must be a whole number from -32768 to 32767.";
        QTest::newRow("user mark too large") << Defaults + "sprite|hero|ship|1|1|0|0|Normal|100|1|1|40000|||\r\n"
                                             << "Line 2: the user mark must be a number from -32768 to 32767.";
        QTest::newRow("empty cycle") << Defaults + "sprite|hero|ship|1|1|0|0|Normal|100|1||0|||\r\n"
                                     << "Line 2: the cycling must be a whole number from -32768 to 32767.";
        // The explicit length of 11 keeps the NUL inside the string, since the text would
        // otherwise end at it.
        QTest::newRow("binary") << Defaults + QString::fromLatin1("sprite|a\0b|", 11) + "\r\n"
                                << "Line 2: the line holds a NUL character; this is no game script.";
        // Defaults plus MaxGameScriptSize characters is over the limit, and this refusal carries
        // no line number.
        QTest::newRow("huge") << Defaults + QString(MaxGameScriptSize, 'x')
                              << "The file is larger than a game script can be.";
    }
    void refused()
    {
        QFETCH(QString, script);
        const FileResult<Game> read = Read(script);
        QVERIFY(!read);
        QTEST(read.error(), "error");
    }

    // A script refused at a line leaves in the game what the lines before it gave, and the
    // fields of a defaults record read before its fault; only the lists read are told.
    void refusedKeepsWhatWasRead_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QList<GameList>>("lists");
        const QList<GameList> both = {GameList::Backgrounds, GameList::Bmps};
        // The record "sprite|c|x|1" is short, so the two sprites before it stay in the game.
        QTest::newRow("bad sprite after two")
            << Defaults + Sprite + "sprite|b||1|1|0|0|Normal|100|1|1|0|||\r\nsprite|c|x|1\r\n"
            << Defaults + Sprite + "sprite|b||1|1|0|0|Normal|100|1|1|0|||\r\n\r\n" << both;
        // The scroll step 99 in field 13 fails after the backgrounds and field 12 were read. The
        // bitmaps were not yet replaced and the sprite line is never reached, so only Backgrounds
        // is reported.
        QTest::newRow("defaults bad after its backgrounds")
            << "defaults|False|#w|T|1|2|1|1|0|0|sky.bmp |1|99|0|ship.bmp \r\n" + Sprite
            << "defaults|False|#w|T|1|2|1|1|0|0|sky.bmp |1|0|0|\r\n\r\n" << QList<GameList>{GameList::Backgrounds};
        // The second defaults record fails at its style, its second field, so it changes nothing;
        // both lists reported come from the first defaults line.
        QTest::newRow("second defaults bad at its style")
            << Defaults + Sprite + "defaults|maybe|#w|T|1|2|1|1|0|0|sky.bmp |1|0|0|\r\n"
            << Defaults + Sprite + "\r\n" << both;
    }
    void refusedKeepsWhatWasRead()
    {
        QFETCH(QString, script);
        Game game;
        QList<GameList> lists;
        // The callback is told each bitmap list the reader filled, in order, even on a failed
        // read.
        QVERIFY(!ReadGameScript(script, game, nullptr, [&lists](GameList list) { lists << list; }));
        QTEST(GameScriptText(game), "kept");
        QTEST(lists, "lists");
    }
};

QTEST_GUILESS_MAIN(tst_GameScript)
#include "tst_GameScript.moc"
