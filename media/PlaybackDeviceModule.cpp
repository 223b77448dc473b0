// The playing device's plug-in library: Qt Multimedia's player for wave, MPEG audio and films; MIDI
// through the sequencer the program hands in.
#include "media/MidiSequencer.h"
#include "media/PlaybackDevice.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <memory>

namespace qm {

namespace {

// A file open in the media back end: its player with the outputs it plays to. A command may close
// it while an open still waits for the player to examine the file; the wait then keeps it until
// the wait has ended, so a player is never deleted from inside the wait that its examination runs.
struct MediaFile {
    // Destroyed in reverse order: the player before its outputs.
    std::unique_ptr<QVideoWidget> video;
    std::unique_ptr<QAudioOutput> audio = std::make_unique<QAudioOutput>();
    std::unique_ptr<QMediaPlayer> player = std::make_unique<QMediaPlayer>();
    bool closed = false;
    QEventLoop* examining = nullptr;  // the wait for the examination, while it runs

    // Stops the player and parts it from the device, which may be gone before the wait ends.
    void Close()
    {
        closed = true;
        if (video)
            QObject::disconnect(player.get(), &QMediaPlayer::hasVideoChanged, video.get(), nullptr);
        player->stop();
        if (examining)
            examining->quit();
    }
};

// Waits, running events, until the player of `media` has examined its file or failed (ten seconds
// at most) and `whileOpening` has run from inside the wait. A command handled meanwhile may close
// the file, or the whole device: false then, and the caller touches neither again.
bool AwaitExamined(MediaFile& media, const WhileOpening& whileOpening)
{
    QMediaPlayer* player = media.player.get();
    bool hookRan = !whileOpening;
    const auto settled = [&] {
        return media.closed
            || (hookRan
                && (player->mediaStatus() != QMediaPlayer::LoadingMedia || player->error() != QMediaPlayer::NoError));
    };
    if (settled())
        return !media.closed;
    QEventLoop wait;
    const auto check = [&] {
        if (settled())
            wait.quit();
    };
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(player, &QMediaPlayer::mediaStatusChanged, &wait, check);
    QObject::connect(player, &QMediaPlayer::errorOccurred, &wait, check);
    if (whileOpening)
        QTimer::singleShot(0, &wait, [&] {
            whileOpening();
            hookRan = true;
            check();
        });
    limit.start(10000);
    media.examining = &wait;
    wait.exec();
    media.examining = nullptr;
    return !media.closed;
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
    // Shared with an open's wait while it runs (see MediaFile).
    std::shared_ptr<MediaFile> m_media;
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
    const auto media = std::make_shared<MediaFile>();
    media->player->setAudioOutput(media->audio.get());
    if (type == MediaType::AviVideo || type == MediaType::MpegVideo) {
        // The playback window appears once the file plays, and only when it holds pictures: the
        // MPEG device plays songs too.
        media->video = std::make_unique<QVideoWidget>();
        media->video->setWindowTitle(QFileInfo(path).fileName());
        media->player->setVideoOutput(media->video.get());
        QObject::connect(media->player.get(), &QMediaPlayer::hasVideoChanged, media->video.get(), [this] { ShowVideo(); });
    }
    media->player->setSource(QUrl::fromLocalFile(path));
    m_media = media;
    // Like the system's open command, opening returns once the file has been examined. The wait
    // gets its own copy of the hook, which outlives the device should the wait end that.
    if (!AwaitExamined(*media, WhileOpening(m_whileOpening)))
        return FileFailure{};  // ended by another command, which reports for itself
    const QMediaPlayer& player = *media->player;
    if (player.error() != QMediaPlayer::NoError || player.mediaStatus() == QMediaPlayer::InvalidMedia) {
        const QString reason =
            player.errorString().isEmpty() ? QStringLiteral("The file cannot be played.") : player.errorString();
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
    } else if (m_media) {
        m_media->player->play();
        if (m_media->player->error() != QMediaPlayer::NoError)
            return FileFailure{m_media->player->errorString()};
    } else {
        return FileFailure{QStringLiteral("No file is open.")};
    }
    m_started = true;
    ShowVideo();
    return {};
}

void PlaybackDevice::ShowVideo()
{
    if (m_started && m_media && m_media->video && m_media->player->hasVideo())
        m_media->video->show();
}

std::optional<qint64> PlaybackDevice::Length() const
{
    if (MidiOpen())
        return m_midi->Length();
    if (!m_media)
        return std::nullopt;
    const QMediaPlayer& player = *m_media->player;
    if (player.duration() > 0)
        return player.duration();
    // A player may measure a stream without a length in its header only as it plays it (an MPEG
    // audio stream, about 0.4 s in): a file played this far without one has none.
    constexpr qint64 kMeasuredWithin = 1000;
    const QMediaPlayer::MediaStatus status = player.mediaStatus();
    const bool examined = status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia
        && status != QMediaPlayer::InvalidMedia;
    if (examined && player.position() >= kMeasuredWithin)
        return 0;
    return std::nullopt;
}

std::optional<qint64> PlaybackDevice::Position() const
{
    if (MidiOpen())
        return m_midi->Position();
    if (m_media)
        return m_media->player->position();
    return std::nullopt;
}

bool PlaybackDevice::Playing() const
{
    if (!m_started)
        return false;
    if (MidiOpen())
        return m_midi->Playing();
    return m_media && m_media->player->error() == QMediaPlayer::NoError
        && m_media->player->playbackState() == QMediaPlayer::PlayingState;
}

void PlaybackDevice::CloseAll()
{
    m_started = false;
    if (m_midi)
        m_midi->Close();
    if (m_media)
        m_media->Close();
    m_media.reset();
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
