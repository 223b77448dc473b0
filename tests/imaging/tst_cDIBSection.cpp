// The 24-bit image: its memory layout, the 24-bit BMP file, resampling and the clipboard.
#include "TestEnv.h"
#include "imaging/cDIBSection.h"
#include "platform/safewrite/AtomicFile.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// The bytes of pixel (x, memory row r): blue, green, red.
uint8_t* Pixel(cDIBSection& dib, int x, int r)
{
    // Memory rows lie BytesPerScanLine bytes apart and each pixel takes three bytes. In a 5-wide
    // image, whose rows are 16 bytes, pixel (2, 1) starts at byte 16 + 6 = 22.
    return dib.DIBSectionBitsPtr() + r * dib.BytesPerScanLine() + 3 * x;
}

void SetRed(cDIBSection& dib, int x, int r, uint8_t red)
{
    // Index 2 is red, because the bytes run blue, green, red.
    Pixel(dib, x, r)[2] = red;
}

} // namespace

class tst_cDIBSection : public QObject {
    Q_OBJECT

private slots:
    // Each row holds 3 bytes per pixel and is padded up to a multiple of 4: width 1 gives 3 bytes,
    // padded to 4; width 4 gives exactly 12; width 5 gives 15, padded to 16.
    void bytesPerScanLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("expected");
        QTest::newRow("1") << 1 << 4;
        QTest::newRow("2") << 2 << 8;
        QTest::newRow("3") << 3 << 12;
        QTest::newRow("4") << 4 << 12;
        QTest::newRow("5") << 5 << 16;
    }
    void bytesPerScanLine()
    {
        QFETCH(int, width);
        QFETCH(int, expected);
        cDIBSection dib;
        QVERIFY(dib.Create(width, 2));
        QCOMPARE(dib.BytesPerScanLine(), expected);
    }

    void createRefusesEmptySizes_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("no width") << 0 << 3;
        QTest::newRow("no height") << 3 << 0;
        QTest::newRow("negative") << -4 << 2;
    }
    void createRefusesEmptySizes()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        cDIBSection dib;
        // The first Create succeeds, so the refused sizes must also drop the bitmap already held:
        // afterwards there is no handle and no bits pointer.
        QVERIFY(dib.Create(2, 2));
        QVERIFY(!dib.Create(width, height));
        QVERIFY(!dib.hDib());
        QVERIFY(dib.DIBSectionBitsPtr() == nullptr);
    }

    void clearUpKeepsTheLastSize()
    {
        cDIBSection dib;
        // Clearing an image that was never created is allowed and leaves it empty.
        dib.ClearUp();
        QVERIFY(!dib.hDib());
        QVERIFY(dib.Create(7, 5));
        dib.ClearUp();
        QVERIFY(!dib.hDib());
        // The size survives ClearUp even though the bitmap is gone.
        QCOMPARE(dib.Width(), 7);
        QCOMPARE(dib.Height(), 5);
    }

    // The picture's top row is the last memory row; bytes are blue, green, red.
    void pictureRoundTripKeepsTheLayout()
    {
        QImage picture(3, 2, QImage::Format_RGB32);
        picture.setPixel(0, 0, qRgb(10, 20, 30));
        picture.setPixel(1, 0, qRgb(40, 50, 60));
        picture.setPixel(2, 0, qRgb(70, 80, 90));
        picture.setPixel(0, 1, qRgb(1, 2, 3));
        picture.setPixel(1, 1, qRgb(4, 5, 6));
        picture.setPixel(2, 1, qRgb(7, 8, 9));
        cDIBSection dib;
        dib.CreateFromPicture(picture);
        QCOMPARE(dib.Width(), 3);
        QCOMPARE(dib.Height(), 2);
        // Memory row 1 of a 2-row image is the picture's top row, y 0.
        const uint8_t* top = Pixel(dib, 0, 1);
        // The nine bytes are the top row's three pixels, each stored as blue, green, red: qRgb(10,
        // 20, 30) becomes 1e 14 0a.
        QCOMPARE(QByteArray(reinterpret_cast<const char*>(top), 9),
                 QByteArray::fromHex("1e140a3c32285a5046"));
        // Memory row 0 is the picture's bottom row, so pixel 2 there is qRgb(7, 8, 9), and its
        // first byte, blue, is 9.
        QCOMPARE(Pixel(dib, 2, 0)[0], uint8_t(9));
        QCOMPARE(dib.ToImage(), picture);

        // A part of the image into a larger picture, and a part of a picture into the image.
        QImage target(5, 5, QImage::Format_RGB32);
        target.fill(Qt::white);
        // As the checks below show, the 2 by 1 block at picture (1, 1) lands at target (3, 2) and
        // (4, 2), and the target pixels around it stay white.
        dib.PaintPicture(target, 3, 2, 2, 1, 1, 1);
        QCOMPARE(target.pixel(3, 2), qRgb(4, 5, 6));
        QCOMPARE(target.pixel(4, 2), qRgb(7, 8, 9));
        QCOMPARE(target.pixel(2, 2), qRgb(255, 255, 255));
        // Image pixels are read from the target starting at target (3, 2): image (0, 0) takes
        // target (3, 2), and image (0, 1) takes target (3, 3), which is white.
        dib.LoadPictureBlt(target, 3, 2, -1, -1);
        QCOMPARE(dib.ToImage().pixel(0, 0), qRgb(4, 5, 6));
        QCOMPARE(dib.ToImage().pixel(0, 1), qRgb(255, 255, 255));
        // Image x 2 would read target x 5, one past the target's 5-pixel width.
        QCOMPARE(dib.ToImage().pixel(2, 0), qRgb(70, 80, 90)); // no source pixel there
    }

    void savePictureWritesTheExactFile()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(5, 3));
        for (int r = 0; r < 3; ++r)
            for (int x = 0; x < 5; ++x) {
                // Blue holds the column, green the memory row and red 0xEE, so each pixel's bytes
                // show where it sits.
                Pixel(dib, x, r)[0] = uint8_t(x);
                Pixel(dib, x, r)[1] = uint8_t(r);
                Pixel(dib, x, r)[2] = 0xEE;
            }
        QTemporaryDir dir;
        const QString path = dir.filePath("five.bmp");
        // The path is first filled with 500 bytes, so the save must replace the file: it has to
        // end up 102 bytes long, with no old tail left.
        QVERIFY(test::WriteFile(path, QByteArray(500, 'x')));

        const FileResult<> saved = dib.SavePicture(path);
        QVERIFY2(saved, qPrintable(saved.error()));

        // The 14-byte file header is followed by the 40-byte info header, little-endian. Its
        // fields are: file size 0x66 = 102 = 14 + 40 + 48; bits at offset 0x36 = 54; width 5;
        // height 3, positive, so rows run bottom-up; 1 plane; 24 bits; no compression; image size
        // 0x30 = 48, which is 3 rows of 16 bytes; then zero resolutions and colour counts.
        QByteArray expected = QByteArray::fromHex("424d" "66000000" "00000000" "36000000"
                                                  "28000000" "05000000" "03000000" "0100" "1800"
                                                  "00000000" "30000000" "00000000" "00000000"
                                                  "00000000" "00000000");
        // Rows follow in memory order, row 0 first, each with 5 × 3 = 15 pixel bytes plus one zero
        // pad byte to reach 16.
        for (int r = 0; r < 3; ++r) {
            for (int x = 0; x < 5; ++x)
                expected += QByteArray::fromHex(QByteArray::number(x, 16).rightJustified(2, '0') +
                                                QByteArray::number(r, 16).rightJustified(2, '0') + "ee");
            expected += QByteArray(1, '\0');
        }
        const QByteArray written = test::ReadFile(path);
        QCOMPARE(written.size(), 102);
        QCOMPARE(written, expected);

        QImage read(path);
        QVERIFY(!read.isNull());
        QCOMPARE(read.size(), QSize(5, 3));
        // Picture (4, 0) is memory row 2, column 4, so green is 2 and blue is 4.
        QCOMPARE(read.pixel(4, 0), qRgb(0xEE, 2, 4)); // top row = memory row 2
        // Picture row 2 of 3 is memory row 0, so column 1 has blue 1 and green 0.
        QCOMPARE(read.pixel(1, 2), qRgb(0xEE, 0, 1));
    }

    // The reason is the file writer's own, naming the file; an empty image writes nothing.
    void savePictureRefusals()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        QTemporaryDir dir;
        const QString path = dir.filePath("missing/folder/x.bmp");
        const FileResult<> saved = dib.SavePicture(path);
        QVERIFY(!saved);
        // Failing the same path through WriteFileAtomically gives the text to expect, which shows
        // that SavePicture passes the writer's reason on unchanged.
        QCOMPARE(saved.error(), WriteFileAtomically(path, "x").error());
        QVERIFY2(saved.error().contains(QDir::toNativeSeparators(path)), qPrintable(saved.error()));

        const QString unwritten = dir.filePath("empty.bmp");
        // A default-made image has no bitmap, and the refusal comes before anything is written.
        const FileResult<> empty = cDIBSection().SavePicture(unwritten);
        QCOMPARE(empty.error(), QStringLiteral("There is no picture to save."));
        QVERIFY(!QFile::exists(unwritten));
    }

    void resampleToTheSameSizeCopies()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(3, 2));
        // Random contents make the comparison meaningful, since a blank image would match almost
        // any copy.
        dib.RandomiseBits(false);
        // The first argument is the new height and the second the width, so (2, 3) asks for the
        // source's own size of 3 wide by 2 high.
        const FileResult<std::unique_ptr<cDIBSection>> copy = dib.Resample(2, 3);
        QVERIFY(copy);
        QCOMPARE((*copy)->ToImage(), dib.ToImage());
    }

    void resampleInterpolatesBilinearly()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        SetRed(dib, 0, 0, 0);
        SetRed(dib, 1, 0, 100);
        SetRed(dib, 0, 1, 100);
        SetRed(dib, 1, 1, 200);
        const FileResult<std::unique_ptr<cDIBSection>> big = dib.Resample(4, 4);
        QVERIFY(big);
        QCOMPARE((*big)->Width(), 4);
        QCOMPARE((*big)->Height(), 4);
        // The ResamplePoint rows below fit a position of index × (source − 1) / target. With 2
        // source and 4 target pixels, index 2 lands at 0.5 in both directions, where the mean of
        // 0, 100, 100 and 200 is 100.
        QCOMPARE(Pixel(**big, 2, 2)[2], uint8_t(100));
        // The four weights give 0.0625 × 0 + 0.1875 × 100 + 0.1875 × 100 + 0.5625 × 200 = 18.75 +
        // 18.75 + 112.5 = 150.
        QCOMPARE(Pixel(**big, 3, 3)[2], uint8_t(150)); // 0.75 of the way in both directions
        // Pixel 1 of the bottom row samples 0.25 of the way from 0 to 100, which gives 25.
        QCOMPARE(Pixel(**big, 1, 0)[2], uint8_t(25));
        QCOMPARE(Pixel(dib, 1, 1)[2], uint8_t(200)); // the source is untouched
    }

    // A 3-row source resampled to 4 rows samples memory row 1 halfway between rows 0 and 1.
    void resampleRoundsHalvesToEven_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("above");
        QTest::addColumn<int>("expected");
        QTest::newRow("2.5") << 2 << 3 << 2;
        QTest::newRow("3.5") << 3 << 4 << 4;
        QTest::newRow("0.5") << 0 << 1 << 0;
        QTest::newRow("2.0") << 0 << 4 << 2;
    }
    void resampleRoundsHalvesToEven()
    {
        QFETCH(int, below);
        QFETCH(int, above);
        QFETCH(int, expected);
        cDIBSection dib;
        QVERIFY(dib.Create(2, 3));
        for (int x = 0; x < 2; ++x) {
            SetRed(dib, x, 0, uint8_t(below));
            SetRed(dib, x, 1, uint8_t(above));
        }
        // The width stays 2, so columns map one to one and only the mix between rows matters.
        const FileResult<std::unique_ptr<cDIBSection>> out = dib.Resample(4, 2);
        QVERIFY(out);
        // The halfway mean is rounded half to even: 2.5 gives 2, 3.5 gives 4, 0.5 gives 0, and an
        // exact 2.0 stays 2.
        QCOMPARE(int(Pixel(**out, 0, 1)[2]), expected);
    }

    // The single-precision sample position of a long target rounds up to the last source pixel
    // (13,181,346 rows and more from 2 rows); the sample stays on the pixel before it.
    void resamplePointStaysInsideTheSource_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("sourceSize");
        QTest::addColumn<int>("targetSize");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<float>("fraction");
        QTest::newRow("quarter steps") << 3 << 2 << 4 << 0 << 0.75f;
        QTest::newRow("on a pixel") << 2 << 3 << 4 << 1 << 0.0f;
        // The exact position, 13,181,345 / 13,181,346, is just under 1. The row expects pixel 0
        // with fraction 1.0, so the sample still equals source pixel 1 in full.
        QTest::newRow("last of 13,181,346 rows from 2") << 13181345 << 2 << 13181346 << 0 << 1.0f;
        // Here 11,300,006 × 99 / 11,300,007 is just under 99, and the row expects pixel 98 with
        // fraction 1.0.
        QTest::newRow("last of 11,300,007 rows from 100") << 11300006 << 100 << 11300007 << 98 << 1.0f;
    }
    void resamplePointStaysInsideTheSource()
    {
        QFETCH(int, index);
        QFETCH(int, sourceSize);
        QFETCH(int, targetSize);
        QFETCH(int, pixel);
        QFETCH(float, fraction);
        // ResamplePoint splits a target index into the source pixel to start from and the fraction
        // of the way to the next pixel.
        const SamplePoint point = ResamplePoint(index, sourceSize, targetSize);
        QCOMPARE(point.pixel, pixel);
        QCOMPARE(point.fraction, fraction);
    }

    void resampleToVeryManyRows()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        SetRed(dib, 0, 0, 10);
        SetRed(dib, 0, 1, 250);
        // The image is one column wide, so the target is 13,181,346 rows of 4 padded bytes each.
        const FileResult<std::unique_ptr<cDIBSection>> tall = dib.Resample(13181346, 1);
        QVERIFY(tall);
        // Row 0 samples position 0 and keeps source row 0's red exactly.
        QCOMPARE(Pixel(**tall, 0, 0)[2], uint8_t(10));
        QCOMPARE(Pixel(**tall, 0, 13181345)[2], uint8_t(250));  // the top row, not beyond it
    }

    void resampleOfAThinSourceIsRefused_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("one column") << 1 << 4;
        QTest::newRow("one row") << 4 << 1;
    }
    void resampleOfAThinSourceIsRefused()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        cDIBSection dib;
        QVERIFY(dib.Create(width, height));
        // Both sizes of the target are valid, so the refusal comes from the source's single row or
        // column.
        const FileResult<std::unique_ptr<cDIBSection>> out = dib.Resample(8, 8);
        QVERIFY(!out);
        QCOMPARE(out.error(), QStringLiteral("A picture less than 2 pixels wide or high cannot be resized."));
        // A target that cannot exist is refused for its own size, before the source is looked at.
        const FileResult<std::unique_ptr<cDIBSection>> none = dib.Resample(0, 8);
        QVERIFY(!none);
        // The message gives width then height, while Resample takes height first.
        QCOMPARE(none.error(), QStringLiteral("A picture of 8 by 0 pixels cannot be made."));
    }

    void randomiseBits()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(9, 7));
        // With false, blue stays 0 and green varies over the 63 pixels; finding two or more
        // distinct greens shows it is not a constant fill.
        dib.RandomiseBits(false);
        QSet<int> greens;
        for (int r = 0; r < 7; ++r)
            for (int x = 0; x < 9; ++x) {
                QCOMPARE(Pixel(dib, x, r)[0], uint8_t(0));
                greens.insert(Pixel(dib, x, r)[1]);
            }
        QVERIFY(greens.size() > 1);
        // With true, each pixel's three bytes are equal, a grey.
        dib.RandomiseBits(true);
        for (int r = 0; r < 7; ++r)
            for (int x = 0; x < 9; ++x) {
                const uint8_t* p = Pixel(dib, x, r);
                QVERIFY(p[0] == p[1] && p[1] == p[2]);
            }
    }

    void copyToClipboard()
    {
        cDIBSection dib;
        QVERIFY(dib.Create(2, 2));
        SetRed(dib, 0, 1, 77);
        // Known text on the clipboard shows whether the refused copy touched it.
        QGuiApplication::clipboard()->setText("before");

        QStringList told;
        const auto tell = [&told](const QString& text) { told << text; };
        // The DIB form is refused: it returns false, reports its message once through the callback
        // and leaves the clipboard's text as it was.
        QVERIFY(!dib.CopyToClipboard(true, tell));
        QCOMPARE(told, QStringList{"I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        // The bitmap form succeeds without calling the callback again, so the list still holds
        // only the earlier message.
        QVERIFY(dib.CopyToClipboard(false, tell));
        QCOMPARE(told.size(), 1);
        const QImage placed = QGuiApplication::clipboard()->image();
        QCOMPARE(placed.size(), QSize(2, 2));
        // Picture (0, 0) is memory row 1, where red was set to 77.
        QCOMPARE(placed.pixel(0, 0), qRgb(77, 0, 0));
    }
};

QM_TEST_MAIN(tst_cDIBSection)
#include "tst_cDIBSection.moc"
