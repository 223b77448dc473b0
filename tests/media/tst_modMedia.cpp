// Playing through the device seam: open and play, refusals with the routine's message (shown by
// nobody here), and the watch that closes the device at the end of the file.
#include "MediaTestSupport.h"
#include "media/modMedia.h"
#include "platform/MsgBox.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qm;

// Runs each playing routine against an installed recorder that logs the device commands it
// receives and can be told to refuse an open or a play. Each test then checks what the routine
// returns, the logged commands, the watch timer and MediaLength.
class tst_modMedia : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Every message box requested during a test. Each test expects it to stay empty, so a refusal
    // must reach the caller only through the routine's returned error.
    QVector<MsgBoxCall> m_boxes;

private slots:
    // Runs before every test function, so boxes from one test never carry into the next.
    void init()
    {
        m_boxes.clear();
        // Each request is recorded and answered with vbOK, so no test waits on a dialog.
        SetMsgBoxResponder([this](const MsgBoxCall& c) {
            m_boxes << c;
            return int(vbOK);
        });
    }

    void playOpensTheFileAndStartsTheWatch_data()
    {
        // An index into the ternary that picks the routine: 0 for AVI, 1 for MIDI, 2 for MPEG.
        QTest::addColumn<int>("routine");
        // The device type the open command must name, for example "sequencer" for the MIDI
        // routine.
        QTest::addColumn<QString>("device");
        QTest::newRow("avi") << 0 << "avivideo";
        QTest::newRow("midi") << 1 << "sequencer";
        QTest::newRow("mpeg") << 2 << "mpegvideo";
    }
    void playOpensTheFileAndStartsTheWatch()
    {
        QFETCH(int, routine);
        QFETCH(QString, device);
        test::InstalledRecorder recorder;
        recorder->length = 5000;
        const QString path = m_dir.filePath("clip");
        // The file is created empty so that the path exists when the routine opens it.
        QFile(path).open(QIODevice::WriteOnly);
        // Stands in for the watch; a successful play is expected to leave it running.
        QTimer watch;
        const auto play = routine == 0 ? MediaPlayAVI : routine == 1 ? MediaPlayMIDI : MediaPlayMPEG;
        QVERIFY(play(path, &watch));
        // Two "close all" commands come before the open, which names the device type and then the
        // path; play is the last command.
        QCOMPARE(recorder->calls, QStringList({"close all", "close all", "open " + device + " " + path, "play"}));
        QVERIFY(watch.isActive());
        // The length the recorder reports at open is kept in MediaLength for the watch to use.
        QCOMPARE(MediaLength, std::optional<qint64>(5000));
        QVERIFY(m_boxes.isEmpty());
    }

    void aRefusalGivesTheRoutinesMessage_data()
    {
        QTest::addColumn<int>("routine");
        // When true the play command is refused; otherwise the open command is.
        QTest::addColumn<bool>("atPlay");
        QTest::addColumn<QString>("text");
        QTest::newRow("avi") << 0 << false << "Error playing AVI.";
        QTest::newRow("midi") << 1 << false << "Error playing MIDI.";
        QTest::newRow("mpeg") << 2 << false << "Error playing MPG.";
        // A refused play gives the same message as a refused open of the same routine.
        QTest::newRow("play refused") << 1 << true << "Error playing MIDI.";
    }
    void aRefusalGivesTheRoutinesMessage()
    {
        QFETCH(int, routine);
        QFETCH(bool, atPlay);
        QFETCH(QString, text);
        test::InstalledRecorder recorder;
        (atPlay ? recorder->refusePlay : recorder->refuseOpen) = "no video device";
        recorder->length = 5000;
        QTimer watch;
        const auto play = routine == 0 ? MediaPlayAVI : routine == 1 ? MediaPlayMIDI : MediaPlayMPEG;
        const FileResult<> played = play(m_dir.filePath("missing.avi"), &watch);
        QVERIFY(!played);
        QCOMPARE(played.error(), text);
        // After either refusal the routine's last command closes the device again.
        QCOMPARE(recorder->calls.last(), QStringLiteral("close all"));
        QVERIFY(!watch.isActive());
        // No length is kept after a refusal.
        QVERIFY(!MediaLength);
        QVERIFY(m_boxes.isEmpty());
    }

    void watch_data()
    {
        // The length reported at open; the next column is what the recorder reports when the watch
        // ticks.
        QTest::addColumn<std::optional<qint64>>("length");  // as the file starts
        QTest::addColumn<std::optional<qint64>>("later");   // at the tick
        QTest::addColumn<qint64>("position");
        QTest::addColumn<bool>("playing");
        QTest::addColumn<bool>("stops");
        // unknown is an empty optional, none is a length of 0 and known is a length of 1000.
        const std::optional<qint64> unknown, none(0), known(1000);
        QTest::newRow("playing") << known << known << qint64(400) << true << false;
        // With a length of 1000, position 1000 stops the watch while position 400 lets it run on.
        QTest::newRow("length reached") << known << known << qint64(1000) << true << true;
        QTest::newRow("unknown length plays on") << unknown << unknown << qint64(400) << true << false;
        QTest::newRow("length learned late") << unknown << known << qint64(400) << true << false;
        // A length of 0 closes the device at the first tick even while it reports playing.
        QTest::newRow("no length: the first tick closes") << none << none << qint64(0) << true << true;
        // A length that was unknown at open but is 0 at the tick also closes the device.
        QTest::newRow("no length found late") << unknown << none << qint64(1000) << true << true;
        // A device that has stopped playing is closed even when its length is still unknown.
        QTest::newRow("ended, length unknown") << unknown << unknown << qint64(0) << false << true;
    }
    void watch()
    {
        QFETCH(std::optional<qint64>, length);
        QFETCH(std::optional<qint64>, later);
        QFETCH(qint64, position);
        QFETCH(bool, playing);
        QFETCH(bool, stops);
        test::InstalledRecorder recorder;
        const QString path = m_dir.filePath("clip.mid");
        QFile(path).open(QIODevice::WriteOnly);
        QTimer watch;
        // The length is set before the play so that it is the value recorded at open.
        recorder->length = length;
        QVERIFY(MediaPlayMIDI(path, &watch));
        recorder->length = later;
        recorder->position = position;
        recorder->playing = playing;
        // Clearing the log leaves only the tick's own commands to compare.
        recorder->calls.clear();
        // One tick is called directly rather than waiting for the timer to fire.
        MediaWatch(&watch);
        QCOMPARE(!watch.isActive(), stops);
        // A stop sends exactly one "close all"; a tick that doesn't stop sends no command.
        QCOMPARE(recorder->calls, stops ? QStringList{"close all"} : QStringList{});
    }
};

QTEST_GUILESS_MAIN(tst_modMedia)
#include "tst_modMedia.moc"
