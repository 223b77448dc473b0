#pragma once
// Media test helpers: a device that records what it was asked and plays nothing, and writers of
// small bitmap files.
#include "media/MediaDevice.h"

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QtEndian>

namespace qm::test {

struct RecordingDevice final : MediaDevice {
    QStringList calls;            // "open sequencer /path", "play", "close all"
    QString refuseOpen;           // a reason, to refuse the next opens
    QString refusePlay;           // a reason, to refuse the next plays
    bool endOpen = false;         // the next opens end without words, as another command ends one
    std::optional<qint64> length;
    qint64 position = 0;
    bool playing = false;

    FileResult<> Open(MediaType type, const QString& path) override
    {
        CloseAll();
        static const char* names[] = {"waveaudio", "sequencer", "avivideo", "mpegvideo"};
        calls << QStringLiteral("open %1 %2").arg(names[int(type)], path);
        if (endOpen)
            return FileFailure{};
        return Refusal(refuseOpen);
    }
    FileResult<> Play() override
    {
        calls << "play";
        playing = refusePlay.isEmpty();
        return Refusal(refusePlay);
    }
    static FileResult<> Refusal(const QString& reason)
    {
        if (reason.isEmpty())
            return {};
        return FileFailure{reason};
    }
    std::optional<qint64> Length() const override { return length; }
    std::optional<qint64> Position() const override { return position; }
    bool Playing() const override { return playing; }
    void CloseAll() override
    {
        calls << "close all";
        playing = false;
    }
};

// Installs a recorder for the life of the object and gives access to it.
struct InstalledRecorder {
    RecordingDevice* device;
    InstalledRecorder()
    {
        auto owned = std::make_unique<RecordingDevice>();
        device = owned.get();
        SetMediaDevice(std::move(owned));
    }
    ~InstalledRecorder() { SetMediaDevice(nullptr); }
    RecordingDevice* operator->() const { return device; }
};

// The pixel bytes of a 24-bit bitmap: bottom-up rows of blue, green, red padded to 4 bytes, each
// byte a function of its place and `seed` so that frames differ.
inline QByteArray Pixels24(int width, int height, int seed)
{
    const int stride = (width * 3 + 3) / 4 * 4;
    QByteArray bits(stride * height, '\0');
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            bits[y * stride + x] = char((x * 7 + y * 13 + seed * 50) & 0xFF);
    return bits;
}

// Writes an uncompressed 24-bit bitmap file with a 40-byte header; returns its pixel bytes.
inline QByteArray WriteBmp24(const QString& path, int width, int height, int seed)
{
    const QByteArray bits = Pixels24(width, height, seed);
    QByteArray file(54, '\0');
    auto put32 = [&](int at, quint32 v) { qToLittleEndian<quint32>(v, file.data() + at); };
    auto put16 = [&](int at, quint16 v) { qToLittleEndian<quint16>(v, file.data() + at); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, quint32(54 + bits.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(width));
    put32(22, quint32(height));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(bits.size()));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file + bits) != file.size() + bits.size())
        return {};
    return bits;
}

// Writes an 8-bit bitmap with a 256-colour table.
inline bool WriteBmp8(const QString& path, int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    QVector<QRgb> colours;
    for (int i = 0; i < 256; ++i)
        colours << qRgb(i, 255 - i, i / 2);
    image.setColorTable(colours);
    image.fill(7);
    return image.save(path, "BMP");
}

} // namespace qm::test
