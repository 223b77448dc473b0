#include "media/PlaybackDevice.h"

#include <QAudioOutput>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>

#include <fluidsynth.h>

namespace qm {

namespace {

// Where Debian's General MIDI sound fonts are installed.
QString GeneralMidiSoundFont()
{
    for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/default-GM.sf2",
                             "/usr/share/soundfonts/default.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2"})
        if (QFileInfo(QString::fromLatin1(path)).isFile())
            return QString::fromLatin1(path);
    return {};
}

} // namespace

// The synthesizer keeps its sound font from the first MIDI file on; each file gets a player of its
// own, and an output while it plays.
struct PlaybackDevice::Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    fluid_player_t* player = nullptr;
    fluid_audio_driver_t* driver = nullptr;

    ~Synth()
    {
        Close();
        if (synth)
            delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }

    // Silences the synthesizer and forgets the open file.
    void Close()
    {
        if (player)
            fluid_player_stop(player);
        if (driver)
            delete_fluid_audio_driver(driver);
        if (player)
            delete_fluid_player(player);
        driver = nullptr;
        player = nullptr;
        if (synth)
            fluid_synth_system_reset(synth);
    }

    // The desktop's sound output, or a null one on a machine without sound.
    bool StartOutput()
    {
        if (driver)
            return true;
        driver = new_fluid_audio_driver(settings, synth);
        if (!driver) {
            fluid_settings_setstr(settings, "audio.driver", "file");
            fluid_settings_setstr(settings, "audio.file.name", "/dev/null");
            driver = new_fluid_audio_driver(settings, synth);
        }
        return driver;
    }
};

PlaybackDevice::PlaybackDevice() = default;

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
    const QByteArray file = QFile::encodeName(path);
    if (!fluid_is_midifile(file.constData())) {
        reason = QStringLiteral("The file is not a MIDI file.");
        return false;
    }
    if (!m_synth) {
        const QString soundFont = GeneralMidiSoundFont();
        if (soundFont.isEmpty()) {
            reason = QStringLiteral("No General MIDI sound font is installed.");
            return false;
        }
        auto synth = std::make_unique<Synth>();
        // only the samples of the instruments a file uses are read, not the whole font
        fluid_settings_setint(synth->settings, "synth.dynamic-sample-loading", 1);
        synth->synth = new_fluid_synth(synth->settings);
        if (!synth->synth || fluid_synth_sfload(synth->synth, QFile::encodeName(soundFont).constData(), 1) == FLUID_FAILED) {
            reason = QStringLiteral("The sound font could not be loaded: ") + soundFont;
            return false;
        }
        m_synth = std::move(synth);
    }
    m_synth->player = new_fluid_player(m_synth->synth);
    if (!m_synth->player || fluid_player_add(m_synth->player, file.constData()) != FLUID_OK) {
        reason = QStringLiteral("The MIDI file could not be read.");
        m_synth->Close();
        return false;
    }
    return true;
}

bool PlaybackDevice::OpenMedia(MediaType type, const QString& path, QString& reason)
{
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    if (type == MediaType::AviVideo || type == MediaType::MpegVideo) {
        m_video = std::make_unique<QVideoWidget>();
        m_video->setWindowTitle(QFileInfo(path).fileName());
        m_player->setVideoOutput(m_video.get());
    }
    // Like the system's open command, opening returns once the file has been examined.
    QEventLoop wait;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, &wait, &QEventLoop::quit);
    QObject::connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, &wait, [&wait](QMediaPlayer::MediaStatus s) {
        if (s != QMediaPlayer::LoadingMedia)
            wait.quit();
    });
    QObject::connect(m_player.get(), &QMediaPlayer::errorOccurred, &wait, &QEventLoop::quit);
    m_player->setSource(QUrl::fromLocalFile(path));
    if (m_player->mediaStatus() == QMediaPlayer::LoadingMedia && m_player->error() == QMediaPlayer::NoError) {
        limit.start(10000);
        wait.exec();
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
        if (!m_synth->StartOutput()) {
            reason = QStringLiteral("No sound output is available.");
            return false;
        }
        if (fluid_player_play(m_synth->player) != FLUID_OK) {
            reason = QStringLiteral("The MIDI file could not be played.");
            return false;
        }
    } else if (m_player) {
        if (m_video)
            m_video->show();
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
    return true;
}

std::optional<qint64> PlaybackDevice::Length() const
{
    if (MidiOpen()) {
        const int ticks = fluid_player_get_total_ticks(m_synth->player);
        return ticks > 0 ? std::optional<qint64>(ticks) : std::nullopt;
    }
    if (m_player && m_player->duration() > 0)
        return m_player->duration();
    return std::nullopt;
}

std::optional<qint64> PlaybackDevice::Position() const
{
    if (MidiOpen())
        return fluid_player_get_current_tick(m_synth->player);
    if (m_player)
        return m_player->position();
    return std::nullopt;
}

bool PlaybackDevice::Playing() const
{
    if (!m_started)
        return false;
    if (MidiOpen())
        return fluid_player_get_status(m_synth->player) == FLUID_PLAYER_PLAYING;
    return m_player && m_player->error() == QMediaPlayer::NoError
        && m_player->playbackState() == QMediaPlayer::PlayingState;
}

void PlaybackDevice::CloseAll()
{
    m_started = false;
    if (m_synth)
        m_synth->Close();
    if (m_player)
        m_player->stop();
    m_player.reset();
    m_audio.reset();
    m_video.reset();
}

bool PlaybackDevice::MidiOpen() const
{
    return m_synth && m_synth->player;
}

void InstallPlaybackDevice()
{
    if (!MediaDeviceInstalled())
        SetMediaDevice(std::make_unique<PlaybackDevice>());
}

} // namespace qm
