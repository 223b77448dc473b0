/*
 * Tests the lexer's byte-level styling function and the lexer that colours a QsciScintilla view
 * with it. Styled runs StyleVuvarText on a buffer and turns each style into a digit, so table rows
 * compare digit strings; StylesOf reads the same digits back from a view that Load has filled and
 * coloured. Other tests check that styling any run of whole lines matches styling the whole text,
 * that keyword sets are shared per list text, that edits, partial restyles and long texts give the
 * same styles as one pass, and that new keywords recolour a loaded view.
 */
#include "editor/VuvarLexer.h"

#include "TestEnv.h"

#include <Qsci/qsciscintilla.h>
#include <QtTest>
#include <vector>

namespace qm {

namespace {

// A slice of the editor's keyword list, with entries that are keywords only before '('.
const QByteArray kKeywords =
    "print open close as for to next if then else end goto gosub rem not input abs( left$( date$";

// Byte strings with embedded NULs keep their full length.
template <size_t N>
QByteArray Bytes(const char (&text)[N])
{
    // N - 1 drops only the literal's closing NUL, so NULs inside the text are kept.
    return QByteArray(text, N - 1);
}

// Every kind of token and line end, over several lines.
const QByteArray kSample = Bytes(
    "print \"unterminated\r\n"
    "rem whole line 'x\r\n"
    "[start] x2 = &hFF + 1.5e-3 : REM done\n"
    "#main.button1 \"it's\" 'c\r"
    "\t\xE9\0abs(1) [no label] goto [start] &o17\r\n"
    "\r\n"
    "\"open\n"
    "end");

// The styles of `text` as a string of digits, one per byte. They are written into a vector, whose
// data is null when it is empty.
QByteArray Styled(const QByteArray& text, const QByteArray& keywords = kKeywords)
{
    std::vector<char> styles(static_cast<size_t>(text.size()));
    // A fresh KeywordSet is built from the list on each call.
    StyleVuvarText(text.constData(), text.size(), KeywordSet(keywords.toStdString()), styles.data());
    QByteArray digits;
    for (char style : styles)
        digits += static_cast<char>('0' + style);
    return digits;
}

// Positions that begin a line: 0 and after LF, CR LF or a lone CR.
QList<qsizetype> LineStarts(const QByteArray& text)
{
    QList<qsizetype> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A CR followed by LF counts as one line end; the next line starts after the LF.
        const bool crLf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
        if ((text[i] == '\n' || text[i] == '\r') && !crLf)
            starts.append(i + 1);
    }
    return starts;
}

long Send(const QsciScintilla& view, unsigned int message, long wParam = 0, long lParam = 0)
{
    return view.SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
}

// The view's styles as a string of digits, one per byte.
QByteArray StylesOf(const QsciScintilla& view)
{
    QByteArray styles;
    const long length = Send(view, QsciScintillaBase::SCI_GETLENGTH);
    for (long position = 0; position < length; ++position)
        styles.append(static_cast<char>('0' + Send(view, QsciScintillaBase::SCI_GETSTYLEAT, position)));
    return styles;
}

// A code window's view holding `text`, coloured by `lexer` with the sample keywords.
void Load(QsciScintilla& view, VuvarLexer& lexer, const QByteArray& text)
{
    // Without UTF-8 each byte is one position, which coloursScintillaDocument checks as code page
    // 0.
    view.setUtf8(false);
    lexer.setKeywords(QString::fromLatin1(kKeywords));
    view.setLexer(&lexer);
    // The explicit length adds NUL bytes as well.
    view.SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<uintptr_t>(text.size()), text.constData());
    // An end of -1 colours to the end of the document.
    Send(view, QsciScintillaBase::SCI_COLOURISE, 0, -1);
}

} // namespace

class tst_VuvarLexer : public QObject {
    Q_OBJECT

private slots:
    void styles_data();
    void styles();
    void anyLineStartGivesSameStyles();
    void sharesKeywordSetsByList();
    void coloursScintillaDocument();
    void restylesEditedLine();
    void styleTextCoversWholeLines();
    void longTextIsStyledAsInOnePiece();
    void setKeywordsRecolours();
};

void tst_VuvarLexer::styles_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::addColumn<QByteArray>("keywords");
    const auto row = [](const char* name, const QByteArray& text, const QByteArray& expected,
                        const QByteArray& keywords = kKeywords) {
        QTest::newRow(name) << text << expected << keywords;
    };

    // Digits as the rows use them: 0 plain, 1 comment, 2 number, 3 keyword, 4 string, 5 handle, 6
    // radix number, 7 operator, 8 branch label.
    row("empty text", "", "");

    // Comments
    row("apostrophe comment", "print 'note", "33333011111");
    // The apostrophe inside quotes stays string; "a$" is a plain word and '=' an operator.
    row("apostrophe inside string", "a$ = \"it's\"", "00070444444");
    row("rem at line start", "rem hello", "111111111");
    row("rem after blanks, any case", "\t REM x", "0011111");
    row("rem after colon", "x = 1 : rem note", "0070207011111111");
    // A colon directly before "rem" is enough to start a comment.
    row("rem right after colon", "end:rem", "3337111");
    // After another statement word, "rem" is only a keyword, style 3, not a comment.
    row("rem inside a statement is a word", "print rem", "333330333");
    row("remainder is a word", "remainder = 1", "0000000000702");
    row("rem with digit is a word", "rem2 = 1", "00000702");
    row("rem inside string", "\"rem\"", "44444");
    row("rem on the line after CR LF", "print\r\nREM x", "333330011111");

    // Strings
    row("string", "print \"hi\"", "3333304444");
    row("unterminated string", "print \"abc", "3333304444");
    // The string stops before the CR LF, which is styled 0, and "print" on the next line is a
    // keyword again.
    row("string ends at the line end", "\"ab\r\nprint", "4440033333");

    // Words
    row("digits continue a word", "x2 = Joy1x", "0007000000");
    row("type suffixes continue a word", "date$ Date$ dates", "33333033333000000");
    // "a1" is a word, then ".5" is a number.
    row("word then fraction", "a1.5", "0022");
    // A dot between words, or alone, is an operator.
    row("dot between words", "a.b .", "07007");

    // Numbers
    row("integer, fraction, leading and trailing dot", "1 1.5 .5 3.", "20222022022");
    row("exponents", "1.5e-3 2E10 6e+2", "2222220222202222");
    // "1e" styles the 1 as a number and the e as a word; in "2E+" the E is a word and the plus an
    // operator.
    row("e without digits is a word", "1e 2E+", "200207");
    row("line number", "10 print", "22033333");
    row("hex and octal", "&hFF + &O17", "66660706666");
    row("hex ends at a non-hex letter", "&h1fz", "66660");
    // Without a valid digit, '&' is an operator and the rest is a plain word: "&o8" gives 7 then
    // 00.
    row("radix prefix without digits", "&hG &o8 &", "700070007");

    // Keywords before '('
    row("keyword listed with paren", "abs(x)", "333707");
    row("keyword listed with paren, no paren", "abs x", "00000");
    row("keyword listed with paren, any case", "LEFT$(a$, 2)", "333337007027");
    // A keyword listed without a paren stays a keyword before one.
    row("plain keyword before paren", "print(1)", "33333727");

    // Handles
    row("handle with dots", "#main.button1", "5555555555555");
    row("handle characters", "#a$b_c.d9", "555555555");
    row("handle in statement", "print #h, \"x\"", "3333305570444");
    // A '#' with no name after it is an operator.
    row("lone hash", "# 1 #2", "702072");

    // Branch labels
    row("branch label", "goto [loop.2_x]", "333308888888888");
    row("label with suffix characters", "[a$!?]", "888888");
    // Brackets around a blank are operators and their contents are styled as usual, "not" as a
    // keyword.
    row("brackets around words and blank", "[not label]", "73330000007");
    row("empty and unclosed brackets", "[] [abc", "7707000");

    // Operators, blanks and other bytes
    row("operators", "a<>b^2;c", "07707270");
    row("stray punctuation", "$ _ ! ?", "7070707");
    // A lone CR ends the comment, so "rem" on the next line starts a new comment; a lone LF does
    // the same.
    row("lone CR and LF end lines", "x 'c\rrem y\nend", "00110111110333");
    // The literal is split after \xC4 because a hex escape would otherwise swallow the hex digit
    // 'e' of "end".
    row("NUL and high bytes", Bytes("\xE9print\0end\xC4" "end"), "03333303330333");
    row("NUL and high bytes in string and comment", Bytes("\"\xE9\0\" '\0\xFF"), "44440111");

    // Keyword lists
    row("custom list with CR LF and mixed case", "foo bar(1) BAZ$ bar", "3330333727033330000",
        "Foo\r\nBAR(\r\n\t baz$ \r\n");
    row("empty list", "print x", "0000000", "");
    // Only exact words match: "pent" shares length and end letters with listed words but is plain,
    // and "punt" needs its paren.
    row("words of a keyword's length, first and last letter", "pint pent punt punt(", "33330000000000033337",
        "pant pint punt(");
    // Traced: 64 a's match the 64-A entry, giving 64 threes; the blank, 65 a's and the next blank
    // give 67 zeros; 64 B's before '(' match the "b(" entry, then the paren is 7.
    row("longest keyword and longer words", QByteArray(64, 'a') + ' ' + QByteArray(65, 'a') + ' ' + QByteArray(64, 'B') + '(',
        QByteArray(64, '3') + QByteArray(67, '0') + QByteArray(64, '3') + '7',
        QByteArray(64, 'A') + ' ' + QByteArray(64, 'b') + "( " + QByteArray(66, 'a'));
    // Repeating a keyword in the list in other cases does not change the result.
    row("a keyword listed twice", "end x", "33300", "end END\tend");
}

void tst_VuvarLexer::styles()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QFETCH(QByteArray, keywords);
    QCOMPARE(Styled(text, keywords), expected);
}

void tst_VuvarLexer::anyLineStartGivesSameStyles()
{
    // Appending the text's size lets slices run to the end; every pair of line starts is tried, so
    // styling carries nothing from earlier lines.
    const QByteArray whole = Styled(kSample);
    QList<qsizetype> starts = LineStarts(kSample);
    starts.append(kSample.size());
    for (qsizetype from : starts) {
        for (qsizetype to : starts) {
            if (to <= from)
                continue;
            const QByteArray part = Styled(kSample.mid(from, to - from));
            QVERIFY2(part == whole.mid(from, to - from),
                     qPrintable(QStringLiteral("bytes %1 to %2: %3").arg(from).arg(to).arg(part)));
        }
    }
}

void tst_VuvarLexer::sharesKeywordSetsByList()
{
    // The same list text gives the same shared object; a different list gives another.
    const auto first = KeywordSet::shared("print end");
    QCOMPARE(KeywordSet::shared("print end").get(), first.get());
    QVERIFY(KeywordSet::shared("print").get() != first.get());
}

void tst_VuvarLexer::coloursScintillaDocument()
{
    QsciScintilla view;
    VuvarLexer lexer;
    Load(view, lexer, kSample);

    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETCODEPAGE), 0);
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETLENGTH), kSample.size());
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, 0), long(VuvarStyle::Keyword));
    // The first "rem" in the sample is at the start of its second line, a whole-line comment.
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, kSample.indexOf("rem")), long(VuvarStyle::Comment));
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, kSample.indexOf("[start]")),
             long(VuvarStyle::BranchLabel));
    // Plus 3 points at a hex digit inside "&hFF", not at the prefix.
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, kSample.indexOf("&hFF") + 3),
             long(VuvarStyle::RadixNumber));
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, kSample.indexOf("button1")), long(VuvarStyle::Handle));
    // "open" is first met inside the unterminated string on its own line, so it stays string, not
    // keyword.
    QCOMPARE(Send(view, QsciScintillaBase::SCI_GETSTYLEAT, kSample.indexOf("open")), long(VuvarStyle::String));
    QCOMPARE(StylesOf(view), Styled(kSample));
}

void tst_VuvarLexer::restylesEditedLine()
{
    QsciScintilla view;
    VuvarLexer lexer;
    Load(view, lexer, kSample);

    // An apostrophe typed in the middle of a line turns the rest of that line into a comment.
    const long at = kSample.indexOf("x2 =");
    view.SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<uintptr_t>(at), "'");
    // Recolours from the edit point to the end, as an editor would after typing.
    Send(view, QsciScintillaBase::SCI_COLOURISE, at, -1);

    QCOMPARE(StylesOf(view), Styled(QByteArray(kSample).insert(at, '\'')));
}

void tst_VuvarLexer::styleTextCoversWholeLines()
{
    QsciScintilla view;
    VuvarLexer lexer;
    Load(view, lexer, kSample);
    // No token uses style 9, so bytes the lexer leaves alone stay visibly unstyled.
    constexpr char kUnstyled = 9;
    Send(view, QsciScintillaBase::SCI_STARTSTYLING, 0, 0);
    Send(view, QsciScintillaBase::SCI_SETSTYLING, kSample.size(), kUnstyled);

    // A range starting and ending inside the third line restyles that line, line end included.
    const QList<qsizetype> starts = LineStarts(kSample);
    // Index 2 is the third line, "[start] x2 = ...", ending at the start of the fourth.
    const qsizetype from = starts[2];
    const qsizetype to = starts[3];
    // Both ends lie inside that line, 3 and 6 bytes past its start, yet the whole line is expected
    // to be restyled.
    lexer.styleText(static_cast<int>(from + 3), static_cast<int>(from + 6));

    const QByteArray untouched(kSample.size(), static_cast<char>('0' + kUnstyled));
    const QByteArray expected = untouched.left(from) + Styled(kSample).mid(from, to - from) + untouched.mid(to);
    QCOMPARE(StylesOf(view), expected);
}

void tst_VuvarLexer::longTextIsStyledAsInOnePiece()
{
    // Text much longer than the stretch the view takes its styles in: a CR LF whose LF begins the
    // second stretch, a line longer than a stretch (a string of 100,000 bytes), and the sample's
    // lines across every other cut.
    const QByteArray head = "print 1 ' ";
    QByteArray text = head + QByteArray(65535 - head.size(), 'y') + "\r\n";
    while (text.size() < 140000)
        text += kSample;
    // This line, with its 100,000-byte string, is longer than one stretch.
    text += "print \"" + QByteArray(100000, 'x') + "\" : end\r\n";
    while (text.size() < 300000)
        text += kSample;
    QsciScintilla view;
    VuvarLexer lexer;
    Load(view, lexer, text);
    QCOMPARE(StylesOf(view), Styled(text));
}

void tst_VuvarLexer::setKeywordsRecolours()
{
    QsciScintilla view;
    VuvarLexer lexer;
    Load(view, lexer, kSample);

    const QByteArray keywords = "x2\r\nEND goto";
    // The view is not coloured again by hand: setKeywords alone must restyle it with the new list.
    lexer.setKeywords(QString::fromLatin1(keywords));

    QCOMPARE(StylesOf(view), Styled(kSample, keywords));
}

} // namespace qm

QM_TEST_MAIN(qm::tst_VuvarLexer)

#include "tst_VuvarLexer.moc"
