// The code window's branch-label lists and bookmarks: which lines give entries, their order,
// the jump to a chosen entry, the Sort and Refresh buttons and the four bookmark commands.
#include "editor/CodeWindowStage.h"

#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "editor/DocumentFiles.h"
#include "editor/BranchLabels.h"
#include "core/Options.h"

#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStyle>
#include <QStyleOptionButton>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

using namespace qm;
using namespace qm::test;

namespace {
// Labels, subs and functions in an order that differs from the sorted one, and two bookmarks.
const QByteArray kProgram = "'bookmark start\r\n"          // 0
                            "  [Setup]  \r\n"              // 1
                            "print \"hello\"\r\n"           // 2
                            "Sub zeta a, b  \r\n"          // 3
                            "end sub\r\n"                  // 4
                            "function  Alpha(x)\r\n"       // 5
                            "  'BOOKMARK: check this\r\n"  // 6
                            "end function\r\n"             // 7
                            "gosub [beta]\r\n"             // 8
                            "[beta] 'the loop\r\n"         // 9
                            "\t[tabbed]\r\n"               // 10
                            "[last]";                      // 11, no line end
// Entries as kProgram's lines give them: blanks around a label and after "Sub" are trimmed, one
// blank after "function" is dropped but the second stays, a label keeps its comment, and the
// tabbed label and the bookmark lines give nothing.
const QStringList kDocumentOrder = {"[Setup]", "zeta a, b", " Alpha(x)", "[beta] 'the loop", "[last]"};
// Sorted without regard to case: the leading blank of " Alpha(x)" and the brackets come before
// letters, and "[Setup]" falls between "[last]" and "zeta a, b".
const QStringList kSortedOrder = {" Alpha(x)", "[beta] 'the loop", "[last]", "[Setup]", "zeta a, b"};
} // namespace

class tst_BranchLabels : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    // Set by each test to the window it opens; cleanup closes it.
    frmDocument* doc = nullptr;

    // Opens kProgram and fills the lists at once, but only when the window opened; a null window
    // is returned as is.
    frmDocument* ProgramWindow()
    {
        frmDocument* d = stage.NewCodeWindow(kProgram);
        if (d)
            d->FillBranchBox();
        return d;
    }

private slots:
    // Closes every window after each test.
    void cleanup() { stage.CloseAllWindows(); }

    // A null string, not an empty one, marks a line that gives no entry. The rows show the rules:
    // blanks before a label are allowed but a tab is not, the keyword must be followed by a name,
    // gosub and end sub give nothing, and a bookmark comment gives no entry even when it holds a
    // label.
    void linesGiveEntries_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("item");  // a null string: no entry
        QTest::newRow("label") << QByteArray("[start]\r\n") << "[start]";
        QTest::newRow("label with blanks around") << QByteArray("   [start]   \r\n") << "[start]";
        QTest::newRow("label with comment") << QByteArray("[a] 'go\r\n") << "[a] 'go";
        QTest::newRow("label on the last line") << QByteArray("[end]") << "[end]";
        QTest::newRow("sub, capital S, trailing blanks") << QByteArray("Sub Draw h$  \r\n") << "Draw h$";
        QTest::newRow("SUB in capitals") << QByteArray("SUB Go\r\n") << "Go";
        QTest::newRow("function, two blanks") << QByteArray("function  f(x)\n") << " f(x)";
        QTest::newRow("FUNCTION in capitals") << QByteArray("FUNCTION g$()\r\n") << "g$()";
        QTest::newRow("label after a tab") << QByteArray("\t[x]\r\n") << QString();
        QTest::newRow("sub without name") << QByteArray("sub\r\n") << QString();
        QTest::newRow("subroutine word") << QByteArray("subtotal = 1\r\n") << QString();
        QTest::newRow("gosub") << QByteArray("gosub [x]\r\n") << QString();
        QTest::newRow("end sub") << QByteArray("end sub\r\n") << QString();
        QTest::newRow("bookmark") << QByteArray("'bookmark [x]\r\n") << QString();
        QTest::newRow("bookmark in capitals after blanks") << QByteArray("  'BOOKMARK\r\n") << QString();
        QTest::newRow("blank line") << QByteArray("   \r\n") << QString();
        QTest::newRow("empty line") << QByteArray("") << QString();
    }
    void linesGiveEntries()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, item);
        // BranchLineText wraps the raw line bytes, line end included.
        const auto got = BranchItem(BranchLineText(line));
        QCOMPARE(got.has_value(), !item.isNull());
        if (got)
            QCOMPARE(QString::fromLatin1(got->toByteArray()), item);
        // The fill's first look passes every line that gives an entry or a bookmark.
        if (got || IsBookmarkLine(BranchLineText(line)))
            QVERIFY(MayBeBranchLine(line));
    }

    // IsLineOfItem matches the whole rest of the line against the entry, without regard to case: a
    // longer line, another label or a call of the sub fails. The accented row pairs the code-page
    // byte e9 on the line with an upper-case accented letter in the entry, so the match works on
    // decoded text, not bytes.
    void chosenEntryFindsItsLine_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("matches");
        QTest::newRow("sub") << QByteArray("Sub Draw h$") << "Draw h$" << true;
        QTest::newRow("other case") << QByteArray("sub DRAW") << "draw" << true;
        QTest::newRow("function with two blanks") << QByteArray("function  f(x)") << " f(x)" << true;
        QTest::newRow("label with comment") << QByteArray("[a] 'go") << "[a] 'go" << true;
        QTest::newRow("other label") << QByteArray("[ab]") << "[a]" << false;
        QTest::newRow("longer line") << QByteArray("sub Draw h$, x") << "Draw h$" << false;
        QTest::newRow("call of the sub") << QByteArray("call Draw h$") << "Draw h$" << false;
        QTest::newRow("accented") << QByteArray("sub caf\xe9") << QString::fromUtf8("CAF\u00c9") << true;
    }
    void chosenEntryFindsItsLine()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, item);
        QFETCH(bool, matches);
        QCOMPARE(IsLineOfItem(BranchLineText(line), item), matches);
    }

    // The walk meets the lines the editing component counts, numbered as it numbers them: CR LF
    // pairs, lone CRs and LFs, pairs split over the walk's 64-byte steps, long indents, a last line
    // without an end.
    void walkFindsEveryCandidateLineWithItsNumber()
    {
        using Found = QList<std::pair<int, QByteArray>>;
        // The reference walk: it splits on CR, LF or a CR LF pair, numbers lines from first, and
        // keeps a line whose first non-blank byte is one of [ ' s S f F; only spaces are skipped,
        // so a tab in front hides a line.
        auto byLines = [](const QByteArray& text, int first) {
            Found found;
            qsizetype start = 0;
            // The loop runs one past the end so that a last line with no line end is handled; a
            // text ending in a line end yields an empty last line here, which is never kept.
            for (qsizetype i = 0; i <= text.size(); ++i) {
                if (i < text.size() && text[i] != '\r' && text[i] != '\n')
                    continue;
                const QByteArray line = text.mid(start, i - start);
                qsizetype head = 0;
                while (head < line.size() && line[head] == ' ')
                    ++head;
                if (head < line.size() && QByteArray("['sSfF").contains(line[head]))
                    found.append({first, line});
                ++first;
                // A CR followed by an LF ends one line, not two.
                if (i < text.size() && text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                    ++i;
                start = i + 1;
            }
            return found;
        };
        // A fixed seed, so every run checks the same 2000 texts.
        QRandomGenerator random(64);
        // Blanks often enough for indents of eight and more.
        const char alphabet[] = {' ', ' ', ' ', ' ', ' ', ' ', 'x', 's', 'F', '[', '\'', '\r', '\n'};
        for (int run = 0; run < 2000; ++run) {
            QByteArray text;
            // Texts of 0 to 299 bytes, with the first line numbered anywhere from 0 to 999.
            for (int length = int(random.bounded(300)); length > 0; --length)
                text += alphabet[random.bounded(int(sizeof alphabet))];
            const int first = int(random.bounded(1000));
            Found walked;
            // ForEachBranchLine must report the same lines in the same order, with the same
            // numbers and the bytes without their line ends.
            ForEachBranchLine(text, first, [&](int line, QByteArrayView bytes) { walked.append({line, bytes.toByteArray()}); });
            QCOMPARE(walked, byLines(text, first));
        }
    }

    void sortedOrderIgnoresCaseAndKeepsEqualsInOrder()
    {
        // Case is ignored and equal entries keep their input order: "A" came before "a" and "b"
        // before "B" in the input, and so they stay; the bracketed entries come before letters.
        QCOMPARE(SortedBranchItems({"b", "[z]", "A", "a", "B", "[A]"}), QStringList({"[A]", "[z]", "A", "a", "b", "B"}));
    }

    void sortedOrderIsTheOrderOfTheCaseBlindCompare()
    {
        // The reference order: a stable sort by QString's case-blind compare.
        auto compared = [](QStringList items) {
            std::stable_sort(items.begin(), items.end(),
                             [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
            return items;
        };
        // Entries of every code-page byte, with many equal but for case.
        QRandomGenerator random(27);
        QStringList entries;
        for (int n = 0; n < 3000; ++n) {
            QByteArray bytes;
            for (int length = int(random.bounded(7)); length > 0; --length)
                bytes += char(random.bounded(256));
            entries << FromAnsi(bytes) << FromAnsi(bytes).toUpper();
        }
        QCOMPARE(SortedBranchItems(entries), compared(entries));
        // Every other character of the basic plane beside its neighbour and its other cases.
        for (char32_t c = 1; c < 0x10000; ++c) {
            if (QChar::isSurrogate(c))
                continue;
            const std::initializer_list<char32_t> others{c + 1, QChar::toUpper(c), QChar::toLower(c), U'm'};
            for (const char32_t other : others) {
                // Case mapping can leave the basic plane; such partners are skipped, as one QChar
                // cannot hold them.
                if (other >= 0x10000 || QChar::isSurrogate(other))
                    continue;
                const QStringList pair{QString(QChar(c)) + 'x', QString(QChar(other))};
                QCOMPARE(SortedBranchItems(pair), compared(pair));
            }
        }
        // Letters beyond the basic plane.
        const QStringList astral{QString::fromUtf8("b\U00010428"), QString::fromUtf8("B\U00010400"), "a",
                                 QString::fromUtf8("\U00010400")};
        // Letters beyond the basic plane, stored as surrogate pairs and some differing only in
        // case, must order as the reference does.
        QCOMPARE(SortedBranchItems(astral), compared(astral));
    }

    void listsHoldTheBranchPointsInBothOrders()
    {
        doc = ProgramWindow();
        QVERIFY(doc);
        // The main list holds the document order and is the one on view; the sorted list stays
        // hidden.
        QCOMPARE(Items(Probe(doc).cboLabels()), kDocumentOrder);
        QVERIFY(Probe(doc).cboLabels()->isVisibleTo(doc));
        QVERIFY(!Probe(doc).cboSorted()->isVisibleTo(doc));
        // Nothing was shown before, so the first branch point in the document is.
        QCOMPARE(Probe(doc).cboLabels()->currentText(), QString("[Setup]"));
        QCOMPARE(BookmarkedLines(doc), QList<int>({0, 6}));
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QCOMPARE(Items(Probe(doc).cboSorted()), kSortedOrder);
        // A refill while the document's order shows gives the sorted list the new entries too.
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        // Two new branch points at the top, taken in by Refresh and then shown sorted: "[aaa]"
        // after " Alpha(x)" and "Mid" between "[Setup]" and "zeta a, b".
        Probe(doc).sci()->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "[aaa]\r\nsub Mid\r\n");
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QCOMPARE(Items(Probe(doc).cboSorted()), QStringList({" Alpha(x)", "[aaa]", "[beta] 'the loop", "[last]", "[Setup]",
                                                     "Mid", "zeta a, b"}));
    }

    // With no branch points both lists are empty and nothing is chosen, index -1.
    void programWithoutBranchPointsGivesEmptyLists()
    {
        doc = stage.NewCodeWindow("print 1\r\nend");
        doc->FillBranchBox();
        QCOMPARE(Probe(doc).cboLabels()->count(), 0);
        QCOMPARE(Probe(doc).cboSorted()->count(), 0);
        QCOMPARE(Probe(doc).cboLabels()->currentIndex(), -1);
    }

    void choosingAnEntryPutsItsLineAtTheTop_data()
    {
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("line");
        QTest::newRow("label") << false << "[beta] 'the loop" << 9 + 40;
        QTest::newRow("function") << false << " Alpha(x)" << 5 + 40;
        QTest::newRow("sub from the sorted list") << true << "zeta a, b" << 3 + 40;
        QTest::newRow("label near the end") << true << "[last]" << 11 + 40;
    }
    void choosingAnEntryPutsItsLineAtTheTop()
    {
        QFETCH(bool, sorted);
        QFETCH(QString, item);
        QFETCH(int, line);
        // Forty lines around the program, so that every branch point can become the top line.
        doc = stage.NewCodeWindow(NumberedLines(40) + "\r\n" + kProgram + "\r\n" + NumberedLines(40));
        // A short window, so the document is taller than the view and the top line can move.
        doc->resize(500, 200);
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        if (sorted)
            QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QComboBox* list = sorted ? Probe(doc).cboSorted() : Probe(doc).cboLabels();
        const int index = list->findText(item);
        QVERIFY(index >= 0);
        list->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, so the test emits it as a user's choice would.
        emit list->activated(index);
        QCOMPARE(CaretLine(doc), line);
        // The chosen line becomes the first visible line, with the caret on it.
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE), long(line));
    }

    void twoEqualEntriesJumpToTheFirst()
    {
        doc = stage.NewCodeWindow("sub go\r\nprint\r\nSUB Go");
        doc->FillBranchBox();
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"go", "Go"}));
        emit Probe(doc).cboLabels()->activated(1);
        QCOMPARE(CaretLine(doc), 0);
    }

    // Rows put lines in front of the test text: none, 5000 short lines, enough for the fill to let
    // events in between, or two long lines ended by a lone CR and a lone LF.
    void linesEndAsTheEditorCountsThem_data()
    {
        QTest::addColumn<QByteArray>("text");  // lines in front
        QTest::addColumn<int>("before");       // how many
        QTest::newRow("at the top") << QByteArray() << 0;
        QTest::newRow("past the lines read between two yields") << QByteArray("x\n").repeated(5000) << 5000;
        QTest::newRow("after long lines") << QByteArray(1000, 'y') + '\r' + QByteArray(700, 'z') + '\n' << 2;
    }
    void linesEndAsTheEditorCountsThem()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, before);
        // CR, LF and CR LF each end a line; an empty line between two ends is a line of its own.
        doc = stage.NewCodeWindow(text + "'bookmark\r[a]\n\n'bookmark two\r\n\r[b]\r\nsub c\xe9\r\r\n");
        doc->FillBranchBox();
        // The accented name is shown as FromAnsi decodes the code-page byte.
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"[a]", "[b]", FromAnsi("c\xe9")}));
        QCOMPARE(BookmarkedLines(doc), QList<int>({before, before + 3}));
        // Each entry, chosen in turn, puts the caret on its own line, shifted by the lines in
        // front.
        for (const auto& [item, line] : {std::pair{0, 1}, {1, 5}, {2, 6}}) {
            emit Probe(doc).cboLabels()->activated(item);
            QCOMPARE(CaretLine(doc), before + line);
        }
    }

    void sortButtonSwapsTheListsAndKeepsTheShownEntry()
    {
        doc = ProgramWindow();
        // Shows "zeta a, b" in document order, then swaps to the sorted list, which must show the
        // same entry though it sits at another index there.
        Probe(doc).cboLabels()->setCurrentIndex(kDocumentOrder.indexOf("zeta a, b"));
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QVERIFY(Probe(doc).cboSorted()->isVisibleTo(doc));
        QVERIFY(!Probe(doc).cboLabels()->isVisibleTo(doc));
        QCOMPARE(Probe(doc).cmdSort()->text(), QString("No Sort"));
        QCOMPARE(Probe(doc).cboSorted()->currentText(), QString("zeta a, b"));
        // Index 0 of the sorted list is " Alpha(x)"; back in document order the same entry stays
        // shown.
        Probe(doc).cboSorted()->setCurrentIndex(0);
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QVERIFY(Probe(doc).cboLabels()->isVisibleTo(doc));
        QCOMPARE(Probe(doc).cmdSort()->text(), QString("Sort"));
        QCOMPARE(Probe(doc).cboLabels()->currentText(), kSortedOrder.first());
        // The sorted list stays chosen across a refill.
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QVERIFY(Probe(doc).cboSorted()->isVisibleTo(doc));
        QCOMPARE(Items(Probe(doc).cboSorted()), kSortedOrder);
    }

    // Either caption of the Sort button shows whole, in a desktop's larger font too, and the row
    // keeps its places as the caption changes.
    void sortButtonShowsItsWholeCaption()
    {
        doc = ProgramWindow();
        // A 16-pixel font, then a wider window so the layout runs again in it.
        QFont larger = doc->font();
        larger.setPixelSize(16);
        doc->setFont(larger);
        doc->resize(doc->width() + 100, doc->height());  // laid out in that font
        QPushButton* sort = Probe(doc).cmdSort();
        const QRect before = sort->geometry();
        // The first click swaps to the sorted list, so the captions come in this order.
        for (const QString caption : {"No Sort", "Sort"}) {
            QTest::mouseClick(sort, Qt::LeftButton);
            QCOMPARE(sort->text(), caption);
            QStyleOptionButton option;
            option.initFrom(sort);
            option.text = sort->text();
            // The contents rect the style gives the button must be at least as wide as the
            // caption's text, and the button must not move or change size.
            const QRect inside = sort->style()->subElementRect(QStyle::SE_PushButtonContents, &option, sort);
            QVERIFY2(inside.width() >= sort->fontMetrics().horizontalAdvance(caption),
                     qPrintable(QString("%1 wide for \"%2\"").arg(inside.width()).arg(caption)));
            QCOMPARE(sort->geometry(), before);
        }
    }

    // Entries that differ in letter case alone are different entries: the one shown stays shown
    // through a refill and across the Sort button, both ways.
    void shownEntryKeepsItsLetterCase()
    {
        doc = stage.NewCodeWindow("[Start]\r\n[start]\r\n");
        doc->FillBranchBox();
        // Index 1 is "[start]"; a refill and both swaps must keep that entry and not "[Start]".
        Probe(doc).cboLabels()->setCurrentIndex(1);
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QCOMPARE(Probe(doc).cboLabels()->currentText(), QString("[start]"));
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QCOMPARE(Probe(doc).cboSorted()->currentText(), QString("[start]"));
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QCOMPARE(Probe(doc).cboSorted()->currentText(), QString("[start]"));
        QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QCOMPARE(Probe(doc).cboLabels()->currentText(), QString("[start]"));
    }

    void refreshKeepsTheShownEntryCaretAndView()
    {
        doc = stage.NewCodeWindow(NumberedLines(200) + "\r\n" + kProgram);
        doc->resize(500, 200);
        doc->FillBranchBox();
        // Index 2 is " Alpha(x)"; once "[aaa]" is inserted at the top it sits at index 3, so the
        // kept entry is found by its text, not its index.
        Probe(doc).cboLabels()->setCurrentIndex(2);
        // A new branch point in front, a selection and a scrolled view.
        Probe(doc).sci()->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "[aaa]\r\n");
        // Anchor at 50 and caret at 60, placed after the insertion so the numbers do not shift.
        Send(Probe(doc).sci(), Sci::SCI_SETSEL, 50, 60);
        Send(Probe(doc).sci(), Sci::SCI_SETFIRSTVISIBLELINE, 120);
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"[aaa]"}) + kDocumentOrder);
        QCOMPARE(Probe(doc).cboLabels()->currentText(), kDocumentOrder[2]);
        // After the refill the caret is at 50, where the selection was anchored, the selection
        // ends there, and the top line stays at 120.
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS), 50L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETSELECTIONEND), 50L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE), 120L);
    }

    void refreshMarksBookmarkLinesAgain()
    {
        doc = ProgramWindow();
        // Clear removes the markers; a refill puts them back from the 'bookmark lines.
        QTest::mouseClick(Probe(doc).cmdClear(), Qt::LeftButton);
        QVERIFY(BookmarkedLines(doc).isEmpty());
        QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
        QCOMPARE(BookmarkedLines(doc), QList<int>({0, 6}));
    }

    void loadingAndPuttingCodeFillTheLists()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("prog.bas");
        QVERIFY(test::WriteFile(path, kProgram + "\r\n"));
        stage.Windows().Open();
        // An empty window is opened, then the file is loaded into its document.
        QVERIFY(LoadAFile(path, stage.Windows().Active()->Document()));
        // A loaded file's lists fill once the window has shown it.
        QTRY_COMPARE(Items(Probe(stage.Windows().Active()).cboLabels()), kDocumentOrder);
        // A window opened with code given as code-page bytes has its lists filled and its
        // bookmarks marked without waiting.
        stage.Windows().Open(QString(), ToAnsi(QString::fromLatin1(kProgram)));
        QCOMPARE(Items(Probe(stage.Windows().Active()).cboLabels()), kDocumentOrder);
        QCOMPARE(BookmarkedLines(stage.Windows().Active()), QList<int>({0, 6}));
    }

    void toggleSetsAndRemovesTheCaretLinesBookmark()
    {
        doc = ProgramWindow();
        PutCaretOnLine(doc, 3);
        QTest::mouseClick(Probe(doc).cmdToggle(), Qt::LeftButton);
        QCOMPARE(BookmarkedLines(doc), QList<int>({0, 3, 6}));
        QTest::mouseClick(Probe(doc).cmdToggle(), Qt::LeftButton);
        QCOMPARE(BookmarkedLines(doc), QList<int>({0, 6}));
        // A 'bookmark line loses its marker until the next refill.
        PutCaretOnLine(doc, 6);
        doc->cmdToggle_Click();
        QCOMPARE(BookmarkedLines(doc), QList<int>({0}));
        // After the toggle, called directly here, the main view holds the focus.
        QCOMPARE(QApplication::focusWidget(), Probe(doc).sci());
    }

    void nextAndPreviousWrapAtTheEnds_data()
    {
        QTest::addColumn<QList<int>>("marks");
        QTest::addColumn<QString>("command");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        // Bookmarks inside the twelve lines, and on the first and last line so the wrap reaches
        // both ends.
        const QList<int> inside = {2, 5, 9};
        const QList<int> ends = {0, 11};
        QTest::newRow("next from the top") << inside << "cmdNext" << 0 << 2;
        QTest::newRow("next from a bookmark") << inside << "cmdNext" << 2 << 5;
        QTest::newRow("next from the last bookmark wraps") << inside << "cmdNext" << 9 << 2;
        QTest::newRow("next from the last line wraps") << inside << "cmdNext" << 11 << 2;
        QTest::newRow("next wraps to line 0") << ends << "cmdNext" << 11 << 0;
        QTest::newRow("next reaches the last line") << ends << "cmdNext" << 5 << 11;
        QTest::newRow("previous from a bookmark") << inside << "cmdPrev" << 9 << 5;
        QTest::newRow("previous from the first bookmark wraps") << inside << "cmdPrev" << 2 << 9;
        QTest::newRow("previous from line 0 wraps") << inside << "cmdPrev" << 0 << 9;
        QTest::newRow("previous wraps to the last line") << ends << "cmdPrev" << 0 << 11;
        QTest::newRow("previous reaches line 0") << ends << "cmdPrev" << 5 << 0;
        QTest::newRow("next without bookmarks") << QList<int>() << "cmdNext" << 7 << 0;
        QTest::newRow("previous without bookmarks") << QList<int>() << "cmdPrev" << 7 << 0;
    }
    void nextAndPreviousWrapAtTheEnds()
    {
        QFETCH(QList<int>, marks);
        QFETCH(QString, command);
        QFETCH(int, from);
        QFETCH(int, to);
        doc = stage.NewCodeWindow(NumberedLines(12));
        // Each bookmark is set by toggling at its line.
        for (int line : marks) {
            PutCaretOnLine(doc, line);
            doc->cmdToggle_Click();
        }
        PutCaretOnLine(doc, from);
        // The command's tool button is found by its object name.
        QTest::mouseClick(doc->findChild<QToolButton*>(command), Qt::LeftButton);
        QCOMPARE(CaretLine(doc), to);
        // Jumping leaves the bookmarks as they were.
        QCOMPARE(BookmarkedLines(doc), marks);
    }

    void nextPutsTheBookmarkAtTheTop()
    {
        doc = stage.NewCodeWindow(NumberedLines(300));
        doc->resize(500, 200);
        PutCaretOnLine(doc, 250);
        doc->cmdToggle_Click();
        PutCaretOnLine(doc, 10);
        doc->cmdNext_Click();
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETFIRSTVISIBLELINE), 250L);
    }

    void clearRemovesEveryBookmark()
    {
        doc = stage.NewCodeWindow(NumberedLines(5));
        for (int line : {1, 3, 4}) {
            PutCaretOnLine(doc, line);
            doc->cmdToggle_Click();
        }
        doc->cmdClear_Click();
        QVERIFY(BookmarkedLines(doc).isEmpty());
    }

    // Past line 32,767 as well as before it.
    void longFileKeepsLabelsAndBookmarksRightAtItsEnd()
    {
        const int count = 40000;
        // The last three lines are a bookmark comment at 39997, a label at 39998 and a sub at
        // 39999.
        doc = stage.NewCodeWindow(NumberedLines(count - 3) + "\r\n'bookmark near the end\r\n[nearEnd]\r\nsub Final");
        doc->FillBranchBox();
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"[nearEnd]", "Final"}));
        QCOMPARE(BookmarkedLines(doc), QList<int>({count - 3}));

        // Entry 1 is Final, on the last line.
        emit Probe(doc).cboLabels()->activated(1);
        QCOMPARE(CaretLine(doc), count - 1);

        PutCaretOnLine(doc, 40);
        doc->cmdToggle_Click();
        PutCaretOnLine(doc, 0);
        doc->cmdPrev_Click();
        QCOMPARE(CaretLine(doc), count - 3);
        doc->cmdNext_Click();
        QCOMPARE(CaretLine(doc), 40);
        PutCaretOnLine(doc, count - 1);
        // A bookmark on the last line itself; Previous from it finds 39997, and Next from it wraps
        // to 40.
        doc->cmdToggle_Click();
        QCOMPARE(BookmarkedLines(doc), QList<int>({40, count - 3, count - 1}));
        doc->cmdPrev_Click();
        QCOMPARE(CaretLine(doc), count - 3);
        PutCaretOnLine(doc, count - 1);
        doc->cmdNext_Click();
        QCOMPARE(CaretLine(doc), 40);
    }

    void refillStartsOverWhenAskedAgainWhileYielding()
    {
        // A long file lets events in while the lists fill; a refill asked for meanwhile (here
        // the Refresh button, clicked from inside the first one) is done when that one ends.
        doc = stage.NewCodeWindow(NumberedLines(20000) + "\r\n[end]");
        // The timer fires inside FillBranchBox while it yields, inserts a label at the top and
        // clicks Refresh; once the fill returns, the lists must hold the new label, so the later
        // fill ran on the changed text.
        bool clicked = false;
        QTimer::singleShot(0, doc, [&] {
            Probe(doc).sci()->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, "[first]\r\n");
            QTest::mouseClick(Probe(doc).cmdBranch(), Qt::LeftButton);
            clicked = true;
        });
        doc->FillBranchBox();
        QVERIFY(clicked);
        QCOMPARE(Items(Probe(doc).cboLabels()), QStringList({"[first]", "[end]"}));
    }

    void closingWhileTheListsFillIsSafe()
    {
        doc = stage.NewCodeWindow(NumberedLines(20000) + "\r\n[end]");
        QPointer<frmDocument> window(doc);
        // The window is closed from inside the fill while it yields, and FillBranchBox must still
        // return.
        QTimer::singleShot(0, doc, [&] { window->close(); });
        doc->FillBranchBox();
        // Runs the posted deletions; the QPointer turning null shows the window was deleted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!window);
    }
};

QM_TEST_MAIN(tst_BranchLabels)
#include "tst_BranchLabels.moc"
