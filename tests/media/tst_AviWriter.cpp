// The AVI writer: films of a few frames read back through the demuxer, and the films it must not
// leave behind.
#include "AviProbe.h"
#include "MediaTestSupport.h"
#include "media/AviWriter.h"
#include "platform/MsgBox.h"
#include "tools/cDIB.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

class tst_AviWriter : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    cDIB Frame(int width, int height, int seed, QByteArray* bits = nullptr)
    {
        const QString path = m_dir.filePath(QStringLiteral("f%1x%2_%3.bmp").arg(width).arg(height).arg(seed));
        const QByteArray written = test::WriteBmp24(path, width, height, seed);
        if (bits)
            *bits = written;
        cDIB dib;
        dib.CreateFromFile(path);
        return dib;
    }

private slots:
    void initTestCase()
    {
        SetMsgBoxResponder([](const MsgBoxCall& c) {
            QTest::qFail(qPrintable("Unexpected message box: " + c.text), __FILE__, __LINE__);
            return int(vbOK);
        });
    }

    void writesAFilmThatReadsBack_data()
    {
        QTest::addColumn<int>("compressor");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("fps");
        QTest::newRow("uncompressed") << int(AviCompressor::Uncompressed) << 8 << 6 << 6;
        QTest::newRow("uncompressed, rows padded") << int(AviCompressor::Uncompressed) << 5 << 3 << 30;
        QTest::newRow("motion jpeg") << int(AviCompressor::MotionJpeg) << 32 << 16 << 12;
    }
    void writesAFilmThatReadsBack()
    {
        QFETCH(int, compressor);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fps);
        const QString path = m_dir.filePath(QStringLiteral("film%1.avi").arg(QTest::currentDataTag()));
        QByteArrayList pixels(3);
        QVector<cDIB> frames;
        for (int i = 0; i < 3; ++i)
            frames << Frame(width, height, i, &pixels[i]);

        AviWriter writer;
        const FileResult<> opened = writer.Open(path, frames[0], fps, AviCompressor(compressor));
        QVERIFY2(opened, qPrintable(opened.error()));
        for (const cDIB& frame : frames) {
            const FileResult<> written = writer.WriteFrame(frame);
            QVERIFY2(written, qPrintable(written.error()));
        }
        const FileResult<> finished = writer.Finish();
        QVERIFY2(finished, qPrintable(finished.error()));

        const test::AviFacts facts = test::ProbeAvi(path);
        QVERIFY(facts.opened);
        QCOMPARE(facts.format, QStringLiteral("avi"));
        QCOMPARE(facts.declaredFrames, 3);
        QCOMPARE(facts.frames.size(), 3);
        QCOMPARE(facts.width, width);
        QCOMPARE(facts.height, height);
        QCOMPARE(av_q2d(facts.rate), double(fps));
        if (compressor == int(AviCompressor::Uncompressed)) {
            QCOMPARE(facts.codec, AV_CODEC_ID_RAWVIDEO);
            for (int i = 0; i < 3; ++i)  // each frame is its bitmap's pixel bytes, unchanged
                QCOMPARE(facts.frames[i], pixels[i]);
        } else {
            QCOMPARE(facts.codec, AV_CODEC_ID_MJPEG);
        }
    }

    // An uncompressed film's stream is that of its first bitmap: the header the rules fill in (the
    // suggested buffer is the bitmap's image size, rows padded to 4 bytes; every field the rules do
    // not name is 0) and, as its format, the bitmap's own information header.
    void theStreamIsThatOfTheFirstBitmap()
    {
        const QString first = m_dir.filePath("header0.bmp");
        const QByteArray pixels = test::WriteBmp24(first, 5, 3, 0);  // rows of 15 bytes padded to 16
        QFile bitmap(first);
        QVERIFY(bitmap.open(QIODevice::ReadOnly));
        const QByteArray infoHeader = bitmap.readAll().mid(14, 40);
        cDIB dib;
        QVERIFY(dib.CreateFromFile(first));
        const QString path = m_dir.filePath("header.avi");
        AviWriter writer;
        QVERIFY(writer.Open(path, dib, 7, AviCompressor::Uncompressed));
        QVERIFY(writer.WriteFrame(dib) && writer.WriteFrame(Frame(5, 3, 1)));
        const FileResult<> finished = writer.Finish();
        QVERIFY2(finished, qPrintable(finished.error()));

        QByteArray header(56, '\0');
        auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, header.data() + at); };
        header.replace(0, 4, "vids");  // no handler, flags, priority, language or initial frames
        put32(20, 1);                  // scale
        put32(24, 7);                  // rate
        put32(32, 2);                  // length: the frames written
        put32(36, quint32(pixels.size()));
        qToLittleEndian<quint16>(5, header.data() + 52);  // the frame: left 0, top 0, right, bottom
        qToLittleEndian<quint16>(3, header.data() + 54);
        QCOMPARE(pixels.size(), 48);
        QCOMPARE(test::AviChunk(path, "strh"), header);
        QCOMPARE(test::AviChunk(path, "strf"), infoHeader);
    }

    // A bitmap of another depth is converted to the film's pixels rather than copied.
    void eightBitFramesAreConverted()
    {
        const QString bmp = m_dir.filePath("eight.bmp");
        QVERIFY(test::WriteBmp8(bmp, 6, 4));
        cDIB dib;
        QVERIFY(dib.CreateFromFile(bmp));
        QCOMPARE(dib.BitCount(), 8);
        const QString path = m_dir.filePath("eight.avi");
        AviWriter writer;
        QVERIFY(writer.Open(path, dib, 6, AviCompressor::Uncompressed));
        QVERIFY(writer.WriteFrame(dib));
        const FileResult<> finished = writer.Finish();
        QVERIFY2(finished, qPrintable(finished.error()));
        const test::AviFacts facts = test::ProbeAvi(path);
        QCOMPARE(facts.frames.size(), 1);
        QCOMPARE(facts.frames[0].size(), 20 * 4);  // 6 pixels of 3 bytes, padded to 20, 4 rows
        QCOMPARE(facts.frames[0].left(3), QByteArray("\x03\xF8\x07", 3));  // colour 7, (7, 248, 3), as blue, green, red
    }

    void aPreviewIsTheBitmapStretched_data()
    {
        QTest::addColumn<int>("depth");
        QTest::newRow("24-bit rows read where they lie") << 24;
        QTest::newRow("8-bit decoded") << 8;
    }
    // Twice the size each way: every pixel of the picture the bitmap decodes to becomes four.
    void aPreviewIsTheBitmapStretched()
    {
        QFETCH(int, depth);
        const QString path = m_dir.filePath(QStringLiteral("preview%1.bmp").arg(depth));
        QVERIFY(depth == 24 ? !test::WriteBmp24(path, 5, 3, 2).isEmpty() : test::WriteBmp8(path, 5, 3));
        cDIB dib;
        QVERIFY(dib.CreateFromFile(path));
        const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
        const QImage preview = DIBPreview(dib, QSize(10, 6)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(preview.size(), QSize(10, 6));
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 10; ++x)
                QCOMPARE(preview.pixel(x, y), picture.pixel(x / 2, y / 2));
    }

    void aFailedFilmLeavesNothing()
    {
        const QString path = m_dir.filePath("refused.avi");
        {
            AviWriter writer;
            QVERIFY(writer.Open(path, Frame(8, 6, 0), 6, AviCompressor::Uncompressed));
            QVERIFY(writer.WriteFrame(Frame(8, 6, 1)));
            const FileResult<> refused = writer.WriteFrame(Frame(9, 6, 0));
            QVERIFY(!refused);
            QVERIFY(refused.error().contains("differs"));
            QVERIFY(!writer.Finish());
        }
        QCOMPARE(QDir(m_dir.path()).entryList({"refused*"}), QStringList());
    }

    void anUnwritableFolderIsReported()
    {
        AviWriter writer;
        const FileResult<> opened = writer.Open(m_dir.filePath("missing/film.avi"), Frame(8, 6, 0), 6, AviCompressor::Uncompressed);
        QVERIFY(!opened);
        QVERIFY(!opened.error().isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_AviWriter)
#include "tst_AviWriter.moc"
