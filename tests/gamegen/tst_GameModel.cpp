// The game model: names from paths, the list operations that keep the user-controlled sprite,
// the reset and the number rules the wizard's fields are read by.
#include "core/Settings.h"
#include "gamegen/GameModel.h"

#include <QTest>

using namespace qm;

namespace {
// Every sprite starts unmarked, and then the given index is made the user sprite; the rows pass -1
// for a game without one.
Game ThreeSprites(int user)
{
    Game game;
    for (const char* name : {"A", "B", "C"})
        game.Sprites.append(SpriteInfo{.Name = name, .BmpList = {}});
    SetUserControlled(game, user, true);
    return game;
}

QString Names(const Game& game)
{
    QStringList names;
    for (const SpriteInfo& s : game.Sprites)
        names << s.Name + (s.User ? "*" : "");
    return names.join(' ');
}
} // namespace

class tst_GameModel : public QObject {
    Q_OBJECT
private slots:
    void namesFromPaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("failed");
        QTest::newRow("windows path") << "C:\\games\\ship.bmp" << "ship.bmp" << "ship" << false;
        QTest::newRow("slashes") << "/home/me/games/rock.BMP" << "rock.BMP" << "rock" << false;
        // The bitmap name is expected to end at the first dot, so "ship.big.bmp" gives "ship".
        // Both kinds of separator end the folder part.
        QTest::newRow("two dots") << "ship.big.bmp" << "ship.big.bmp" << "ship" << false;
        // An empty path yields the name "error" without failing, while a file name with no dot
        // fails, even when a folder above it holds a dot.
        QTest::newRow("empty") << "" << "" << "error" << false;
        QTest::newRow("no extension") << "C:\\games\\ship" << "ship" << "" << true;
        QTest::newRow("dot only in the folder") << "C:\\my.games\\ship" << "ship" << "" << true;
    }
    void namesFromPaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, file);
        QFETCH(QString, name);
        QFETCH(bool, failed);
        QCOMPARE(FileNameFromPath(path), file);
        const FileResult<QString> got = BmpNameFromPath(path);
        QCOMPARE(got ? *got : QString(), name);
        QCOMPARE(!got, failed);
        // The error text must be set exactly when the result fails, and be empty otherwise.
        QCOMPARE(!got.error().isEmpty(), failed);
    }

    void removeSprite_data()
    {
        QTest::addColumn<int>("user");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("left");
        QTest::addColumn<int>("userAfter");
        // Removing a sprite before the user sprite shifts UserSprite down from 1 to 0 together
        // with its star. Removing the user sprite itself leaves -1, removing a later one leaves 1,
        // and index 3 past the end changes nothing.
        QTest::newRow("before the user sprite") << 1 << 0 << "B* C" << 0;
        QTest::newRow("the user sprite") << 1 << 1 << "A C" << -1;
        QTest::newRow("after the user sprite") << 1 << 2 << "A B*" << 1;
        QTest::newRow("no user sprite") << -1 << 0 << "B C" << -1;
        QTest::newRow("out of range") << 0 << 3 << "A* B C" << 0;
    }
    void removeSprite()
    {
        QFETCH(int, user);
        QFETCH(int, removed);
        Game game = ThreeSprites(user);
        RemoveSprite(game, removed);
        QTEST(Names(game), "left");
        QTEST(game.UserSprite, "userAfter");
    }

    void userControlMovesBetweenSprites()
    {
        Game game = ThreeSprites(0);
        // Marking another sprite moves the single star: A loses its mark as C gains it.
        SetUserControlled(game, 2, true);
        QCOMPARE(Names(game), QString("A B C*"));
        QCOMPARE(game.UserSprite, 2);
        SetUserControlled(game, 1, false);  // not the user sprite: nothing moves
        QCOMPARE(game.UserSprite, 2);
        SetUserControlled(game, 2, false);
        QCOMPARE(Names(game), QString("A B C"));
        QCOMPARE(game.UserSprite, -1);
    }

    void removeBitmaps()
    {
        Game game;
        game.Bmps = {{"a.bmp", "a"}, {"b.bmp", "b"}, {"c.bmp", "c"}};
        game.Backgrounds = game.Bmps;
        RemoveBmp(game, 0);
        RemoveBackground(game, 1);
        QCOMPARE(game.Bmps, (QVector<GameBitmap>{{"b.bmp", "b"}, {"c.bmp", "c"}}));
        QCOMPARE(game.Backgrounds, (QVector<GameBitmap>{{"a.bmp", "a"}, {"c.bmp", "c"}}));
    }

    void newGameEmptiesEverything()
    {
        Game game = ThreeSprites(2);
        game.Bmps = {{"a.bmp", "a"}};
        game.Backgrounds = {{"sky.bmp", "sky"}};
        game.Window.Plain = false;
        game.Window.Title = "x";
        game.Window.Mouse = 1;
        game.Window.ScrollX = -1;
        // NewGame must bring back a window equal to a default-built GameWindow; the two lines
        // after it pin two of those defaults.
        NewGame(game);
        QVERIFY(game.Sprites.isEmpty() && game.Bmps.isEmpty() && game.Backgrounds.isEmpty());
        QCOMPARE(game.UserSprite, -1);
        QVERIFY(game.Window == GameWindow{});
        QCOMPARE(GameWindow{}.Handle, QString("#game"));
        QCOMPARE(GameWindow{}.ScrollX, 0);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("leading");
        // 99999 lies outside the qint16 range, so it cannot collide with a real result.
        QTest::addColumn<int>("rounded");  // 99999 for none
        QTest::newRow("digits then letters") << "12abc" << 12.0 << 12;
        // Ties round half to even: 2.5 goes down to 2 and 3.5 goes up to 4.
        QTest::newRow("half to even down") << "2.5" << 2.5 << 2;
        QTest::newRow("half to even up") << "3.5" << 3.5 << 4;
        QTest::newRow("blanks and sign") << "  -7" << -7.0 << -7;
        QTest::newRow("exponent") << "1e3x" << 1000.0 << 1000;
        QTest::newRow("no number") << "abc" << 0.0 << 0;
        // RoundToInteger gives nothing above 32767, while -32768, the least qint16, still fits.
        QTest::newRow("too large") << "40000" << 40000.0 << 99999;
        QTest::newRow("lowest") << "-32768" << -32768.0 << -32768;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, rounded);
        QTEST(LeadingNumber(text), "leading");
        const std::optional<qint16> v = RoundToInteger(LeadingNumber(text));
        QCOMPARE(v ? int(*v) : 99999, rounded);
    }
};

QTEST_GUILESS_MAIN(tst_GameModel)
#include "tst_GameModel.moc"
