// The playing device's plug-in library: Qt Multimedia's player for wave, MPEG audio and films; MIDI
// through the sequencer the program hands in.
#include "media/MidiSequencer.h"
#include "media/PlaybackDevice.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

namespace qm {

namespace {

// Waits, running events, until `player` has examined its file or failed (ten seconds at most) and
// `whileOpening` has run from inside the wait. A command handled meanwhile may close the player, or
// the whole device: false then, and the caller touches neither again.
bool AwaitExamined(const QPointer<QMediaPlayer>& player, const WhileOpening& whileOpening)
{
    bool hookRan = !whileOpening;
    const auto settled = [&] {
        return !player
            || (hookRan
                && (player->mediaStatus() != QMediaPlayer::LoadingMedia || player->error() != QMediaPlayer::NoError));
    };
    if (settled())
        return bool(player);
    QEventLoop wait;
    const auto check = [&] {
        if (settled())
            wait.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(player.data(), &QObject::destroyed, &wait, &QEventLoop::quit);
    QObject::connect(player.data(), &QMediaPlayer::mediaStatusChanged, &wait, check);
    QObject::connect(player.data(), &QMediaPlayer::errorOccurred, &wait, check);
    if (whileOpening)
        QTimer::singleShot(0, &wait, [&] {
            whileOpening();
            hookRan = true;
            check();
        });
    limit.start(10000);
    wait.exec();
    return bool(player);
}

class PlaybackDevice final : public MediaDevice {
public:
    PlaybackDevice(LoadMidiSequencer* loadMidi, const WhileOpening& whileOpening)
        : m_loadMidi(loadMidi)
        , m_whileOpening(whileOpening)
    {
    }
    ~PlaybackDevice() override;

    FileResult<> Open(MediaType type, const QString& path) override;
    FileResult<> Play() override;
    std::optional<qint64> Length() const override;
    std::optional<qint64> Position() const override;
    bool Playing() const override;
    void CloseAll() override;

private:
    FileResult<> OpenMidi(const QString& path);
    FileResult<> OpenMedia(MediaType type, const QString& path);
    bool MidiOpen() const;
    void ShowVideo();

    LoadMidiSequencer* m_loadMidi;
    WhileOpening m_whileOpening;
    std::unique_ptr<MidiSequencer> m_midi;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QVideoWidget> m_video;
    bool m_started = false;
};

PlaybackDevice::~PlaybackDevice()
{
    CloseAll();
}

FileResult<> PlaybackDevice::Open(MediaType type, const QString& path)
{
    CloseAll();
    if (!QFileInfo(path).isFile())
        return FileFailure{QStringLiteral("The file does not exist: ") + path};
    return type == MediaType::Sequencer ? OpenMidi(path) : OpenMedia(type, path);
}

FileResult<> PlaybackDevice::OpenMidi(const QString& path)
{
    if (!m_midi) {
        const FileResult<MidiSequencer*> loaded = m_loadMidi();
        if (!loaded)
            return FileFailure{loaded.error()};
        m_midi.reset(*loaded);
    }
    return m_midi->Open(path);
}

FileResult<> PlaybackDevice::OpenMedia(MediaType type, const QString& path)
{
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    if (type == MediaType::AviVideo || type == MediaType::MpegVideo) {
        // The playback window appears once the file plays, and only when it holds pictures: the
        // MPEG device plays songs too.
        m_video = std::make_unique<QVideoWidget>();
        m_video->setWindowTitle(QFileInfo(path).fileName());
        m_player->setVideoOutput(m_video.get());
        QObject::connect(m_player.get(), &QMediaPlayer::hasVideoChanged, m_video.get(), [this] { ShowVideo(); });
    }
    m_player->setSource(QUrl::fromLocalFile(path));
    // Like the system's open command, opening returns once the file has been examined. The wait
    // gets its own copy of the hook, which outlives the device should the wait end that.
    if (!AwaitExamined(m_player.get(), WhileOpening(m_whileOpening)))
        return FileFailure{};  // ended by another command, which reports for itself
    if (m_player->error() != QMediaPlayer::NoError || m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        const QString reason =
            m_player->errorString().isEmpty() ? QStringLiteral("The file cannot be played.") : m_player->errorString();
        CloseAll();
        return FileFailure{reason};
    }
    return {};
}

FileResult<> PlaybackDevice::Play()
{
    if (MidiOpen()) {
        if (FileResult<> playing = m_midi->Play(); !playing)
            return playing;
    } else if (m_player) {
        m_player->play();
        if (m_player->error() != QMediaPlayer::NoError)
            return FileFailure{m_player->errorString()};
    } else {
        return FileFailure{QStringLiteral("No file is open.")};
    }
    m_started = true;
    ShowVideo();
    return {};
}

void PlaybackDevice::ShowVideo()
{
    if (m_started && m_video && m_player && m_player->hasVideo())
        m_video->show();
}

std::optional<qint64> PlaybackDevice::Length() const
{
    if (MidiOpen())
        return m_midi->Length();
    if (m_player && m_player->duration() > 0)
        return m_player->duration();
    return std::nullopt;
}

std::optional<qint64> PlaybackDevice::Position() const
{
    if (MidiOpen())
        return m_midi->Position();
    if (m_player)
        return m_player->position();
    return std::nullopt;
}

bool PlaybackDevice::Playing() const
{
    if (!m_started)
        return false;
    if (MidiOpen())
        return m_midi->Playing();
    return m_player && m_player->error() == QMediaPlayer::NoError
        && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void PlaybackDevice::CloseAll()
{
    m_started = false;
    if (m_midi)
        m_midi->Close();
    if (m_player)
        m_player->stop();
    m_player.reset();
    m_audio.reset();
    m_video.reset();
}

bool PlaybackDevice::MidiOpen() const
{
    return m_midi && m_midi->IsOpen();
}

} // namespace

} // namespace qm

extern "C" Q_DECL_EXPORT qm::MediaDevice* qm_MakePlaybackDevice(qm::LoadMidiSequencer* loadMidi,
                                                                const qm::WhileOpening& whileOpening)
{
    return new qm::PlaybackDevice(loadMidi, whileOpening);
}
