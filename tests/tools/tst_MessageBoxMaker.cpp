// The message-box maker: the generated fragment, the defaults, the preview and Copy and Exit.
#include "TestEnv.h"

#include "tools/MBCode.h"
#include "tools/frmMB.h"

#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace qm;

namespace {
// Builds the path from the QM_FIXTURES directory and the fixture's name, and returns the file's
// raw bytes so that they can be compared with the clipboard byte for byte.
QByteArray Fixture(const char* name)
{
    return test::ReadFile(QString(QM_FIXTURES) + "/" + name);
}

// Looks up the tool button whose object name is the name of entry `icon` in MBIcons. The rows
// below use index 0 for no icon, 1 for information, 2 for question, 3 for exclamation and 4 for
// critical. findChild gives null when no child has that name.
QAbstractButton* IconButton(frmMB& w, int icon)
{
    return w.findChild<QToolButton*>(MBIcons[icon].name);
}

// Clicks an option button on its indicator: a short caption leaves the middle of the button empty.
void ClickOption(QAbstractButton* option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}
} // namespace

// Each private slot is one test. A slot ending in _data supplies the rows that the slot of the
// same name reads with QFETCH.
class tst_MessageBoxMaker : public QObject {
    Q_OBJECT
private slots:
    // Each row gives an icon index, a button-set index, and the expected first line (the beep) and
    // third line (the flags) of the fragment. Icon 0 puts a bare 0 in both places: the beep's
    // argument is 0 and the flags line reads "0 OR". The two blanks before "as long" and the blank
    // that ends the flags line are part of the expected text.
    void codeWords_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("beepLine");
        QTest::addColumn<QString>("flagsLine");
        QTest::newRow("no icon, OK") << 0 << 0 << "    calldll #user32, \"MessageBeep\", 0  as long, beepResult as boolean"
                                     << "    mbflags = 0 OR _MB_OK ";
        QTest::newRow("question, yes no cancel")
            << 2 << 3 << "    calldll #user32, \"MessageBeep\", _MB_ICONQUESTION  as long, beepResult as boolean"
            << "    mbflags = _MB_ICONQUESTION OR _MB_YESNOCANCEL ";
        QTest::newRow("exclamation, retry cancel")
            << 3 << 4 << "    calldll #user32, \"MessageBeep\", _MB_ICONEXCLAMATION  as long, beepResult as boolean"
            << "    mbflags = _MB_ICONEXCLAMATION OR _MB_RETRYCANCEL ";
        QTest::newRow("critical, abort retry ignore")
            << 4 << 5 << "    calldll #user32, \"MessageBeep\", _MB_ICONHAND  as long, beepResult as boolean"
            << "    mbflags = _MB_ICONHAND OR _MB_ABORTRETRYIGNORE ";
    }
    void codeWords()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(QString, beepLine);
        QFETCH(QString, flagsLine);
        // The fragment's 13 lines each end in CR LF, so splitting on CR LF gives 14 parts, and the
        // last part is empty.
        const QStringList lines = MessageBoxCode("T", "M", icon, buttons).split("\r\n");
        QCOMPARE(lines.size(), 14);  // 13 lines, each ended by CR LF
        QCOMPARE(lines[0], beepLine);
        QCOMPARE(lines[2], flagsLine);
    }

    // Quotes and line breaks are not escaped.
    void textsUnchanged()
    {
        // The split is only on CR LF, so the lone LF inside the message stays within one part. The
        // message (index 6) comes before the title (index 7), and the quotes inside the title are
        // written as they are, next to the surrounding quotes.
        const QStringList lines = MessageBoxCode("a \"b\"", "x\ny", 0, 0).split("\r\n");
        QCOMPARE(lines[6], "    \"x\ny\" as ptr, _ ");
        QCOMPARE(lines[7], "    \"a \"b\"\" as ptr, _");
    }

    // Create on empty boxes fills in and shows the defaults; Copy and Exit hides the window, tells
    // the user and puts the code on the clipboard with CR LF line ends.
    void createAndCopy()
    {
        // Records each message box the code shows and answers it with vbOK, so the test never
        // waits on a real box.
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        frmMB w;
        w.show();
        // Icon 1 is information, so Create takes "Information" as the default title.
        QTest::mouseClick(IconButton(w, 1), Qt::LeftButton);
        QTest::keyClick(w.txtTitle, Qt::Key_Return);  // Enter presses "Create"
        QCOMPARE(w.txtTitle->text(), "Information");
        QCOMPARE(w.txtMessage->toPlainText(), "Message text goes here!");
        QVERIFY(w.txtCode->toPlainText().startsWith("    calldll #user32, \"MessageBeep\", _MB_ICONINFORMATION "));

        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        // The clipboard text is compared as Latin-1 bytes with the fixture, so the fixture must
        // hold the CR LF line ends.
        QCOMPARE(QGuiApplication::clipboard()->text().toLatin1(), Fixture("messagebox_defaults_info.txt"));
        QVERIFY(!w.isVisible());
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(),
                 "MessageBox code has been copied to the clipboard.  Please choose 'Paste' to paste it into your code.");
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
    }

    // The code box follows the choices only when Create is pressed again.
    void codeChangesOnlyOnCreate()
    {
        frmMB w;
        w.show();
        // No icon is chosen here, yet Create still fills the empty title with "Information", as
        // the check at 112 shows.
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
        const QString first = w.txtCode->toPlainText();
        // optOK(2) is the Yes No set.
        ClickOption(w.findChild<QRadioButton*>("optOK(2)"));
        // Appends "!" to the default title, so the title box now holds "Information!", and the
        // code box must not change yet.
        QTest::keyClicks(w.txtTitle, "!");
        QCOMPARE(w.txtCode->toPlainText(), first);
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
        // The code box reads back with LF line ends; only the clipboard copy uses CR LF.
        QVERIFY(w.txtCode->toPlainText().contains("    mbflags = 0 OR _MB_YESNO \n"));
        QVERIFY(w.txtCode->toPlainText().contains("    \"Information!\" as ptr, _\n"));
    }

    // Copy before any Create puts an empty text on the clipboard, replacing "before". It still
    // shows the confirmation and hides the window.
    void copyBeforeCreate()
    {
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QGuiApplication::clipboard()->setText("before");
        frmMB w;
        w.show();
        QTest::mouseClick(w.cmdCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString());
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(!w.isVisible());
    }

    // The expected style is the icon value plus the button value, using the VB MsgBox constants.
    // For example, 65 = 64 information + 1 OK Cancel, 36 = 32 question + 4 Yes No, 53 = 48
    // exclamation + 5 Retry Cancel, and 18 = 16 critical + 2 Abort Retry Ignore. Button index 4
    // maps to Retry Cancel and index 5 to Abort Retry Ignore.
    void preview_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("style");
        QTest::newRow("none, OK") << 0 << 0 << 0;
        QTest::newRow("information, OK Cancel") << 1 << 1 << 65;
        QTest::newRow("question, Yes No") << 2 << 2 << 36;
        QTest::newRow("exclamation, Retry Cancel") << 3 << 4 << 53;
        QTest::newRow("critical, Abort Retry Ignore") << 4 << 5 << 18;
    }
    // The preview shows the boxes as they are, with the equivalent style, and fills in nothing.
    void preview()
    {
        QFETCH(int, icon);
        QFETCH(int, buttons);
        QFETCH(int, style);
        test::ScriptedMsgBox boxes;
        // The answer to the preview is Cancel, and it must leave the window and its boxes
        // untouched.
        boxes.answer(vbCancel);
        frmMB w;
        w.show();
        QTest::keyClicks(w.txtMessage, "Hello");
        QTest::mouseClick(IconButton(w, icon), Qt::LeftButton);
        // The button set is picked by the radio button's object name, "optOK(n)", with n taken
        // from the row.
        ClickOption(w.findChild<QRadioButton*>(QString("optOK(%1)").arg(buttons)));
        QTest::mouseClick(w.cmdTest, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].style, style);
        QCOMPARE(boxes.shown[0].text, "Hello");
        QCOMPARE(boxes.shown[0].title, QString());  // the empty title box, not the program's title
        QVERIFY(w.txtTitle->text().isEmpty());
        QVERIFY(w.txtCode->toPlainText().isEmpty());
        QVERIFY(w.isVisible());
    }

    // No answer is scripted, because Cancel must show no box at all, and the clipboard must keep
    // "before".
    void cancelCopiesNothing()
    {
        test::ScriptedMsgBox boxes;
        QGuiApplication::clipboard()->setText("before");
        frmMB w;
        w.show();
        QTest::mouseClick(w.cmdCreate, Qt::LeftButton);
        QTest::mouseClick(w.cmdCancel, Qt::LeftButton);
        QVERIFY(!w.isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), "before");
        QVERIFY(boxes.shown.isEmpty());
    }
};

QM_TEST_MAIN(tst_MessageBoxMaker)
#include "tst_MessageBoxMaker.moc"
