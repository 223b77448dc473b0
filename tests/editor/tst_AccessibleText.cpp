// A code window's views as assistive technology reads and changes them: the text interface that a
// screen reader or a magnifier reaches over the accessibility bus, at every character offset and
// at offsets outside the text.
#include "editor/CodeWindowStage.h"

#include <QAccessible>
#include <QDataStream>
#include <QRect>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace qm;
using namespace qm::test;

namespace {
// A call through a view's accessible interfaces, with what it answered as text.
using Call = std::function<QString(QsciScintilla*)>;

QAccessibleTextInterface* TextOf(QsciScintilla* view)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    return face ? face->textInterface() : nullptr;
}

QAccessibleEditableTextInterface* EditOf(QsciScintilla* view)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(view);
    return face ? face->editableTextInterface() : nullptr;
}

// What `ask` returns, run in a copy of this process: a call that crashes then fails its row with
// the signal instead of ending the test. `failure` says how the copy ended where it did not return.
QByteArray AskInChild(const std::function<QByteArray()>& ask, QString* failure)
{
    int report[2];
    if (::pipe(report) != 0) {
        *failure = QStringLiteral("no pipe");
        return {};
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(report[0]);
        // A crash ends the copy at once: without the test's report of it, nor a core file.
        for (const int signal : {SIGSEGV, SIGBUS, SIGABRT, SIGFPE, SIGILL})
            ::signal(signal, SIG_DFL);
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const QByteArray answer = ask();
        for (qsizetype done = 0; done < answer.size();) {
            const ssize_t wrote = ::write(report[1], answer.constData() + done, size_t(answer.size() - done));
            if (wrote <= 0)
                ::_exit(2);
            done += wrote;
        }
        ::_exit(0);
    }
    ::close(report[1]);
    QByteArray answer;
    char buffer[4096];
    for (ssize_t got; child > 0 && (got = ::read(report[0], buffer, sizeof buffer)) > 0;)
        answer.append(buffer, got);
    ::close(report[0]);
    int status = -1;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        *failure = QStringLiteral("no child process");
    else if (WIFSIGNALED(status))
        *failure = QStringLiteral("the call crashed with signal %1").arg(WTERMSIG(status));
    else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        *failure = QStringLiteral("the child process failed");
    return answer;
}

// `a` and `b` as one answer: "a b".
QString Pair(int a, int b)
{
    return QStringLiteral("%1 %2").arg(a).arg(b);
}

// A fragment of text with its offsets: "start end text".
QString Fragment(const std::function<QString(int*, int*)>& ask)
{
    int start = -9;
    int end = -9;
    const QString text = ask(&start, &end);
    return Pair(start, end) + ' ' + text;
}
} // namespace
Q_DECLARE_METATYPE(Call)

class tst_AccessibleText : public QObject {
    Q_OBJECT
    CodeWindowStage stage;
    frmDocument* doc = nullptr;

    // The text of the calls' window, the selection in it (anchor and caret) and its top line.
    static QByteArray Fixture() { return NumberedLines(100); }
    static constexpr int kAnchor = 3;
    static constexpr int kCaret = 6;
    static constexpr int kTopLine = 50;

    // The view a row asks: the main view, or the split view once the window is split.
    QsciScintilla* View(bool split)
    {
        if (split)
            Probe(doc).cmdSplit()->click();
        return split ? Probe(doc).sciSplit() : Probe(doc).sci();
    }

private slots:
    void cleanup() { stage.CloseAllWindows(); }

    // Each character, the line ends and the end of the text (where the caret may be) included, has
    // a box of its own in the view, and the character at the right edge of its box is that one; an
    // offset outside the text has none, and a point below the text has no character.
    void characterBoxes_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<QByteArray>("text");
        const QByteArray lines = "10 PRINT \"A\"\r\n\tGOTO 10";
        QTest::newRow("main view, lines") << false << lines;
        QTest::newRow("split view, lines") << true << lines;
        QTest::newRow("main view, a line end last") << false << QByteArray("A = 1\r\n");
        QTest::newRow("split view, one character") << true << QByteArray("A");
        QTest::newRow("main view, empty") << false << QByteArray();
    }
    void characterBoxes()
    {
        QFETCH(bool, split);
        QFETCH(QByteArray, text);
        doc = stage.NewCodeWindow(text);
        QVERIFY(doc);
        QsciScintilla* view = View(split);
        QTRY_VERIFY(view->isVisible());
        QAccessibleTextInterface* face = TextOf(view);
        QVERIFY(face);
        const int count = face->characterCount();
        QCOMPARE(count, text.size());

        QString failure;
        const QByteArray asked = AskInChild(
            [&] {
                QList<QRect> boxes;
                for (int offset = -2; offset <= count + 2; ++offset)
                    boxes << face->characterRect(offset);
                QByteArray bytes;
                QDataStream out(&bytes, QIODevice::WriteOnly);
                out << boxes;
                return bytes;
            },
            &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QList<QRect> boxes;
        QDataStream in(asked);
        in >> boxes;
        QCOMPARE(boxes.size(), count + 5);

        const QRect shown(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        for (int offset = -2; offset <= count + 2; ++offset) {
            const QRect box = boxes[offset + 2];
            const QByteArray where = "offset " + QByteArray::number(offset);
            if (offset < 0 || offset > count) {
                QVERIFY2(box == QRect(), where.constData());
                continue;
            }
            QVERIFY2(!box.isEmpty() && shown.contains(box), where.constData());
            for (int before = 0; before < offset; ++before)
                QVERIFY2(boxes[before + 2].topLeft() != box.topLeft(),
                         (where + " has the box of " + QByteArray::number(before)).constData());
            if (offset < count && text[offset] != '\r' && text[offset] != '\n')
                QVERIFY2(face->offsetAtPoint(QPoint(box.right(), box.center().y())) == offset, where.constData());
        }
        QCOMPARE(face->offsetAtPoint(shown.bottomRight() - QPoint(2, 2)), -1);
    }

    // Every call, at offsets inside and outside the text, in a window of 100 lines scrolled to
    // line 50 with a selection in its first line: what it answers, and the text and selection
    // after it. An offset outside the text reads nothing and changes nothing.
    void calls_data()
    {
        QTest::addColumn<Call>("call");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QByteArray>("text");  // the text after the call
        QTest::addColumn<QString>("selection");  // anchor and caret after the call

        const QByteArray fixture = Fixture();
        const int n = int(fixture.size());
        const QString kept = Pair(kAnchor, kCaret);
        const auto text = [](int start, int end) {
            return [=](QsciScintilla* v) { return TextOf(v)->text(start, end); };
        };
        QTest::newRow("text inside") << Call(text(3, 6)) << "e 0" << fixture << kept;
        QTest::newRow("text to the end") << Call(text(n - 2, n)) << "99" << fixture << kept;
        QTest::newRow("text from the end") << Call(text(n, n)) << "" << fixture << kept;
        QTest::newRow("text past the end") << Call(text(2, n + 1)) << "" << fixture << kept;
        QTest::newRow("text backwards") << Call(text(6, 3)) << "" << fixture << kept;
        QTest::newRow("text from a negative offset") << Call(text(-1, 3)) << "" << fixture << kept;

        const auto fragment = [](auto read, int offset, QAccessible::TextBoundaryType type) {
            return [=](QsciScintilla* v) {
                return Fragment([&](int* s, int* e) { return (TextOf(v)->*read)(offset, type, s, e); });
            };
        };
        const QString none = "-1 -1 ";
        QTest::newRow("character at the end")
            << Call(fragment(&QAccessibleTextInterface::textAtOffset, n, QAccessible::CharBoundary)) << Pair(n, n) + ' '
            << fixture << kept;
        QTest::newRow("character past the end")
            << Call(fragment(&QAccessibleTextInterface::textAtOffset, n + 1, QAccessible::CharBoundary)) << none << fixture
            << kept;
        QTest::newRow("word before a negative offset")
            << Call(fragment(&QAccessibleTextInterface::textBeforeOffset, -5, QAccessible::WordBoundary)) << none
            << fixture << kept;
        QTest::newRow("line after the end")
            << Call(fragment(&QAccessibleTextInterface::textAfterOffset, n, QAccessible::LineBoundary)) << none
            << fixture << kept;
        QTest::newRow("line before the end")
            << Call(fragment(&QAccessibleTextInterface::textBeforeOffset, n, QAccessible::LineBoundary))
            << Pair(n - 16, n - 7) + " line 98\r\n" << fixture << kept;

        const auto attributes = [](int offset) {
            return [=](QsciScintilla* v) {
                return Fragment([&](int* s, int* e) { return TextOf(v)->attributes(offset, s, e); });
            };
        };
        QTest::newRow("attributes at the end are the last character's")
            << Call([=](QsciScintilla* v) {
                   return attributes(n)(v) == attributes(n - 1)(v) ? QStringLiteral("same") : attributes(n)(v);
               })
            << "same" << fixture << kept;
        QTest::newRow("attributes past the end") << Call(attributes(n + 1)) << none << fixture << kept;
        QTest::newRow("attributes of a negative offset") << Call(attributes(-3)) << none << fixture << kept;

        // The caret and the selection.
        QTest::newRow("caret put and read at once") << Call([](QsciScintilla* v) {
            TextOf(v)->setCursorPosition(10);
            return QString::number(TextOf(v)->cursorPosition());
        }) << "10" << fixture << Pair(10, 10);
        QTest::newRow("caret past the end") << Call([=](QsciScintilla* v) {
            TextOf(v)->setCursorPosition(n + 1);
            return QString();
        }) << "" << fixture << kept;
        QTest::newRow("selection set past the end") << Call([=](QsciScintilla* v) {
            TextOf(v)->setSelection(0, 1, n + 1);
            return QString();
        }) << "" << fixture << kept;
        QTest::newRow("selection removed where the caret is") << Call([](QsciScintilla* v) {
            TextOf(v)->removeSelection(0);
            return QString();
        }) << "" << fixture << Pair(kCaret, kCaret);
        QTest::newRow("scroll past the end") << Call([=](QsciScintilla* v) {
            TextOf(v)->scrollToSubstring(n + 1, n + 5);
            return QString::number(Send(v, Sci::SCI_GETFIRSTVISIBLELINE));
        }) << QString::number(kTopLine) << fixture << kept;

        const auto insert = [](int offset) {
            return [=](QsciScintilla* v) {
                EditOf(v)->insertText(offset, "X");
                return QString();
            };
        };
        const auto replace = [](int start, int end) {
            return [=](QsciScintilla* v) {
                EditOf(v)->replaceText(start, end, "X");
                return QString();
            };
        };
        // After a change the window shows its syntax tip, which leaves the caret alone selected.
        QTest::newRow("insert at the end") << Call(insert(n)) << "" << fixture + "X" << Pair(kCaret, kCaret);
        QTest::newRow("insert past the end") << Call(insert(n + 1)) << "" << fixture << kept;
        QTest::newRow("insert at a negative offset") << Call(insert(-1)) << "" << fixture << kept;
        QTest::newRow("replace inside") << Call(replace(0, 4)) << "" << "X" + fixture.mid(4) << Pair(1, 1);
        QTest::newRow("replace past the end") << Call(replace(3, n + 1)) << "" << fixture << kept;
        QTest::newRow("replace from a negative offset") << Call(replace(-2, 3)) << "" << fixture << kept;
        QTest::newRow("replace backwards") << Call(replace(6, 3)) << "" << fixture << kept;
        QTest::newRow("delete past the end") << Call([=](QsciScintilla* v) {
            EditOf(v)->deleteText(3, n + 1);
            return QString();
        }) << "" << fixture << kept;
    }
    void calls()
    {
        QFETCH(Call, call);
        QFETCH(QString, answer);
        QFETCH(QByteArray, text);
        QFETCH(QString, selection);
        doc = stage.NewCodeWindow(Fixture());
        QVERIFY(doc);
        QsciScintilla* view = Probe(doc).sci();
        Send(view, Sci::SCI_SETSEL, kAnchor, kCaret);
        Send(view, Sci::SCI_SETFIRSTVISIBLELINE, kTopLine);
        QCOMPARE(int(Send(view, Sci::SCI_GETFIRSTVISIBLELINE)), kTopLine);

        QString failure;
        const QByteArray asked = AskInChild(
            [&] {
                const QString said = call(view);
                QByteArray bytes;
                QDataStream out(&bytes, QIODevice::WriteOnly);
                out << said << doc->Text()
                    << Pair(int(Send(view, Sci::SCI_GETANCHOR)), int(Send(view, Sci::SCI_GETCURRENTPOS)));
                return bytes;
            },
            &failure);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QString said;
        QByteArray textAfter;
        QString selectionAfter;
        QDataStream in(asked);
        in >> said >> textAfter >> selectionAfter;
        QCOMPARE(said, answer);
        QCOMPARE(selectionAfter, selection);
        if (textAfter != text)
            QFAIL(qPrintable("The text became: " + textAfter.left(40) + "..."));
    }
};

QM_TEST_MAIN(tst_AccessibleText)
#include "tst_AccessibleText.moc"
