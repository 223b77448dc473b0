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

    // Each file is named by its size and seed, so the same arguments write the same file again;
    // when `bits` is given it receives the pixel bytes written, or nothing if the write failed.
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
        // Any message box fails the current test, since the writer's failures are checked only
        // through the results it returns.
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
        // Rows of 8 pixels at 3 bytes are 24 bytes, already a multiple of 4; rows of 5 pixels are
        // 15 bytes, padded to 16.
        QTest::newRow("uncompressed") << int(AviCompressor::Uncompressed) << 8 << 6 << 6;
        QTest::newRow("uncompressed, rows padded") << int(AviCompressor::Uncompressed) << 5 << 3 << 30;
        // Motion JPEG frames are compressed, so only the codec is checked for them, not their
        // bytes.
        QTest::newRow("motion jpeg") << int(AviCompressor::MotionJpeg) << 32 << 16 << 12;
    }
    void writesAFilmThatReadsBack()
    {
        QFETCH(int, compressor);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(int, fps);
        // The data tag names the film, so each row writes its own file.
        const QString path = m_dir.filePath(QStringLiteral("film%1.avi").arg(QTest::currentDataTag()));
        QByteArrayList pixels(3);
        QVector<cDIB> frames;
        for (int i = 0; i < 3; ++i)
            frames << Frame(width, height, i, &pixels[i]);

        AviWriter writer;
        // Open takes the first frame for the stream's format; the frame is written again with the
        // rest below, so three frames are expected.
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
        // The rate is compared as a double, so a rate of 6 passes only if the film's rate works
        // out to exactly 6.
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
    // suggested buffer is the bitmap's image size; every field the rules do not name is 0), as its
    // format the bitmap's own information header with its colour table, and as each frame the
    // bitmap's own pixel block, whatever its depth.
    void theStreamIsThatOfTheFirstBitmap_data()
    {
        QTest::addColumn<int>("depth");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("formatSize");
        QTest::addColumn<int>("imageSize");
        // At 5 by 3 pixels, 15-byte rows padded to 16 make 48 bytes of pixels; the format is the
        // 40-byte information header alone.
        QTest::newRow("24 bits, rows padded, 2835 pixels per metre") << 24 << 5 << 3 << 40 << 48;
        // At 40 by 30 pixels, 40-byte rows need no padding, giving 1200 bytes; the format is the
        // 40-byte header plus 256 four-byte colours.
        QTest::newRow("8 bits with a colour table") << 8 << 40 << 30 << 40 + 1024 << 1200;
    }
    void theStreamIsThatOfTheFirstBitmap()
    {
        QFETCH(int, depth);
        QFETCH(int, width);
        QFETCH(int, height);
        QByteArrayList files;
        for (int i = 0; i < 2; ++i) {
            const QString bmp = m_dir.filePath(QStringLiteral("stream%1_%2.bmp").arg(depth).arg(i));
            if (depth == 24) {
                QVERIFY(!test::WriteBmp24(bmp, width, height, i).isEmpty());
                QFile file(bmp);
                QVERIFY(file.open(QIODevice::ReadWrite));
                char metres[4];
                qToLittleEndian<quint32>(2835, metres);
                // Offsets 38 and 42 of the file hold the horizontal and vertical resolution; both
                // become 2835, so the format compared below carries values other than 0.
                QVERIFY(file.seek(38) && file.write(metres, 4) == 4 && file.write(metres, 4) == 4);
            } else {
                QVERIFY(test::WriteBmp8(bmp, width, height));
            }
            QFile file(bmp);
            QVERIFY(file.open(QIODevice::ReadOnly));
            files << file.readAll();
        }
        // Offset 10 of a bitmap file holds where its pixel bytes begin.
        const auto bitsAt = [](const QByteArray& file) { return qFromLittleEndian<quint32>(file.constData() + 10); };
        // Everything after the 14-byte file header up to the pixels: the information header and
        // any colour table.
        const QByteArray format = files[0].mid(14, bitsAt(files[0]) - 14);
        QTEST(int(format.size()), "formatSize");
        QTEST(int(files[0].size() - bitsAt(files[0])), "imageSize");
        const QString path = m_dir.filePath(QStringLiteral("stream%1.avi").arg(depth));
        AviWriter writer;
        cDIB dib;
        QVERIFY(dib.CreateFromFile(m_dir.filePath(QStringLiteral("stream%1_0.bmp").arg(depth))));
        // A rate of 7 appears in the expected header as a rate of 7 over a scale of 1.
        QVERIFY(writer.Open(path, dib, 7, AviCompressor::Uncompressed));
        QVERIFY(writer.WriteFrame(dib));
        // The same object is loaded with the second bitmap after the first has been written.
        QVERIFY(dib.CreateFromFile(m_dir.filePath(QStringLiteral("stream%1_1.bmp").arg(depth))));
        QVERIFY(writer.WriteFrame(dib));
        const FileResult<> finished = writer.Finish();
        QVERIFY2(finished, qPrintable(finished.error()));

        // Fields not set below stay 0: handler, flags, priority, language, initial frames, start,
        // quality, sample size and the frame's left and top.
        QByteArray header(56, '\0');
        auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, header.data() + at); };
        header.replace(0, 4, "vids");  // no handler, flags, priority, language or initial frames
        put32(20, 1);                  // scale
        put32(24, 7);                  // rate
        put32(32, 2);                  // length: the frames written
        // The suggested buffer is the first bitmap's pixel block: 48 or 1200 bytes in the rows
        // above.
        put32(36, quint32(files[0].size() - bitsAt(files[0])));
        // The frame rectangle's right and bottom are 16-bit values at offsets 52 and 54.
        qToLittleEndian<quint16>(quint16(width), header.data() + 52);  // the frame: left 0, top 0, right, bottom
        qToLittleEndian<quint16>(quint16(height), header.data() + 54);
        QCOMPARE(test::AviChunk(path, "strh"), header);
        QCOMPARE(test::AviChunk(path, "strf"), format);
        const test::AviFacts facts = test::ProbeAvi(path);
        QCOMPARE(facts.frames.size(), 2);
        for (int i = 0; i < 2; ++i)
            QCOMPARE(facts.frames[i], files[i].mid(bitsAt(files[i])));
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
        // Both pictures are converted to 32-bit RGB so that pixels compare as the same kind of
        // value whatever the bitmap's depth.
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
            // Two 8 by 6 frames are accepted; the 9-wide frame is refused with a reason naming the
            // difference, and Finish after that refusal fails too.
            QVERIFY(writer.Open(path, Frame(8, 6, 0), 6, AviCompressor::Uncompressed));
            QVERIFY(writer.WriteFrame(Frame(8, 6, 1)));
            const FileResult<> refused = writer.WriteFrame(Frame(9, 6, 0));
            QVERIFY(!refused);
            QVERIFY(refused.error().contains("differs"));
            QVERIFY(!writer.Finish());
        }
        // Once the writer has left scope, no file whose name begins with "refused" remains in the
        // folder.
        QCOMPARE(QDir(m_dir.path()).entryList({"refused*"}), QStringList());
    }

    void anUnwritableFolderIsReported()
    {
        AviWriter writer;
        // The folder "missing" is never made, so the open fails and must still give a reason.
        const FileResult<> opened = writer.Open(m_dir.filePath("missing/film.avi"), Frame(8, 6, 0), 6, AviCompressor::Uncompressed);
        QVERIFY(!opened);
        QVERIFY(!opened.error().isEmpty());
    }
};

// Runs with a core application only; no window is shown.
QTEST_GUILESS_MAIN(tst_AviWriter)
#include "tst_AviWriter.moc"
