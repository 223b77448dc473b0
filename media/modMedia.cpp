/*
 * Plays media files on the one shared media device, records the file's length in MediaLength and
 * drives the previewer's timer. MediaPlay wraps PlayOnMediaDevice, using MediaStop as the close
 * step and a length-and-timer start as the opened step. MediaWatch runs on each timer tick and
 * calls MediaStop once playing ends.
 */
#include "media/modMedia.h"

#include <QTimer>

namespace qm {

namespace {

FileResult<> MediaPlay(MediaType type, const QString& path, QTimer* tmrPlay, const QString& failure)
{
    // This runs before Play, so if the play is refused, the close step (MediaStop) stops the timer
    // it has just started and forgets the length.
    const auto startWatch = [tmrPlay] {
        MediaLength = TheMediaDevice().Length();
        if (tmrPlay)
            tmrPlay->start();
    };
    return PlayOnMediaDevice(type, path, failure, [tmrPlay] { MediaStop(tmrPlay); }, startWatch);
}

} // namespace

FileResult<> PlayOnMediaDevice(MediaType type, const QString& path, const QString& failure,
                               const std::function<void()>& close, const std::function<void()>& opened)
{
    // Closing first means a file that is already playing never holds the device when the new one
    // opens.
    close();
    MediaDevice& device = TheMediaDevice();
    FileResult<> played = device.Open(type, path);
    if (played) {
        if (opened)
            opened();
        played = device.Play();
        if (played)
            return {};
    } else if (played.error().isEmpty()) {
        // The close step is skipped here, so the device is left as that other command left it.
        return played;  // a command issued while the file opened ended the open; the device is its own now
    }
    close();
    return FileFailure{failure};
}

FileResult<> MediaPlayAVI(const QString& path, QTimer* tmrPlay)
{
    return MediaPlay(MediaType::AviVideo, path, tmrPlay, QStringLiteral("Error playing AVI."));
}

FileResult<> MediaPlayMIDI(const QString& path, QTimer* tmrPlay)
{
    return MediaPlay(MediaType::Sequencer, path, tmrPlay, QStringLiteral("Error playing MIDI."));
}

FileResult<> MediaPlayMPEG(const QString& path, QTimer* tmrPlay)
{
    return MediaPlay(MediaType::MpegVideo, path, tmrPlay, QStringLiteral("Error playing MPG."));
}

void MediaStop(QTimer* tmrPlay)
{
    MediaLength.reset();
    if (tmrPlay)
        tmrPlay->stop();
    TheMediaDevice().CloseAll();
}

void MediaWatch(QTimer* tmrPlay)
{
    const MediaDevice& device = TheMediaDevice();
    if (!MediaLength)
        MediaLength = device.Length();  // some devices learn the length only while playing
    const std::optional<qint64> position = device.Position();
    // With a length of 5000 and a position of 5000 the watch stops; with a length of 0 it stops at
    // once; with no length it stops only when the device stops playing.
    const bool reachedLength = MediaLength && (*MediaLength <= 0 || (position && *position >= *MediaLength));
    if (!device.Playing() || reachedLength)
        MediaStop(tmrPlay);
}

} // namespace qm
