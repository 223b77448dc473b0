// The playing code of the media previewer, its media kinds, and the AVI maker's frame-rate rule.
#include "media/AviRules.h"
#include "media/MediaCode.h"

#include <QFile>
#include <QTest>

using namespace qm;

class tst_MediaCode : public QObject {
    Q_OBJECT
private slots:
    void playingCode_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("golden");
        QTest::newRow("midi") << "song.mid" << "mid" << "play_sequencer.txt";
        // The kind is passed apart from the name; capitals give the same code as lower case.
        QTest::newRow("midi in capitals") << "song.mid" << "MID" << "play_sequencer.txt";
        QTest::newRow("avi") << "film.avi" << "avi" << "play_avivideo.txt";
        // An mp3 file takes the same mpeg video device as films.
        QTest::newRow("mp3 plays as mpeg video") << "tune.mp3" << "mp3" << "play_mpegvideo.txt";
        QTest::newRow("mpg") << "movie.mpg" << "mpg" << "play_mpegvideo_mpg.txt";
        QTest::newRow("mpeg in capitals") << "movie.MPEG" << "MPEG" << "play_mpegvideo_mpeg.txt";
    }
    void playingCode()
    {
        QFETCH(QString, fileName);
        QFETCH(QString, ext);
        QFETCH(QString, golden);
        // The expected code is read from the fixtures folder and compared byte for byte, so line
        // ends must match exactly.
        QFile expected(QStringLiteral(QM_FIXTURES "/") + golden);
        QVERIFY(expected.open(QIODevice::ReadOnly));
        const std::optional<QString> code = MediaPlayingCode(fileName, ext);
        QVERIFY(code);
        // Converted to Latin-1 bytes so the comparison is with the file's raw bytes.
        QCOMPARE(code->toLatin1(), expected.readAll());
    }

    void deviceTypes_data()
    {
        QTest::addColumn<QString>("ext");
        QTest::addColumn<QString>("type");
        QTest::newRow("mpg") << "mpg" << "mpegvideo";
        QTest::newRow("mpeg") << "MPEG" << "mpegvideo";
        // An empty type means the kind has no device; the next check requires that it then has no
        // playing code.
        QTest::newRow("wave is not a media kind") << "wav" << "";
        QTest::newRow("none") << "" << "";
    }
    void deviceTypes()
    {
        QFETCH(QString, ext);
        QFETCH(QString, type);
        QCOMPARE(MediaCodeDeviceType(ext), type);
        // The file name is built from the kind, so an empty kind gives "x.".
        QCOMPARE(MediaPlayingCode("x." + ext, ext).has_value(), !type.isEmpty());
    }

    void kindIsTheTextAfterTheLastPoint_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("kind");
        // A point in a folder name does not count, and the kind keeps its case.
        QTest::newRow("folder with a point") << "/home/me/My.Music/song.mid" << "mid";
        QTest::newRow("two points") << "song.final.MID" << "MID";
        QTest::newRow("no point") << "/tmp/song" << "";
    }
    void kindIsTheTextAfterTheLastPoint()
    {
        QFETCH(QString, path);
        QFETCH(QString, kind);
        QCOMPARE(MediaKind(path), kind);
    }

    void frameRate_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("fps");
        // Text that reads as no positive number gives 1; above 30 gives 30.
        QTest::newRow("not a number") << "abc" << 1;
        QTest::newRow("zero") << "0" << 1;
        QTest::newRow("negative") << "-5" << 1;
        QTest::newRow("above 30") << "45" << 30;
        QTest::newRow("far above") << "1e300" << 30;
        // Halves round to the even number: 12.5 gives 12 and 13.5 gives 14.
        QTest::newRow("half to even below") << "12.5" << 12;
        QTest::newRow("half to even above") << "13.5" << 14;
        // A leading number is read and the text after it ignored.
        QTest::newRow("leading number") << "6 fps" << 6;
    }
    void frameRate()
    {
        QFETCH(QString, text);
        QFETCH(int, fps);
        QCOMPARE(AviFrameRate(text), fps);
    }
};

// No application object is made; none of these checks needs one.
QTEST_APPLESS_MAIN(tst_MediaCode)
#include "tst_MediaCode.moc"
