#pragma once
// The real playing device: wave, MPEG audio and films through the desktop's media back end (a
// film in a playback window of its own), MIDI through the MIDI sequencer.
#include "media/MediaDevice.h"

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoWidget;

namespace qm {

class MidiSequencer;

class PlaybackDevice final : public MediaDevice {
public:
    PlaybackDevice();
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

    std::unique_ptr<MidiSequencer> m_midi;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    std::unique_ptr<QVideoWidget> m_video;
    bool m_started = false;
};

// Installs the real device unless one (a test's recorder, say) is installed already.
void InstallPlaybackDevice();

} // namespace qm
