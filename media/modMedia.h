#pragma once
// Playing a media file for the media previewer: open, play and the watch that closes the device
// once the file has played to its end. The watch is the previewer's timer, passed in.
#include "media/MediaDevice.h"
#include "platform/FileResult.h"

#include <QString>
#include <functional>
#include <optional>

class QTimer;

namespace qm {

// The playing file's length as the device reports it; none while nothing plays or while the
// device does not know it yet, 0 for a file the device found no length in.
inline std::optional<qint64> MediaLength;

// Open and play a file with the video, sequencer or MPEG device, starting the watch. A refusal
// closes the device and fails with the message the user is shown ("Error playing AVI."). An open
// that another command ended is a failure without words, which nobody reports.
FileResult<> MediaPlayAVI(const QString& path, QTimer* tmrPlay);
FileResult<> MediaPlayMIDI(const QString& path, QTimer* tmrPlay);
FileResult<> MediaPlayMPEG(const QString& path, QTimer* tmrPlay);
// Plays `path` on the media device: `close`, the open, `opened`, the play. A refusal runs `close`
// again and fails with `failure`; an open that another command ended fails without words.
FileResult<> PlayOnMediaDevice(MediaType type, const QString& path, const QString& failure,
                               const std::function<void()>& close, const std::function<void()>& opened = {});
// Forgets the length, stops the watch and closes every device.
void MediaStop(QTimer* tmrPlay);
// One tick of the watch: closes the device when the file has played to its end, a length the
// device knows has been reached, or the device found no length in the file. A device that does not
// know the length yet plays on.
void MediaWatch(QTimer* tmrPlay);

} // namespace qm
