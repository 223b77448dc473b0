// The palette: nearest colours, the fixed palettes, the octree palette and both file forms.
#include "TestEnv.h"
#include "imaging/cPalette.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/UserFile.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

using Colours = QVector<QRgb>;

// Entries are appended in order and numbered from 1.
cPalette PaletteOf(const Colours& colours)
{
    cPalette pal;
    for (QRgb c : colours)
        pal.Add(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
    return pal;
}

Colours ColoursOf(const cPalette& pal)
{
    Colours out;
    // Colours are read back through the channel accessors, entries 1 to Count.
    for (int i = 1; i <= pal.Count(); ++i)
        out << qRgb(pal.Red(i), pal.Green(i), pal.Blue(i));
    return out;
}

// One row of pixels, left to right.
std::unique_ptr<cDIBSection> Row(const Colours& pixels)
{
    // This makes a single-row image whose pixels are the given colours, for CreateOptimal.
    QImage picture(int(pixels.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < pixels.size(); ++x)
        picture.setPixel(x, 0, pixels[x]);
    auto dib = std::make_unique<cDIBSection>();
    dib->CreateFromPicture(picture);
    return dib;
}

} // namespace

class tst_cPalette : public QObject {
    Q_OBJECT

private slots:
    void closestIndex_data()
    {
        QTest::addColumn<Colours>("palette");
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("index");
        // ClosestIndex answers with a 1-based entry number, and with 0 for an empty palette.
        QTest::newRow("empty") << Colours{} << qRgb(1, 2, 3) << 0;
        // Black to white is 765, the largest possible sum. The scan in the next test starts its
        // best at 765 and needs a smaller distance, and this row likewise expects 0.
        QTest::newRow("only the opposite corner") << Colours{qRgb(255, 255, 255)} << qRgb(0, 0, 0) << 0;
        // Both copies are 30 away, and the lower entry, 1, wins the tie.
        QTest::newRow("the same colour twice") << Colours{qRgb(10, 10, 10), qRgb(10, 10, 10)} << qRgb(0, 0, 0) << 1;
        // Both entries are 1 away, and the first is kept.
        QTest::newRow("equal distances") << Colours{qRgb(0, 0, 0), qRgb(0, 0, 2)} << qRgb(0, 0, 1) << 1;
        // (8, 8, 8) sits at entries 2 and 3, and the first exact match, 2, is returned.
        QTest::newRow("exact match") << Colours{qRgb(9, 9, 9), qRgb(8, 8, 8), qRgb(8, 8, 8)} << qRgb(8, 8, 8) << 2;
        // Distance is the sum of the channel differences: 40 + 30 + 30 = 100 to the first entry
        // and 20 + 10 + 10 = 40 to the second.
        QTest::newRow("sum of differences")
            << Colours{qRgb(100, 0, 0), qRgb(40, 40, 40)} << qRgb(60, 30, 30) << 2;
    }
    void closestIndex()
    {
        QFETCH(Colours, palette);
        QFETCH(QRgb, colour);
        QFETCH(int, index);
        QCOMPARE(PaletteOf(palette).ClosestIndex(qRed(colour), qGreen(colour), qBlue(colour)), index);
    }

    // The lookup searches outwards from the colour's channel sum; it must agree with a plain scan
    // of every entry, ties included.
    void closestIndexAgreesWithAScan()
    {
        // A fixed seed makes each run draw the same palettes and colours.
        QRandomGenerator random(11);
        for (int round = 0; round < 200; ++round) {
            cPalette pal;
            const int count = 1 + int(random.bounded(40));
            // With 4 levels each channel is 0, 85, 170 or 255.
            const int levels = round % 2 ? 4 : 256;  // few levels give many equal distances
            for (int i = 0; i < count; ++i)
                pal.Add(uint8_t(random.bounded(levels) * 255 / (levels - 1)), uint8_t(random.bounded(levels) * 255 / (levels - 1)),
                        uint8_t(random.bounded(levels) * 255 / (levels - 1)));
            for (int k = 0; k < 50; ++k) {
                const int r = int(random.bounded(256)), g = int(random.bounded(256)), b = int(random.bounded(256));
                // The reference keeps the first entry with the smallest sum, using a strict
                // comparison that starts from 765.
                int best = 765, expected = 0;
                for (int i = 1; i <= pal.Count(); ++i) {
                    const int d = std::abs(r - pal.Red(i)) + std::abs(g - pal.Green(i)) + std::abs(b - pal.Blue(i));
                    if (d < best) {
                        best = d;
                        expected = i;
                    }
                }
                QCOMPARE(pal.ClosestIndex(r, g, b), expected);
            }
        }
    }

    void channelsOutsideThePaletteAreRefused()
    {
        const cPalette pal = PaletteOf({qRgb(1, 2, 3)});
        QCOMPARE(pal.Red(1), 1);
        QCOMPARE(pal.Blue(1), 3);
        // Entries are numbered from 1, so 0 and Count + 1 lie outside and read as -1; an empty
        // palette has no entries at all.
        QCOMPARE(pal.Red(0), -1);
        QCOMPARE(pal.Green(2), -1);
        QCOMPARE(cPalette().Blue(1), -1);
    }

    void fixedPalettes_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("count");
        QTest::addColumn<QVector<int>>("entries");
        QTest::addColumn<Colours>("colours");
        QTest::newRow("mono") << "mono" << 2 << QVector<int>{1, 2} << Colours{qRgb(0, 0, 0), qRgb(255, 255, 255)};
        QTest::newRow("16 colours")
            << "16" << 16 << QVector<int>{1, 2, 5, 8, 9, 10, 12, 16}
            << Colours{qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 128), qRgb(192, 192, 192),
                       qRgb(128, 128, 128), qRgb(255, 0, 0), qRgb(255, 255, 0), qRgb(255, 255, 255)};
        // Entries 1 to 125 are the five-level cube, with red changing fastest; entry 126 onwards
        // is black.
        QTest::newRow("halftone")
            << "halftone" << 256 << QVector<int>{1, 2, 6, 26, 125, 126, 256}
            << Colours{qRgb(0, 0, 0), qRgb(64, 0, 0), qRgb(0, 64, 0), qRgb(0, 0, 64), qRgb(255, 255, 255),
                       qRgb(0, 0, 0), qRgb(0, 0, 0)};
        QTest::newRow("web-safe")
            << "websafe" << 256 << QVector<int>{1, 8, 9, 10, 216, 217, 247, 248, 255, 256}
            << Colours{qRgb(0, 0, 0), qRgb(192, 192, 192), qRgb(51, 0, 0), qRgb(102, 0, 0), qRgb(204, 255, 255),
                       qRgb(8, 8, 8), qRgb(248, 248, 248), qRgb(128, 128, 128), qRgb(255, 255, 255), qRgb(0, 0, 0)};
    }
    void fixedPalettes()
    {
        QFETCH(QString, kind);
        QFETCH(int, count);
        QFETCH(QVector<int>, entries);
        QFETCH(Colours, colours);
        // The single starting entry must be gone afterwards, because each Create sets the whole
        // count.
        cPalette pal = PaletteOf({qRgb(7, 7, 7)});  // replaced, not added to
        if (kind == "mono")
            pal.CreateMono();
        else if (kind == "16")
            pal.Create16Colour();
        else if (kind == "halftone")
            pal.CreateHalfTone();
        else
            pal.CreateWebSafe();
        QCOMPARE(pal.Count(), count);
        // Only the listed entries are checked, by their 1-based numbers.
        for (int i = 0; i < entries.size(); ++i)
            QCOMPARE(pal.Colour(entries[i]), colours[i]);
    }

    // Worked through the octree by hand (depth 2 splits each channel at 128, then at 64 or 192).
    void createOptimal_data()
    {
        QTest::addColumn<Colours>("pixels");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<Colours>("palette");
        QTest::addColumn<QVector<int>>("progress");
        QTest::newRow("one colour") << Colours(6, qRgb(30, 60, 90)) << 236 << 6 << Colours{qRgb(30, 60, 90)}
                                    << QVector<int>{0, 7};
        // Reds 1, 2, 1, 2 average 1.5, which rounds half to even, to 2.
        QTest::newRow("a mean of 1.5 rounds to even")
            << Colours{qRgb(1, 0, 0), qRgb(2, 0, 0), qRgb(1, 0, 0), qRgb(2, 0, 0)} << 236 << 6
            << Colours{qRgb(2, 0, 0)} << QVector<int>{0, 7};
        // At depth 1 each channel splits once, at 128. 128 falls on the lower side and 129 on the
        // upper, so they make two entries.
        QTest::newRow("128 below the first split, 129 above")
            << Colours{qRgb(129, 0, 0), qRgb(128, 0, 0)} << 8 << 1 << Colours{qRgb(129, 0, 0), qRgb(128, 0, 0)}
            << QVector<int>{0, 2, 3};
        // A, B and C make three leaves; D makes a fourth, which merges C's branch (listed last) and
        // then A's (nodes 3, 4 and 7 go free); E then reuses nodes 7 and 4, so it comes before C.
        QTest::newRow("freed nodes are reused")
            << Colours{qRgb(10, 10, 10), qRgb(100, 10, 10), qRgb(200, 10, 10), qRgb(10, 10, 100), qRgb(10, 200, 10)}
            << 3 << 2 << Colours{qRgb(40, 10, 40), qRgb(10, 200, 10), qRgb(200, 10, 10)} << QVector<int>{0, 2, 4, 5};
    }
    void createOptimal()
    {
        QFETCH(Colours, pixels);
        QFETCH(int, size);
        QFETCH(int, depth);
        QFETCH(Colours, palette);
        QFETCH(QVector<int>, progress);
        // The pixels become one row, so the image's height is 1.
        auto dib = Row(pixels);
        cPalette pal = PaletteOf({qRgb(1, 1, 1)});
        int initial = -1, completed = 0;
        QVector<int> reported;
        // The three callbacks record the range, each step and each completion.
        pal.events.InitProgress = [&](int32_t max) { initial = max; };
        pal.events.Progress = [&](int32_t at) { reported << at; };
        pal.events.Complete = [&](int32_t) { ++completed; };
        // CreateOptimal replaces the single starting entry.
        QVERIFY(pal.CreateOptimal(*dib, size, depth));
        QCOMPARE(ColoursOf(pal), palette);
        QCOMPARE(initial, size);  // height - 1 + size
        QCOMPARE(reported, progress);
        // Complete fires once per successful run.
        QCOMPARE(completed, 1);
    }

    void createOptimalFailuresLeaveTheEntries_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("depth");
        QTest::addColumn<QString>("reason");
        // The depth must be 1 to 8, and the message quotes the value given.
        QTest::newRow("depth 0") << 236 << 0 << "An optimal palette's tree depth must be 1 to 8, not 0.";
        QTest::newRow("depth 9") << 236 << 9 << "An optimal palette's tree depth must be 1 to 8, not 9.";
        // The three colours lie on three different branches of the first split, and a size of 2
        // gives this failure.
        QTest::newRow("three branches, two colours") << 2 << 2 << "Error in reducing nodes";
    }
    void createOptimalFailuresLeaveTheEntries()
    {
        QFETCH(int, size);
        QFETCH(int, depth);
        QFETCH(QString, reason);
        auto dib = Row({qRgb(10, 10, 10), qRgb(200, 10, 10), qRgb(10, 200, 10)});
        cPalette pal = PaletteOf({qRgb(5, 6, 7)});
        const FileResult<> made = pal.CreateOptimal(*dib, size, depth);
        QVERIFY(!made);
        QCOMPARE(made.error(), reason);
        // A failed run leaves the earlier entry in place.
        QCOMPARE(ColoursOf(pal), Colours{qRgb(5, 6, 7)});
    }

    void binaryBlocks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.pal");
        cPalette pal = PaletteOf({qRgb(1, 2, 3), qRgb(250, 251, 252)});
        // Save writes the block at byte 6 of a new file: six zero bytes, a 4-byte count of 2, then
        // each entry as red, green, blue and a fourth byte, 0 here.
        QVERIFY(pal.Save(path, 6));
        QCOMPARE(test::ReadFile(path).toHex(), QByteArray("000000000000" "02000000" "01020300" "fafbfc00"));
        // The second save replaces the whole file, leaving only the count of 0.
        QVERIFY(PaletteOf({}).Save(path, 0));
        QCOMPARE(test::ReadFile(path).toHex(), QByteArray("00000000"));

        // Two blocks one after the other, the fourth bytes kept.
        QVERIFY(test::WriteFile(path, QByteArray::fromHex("01000000" "0a0b0c0d" "02000000" "01010100" "02020200")));
        cPalette read;
        // A negative start reads from byte 0, as the result below shows.
        int32_t position = -5;
        QVERIFY(read.Load(path, position));
        // The position moves past the block: 4 count bytes + 1 × 4 = 8.
        QCOMPARE(position, 8);
        QCOMPARE(ColoursOf(read), Colours{qRgb(10, 11, 12)});
        // The fourth byte comes back as extra: 0x0d is 13.
        QCOMPARE(read.Entries().first().extra, uint8_t(13));
        QVERIFY(read.Load(path, position));
        // The position moves on to 8 + 4 + 2 × 4 = 20.
        QCOMPARE(position, 20);
        QCOMPARE(ColoursOf(read), (Colours{qRgb(1, 1, 1), qRgb(2, 2, 2)}));
        QVERIFY(!read.Load(path, position));  // at the end
        // A failed read leaves the position where it was.
        QCOMPARE(position, 20);
    }

    void badBinaryBlocksLeaveThePalette_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Counts of 0 and 4098 are refused, while 4097 is read in the next test.
        QTest::newRow("count 0") << QByteArray::fromHex("00000000");
        QTest::newRow("count 4098") << QByteArray::fromHex("02100000") + QByteArray(4098 * 4, 'x');
        // ffffffff is a count of -1.
        QTest::newRow("negative count") << QByteArray::fromHex("ffffffff01020304");
        // A count of 3 is followed by only two entries.
        QTest::newRow("short block") << QByteArray::fromHex("03000000" "0102030401020304");
        // There are only two bytes where the count needs four.
        QTest::newRow("short count") << QByteArray::fromHex("0300");
    }
    void badBinaryBlocksLeaveThePalette()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString path = dir.filePath("bad.pal");
        QVERIFY(test::WriteFile(path, bytes));
        cPalette pal = PaletteOf({qRgb(9, 8, 7)});
        int32_t position = 0;
        const FileResult<> refused = pal.Load(path, position);
        QVERIFY(!refused);
        // The reason names the file with native separators.
        QVERIFY2(refused.error().contains(QDir::toNativeSeparators(path)), qPrintable(refused.error()));
        // The position and entries stay as they were.
        QCOMPARE(position, 0);
        QCOMPARE(ColoursOf(pal), Colours{qRgb(9, 8, 7)});
        // A missing file is refused too.
        QVERIFY(!pal.Load(dir.filePath("missing.pal"), position));
    }

    void largestBinaryBlock()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("big.pal");
        // 0x1001 is a count of 4097.
        QVERIFY(test::WriteFile(path, QByteArray::fromHex("01100000") + QByteArray(4097 * 4, '\x11')));
        cPalette pal;
        int32_t position = 0;
        QVERIFY(pal.Load(path, position));
        QCOMPARE(pal.Count(), 4097);
        // The position moves past 4 count bytes plus 4097 × 4 entry bytes, 16,392 in all.
        QCOMPARE(position, 4 + 4097 * 4);
    }

    void jascText()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("p.txt");
        QVERIFY(PaletteOf({qRgb(255, 0, 0), qRgb(0, 0, 255)}).SaveToJASCFile(path));
        // The text is the header JASC, 0100, the count and one line per entry, joined by CR LF
        // with no line break at the end.
        QCOMPARE(test::ReadFile(path), QByteArray("JASC\r\n0100\r\n2\r\n255 0 0\r\n0 0 255"));
        QVERIFY(PaletteOf({}).SaveToJASCFile(path));
        // An empty palette stops after its count.
        QCOMPARE(test::ReadFile(path), QByteArray("JASC\r\n0100\r\n0"));

        // The reason is the file writer's own, naming the file.
        const QString unwritable = dir.filePath("no/such/p.txt");
        const FileResult<> failed = PaletteOf({}).SaveToJASCFile(unwritable);
        QVERIFY(!failed);
        QCOMPARE(failed.error(), WriteFileAtomically(unwritable, "x").error());
    }

    void jascReading_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<Colours>("colours");
        QTest::addColumn<QString>("reason");  // %1 is the file
        // Both reasons quote the offending piece; %1 is left open for the file name.
        const QString notANumber = "The file %1 holds no palette: \"%2\" is not a number.";
        const QString outside = "The file %1 holds no palette: %2 is not one of 0 to 255.";
        QTest::newRow("two entries") << QByteArray("JASC\r\n0100\r\n2\r\n255 0 0\r\n0 0 255") << Colours{qRgb(255, 0, 0), qRgb(0, 0, 255)} << QString();
        // Only lines of exactly three space-separated pieces are read. The trailing space splits
        // "1 2 3 " into four pieces, and each header line has one piece, so only 4 5 6 is taken.
        QTest::newRow("four pieces skipped") << QByteArray("JASC\r\n0100\r\n2\r\n1 2 3 \r\n4 5 6\r\n") << Colours{qRgb(4, 5, 6)} << QString();
        // No header is needed. Pieces are parsed as numbers and rounded half to even: 0.5 to 0,
        // 1.5 and 2.5 to 2, -0.4 to 0, and 254.6 to 255.
        QTest::newRow("fractions round to even") << QByteArray("0.5 1.5 2.5\r\n-0.4 254.6 7") << Colours{qRgb(0, 2, 2), qRgb(0, 255, 7)} << QString();
        // Reading stops at the bad piece and keeps the entries before it.
        QTest::newRow("not a number") << QByteArray("1 2 3\r\n4 x 6\r\n7 8 9") << Colours{qRgb(1, 2, 3)} << notANumber.arg("%1", "x");
        // Two spaces leave an empty middle piece, which is not a number.
        QTest::newRow("empty piece") << QByteArray("1  3") << Colours{} << notANumber.arg("%1", "");
        QTest::newRow("over 255") << QByteArray("1 2 3\r\n256 0 0") << Colours{qRgb(1, 2, 3)} << outside.arg("%1", "256");
        // 255.5 rounds half to even to 256 and is refused, quoted as written.
        QTest::newRow("rounds over 255") << QByteArray("255.5 0 0") << Colours{} << outside.arg("%1", "255.5");
        QTest::newRow("negative") << QByteArray("-1 0 0") << Colours{} << outside.arg("%1", "-1");
    }
    void jascReading()
    {
        QFETCH(QByteArray, text);
        QFETCH(Colours, colours);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath("p.txt");
        QVERIFY(test::WriteFile(path, text));
        // The starting entry never survives a read, as no expected list includes (9, 9, 9).
        cPalette pal = PaletteOf({qRgb(9, 9, 9)});
        const FileResult<> read = pal.LoadFromJASCFile(path);
        QCOMPARE(bool(read), reason.isEmpty());
        QCOMPARE(read.error(), reason.isEmpty() ? QString() : reason.arg(QDir::toNativeSeparators(path)));
        QCOMPARE(ColoursOf(pal), colours);
    }

    void jascMissingFileEmptiesThePalette()
    {
        cPalette pal = PaletteOf({qRgb(9, 9, 9)});
        // The temporary directory is removed at the end of this statement, so the path names
        // nothing.
        const QString missing = QTemporaryDir().filePath("none.txt");
        const FileResult<> read = pal.LoadFromJASCFile(missing);
        QVERIFY(!read);
        QCOMPARE(read.error(), ReadUserFile(missing, 1).error());  // the reader's own words for a missing file
        // The palette is emptied even though nothing was read.
        QCOMPARE(pal.Count(), 0);
    }

    void splitString()
    {
        // An empty string still gives one empty piece.
        QCOMPARE(cPalette::SplitString("", "\r\n"), QStringList{""});
        // A trailing separator gives a trailing empty piece.
        QCOMPARE(cPalette::SplitString("a b ", " "), (QStringList{"a", "b", ""}));
        // Separators match case-sensitively, so a lower-case x does not split.
        QCOMPARE(cPalette::SplitString("aXbxc", "X"), (QStringList{"a", "bxc"}));
    }
};

QM_TEST_MAIN(tst_cPalette)
#include "tst_cPalette.moc"
