#pragma once
// Playing a media file for the media previewer: open, play and the watch that closes the device
// once the file has played to its end. The watch is the previewer's timer, passed in.
#include <QString>
#include <optional>

class QTimer;

namespace qm {

// The playing file's length as the device reports it; none while nothing plays or while the
// device does not know it.
inline std::optional<qint64> MediaLength;

// Open and play a file with the video, sequencer or MPEG device, starting the watch; a refusal
// closes the device and is reported with its reason. False when the file does not play.
bool MediaPlayAVI(const QString& path, QTimer* tmrPlay);
bool MediaPlayMIDI(const QString& path, QTimer* tmrPlay);
bool MediaPlayMPEG(const QString& path, QTimer* tmrPlay);
// Forgets the length, stops the watch and closes every device.
void MediaStop(QTimer* tmrPlay);
// One tick of the watch: closes the device when the file has played to its end (or a length
// the device knows has been reached). A device that does not know its length plays on.
void MediaWatch(QTimer* tmrPlay);

} // namespace qm
