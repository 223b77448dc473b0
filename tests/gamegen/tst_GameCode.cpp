// The game program: whole programs compared byte for byte with goldens written from the
// generator's rules, the window arithmetic, and the games that cannot be written.
#include "TestEnv.h"
#include "gamegen/GameCode.h"

#include <QFile>
#include <QTest>

using namespace qm;

namespace {
// The fixture is decoded as Latin-1 so that each byte becomes one character, which lets the
// generated text be compared with the golden file byte for byte.
QString Fixture(const QString& name)
{
    return QString::fromLatin1(test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name));
}

// A window that is not plain, with the score bar, the status bar and the keyboard on; the second
// sprite uses designated initializers, so every field it does not name keeps its default.
Game PopupWithBars()
{
    Game game;
    GameWindow& w = game.Window;
    w.Plain = false;
    w.Handle = "game";
    w.Title = "Invaders";
    w.ScoreBar = w.StatusBar = w.Keyboard = 1;
    game.Bmps = {{"a1.bmp", "a1"}, {"a2.bmp", "a2"}, {"u.bmp", "u"}};
    game.Sprites = {SpriteInfo{"alien", "a1 a2", 10, 20, 2, 0, "Mirror", 200, 0, -1, 0},
                    SpriteInfo{.Name = "ufo", .BmpList = "u"}};
    return game;
}

// Every window option is on, there are two backgrounds, and the second sprite (index 1) is the
// user sprite.
Game Full()
{
    Game game;
    GameWindow& w = game.Window;
    w.Handle = "#w";
    w.Title = "Space Run";
    w.Width = "800";
    w.Height = "600";
    w.ScoreBar = w.StatusBar = w.Keyboard = w.Mouse = w.Scroll = 1;
    w.ScrollX = 4;
    w.ScrollY = 9;
    game.Backgrounds = {{"sky.bmp", "sky"}, {"hills.bmp", "hills"}};
    game.Bmps = {{"ship.bmp", "ship"}, {"ship2.bmp", "ship2"}, {"rock.bmp", "rock"}};
    game.Sprites = {SpriteInfo{"rock", "rock", 50, 60, -3, 1, "Flip", 75, 1, 2, 0},
                    SpriteInfo{"hero", "ship ship2", 320, 400, 4, 0, "Normal", 100, 1, 1, 1}};
    game.UserSprite = 1;
    return game;
}

// Sprite 0 is the user sprite and has an empty bitmap list. The title holds quotes, and the
// lower-case "normal" orient goes through the writer as it stands.
Game UserWithoutBitmaps()
{
    Game game;
    game.Window.Handle = "#g";
    game.Window.Title = "Say \"hi\"";
    game.Window.Mouse = 1;
    game.Bmps = {{"crate.bmp", "crate"}};
    game.Sprites = {SpriteInfo{"ghost", "", 5, 6, 0, 0, "Normal", 100, 1, 1, 1},
                    SpriteInfo{"box", "crate", 100, 100, 0, 0, "normal", 100, 1, 0, 0}};
    game.UserSprite = 0;
    return game;
}

QString Text(const Game& game)
{
    // When GameCodeText refuses, the text "no text" is used instead, so a windowLines row fails by
    // printing that text rather than by dereferencing an empty optional.
    return GameCodeText(game, "game.bas", "today").value_or("no text");
}
} // namespace

class tst_GameCode : public QObject {
    Q_OBJECT
private slots:
    void goldenPrograms_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("fixture");
        QTest::addColumn<bool>("spriteWithoutBitmaps");
        // The four dates are in different formats and go into the output as given; the last column
        // says whether HasSpriteWithoutBitmaps should report the game.
        QTest::newRow("new game") << Game{} << "game.bas" << "12/14/26" << "new_game.bas" << false;
        QTest::newRow("popup with bars") << PopupWithBars() << "invaders.bas" << "14.12.2026" << "popup_bars.bas"
                                         << false;
        QTest::newRow("every optional block") << Full() << "space.bas" << "2026-12-14" << "full.bas" << false;
        QTest::newRow("user sprite without bitmaps")
            << UserWithoutBitmaps() << "ghost.bas" << "1/2/27" << "user_without_bitmaps.bas" << true;
    }
    void goldenPrograms()
    {
        QFETCH(Game, game);
        QFETCH(QString, file);
        QFETCH(QString, date);
        QFETCH(QString, fixture);
        // An empty optional means the game cannot be written; QVERIFY stops the row before the
        // dereference.
        const std::optional<QString> text = GameCodeText(game, file, date);
        QVERIFY(text);
        QCOMPARE(*text, Fixture(fixture));
        QTEST(HasSpriteWithoutBitmaps(game), "spriteWithoutBitmaps");
    }

    // Settings that change a few lines; each row gives lines that must follow each other.
    void windowLines_data()
    {
        QTest::addColumn<Game>("game");
        QTest::addColumn<QStringList>("lines");
        Game g;
        g.Window.Width = "50";
        // A width of 50 is raised to the least size of 100, and the unreadable height also gives
        // 100. The graphic box is then 100 − 50 = 50 high.
        g.Window.Height = "abc";
        QTest::newRow("small and unreadable sizes")
            << g << QStringList{"    gameWide = 100    'graphicbox width", "    gameHigh = 50    'graphicbox height",
                                "    WindowWidth=100", "    WindowHeight=100"};
        g = Game{};
        g.Window.Width = "640.5";
        g.Window.Height = "480.5";
        // The width lines keep "640.5" exactly as written. The height 480.5 rounds half to even
        // down to 480, and the graphic box is 480 − 50 = 430 high.
        QTest::newRow("fractions, half rounded down to even")
            << g << QStringList{"    gameWide = 640.5    'graphicbox width", "    gameHigh = 430    'graphicbox height",
                                "    WindowWidth=640.5", "    WindowHeight=480.5"};
        // g is not reset here, so the width stays 640.5. The leading number of "481.5abc" is
        // 481.5, which rounds half to even up to 482; the status text is expected at top 412.
        g.Window.Height = "481.5abc";
        g.Window.StatusBar = 1;
        QTest::newRow("half rounded up to even, status bar")
            << g << QStringList{"STATICTEXT #game.status, \"Ready!\", 0, 412, 640.5, 20"};
        g = Game{};
        g.Window.Plain = false;
        g.Window.ScoreBar = g.Window.StatusBar = 1;
        QTest::newRow("popup without background")
            << g << QStringList{"    print #game.g, \"getbmp bkground 0 0 638 438\""};
        g = Game{};
        // The expected lines show an empty handle written as a lone "#" and an empty title
        // replaced by "Game Title".
        g.Window.Handle = "";
        g.Window.Title = "";
        QTest::newRow("empty handle and title")
            << g << QStringList{"GRAPHICBOX #.g, 0, 0, gameWide, gameHigh", "MENU #, \"&File\", \"E&xit\", [quit]",
                                "OPEN \"Game Title\" for window_nf as #"};
        g = Game{};
        g.Window.Mouse = 1;
        QTest::newRow("mouse alone sets the focus")
            << g << QStringList{"[init]    'setup ", "    print #game.g, \"setfocus\"",
                                "    print #game.g, \"when mouseMove [mouseMoved]\""};
        g = Game{};
        g.Window.Scroll = 1;
        g.Window.ScrollX = -1;
        g.Window.ScrollY = 16;
        // A horizontal step of -1 is expected as 0 and a vertical step of 16 as -15 in the
        // background scroll line.
        QTest::newRow("no step chosen") << g << QStringList{"    bgX = bgX + (0) : bgY = bgY + (-15)"};
        g = Game{};
        // The empty string at the end of the expected lines means a blank line follows the
        // SPRITEXY line directly, so no cycling line is written for Cycle 0.
        g.Sprites = {SpriteInfo{.Name = "s", .BmpList = "a", .Visible = 0, .Cycle = 0}};
        QTest::newRow("hidden, no cycle")
            << g << QStringList{"    print #game.g, \"ADDSPRITE s a\"", "    print #game.g, \"SPRITEVISIBLE s OFF\"",
                                "    print #game.g, \"SPRITEXY s 100 100\"", ""};
    }
    void windowLines()
    {
        QFETCH(Game, game);
        QFETCH(QStringList, lines);
        const QString text = Text(game);
        // Joining with CRLF and wrapping both ends in CRLF makes the rows match whole lines, in
        // order and next to each other; the full text is printed when this fails.
        QVERIFY2(text.contains("\r\n" + lines.join("\r\n") + "\r\n"), qPrintable(text));
    }

    void unwritableGames()
    {
        Game game = Full();
        // Full has two sprites, so 2 is one past the last index and -2 is below the -1 that means
        // none; GameCodeText must refuse both.
        game.UserSprite = 2;
        QVERIFY(!GameCodeText(game, "f", "d"));
        game.UserSprite = -2;
        QVERIFY(!GameCodeText(game, "f", "d"));
        // A height too large to hold reads as no number, so the least height serves.
        game = Game{};
        // 1e999 overflows a double.
        game.Window.Height = "1e999";
        QVERIFY(GameCodeText(game, "f", "d")->contains("WindowHeight=100\r\n"));
    }
};

QTEST_GUILESS_MAIN(tst_GameCode)
#include "tst_GameCode.moc"
