// Reading, building and writing bitmap files with cDIB, compared byte for byte.
#include "TestEnv.h"

#include "platform/safewrite/OpenRefusal.h"
#include "tools/cDIB.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>

using namespace qm;

namespace {

// Writes the low `size` bytes of `value` at `offset`, least significant first. For example, 0x1234
// with size 2 gives 0x34 then 0x12.
void PutLE(QByteArray& bytes, int offset, qint64 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// Byte i is (i * 13 + seed) mod 256, so bytes taken from the wrong offset or the wrong block show
// up in the byte comparisons. With seed 5 the bytes run 5, 18, 31 and so on.
QByteArray Pattern(int size, int seed)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 13 + seed) & 0xFF);
    return bytes;
}

// A bitmap information header of `headerSize` bytes (at least 40) with recognisable resolutions.
QByteArray InfoHeader(int headerSize, int width, int height, int bitCount, int sizeImage, int colours)
{
    // The pattern fills the whole header first, so the bytes past the 40 fixed ones in a 108- or
    // 124-byte header are not zero and must be carried over exactly.
    QByteArray header = Pattern(headerSize, 5);
    PutLE(header, 0, headerSize, 4);
    PutLE(header, 4, width, 4);
    PutLE(header, 8, height, 4);
    PutLE(header, 12, 1, 2);
    PutLE(header, 14, bitCount, 2);
    PutLE(header, 16, 0, 4);
    PutLE(header, 20, sizeImage, 4);
    PutLE(header, 24, 2835, 4);
    PutLE(header, 28, 3780, 4);
    PutLE(header, 32, colours, 4);
    // The important-colour count is half the colour count, which keeps it distinct from the count
    // of used colours.
    PutLE(header, 36, colours / 2, 4);
    return header;
}

// A bitmap file: header, colour table of `colours` entries, then `pixelBytes` pixel bytes.
QByteArray BitmapFile(const QByteArray& infoHeader, int colours, int pixelBytes)
{
    // Each colour-table entry takes 4 bytes.
    const QByteArray info = infoHeader + Pattern(colours * 4, 77);
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    // The file-size field is 14 plus the information plus the pixels. The reserved field gets
    // 0x1234, so it is not zero. The pixel offset is 14 plus the header and colour table: for
    // example, 14 + 40 + 256 * 4 = 1078.
    PutLE(file, 2, 14 + info.size() + pixelBytes, 4);
    PutLE(file, 6, 0x1234, 2);
    PutLE(file, 10, 14 + info.size(), 4);
    return file + info + Pattern(pixelBytes, 101);
}

// Copies `size` bytes from the held buffer, or gives an empty array when the pointer is null.
QByteArray Held(const uchar* p, qint64 size)
{
    return p ? QByteArray(reinterpret_cast<const char*>(p), size) : QByteArray();
}

} // namespace

// One temporary folder serves every test. File names carry the data tag, so the rows don't
// overwrite each other.
class tst_cDIB : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // infoSize is the header plus 4 bytes per colour, for example 40 + 256 * 4 = 1064 and 124 + 16
    // * 4 = 188.
    void readsBitmapFiles_data()
    {
        QTest::addColumn<int>("headerSize");
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("colours");
        QTest::addColumn<int>("sizeField");   // the header's image size
        QTest::addColumn<int>("pixelBytes");  // the pixel bytes in the file
        QTest::addColumn<int>("infoSize");    // expected size of the bitmap information
        // 24-bit rows of 3 x 5 = 15 bytes pad to 16.
        QTest::newRow("24-bit") << 40 << 24 << 5 << 3 << 0 << 48 << 48 << 40;
        QTest::newRow("8-bit, 256 colours") << 40 << 8 << 4 << 2 << 256 << 8 << 8 << 1064;
        QTest::newRow("108-byte header") << 108 << 32 << 2 << 2 << 0 << 16 << 16 << 108;
        QTest::newRow("124-byte header, 16 colours") << 124 << 4 << 8 << 2 << 16 << 8 << 8 << 188;
        // With the image size left at 0, SizeImage must still come out at 48, computed from 3 rows
        // of 16 bytes. A negative height (a top-down bitmap) gives the same size.
        QTest::newRow("image size left at 0") << 40 << 24 << 5 << 3 << 0 << 0 << 48 << 40;
        QTest::newRow("image size 0, top-down") << 40 << 24 << 5 << -3 << 0 << 0 << 48 << 40;
    }
    void readsBitmapFiles()
    {
        QFETCH(int, headerSize);
        QFETCH(int, bitCount);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, colours);
        QFETCH(int, sizeField);
        QFETCH(int, pixelBytes);
        QFETCH(int, infoSize);
        const QString path = dir.filePath(QStringLiteral("%1.bmp").arg(QTest::currentDataTag()));
        const QByteArray file = BitmapFile(InfoHeader(headerSize, width, height, bitCount, sizeField, colours),
                                           colours, pixelBytes);
        QVERIFY(test::WriteFile(path, file));
        test::ScriptedMsgBox boxes;

        cDIB dib;
        QVERIFY(dib.CreateFromFile(path));

        QVERIFY(boxes.shown.isEmpty());
        // 19778 is the bytes 'B' and 'M' read as a little-endian 16-bit number: 66 + 77 * 256.
        QCOMPARE(dib.FileType(), 19778);
        // SizeFileHeader reports the size of the whole file.
        QCOMPARE(dib.SizeFileHeader(), file.size());
        QCOMPARE(dib.BitOffset(), 14 + infoSize);
        QCOMPARE(dib.SizeInfoHeader(), headerSize);
        QCOMPARE(dib.Width(), width);
        QCOMPARE(dib.Height(), height);
        QCOMPARE(dib.BitCount(), bitCount);
        QCOMPARE(dib.Planes(), 1);
        QCOMPARE(dib.XPPM(), 2835);
        QCOMPARE(dib.YPPM(), 3780);
        QCOMPARE(dib.ClrUsed(), colours);
        QCOMPARE(dib.ClrImportant(), colours / 2);
        QCOMPARE(dib.SizeImage(), pixelBytes);
        QCOMPARE(dib.SizeBitmapInfo(), infoSize);
        QCOMPARE(Held(dib.PointerToBits(), pixelBytes), file.mid(14 + infoSize));
        QByteArray info = file.mid(14, infoSize);
        PutLE(info, 20, pixelBytes, 4);  // a size left at 0 is filled in
        QCOMPARE(Held(dib.PointerToBitmapInfo(), infoSize), info);
    }

    void refusesWhatItCannotRead_data()
    {
        QTest::addColumn<QByteArray>("content");  // empty: no file at all
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("denied");  // the system refuses to open the file for reading
        const QByteArray good = BitmapFile(InfoHeader(40, 5, 3, 24, 48, 0), 0, 48);
        QByteArray notBm = good;
        notBm[0] = 'P';
        QByteArray offsetInsideHeader = good;
        // An offset of 20 points inside the 54 bytes of headers.
        PutLE(offsetInsideHeader, 10, 20, 4);
        QTest::newRow("missing") << QByteArray() << "File does not exist:" << int(vbCritical) << false;
        QTest::newRow("locked") << good << "File is locked - cannot access:" << int(vbCritical) << true;
        QTest::newRow("not BM") << notBm << "File is not a supported bitmap format:" << int(vbInformation) << false;
        QTest::newRow("cut off in the header") << good.left(30) << "File is not a supported bitmap format:"
                                               << int(vbInformation) << false;
        QTest::newRow("cut off in the pixels") << good.left(80) << "File is not a supported bitmap format:"
                                               << int(vbInformation) << false;
        QTest::newRow("pixel offset inside the header")
            << offsetInsideHeader << "File is not a supported bitmap format:" << int(vbInformation) << false;
        // Rows of 8,590,458,896 bytes times 2,147,352,580 rows: 2^64 + 64 bytes, not 64.
        QTest::newRow("rows past any file, without image size")
            << BitmapFile(InfoHeader(40, 1073807362, 2147352580, 64, 0, 0), 0, 64)
            << "File is not a supported bitmap format:" << int(vbInformation) << false;
        // A height of -2000 rows of 16 bytes needs 32,000 pixel bytes, but the file holds 48.
        QTest::newRow("rows past the file, without image size")
            << BitmapFile(InfoHeader(40, 5, -2000, 24, 0, 0), 0, 48) << "File is not a supported bitmap format:"
            << int(vbInformation) << false;
        // Two 32-bit pixels give 8-byte rows, so 16,383,745 rows far exceed the 16 bytes the
        // header claims and the file holds.
        QTest::newRow("rows past the file, with a small image size")
            << BitmapFile(InfoHeader(40, 2, -16383745, 32, 16, 0), 0, 16) << "File is not a supported bitmap format:"
            << int(vbInformation) << false;
    }
    void refusesWhatItCannotRead()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, message);
        QFETCH(int, icon);
        QFETCH(bool, denied);
        // A good bitmap is loaded first, so the test can check that a failed load leaves it held.
        const QString keptPath = dir.filePath("kept.bmp");
        const QByteArray kept = BitmapFile(InfoHeader(40, 2, 2, 32, 16, 0), 0, 16);
        QVERIFY(test::WriteFile(keptPath, kept));
        const QString path = dir.filePath(QStringLiteral("bad %1.bmp").arg(QTest::currentDataTag()));
        // Empty content writes no file, which is the missing case.
        if (!content.isEmpty())
            QVERIFY(test::WriteFile(path, content));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);

        cDIB dib;
        QVERIFY(dib.CreateFromFile(keptPath));
        // The refusal applies only to this path. The scope guard clears it even when a QVERIFY
        // returns early.
        if (denied)
            SetOpenRefusal([path](const QString& opened, FileAccess) { return opened == path; });
        const auto allow = qScopeGuard([] { SetOpenRefusal({}); });
        QVERIFY(!dib.CreateFromFile(path));

        QCOMPARE(boxes.shown.size(), 1);
        // The message is the text, then CR LF, then the path.
        QCOMPARE(boxes.lastText(), message + "\r\n" + path);
        QCOMPARE(boxes.shown.last().icon(), icon);
        // What was held before stays whole.
        QCOMPARE(dib.SizeFileHeader(), kept.size());
        // The pixels start at 54: 14 + 40, with no colour table.
        QCOMPARE(Held(dib.PointerToBits(), dib.SizeImage()), kept.mid(54));
    }

    void nothingHeldBeforeTheFirstLoad()
    {
        cDIB dib;
        QVERIFY(!dib.PointerToBits());
        QVERIFY(!dib.PointerToBitmapInfo());
        QCOMPARE(dib.SizeBitmapInfo(), 0);
        // With nothing loaded, writing fails and creates no file.
        QVERIFY(!dib.WriteToFile(dir.filePath("never.bmp")));
        QVERIFY(!QFile::exists(dir.filePath("never.bmp")));
    }

    // A packed DIB is the information header followed directly by the pixels. The refused rows
    // have a colour table, no image size, or an image size for which 54 + (INT32_MAX - 53) =
    // INT32_MAX + 1 can't fit a signed 32-bit file size.
    void packedDib_data()
    {
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("sizeImage");
        QTest::addColumn<bool>("taken");
        QTest::newRow("24-bit") << 24 << 48 << true;
        QTest::newRow("16-bit") << 16 << 8 << true;
        QTest::newRow("8-bit has a colour table") << 8 << 8 << false;
        QTest::newRow("no image size") << 24 << 0 << false;
        QTest::newRow("image size past a file's") << 24 << INT32_MAX - 53 << false;
    }
    void packedDib()
    {
        QFETCH(int, bitCount);
        QFETCH(int, sizeImage);
        QFETCH(bool, taken);
        const QByteArray header = InfoHeader(40, 4, 3, bitCount, sizeImage, 0);
        const QByteArray packed = header + Pattern(taken ? sizeImage : 0, 9);  // never read when refused

        cDIB dib;
        QCOMPARE(dib.CreateFromPackedDIBPointer(packed.constData()), taken);
        if (!taken) {
            QVERIFY(!dib.PointerToBits());
            return;
        }
        const QString path = dir.filePath(QStringLiteral("packed %1.bmp").arg(QTest::currentDataTag()));
        QVERIFY(dib.WriteToFile(path));
        QByteArray fileHeader(14, '\0');
        fileHeader[0] = 'B';
        fileHeader[1] = 'M';
        // The written file size is 54 + sizeImage and the pixel offset is 54, while the reserved
        // field stays 0.
        PutLE(fileHeader, 2, 54 + sizeImage, 4);
        PutLE(fileHeader, 10, 54, 4);
        // The file must be exactly the new file header followed by the packed bytes.
        QCOMPARE(test::ReadFile(path), fileHeader + packed);
        QCOMPARE(dib.SizeBitmapInfo(), 40);
    }

    void writesWhatItRead()
    {
        const QByteArray file = BitmapFile(InfoHeader(40, 4, 2, 8, 8, 256), 256, 8);
        const QString source = dir.filePath("source.bmp");
        const QString target = dir.filePath("target.bmp");
        QVERIFY(test::WriteFile(source, file));
        QVERIFY(test::WriteFile(target, Pattern(5000, 3)));  // longer than the bitmap: no tail may stay

        cDIB dib;
        QVERIFY(dib.CreateFromFile(source));
        QVERIFY(dib.WriteToFile(target));
        QCOMPARE(test::ReadFile(target), file);
        // Writing into a folder that doesn't exist fails and returns false.
        QVERIFY(!dib.WriteToFile(dir.filePath("no such folder/x.bmp")));
    }
};

QM_TEST_MAIN(tst_cDIB)
#include "tst_cDIB.moc"
