/*
 * Turns a Game description into the text of a runnable game program: window setup, controls, a
 * timer-driven frame loop and one labelled routine per feature, joined with CRLF line ends.
 * GameText holds the game by reference and derives the handle, title and size strings once in
 * build. It then appends each section's lines, in a fixed order, to one list. The sections read
 * those strings and the user-sprite pointer, so build must set them before any section runs. Each
 * optional feature (score bar, status bar, keys, mouse, scroll) is on only when its field equals
 * 1.
 */
#include "core/Settings.h"
#include "gamegen/GameCode.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// A number in its shortest decimal form, without an exponent (640, 640.5).
QString Decimal(double value)
{
    // Adding 0.0 turns a negative zero into plain 0, so no "-0" is written. 'f' with the shortest
    // precision keeps every value in plain decimal: 1e6 comes out as 1000000 and 640.5 as 640.5.
    return QString::number(value + 0.0, 'f', QLocale::FloatingPointShortest);
}

// A window dimension: the number at the start of the typed text, at least 100.
double Dimension(const QString& typed)
{
    // A NaN fails the comparison below and comes back unchanged, as does infinity; build rejects
    // both. Example: 50 gives 100, while 800 stays 800.
    const double v = LeadingNumber(typed);
    return v < 100 ? 100 : v;
}

// The scroll amount at a position in ScrollSteps. A position outside the list gives 0, so the
// background does not move on that axis.
int ScrollStep(int position)
{
    return position >= 0 && position < ScrollSteps.size() ? ScrollSteps[position].toInt() : 0;
}

// Builds the program text for one game. It keeps a reference to the game and a pointer into its
// sprite list, so the game must outlive it. A second build call would append a second copy to
// lines.
class GameText {
public:
    GameText(const Game& game, const QString& fileName, const QString& date)
        : game(game), w(game.Window), fileName(fileName), date(date)
    {
    }

    // Gives no text when a dimension is not finite, or when UserSprite is neither -1 nor a valid
    // index; -1 means no user-controlled sprite.
    std::optional<QString> build()
    {
        const double width = Dimension(w.Width);
        const double height = Dimension(w.Height);
        if (!std::isfinite(width) || !std::isfinite(height))
            return std::nullopt;
        if (game.UserSprite != -1) {
            if (game.UserSprite < 0 || game.UserSprite >= game.Sprites.size())
                return std::nullopt;
            user = &game.Sprites[game.UserSprite];
        }
        // The handle always starts with exactly one '#', whether it was typed with one or not.
        handle = w.Handle.startsWith('#') ? w.Handle : '#' + w.Handle;
        // A double quote would end the quoted title in the OPEN line early, so such a title is
        // replaced.
        title = w.Title.isEmpty() ? QStringLiteral("Game Title")
                : w.Title.contains('"') ? QStringLiteral("Invalid Title")
                                        : w.Title;
        // Example: height 480 with Plain set and both bars on gives nearbyint(430) - 20 - 20 = 390
        // for the graphic box, placed at top 20, so the status bar sits at 410. Width is not
        // rounded, so W may keep a fraction.
        const double graphicHigh = std::nearbyint(w.Plain ? height - 50 : height) - (scoreBar() ? 20 : 0)
                                   - (statusBar() ? 20 : 0);
        const double graphicTop = scoreBar() ? 20 : 0;
        W = Decimal(width);
        H = Decimal(height);
        GH = Decimal(graphicHigh);
        GY = Decimal(graphicTop);
        SY = Decimal(graphicTop + graphicHigh);
        // Two pixels smaller than the window width and the box height, for the background bitmap
        // that init grabs when the game has no backgrounds.
        W2 = Decimal(width - 2);
        GH2 = Decimal(graphicHigh - 2);

        // Sections are appended in the order the program lists them. The startup lines GOSUB
        // labels that later sections define.
        header();
        windowSetup();
        controls();
        startup();
        frame();
        quit();
        keyboard();
        mouse();
        collision();
        boundary();
        score();
        status();
        scroll();
        loadBmps();
        addSprites();
        init();
        unloadBmps();
        // Lines end with CRLF, and the text ends with one extra blank line.
        return lines.join("\r\n") + "\r\n\r\n";
    }

private:
    const Game& game;
    const GameWindow& w;
    const QString fileName;
    const QString date;
    // Points into game.Sprites when UserSprite names a sprite; null otherwise. A null pointer
    // selects the generic variants of keyboard, collision, boundary and init.
    const SpriteInfo* user = nullptr;
    QString handle, title, W, H, GH, GY, SY, W2, GH2;
    QStringList lines;

    bool scoreBar() const { return w.ScoreBar == 1; }
    bool statusBar() const { return w.StatusBar == 1; }
    bool keys() const { return w.Keyboard == 1; }
    bool mouseTrap() const { return w.Mouse == 1; }
    bool scrolling() const { return w.Scroll == 1; }
    // Empty when there are no sprites. Collision and boundary use this name when there is no user
    // sprite.
    QString first() const { return game.Sprites.isEmpty() ? QString() : game.Sprites[0].Name; }

    void add(const QString& line) { lines << line; }
    void add(std::initializer_list<QString> block) { lines << QStringList(block); }
    // prefix goes before print; sprite passes a single quote there to turn the whole line into a
    // comment.
    void gfx(const QString& command, const QString& prefix = QString())
    {
        add("    " + prefix + "print " + handle + ".g, \"" + command + "\"");
    }
    // Ends a routine with its last statement followed by two blank lines.
    void end(const QString& last) { add({"    " + last, "", ""}); }

    // Where the user-controlled sprite has no bitmaps, a routine that handles it ends at once.
    void userAbort(const QString& what, const QString& last)
    {
        // Called only with user set. The early WAIT or RETURN leaves the routine before any line
        // that moves or tests the sprite, since sprite never added it.
        if (user->BmpList.isEmpty())
            add({"    'IMPORTANT!  THE USER-CONTROLLED SPRITE NAMED " + user->Name,
                 "    'WASN'T ADDED BECAUSE IT CONTAINED NO BMPLIST", "    'SO " + what + " OF SPRITE IS ABORTED",
                 "    " + last, ""});
    }

    void header()
    {
        add({"'** " + date, "'** " + fileName, "'** " + title, ""});
        // Only a popup window gets the Alt-F4 note; a Plain window gets a File menu with Exit in
        // controls instead.
        if (!w.Plain)
            add({"'** Press Alt-F4 to close program.", ""});
    }

    void windowSetup()
    {
        add({"NOMAINWIN", "    gameWide = " + W + "    'graphicbox width", "    gameHigh = " + GH + "    'graphicbox height",
             "    WindowWidth=" + W, "    WindowHeight=" + H, "    UpperLeftX=int((DisplayWidth-WindowWidth)/2)",
             "    UpperLeftY=int((DisplayHeight-WindowHeight)/2)", "", "    BackgroundColor$=\"BLACK\"",
             "    ForegroundColor$=\"WHITE\"", ""});
    }

    void controls()
    {
        // The graphic box starts below the score bar, at GY, and is gameHigh tall.
        add("GRAPHICBOX " + handle + ".g, 0, " + GY + ", gameWide, gameHigh");
        if (scoreBar())
            add("STATICTEXT " + handle + ".score, \"Score:\", 0, 0, " + W + ", 20");
        if (statusBar())
            add("STATICTEXT " + handle + ".status, \"Ready!\", 0, " + SY + ", " + W + ", 20");
        if (w.Plain)
            add("MENU " + handle + ", \"&File\", \"E&xit\", [quit]");
        add("OPEN \"" + title + "\" for " + (w.Plain ? "window_nf" : "window_popup") + " as " + handle);
        add("");
    }

    void startup()
    {
        // The timer fires every 85 ms and jumps to [doFrame]. trapclose routes closing the window
        // to [quit], which stops the timer and unloads the bitmaps.
        add({"    print " + handle + ", \"trapclose [quit]\"", "    GOSUB [loadBmps] ", "    GOSUB [addSprites] ",
             "    GOSUB [init]", "", "    'set timer ms and branch to execute:", "    TIMER 85, [doFrame]", "",
             "'game play now commences according to timer", "[ready]"});
        end("WAIT");
    }

    void frame()
    {
        add({"[doFrame] 'updates frame of action according to timer ms", ""});
        // The collision and boundary routines are still written when there are no sprites; only
        // their calls are left out here.
        if (!game.Sprites.isEmpty())
            add({"    GOSUB [checkCollision]", "    GOSUB [checkBoundary]"});
        else
            add({"    'You have no sprites in your program!", ""});
        if (scoreBar())
            add("    GOSUB [doScore]");
        if (statusBar())
            add("    GOSUB [doStatus]");
        if (scrolling())
            add({"    GOSUB [scroll]", ""});
        add("        'update screen:");
        gfx("DRAWSPRITES");
        add("    SCAN");
        end("WAIT");
    }

    void quit()
    {
        add({"[quit]", "    TIMER 0   'turn off the timer", "    GOSUB [unloadBmps]", "    close " + handle, "    END",
             "", ""});
    }

    void keyboard()
    {
        // Without a user sprite, keys yields only a stub with the arrow tests commented out. With
        // a user sprite, the routine is written whether keys is on or not.
        if (!user) {
            if (!keys())
                return;
            add({"[keyCheck] 'check keyboard input", "    'the value of the key pressed is held in Inkey$",
                 "    k$ = Inkey$",
                 "    'If k$ = \"4\" Or Asc(Right$(k$, 1)) = 37 Then {code for left arrow pressed}",
                 "    'If k$ = \"8\" Or Asc(Right$(k$, 1)) = 38 Then {code for up arrow pressed}",
                 "    'If k$ = \"6\" Or Asc(Right$(k$, 1)) = 39 Then {code for right arrow pressed}",
                 "    'If k$ = \"2\" Or Asc(Right$(k$, 1)) = 40 Then {code for down arrow pressed}"});
            end("WAIT");
            return;
        }
        add({"[keyCheck] 'check keyboard input, move user-controlled sprite",
             "    'the value of the key pressed is held in Inkey$",
             "    'if arrow key pressed, move sprite and change orientation", "", "    k$ = Inkey$", "",
             "    speed = 5    'change this value to change speed", ""});
        userAbort("KEYPRESS MOVEMENT", "WAIT");
        struct Key {
            const char* digit;
            int code;
            const char* move;
            const char* orient;
        };
        // Each arrow is matched by its keypad digit or by the key code in the last character of
        // Inkey$. Left and up keep the sprite NORMAL, right mirrors it and down flips it.
        static const Key arrows[] = {{"4", 37, "        userX = userX - speed", "NORMAL"},
                                     {"8", 38, "        userY = userY - speed", "NORMAL"},
                                     {"6", 39, "        userX = userX + speed", "MIRROR"},
                                     {"2", 40, "        userY = userY + speed", "FLIP"}};
        for (const Key& k : arrows)
            add({QStringLiteral("    If k$ = \"%1\" Or Asc(Right$(k$, 1)) = %2 Then").arg(k.digit).arg(k.code),
                 k.move, "        print " + handle + ".g, \"SPRITEORIENT " + user->Name + ' ' + k.orient + '"',
                 "    end if", ""});
        add({"    'locate user-controlled sprite in new position:",
             "    print " + handle + ".g, \"SPRITEXY " + user->Name + " \" ;userX; \" \" ;userY", "    SCAN"});
        end("WAIT");
    }

    void mouse()
    {
        if (!mouseTrap())
            return;
        // Each of the three mouse events gets its own empty handler that only scans and waits.
        for (const char* label : {"[mouseMoved] 'user moved mouse with no buttons down",
                                  "[mouseLeftClick] 'user clicked left mouse button",
                                  "[mouseLeftMoved] 'user moved mouse with left button down"}) {
            add({label, "    'Mouse position is held in MouseX and MouseY", "    SCAN"});
            end("WAIT");
        }
    }

    void collision()
    {
        add("[checkCollision]  'check if sprites collided");
        if (user) {
            add({"        'Check collision for user-controlled sprite - ListUser$ contains ",
                 "        'list of sprites that collided with user-controlled sprite.",
                 "        'Add SPRITECOLLIDES commands for any other sprites", "        'as needed by the program."});
            userAbort("COLLISION CHECKING", "RETURN");
            gfx("SPRITECOLLIDES " + user->Name + " ListUser$");
            add({"    if ListUser$ <> \"\" then", "        '{Place code for collision handling here!}", "    end if"});
        } else {
            add({"        'Check collision for first sprite - ListOne$ contains ",
                 "        'list of sprites that collided with first sprite.",
                 "        'Add SPRITECOLLIDES commands for any other sprites", "        'as needed by the program."});
            gfx("SPRITECOLLIDES " + first() + " ListOne$");
            add({"        '{Place code for collision handling here!}", ""});
        }
        end("RETURN");
    }

    void boundary()
    {
        if (user) {
            add({"[checkBoundary]  'check sprite location for game edges",
                 "        'Check X, Y location of user-controlled sprite",
                 "        'userX and userY contain the X, Y location of the sprite.",
                 "        'Add SPRITEXY? commands for any other sprites as needed by the program."});
            userAbort("BOUNDARY CHECKING", "RETURN");
            gfx("SPRITEXY? " + user->Name + " userX userY");
            // Clamps the user sprite so that x stays within 0 to gameWide - 40 and y within 0 to
            // gameHigh - 40.
            add({"", "        if userX > gameWide - 40 then userX = gameWide - 40", "        if userX < 0 then userX = 0",
                 "        if userY > gameHigh - 40 then userY = gameHigh - 40", "        if userY < 0 then userY = 0",
                 "        'locate user-controlled sprite in new position:",
                 "    print " + handle + ".g, \"SPRITEXY " + user->Name + " \" ;userX; \" \" ;userY; "});
        } else {
            add({"[checkBoundary]  'check sprite locations for game edges",
                 "        'Check X, Y location of first sprite ",
                 "        'x1 and y1 contain the X, Y location of the first sprite.",
                 "        'Add SPRITEXY? commands for any other sprites as needed by the program."});
            gfx("SPRITEXY? " + first() + " x1 y1");
            add({"      if x1 > gameWide or x1 < 0 then", "        '{code for width boundary collision}", "      end if",
                 "", "      if y1 > gameHigh or y1 < 0 then", "        '{code for height boundary collision}",
                 "      end if", ""});
        }
        end("RETURN");
    }

    void score()
    {
        if (!scoreBar())
            return;
        add({"[doScore]  'update scoreboard", "        'update score here and print to score bar:",
             "    print " + handle + ".score, \"Score:  \" +  str$(score)", ""});
        end("RETURN");
    }

    void status()
    {
        if (!statusBar())
            return;
        add({"[doStatus]  'update status board", "        'update game status here and print to status board:",
             "        '(perhaps remaining lives, or ammunition?)",
             "    print " + handle + ".status, \"Game Status:  \"+  str$(lives)"});
        end("RETURN");
    }

    void scroll()
    {
        if (!scrolling())
            return;
        // ScrollX and ScrollY are positions in ScrollSteps, turned into per-frame steps. The
        // parentheses keep a negative step readable after the plus sign, as in bgX = bgX + (-3).
        add({"[scroll]  'scroll background", "        'bgX and bgY locations are ",
             "        'incremented each frame for scrolling:",
             QStringLiteral("    bgX = bgX + (%1) : bgY = bgY + (%2)").arg(ScrollStep(w.ScrollX)).arg(ScrollStep(w.ScrollY)),
             "    print " + handle + ".g, \"BACKGROUNDXY \";bgX;\" \";bgY "});
        end("RETURN");
    }

    void loadBmps()
    {
        add("[loadBmps]");
        // Loads bitmaps first, then backgrounds, each in list order; unloadBmps frees them in the
        // same order.
        for (const auto* list : {&game.Bmps, &game.Backgrounds})
            for (const GameBitmap& b : *list)
                add("    LOADBMP \"" + b.Name + "\", \"" + b.File + '"');
        end("RETURN");
    }

    void sprite(int slot)
    {
        const SpriteInfo& s = game.Sprites[slot];
        // A sprite with no bitmap list still gets each graphic command, but each one sits behind a
        // single quote so it is only a comment.
        const QString p = s.BmpList.isEmpty() ? QStringLiteral("'") : QString();
        const QString n = QString::number(slot + 1);
        // The heading follows the sprite's own User flag, while user comes from game.UserSprite.
        add(s.User == 1 ? "' sprite " + n + ": USER-CONTROLLED SPRITE" : "' sprite " + n);
        if (s.BmpList.isEmpty())
            add("    'Cannot add sprite named " + s.Name + " because it has no bitmap list");
        gfx("ADDSPRITE " + s.Name + ' ' + s.BmpList, p);
        if (s.Orient != "Normal")
            gfx("SPRITEORIENT " + s.Name + ' ' + s.Orient, p);
        if (s.Scale != 100)
            gfx("SPRITESCALE " + s.Name + ' ' + QString::number(s.Scale), p);
        if (s.Visible == 0)
            gfx("SPRITEVISIBLE " + s.Name + " OFF", p);
        // Cycle 2 writes '1 once'; any other non-zero value is written as it stands.
        if (s.Cycle != 0)
            gfx("CYCLESPRITE " + s.Name + ' ' + (s.Cycle == 2 ? QStringLiteral("1 once") : QString::number(s.Cycle)), p);
        // The user sprite's position goes into userX and userY, the variables the key and boundary
        // routines move. Other sprites get fixed coordinates and, when either auto value is set,
        // automatic motion.
        if (s.User == 1) {
            add(QStringLiteral("    userX = %1 : userY = %2").arg(s.X).arg(s.Y));
            add("    " + p + "print " + handle + ".g, \"SPRITEXY " + s.Name + " \" ;userX; \" \" ;userY ");
        } else {
            gfx("SPRITEXY " + s.Name + ' ' + QString::number(s.X) + ' ' + QString::number(s.Y), p);
            if (s.AutoX != 0 || s.AutoY != 0)
                gfx("SPRITEMOVEXY " + s.Name + ' ' + QString::number(s.AutoX) + ' ' + QString::number(s.AutoY), p);
        }
        add("");
    }

    void addSprites()
    {
        add("[addSprites]");
        for (int slot = 0; slot < game.Sprites.size(); ++slot)
            sprite(slot);
        end("RETURN");
    }

    void init()
    {
        add("[init]    'setup ");
        // Keyboard input goes to [keyCheck] exactly when keyboard wrote that routine. The mouse
        // handlers need focus set here only when this line has not already set it.
        if (user || keys())
            gfx("setfocus; when characterInput [keyCheck]");
        if (mouseTrap()) {
            if (!user && !keys())
                gfx("setfocus");
            gfx("when mouseMove [mouseMoved]");
            gfx("when leftButtonDown [mouseLeftClick]");
            gfx("when leftButtonMove [mouseLeftMoved]");
        }
        // The first background is shown. Without one, a black fill of the box is grabbed as bitmap
        // bkground, two pixels smaller each way, and used instead.
        if (!game.Backgrounds.isEmpty()) {
            gfx("BACKGROUND " + game.Backgrounds[0].Name);
        } else {
            gfx("down; fill black; flush");
            gfx("getbmp bkground 0 0 " + W2 + ' ' + GH2);
            gfx("BACKGROUND bkground");
        }
        end("RETURN");
    }

    void unloadBmps()
    {
        add("[unloadBmps]");
        for (const auto* list : {&game.Bmps, &game.Backgrounds})
            for (const GameBitmap& b : *list)
                add("    UNLOADBMP \"" + b.Name + '"');
        end("RETURN");
    }
};
} // namespace

std::optional<QString> GameCodeText(const Game& game, const QString& fileName, const QString& date)
{
    // No text when build rejects the window size or the user-sprite index.
    return GameText(game, fileName, date).build();
}

// True when any sprite has an empty bitmap list; false for a game with no sprites.
bool HasSpriteWithoutBitmaps(const Game& game)
{
    return std::any_of(game.Sprites.cbegin(), game.Sprites.cend(),
                       [](const SpriteInfo& s) { return s.BmpList.isEmpty(); });
}

} // namespace qm
