#pragma once
// The one playing device of the program: a file is opened with a device type, played in the
// background, asked for its length and position, and closed. Opening closes whatever played
// before, and closing closes everything, so the sound and media previewers stop each other's
// playback. Tests install a recorder in place of the real player.
#include "platform/FileResult.h"

#include <QString>
#include <memory>
#include <optional>

namespace qm {

enum class MediaType { WaveAudio, Sequencer, AviVideo, MpegVideo };

class MediaDevice {
public:
    virtual ~MediaDevice() = default;
    // Opens `path` with the device of `type` after closing what was open; a failure with the
    // reason when the device refuses. An open may let events run while the device examines the
    // file; a close or another open issued meanwhile ends it: a failure with no reason, and the
    // caller leaves the device to the command that ended it and reports nothing.
    virtual FileResult<> Open(MediaType type, const QString& path) = 0;
    // Starts the open file playing without waiting for it; a failure with the reason when refused.
    virtual FileResult<> Play() = 0;
    // Length and position of the open file in the device's own unit; none while unknown. A length
    // of 0 says the device has examined the file and found none.
    virtual std::optional<qint64> Length() const = 0;
    virtual std::optional<qint64> Position() const = 0;
    // True from a successful Play until the file has played to its end, failed or was closed.
    virtual bool Playing() const = 0;
    virtual void CloseAll() = 0;
};

// A device that refuses every file with `reason`.
std::unique_ptr<MediaDevice> RefusingMediaDevice(const QString& reason);

// The installed device; one that refuses every file while none is installed.
MediaDevice& TheMediaDevice();
// Installs a device (an empty one restores the refusing stand-in); the previous one is closed.
void SetMediaDevice(std::unique_ptr<MediaDevice> device);
bool MediaDeviceInstalled();
// False while the device in use is the stand-in that refuses every file: no player is installed,
// or the player's library could not be loaded.
bool MediaPlayerPresent();

} // namespace qm
