// A code window's bytes as text: shown, copied, read out and taken in as Windows-1252, every byte
// kept as it was.
#include "editor/CodeWindowStage.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <functional>

using namespace qm;
using namespace qm::test;

namespace {

// Bytes 0x01 to 0xFF: every byte a selection's copy carries, the five Windows-1252 leaves
// undefined among them.
QByteArray EveryByteButNul()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        bytes += char(b);
    return bytes;
}

// `bytes` as Windows-1252 text, written out here: Latin-1 but for 0x80 to 0x9F, five of which the
// code page leaves as they are.
QString Windows1252(const QByteArray& bytes)
{
    const QString high = QStringLiteral("€\u0081‚ƒ„…†‡ˆ‰Š‹Œ\u008DŽ\u008F\u0090‘’“”•–—˜™š›œ\u009DžŸ");
    QString text = QString::fromLatin1(bytes);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (const auto b = uchar(bytes[i]); b >= 0x80 && b <= 0x9F)
            text[i] = high[b - 0x80];
    return text;
}

// What the window carries out for the text of its whole document.
using TextOut = std::function<QString(QsciScintilla*, qsizetype length)>;
// How text comes into the window at the caret.
using TextIn = std::function<void(QsciScintilla*, const QString&)>;

// A plain view on the default style alone, its caret hidden, showing `bytes` in `codePage`.
struct PlainView {
    PlainView(int codePage, const QByteArray& bytes)
    {
        view.resize(300, 60);
        view.SendScintilla(Sci::SCI_SETCODEPAGE, static_cast<unsigned long>(codePage));
        view.SendScintilla(Sci::SCI_SETMARGINWIDTHN, 1UL, 0L);
        view.SendScintilla(Sci::SCI_SETCARETSTYLE, static_cast<unsigned long>(Sci::CARETSTYLE_INVISIBLE));
        view.SendScintilla(Sci::SCI_SETTEXT, 0UL, bytes.constData());
        view.show();
    }
    QsciScintilla view;
};

// Whether the editing component is our build of it, which draws, reads out and takes keys in the
// code page; the system's does so in Latin-1.
#ifdef QM_PATCHED_QSCINTILLA
constexpr bool kOurComponent = true;
#else
constexpr bool kOurComponent = false;
#endif
const char* const kLatin1Component = "The system's editing component draws, reads out and takes keys as Latin-1";

} // namespace

Q_DECLARE_METATYPE(TextOut)
Q_DECLARE_METATYPE(TextIn)

class tst_AnsiText : public QObject {
    Q_OBJECT
    CodeWindowStage stage;

private slots:
    void cleanup() { stage.CloseAllWindows(); }

    void textGoesOutInTheCodePage_data()
    {
        QTest::addColumn<bool>("inTheComponent");  // converted by the component itself, not by our view
        QTest::addColumn<TextOut>("out");
        QTest::newRow("copied") << false << TextOut([](QsciScintilla* sci, qsizetype) {
            sci->SendScintilla(Sci::SCI_SELECTALL);
            sci->SendScintilla(Sci::SCI_COPY);
            return QApplication::clipboard()->text();
        });
        QTest::newRow("read out for assistive technology") << true << TextOut([](QsciScintilla* sci, qsizetype length) {
            QAccessibleInterface* window = QAccessible::queryAccessibleInterface(sci);
            return window && window->textInterface() ? window->textInterface()->text(0, int(length)) : QString();
        });
    }
    void textGoesOutInTheCodePage()
    {
        QFETCH(TextOut, out);
        QFETCH(bool, inTheComponent);
        if (inTheComponent && !kOurComponent)
            QSKIP(kLatin1Component);
        const QByteArray bytes = EveryByteButNul();
        QsciScintilla* sci = Probe(stage.NewCodeWindow(bytes)).sci();
        QCOMPARE(out(sci, bytes.size()), Windows1252(bytes));
    }

    // The completion list shows its words as the window shows them and puts the chosen one's
    // bytes in.
    void completionListShowsItsWordsInTheCodePage()
    {
        if (!kOurComponent)
            QSKIP(kLatin1Component);
        frmDocument* doc = stage.NewCodeWindow();
        QsciScintilla* sci = Probe(doc).sci();
        sci->SendScintilla(Sci::SCI_AUTOCSHOW, 0UL, "\x80uro \x93\x8A\x94");
        const QListWidget* list = sci->findChild<QListWidget*>();
        QVERIFY(list);
        QStringList words;
        for (int row = 0; row < list->count(); ++row)
            words << list->item(row)->text();
        QCOMPARE(words, QStringList({"€uro", "“Š”"}));
        sci->SendScintilla(Sci::SCI_LINEDOWN);
        sci->SendScintilla(Sci::SCI_TAB);
        QCOMPARE(doc->Text(), QByteArray("\x93\x8A\x94"));
    }

    void textComesInInTheCodePage_data()
    {
        QTest::addColumn<bool>("inTheComponent");
        QTest::addColumn<TextIn>("in");
        QTest::addColumn<QByteArray>("bytes");  // what goes in, as the code page's text
        // Text as one types it, and all a paste or a drop can carry, undefined bytes included (the
        // control characters below the blank left out: a paste makes lone CRs and LFs line ends).
        const QByteArray typed("x\x80y\x85\x94");
        const QByteArray every = EveryByteButNul().mid(' ' - 1);
        QTest::newRow("typed") << true << TextIn([](QsciScintilla* sci, const QString& text) {
            for (const QChar c : text) {
                QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
                QApplication::sendEvent(sci, &press);
                QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
                QApplication::sendEvent(sci, &release);
            }
        }) << typed;
        QTest::newRow("input method") << true << TextIn([](QsciScintilla* sci, const QString& text) {
            QInputMethodEvent composed;
            composed.setCommitString(text);
            QApplication::sendEvent(sci, &composed);
        }) << typed;
        QTest::newRow("pasted") << false << TextIn([](QsciScintilla* sci, const QString& text) {
            QApplication::clipboard()->setText(text);
            sci->SendScintilla(Sci::SCI_PASTE);
        }) << every;
        QTest::newRow("dropped") << false << TextIn([](QsciScintilla* sci, const QString& text) {
            QMimeData dragged;
            dragged.setText(text);
            const QPointF at(sci->viewport()->rect().center());
            QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci->viewport(), &enter);
            QDragMoveEvent move(at.toPoint(), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci->viewport(), &move);
            QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(sci->viewport(), &drop);
        }) << every;
    }
    void textComesInInTheCodePage()
    {
        QFETCH(TextIn, in);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, inTheComponent);
        if (inTheComponent && !kOurComponent)
            QSKIP(kLatin1Component);
        frmDocument* doc = stage.NewCodeWindow();
        in(Probe(doc).sci(), Windows1252(bytes));
        QCOMPARE(doc->Text(), bytes);
    }

    // Each byte is drawn and measured as its character: the same pixels and caret places as the
    // character's own text in a view of UTF-8.
    void bytesShowAsTheirCharacters()
    {
        if (!kOurComponent)
            QSKIP(kLatin1Component);
        PlainView bytes(0, "[\x80\x85\x8A\x93\x94\x99\x9F]");
        PlainView characters(Sci::SC_CP_UTF8, QStringLiteral("[€…Š“”™Ÿ]").toUtf8());
        QVERIFY(QTest::qWaitForWindowExposed(&bytes.view) && QTest::qWaitForWindowExposed(&characters.view));
        // Each character's place, from the line's start to its end.
        for (long b = 0, u = 0; b <= 9; ++b) {
            const auto x = [](const PlainView& plain, long pos) {
                return plain.view.SendScintilla(Sci::SCI_POINTXFROMPOSITION, 0UL, pos);
            };
            QCOMPARE(x(bytes, b), x(characters, u));
            u = characters.view.SendScintilla(Sci::SCI_POSITIONAFTER, static_cast<unsigned long>(u));
        }
        QCOMPARE(bytes.view.viewport()->grab().toImage(), characters.view.viewport()->grab().toImage());
    }
};

QM_TEST_MAIN(tst_AnsiText)
#include "tst_AnsiText.moc"
