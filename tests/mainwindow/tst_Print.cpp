// File > Print on the active code window, printed into PDF files through the printer seam:
// the colour question, what is printed, how many pages, and the selection afterwards.
#include "editor/CodeWindowSupport.h"

#include "mainwindow/PrintCommands.h"
#include "platform/Printer.h"

#include <QAction>
#include <QFile>
#include <QPageRanges>
#include <QPrinter>
#include <QRegularExpression>

using namespace qm;
using namespace qm::test;

namespace {
// Prints into a PDF file in place of the printer, counting the prints.
struct ScriptedPrinter {
    // Counts each call of the responder, so a test can tell no print (zero) from one print.
    int prints = 0;

    // Registers a responder through SetPrinterResponder that answers each print with the path
    // `pdf` and adds one to prints; the lambda captures this, so the object must outlive any print
    // it scripts.
    explicit ScriptedPrinter(const QString& pdf)
    {
        SetPrinterResponder([this, pdf] {
            ++prints;
            return pdf;
        });
    }
    // Calls test::FailUnscriptedPrinter as the object goes, so a print after this scope reaches
    // that handler instead of a lambda that holds a dead this.
    ~ScriptedPrinter() { test::FailUnscriptedPrinter(); }
};

// The pages of a PDF file; -1 when there is no file.
int PageCount(const QString& pdf)
{
    QFile file(pdf);
    // A missing file, as when the print was cancelled or failed, gives -1, which no page count can
    // equal.
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // Each page object carries "/Type /Page"; the lookahead rejects "/Type /Pages", the page
    // tree's node, so a two-page file counts 2, not 3.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    // Latin-1 maps each byte to one character, so the binary parts of the file can't break the
    // count.
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// Whether a PDF file has text on its pages: an empty page needs no font.
bool HasText(const QString& pdf)
{
    QFile file(pdf);
    // Needs the exact spacing "/Type /Font"; a file that can't be opened counts as having no text.
    return file.open(QIODevice::ReadOnly) && file.readAll().contains("/Type /Font");
}

QByteArray Lines(int count)
{
    // For example, Lines(2) is "print 1\r\nprint 2\r\n": every line, the last one too, ends in CR
    // LF.
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "print " + QByteArray::number(i) + "\r\n";
    return text;
}
} // namespace

class tst_Print : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString pdf;

    long Anchor(frmDocument* doc) { return Send(Probe(doc).sci(), Sci::SCI_GETANCHOR); }
    long Caret(frmDocument* doc) { return Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS); }

    // Prints the active code window with the answer `colour` (vbYes or vbNo) to the question;
    // the PDF's page count, or -1 when nothing was written.
    int Print(int colour)
    {
        // Removing the old file first keeps an earlier print's pages from being counted when this
        // print writes nothing.
        QFile::remove(pdf);
        ScriptedMsgBox box;
        box.answer(colour);
        ScriptedPrinter printer(pdf);
        MainForm->findChild<PrintCommands*>()->mnuFilePrint_Click();
        // -2 marks a wrong dialogue: the colour question not asked exactly once, any other message
        // box, or not exactly one print; it differs from PageCount's -1 for a missing file.
        if (box.shown.size() != 1 || !box.unexpected.isEmpty() || printer.prints != 1)
            return -2;
        return PageCount(pdf);
    }
    // The fewest lines that need `pages` pages.
    int LinesFor(int pages, int colour)
    {
        // Binary search, which assumes more lines never give fewer pages; if 400 lines never reach
        // `pages`, the answer is 400. Example: 200 lines printing 4 pages moves high to 200,
        // printing 1 page moves low to 201; about nine prints settle it.
        int low = 1, high = 400;
        while (low < high) {
            const int middle = (low + high) / 2;
            NewCodeWindow(Lines(middle));
            if (Print(colour) >= pages)
                high = middle;
            else
                low = middle + 1;
            // Each probe opens a fresh window, so the window must go before the next probe.
            CloseAllWindows();
        }
        return low;
    }

private slots:
    void initTestCase()
    {
        StartProgram();
        // The temporary folder is a member, so the file's folder lives as long as the test object.
        pdf = dir.filePath("out.pdf");
    }
    void cleanup() { CloseAllWindows(); }

    void needsACodeWindow()
    {
        // No window at all, so the command has nothing to print from.
        CloseAllWindows();
        ScriptedMsgBox box;
        box.answer(vbOK);
        ScriptedPrinter printer(pdf);
        MainForm->findChild<PrintCommands*>()->mnuFilePrint_Click();
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(box.lastText(), QString("No code window is active!"));
        QCOMPARE(box.shown.first().icon(), int(vbCritical));
        // The message stops the command before the printer is reached.
        QCOMPARE(printer.prints, 0);
    }

    void cancelPrintsNothing()
    {
        frmDocument* doc = NewCodeWindow(Lines(5));
        // A backward selection, anchor 12 past caret 3, which must come through the cancel as it
        // was.
        Send(Probe(doc).sci(), Sci::SCI_SETSEL, 12, 3);
        QFile::remove(pdf);
        ScriptedMsgBox box;
        box.answer(vbCancel);
        ScriptedPrinter printer(pdf);
        QVERIFY(MainForm->Action("mnuFilePrint")->isEnabled());
        // Through the menu action, so the action must also be enabled while a code window is open.
        MainForm->Action("mnuFilePrint")->trigger();
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(box.lastText(), QString("Would you like to print in color?  If all pages do not print properly in "
                                         "color on your system, then select 'No'."));
        QCOMPARE(box.shown.first().buttons(), int(vbYesNoCancel));
        QCOMPARE(box.shown.first().icon(), int(vbQuestion));
        QCOMPARE(printer.prints, 0);
        QVERIFY(!QFile::exists(pdf));
        QCOMPARE(Anchor(doc), 12L);
        QCOMPARE(Caret(doc), 3L);
    }

    void pageCounts_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("pages");
        for (const auto& [mode, answer] : {std::pair{"colour", int(vbYes)}, std::pair{"plain", int(vbNo)}}) {
            QTest::addRow("%s, empty document", mode) << answer << QByteArray() << 1;
            QTest::addRow("%s, a few characters", mode) << answer << QByteArray("end") << 1;
            // 3000 characters with one space at index 10 give the line a place to wrap; it still
            // fits on one page.
            QTest::addRow("%s, a long line wraps", mode) << answer << QByteArray(3000, 'x').replace(10, 1, " ") << 1;
        }
    }
    void pageCounts()
    {
        QFETCH(int, colour);
        QFETCH(QByteArray, text);
        QFETCH(int, pages);
        NewCodeWindow(text);
        QCOMPARE(Print(colour), pages);
        // An empty document prints a page with no font, so only a document with text is checked
        // for one.
        if (!text.isEmpty())
            QVERIFY(HasText(pdf));
    }

    void lastShortPageIsPrinted_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<int>("linesBefore");  // lines printed ahead of the text on the first page
        QTest::newRow("colour") << int(vbYes) << 0;
        QTest::newRow("plain, after its empty line") << int(vbNo) << 1;
    }
    void lastShortPageIsPrinted()
    {
        // A page holds `perPage` lines: one line more than fills the first page, and one more
        // than fills the second, must each start a page of its own.
        QFETCH(int, colour);
        QFETCH(int, linesBefore);
        // Example: with colour and 50 lines a page, two = 51 and three = 101, so perPage = 50 and
        // 51 == 50 + 1 - 0; plain printing spends a line on its empty line, so there two = 50.
        const int two = LinesFor(2, colour);
        const int three = LinesFor(3, colour);
        const int perPage = three - two;
        // Guards against a search that ran into its bounds, where the difference would be tiny or
        // zero.
        QVERIFY(perPage > 5);
        QCOMPARE(two, perPage + 1 - linesBefore);
    }

    void selectionLimitsThePrint_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<bool>("select");
        QTest::addColumn<int>("pages");
        for (const auto& [mode, answer] : {std::pair{"colour", int(vbYes)}, std::pair{"plain", int(vbNo)}}) {
            QTest::addRow("%s, whole text", mode) << answer << false << 4;
            QTest::addRow("%s, selection of three lines", mode) << answer << true << 1;
        }
    }
    void selectionLimitsThePrint()
    {
        QFETCH(int, colour);
        QFETCH(bool, select);
        QFETCH(int, pages);
        // Four pages, whatever the lines a page holds: three full ones and a part.
        const int perPage = LinesFor(3, colour) - LinesFor(2, colour);
        // Example: perPage 50 gives 175 lines, three full pages and 25 lines on a fourth.
        frmDocument* doc = NewCodeWindow(Lines(perPage * 3 + perPage / 2));
        if (select)
            Send(Probe(doc).sci(), Sci::SCI_SETSEL, Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, 40),
                 Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, 43));
        QCOMPARE(Print(colour), pages);
    }

    void selectionAfterwards_data()
    {
        QTest::addColumn<int>("colour");
        QTest::addColumn<long>("anchor");
        QTest::addColumn<long>("caret");
        QTest::addColumn<long>("anchorAfter");
        QTest::addColumn<long>("caretAfter");
        // Plain printing of the whole text leaves the first character selected, 0 to 1, whatever
        // the caret was; colour printing, and any real selection in either mode, come back
        // unchanged.
        QTest::newRow("plain, whole text: first character selected") << int(vbNo) << 7L << 7L << 0L << 1L;
        QTest::newRow("plain, selection kept") << int(vbNo) << 4L << 20L << 4L << 20L;
        QTest::newRow("plain, backward selection kept") << int(vbNo) << 20L << 4L << 20L << 4L;
        QTest::newRow("colour, whole text: caret stays") << int(vbYes) << 7L << 7L << 7L << 7L;
        QTest::newRow("colour, selection kept") << int(vbYes) << 20L << 4L << 20L << 4L;
    }
    void selectionAfterwards()
    {
        QFETCH(int, colour);
        QFETCH(long, anchor);
        QFETCH(long, caret);
        QFETCH(long, anchorAfter);
        QFETCH(long, caretAfter);
        frmDocument* doc = NewCodeWindow(Lines(10));
        // SendScintilla takes its first parameter unsigned, hence the cast; the anchor goes before
        // the caret.
        Send(Probe(doc).sci(), Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
        QCOMPARE(Print(colour), 1);
        QCOMPARE(Anchor(doc), anchorAfter);
        QCOMPARE(Caret(doc), caretAfter);
        // Printing must leave the text as it was.
        QCOMPARE(doc->Text(), Lines(10));
    }

    void colourPrintLeavesTheColourMode()
    {
        frmDocument* doc = NewCodeWindow(Lines(3));
        QCOMPARE(Print(vbYes), 1);
        // After a colour print, the window's print colour mode is SC_PRINT_COLOURONWHITEDEFAULTBG.
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETPRINTCOLOURMODE), long(Sci::SC_PRINT_COLOURONWHITEDEFAULTBG));
    }

    void printerFailureIsReported_data()
    {
        QTest::addColumn<int>("colour");
        QTest::newRow("colour") << int(vbYes);
        QTest::newRow("plain") << int(vbNo);
    }
    void printerFailureIsReported()
    {
        QFETCH(int, colour);
        NewCodeWindow(Lines(3));
        ScriptedMsgBox box;
        box.answer(colour);
        box.answer(vbOK);
        // A file the printer cannot write.
        ScriptedPrinter printer(dir.filePath("missing/folder/out.pdf"));
        // QPainter cannot begin on a file in a missing folder and warns; ignoreMessage expects
        // that warning and fails the test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        MainForm->findChild<PrintCommands*>()->mnuFilePrint_Click();
        // Two boxes: the colour question, then the error, which takes the queued vbOK.
        QCOMPARE(box.shown.size(), 2);
        QCOMPARE(box.lastText(), QString("Error printing!"));
        QCOMPARE(box.shown.last().icon(), int(vbCritical));
    }
};

QM_TEST_MAIN(tst_Print)
#include "tst_Print.moc"
