// The real playing device, loaded from its plug-in library, through its whole life against short
// samples made here: a wave tone, a one-note MIDI file and a film written by the AVI writer. Where
// there is no sound card or display each still plays to its real end against a null output. The
// previewers' commands reach into the device's open through its hook.
#include "MediaTestSupport.h"
#include "TestEnv.h"
#include "media/AviWriter.h"
#include "media/PlaybackDevice.h"
#include "media/frmMedia.h"
#include "media/frmWav.h"
#include "media/modMedia.h"
#include "tools/cDIB.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace qm;

namespace {

// A mono 16-bit PCM wave file of a sine tone.
QByteArray WaveTone(int milliseconds, int hertz)
{
    constexpr int rate = 22050;
    const int samples = rate * milliseconds / 1000;
    QByteArray file(44 + samples * 2, '\0');
    char* at = file.data();
    auto put32 = [&](int offset, quint32 v) { qToLittleEndian<quint32>(v, at + offset); };
    auto put16 = [&](int offset, quint16 v) { qToLittleEndian<quint16>(v, at + offset); };
    std::memcpy(at, "RIFF", 4);
    put32(4, quint32(file.size() - 8));
    std::memcpy(at + 8, "WAVEfmt ", 8);
    put32(16, 16);
    put16(20, 1);         // PCM
    put16(22, 1);         // mono
    put32(24, rate);
    put32(28, rate * 2);  // bytes a second
    put16(32, 2);         // bytes a sample
    put16(34, 16);
    std::memcpy(at + 36, "data", 4);
    put32(40, quint32(samples * 2));
    for (int i = 0; i < samples; ++i)
        qToLittleEndian<qint16>(qint16(12000 * std::sin(2 * M_PI * hertz * i / rate)), at + 44 + i * 2);
    return file;
}

// A format-0 MIDI file with one note of 48 ticks at 96 ticks a beat and the default 120 beats a
// minute: a quarter of a second.
QByteArray OneNoteMidi()
{
    const QByteArray track = QByteArray::fromHex("00903C64" "3080" "3C40" "00FF2F00");  // on, 48 ticks, off, end
    QByteArray file = QByteArray::fromHex("4D546864" "00000006" "0000" "0001" "0060");
    file += QByteArray::fromHex("4D54726B");
    const quint32 size = quint32(track.size());
    file += char(size >> 24) + QByteArray(1, char(size >> 16)) + char(size >> 8) + char(size);
    return file + track;
}

} // namespace

class tst_PlaybackDevice : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = m_dir.filePath(name);
        return test::WriteFile(path, bytes) ? path : QString();
    }

    // The playback window of a film the device holds open, shown or not.
    static QWidget* FilmWindow(const QString& name)
    {
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto found = std::find_if(windows.begin(), windows.end(),
                                        [&name](const QWidget* w) { return w->windowTitle() == name; });
        return found == windows.end() ? nullptr : *found;
    }

    // Six frames at `rate` a second through the AVI writer: 0.3 seconds at 20.
    QString WriteFilm(const QString& name, int rate)
    {
        AviWriter writer;
        for (int i = 0; i < 6; ++i) {
            const QString bmp = m_dir.filePath(QStringLiteral("frame%1.bmp").arg(i));
            cDIB dib;
            if (test::WriteBmp24(bmp, 32, 24, i).isEmpty() || !dib.CreateFromFile(bmp))
                return {};
            if ((i == 0 && !writer.Open(m_dir.filePath(name), dib, rate, AviCompressor::Uncompressed))
                || !writer.WriteFrame(dib))
                return {};
        }
        return writer.Finish() ? m_dir.filePath(name) : QString();
    }

private slots:
    void initTestCase()
    {
        InstallPlaybackDevice();
        QVERIFY(!Write("tone.wav", WaveTone(300, 440)).isEmpty());
        QVERIFY(!Write("note.mid", OneNoteMidi()).isEmpty());
        QVERIFY(!WriteFilm("film.avi", 20).isEmpty());
        // Samples that still play when a busy machine takes a while to check on them: 3 seconds.
        QVERIFY(!Write("long.wav", WaveTone(3000, 440)).isEmpty());
        QVERIFY(!WriteFilm("long.avi", 2).isEmpty());
    }

    void life_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<int>("milliseconds");
        QTest::newRow("wave tone") << int(MediaType::WaveAudio) << "tone.wav" << 300;
        QTest::newRow("one-note midi") << int(MediaType::Sequencer) << "note.mid" << 250;
        QTest::newRow("film by the avi maker") << int(MediaType::AviVideo) << "film.avi" << 300;
    }
    // Open, play, status, the end of play, the watch, stop, close, and a second open closing the
    // first, through the device the windows use.
    void life()
    {
        QFETCH(int, type);
        QFETCH(QString, sample);
        QFETCH(int, milliseconds);
        const QString path = m_dir.filePath(sample);
        MediaDevice& device = TheMediaDevice();

        // plays to its real end, however long the device thinks it is
        const FileResult<> opened = device.Open(MediaType(type), path);
        QVERIFY2(opened, qPrintable(opened.error()));
        QVERIFY(!device.Playing());
        const FileResult<> playing = device.Play();
        QVERIFY2(playing, qPrintable(playing.error()));
        QElapsedTimer played;
        played.start();
        QVERIFY(device.Playing());
        QVERIFY(device.Length() != std::optional<qint64>(0));
        QTRY_VERIFY_WITH_TIMEOUT(!device.Playing(), 10000);
        QVERIFY2(played.elapsed() >= milliseconds * 2 / 3, qPrintable(QString::number(played.elapsed())));
        const std::optional<qint64> length = device.Length();
        QVERIFY(length && *length > 0);
        QVERIFY(device.Position() && *device.Position() >= *length);

        // the previewer's watch closes the device only once the file has played to its end
        QTimer watch;
        watch.setInterval(100);
        connect(&watch, &QTimer::timeout, this, [&watch] { MediaWatch(&watch); });
        QVERIFY(device.Open(MediaType(type), path));
        MediaLength = device.Length();  // as the play routines take it: perhaps not known yet
        QVERIFY(device.Play());
        played.restart();
        watch.start();
        QTRY_VERIFY_WITH_TIMEOUT(!watch.isActive(), 10000);
        QVERIFY2(played.elapsed() >= milliseconds * 2 / 3, qPrintable(QString::number(played.elapsed())));
        QVERIFY(!device.Playing() && !device.Length() && !device.Position());

        // a second open closes the first; stopping closes the second at once
        QVERIFY(device.Open(MediaType(type), path) && device.Play());
        QVERIFY(device.Open(MediaType(type), path));
        QVERIFY(!device.Playing());
        QVERIFY(device.Play() && device.Playing());
        device.CloseAll();
        QVERIFY(!device.Playing() && !device.Length() && !device.Position());
        const FileResult<> closed = device.Play();
        QVERIFY(!closed);
        QCOMPARE(closed.error(), QStringLiteral("No file is open."));
    }

    void onlyAFileWithPicturesGetsAPlaybackWindow_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("sample");
        QTest::addColumn<bool>("window");
        QTest::newRow("film") << int(MediaType::AviVideo) << "film.avi" << true;
        QTest::newRow("sound through the mpeg device") << int(MediaType::MpegVideo) << "tone.wav" << false;
    }
    // The film plays in a window titled with its name; a file of sound alone shows none while it
    // plays, as songs do.
    void onlyAFileWithPicturesGetsAPlaybackWindow()
    {
        QFETCH(int, type);
        QFETCH(QString, sample);
        QFETCH(bool, window);
        const auto shown = [&sample] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            return std::any_of(windows.begin(), windows.end(),
                               [&](const QWidget* w) { return w->isVisible() && w->windowTitle() == sample; });
        };
        MediaDevice& device = TheMediaDevice();
        FileResult<> played = device.Open(MediaType(type), m_dir.filePath(sample));
        if (played)
            played = device.Play();
        QVERIFY2(played, qPrintable(played.error()));
        QTRY_VERIFY_WITH_TIMEOUT(shown() || !device.Playing(), 10000);
        QCOMPARE(shown(), window);
        device.CloseAll();
        QVERIFY(!shown());
    }

    void refusalsGiveTheirReason_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing file") << int(MediaType::Sequencer) << "" << "The file does not exist: ";
        QTest::newRow("not midi") << int(MediaType::Sequencer) << "text.mid" << "The file is not a MIDI file.";
        QTest::newRow("not a wave") << int(MediaType::WaveAudio) << "text.wav" << "";
    }
    void refusalsGiveTheirReason()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(QString, reason);
        const QString path = name.isEmpty() ? m_dir.filePath("gone.mid") : Write(name, "plain text");
        const FileResult<> opened = TheMediaDevice().Open(MediaType(type), path);
        QVERIFY(!opened);
        const QString& given = opened.error();
        QVERIFY2(!given.isEmpty() && given.startsWith(reason), qPrintable(given));
        QVERIFY(!TheMediaDevice().Playing());
    }

    void aPlayerThatCannotLoadGivesTheReason_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("named");
        QTest::newRow("library missing") << "qm_nothing" << "libqm_nothing.so";
        QTest::newRow("entry missing") << "qm_film" << "qm_MakePlaybackDevice";
    }
    // The device stands in for the player and refuses every file, saying what is missing.
    void aPlayerThatCannotLoadGivesTheReason()
    {
        QFETCH(QString, module);
        QFETCH(QString, named);
        const std::unique_ptr<MediaDevice> device = LoadPlaybackDevice(module);
        for (const FileResult<>& refused : {device->Open(MediaType::WaveAudio, m_dir.filePath("tone.wav")), device->Play()}) {
            QVERIFY(!refused);
            QVERIFY2(refused.error().contains(named), qPrintable(refused.error()));
        }
        QVERIFY(!device->Playing() && !device->Length() && !device->Position());
    }

    void aCommandWhileAFileOpensEndsTheOpen_data()
    {
        QTest::addColumn<QString>("window");   // the previewer that plays
        QTest::addColumn<QString>("command");  // what is done while the file opens
        for (const char* window : {"media", "sound"})
            for (const char* command : {"stop", "escape", "play"})
                QTest::addRow("%s, %s", window, command) << window << command;
        QTest::newRow("media, the device replaced") << "media" << "replace";
    }
    // Stop, Esc or another Play handled while the player examines the file closes the player under
    // the open, which ends without a word; a play issued there is the one that plays.
    void aCommandWhileAFileOpensEndsTheOpen()
    {
        QFETCH(QString, window);
        QFETCH(QString, command);
        QPointer<QWidget> form = window == "media" ? static_cast<QWidget*>(new frmMedia(&QDir::currentPath))
                                                       : new frmWav(m_dir.path());
        form->setAttribute(Qt::WA_DeleteOnClose);  // as the program shows them
        form->show();
        const auto restore = qScopeGuard([&form] {
            delete form;
            SetMediaDevice(nullptr);
            InstallPlaybackDevice();
        });
        auto* play = form->findChild<QPushButton*>("cmdPlay");
        auto* stop = form->findChild<QPushButton*>("cmdStop");
        int waits = 0;
        // The film's playback window, made with its player: the player must outlive the wait in
        // which it examines the file, whatever closes it meanwhile.
        QPointer<QWidget> examined;
        bool keptThroughTheWait = false;
        SetMediaDevice(LoadPlaybackDevice(QStringLiteral("qm_playback"), [&] {
            if (waits++ > 0)
                return;
            examined = FilmWindow("long.avi");
            if (command == "stop")
                stop->click();
            else if (command == "escape")
                QTest::keyClick(form, Qt::Key_Escape);
            else if (command == "play")
                play->click();
            else
                SetMediaDevice(nullptr);
            keptThroughTheWait = !examined.isNull();
        }));

        if (auto* media = qobject_cast<frmMedia*>(form)) {
            test::ScriptedFileDialog dialogs;
            dialogs.answer(m_dir.filePath("long.avi"));
            media->cmdOpen->click();
        } else {
            auto* sound = static_cast<frmWav*>(form.data());
            sound->Text1->setText("long.wav");
            play->click();
        }
        QCOMPARE(waits, command == "play" ? 2 : 1);
        if (window == "media") {
            QVERIFY(keptThroughTheWait);
            QTRY_VERIFY(examined.isNull());
        }
        QCOMPARE(TheMediaDevice().Playing(), command == "play");
        QTRY_COMPARE(form.isNull(), command == "escape");
        if (auto* media = qobject_cast<frmMedia*>(form))
            QCOMPARE(media->tmrPlay->isActive(), command == "play");
    }
};

QM_TEST_MAIN(tst_PlaybackDevice)
#include "tst_PlaybackDevice.moc"
