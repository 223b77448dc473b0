/*
 * Builds the text of VUVAR code that plays a media file through the mciSendStringA multimedia
 * command strings. An extension is mapped to a device type, and the code opens the file under the
 * alias PlayFile, plays it to its end and closes it, each command followed by the same calldll
 * line.
 */
#include "media/MediaCode.h"

namespace qm {

QString MediaKind(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // No dot gives an empty kind; "song.MID" gives "MID", which MediaCodeDeviceType accepts
    // regardless of case.
    return dot < 0 ? QString() : path.mid(dot + 1);
}

QString MediaCodeDeviceType(const QString& ext)
{
    const QString kind = ext.toLower();
    if (kind == QLatin1String("mid"))
        return QStringLiteral("sequencer");
    if (kind == QLatin1String("avi"))
        return QStringLiteral("avivideo");
    if (kind == QLatin1String("mpg") || kind == QLatin1String("mpeg") || kind == QLatin1String("mp3"))
        return QStringLiteral("mpegvideo");
    return {};
}

std::optional<QString> MediaPlayingCode(const QString& fileName, const QString& ext)
{
    const QString type = MediaCodeDeviceType(ext);
    if (type.isEmpty())
        return std::nullopt;
    const QString crlf = QStringLiteral("\r\n");
    const QString send = QStringLiteral(
        "calldll #winmm, \"mciSendStringA\", a$ as ptr, 0 as long, 0 as long, 0 as long, r as long");
    // The file name goes into the command as given. The code begins with a line break, and "wait"
    // holds the program until playing ends.
    return crlf + "a$ = \"open " + fileName + " type " + type + " alias PlayFile\"" + crlf + send + crlf
        + "a$ = \"play PlayFile wait\"" + crlf + send + crlf + "a$ = \"close PlayFile\"" + crlf + send;
}

} // namespace qm
