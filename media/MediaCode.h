#pragma once
// The VUVAR code that plays a media file from a user's program through the system's multimedia
// command strings, and the media kinds it knows.
#include <QString>
#include <optional>

namespace qm {

// The kind of a media path: the text after its last ".".
QString MediaKind(const QString& path);
// The device type the generated code opens a kind with ("sequencer", "avivideo", "mpegvideo"),
// compared without regard to case; empty for a kind it does not know.
QString MediaCodeDeviceType(const QString& ext);
// The playing code for `fileName` as it is to be written into the code; none for an unknown kind.
std::optional<QString> MediaPlayingCode(const QString& fileName, const QString& ext);

} // namespace qm
