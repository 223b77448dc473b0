// Reading a view's lines in place: a walk from the start meets each line as the component counts
// it, whatever bytes surround the line ends.
#include "TestEnv.h"

#include "editor/SciLines.h"

#include <QRandomGenerator>
#include <Qsci/qsciscintilla.h>

using namespace qm;

// Each row gives a byte text; the test loads it into a fresh view and walks it with SciLines.
class tst_SciLines : public QObject {
    Q_OBJECT

private slots:
    void walkMeetsTheComponentsLines_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("CR LF") << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("CR, LF, LF CR and CR LF mixed") << QByteArray("a\rb\nc\n\rd\r\n\r\n\re");
        QTest::newRow("ends on the eight-byte steps")
            << QByteArray("1234567\r\n12345678\r\n123456789\n123456789012345\r1234567890123456\r\n");
        // The length 11 is given so the array keeps the NUL at index 5 and the bytes after it.
        QTest::newRow("control bytes beside the ends") << QByteArray("\t\x0b\x0c\r\n\x00\x01\x0e\x0d\x0a\x09", 11);
        QTest::newRow("high bytes") << QByteArray("\x8d\x8a\xff\xfe\x8d\x8a\x0d\x0a\x80\x81\x82\x83\x84\x85\x86\x87\x8a");
        QTest::newRow("no line end") << QByteArray(100, 'x');
        // Random texts of the bytes that matter, at every alignment.
        QRandomGenerator random(37);
        const QByteArray bytes("ab \t\r\n\x0e\x0c\x8d\x8a\xff", 11);
        for (int n = 0; n < 60; ++n) {
            QByteArray text;
            // Lengths run from 0 to 79, so some random texts are empty.
            for (int length = int(random.bounded(80)); length > 0; --length)
                text += bytes[random.bounded(bytes.size())];
            QTest::addRow("random %d", n) << text;
        }
    }
    void walkMeetsTheComponentsLines()
    {
        QFETCH(QByteArray, text);
        QsciScintilla view;
        // With code page 0, high bytes stay single characters, so each byte of the text is one
        // position.
        view.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, 0UL);
        // The explicit length appends NUL bytes as well.
        view.SendScintilla(QsciScintillaBase::SCI_APPENDTEXT, static_cast<unsigned long>(text.size()), text.constData());
        const SciLines lines(&view);
        long position = 0;
        // Next must move `position` past the line it returns, so each start must match
        // Start(line), and after the last line `position` must sit at the text's end.
        for (int line = 0; line < lines.Count(); ++line) {
            QCOMPARE(position, lines.Start(line));
            QCOMPARE(lines.Next(position).toByteArray(), lines.Line(line).toByteArray());
        }
        QCOMPARE(position, long(text.size()));
    }
};

QM_TEST_MAIN(tst_SciLines)
#include "tst_SciLines.moc"
