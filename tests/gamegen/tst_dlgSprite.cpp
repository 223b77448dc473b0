// The sprite properties dialog: what it shows of a sprite, what OK stores and Cancel keeps,
// renaming, the bitmap lists' drag and drop and the one user-controlled sprite.
#include "TestEnv.h"

#include "gamegen/dlgSprite.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>

using namespace qm;
using namespace qm::test;

namespace {
// Three game bitmaps and the sprites given.
Game WithSprites(const QVector<SpriteInfo>& sprites)
{
    Game game;
    game.Bmps = {{"ship.bmp", "ship"}, {"rock.bmp", "rock"}, {"alien.bmp", "alien"}};
    game.Sprites = sprites;
    // As in the reader, the last sprite whose User is 1 becomes UserSprite.
    for (int i = 0; i < sprites.size(); ++i)
        if (sprites[i].User == 1)
            game.UserSprite = i;
    return game;
}

SpriteInfo Named(const QString& name)
{
    SpriteInfo s;
    s.Name = name;
    return s;
}

int Chosen(const QVector<QRadioButton*>& options)
{
    // Returns the index of the checked option, or -1 when none is checked.
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return -1;
}

QStringList Entries(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Drops a drag that began in the list named `source` on `target`.
void Drop(QListWidget* target, const QString& source)
{
    QMimeData data;
    // The drag's source is passed as the list name stored under dlgSprite::DragFormat, so the drop
    // does not need a real drag.
    data.setData(dlgSprite::DragFormat, source.toUtf8());
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Item views take drag and drop events on their viewport, so the enter and drop events are
    // sent there and not to the list itself.
    QCoreApplication::sendEvent(target->viewport(), &enter);
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target->viewport(), &drop);
}

void Select(QListWidget* list, const QString& entry)
{
    // value(0) is null when no entry matches, and that clears the current item.
    list->setCurrentItem(list->findItems(entry, Qt::MatchExactly).value(0));
}
} // namespace

class tst_dlgSprite : public QObject {
    Q_OBJECT
private slots:
    void newSpriteOpensWithDefaults()
    {
        Game game = WithSprites({Named("hero")});
        dlgSprite dialog(game, 0, {});
        QCOMPARE(dialog.windowTitle(), QString("Sprite Properties"));
        // A new sprite opens with the first orient option and the second scale and cycle options.
        QCOMPARE(Chosen(dialog.optOrient), 0);
        QCOMPARE(Chosen(dialog.optScale), 1);
        QCOMPARE(Chosen(dialog.optCycle), 1);
        QCOMPARE(dialog.chkVisible->checkState(), Qt::Checked);
        QCOMPARE(dialog.chkUser->checkState(), Qt::Unchecked);
        QCOMPARE(QStringList({dialog.txtX->text(), dialog.txtY->text(), dialog.txtAutoX->text(), dialog.txtAutoY->text()}),
                 QStringList({"100", "100", "0", "0"}));
        QVERIFY(dialog.txtAutoX->isEnabled());
        QCOMPARE(dialog.lstSpriteBmps->count(), 0);
        // The available bitmaps are listed sorted by name, not in the game's order of ship, rock,
        // alien.
        QCOMPARE(Entries(dialog.lstBmps), QStringList({"alien", "rock", "ship"}));
    }

    void opensFromRecord_data()
    {
        QTest::addColumn<SpriteInfo>("sprite");
        QTest::addColumn<int>("orient");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("cycle");
        QTest::addColumn<bool>("autoMove");
        QTest::addColumn<QStringList>("frames");
        QTest::newRow("user sprite, odd case and scale")
            << SpriteInfo{"s", "a b a", 1, 2, 3, 4, "normal", 120, 1, -1, 1} << 0 << 1 << 2 << false
            << QStringList{"a", "b", "a"};
        QTest::newRow("every last choice") << SpriteInfo{"s", "x", 0, 0, 0, 0, "ROTATE180", 200, 0, 2, 0} << 3 << 3
                                           << 3 << true << QStringList{"x"};
        // The unknown orient "Sideways" falls back to option 0 and the unknown cycle 7 to option
        // 1.
        QTest::newRow("unknown values") << SpriteInfo{"s", "", 0, 0, 0, 0, "Sideways", 75, 1, 7, 0} << 0 << 0 << 1
                                        << true << QStringList{};
        // The frame list is split at every blank, so " a  b" gives the empty entries "", "a", "",
        // "b".
        QTest::newRow("stray blanks") << SpriteInfo{"s", " a  b", 0, 0, 0, 0, "Flip", 75, 1, 0, 0} << 2 << 0 << 0
                                      << true << QStringList{"", "a", "", "b"};
    }
    void opensFromRecord()
    {
        QFETCH(SpriteInfo, sprite);
        Game game = WithSprites({sprite});
        dlgSprite dialog(game, 0, {});
        QTEST(Chosen(dialog.optOrient), "orient");
        QTEST(Chosen(dialog.optScale), "scale");
        QTEST(Chosen(dialog.optCycle), "cycle");
        QTEST(dialog.txtAutoY->isEnabled(), "autoMove");
        QTEST(Entries(dialog.lstSpriteBmps), "frames");
        QCOMPARE(dialog.chkVisible->isChecked(), sprite.Visible == 1);
    }

    void okStoresTheControls()
    {
        SpriteInfo sprite{"s", "", 1, 2, 7, 8, "normal", 120, 1, 1, 0};
        Game game = WithSprites({sprite});
        dlgSprite dialog(game, 0, {});
        // Storing the untouched dialog turns "normal" into "Normal" and the scale 120 into 100,
        // the value of the option that was shown.
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);  // untouched: the odd values come back as chosen
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(game.Sprites[0].Orient, QString("Normal"));
        QCOMPARE(game.Sprites[0].Scale, qint16(100));

        dlgSprite again(game, 0, {});
        again.optOrient[2]->click();
        again.optScale[2]->click();
        again.optCycle[3]->click();
        again.chkVisible->click();
        again.txtX->setText("12abc");
        again.txtY->setText("2.5");
        again.txtAutoX->setText("40000");
        again.txtAutoY->setText("-3");
        QTest::mouseClick(again.OKButton, Qt::LeftButton);
        // "12abc" gives 12 and "2.5" gives 2, while "40000" is too large, so the old 7 stays.
        // Orient option 2 is Flip, scale option 2 is 150, cycle option 3 is 2, and the click
        // clears Visible to 0.
        const SpriteInfo stored{"s", "", 12, 2, 7, -3, "Flip", 150, 0, 2, 0};
        QVERIFY(game.Sprites[0] == stored);
    }

    void cancelKeepsTheRecordButNotARename()
    {
        Game game = WithSprites({Named("hero")});
        const Game before = game;
        int refills = 0;
        dlgSprite dialog(game, 0, [&refills] { ++refills; });
        dialog.optOrient[1]->click();
        dialog.txtX->setText("5");
        ScriptedInputBox names;
        names.answers.enqueue("bolt");
        // Command1 asks for a new name and stores it in the game right away, so Escape keeps
        // "bolt" but drops the orient and position edits; the callback runs once for the rename.
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        Game expected = before;
        expected.Sprites[0].Name = "bolt";
        QVERIFY(game == expected);
        QCOMPARE(refills, 1);
    }

    void rename_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("refused");
        QTest::newRow("plain") << "bolt" << "bolt" << false;
        // Names with a blank, semicolon, quote, tab or line break are stored as "InvalidName"
        // without a message.
        QTest::newRow("two words") << "big ship" << "InvalidName" << false;
        QTest::newRow("semicolon") << "a;b" << "InvalidName" << false;
        QTest::newRow("quote") << "a\"b" << "InvalidName" << false;
        QTest::newRow("tab") << "a\tb" << "InvalidName" << false;
        QTest::newRow("line feed") << "a\nb" << "InvalidName" << false;
        QTest::newRow("line break") << "a\r\nb" << "InvalidName" << false;
        QTest::newRow("bar and blank") << "a |b" << "InvalidName" << false;
        // An answer of blanks only, like an empty (cancelled) answer, keeps the old name, but a
        // tab alone becomes InvalidName.
        QTest::newRow("blanks only") << "   " << "hero" << false;
        QTest::newRow("tab only") << "\t" << "InvalidName" << false;
        QTest::newRow("cancelled") << "" << "hero" << false;
        // A bar alone is refused with one message box and the name kept, while a bar with a blank
        // becomes InvalidName with no box.
        QTest::newRow("bar") << "a|b" << "hero" << true;
    }
    void rename()
    {
        QFETCH(QString, answer);
        QFETCH(QString, name);
        QFETCH(bool, refused);
        Game game = WithSprites({Named("hero")});
        dlgSprite dialog(game, 0, {});
        ScriptedInputBox names;
        names.answers.enqueue(answer);
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(dialog.Command1, Qt::LeftButton);
        QCOMPARE(names.shown.size(), 1);
        QCOMPARE(names.shown[0].title, QString("Add a Sprite"));
        QCOMPARE(names.shown[0].prompt, QString("Please type a new name for this sprite."));
        QCOMPARE(names.shown[0].defaultText, QString("SpriteName"));
        QCOMPARE(game.Sprites[0].Name, name);
        // The title gains " - " and the new name only when the name changed.
        QCOMPARE(dialog.windowTitle(), name == "hero" ? QString("Sprite Properties") : "Sprite Properties - " + name);
        QCOMPARE(boxes.shown.size(), refused ? 1 : 0);
    }

    void dragAndDropBuildsTheFrames()
    {
        Game game = WithSprites({Named("hero")});
        dlgSprite dialog(game, 0, {});
        for (const char* frame : {"ship", "rock", "ship"}) {
            Select(dialog.lstBmps, frame);
            // The source name's case does not matter, so "LSTBMPS" still adds the selected bitmap
            // as a frame, and a bitmap may appear more than once.
            Drop(dialog.lstSpriteBmps, "LSTBMPS");
        }
        QCOMPARE(Entries(dialog.lstSpriteBmps), QStringList({"ship", "rock", "ship"}));
        // A drop on the list it came from changes nothing.
        Drop(dialog.lstSpriteBmps, "lstSpriteBmps");  // dropped where it began
        Drop(dialog.lstBmps, "lstBmps");
        QCOMPARE(dialog.lstSpriteBmps->count(), 3);
        dialog.lstSpriteBmps->setCurrentRow(1);
        // A drag from the frames to the bitmap list removes the current frame, row 1 ("rock"); the
        // bitmap list keeps its three entries.
        Drop(dialog.lstBmps, "lstSpriteBmps");
        QCOMPARE(Entries(dialog.lstSpriteBmps), QStringList({"ship", "ship"}));
        QCOMPARE(dialog.lstBmps->count(), 3);
        dialog.lstBmps->clearSelection();
        Drop(dialog.lstSpriteBmps, "lstBmps");  // nothing selected to add
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        // OK stores the frames joined by single blanks.
        QCOMPARE(game.Sprites[0].BmpList, QString("ship ship"));
    }

    void userControl_data()
    {
        QTest::addColumn<int>("user");    // the user-controlled sprite before
        QTest::addColumn<int>("edited");  // the sprite whose box is changed
        QTest::addColumn<int>("answer");  // to the question, 0 when none is expected
        QTest::addColumn<int>("userAfter");
        // Rows: a first tick needs no question, unticking clears the user sprite, and ticking B
        // while A holds the mark asks, with Yes moving the mark and No keeping it.
        QTest::newRow("first one") << -1 << 0 << 0 << 0;
        QTest::newRow("untick") << 0 << 0 << 0 << -1;
        QTest::newRow("another, No") << 0 << 1 << int(vbNo) << 0;
        QTest::newRow("another, Yes") << 0 << 1 << int(vbYes) << 1;
    }
    void userControl()
    {
        QFETCH(int, user);
        QFETCH(int, edited);
        QFETCH(int, answer);
        QFETCH(int, userAfter);
        QVector<SpriteInfo> sprites = {Named("A"), Named("B")};
        if (user >= 0)
            sprites[user].User = 1;
        Game game = WithSprites(sprites);
        dlgSprite dialog(game, edited, {});
        dialog.chkUser->click();
        // A ticked user box disables the automatic movement field.
        QCOMPARE(dialog.txtAutoX->isEnabled(), !dialog.chkUser->isChecked());
        ScriptedMsgBox boxes;
        if (answer)
            boxes.answer(answer);
        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), answer ? 1 : 0);
        if (answer) {
            // The question names the current user sprite and the edited one, each after two
            // blanks.
            QCOMPARE(boxes.shown[0].text, QString("This game already has a user-controlled sprite:  A.  Would you like "
                                                  "to change the user-controlled sprite to be this sprite:  B?"));
            QCOMPARE(boxes.shown[0].style, vbQuestion | vbYesNo);
        }
        QCOMPARE(game.UserSprite, userAfter);
        // Only the sprite at UserSprite carries User 1; the other carries 0.
        QCOMPARE(game.Sprites[0].User, qint16(userAfter == 0));
        QCOMPARE(game.Sprites[1].User, qint16(userAfter == 1));
    }
};

QM_TEST_MAIN(tst_dlgSprite)
#include "tst_dlgSprite.moc"
