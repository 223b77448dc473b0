// The include file jpeg.bas that Quillmere carries with jpeg.dll: its size and line ends, its four
// parts, and the lines that bind the library exactly as VUVAR programs need them.
#include "installer/EmbeddedPrograms.h"

#include <QTest>

using namespace qm;

// The file's lines without their CR LF, filled once by initTestCase and read by every other test.
class tst_JpegInclude : public QObject {
    Q_OBJECT
    QList<QByteArray> lines;

private slots:
    void initTestCase()
    {
        const QByteArray text = EmbeddedProgramBytes(EmbeddedProgram::JpegInclude);
        QCOMPARE(text.size(), 3587);
        // With 147 CR LF pairs and 147 line feeds in all, every line feed has a CR before it:
        // there are no bare ones.
        QCOMPARE(text.count("\r\n"), 147);
        QCOMPARE(text.count('\n'), 147);
        QVERIFY(text.endsWith("\r\n"));
        // Dropping the final CR LF first keeps split from adding an empty last element, giving 147
        // lines.
        lines = text.chopped(2).split('\n');
        for (auto& line : lines)
            line.chop(1);  // the CR
    }

    void opensWithAHeaderOfComments()
    {
        // Every line before nomainwin is taken as the header, and each must be a comment starting
        // with a quote mark or be blank.
        const qsizetype demo = lines.indexOf("nomainwin");
        QVERIFY(demo > 0);
        QByteArray header;
        for (qsizetype i = 0; i < demo; ++i) {
            QVERIFY2(lines[i].startsWith('\'') || lines[i].isEmpty(), lines[i]);
            // Joined with blanks, so the checked phrase may sit on one line without depending on
            // line breaks.
            header += lines[i] + ' ';
        }
        QVERIFY(lines.first().startsWith('\''));
        QVERIFY(header.contains(".jpg, .bmp, .ico, .emf, .wmf"));
    }

    void bindsTheLibraryInTheDemo_data()
    {
        QTest::addColumn<QByteArray>("line");
        // Each line must match a whole line exactly, including its leading blanks.
        for (const char* line :
             {"nomainwin", "open \"jpeg.dll\" for dll as #j", "print #1, \"trapclose [quit]\"",
              "print #1, \"down; fill lightgray;flush\"", "hW=hwnd(#1)", "    hPic=LoadImageFile(hW,jname$)",
              "        notice \"Function failed.\"", "    loadbmp \"demo\",hPic", "    hDemo=hbmp(\"demo\")",
              "        notice \"No image to save.\"", "    close #j"})
            QTest::newRow(line) << QByteArray(line);
    }
    void bindsTheLibraryInTheDemo()
    {
        QFETCH(QByteArray, line);
        QVERIFY(lines.contains(line));
    }

    void endsWithTheThreeFunctions()
    {
        // From the first function to the end, comment lines are set aside and each must follow a
        // Function line or another comment; the rest must equal expected.
        const qsizetype first = lines.indexOf("Function LoadImageFile(hWnd, file$)");
        QVERIFY(first > lines.indexOf("nomainwin"));
        QList<QByteArray> binding;
        for (qsizetype i = first; i < lines.size(); ++i) {
            if (lines[i].startsWith("    '"))
                QVERIFY2(lines[i - 1].startsWith("Function") || lines[i - 1].startsWith("    '"), lines[i]);
            else
                binding << lines[i];
        }
        // The three empty strings at the end are the file's closing blank lines.
        const QList<QByteArray> expected = {
            "Function LoadImageFile(hWnd, file$)", "    calldll #j, \"LoadImageFile\",_", "    hWnd as ulong,_",
            "    file$ as ptr,_", "    LoadImageFile as ulong", "    End Function", "",
            "Function ImageWidth(hImage)", "    calldll #j, \"ImageWidth\",hImage as long,_", "    ImageWidth as ulong",
            "    End Function", "",
            "Function ImageHeight(hImage)", "    calldll #j, \"ImageHeight\",hImage as long,_", "    ImageHeight as ulong",
            "    End Function", "", "", ""};
        QCOMPARE(binding, expected);
        // Each function's comment starts on the line right after its head.
        for (const char* head : {"Function LoadImageFile(hWnd, file$)", "Function ImageWidth(hImage)", "Function ImageHeight(hImage)"})
            QVERIFY2(lines[lines.indexOf(head) + 1].startsWith("    '"), head);
    }
};

QTEST_APPLESS_MAIN(tst_JpegInclude)
#include "tst_JpegInclude.moc"
