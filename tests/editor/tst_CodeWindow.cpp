// The code window: one document in two views, split, zoom, wrap, colours and line ends.
#include "editor/CodeWindowStage.h"

#include "core/Ansi.h"

#include "editor/BranchLabels.h"
#include "editor/DocumentFiles.h"
#include "editor/VuvarLexer.h"
#include "core/Options.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QPushButton>
#include <QScrollBar>
#include <Qsci/qsciscintilla.h>

using namespace qm;
using namespace qm::test;

class tst_CodeWindow : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    frmDocument* doc = nullptr;

private slots:
    void init()
    {
        stage.Windows().Open();
        doc = stage.Windows().Active();
        QVERIFY(doc);
    }
    void cleanup() { stage.CloseAllWindows(); }

    void generatedCodeWindow()
    {
        doc = stage.Windows().Open(QString(), ToAnsi("print \"\u00e9\"\r\n[label]\r\nend"));
        QCOMPARE(doc->Text(), QByteArray("print \"\xe9\"\r\n[label]\r\nend"));
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETCURRENTPOS), 0L);
        QVERIFY(doc->IsModified());
    }

    void emptyGeneratedCodeKeepsWindowEmpty()
    {
        doc = stage.Windows().Open(QString(), ToAnsi(QString()));
        QCOMPARE(doc->Text(), QByteArray());
        QVERIFY(!doc->IsModified());
    }

    void bothViewsShareOneDocument()
    {
        Probe(doc).sciSplit()->SendScintilla(Sci::SCI_ADDTEXT, 5UL, "split");
        QCOMPARE(doc->Text(), QByteArray("split"));
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETDOCPOINTER), Send(Probe(doc).sci(), Sci::SCI_GETDOCPOINTER));
    }

    void splitTogglesViewsAndFocus()
    {
        QVERIFY(ActivateWindow(&stage.Area()));
        QVERIFY(!doc->SplitOn());
        QTest::mouseClick(Probe(doc).cmdSplit(), Qt::LeftButton);
        QVERIFY(doc->SplitOn());
        QVERIFY(Probe(doc).sciSplit()->isVisible());
        QCOMPARE(Probe(doc).sciSplit()->y(), Probe(doc).sci()->y() + Probe(doc).sci()->height());
        QCOMPARE(QApplication::focusWidget(), Probe(doc).sciSplit());
        QTest::mouseClick(Probe(doc).cmdSplit(), Qt::LeftButton);
        QVERIFY(!doc->SplitOn());
        QCOMPARE(Probe(doc).sciSplit()->size(), QSize(0, 0));
        QCOMPARE(QApplication::focusWidget(), Probe(doc).sci());
    }

    // With the split view or a dialog holding the focus, the pointer moving over the tool row,
    // a control of it or the bare strip above them, has the main view draw a focused caret.
    void pointerOverTheToolRowFocusesTheMainViewsCaret_data()
    {
        QTest::addColumn<bool>("dialog");  // false: the split view has the focus
        QTest::addColumn<QString>("over");
        QTest::addColumn<QPoint>("at");  // where in it; (0,0): its middle
        QTest::newRow("split view, a bookmark button") << false << "cmdToggle" << QPoint();
        QTest::newRow("split view, the branch list") << false << "cboLabels" << QPoint();
        QTest::newRow("split view, Wrap") << false << "chkWrap" << QPoint();
        QTest::newRow("split view, Refresh") << false << "cmdBranch" << QPoint();
        QTest::newRow("split view, the bare strip") << false << "toolRow" << QPoint(150, 2);
        QTest::newRow("dialog, +") << true << "cmdZoomBig" << QPoint();
        QTest::newRow("dialog, the bare strip") << true << "toolRow" << QPoint(150, 2);
    }
    void pointerOverTheToolRowFocusesTheMainViewsCaret()
    {
        QFETCH(bool, dialog);
        QFETCH(QString, over);
        QFETCH(QPoint, at);
        QVERIFY(ActivateWindow(&stage.Area()));
        doc->resize(500, 300);
        QDialog other;
        if (dialog) {
            other.setGeometry(QRect(stage.Area().mapToGlobal(QPoint(600, 450)), QSize(60, 60)));  // clear of the row
            other.show();
            QVERIFY(ActivateWindow(&other));
        } else {
            QTest::mouseClick(Probe(doc).cmdSplit(), Qt::LeftButton);
        }
        QVERIFY(!Send(Probe(doc).sci(), Sci::SCI_GETFOCUS));
        auto* widget = doc->findChild<QWidget*>(over);
        QVERIFY(widget);
        QTest::mouseMove(widget, at.isNull() ? widget->rect().center() : at);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETFOCUS), 1L);
    }

    void zoomMovesBothViews_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("zoom");
        QTest::newRow("in") << "cmdZoomBig" << 1;
        QTest::newRow("out") << "cmdZoomSmall" << -1;
    }
    void zoomMovesBothViews()
    {
        QFETCH(QString, button);
        QFETCH(int, zoom);
        auto* b = doc->findChild<QPushButton*>(button);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETZOOM), long(zoom));
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETZOOM), long(zoom));
        QTest::mouseClick(Probe(doc).cmdZoomDefault(), Qt::LeftButton);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETZOOM), 0L);
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETZOOM), 0L);
    }

    void wrapChangesMainViewOnly()
    {
        QTest::mouseClick(Probe(doc).chkWrap(), Qt::LeftButton);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETWRAPMODE), 1L);
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETWRAPMODE), 0L);
    }

    void narrowWindowKeepsTheRowInOrder()
    {
        doc->resize(60, 200);
        QVERIFY(Probe(doc).cboLabels()->width() >= 1);
        QVERIFY(Probe(doc).cmdBranch()->x() > Probe(doc).cboLabels()->x());
        QVERIFY(Probe(doc).cmdZoomBig()->x() > Probe(doc).cmdZoomDefault()->x());
    }

    // An opened branch list is 400 pixels tall and drops below the list, however many labels
    // it holds, sorted or not; fewer labels than fill it make it shorter.
    void openedBranchListHasItsHeight_data()
    {
        QTest::addColumn<int>("labels");
        QTest::addColumn<bool>("sorted");
        QTest::newRow("86 labels") << 86 << false;
        QTest::newRow("86 labels, sorted") << 86 << true;
        QTest::newRow("3 labels") << 3 << false;
    }
    void openedBranchListHasItsHeight()
    {
        QFETCH(int, labels);
        QFETCH(bool, sorted);
        QByteArray text;
        for (int i = 0; i < labels; ++i)
            text += "[label" + QByteArray::number(i) + "]\r\n";
        doc = stage.NewCodeWindow(text);
        doc->FillBranchBox();
        if (sorted)
            QTest::mouseClick(Probe(doc).cmdSort(), Qt::LeftButton);
        QComboBox* list = sorted ? Probe(doc).cboSorted() : Probe(doc).cboLabels();
        list->showPopup();
        QWidget* popup = list->view()->window();
        QVERIFY(popup->isVisible());
        const int rows = list->view()->sizeHintForRow(0) * labels;
        QCOMPARE(popup->height(), labels == 86 ? 400 : rows + popup->height() - list->view()->height());
        QCOMPARE(popup->geometry().topLeft(), list->mapToGlobal(QPoint(0, list->height())));
        list->hidePopup();
    }

    void typedLinesEndWithCrLf()
    {
        Probe(doc).sci()->setFocus();
        QTest::keyClicks(Probe(doc).sci(), "a");
        QTest::keyClick(Probe(doc).sci(), Qt::Key_Return);
        QTest::keyClicks(Probe(doc).sci(), "b");
        QCOMPARE(doc->Text(), QByteArray("a\r\nb"));
    }

    void coloursFollowTheOptions()
    {
        CurrentOptions.SyntaxColor = 1;
        doc->SetSciColors(Probe(doc).sci());
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_STYLEGETFORE, 3), CurrentOptions.KeywordColor);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_STYLEGETITALIC, 1), 1L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_STYLEGETBACK, 1), CurrentOptions.CommentBackColor);
        CurrentOptions.SyntaxColor = 0;
        doc->SetSciColors(Probe(doc).sci());
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_STYLEGETITALIC, 1), 0L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_STYLEGETFORE, 3), Send(Probe(doc).sci(), Sci::SCI_STYLEGETFORE, 32));
        CurrentOptions.SyntaxColor = 1;
    }

    // The line numbers show in the default style as it stands before the syntax colours: the
    // desktop's text on its window colour.
    void lineNumbersTakeTheDefaultStyle()
    {
        const QPalette pal = QApplication::palette();
        for (QsciScintilla* view : {Probe(doc).sci(), Probe(doc).sciSplit()}) {
            QCOMPARE(Send(view, Sci::SCI_STYLEGETFORE, 33), RGBOf(pal.color(QPalette::Active, QPalette::Text)));
            QCOMPARE(Send(view, Sci::SCI_STYLEGETBACK, 33), RGBOf(pal.color(QPalette::Active, QPalette::Base)));
        }
    }

    // A tab size the settings hold beyond what the options dialog offers reaches the views as the
    // component takes it: 0 changes nothing, and a negative one, which would fail the next Tab, is
    // not sent.
    void tabSizeFromTheSettings_data()
    {
        QTest::addColumn<int>("tabSize");
        QTest::addColumn<long>("width");
        QTest::newRow("twenty") << 20 << 20L;
        QTest::newRow("zero") << 0 << 4L;
        QTest::newRow("negative") << -7 << 4L;
    }
    void tabSizeFromTheSettings()
    {
        QFETCH(int, tabSize);
        QsciScintilla* view = Probe(doc).sci();
        QCOMPARE(Send(view, Sci::SCI_GETTABWIDTH), 4L);
        CurrentOptions.TabSize = tabSize;
        doc->SetSciColors(view);
        CurrentOptions.TabSize = 4;
        QTEST(Send(view, Sci::SCI_GETTABWIDTH), "width");
        QTest::keyClick(view, Qt::Key_Tab);
        QTest::keyClick(view, Qt::Key_Backtab);
        QCOMPARE(doc->Text(), QByteArray());
    }

    void lineNumberMarginFollowsTheOption()
    {
        CurrentOptions.LineNums = false;
        doc->SetSciColors(Probe(doc).sci());
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 0), 0L);
        CurrentOptions.LineNums = true;
        doc->SetSciColors(Probe(doc).sci());
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 0), Probe(doc).sci()->SendScintilla(Sci::SCI_TEXTWIDTH, 33UL, "_99"));
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETMARGINWIDTHN, 1), 10L);
        QCOMPARE(Send(Probe(doc).sciSplit(), Sci::SCI_GETMARGINWIDTHN, 1), 0L);
    }

    void textIsColouredAsItComesIntoView()
    {
        QByteArray text;
        for (int line = 0; line < 20000; ++line)
            text += "print x ' note\r\n";
        doc->Document().LoadText(text);
        Send(Probe(doc).sci(), Sci::SCI_COLOURISE, 0, -1);
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 0);
        // A key at the top recolours the lines shown; the text below waits, even while idle.
        QTest::keyClicks(Probe(doc).sci(), "x");
        for (int round = 0; round < 20; ++round) {
            Probe(doc).sci()->viewport()->repaint();
            QCoreApplication::processEvents();
        }
        const long styled = Send(Probe(doc).sci(), Sci::SCI_GETENDSTYLED);
        QVERIFY(styled >= Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, 2));
        QVERIFY2(styled < text.size() / 2, qPrintable(QString::number(styled)));
        // The last line is coloured once it is shown.
        Send(Probe(doc).sci(), Sci::SCI_DOCUMENTEND);
        Probe(doc).sci()->viewport()->repaint();
        const long lastLine = Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, 19999);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETSTYLEAT, lastLine), long(VuvarStyle::Keyword));
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETSTYLEAT, lastLine + 8), long(VuvarStyle::Comment));
    }

    void insertedTextEndsLinesAtCrAndLf_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<int>("at");
        QTest::addColumn<QByteArray>("inserted");
        QTest::addColumn<QList<int>>("starts");  // where the document's lines start afterwards
        QTest::newRow("CR LF, CR and LF") << QByteArray() << 0 << QByteArray("a\r\nb\rc\nd") << QList<int>{0, 3, 5, 7};
        QTest::newRow("a CR joins the LF after it") << QByteArray("x\ny") << 1 << QByteArray("\r") << QList<int>{0, 3};
        QTest::newRow("text between CR and LF parts them")
            << QByteArray("x\r\ny") << 2 << QByteArray("abc") << QList<int>{0, 2, 6};
        QTest::newRow("a line ending in CR before an LF") << QByteArray("x\r\ny") << 2 << QByteArray("z\r")
                                                        << QList<int>{0, 2, 5};
        QTest::newRow("long lines") << QByteArray("end") << 0 << QByteArray(700, 'a') + '\r' + QByteArray(600, 'b') + '\n'
                                    << QList<int>{0, 701, 1302};
        QTest::newRow("an LF after a CR already there, then more lines")
            << QByteArray("x\ry") << 2 << QByteArray("\nz\r\n") << QList<int>{0, 3, 6};
        QTest::newRow("CR, CR LF and LF in a row") << QByteArray() << 0 << QByteArray("\r\r\n\n") << QList<int>{0, 1, 3, 4};
        QTest::newRow("lines into the middle of a line")
            << QByteArray("abc\r\ndef") << 1 << QByteArray("1\n2\r\n3") << QList<int>{0, 3, 6, 11};
        QTest::newRow("lines ending in CR before an LF") << QByteArray("x\ny") << 1 << QByteArray("a\r\nb\r")
                                                        << QList<int>{0, 4, 7};
        QTest::newRow("other control bytes end no line") << QByteArray() << 0 << QByteArray("a\x85\x0b\x0c\tb\x00c", 8)
                                                         << QList<int>{0};
    }
    void insertedTextEndsLinesAtCrAndLf()
    {
        QFETCH(QByteArray, before);
        QFETCH(int, at);
        QFETCH(QByteArray, inserted);
        QFETCH(QList<int>, starts);
        doc->Document().LoadText(before);
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, static_cast<unsigned long>(at));
        Probe(doc).sci()->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(inserted.size()), inserted.constData());
        QList<int> lines;
        for (long line = 0; line < Send(Probe(doc).sci(), Sci::SCI_GETLINECOUNT); ++line)
            lines << int(Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)));
        QCOMPARE(lines, starts);
    }

    void undoAndRedoOfManyLinesKeepLineStartsAndMarkers()
    {
        // Seventy thousand lines of mixed ends (more than the component indexes in one batch) put
        // into the middle of a line, with a bookmark and a line state on the lines after it: undo
        // gives back the lines as they were, redo the lines of the insertion, each time with the
        // bookmark and state on the same text.
        auto lineStarts = [this] {
            QList<long> starts;
            for (long line = 0; line < Send(Probe(doc).sci(), Sci::SCI_GETLINECOUNT); ++line)
                starts << Send(Probe(doc).sci(), Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
            return starts;
        };
        auto marked = [this] { return Send(Probe(doc).sci(), Sci::SCI_MARKERNEXT, 0, 1L << BookmarkMarker); };
        doc->Document().LoadText("first\r\nsecond line\r\nthird\nlast");
        Send(Probe(doc).sci(), Sci::SCI_MARKERADD, 2, BookmarkMarker);
        Send(Probe(doc).sci(), Sci::SCI_SETLINESTATE, 3, 7);
        const QList<long> before = lineStarts();
        QByteArray inserted;
        QList<long> expected{0, 7};
        constexpr long kLines = 70'000;
        for (int i = 0; i < kLines; ++i) {
            inserted += QByteArray::number(i) + QByteArray(i % 3 == 0 ? "\r\n" : i % 3 == 1 ? "\n" : "\r");
            expected << 10 + inserted.size();
        }
        for (const long start : before.mid(2))
            expected << start + inserted.size();
        Send(Probe(doc).sci(), Sci::SCI_GOTOPOS, 10);
        Probe(doc).sci()->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(inserted.size()), inserted.constData());
        const QList<long> after = lineStarts();
        QCOMPARE(after, expected);
        QCOMPARE(marked(), kLines + 2);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETLINESTATE, kLines + 3), 7L);
        Send(Probe(doc).sci(), Sci::SCI_UNDO);
        QCOMPARE(lineStarts(), before);
        QCOMPARE(marked(), 2L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETLINESTATE, 3), 7L);
        Send(Probe(doc).sci(), Sci::SCI_REDO);
        QCOMPARE(lineStarts(), after);
        QCOMPARE(marked(), kLines + 2);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_GETLINESTATE, kLines + 3), 7L);
    }

    void growingTheDocumentKeepsItsTextAndStyles()
    {
        // Insertions from a byte to megabytes, at the end, the start and the middle, with a
        // deletion between them, grow the text and style buffers from small blocks to large ones.
        // The text stays that of the same edits on a plain array; before each insertion the whole
        // text is given one style, which it keeps through the growth, and the inserted text has
        // the default style until it is coloured, whatever the buffer's room held before.
        QsciScintilla* sci = Probe(doc).sci();
        const auto styleAt = [&](long at) { return Send(sci, Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(at)); };
        doc->Document().LoadText("0123456789");
        QByteArray model = "0123456789";
        long at = 0;
        qsizetype size = 0;
        for (int step = 0; step < 24; ++step) {
            Send(sci, Sci::SCI_STARTSTYLING, 0);
            Send(sci, Sci::SCI_SETSTYLING, static_cast<unsigned long>(model.size()), long(VuvarStyle::Handle));
            if (step % 5 == 4) {
                const qsizetype third = model.size() / 3, cut = std::min<qsizetype>(third, 1000);
                Send(sci, Sci::SCI_DELETERANGE, static_cast<unsigned long>(third), long(cut));
                model.remove(third, cut);
            }
            const QByteArray chunk(1 << step % 22, char('a' + step));
            at = step % 3 == 0 ? long(model.size()) : step % 3 == 1 ? 10 : long(model.size()) / 2;
            size = chunk.size();
            sci->SendScintilla(Sci::SCI_INSERTTEXT, static_cast<unsigned long>(at), chunk.constData());
            model.insert(at, chunk);
        }
        QCOMPARE(doc->Text(), model);
        QCOMPARE(styleAt(0), long(VuvarStyle::Handle));
        QCOMPARE(styleAt(at - 1), long(VuvarStyle::Handle));
        QCOMPARE(styleAt(at), long(VuvarStyle::Default));
        QCOMPARE(styleAt(at + size - 1), long(VuvarStyle::Default));
        QCOMPARE(styleAt(at + size), long(VuvarStyle::Handle));
        QCOMPARE(styleAt(model.size() - 1), long(VuvarStyle::Handle));
    }

    void aScrollBarChangeRepaintsNothingBeneathIt()
    {
        // Lines added move the scroll bars: they repaint themselves and the text, and neither the
        // window's frame and title nor its panes beneath them; they look as they did when those
        // were painted first.
        struct PaintLog : QObject {
            QSet<QObject*> painted;
            bool eventFilter(QObject* watched, QEvent* event) override
            {
                if (event->type() == QEvent::Paint)
                    painted << watched;
                return false;
            }
        } log;
        QsciScintilla* sci = Probe(doc).sci();
        doc->Document().LoadText(QByteArray("print 1\r\n").repeated(100));
        QVERIFY(QTest::qWaitForWindowExposed(doc));
        // Already changed, as a window being typed in is, and done with what showing it started:
        // a tenth of a second passes without any painting.
        Send(sci, Sci::SCI_DOCUMENTEND);
        sci->SendScintilla(Sci::SCI_ADDTEXT, 1UL, "x");
        qApp->installEventFilter(&log);
        for (int wait = 0; wait < 50 && (wait == 0 || !log.painted.isEmpty()); ++wait) {
            log.painted.clear();
            QTest::qWait(100);
        }
        QVERIFY(log.painted.isEmpty());
        const QByteArray more = QByteArray("print \"a longer line than any before it\"\r\n").repeated(500);
        sci->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(more.size()), more.constData());
        QTest::qWait(50);
        qApp->removeEventFilter(&log);
        QVERIFY(log.painted.contains(sci->verticalScrollBar()));
        QVERIFY(log.painted.contains(sci->viewport()));
        QVERIFY(!log.painted.contains(doc));
        QVERIFY(!log.painted.contains(sci->parentWidget()));
        const QImage opaque = doc->grab().toImage();
        for (QScrollBar* bar : {sci->verticalScrollBar(), sci->horizontalScrollBar()})
            bar->setAutoFillBackground(false);
        QCOMPARE(doc->grab().toImage(), opaque);
    }

    void countingCharactersTakesNoWalkThroughTheText()
    {
        // The component counts the characters in front of the caret at every screen update. In
        // the single-byte code page the count is the span's length, for any bytes, and takes no
        // walk through the text: three hundred counts over 8 MB stay far within a second.
        QByteArray line(78, 'a');
        line += "\r\n";
        const QByteArray text = line.repeated(100'000) + "\xe9\x81\r\nz";
        doc->Document().LoadText(text);
        const long length = text.size();
        QElapsedTimer clock;
        clock.start();
        for (int count = 0; count < 300; ++count)
            QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_COUNTCHARACTERS, 0, length), length);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_COUNTCHARACTERS, length - 5, length - 1), 4L);
        QCOMPARE(Send(Probe(doc).sci(), Sci::SCI_COUNTCHARACTERS, 10, 4), 0L);
#ifdef QM_PATCHED_QSCINTILLA
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
#else
        QSKIP("The system's editing component counts a byte at a time: only the counts are checked");
#endif
    }
};

QM_TEST_MAIN(tst_CodeWindow)
#include "tst_CodeWindow.moc"
