// BMP files of 1, 4, 8 and 24 bits written from a 24-bit image.
#include "TestEnv.h"
#include "imaging/cDIBSectionSave.h"
#include "platform/safewrite/AtomicFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <QTest>

using namespace qm;

namespace {

using Pixels = QVector<QVector<QRgb>>; // picture rows, top row first

// The image is built through CreateFromPicture, so rows given top first end up bottom-up in
// memory. The width comes from the first row, so the rows must not be empty.
std::unique_ptr<cDIBSection> MakeImage(const Pixels& rows)
{
    QImage picture(rows.first().size(), rows.size(), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            picture.setPixel(x, y, rows[y][x]);
    auto dib = std::make_unique<cDIBSection>();
    dib->CreateFromPicture(picture);
    return dib;
}

// Entries are added in order, so the first colour becomes entry 1.
cPalette PaletteOf(const QVector<QRgb>& colours)
{
    cPalette pal;
    for (QRgb c : colours)
        pal.Add(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
    return pal;
}

QVector<QRgb> ColoursOf(const cPalette& pal)
{
    QVector<QRgb> out;
    // Entries are numbered from 1 to Count.
    for (int i = 1; i <= pal.Count(); ++i)
        out << pal.Colour(i);
    return out;
}

// The 40-byte header and file header of a bottom-up uncompressed bitmap, written out by hand.
QByteArray Headers(const char* fileSize, const char* offset, const char* width,
                   const char* height, const char* bits, const char* sizeImage)
{
    // Fields go in file order: signature, file size, reserved zeros and bits offset; then the
    // 40-byte header's size, width, height, one plane, bits per pixel, no compression and image
    // size; then four zero fields for resolution and colour counts.
    return QByteArray::fromHex(QByteArray("424d") + fileSize + "00000000" + offset + "28000000" +
                               width + height + "0100" + bits + "00000000" + sizeImage +
                               "00000000000000000000000000000000");
}

} // namespace

class tst_cDIBSectionSave : public QObject {
    Q_OBJECT

private slots:
    void writesTheExactFile_data()
    {
        // Depths are codes: 0 for 1 bit, 1 for 4, 2 for 8 and 3 for 24, as the row names and the
        // refusal text for other values show.
        QTest::addColumn<int>("depth");
        QTest::addColumn<Pixels>("pixels");
        QTest::addColumn<QByteArray>("expected");
        QTest::addColumn<Pixels>("written"); // the colours the file shows

        const QRgb W = qRgb(255, 255, 255), K = qRgb(0, 0, 0), L = qRgb(200, 200, 200);
        // Each 10-bit row takes 2 bytes, padded to 4. The bits sit at 0x3e = 62 = 54 + a 2-entry
        // table of black and white, and the file is 0x46 = 70 = 62 + 8. Memory row 0 is the
        // picture's bottom row: grey, 8 black, grey gives 1000 0000 01, which is 80 40. The top
        // row alternates from white, which gives aa 80. The grey (200, 200, 200) is written as
        // white.
        QTest::newRow("1 bit, 10 x 2")
            << 0 << Pixels{{W, K, W, K, W, K, W, K, W, K}, {L, K, K, K, K, K, K, K, K, L}}
            << Headers("46000000", "3e000000", "0a000000", "02000000", "0100", "08000000") +
                   QByteArray::fromHex("00000000ffffff00" "80400000" "aa800000")
            << Pixels{{W, K, W, K, W, K, W, K, W, K}, {W, K, K, K, K, K, K, K, K, W}};

        // Sixteen 4-byte table entries put the bits at 0x76 = 118 and make the file 0x7a = 122
        // bytes long. The 12 bits c, 4, 1 pick entries 12, 4 and 1, which read blue-green-red as
        // (255, 0, 0), (128, 0, 0) and (0, 0, 128); a blue of 130 is written as 128.
        QTest::newRow("4 bits, 3 x 1")
            << 1 << Pixels{{qRgb(255, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 130)}}
            << Headers("7a000000", "76000000", "03000000", "01000000", "0400", "04000000") +
                   QByteArray::fromHex("00000000800000000080000080800000"
                                       "000080008000800000808000c0c0c000"
                                       "80808000ff00000000ff0000ffff0000"
                                       "0000ff00ff00ff0000ffff00ffffff00"
                                       "c4100000")
            << Pixels{{qRgb(255, 0, 0), qRgb(128, 0, 0), qRgb(0, 0, 128)}};

        // This is the half-tone table: five levels per channel, with blue in the outer loop and
        // red in the inner, so each entry is 25 × blue + 5 × green + red. Its 125 entries end with
        // white, and 131 black ones fill it to 256.
        QByteArray halfTone;
        const char levels[5] = {0, 64, char(128), char(192), char(255)};
        for (char b : levels)
            for (char g : levels)
                for (char r : levels)
                    halfTone += QByteArray(1, b) + g + r + '\0';
        halfTone += QByteArray(131 * 4, '\0');
        // Rows of 5 bytes pad to 8, so 16 bytes of bits follow 54 + 1024 = 1078 header and table
        // bytes, 0x446 = 1094 in all. Each channel goes to its nearest level. For example, (250,
        // 10, 70) becomes levels 4, 0 and 1, so entry 4 + 0 + 25 = 29 = 0x1d. (100, 100, 100) goes
        // to level 2 in each channel, so 2 + 10 + 50 = 62 = 0x3e. The top row's white is 124 =
        // 0x7c.
        QTest::newRow("8 bits, 5 x 2")
            << 2
            << Pixels{{W, qRgb(64, 0, 0), qRgb(0, 64, 0), qRgb(0, 0, 64), K},
                      {qRgb(250, 10, 70), qRgb(100, 100, 100), qRgb(192, 192, 192), qRgb(1, 1, 1), qRgb(255, 0, 255)}}
            << Headers("46040000", "36040000", "05000000", "02000000", "0800", "10000000") + halfTone +
                   QByteArray::fromHex("1d3e5d0068000000" "7c01051900000000")
            << Pixels{{W, qRgb(64, 0, 0), qRgb(0, 64, 0), qRgb(0, 0, 64), K},
                      {qRgb(255, 0, 64), qRgb(128, 128, 128), qRgb(192, 192, 192), K, qRgb(255, 0, 255)}};
    }
    void writesTheExactFile()
    {
        QFETCH(int, depth);
        QFETCH(Pixels, pixels);
        QFETCH(QByteArray, expected);
        QFETCH(Pixels, written);
        auto dib = MakeImage(pixels);
        QTemporaryDir dir;
        const QString path = dir.filePath("out.bmp");
        std::optional<cPalette> pal;
        // With method 0 the colours still go to the nearest entry of the depth's table: black and
        // white, the 16-colour table or the half-tone one.
        const FileResult<> saved = cDIBSectionSave().Save(path, *dib, pal, depth, 0);
        QVERIFY2(saved, qPrintable(saved.error()));
        // Comparing hex makes a wrong byte easy to spot.
        QCOMPARE(test::ReadFile(path).toHex(), expected.toHex());

        // Others read it as written, and the image now shows the written colours.
        const QImage read(path);
        QCOMPARE(read.size(), QSize(pixels.first().size(), pixels.size()));
        // The image itself now holds the reduced colours, not the ones it was made with.
        const QImage shown = dib->ToImage();
        for (int y = 0; y < written.size(); ++y)
            for (int x = 0; x < written[y].size(); ++x) {
                QCOMPARE(read.pixel(x, y), written[y][x]);
                QCOMPARE(shown.pixel(x, y), written[y][x]);
            }
        // Only the 8-bit save hands back a palette, the half-tone one when none was given.
        QCOMPARE(pal.has_value(), depth == 2);
    }

    void eightBitsWithoutAPaletteGiveTheHalfTonePalette()
    {
        auto dib = MakeImage(Pixels(16, QVector<QRgb>(16, qRgb(30, 200, 90))));
        QTemporaryDir dir;
        const QString path = dir.filePath("h.bmp");
        std::optional<cPalette> pal;
        // The image is 16 by 16 pixels of one colour, saved at 8 bits with method 0 and no
        // palette.
        QVERIFY(cDIBSectionSave().Save(path, *dib, pal, 2, 0));
        // The file holds 1078 bytes of headers and table plus 16 rows of exactly 16 bytes: 1078 +
        // 256 = 1334.
        QCOMPARE(test::ReadFile(path).size(), 1334);
        QVERIFY(pal.has_value());
        QCOMPARE(pal->Count(), 256);
        // Colour numbers are 1-based, so entry 2 is file entry 1, the first step of red.
        QCOMPARE(pal->Colour(2), qRgb(64, 0, 0));
        QCOMPARE(pal->Colour(6), qRgb(0, 64, 0));
        QCOMPARE(pal->Colour(26), qRgb(0, 0, 64));
        QCOMPARE(pal->Colour(125), qRgb(255, 255, 255));
        QCOMPARE(pal->Colour(126), qRgb(0, 0, 0));
        // Each channel goes to its nearest level: 30 to 0, 200 to 192 and 90 to 64.
        QCOMPARE(dib->ToImage().pixel(7, 7), qRgb(0, 192, 64));
    }

    // The caller's palette fills the table from entry 0; the rest stays black.
    void eightBitsWithTheCallersPalette()
    {
        auto dib = MakeImage({{qRgb(250, 250, 0), qRgb(0, 10, 0)}});
        QTemporaryDir dir;
        const QString path = dir.filePath("p.bmp");
        std::optional<cPalette> pal = PaletteOf({qRgb(255, 255, 0), qRgb(0, 0, 255)});
        QVERIFY(cDIBSectionSave().Save(path, *dib, pal, 2, 0));
        // The bits start at byte 1078. The yellow pixel takes index 0, and the dark green one
        // takes index 2, the first all-zero entry. So the lookup covers the filled-out table, not
        // only the caller's two colours.
        const QByteArray file = test::ReadFile(path);
        // The table starts at byte 54 with the two entries stored as blue, green, red, zero:
        // yellow, then blue.
        QCOMPARE(file.mid(54, 12).toHex(), QByteArray("00ffff00ff00000000000000"));
        // The remaining 253 entries are zero.
        QCOMPARE(file.mid(66, 1024 - 12), QByteArray(1012, '\0'));
        QCOMPARE(file.mid(1078).toHex(), QByteArray("00020000")); // (0, 10, 0) is nearest black
        // The caller's palette keeps its two entries; the zero fill exists only in the file.
        QCOMPARE(pal->Count(), 2);
    }

    void rowLengths_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fileSize");
        // Each row pads to 4 bytes. Five or 7 one-byte pixels take 8 bytes, and 9 take 12. Nine
        // four-bit pixels are 36 bits, 5 bytes, padded to 8. Thirty-three one-bit pixels are 5
        // bytes, padded to 8. The headers are 1078, 118 and 62 bytes, for tables of 256, 16 and 2
        // entries.
        QTest::newRow("8 bits, 5 wide") << 2 << 5 << 3 << 1078 + 24;
        QTest::newRow("8 bits, 7 wide") << 2 << 7 << 3 << 1078 + 24;
        QTest::newRow("8 bits, 9 wide") << 2 << 9 << 1 << 1078 + 12;
        QTest::newRow("4 bits, 9 wide") << 1 << 9 << 2 << 118 + 16;
        QTest::newRow("1 bit, 33 wide") << 0 << 33 << 2 << 62 + 16;
    }
    void rowLengths()
    {
        QFETCH(int, depth);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fileSize);
        auto dib = MakeImage(Pixels(height, QVector<QRgb>(width, qRgb(255, 255, 255))));
        QTemporaryDir dir;
        const QString path = dir.filePath("r.bmp");
        std::optional<cPalette> pal;
        QVERIFY(cDIBSectionSave().Save(path, *dib, pal, depth, 0));
        const QByteArray file = test::ReadFile(path);
        QCOMPARE(file.size(), fileSize);
        // The file size field at byte 2 must match the real length.
        QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 2), quint32(fileSize));
        const QImage read(path);
        QCOMPARE(read.size(), QSize(width, height));
        // The last pixel of the top row sits just before the padding, so a row written too short
        // would lose it.
        QCOMPARE(read.pixel(width - 1, 0), qRgb(255, 255, 255));
    }

    void twentyFourBitsIgnoreMethodAndPalette_data()
    {
        QTest::addColumn<int>("method");
        QTest::newRow("none") << 0;
        QTest::newRow("palette") << 1;
        QTest::newRow("automatic") << 2;
    }
    void twentyFourBitsIgnoreMethodAndPalette()
    {
        QFETCH(int, method);
        auto dib = MakeImage({{qRgb(1, 2, 3), qRgb(4, 5, 6), qRgb(7, 8, 9)}});
        QTemporaryDir dir;
        // SavePicture's own 24-bit file serves as the reference.
        QVERIFY(dib->SavePicture(dir.filePath("direct.bmp")));
        std::optional<cPalette> pal;
        // Depth 3 with any method gives the same bytes and leaves pal unset.
        QVERIFY(cDIBSectionSave().Save(dir.filePath("saved.bmp"), *dib, pal, 3, method));
        QCOMPARE(test::ReadFile(dir.filePath("saved.bmp")), test::ReadFile(dir.filePath("direct.bmp")));
        QVERIFY(!pal.has_value());
    }

    // No file for an unknown depth; the caller's palette has reduced the image all the same,
    // while the automatic reduction, which goes by depth, has not run.
    void unknownDepthWritesNothing_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("method");
        QTest::addColumn<QRgb>("after");
        QTest::newRow("4, none") << 4 << 0 << qRgb(1, 2, 3);
        QTest::newRow("-1, none") << -1 << 0 << qRgb(1, 2, 3);
        QTest::newRow("4, caller's palette") << 4 << 1 << qRgb(0, 0, 0);
        QTest::newRow("-1, caller's palette") << -1 << 1 << qRgb(0, 0, 0);
        QTest::newRow("4, automatic") << 4 << 2 << qRgb(1, 2, 3);
    }
    void unknownDepthWritesNothing()
    {
        QFETCH(int, depth);
        QFETCH(int, method);
        QFETCH(QRgb, after);
        auto dib = MakeImage({{qRgb(1, 2, 3)}});
        QTemporaryDir dir;
        std::optional<cPalette> pal = PaletteOf({qRgb(0, 0, 0), qRgb(255, 255, 255)});
        const FileResult<> saved = cDIBSectionSave().Save(dir.filePath("n.bmp"), *dib, pal, depth, method);
        QVERIFY(!saved);
        // The depth is quoted back as given, including -1.
        QCOMPARE(saved.error(),
                 QStringLiteral("A bitmap of colour depth %1 cannot be written: the depths are 0 to 3.").arg(depth));
        // Nothing is created at the path.
        QVERIFY(!QFile::exists(dir.filePath("n.bmp")));
        QCOMPARE(dib->ToImage().pixel(0, 0), after);
        // The caller's palette keeps its colours in every case.
        QCOMPARE(ColoursOf(*pal), (QVector<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
    }

    // Method 1 maps to the caller's palette with error diffusion; method 2 picks by depth.
    void reductions_data()
    {
        const QRgb K = qRgb(0, 0, 0), W = qRgb(255, 255, 255), G = qRgb(128, 128, 128);
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("method");
        QTest::addColumn<QVector<QRgb>>("palette");  // the caller's
        QTest::addColumn<Pixels>("pixels");
        // This is the file from byte 54 on: the colour table, then the bits.
        QTest::addColumn<QByteArray>("tableAndBits");
        // This is what pal holds after the save; an empty list means no palette.
        QTest::addColumn<QVector<QRgb>>("paletteAfter");
        // This is the image's top row after the save.
        QTest::addColumn<Pixels>("reduced");
        // Black and white with diffusion: 128 is black and pushes its neighbour to white.
        QTest::newRow("automatic, 1 bit")
            << 0 << 2 << QVector<QRgb>{} << Pixels{{G, G, G, G}}
            << QByteArray::fromHex("00000000ffffff00" "40000000") << QVector<QRgb>{} << Pixels{{K, W, K, K}};
        // Dark red (128, 0, 0) is entry 4 of the file's table, light grey 7; (130, 0, 0) passes
        // no error to the right, as the right neighbour is the last column.
        QTest::newRow("automatic, 4 bits")
            << 1 << 2 << QVector<QRgb>{} << Pixels{{qRgb(130, 0, 0), qRgb(190, 190, 190)}}
            << QByteArray::fromHex("00000000800000000080000080800000"
                                   "000080008000800000808000c0c0c000"
                                   "80808000ff00000000ff0000ffff0000"
                                   "0000ff00ff00ff0000ffff00ffffff00"
                                   "47000000")
            << QVector<QRgb>{K, qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), qRgb(0, 0, 128),
                             qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), G, qRgb(255, 0, 0),
                             qRgb(0, 255, 0), qRgb(255, 255, 0), qRgb(0, 0, 255), qRgb(255, 0, 255),
                             qRgb(0, 255, 255), W}
            << Pixels{{qRgb(128, 0, 0), qRgb(192, 192, 192)}};
        // The optimal palette of three colours, in the order of its tree's nodes.
        QTest::newRow("automatic, 8 bits")
            << 2 << 2 << QVector<QRgb>{qRgb(9, 9, 9)} << Pixels{{qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(200, 0, 0)}}
            << QByteArray::fromHex("0000c800" "c8000000") + QByteArray(254 * 4, '\0') + QByteArray::fromHex("00010000")
            << QVector<QRgb>{qRgb(200, 0, 0), qRgb(0, 0, 200)} << Pixels{{qRgb(200, 0, 0), qRgb(0, 0, 200), qRgb(200, 0, 0)}};
        // Method 1 maps (250, 0, 0) to the caller's red, entry 0, and (0, 0, 200) to its blue,
        // entry 1. The table stores them as blue, green, red, zero, and the image takes their
        // exact colours.
        QTest::newRow("caller's palette, 8 bits")
            << 2 << 1 << QVector<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)} << Pixels{{qRgb(250, 0, 0), qRgb(0, 0, 200)}}
            << QByteArray::fromHex("0000ff00" "ff000000") + QByteArray(254 * 4, '\0') + QByteArray::fromHex("00010000")
            << QVector<QRgb>{qRgb(255, 0, 0), qRgb(0, 0, 255)} << Pixels{{qRgb(255, 0, 0), qRgb(0, 0, 255)}};
    }
    void reductions()
    {
        QFETCH(int, depth);
        QFETCH(int, method);
        QFETCH(QVector<QRgb>, palette);
        QFETCH(Pixels, pixels);
        QFETCH(QByteArray, tableAndBits);
        QFETCH(QVector<QRgb>, paletteAfter);
        QFETCH(Pixels, reduced);
        auto dib = MakeImage(pixels);
        std::optional<cPalette> pal;
        if (!palette.isEmpty())
            pal = PaletteOf(palette);
        QTemporaryDir dir;
        const QString path = dir.filePath("r.bmp");
        const FileResult<> saved = cDIBSectionSave().Save(path, *dib, pal, depth, method);
        QVERIFY2(saved, qPrintable(saved.error()));
        // Byte 54 is where the 14-byte file header and 40-byte info header end. In the 1-bit row
        // the bits byte 0x40 is 0100: black, white, black, black. In the 4-bit row 0x47 picks
        // entries 4 and 7. In the 8-bit rows 00 01 00 picks the two table entries.
        QCOMPARE(test::ReadFile(path).mid(54).toHex(), tableAndBits.toHex());
        // An automatic 4- or 8-bit save hands back its palette, and in the 8-bit row it replaces
        // the caller's single colour. The 1-bit save leaves pal unset.
        QCOMPARE(pal.has_value(), !paletteAfter.isEmpty());
        if (pal)
            QCOMPARE(ColoursOf(*pal), paletteAfter);
        const QImage shown = dib->ToImage();
        for (int x = 0; x < reduced.first().size(); ++x)
            QCOMPARE(shown.pixel(x, 0), reduced.first()[x]);
    }

    void paletteMethodWithoutAPaletteIsRefused()
    {
        auto dib = MakeImage({{qRgb(1, 2, 3)}});
        QTemporaryDir dir;
        std::optional<cPalette> pal;
        // Method 1 at 8 bits needs a palette; without one the save is refused before anything is
        // written or the image is changed.
        const FileResult<> saved = cDIBSectionSave().Save(dir.filePath("n.bmp"), *dib, pal, 2, 1);
        QVERIFY(!saved);
        QCOMPARE(saved.error(), QStringLiteral("The colours cannot be reduced to a palette: no palette was given."));
        QVERIFY(!QFile::exists(dir.filePath("n.bmp")));
        QCOMPARE(dib->ToImage().pixel(0, 0), qRgb(1, 2, 3));
    }

    // The reason is the file writer's own, naming the file.
    void refusedWhenTheFileCannotBeCreated()
    {
        auto dib = MakeImage({{qRgb(1, 2, 3)}});
        QTemporaryDir dir;
        std::optional<cPalette> pal;
        // Two missing folders make the file impossible to create.
        const QString path = dir.filePath("no/such/folder.bmp");
        const FileResult<> saved = cDIBSectionSave().Save(path, *dib, pal, 2, 0);
        QVERIFY(!saved);
        QCOMPARE(saved.error(), WriteFileAtomically(path, "x").error());
    }
};

QM_TEST_MAIN(tst_cDIBSectionSave)
#include "tst_cDIBSectionSave.moc"
