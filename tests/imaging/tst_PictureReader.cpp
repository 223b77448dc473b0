// Reading pictures for the image tools: bitmaps whose channels have fewer than 8 bits, bitmaps
// stored top down, pictures whose bytes are of another kind than their name says, and Windows
// metafiles and enhanced metafiles played at their own size.
#include "TestEnv.h"
#include "imaging/Metafile.h"
#include "imaging/PictureReader.h"
#include "imaging/SavePic256.h"

#include <QFile>
#include <QImageReader>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace qm;

namespace {

// Little-endian numbers appended one after another.
struct Le {
    QByteArray bytes;
    Le& w(int v)
    {
        char b[2];
        qToLittleEndian<quint16>(quint16(v), b);
        bytes.append(b, 2);
        return *this;
    }
    Le& d(quint32 v)
    {
        char b[4];
        qToLittleEndian<quint32>(v, b);
        bytes.append(b, 4);
        return *this;
    }
};

QString Write(QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    test::WriteFile(path, bytes);
    return path;
}

// A one-row 16-bit bitmap of `pixels`, with the channel masks given (none: 5-5-5).
QByteArray Bitmap16(const QList<quint16>& pixels, const QList<quint32>& masks)
{
    Le info;
    const int row = (int(pixels.size()) * 2 + 3) / 4 * 4;
    const int offset = 14 + 40 + int(masks.size()) * 4;
    info.bytes = "BM";
    info.d(offset + row).d(0).d(offset);
    info.d(40).d(quint32(pixels.size())).d(1).w(1).w(16).d(masks.isEmpty() ? 0 : 3).d(row).d(2835).d(2835).d(0).d(0);
    for (quint32 m : masks)
        info.d(m);
    for (quint16 p : pixels)
        info.w(p);
    info.bytes.append(row - pixels.size() * 2, '\0');
    return info.bytes;
}

// A placeable metafile, 200 by 100 units at 192 to the inch (100 by 50 pixels), that fills the
// top-left quarter red without an outline.
QByteArray RedQuarterWmf()
{
    Le records;
    records.d(5).w(0x020B).w(0).w(0);                  // window origin
    records.d(5).w(0x020C).w(100).w(200);              // window extent
    records.d(7).w(0x02FC).w(0).d(0x000000FF).w(0);    // red brush: object 0
    records.d(8).w(0x02FA).w(5).w(0).w(0).d(0);        // no pen: object 1
    records.d(4).w(0x012D).w(0);
    records.d(4).w(0x012D).w(1);
    records.d(7).w(0x041B).w(50).w(100).w(0).w(0);     // bottom, right, top, left
    records.d(3).w(0);
    Le file;
    file.d(0x9AC6CDD7).w(0).w(0).w(0).w(200).w(100).w(192).d(0).w(0);
    file.w(1).w(9).w(0x0300).d(9 + quint32(records.bytes.size() / 2)).w(2).d(8).w(0);
    return file.bytes + records.bytes;
}

// An enhanced metafile of 100 by 50 pixels (its frame at 96 dots per inch) whose bottom-right
// quarter is green.
QByteArray GreenQuarterEmf()
{
    Le records;
    records.d(39).d(24).d(1).d(0).d(0x0000FF00).d(0);  // green brush: object 1
    records.d(37).d(12).d(1);
    records.d(37).d(12).d(0x80000008);                  // the stock pen that draws nothing
    records.d(43).d(24).d(50).d(25).d(100).d(50);
    records.d(14).d(20).d(0).d(16).d(20);
    Le header;
    header.d(1).d(88).d(0).d(0).d(99).d(49).d(0).d(0).d(2646).d(1323).d(0x464D4520).d(0x10000);
    header.d(88 + quint32(records.bytes.size())).d(6).w(2).w(0).d(0).d(0).d(0).d(960).d(960).d(254).d(254);
    return header.bytes + records.bytes;
}

} // namespace

class tst_PictureReader : public QObject {
    Q_OBJECT

private slots:
    void narrowChannelsWiden_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<QRgb>>("colours");
        const QList<quint32> rgb565{0xF800, 0x07E0, 0x001F};
        QTest::newRow("5-6-5") << Bitmap16({0xFFFF, 0xF800, 0x0000, 0x8410}, rgb565)
                               << QList<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 0), qRgb(132, 130, 132)};
        QTest::newRow("5-5-5") << Bitmap16({0x7FFF, 0x7C00, 0x4210}, {})
                               << QList<QRgb>{qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(132, 132, 132)};
    }
    void narrowChannelsWiden()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<QRgb>, colours);
        QTemporaryDir dir;
        const QImage picture = ReadPicture(Write(dir, "sprite.bmp", file));
        QCOMPARE(picture.size(), QSize(int(colours.size()), 1));
        for (int x = 0; x < colours.size(); ++x)
            QCOMPARE(QColor(picture.pixel(x, 0)), QColor(colours[x]));
    }

    // A picture rewritten in 256 colours is a bitmap under its old name, and reads again.
    void rewrittenPictureReadsAgain()
    {
        QTemporaryDir dir;
        const QString path = Write(dir, "picture.png", test::ReadFile(QStringLiteral(QM_FIXTURES "/seeds/rgba.png")));
        QVERIFY(RewriteAs256Colours(path));
        QVERIFY(test::ReadFile(path).startsWith("BM"));
        QCOMPARE(ReadPicture(path).size(), QSize(2, 2));
    }

    // A bitmap whose rows run from the top down (a negative height) reads upright, and is rewritten
    // in 256 colours as the same picture stored bottom up. Pixel (x, y) of the seed is colour
    // (x + y) mod 16 of its table.
    void topDownBitmapReadsUpright()
    {
        QTemporaryDir dir;
        const QString path = Write(dir, "top.bmp", test::ReadFile(QStringLiteral(QM_FIXTURES "/seeds/top4.bmp")));
        QImage upright(5, 3, QImage::Format_RGB32);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x) {
                const int i = (x + y) % 16;
                upright.setPixel(x, y, qRgb(i * 16, 255 - i * 16, i * 53 % 256));
            }
        QCOMPARE(ReadPicture(path).convertToFormat(QImage::Format_RGB32), upright);
        const QString bottomUp = dir.filePath("bottom-up.bmp");
        QVERIFY(upright.save(bottomUp));
        QVERIFY(RewriteAs256Colours(path));
        QVERIFY(RewriteAs256Colours(bottomUp));
        QCOMPARE(ReadPicture(path), ReadPicture(bottomUp));
    }

    void metafilesPlay_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QPoint>("inside");
        QTest::addColumn<QPoint>("outside");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("placeable metafile") << RedQuarterWmf() << QPoint(10, 10) << QPoint(80, 40) << qRgb(255, 0, 0);
        QTest::newRow("enhanced metafile") << GreenQuarterEmf() << QPoint(80, 40) << QPoint(10, 10) << qRgb(0, 255, 0);
    }
    void metafilesPlay()
    {
        QFETCH(QByteArray, file);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        QFETCH(QRgb, colour);
        QTemporaryDir dir;
        const QImage picture = ReadPicture(Write(dir, "picture.wmf", file));
        QCOMPARE(picture.size(), QSize(100, 50));
        QCOMPARE(picture.pixel(inside), colour);
        QCOMPARE(qAlpha(picture.pixel(outside)), 0);
        QVERIFY(ReadPicture(Write(dir, "large.wmf", file), QSize(99, 99)).isNull());
    }

    void metafilesKeepToTheReadersMemoryLimit()
    {
        // A metafile of a few dozen bytes may ask for a frame of any size; it gets no more memory
        // than a picture of another kind, whose reader refuses what passes the limit.
        const int before = QImageReader::allocationLimit();
        const auto restore = qScopeGuard([before] { QImageReader::setAllocationLimit(before); });
        QImageReader::setAllocationLimit(1);  // megabytes
        QByteArray wmf = RedQuarterWmf();
        QCOMPARE(PlayMetafile(wmf, QSize(kMaxSide, kMaxSide)).size(), QSize(100, 50));
        qToLittleEndian<quint16>(1024, wmf.data() + 10);  // the frame's right and bottom
        qToLittleEndian<quint16>(1026, wmf.data() + 12);
        QVERIFY(PlayMetafile(wmf, QSize(kMaxSide, kMaxSide)).isNull());  // 512 by 513 pixels
        qToLittleEndian<quint16>(1024, wmf.data() + 12);
        QCOMPARE(PlayMetafile(wmf, QSize(kMaxSide, kMaxSide)).size(), QSize(512, 512));  // 1 MB
    }

    // A bitmap record draws the part of its bitmap that its source rectangle names, whatever
    // numbers the rectangle holds: one far outside the bitmap draws nothing.
    void metafileBitmapRecords_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSet<QRgb>>("colours");
        // The bitmap is red then blue; the records take its blue pixel (bit-blt onto a target of
        // its own size, so only the picture's first pixel).
        const QRgb blue = qRgb(0, 0, 255);
        QTest::newRow("stretch-DIB") << "stretchdibits.emf" << QSet<QRgb>{blue};
        QTest::newRow("stretch-blt") << "stretchblt.emf" << QSet<QRgb>{blue};
        QTest::newRow("bit-blt") << "bitblt.emf" << QSet<QRgb>{blue, 0};
        QTest::newRow("stretch-DIB far outside") << "far-stretchdibits.emf" << QSet<QRgb>{0};
        QTest::newRow("stretch-blt far outside") << "far-stretchblt.emf" << QSet<QRgb>{0};
        QTest::newRow("bit-blt far outside") << "far-bitblt.emf" << QSet<QRgb>{0};
    }
    void metafileBitmapRecords()
    {
        QFETCH(QString, file);
        QFETCH(QSet<QRgb>, colours);
        const QImage picture = PlayMetafile(test::ReadFile(QStringLiteral(QM_FIXTURES "/metafiles/") + file),
                                            QSize(kMaxSide, kMaxSide));
        QCOMPARE(picture.size(), QSize(100, 50));
        QSet<QRgb> shown;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                shown.insert(picture.pixel(x, y));
        QCOMPARE(shown, colours);
    }

    // Text stretched flat on the picture (a glyph 1000 pixels wide and 2 high) is drawn, though the
    // font engine cannot make so flat a glyph.
    void flatTextPlays()
    {
        const QImage picture = PlayMetafile(test::ReadFile(QStringLiteral(QM_FIXTURES "/../fuzz/fuzz_Wmf/flat-text.wmf")),
                                            QSize(kMaxSide, kMaxSide));
        QCOMPARE(picture.size(), QSize(1000, 100));
        int inked = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                inked += picture.pixel(x, y) == qRgb(0, 0, 0);
        QVERIFY(inked > 0);
    }

    // Cut or damaged metafiles give a picture of what could be read, or none, never a crash.
    void damagedMetafiles()
    {
        for (const QByteArray& whole : {RedQuarterWmf(), GreenQuarterEmf()}) {
            for (qsizetype cut = 0; cut < whole.size(); ++cut)
                (void)PlayMetafile(whole.left(cut), QSize(kMaxSide, kMaxSide));
            for (qsizetype at = 0; at < whole.size(); ++at) {
                QByteArray damaged = whole;
                damaged[at] = char(0xFF);
                (void)PlayMetafile(damaged, QSize(kMaxSide, kMaxSide));
            }
        }
        QVERIFY(PlayMetafile(QByteArray(64, 'x'), QSize(100, 100)).isNull());
    }
};

QTEST_MAIN(tst_PictureReader)
#include "tst_PictureReader.moc"
