// The array maker: name fixing, the generated code and the window's Add, Create and Cancel.
#include "TestEnv.h"

#include "tools/ArrayCode.h"
#include "tools/frmArray.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace qm;

// Tests the pure name-fixing and code-making functions, then drive the window itself with keys and
// mouse clicks, using a scripted message box for the dialogs.
class tst_ArrayMaker : public QObject {
    Q_OBJECT

    static void AddItems(frmArray& w, const QStringList& items)
    {
        for (const QString& item : items) {
            QTest::keyClicks(w.Text2, item);
            // Each Return adds the typed item and clears the field, as createAndExit checks.
            QTest::keyClick(w.Text2, Qt::Key_Return);  // Enter presses "Add Item"
        }
    }

private slots:
    void fixArrayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("fixed");
        QTest::newRow("numeric plain") << "n" << true << "n(";
        // A numeric name is cut at its first parenthesis and gets "(": "values(10)" becomes
        // "values" and then "values(".
        QTest::newRow("numeric drops after paren") << "values(10)" << true << "values(";
        QTest::newRow("numeric keeps dollar") << "Array$" << true << "Array$(";
        QTest::newRow("numeric dollar and paren") << "a$(3" << true << "a$(";
        QTest::newRow("string plain") << "names" << false << "names$(";
        // A string name without "$" is cut at the parenthesis and gets "$(": "names(5)" gives
        // "names$(".
        QTest::newRow("string paren") << "names(" << false << "names$(";
        QTest::newRow("string paren with bound") << "names(5)" << false << "names$(";
        QTest::newRow("string dollar") << "names$" << false << "names$(";
        // A string name that already has both "$" and "(" is returned as it is.
        QTest::newRow("string dollar and paren unchanged") << "a$b(x" << false << "a$b(x";
        QTest::newRow("string default name") << "Array$" << false << "Array$(";
    }
    void fixArrayName()
    {
        QFETCH(QString, name);
        QFETCH(bool, numeric);
        QFETCH(QString, fixed);
        QCOMPARE(FixArrayName(name, numeric), fixed);
    }

    void arrayCode_data()
    {
        QTest::addColumn<QString>("itemString");
        QTest::addColumn<bool>("numeric");
        QTest::addColumn<QString>("code");
        // Items are split at "|", and the leading bar comes before the first item; the count goes
        // into DIM, each assignment is indented four spaces, and the code ends with two empty
        // lines.
        QTest::newRow("numeric") << "|apple|pear" << true
                                 << "    DIM n(2)\r\n    n(1) = apple\r\n    n(2) = pear\r\n\r\n\r\n";
        QTest::newRow("bar splits an item") << "|a|b" << true << "    DIM n(2)\r\n    n(1) = a\r\n    n(2) = b\r\n\r\n\r\n";
        // String items are put in quotes with their blanks and inner quotes left as they are.
        QTest::newRow("quote and blanks kept") << "| say \"hi\" " << false
                                               << "    DIM n(1)\r\n    n(1) = \" say \"hi\" \"\r\n\r\n\r\n";
        // "|" is one empty item, which gives a quoted empty string, while the empty item string of
        // the last row gives no items and DIM n(0).
        QTest::newRow("empty string item") << "|" << false << "    DIM n(1)\r\n    n(1) = \"\"\r\n\r\n\r\n";
        QTest::newRow("empty numeric item") << "|" << true << "    DIM n(1)\r\n    n(1) = \r\n\r\n\r\n";
        QTest::newRow("no items") << "" << false << "    DIM n(0)\r\n\r\n\r\n";
    }
    void arrayCode()
    {
        QFETCH(QString, itemString);
        QFETCH(bool, numeric);
        QFETCH(QString, code);
        // The name is passed already fixed, so the rows test only the code.
        QCOMPARE(ArrayCode("n(", ArrayItems(itemString), numeric), code);
    }

    // The items typed into the window reach the clipboard as the documented fragment, and the
    // window closes before it says so.
    void createAndExit()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        frmArray w;
        w.show();
        QTest::keyClicks(w.Text1, "fruit");
        AddItems(w, {"apple", "pear"});
        QVERIFY(w.Text2->text().isEmpty());
        QTest::mouseClick(w.OKButton, Qt::LeftButton);

        QFile fixture(QM_FIXTURES "/array_fruit.txt");
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        // The fixture is compared as Latin-1 bytes, so the clipboard text must match it byte for
        // byte.
        QCOMPARE(QGuiApplication::clipboard()->text().toLatin1(), fixture.readAll());
        // The window is already hidden when the single confirmation box appears.
        QVERIFY(!w.isVisible());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), "Code for array has been copied to the clipboard.  Please paste it into your program.");
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void noItems_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("numeric");
        QTest::newRow("yes, string") << int(vbYes) << false;
        QTest::newRow("yes, numeric") << int(vbYes) << true;
        QTest::newRow("no") << int(vbNo) << false;
    }
    // Without items the user is asked first; an empty name becomes Array$ for either kind.
    void noItems()
    {
        QFETCH(int, answer);
        QFETCH(bool, numeric);
        test::ScriptedMsgBox boxes;
        // The first answer is for the "continue anyway" question and the second for the OK of the
        // copied message; a No leaves the second unused.
        boxes.answer(answer);
        boxes.answer(vbOK);
        QGuiApplication::clipboard()->setText("before");
        frmArray w;
        w.show();
        if (numeric)
            QTest::mouseClick(w.optNumeric, Qt::LeftButton);
        QTest::mouseClick(w.OKButton, Qt::LeftButton);

        QCOMPARE(boxes.shown[0].text, "No items contained in array.  Continue anyway?");
        QCOMPARE(boxes.shown[0].style, int(vbCritical | vbYesNo));
        // The empty name becomes "Array$" before the question, whichever answer is given.
        QCOMPARE(w.Text1->text(), "Array$");
        if (answer == vbNo) {
            QCOMPARE(QGuiApplication::clipboard()->text(), "before");
            QVERIFY(w.isVisible());
            QCOMPARE(boxes.shown.size(), 1);
        } else {
            // For a numeric array too, the default keeps its "$", as in the fixArrayName row
            // "numeric keeps dollar".
            QCOMPARE(QGuiApplication::clipboard()->text(), "    DIM Array$(0)\r\n\r\n\r\n");
            QVERIFY(!w.isVisible());
            QCOMPARE(boxes.shown.size(), 2);
        }
    }

    // A name of blanks is kept as typed, not replaced by the default.
    void blankNameKept()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        frmArray w;
        w.show();
        QTest::keyClicks(w.Text1, " ");
        QTest::mouseClick(w.optNumeric, Qt::LeftButton);
        AddItems(w, {"1"});
        QTest::mouseClick(w.OKButton, Qt::LeftButton);
        // The name " " is fixed as numeric to " (", so after the four-space indent the line reads
        // "DIM" then " (1)", giving two blanks.
        QCOMPARE(QGuiApplication::clipboard()->text(), "    DIM  (1)\r\n     (1) = 1\r\n\r\n\r\n");
    }

    void cancelCopiesNothing()
    {
        test::ScriptedMsgBox boxes;
        QGuiApplication::clipboard()->setText("before");
        frmArray w;
        w.show();
        AddItems(w, {"x"});
        // Escape closes the window like a cancel, with no message box and no clipboard change.
        QTest::keyClick(&w, Qt::Key_Escape);
        QVERIFY(!w.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        QVERIFY(boxes.shown.isEmpty());
    }
};

QM_TEST_MAIN(tst_ArrayMaker)
#include "tst_ArrayMaker.moc"
