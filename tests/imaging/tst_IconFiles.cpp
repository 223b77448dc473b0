// Icon files: the editor's 16-colour icon file and bitmap, icons read from icon files and from
// Windows programs and libraries (fixtures built by fixtures/make-icon-fixtures.py), hostile
// files, and the stretching of a bitmap area to an icon.
#include "TestEnv.h"
#include "imaging/IconFile.h"
#include "imaging/IconLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace qm;

namespace {

// QM_FIXTURES is a folder path given as a string literal at build time, joined to the name here.
QString Fixture(const QString& name)
{
    return QStringLiteral(QM_FIXTURES "/") + name;
}

// The file lives inside dir and is removed with it when the test ends.
QString WriteTemp(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    test::WriteFile(path, bytes);
    return path;
}

// The pattern of fixtures/editor16.ico: colour number (x + 2y) mod 16, transparent where x < 3
// and y < 2.
IconImage Pattern()
{
    // For example, (3, 1) gets colour (3 + 2) mod 16 = 5, and (31, 31) gets 93 mod 16 = 13. These
    // are the values editorIconFile reads back.
    IconImage icon;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            icon.SetPixel(x, y, x < 3 && y < 2 ? TransparentColor : IconPalette[(x + 2 * y) % 16]);
    return icon;
}

// A fully transparent pixel with all channels zero. This is what the library's icons give where
// the mask is set.
const QRgb Clear = 0;

} // namespace

class tst_IconFiles : public QObject {
    Q_OBJECT

private slots:
    // The comparison is in hex so that a failure prints the differing bytes. After that, Qt's
    // reader checks the file the editor writes: (2, 1) is transparent since x < 3 and y < 2, and
    // (250, 12, 3) is expected to come back as (255, 0, 0).
    void editorIconFile()
    {
        QCOMPARE(IconFileBytes(Pattern()).toHex(), test::ReadFile(Fixture("editor16.ico")).toHex());

        // Other colours go to the nearest icon colour.
        IconImage odd = Pattern();
        odd.SetPixel(10, 10, qRgb(250, 12, 3));
        QTemporaryDir dir;
        const QString path = dir.filePath("odd.ico");
        QVERIFY(WriteIconFile(path, odd));
        const QImage read(path);  // Qt's own icon reader
        QCOMPARE(read.size(), QSize(32, 32));
        QCOMPARE(qAlpha(read.pixel(2, 1)), 0);
        QCOMPARE(read.pixel(3, 1), IconPalette[5]);
        QCOMPARE(read.pixel(10, 10), qRgb(255, 0, 0));
        QCOMPARE(read.pixel(31, 31), IconPalette[(31 + 62) % 16]);
    }

    // A bitmap has no transparency. The transparent corner comes out as the fixed colour (255,
    // 238, 170), and (4, 4) as colour (4 + 8) mod 16 = 12.
    void editorBitmap()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("icon.bmp");
        QVERIFY(WriteIconBitmap(path, Pattern()));
        const QImage read(path);
        QCOMPARE(read.size(), QSize(32, 32));
        QCOMPARE(read.pixel(0, 0), qRgb(255, 238, 170));
        QCOMPARE(read.pixel(4, 4), IconPalette[12]);
    }

    // The folder "none" does not exist, so both writers fail. Each must return a failure that
    // carries a message.
    void failedWritesAreReported()
    {
        QTemporaryDir dir;
        for (const FileResult<>& failed : {WriteIconFile(dir.filePath("none/x.ico"), Pattern()),
                                            WriteIconBitmap(dir.filePath("none/x.bmp"), Pattern())}) {
            QVERIFY(!failed);
            QVERIFY(!failed.error().isEmpty());
        }
    }

    // Each case: the icon asked for, a pixel and its colour.
    void iconsOfFiles_data()
    {
        // Count is also used to check that asking for the icon one past the last gives a null
        // image.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("index");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("editor icon, transparent") << "editor16.ico" << 1 << 0 << QPoint(2, 1) << Clear;
        QTest::newRow("editor icon, colour 15") << "editor16.ico" << 1 << 0 << QPoint(5, 5) << IconPalette[15];
        // several.ico: the 32-by-32 16-colour image is chosen over the 16, 32-bit and 48 ones.
        QTest::newRow("several images") << "several.ico" << 1 << 0 << QPoint(5, 5) << IconPalette[12];
        QTest::newRow("several images, mask") << "several.ico" << 1 << 0 << QPoint(0, 5) << Clear;
        QTest::newRow("64-bit library, first") << "icons.dll" << 5 << 0 << QPoint(9, 9) << IconPalette[12];
        QTest::newRow("64-bit library, mask") << "icons.dll" << 5 << 1 << QPoint(0, 0) << Clear;
        QTest::newRow("64-bit library, several") << "icons.dll" << 5 << 2 << QPoint(5, 5) << IconPalette[12];
        QTest::newRow("64-bit library, last") << "icons.dll" << 5 << 4 << QPoint(31, 31) << IconPalette[15];
        QTest::newRow("32-bit library") << "icons32.dll" << 5 << 3 << QPoint(1, 0) << IconPalette[14];
        QTest::newRow("16-bit icon library") << "icons.icl" << 2 << 0 << QPoint(1, 0) << IconPalette[14];
        QTest::newRow("16-bit icon library, several") << "icons.icl" << 2 << 1 << QPoint(0, 9) << Clear;
    }
    // Icon(count) is one past the end: it must give a null image rather than fail.
    void iconsOfFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, count);
        QFETCH(int, index);
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        const FileResult<IconLibrary> library = IconLibrary::Open(Fixture(file));
        QVERIFY2(library, qPrintable(library.error()));
        QCOMPARE(library->Count(), count);
        const QImage icon = library->Icon(index);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixel(at), colour);
        QVERIFY(library->Icon(count).isNull());
    }

    // An icon file holding only a small image: it is stretched pixel by pixel, as the system
    // draws it, never smoothed into colours the icon does not have.
    void smallIconStretchedByPixels()
    {
        const QByteArray several = test::ReadFile(Fixture("several.ico"));  // its first image: 16x16, 4-bit
        const quint32 size = qFromLittleEndian<quint32>(several.constData() + 6 + 8);
        const quint32 offset = qFromLittleEndian<quint32>(several.constData() + 6 + 12);
        QByteArray image = several.mid(offset, size);
        for (int row = 0; row < 16; ++row)  // a checkerboard of colours 10 and 12
            image.replace(40 + 64 + row * 8, 8, QByteArray(8, row % 2 ? char(0xAC) : char(0xCA)));
        QByteArray file = several.left(6 + 16) + image;
        qToLittleEndian<quint16>(1, file.data() + 4);
        qToLittleEndian<quint32>(6 + 16, file.data() + 6 + 12);
        QTemporaryDir dir;
        const FileResult<IconLibrary> library = IconLibrary::Open(WriteTemp(dir, "small.ico", file));
        QVERIFY2(library, qPrintable(library.error()));
        const QImage icon = library->Icon(0);
        QCOMPARE(icon.size(), QSize(32, 32));
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                QCOMPARE(icon.pixel(x, y), (x / 2 + y / 2) % 2 ? IconPalette[12] : IconPalette[10]);
    }

    // The input is shuffled, so the order checked comes from the ranking, not from the input. The
    // 32-wide images come first, the 4-bit one ahead of the 32-bit and 8-bit ones; then the 24, 48
    // and 16 wide.
    void preferredImages()
    {
        const auto entry = [](int w, int bits) { return IconEntry{w, w, 0, bits, {w, bits}}; };
        const QVector<IconEntry> order =
            IconLibrary::Preferred({entry(16, 4), entry(48, 32), entry(32, 8), entry(24, 32), entry(32, 4), entry(32, 32)});
        QVector<QPair<int, int>> seen;
        for (const IconEntry& e : order)
            seen << qMakePair(e.width, e.bitCount);
        QCOMPARE(seen, (QVector<QPair<int, int>>{{32, 4}, {32, 32}, {32, 8}, {24, 32}, {48, 32}, {16, 4}}));
    }

    // 6 + 16 * 4 − 1 cuts the last byte of the four-entry directory. 0x3c holds the offset of the
    // program header. In that header, pe + 6 is the 16-bit section count.
    void hostileFilesAreRefused_data()
    {
        const QByteArray several = test::ReadFile(Fixture("several.ico"));
        const QByteArray dll = test::ReadFile(Fixture("icons.dll"));
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("hello, world");
        QTest::newRow("icon header cut") << several.left(5);
        QTest::newRow("icon directory cut") << several.left(6 + 16 * 4 - 1);
        QTest::newRow("icon image cut") << several.left(several.size() - 1);
        QByteArray farImage = several;
        qToLittleEndian<quint32>(0x7fffffff, farImage.data() + 6 + 12);
        QTest::newRow("image offset past the end") << farImage;
        QTest::newRow("program cut before its resources") << dll.left(1200);
        QTest::newRow("program header beyond the file") << dll.left(0x3c) + QByteArray::fromHex("ffffff7f");
        QByteArray sections = dll;
        const quint32 pe = qFromLittleEndian<quint32>(dll.constData() + 0x3c);
        qToLittleEndian<quint16>(5000, sections.data() + pe + 6);
        QTest::newRow("5000 sections") << sections;
    }
    // A missing file is refused with a message too, like each damaged one.
    void hostileFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const FileResult<IconLibrary> library = IconLibrary::Open(WriteTemp(dir, "bad.dll", bytes));
        QVERIFY(!library);
        QVERIFY(!library.error().isEmpty());
        const FileResult<IconLibrary> missing = IconLibrary::Open(dir.filePath("missing.ico"));
        QVERIFY(!missing);
        QVERIFY(!missing.error().isEmpty());
    }

    // One 32x32 image of several.ico (its third), with a header field changed.
    void decodingRefusesBadImages_data()
    {
        const QByteArray several = test::ReadFile(Fixture("several.ico"));
        const quint32 at = qFromLittleEndian<quint32>(several.constData() + 6 + 32 + 12);
        const quint32 size = qFromLittleEndian<quint32>(several.constData() + 6 + 32 + 8);
        const QByteArray image = several.mid(at, size);
        const auto with = [&image](int offset, quint32 value) {
            QByteArray changed = image;
            qToLittleEndian<quint32>(value, changed.data() + offset);
            return changed;
        };
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("readable");
        QTest::newRow("as it is") << image << true;
        QTest::newRow("without its mask") << image.left(image.size() - 128) << true;
        QTest::newRow("colour rows cut") << image.left(40 + 64 + 511) << false;
        QTest::newRow("300 wide") << with(4, 300) << false;
        QTest::newRow("negative height") << with(8, quint32(-64)) << false;
        QTest::newRow("16 bits") << with(12, 0x00100001) << false;
        QTest::newRow("compressed") << with(16, 2) << false;
        QTest::newRow("header larger than the data") << with(0, 100000) << false;
        QTest::newRow("a million colours") << with(32, 1000000) << true;  // a 4-bit table has 16
        QTest::newRow("huge PNG") << QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000100000001000008060000006c8430e3") << false;
    }
    // Only readable images are checked for colour 12 at (5, 5), as the unchanged image has it.
    void decodingRefusesBadImages()
    {
        QFETCH(QByteArray, data);
        QFETCH(bool, readable);
        const DecodedIcon decoded = DecodeIconImage(data);
        QCOMPARE(!decoded.image.isNull(), readable);
        if (readable)
            QCOMPARE(decoded.image.pixel(5, 5), IconPalette[12]);
    }

    // Offset 14 of each image header is its bit count. The file still opens and lists one icon,
    // but that icon decodes to nothing.
    void unreadableImagesGiveNoIcon()
    {
        QByteArray several = test::ReadFile(Fixture("several.ico"));
        for (int i = 0; i < 4; ++i) {  // every image claims 16 bits a pixel
            const quint32 at = qFromLittleEndian<quint32>(several.constData() + 6 + 16 * i + 12);
            qToLittleEndian<quint16>(16, several.data() + at + 14);
        }
        QTemporaryDir dir;
        const FileResult<IconLibrary> library = IconLibrary::Open(WriteTemp(dir, "odd.ico", several));
        QVERIFY2(library, qPrintable(library.error()));
        QCOMPARE(library->Count(), 1);
        QVERIFY(library->Icon(0).isNull());
    }

    // A 64-byte header starting with MZ whose program-header offset is zero. It is accepted as a
    // program with no icons rather than refused.
    void aProgramWithoutIcons()
    {
        QByteArray dos(0x40, '\0');
        dos[0] = 'M';
        dos[1] = 'Z';
        QTemporaryDir dir;
        const FileResult<IconLibrary> library = IconLibrary::Open(WriteTemp(dir, "dos.exe", dos + QByteArray("XX")));
        QVERIFY2(library, qPrintable(library.error()));
        QCOMPARE(library->Count(), 0);
    }

    // A negative width mirrors and a negative height flips. The expected sources match sampling
    // each icon pixel's centre. Halving: icon x 3 gives 3.5 × 2 = 7. Mirrored: icon x 0 gives 42 −
    // 0.5, so column 41. Beyond the edge: −16 + 7.5 is outside, so the pixel is transparent.
    void stretchArea_data()
    {
        QTest::addColumn<QRect>("area");  // left, top, width, height
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QPoint>("source");  // (-1, -1): outside the surface
        QTest::newRow("same size") << QRect(10, 20, 32, 32) << QPoint(0, 31) << QPoint(10, 51);
        QTest::newRow("mirrored") << QRect(42, 20, -32, 32) << QPoint(0, 0) << QPoint(41, 20);
        QTest::newRow("mirrored, last column") << QRect(42, 20, -32, 32) << QPoint(31, 0) << QPoint(10, 20);
        QTest::newRow("flipped") << QRect(0, 32, 32, -32) << QPoint(5, 0) << QPoint(5, 31);
        QTest::newRow("halved") << QRect(0, 0, 64, 64) << QPoint(3, 4) << QPoint(7, 9);
        QTest::newRow("doubled") << QRect(8, 8, 16, 16) << QPoint(5, 5) << QPoint(10, 10);
        QTest::newRow("beyond the left edge") << QRect(-16, 0, 32, 32) << QPoint(7, 0) << QPoint(-1, -1);
        QTest::newRow("empty") << QRect(5, 5, 0, 10) << QPoint(3, 3) << QPoint(-1, -1);
    }
    void stretchArea()
    {
        QFETCH(QRect, area);
        QFETCH(QPoint, at);
        QFETCH(QPoint, source);
        // Every pixel's colour encodes its own position (x × 4 and y × 4 stay within 252), so a
        // pixel taken from the wrong place shows.
        QImage surface(64, 64, QImage::Format_RGB32);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                surface.setPixel(x, y, qRgb(x * 4, y * 4, 1));
        const QImage icon = StretchArea(surface, area.left(), area.top(), area.width(), area.height(), TransparentColor);
        QCOMPARE(icon.size(), QSize(32, 32));
        QCOMPARE(icon.pixel(at), source.x() < 0 ? TransparentColor : surface.pixel(source));
    }
};

QM_TEST_MAIN(tst_IconFiles)
#include "tst_IconFiles.moc"
