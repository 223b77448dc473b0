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

    bool Open(MediaType type, const QString& path, QString& reason) override;
    bool Play(QString& reason) override;
    std::optional<qint64> Length() const override;
    std::optional<qint64> Position() const override;
    bool Playing() const override;
    void CloseAll() override;

private:
    bool OpenMidi(const QString& path, QString& reason);
    bool OpenMedia(MediaType type, const QString& path, QString& reason);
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

bool PlaybackDevice::Open(MediaType type, const QString& path, QString& reason)
{
    CloseAll();
    if (!QFileInfo(path).isFile()) {
        reason = QStringLiteral("The file does not exist: ") + path;
        return false;
    }
    return type == MediaType::Sequencer ? OpenMidi(path, reason) : OpenMedia(type, path, reason);
}

bool PlaybackDevice::OpenMidi(const QString& path, QString& reason)
{
    if (!m_midi) {
        m_midi.reset(m_loadMidi(reason));
        if (!m_midi)
            return false;
    }
    return m_midi->Open(path, reason);
}

bool PlaybackDevice::OpenMedia(MediaType type, const QString& path, QString& reason)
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
    if (!AwaitExamined(m_player.get(), WhileOpening(m_whileOpening))) {
        reason.clear();
        return false;
    }
    if (m_player->error() != QMediaPlayer::NoError || m_player->mediaStatus() == QMediaPlayer::InvalidMedia) {
        reason = m_player->errorString().isEmpty() ? QStringLiteral("The file cannot be played.") : m_player->errorString();
        CloseAll();
        return false;
    }
    return true;
}

bool PlaybackDevice::Play(QString& reason)
{
    if (MidiOpen()) {
        if (!m_midi->Play(reason))
            return false;
    } else if (m_player) {
        m_player->play();
        if (m_player->error() != QMediaPlayer::NoError) {
            reason = m_player->errorString();
            return false;
        }
    } else {
        reason = QStringLiteral("No file is open.");
        return false;
    }
    m_started = true;
    ShowVideo();
    return true;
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
