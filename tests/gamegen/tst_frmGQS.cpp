// The game wizard: its controls at opening and after New Game, the bitmap and sprite lists, game
// scripts saved and loaded through the dialogs, Create Game! with a stand-in interpreter, the
// tool windows it opens and closes, and what it refuses.
#include "TestEnv.h"

#include "gamegen/GameScript.h"
#include "gamegen/dlgSprite.h"
#include "gamegen/frmGQS.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qm;
using namespace qm::test;

namespace {
// Reads a file from the fixtures folder by name; golden scripts and programs are compared with
// what the wizard writes, byte for byte.
QByteArray Fixture(const QString& name)
{
    return test::ReadFile(QStringLiteral(QM_FIXTURES "/") + name);
}

// Collects the text of each item in order; the edit text is left out, so an empty list gives an
// empty result even while it shows "no sprites yet".
QStringList Entries(const QComboBox* box)
{
    QStringList entries;
    for (int i = 0; i < box->count(); ++i)
        entries << box->itemText(i);
    return entries;
}

// Keeps the order and count of the message boxes, so a comparison fails on a missing, extra or
// reordered message as well as on wrong wording.
QStringList Texts(const QVector<MsgBoxCall>& boxes)
{
    QStringList texts;
    for (const MsgBoxCall& box : boxes)
        texts << box.text;
    return texts;
}

// A list's state before a command: "zzz" typed over its text, or as opening or adding left it.
constexpr int TypedOver = -1, AsShown = -2;

// The answer of an open dialog with several files chosen.
QString Several(const QString& folder, const QStringList& names)
{
    // Joins the folder and names with NUL characters; for example, Several("/d", {"a.bmp",
    // "b.bmp"}) gives "/d", NUL, "a.bmp", NUL, "b.bmp".
    return folder + QChar(0) + names.join(QChar(0));
}

// Fills the pattern's %1 with 0 up to n - 1; for example, Numbered("b%1.bmp", 3) gives b0.bmp,
// b1.bmp and b2.bmp.
QStringList Numbered(const QString& pattern, int n)
{
    QStringList names;
    for (int i = 0; i < n; ++i)
        names << pattern.arg(i);
    return names;
}

// A script with the sprites given, `user` the user-controlled one.
QByteArray Script(const QStringList& sprites, int user = -1)
{
    // The defaults line leaves the background and bitmap fields empty, and each line ends in CRLF
    // as saved scripts do.
    QByteArray text = "defaults|True|#game|Game Title|640|480|0|0|0|0||0|0|0|\r\n";
    for (int i = 0; i < sprites.size(); ++i)
        text += "sprite|" + sprites[i].toLatin1() + "||1|1|0|0|Normal|100|1|1|" + (i == user ? "1" : "0") + "|||\r\n";
    return text;
}
} // namespace

// Each test builds its own wizard; the temporary folder lives as long as this object, so files
// written by one test can still be there in the next, which is why StandIn and createGameMessages
// remove files first.
class tst_frmGQS : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // The path that Links hands the wizard; init resets it before each test.
    QString interpreter;

    QString P(const QString& name) const { return dir.filePath(name); }

    // interpreterPath reads the field each time it is called, so a test may set the path after the
    // links are made; the tool-window links stay unset unless a test fills them.
    GameWizardLinks Links()
    {
        GameWizardLinks links;
        links.interpreterPath = [this] { return interpreter; };
        links.currentFolder = &QDir::currentPath;
        return links;
    }

    // A copy of the stand-in interpreter, ready to run.
    QString StandIn()
    {
        const QString path = P("engine/interpreter.sh");
        QDir().mkpath(P("engine"));
        // QFile::copy does not overwrite an existing file, so a copy left by an earlier test is
        // removed first.
        QFile::remove(path);
        QFile::copy(QStringLiteral(QM_FIXTURES "/interpreter.sh"), path);
        // Adds owner-execute to the copied permissions so the file can be started as a program.
        QFile::setPermissions(path, QFile::permissions(path) | QFile::ExeOwner);
        return path;
    }

    // Clicks `button`, which asks for a file; returns what the dialog was asked.
    static FileDialogRequest Click(QPushButton* button, const QString& dialogAnswer)
    {
        // The scripted dialog lives only for this click, so its answer cannot leak into a later
        // command; value(0) returns an empty request when no dialog came up.
        ScriptedFileDialog dialogs;
        dialogs.answer(dialogAnswer);
        QTest::mouseClick(button, Qt::LeftButton);
        return dialogs.shown.value(0);
    }

    void Load(frmGQS& w, const QByteArray& script)
    {
        QVERIFY(test::WriteFile(P("load.gqs"), script));
        ScriptedMsgBox boxes;
        // Checks the filter the Load dialog was asked for, then that loading raised no message
        // box, with the last text shown in the failure report.
        QCOMPARE(Click(w.cmdLoad, P("load.gqs")).filter, QString("Game Quillmere Script (*.gqs)|*.GQS"));
        QVERIFY2(boxes.shown.isEmpty(), qPrintable(boxes.lastText()));
    }

    // Adds a sprite through the name box; `act` runs on its properties dialog. Without an act no
    // dialog may come up (one that does holds the test up until it times out).
    template <class Act>
    static void AddSprite(frmGQS& w, const QString& name, Act act)
    {
        // The act is set up before the click so that it runs once the properties dialog enters its
        // modal loop.
        OnModal<dlgSprite>(act);
        AddSprite(w, name);
    }
    static void AddSprite(frmGQS& w, const QString& name)
    {
        ScriptedInputBox names;
        // The answer is queued before the click; an empty string is taken as Cancel, as
        // addingSprites relies on.
        names.answers.enqueue(name);
        QTest::mouseClick(w.cmdSprite, Qt::LeftButton);
    }

private slots:
    void init()
    {
        // Runs before each test function: a path that names no file, so only the tests that set
        // `interpreter` can start it.
        interpreter = "no path";
    }

    void opensEmpty()
    {
        frmGQS w(Links());
        QCOMPARE(w.windowTitle(), QString("Game Quillmere"));
        QVERIFY(w.optStyle[0]->isChecked());
        QCOMPARE(QStringList({w.txtHandle->text(), w.txtTitle->text(), w.txtDim[0]->text(), w.txtDim[1]->text()}),
                 QStringList({"#game", "Game Title", "640", "480"}));
        for (QCheckBox* box : {w.chkScoreBar[0], w.chkScoreBar[1], w.chkControl[0], w.chkControl[1], w.chkScroll})
            QVERIFY(!box->isChecked());
        // Both scroll-step boxes start disabled, with nothing selected and ScrollSteps as their
        // entries.
        for (QComboBox* steps : w.cboScroll) {
            QVERIFY(!steps->isEnabled());
            QCOMPARE(steps->currentIndex(), -1);
            QCOMPARE(Entries(steps), ScrollSteps);
        }
        QCOMPARE(w.cboBackground->currentText(), QString("no background bitmaps"));
        QCOMPARE(w.cboSprites->currentText(), QString("no sprites yet"));
        QCOMPARE(w.cboBmps->currentText(), QString("no bitmaps yet"));
        for (QPushButton* tool : w.cmdTools)
            QVERIFY(!tool->isEnabled());
        Game opening;
        // At opening the game holds -1 in both scroll values, matching the boxes with nothing
        // selected; after New Game they are 0, as newGameResetsEverything checks.
        opening.Window.ScrollX = opening.Window.ScrollY = -1;
        QVERIFY(w.CurrentGame() == opening);
        // Enter in a text box therefore presses Create Game!.
        QVERIFY(w.cmdOkay->isDefault());
    }

    void newGameResetsEverything()
    {
        frmGQS w(Links());
        // The rich fixture fills every list first, so the resets below are seen taking effect.
        Load(w, Fixture("rich.gqs"));
        ScriptedMsgBox boxes;
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        // New Game asks for no confirmation even when a loaded game would be lost.
        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(w.CurrentGame() == Game{});
        QVERIFY(w.optStyle[0]->isChecked());
        QCOMPARE(w.txtHandle->text(), QString("#game"));
        QVERIFY(!w.chkScroll->isChecked() && !w.cboScroll[0]->isEnabled());
        QCOMPARE(w.cboScroll[0]->currentText(), QString("0"));
        // All three lists are emptied, so the texts below are shown with no entries behind them.
        QCOMPARE(w.cboBackground->count() + w.cboBmps->count() + w.cboSprites->count(), 0);
        QCOMPARE(w.cboBackground->currentText(), QString("no backgound bitmaps"));
        QCOMPARE(w.cboSprites->currentText(), QString("no sprites yet"));
        QCOMPARE(w.cboBmps->currentText(), QString("no bitmaps yet"));
    }

    // The bitmap file need not exist: only its name is taken, and it appears in the list as
    // "ship", without its extension.
    void buildAndSaveAGame()
    {
        frmGQS w(Links());
        QTest::mouseClick(w.cmdNew, Qt::LeftButton);
        Click(w.cmdBmps, P("art/ship.bmp"));
        QCOMPARE(w.cboBmps->currentText(), QString("ship"));
        QString title;
        AddSprite(w, "hero", [&title](dlgSprite* d) {
            title = d->windowTitle();
            // Selects the first offered bitmap and passes "lstBmps" as the drag source, which adds
            // it as the sprite's frame the same way a drop from that list would.
            d->lstBmps->setCurrentRow(0);
            d->lstSpriteBmps_DragDrop("lstBmps");
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        QCOMPARE(title, QString("Sprite Properties - hero"));
        QCOMPARE(w.cboSprites->currentText(), QString("hero"));

        ScriptedFileDialog dialogs;
        dialogs.answer(P("example.gqs"));
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        w.mnuFileSaveScript->trigger();
        // The save dialog proposes untitled.GQS, and the saved file must match the example fixture
        // byte for byte.
        QCOMPARE(dialogs.shown[0].fileName, QString("untitled.GQS"));
        QCOMPARE(dialogs.shown[0].filter, QString("Game Quillmere Script (*.gqs)|*.GQS"));
        QCOMPARE(test::ReadFile(P("example.gqs")), Fixture("example.gqs"));
        // The information box names only the file, not its folder.
        QCOMPARE(Texts(boxes.shown), QStringList{"Script saved as example.gqs"});
        QCOMPARE(boxes.shown[0].style, vbInformation);
    }

    void saveCancelledOrFailing_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QStringList>("messages");
        // An empty answer is a cancelled dialog: no message and no file.
        QTest::newRow("cancelled") << "" << QStringList{};
        // The folder "missing" is never created, so writing the file fails and one critical box is
        // shown.
        QTest::newRow("no such folder")
            << "missing/game.gqs"
            << QStringList{"One or more errors occurred while attempting to create this file and save it to disk."};
    }
    void saveCancelledOrFailing()
    {
        QFETCH(QString, answer);
        frmGQS w(Links());
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // The empty answer is passed on unchanged so the dialog reports a cancel; other answers
        // become paths in the temporary folder.
        Click(w.cmdSave, answer.isEmpty() ? answer : P(answer));
        QTEST(Texts(boxes.shown), "messages");
        // A failed save leaves no file behind; for the cancelled row the clause on the right skips
        // the check.
        QVERIFY(!QFile::exists(P(answer)) || answer.isEmpty());
        if (!boxes.shown.isEmpty())
            QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
    }

    void loadShowsTheGameAndSavesItBack()
    {
        frmGQS w(Links());
        Load(w, Fixture("rich.gqs"));
        // The rich fixture selects the second window style and ticks the second score-bar and
        // control boxes along with scrolling, which enables the step boxes.
        QVERIFY(w.optStyle[1]->isChecked());
        QCOMPARE(QStringList({w.txtHandle->text(), w.txtTitle->text(), w.txtDim[0]->text(), w.txtDim[1]->text()}),
                 QStringList({"#w", "Space Run", "800", "600"}));
        QVERIFY(w.chkScoreBar[1]->isChecked() && w.chkControl[1]->isChecked() && w.chkScroll->isChecked());
        QVERIFY(w.cboScroll[0]->isEnabled());
        QCOMPARE(w.cboScroll[0]->currentText(), QString("5"));
        QCOMPARE(w.cboScroll[1]->currentText(), QString("-15"));
        QCOMPARE(Entries(w.cboBackground), QStringList({"sky", "hills"}));
        // After loading, the last background and the last sprite are selected.
        QCOMPARE(w.cboBackground->currentText(), QString("hills"));
        QCOMPARE(Entries(w.cboBmps), QStringList({"ship", "rock1", "rock2", "boom"}));
        QCOMPARE(Entries(w.cboSprites), QStringList({"rock", "hero", "blast"}));
        QCOMPARE(w.cboSprites->currentText(), QString("blast"));
        // The user-controlled sprite is "hero", index 1 in the sprite list.
        QCOMPARE(w.CurrentGame().UserSprite, 1);

        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Click(w.cmdSave, P("again.gqs"));
        // Saving straight after loading writes the fixture back unchanged.
        QCOMPARE(test::ReadFile(P("again.gqs")), Fixture("rich.gqs"));
    }

    // A script that fails to load starts a new game all the same: what its lines gave before the
    // fault stays, in the game and the window, and a bitmap field of too many names gives nothing.
    // The lists show what Save Script then writes.
    void failedLoadKeepsWhatWasRead_data()
    {
        QTest::addColumn<QByteArray>("script");
        QTest::addColumn<QString>("handle");
        QTest::addColumn<QStringList>("lists");  // background, bitmap and sprite lists: their text
        QTest::addColumn<QStringList>("sprites");  // the sprites the game holds
        // The defaults line cut after its tenth field; each row adds the background field, three
        // fields and the game-bitmap field.
        const QByteArray window = "defaults|True|#w|T|640|480|0|0|0|0|";
        // Sprite "c" loads, then "d" has too few fields; the bitmap "x" read from the defaults
        // line stays, and the background list shows neither entries nor its placeholder.
        QTest::newRow("bad sprite record")
            << QByteArray("defaults|True|#bad|T|640|480|0|0|0|0||0|0|0|x.bmp \r\n"
                          "sprite|c||1|1|0|0|Normal|100|1|1|0|||\r\nsprite|d|x|1|1|0|0|Normal|100|1\r\n")
            << "#bad" << QStringList{"", "x", "c"} << QStringList{"c"};
        // "99" makes the defaults line fail after its background field was read, so "sky" stays
        // and the bitmap field is never reached.
        QTest::newRow("defaults bad after its backgrounds")
            << window + "sky.bmp |0|99|0|x.bmp \r\n" << "#w" << QStringList{"sky", "no bitmaps yet", "no sprites yet"}
            << QStringList{};
        // 21 names are over the 20-background limit, so the field gives no entries, and the load
        // ends before the bitmap field.
        QTest::newRow("21 backgrounds")
            << window + Numbered("b%1.bmp ", 21).join("").toLatin1() + "|0|0|0|x.bmp \r\n" << "#w"
            << QStringList{"no backgound bitmaps", "no bitmaps yet", "no sprites yet"} << QStringList{};
        // 201 names are over the 200-bitmap limit, so the field gives nothing, while the
        // backgrounds read before it stay.
        QTest::newRow("201 game bitmaps")
            << window + "sky.bmp |0|0|0|" + Numbered("g%1.bmp ", 201).join("").toLatin1() + "\r\n" << "#w"
            << QStringList{"sky", "no bitmaps yet", "no sprites yet"} << QStringList{};
        // The first 50 sprites load and the 51st fails; the last one kept, s49, is selected.
        QTest::newRow("51 sprites") << Script(Numbered("s%1", 51)) << "#game" << QStringList{"", "", "s49"}
                                    << Numbered("s%1", 50);
        // An empty script makes the test load the temporary folder itself, which cannot be read as
        // a script; all that remains is a new game.
        QTest::newRow("not a file") << QByteArray() << "#game"
                                    << QStringList{"no backgound bitmaps", "no bitmaps yet", "no sprites yet"}
                                    << QStringList{};
    }
    void failedLoadKeepsWhatWasRead()
    {
        QFETCH(QByteArray, script);
        frmGQS w(Links());
        // Sprites "a" and "b" are loaded first, so each row also shows that a failed load drops
        // them.
        Load(w, Script({"a", "b"}));
        const QString path = script.isEmpty() ? dir.path() : P("bad.gqs");
        QVERIFY(script.isEmpty() || test::WriteFile(path, script));
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        Click(w.cmdLoad, path);
        // Whatever the fault, the same critical message is shown.
        QCOMPARE(Texts(boxes.shown), QStringList{"An error occurred while trying to load this file."});
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        QTEST(w.txtHandle->text(), "handle");
        QTEST(QStringList({w.cboBackground->currentText(), w.cboBmps->currentText(), w.cboSprites->currentText()}),
              "lists");
        QStringList sprites;
        for (const SpriteInfo& sprite : w.CurrentGame().Sprites)
            sprites << sprite.Name;
        QTEST(sprites, "sprites");

        // Save Script writes each list's entries, and nothing the lists do not show.
        boxes.answer(vbOK);
        Click(w.cmdSave, P("saved.gqs"));
        const QList<QByteArray> lines = test::ReadFile(P("saved.gqs")).split('\n');
        // Fields 10 and 14 of the saved defaults line hold the background and game-bitmap names,
        // separated by blanks.
        const QList<QByteArray> defaults = lines[0].trimmed().split('|');
        // Turns a field into names by cutting each file at its first dot; for example, "sky.bmp "
        // gives {"sky"}, and the trailing blank gives an empty piece that is dropped.
        const auto names = [](const QByteArray& field) {
            QStringList out;
            for (const QByteArray& file : field.split(' '))
                if (!file.isEmpty())
                    out << QString::fromLatin1(file.left(file.indexOf('.')));
            return out;
        };
        QCOMPARE(names(defaults[10]), Entries(w.cboBackground));
        QCOMPARE(names(defaults[14]), Entries(w.cboBmps));
        QStringList saved;
        // The sprite name is field 1 of each line starting with "sprite|".
        for (const QByteArray& line : lines)
            if (line.startsWith("sprite|"))
                saved << QString::fromLatin1(line.split('|')[1]);
        QCOMPARE(saved, Entries(w.cboSprites));
    }

    void createGameRunsTheInterpreter()
    {
        interpreter = StandIn();
        // The file from an earlier run is removed, so the wait below can only pass on this run's
        // arguments.
        QFile::remove(interpreter + ".args");
        frmGQS w(Links());
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // The games folder does not exist yet, so this first Create Game! fails with an error box
        // and writes nothing.
        Click(w.cmdOkay, P("games/game.bas"));  // no such folder yet: nothing is written
        QCOMPARE(Texts(boxes.shown), QStringList{"One or more errors was encountered while attempting to create "
                                                 "this file and save it to disk."});
        QDir().mkpath(P("games"));
        boxes.shown.clear();
        boxes.answer(vbOK);
        // The second click succeeds; the dialog asks for a .bas file named untitled.BAS.
        const FileDialogRequest asked = Click(w.cmdOkay, P("games/game.bas"));
        QCOMPARE(asked.filter, QString("VUVAR Code (*.bas)|*.BAS"));
        QCOMPARE(asked.fileName, QString("untitled.BAS"));
        // The information text ends with the program's folder, including a trailing slash.
        QCOMPARE(Texts(boxes.shown), QStringList{"Game saved as game.bas.  Be sure that you copy all needed bitmaps "
                                                 "into the same directory as the source code.  That directory is:  " +
                                                 P("games/")});
        QCOMPARE(boxes.shown[0].style, vbInformation);
        // An empty game: the golden program of a new game but for the date line.
        const QByteArray program = test::ReadFile(P("games/game.bas"));
        const QByteArray golden = Fixture("new_game.bas");
        QVERIFY(program.startsWith("'** "));
        // The first line, which begins with "'** ", holds a date, so both texts are compared only
        // from the first CRLF on.
        QCOMPARE(program.mid(program.indexOf("\r\n")), golden.mid(golden.indexOf("\r\n")));
        // The interpreter runs on its own, so the test waits up to five seconds for its arguments
        // file.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(interpreter + ".args"), 5000);
        // The expected file holds the games folder, then -R, then the program path, one per line.
        QCOMPARE(test::ReadFile(interpreter + ".args"), (P("games") + "\n-R\n" + P("games/game.bas") + "\n").toUtf8());
    }

    void createGameMessages_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("path");  // the interpreter's before Create Game!
        QTest::addColumn<bool>("starts");
        QTest::addColumn<bool>("spriteWithoutBitmaps");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("started");
        const QString saved = "Game saved as g.bas.  Be sure that you copy all needed bitmaps into the same "
                              "directory as the source code.  That directory is:  " +
                              dir.path() + "/";
        // This text is added to the end of the saved message, in the same box, whenever no
        // interpreter file is found.
        const QString missing = "\r\n\r\nGame Quillmere cannot find your copy of Razoraz EVOZE to run this program.  "
                                "Set the path in the Options dialog of Quillmere.";
        const QString engine = P("engine/interpreter.sh");
        // Cancel: no file, no message and no start, even with a valid interpreter.
        QTest::newRow("cancelled") << "" << engine << true << false << QStringList{} << 0;
        // "no path" names no file, so the game is saved but never started.
        QTest::newRow("no interpreter") << "g.bas" << "no path" << true << false << QStringList{saved + missing} << 0;
        QTest::newRow("interpreter gone") << "g.bas" << P("engine/gone.sh") << true << false
                                          << QStringList{saved + missing} << 0;
        // A start reported as failed gives no message of its own beyond the saved one.
        QTest::newRow("start fails, said nothing of") << "g.bas" << engine << false << false << QStringList{saved} << 1;
        // A loaded sprite with no frames is warned about first; the game is still saved and
        // started.
        QTest::newRow("sprite without bitmaps")
            << "g.bas" << engine << true << true
            << QStringList{"One or more sprites in this game does not have a bitmap list!", saved} << 1;
    }
    void createGameMessages()
    {
        QFETCH(QString, answer);
        QFETCH(QString, path);
        QFETCH(bool, starts);
        QFETCH(int, started);
        // The interpreter file is put in place for every row; each row then chooses which path the
        // wizard is given.
        StandIn();
        interpreter = path;
        // Removes g.bas from an earlier row, so the existence check reflects only this row.
        QFile::remove(P("g.bas"));
        frmGQS w(Links());
        QFETCH(bool, spriteWithoutBitmaps);
        if (spriteWithoutBitmaps)
            Load(w, Script({"s"}));
        ShellRecorder shell;
        // The recorder notes each start and reports success or failure as the row says.
        shell.succeed = starts;
        ScriptedMsgBox boxes;
        // Three OK answers are queued, more than any row shows, so no box is left without one.
        for (int i = 0; i < 3; ++i)
            boxes.answer(vbOK);
        Click(w.cmdOkay, answer.isEmpty() ? answer : P(answer));
        QTEST(Texts(boxes.shown), "messages");
        QCOMPARE(QFile::exists(P("g.bas")), !answer.isEmpty());
        QCOMPARE(shell.calls.size(), started);
        if (started) {
            QCOMPARE(shell.calls[0].arguments, QStringList({"-R", P("g.bas")}));
            // The program path is passed in its short form.
            QVERIFY(shell.calls[0].paths == PathForm::Short);
        }
    }

    void addingBitmaps_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<int>("after");
        QTest::addColumn<QStringList>("messages");
        // Upper-case ".BMP" is accepted like ".bmp".
        QTest::newRow("several") << "cmdBmps" << 0 << QStringList{"a.bmp", "b.BMP"} << 2 << QStringList{};
        // "readme" is added with an empty name and a warning, between the other two.
        QTest::newRow("one without an extension")
            << "cmdBmps" << 0 << QStringList{"a.bmp", "readme", "b.bmp"} << 3
            << QStringList{"The file name readme has no extension, so the bitmap has no name."};
        // A blank in the file name is refused outright, so the list stays empty.
        QTest::newRow("one with a blank")
            << "cmdAddBackground" << 0 << QStringList{"my sky.bmp"} << 0
            << QStringList{"The bitmap file name my sky.bmp holds a blank or the character \"|\", which a game script "
                           "cannot keep.  Rename the file and add it again."};
        // Three onto 199 ends at 200 with no message; only adding onto a full list gives the limit
        // message, as in the next row.
        QTest::newRow("three onto 199") << "cmdBmps" << 199 << QStringList{"x.bmp", "y.bmp", "z.bmp"} << 200
                                        << QStringList{};
        QTest::newRow("one onto 200") << "cmdBmps" << 200 << QStringList{"x.bmp"} << 200
                                      << QStringList{"Bitmap list is limited to 200 bitmaps."};
        QTest::newRow("one onto 20 backgrounds") << "cmdAddBackground" << 20 << QStringList{"x.bmp"} << 20
                                                 << QStringList{"Background Bitmap list is limited to 20 bitmaps."};
    }
    void addingBitmaps()
    {
        QFETCH(QString, button);
        QFETCH(int, before);
        QFETCH(QStringList, chosen);
        frmGQS w(Links());
        // Finds the button by its object name, as given in the data.
        auto* add = w.findChild<QPushButton*>(button);
        // Only cmdBmps feeds the game-bitmap list; the background button feeds the background
        // list.
        QComboBox* list = button == "cmdBmps" ? w.cboBmps : w.cboBackground;
        // Fills the list first with b0.bmp, b1.bmp and so on, through one multi-select answer.
        if (before)
            Click(add, Several(dir.path(), Numbered("b%1.bmp", before)));
        QCOMPARE(list->count(), before);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // A single choice is answered with a plain path, several with the NUL-joined form.
        const FileDialogRequest asked = Click(add, chosen.size() == 1 ? P(chosen[0]) : Several(dir.path(), chosen));
        // The open dialog allows several files even when only one is chosen.
        QVERIFY(asked.kind == FileDialogRequest::Open && asked.severalFiles);
        QCOMPARE(asked.filter, QString("Bitmaps (*.bmp)|*.BMP"));
        QTEST(list->count(), "after");
        QTEST(Texts(boxes.shown), "messages");
        // After a command the last entry is selected; on an empty list count - 1 is -1, that is,
        // nothing selected.
        QCOMPARE(list->currentIndex(), list->count() - 1);
        // A file name without a dot is added with an empty name.
        if (chosen.contains("readme"))
            QCOMPARE(w.CurrentGame().Bmps[1], (GameBitmap{"readme", ""}));
    }

    void removingBitmaps()
    {
        frmGQS w(Links());
        ScriptedMsgBox boxes;
        // The test queues no answers, so any box shown here and in the next click would be
        // recorded unanswered.
        QTest::mouseClick(w.cmdRemoveBmp, Qt::LeftButton);  // empty list: nothing asked
        Click(w.cmdAddBackground, Several(dir.path(), {"sky.bmp", "sea.bmp", "sun.bmp"}));
        // Typed text leaves no entry selected, so the next Remove has nothing to act on.
        w.cboBackground->setEditText("typed");
        QTest::mouseClick(w.cmdRemoveBackground, Qt::LeftButton);  // nothing selected: nothing asked
        QVERIFY(boxes.shown.isEmpty());
        w.cboBackground->setCurrentIndex(0);
        boxes.answer(vbNo);
        QTest::mouseClick(w.cmdRemoveBackground, Qt::LeftButton);
        QCOMPARE(Texts(boxes.shown), QStringList{"Remove sky from list?"});
        // The question is a Yes/No box with the question icon.
        QCOMPARE(boxes.shown[0].style, vbQuestion | vbYesNo);
        w.cboBackground->setCurrentIndex(0);
        boxes.answer(vbYes);
        QTest::mouseClick(w.cmdRemoveBackground, Qt::LeftButton);
        QCOMPARE(Entries(w.cboBackground), QStringList({"sea", "sun"}));
        // After removing "sky", the last remaining entry, "sun", is selected.
        QCOMPARE(w.cboBackground->currentText(), QString("sun"));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // A command that ends early (a cancelled dialog, the limit's message, a list with nothing
    // selected, No to the question) leaves its list as it was: the entries, the text, whether shown
    // at opening or typed over, and the selected entry.
    void endedCommandsLeaveTheListAsItWas_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("entries");         // b0.bmp, b1.bmp, ... added before
        QTest::addColumn<int>("selected");        // the entry chosen, TypedOver or AsShown
        QTest::addColumn<QString>("dialog");      // the open dialog's answer; null: no dialog
        QTest::addColumn<QStringList>("messages");  // each answered No or OK
        const QStringList none;
        // An empty dialog answer is a cancel; a null one means no dialog is expected.
        QTest::newRow("Add Bmp cancelled") << "cmdBmps" << 0 << AsShown << "" << none;
        QTest::newRow("+ cancelled") << "cmdAddBackground" << 0 << AsShown << "" << none;
        QTest::newRow("+ cancelled over typed text") << "cmdAddBackground" << 3 << TypedOver << "" << none;
        // 20 is the background limit, so the answer x.bmp is refused with the limit message.
        QTest::newRow("+ onto 20, the first selected")
            << "cmdAddBackground" << 20 << 0 << "x.bmp"
            << QStringList{"Background Bitmap list is limited to 20 bitmaps."};
        QTest::newRow("- on the empty list") << "cmdRemoveBackground" << 0 << AsShown << QString() << none;
        QTest::newRow("- over typed text") << "cmdRemoveBackground" << 3 << TypedOver << QString() << none;
        QTest::newRow("No to -") << "cmdRemoveBackground" << 3 << 1 << QString() << QStringList{"Remove b1 from list?"};
        QTest::newRow("Remove on the empty list") << "cmdRemoveBmp" << 0 << AsShown << QString() << none;
        QTest::newRow("Remove over typed text") << "cmdRemoveBmp" << 3 << TypedOver << QString() << none;
        QTest::newRow("No to Remove") << "cmdRemoveBmp" << 3 << 0 << QString() << QStringList{"Remove b0 from list?"};
    }
    void endedCommandsLeaveTheListAsItWas()
    {
        QFETCH(QString, button);
        QFETCH(int, entries);
        QFETCH(int, selected);
        QFETCH(QString, dialog);
        QFETCH(QStringList, messages);
        frmGQS w(Links());
        // Both button names for the game-bitmap list contain "Bmp"; neither background button
        // does.
        const bool bmps = button.contains("Bmp");
        QComboBox* list = bmps ? w.cboBmps : w.cboBackground;
        if (entries)
            Click(bmps ? w.cmdBmps : w.cmdAddBackground, Several(dir.path(), Numbered("b%1.bmp", entries)));
        // A row gives a real index, types "zzz" over the text, or keeps the state left by opening
        // or adding.
        if (selected >= 0)
            list->setCurrentIndex(selected);
        else if (selected == TypedOver)
            list->setEditText("zzz");
        const QStringList entriesBefore = Entries(list);
        const int indexBefore = list->currentIndex();
        const QString textBefore = list->currentText();

        ScriptedMsgBox boxes;
        for (const QString& message : messages)
            boxes.answer(message.startsWith("Remove ") ? vbNo : vbOK);
        ScriptedFileDialog dialogs;
        // An answer is queued only when a dialog is expected, so the count check below catches any
        // dialog that should not have appeared.
        if (!dialog.isNull())
            dialogs.answer(dialog.isEmpty() ? dialog : P(dialog));
        QTest::mouseClick(w.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(dialogs.shown.size(), dialog.isNull() ? 0 : 1);
        QCOMPARE(Texts(boxes.shown), messages);
        QCOMPARE(Entries(list), entriesBefore);
        QCOMPARE(list->currentIndex(), indexBefore);
        QCOMPARE(list->currentText(), textBefore);
    }

    void addingSprites()
    {
        frmGQS w(Links());
        {
            ScriptedMsgBox boxes;
            boxes.answer(vbOK);
            // An empty name cancels without a message, while "a|b" is refused because of the bar.
            AddSprite(w, "");  // Cancel
            AddSprite(w, "a|b");
            QCOMPARE(Texts(boxes.shown), QStringList{GameScriptRefusal});
        }
        QVERIFY(w.CurrentGame().Sprites.isEmpty());
        // A blank is allowed in a sprite name, and rejecting the properties dialog still keeps the
        // sprite.
        AddSprite(w, "big one", [](dlgSprite* d) { d->reject(); });  // kept as typed, with a new sprite's values
        SpriteInfo added;
        added.Name = "big one";
        QCOMPARE(w.CurrentGame().Sprites, QVector<SpriteInfo>{added});

        // Loading replaces "big one" with 50 sprites, the limit.
        Load(w, Script(Numbered("s%1", 50)));
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ScriptedInputBox names;
        QTest::mouseClick(w.cmdSprite, Qt::LeftButton);
        // The double space is part of the expected wording.
        QCOMPARE(Texts(boxes.shown), QStringList{"You have reached the limit of  50 per game.  You cannot add more sprites!"});
        QCOMPARE(boxes.shown[0].style, vbOKOnly);
        // At the limit the name box is never shown.
        QVERIFY(names.shown.isEmpty());
    }

    void editingSprites()
    {
        frmGQS w(Links());
        Load(w, Script({"a", "b"}));
        w.cboSprites->setCurrentIndex(0);
        QString title;
        OnModal<dlgSprite>([&title](dlgSprite* d) {
            title = d->windowTitle();
            ScriptedInputBox names;
            names.answers.enqueue("c");
            // Command1 asks for a new name through the input box; the rename holds even though the
            // dialog is then rejected.
            QTest::mouseClick(d->Command1, Qt::LeftButton);
            d->reject();
        });
        QTest::mouseClick(w.cmdEditSprite, Qt::LeftButton);
        QCOMPARE(title, QString("Sprite Properties - a"));
        QCOMPARE(Entries(w.cboSprites), QStringList({"c", "b"}));  // renamed at once
        w.cboSprites->setEditText("typed");
        // No modal act is set here, so a dialog that came up would hold the test until it timed
        // out.
        QTest::mouseClick(w.cmdEditSprite, Qt::LeftButton);  // nothing selected: no dialog
    }

    // A bitmap whose file has no extension has no name: the wizard keeps it in its list, as the
    // script does, but Sprite Properties offers only named bitmaps as frames.
    void namelessBitmapIsNoFrame()
    {
        frmGQS w(Links());
        QVERIFY(test::WriteFile(P("noext.gqs"), "defaults|True|#w|T|640|480|0|0|0|0||0|0|0|noext a.bmp \r\n"
                                                "sprite|hero||1|1|0|0|Normal|100|1|1|0|||\r\n"));
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // A bitmap without an extension gives a warning, not the load failure, and loading goes
        // on.
        Click(w.cmdLoad, P("noext.gqs"));
        QCOMPARE(Texts(boxes.shown), QStringList{"The file name noext has no extension, so the bitmap has no name."});
        QCOMPARE(Entries(w.cboBmps), QStringList({"", "a"}));
        QStringList offered;
        OnModal<dlgSprite>([&offered](dlgSprite* d) {
            for (int i = 0; i < d->lstBmps->count(); ++i)
                offered << d->lstBmps->item(i)->text();
            d->reject();
        });
        // "hero" is the only sprite loaded, so it is the selected one the editor opens.
        QTest::mouseClick(w.cmdEditSprite, Qt::LeftButton);
        QCOMPARE(offered, QStringList{"a"});
    }

    void removingSprites_data()
    {
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("user");
        // Removing a sprite before the user-controlled one moves its index down by one.
        QTest::newRow("before the user sprite") << 0 << QStringList{"B", "C"} << 0;
        // Removing the user-controlled sprite itself leaves -1, none.
        QTest::newRow("the user sprite") << 1 << QStringList{"A", "C"} << -1;
        QTest::newRow("after it") << 2 << QStringList{"A", "B"} << 1;
    }
    // Removing a sprite asks no question, unlike removing a bitmap.
    void removingSprites()
    {
        QFETCH(int, removed);
        frmGQS w(Links());
        Load(w, Script({"A", "B", "C"}, 1));
        w.cboSprites->setCurrentIndex(removed);
        ScriptedMsgBox boxes;
        QTest::mouseClick(w.cmdRemoveSprite, Qt::LeftButton);
        QVERIFY(boxes.shown.isEmpty());
        QTEST(Entries(w.cboSprites), "left");
        QTEST(w.CurrentGame().UserSprite, "user");
    }

    void typedTextFollowsTheGame()
    {
        frmGQS w(Links());
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // The bar is refused with a message and never reaches the text box, while "x" is taken and
        // goes into the game at once.
        QTest::keyClicks(w.txtTitle, "x|");
        QCOMPARE(w.txtTitle->text(), QString("Game Titlex"));
        QCOMPARE(w.CurrentGame().Window.Title, QString("Game Titlex"));
        QCOMPARE(Texts(boxes.shown), QStringList{GameScriptRefusal});
        w.optStyle[1]->click();
        w.chkControl[1]->click();
        w.chkScroll->click();
        QVERIFY(w.cboScroll[1]->isEnabled());
        const GameWindow& window = w.CurrentGame().Window;
        // The second style clears Plain, the second control box sets Mouse to 1, and the scroll
        // box sets Scroll to 1 and enables the step boxes.
        QVERIFY(!window.Plain && window.Mouse == 1 && window.Scroll == 1);
    }

    void toolWindowsCloseWithTheWizard()
    {
        QWidget previewer;
        int opened = 0, closed = 0;
        GameWizardLinks links = Links();
        // The previewer link shows a plain widget, so a window is left open when the wizard
        // closes.
        links.bitmapPreviewer = [&] {
            ++opened;
            previewer.show();
        };
        links.maskMaker = [&] { ++opened; };
        links.closeToolWindows = [&] { ++closed; };
        // Deleted on close; the QPointer turns null once the widget is gone.
        QPointer<frmGQS> w = new frmGQS(links);
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        // With the links above set, the first two tool buttons are enabled and the third stays
        // disabled.
        QVERIFY(w->cmdTools[0]->isEnabled() && w->cmdTools[1]->isEnabled() && !w->cmdTools[2]->isEnabled());
        QTest::mouseClick(w->cmdTools[0], Qt::LeftButton);
        // A second click calls the link again, so two openings are counted.
        QTest::mouseClick(w->cmdTools[0], Qt::LeftButton);
        QCOMPARE(opened, 2);
        QCOMPARE(closed, 0);
        // Escape closes the wizard, which asks closeToolWindows once to close the tools.
        QTest::keyClick(w, Qt::Key_Escape);
        QCOMPARE(closed, 1);
        // The deletion happens later in the event loop, so the test waits for it.
        QTRY_VERIFY(w.isNull());
    }

    void reopeningStartsEmpty()
    {
        frmGQS w(Links());
        w.show();
        Load(w, Fixture("rich.gqs"));
        // Cancel hides the wizard without deleting it.
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        w.show();
        // Showing it again gives an empty game, with the loaded sprites and bitmaps gone.
        QVERIFY(w.CurrentGame().Sprites.isEmpty() && w.CurrentGame().Bmps.isEmpty());
        QCOMPARE(w.txtHandle->text(), QString("#game"));
        QCOMPARE(w.cboSprites->currentText(), QString("no sprites yet"));
    }
};

QM_TEST_MAIN(tst_frmGQS)
#include "tst_frmGQS.moc"
