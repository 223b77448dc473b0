// The key-code previewer and the ASCII chart windows, and the commands that open them.
#include "TestEnv.h"

#include "editor/CodeWindows.h"
#include "editortools/EditorToolsSupport.h"
#include "tools/KeyTables.h"
#include "tools/frmASCII.h"
#include "tools/frmKey.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextDocument>

using namespace qm;

namespace {
// Drives the key-code previewer and the ASCII chart through real key and mouse events, then checks
// what their labels, lists and text boxes show. Before each test, init opens a fresh previewer
// that deletes itself on close. Cleanup removes it and any chart left open, so every data row
// starts from the initial underscore labels. Press sends each step's press and release to
// whichever widget has the focus at that moment, and Shown reads the three result labels in order.
// The last two tests start the whole program instead, to check the menu commands and how keys meet
// the main window's shortcuts.
struct KeyStep {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    QString text;
};
using KeySteps = QList<KeyStep>;

// Presses and releases each key at the widget that has the focus, as the keyboard would.
void Press(const KeySteps& steps)
{
    for (const KeyStep& step : steps) {
        // The focus widget is looked up again for each step because an earlier key may have moved
        // it; with no focus widget the QVERIFY fails the test and returns from Press at once.
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        QTest::sendKeyEvent(QTest::Press, target, step.key, step.text, step.modifiers);
        QTest::sendKeyEvent(QTest::Release, target, step.key, step.text, step.modifiers);
    }
}

// Puts the three result labels into one list, so a row's expectation is checked in a single
// QCOMPARE that prints both lists on a mismatch.
QStringList Shown(const frmKey& form)
{
    return {form.lblKey[0]->text(), form.lblKey[1]->text(), form.lblKey[2]->text()};
}
} // namespace

// Registers the step list with Qt's meta-type system, which QTest::addColumn and QFETCH need in
// order to store and read it in the data table.
Q_DECLARE_METATYPE(KeySteps)

class TestKeyCodePreviewer : public QObject {
    Q_OBJECT

    QPointer<frmKey> form;

    // The window deletes itself on close and the QPointer member then becomes null, which
    // exitCloses and cleanup rely on; waiting until it is active lets the first key reach its
    // focused control.
    void OpenForm()
    {
        form = new frmKey;
        form->setAttribute(Qt::WA_DeleteOnClose);
        form->show();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

private slots:
    void init() { OpenForm(); }
    void cleanup()
    {
        // Deleting a null pointer does nothing, so tests that already closed the form pass through
        // here; the chart that Open returns is deleted too, so none carries over into the next
        // test.
        delete form.data();
        delete frmASCII::Open();
    }

    void opensWithTables()
    {
        QCOMPARE(form->windowTitle(), QString("Key Code Preview"));
        // Raw text keeps the no-break space of code 160; lines end in paragraph separators.
        const QString lineEnd(QChar::ParagraphSeparator);
        QCOMPARE(form->txtCodes->document()->toRawText(), VirtualKeyTable().replace("\r\n", lineEnd));
        QCOMPARE(form->txtAscii->document()->toRawText(), CharacterCodeTable().replace("\r\n", lineEnd));
        QVERIFY(form->txtAscii->isReadOnly());
        // Focus starts in the character table, which is where Press sends the first keys of each
        // test.
        QCOMPARE(QApplication::focusWidget(), form->txtAscii);
        // Nothing has been pressed yet, so each label still holds its initial underscore.
        QCOMPARE(Shown(*form), (QStringList{"_", "_", "_"}));
        // The labels carry object names with the index in parentheses, so a lookup by name reaches
        // the same widget as the array.
        QCOMPARE(form->findChild<QLabel*>("lblKey(2)"), form->lblKey[2]);
    }

    void keys_data()
    {
        QTest::addColumn<KeySteps>("steps");
        QTest::addColumn<QStringList>("shown");  // keys pressed, character code, virtual-key code
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
        // Three blanks precede a typed character; 97 is the character code of a, and 65 is the key
        // code of the A key whatever the case.
        QTest::newRow("plain letter") << KeySteps{{Qt::Key_A, none, "a"}} << QStringList{"   a", "97", "65"};
        // A modifier name is followed by two blanks; with no character, the character code keeps
        // its initial underscore.
        QTest::newRow("shift alone") << KeySteps{{Qt::Key_Shift, shift, ""}} << QStringList{"Shift  ", "_", "16"};
        // Shift's own press shows "Shift  ", then A adds its three blanks and the letter, giving
        // five blanks between; capital A has character code 65.
        QTest::newRow("shifted letter") << KeySteps{{Qt::Key_Shift, shift, ""}, {Qt::Key_A, shift, "A"}}
                                        << QStringList{"Shift     A", "65", "65"};
        // A key without text clears the keys label but leaves the previous character code, 97,
        // while the key code moves to 37.
        QTest::newRow("arrow keeps the character code") << KeySteps{{Qt::Key_A, none, "a"}, {Qt::Key_Left, none, ""}}
                                                        << QStringList{"", "97", "37"};
        QTest::newRow("function key with control and alt")
            << KeySteps{{Qt::Key_F5, Qt::ControlModifier | Qt::AltModifier, ""}} << QStringList{"Ctrl  Alt  ", "_", "116"};
        // The modifiers are given as Alt, Shift, Control, yet they are shown as Shift, Ctrl, Alt.
        QTest::newRow("all modifiers in order")
            << KeySteps{{Qt::Key_Home, Qt::AltModifier | Qt::ShiftModifier | Qt::ControlModifier, ""}}
            << QStringList{"Shift  Ctrl  Alt  ", "_", "36"};
        // With the keypad flag, the digit 5 keeps character code 53 but gets key code 101, since
        // keypad digits run from 96.
        QTest::newRow("keypad digit") << KeySteps{{Qt::Key_5, Qt::KeypadModifier, "5"}} << QStringList{"   5", "53", "101"};
        // The euro sign is reported by its code-page value 128, not its Unicode value, and the E
        // key keeps key code 69.
        QTest::newRow("euro sign") << KeySteps{{Qt::Key_E, none, QString(QChar(0x20AC))}}
                                   << QStringList{QString("   ") + QChar(0x20AC), "128", "69"};
        // The escape character cannot be shown, so the keys label shows the placeholder square
        // while both codes are 27.
        QTest::newRow("escape") << KeySteps{{Qt::Key_Escape, none, "\x1b"}}
                                << QStringList{QString("   ") + QChar(0x25A1), "27", "27"};
        // Only the last key shows: after Tab, b's own values replace whatever Tab left in the
        // labels.
        QTest::newRow("tab stays a key") << KeySteps{{Qt::Key_Tab, none, "\t"}, {Qt::Key_B, none, "b"}}
                                         << QStringList{"   b", "98", "66"};
    }
    void keys()
    {
        QFETCH(KeySteps, steps);
        QFETCH(QStringList, shown);
        Press(steps);
        QCOMPARE(Shown(*form), shown);
        // The window must stay open after every row, Escape included.
        QVERIFY(form->isVisible());
    }

    void keysInEveryControl()
    {
        // The code table is a second text box; keys typed there must update the labels just the
        // same.
        form->txtCodes->setFocus();
        QCOMPARE(QApplication::focusWidget(), form->txtCodes);
        Press({{Qt::Key_Z, Qt::NoModifier, "z"}});
        QCOMPARE(Shown(*form), (QStringList{"   z", "122", "90"}));
        form->cmdDone->setFocus();
        // A key the button leaves unused travels on to the window; it is still shown once.
        Press({{Qt::Key_Q, Qt::NoModifier, "q"}});
        QCOMPARE(Shown(*form), (QStringList{"   q", "113", "81"}));
        // Escape with the button focused must leave the window open, as the check below requires.
        Press({{Qt::Key_Escape, Qt::NoModifier, "\x1b"}});
        QCOMPARE(form->lblKey[2]->text(), QString("27"));
        QVERIFY(form->isVisible());
    }

    void exitCloses()
    {
        QTest::mouseClick(form->cmdDone, Qt::LeftButton);
        // Deletion on close is deferred, so the check retries until the event loop has destroyed
        // the window and nulled the pointer.
        QTRY_VERIFY(!form);
    }

    void chartFromPreviewerReplacesOpenChart()
    {
        // Command1 opens the chart as a top-level window with no parent, which frmASCII::Open then
        // returns.
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        QPointer<frmASCII> first = frmASCII::Open();
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), nullptr);
        // Moving off row 0 lets the test tell a fresh chart from the old one.
        first->lst64->setCurrentRow(10);
        QTest::mouseClick(form->Command1, Qt::LeftButton);
        // No events run between the click and this check, so the old chart must be destroyed
        // during the click itself.
        QVERIFY(!first);
        QVERIFY(frmASCII::Open());
        // The replacement chart starts back at the first row.
        QCOMPARE(frmASCII::Open()->lst64->currentRow(), 0);
        QVERIFY(form->isVisible());
    }

    void chartZoomsChosenCharacter()
    {
        // ShowChart opens a chart without a parent and returns it; cleanup deletes it through
        // Open.
        frmASCII* chart = frmASCII::ShowChart(nullptr);
        QCOMPARE(chart->windowTitle(), QString("ASCII Chart - Printable Characters - Click or Scroll to Zoom"));
        QCOMPARE(chart->lst64->item(0)->text(), QString("33  !"));
        QCOMPARE(chart->lst64->currentRow(), 0);
        QCOMPARE(chart->txtChar->text(), QString("!"));
        QVERIFY(chart->txtChar->isReadOnly());
        QCOMPARE(chart->txtChar->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        // Rows start at code 33, so code 126 is row 93; scrolling it into view first puts its
        // rectangle inside the viewport for the click.
        chart->lst64->scrollToItem(chart->lst64->item(126 - 33));
        QTest::mouseClick(chart->lst64->viewport(), Qt::LeftButton, {},
                          chart->lst64->visualItemRect(chart->lst64->item(126 - 33)).center());
        QCOMPARE(chart->txtChar->text(), QString("~"));

        chart->lst64->setFocus();
        // Down from code 126 selects code 127.
        QTest::keyClick(chart->lst64, Qt::Key_Down);
        QCOMPARE(chart->txtChar->text(), QString(QChar(0x25A1)));  // 127 has no character
        chart->lst64->setCurrentRow(160 - 33);
        QCOMPARE(chart->txtChar->text(), QString(QChar(0xA0)));  // only blanks are trimmed
        // Setting the row from code, without a click or a key, also updates the zoomed character.
        chart->lst64->setCurrentRow(100 - 33);
        QCOMPARE(chart->txtChar->text(), QString("d"));
    }

    void menuCommands()
    {
        // The full program is started, so the test's own previewer is deleted first to leave only
        // the one the menu opens.
        delete form.data();
        test::StartProgram();
        QAction* keyCode = MainForm->Action("mnuToolKeyCode");
        QAction* ascii = MainForm->Action("mnuToolAscii");
        QVERIFY(keyCode && keyCode->isEnabled());
        QVERIFY(ascii && ascii->isEnabled());

        keyCode->trigger();
        QList<frmKey*> open = test::OpenWindows<frmKey>();
        QCOMPARE(open.size(), 1);
        QPointer<frmKey> previewer = open.first();
        // Opened from the menu, the previewer is owned by the main window and is modeless, unlike
        // the unparented window that init opens.
        QCOMPARE(previewer->parentWidget(), static_cast<QWidget*>(MainForm));
        QVERIFY(!previewer->isModal());
        keyCode->trigger();  // a second time only brings it to the front
        QCOMPARE(test::OpenWindows<frmKey>(), QList<frmKey*>{previewer.data()});

        ascii->trigger();
        // The chart opened from the menu is owned by the main window; a second trigger returns the
        // same window.
        QPointer<frmASCII> chart = frmASCII::Open();
        QVERIFY(chart && chart->isVisible());
        QCOMPARE(chart->parentWidget(), static_cast<QWidget*>(MainForm));
        ascii->trigger();
        QCOMPARE(frmASCII::Open(), chart.data());

        // The previewer's button still replaces the menu's chart, and the new chart has no parent.
        QTest::mouseClick(previewer->Command1, Qt::LeftButton);
        QVERIFY(!chart);
        QCOMPARE(frmASCII::Open()->parentWidget(), nullptr);
        QVERIFY(previewer->isVisible());
        previewer->close();
        // Closing must lead to the window's deletion, which QTRY waits for.
        QTRY_VERIFY(!previewer);
    }

    // Opened from the menu beside a code window, the previewer takes each key before its focused
    // control, but the main window's shortcuts take theirs first: F5 runs the active code, F1
    // opens the help, and Ctrl+B comments the line, the previewer showing only the Ctrl press.
    // With the previewer open beside a code window, every key comes to the previewer before the
    // control that has the focus, and no shortcut of the main window takes one: F5 runs nothing,
    // F1 opens no help, Ctrl+B comments nothing, Ctrl+F finds nothing, F2 inserts no keyword, and
    // each key shows its virtual-key code.
    void keysComeToThePreviewerBeforeTheMainWindowsShortcuts()
    {
        delete form.data();
        test::StartProgram();
        // A code window holding one line gives Run, Comment and Find something to act on, so a
        // shortcut that did reach the main window would show in the spies.
        MainForm->Windows().Open(QString(), "x = 1\r\n");
        MainForm->Action("mnuToolKeyCode")->trigger();
        QPointer<frmKey> previewer = test::OpenWindows<frmKey>().value(0);
        QVERIFY(previewer);
        // The focus reaches the character table only after the window activates, hence the
        // retrying compare.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(previewer->txtAscii));
        QList<QSignalSpy*> commands;
        // Each spy counts the triggers of one main-window command whose shortcut is pressed below.
        for (const char* name : {"mnuRun", "mnuHelpContents", "mnuEditComment", "mnuEditFind", "mnuEditInsert"})
            commands << new QSignalSpy(MainForm->Action(name), &QAction::triggered);
        const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
        Press({{Qt::Key_A, none, "a"}, {Qt::Key_Left, none, ""}});
        QCOMPARE(Shown(*previewer), (QStringList{"", "97", "37"}));
        Press({{Qt::Key_F5, none, ""}});
        // F5 sets the key code to 116 and leaves the character code at 97.
        QCOMPARE(Shown(*previewer), (QStringList{"", "97", "116"}));
        Press({{Qt::Key_F1, none, ""}});
        QCOMPARE(Shown(*previewer), (QStringList{"", "97", "112"}));
        // With Control held, B arrives with control character 2 as its text; the keys label must
        // begin with the Ctrl name, and the key code is that of B.
        Press({{Qt::Key_Control, ctrl, ""}, {Qt::Key_B, ctrl, "\x02"}});
        QVERIFY(previewer->lblKey[0]->text().startsWith("Ctrl  "));
        QCOMPARE(previewer->lblKey[2]->text(), QString("66"));
        Press({{Qt::Key_F, ctrl, "\x06"}});
        QCOMPARE(previewer->lblKey[2]->text(), QString("70"));
        Press({{Qt::Key_F2, none, ""}});
        QCOMPARE(previewer->lblKey[2]->text(), QString("113"));
        // A zero count on every spy shows that none of the commands fired.
        for (QSignalSpy* command : std::as_const(commands))
            QCOMPARE(command->count(), 0);
        qDeleteAll(commands);
        QVERIFY(previewer->isVisible());
        previewer->close();
        // Closes the code window and any others the program opened, so no windows carry over into
        // later tests.
        test::CloseAllWindows();
    }
};

QM_TEST_MAIN(TestKeyCodePreviewer)
#include "tst_KeyCodePreviewer.moc"
