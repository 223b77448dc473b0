#pragma once
// Reads an AVI file back through the demuxer: its video stream's frame count, size, rate and codec,
// and the data of its frames; and the raw data of its header chunks.
#include <QByteArrayList>
#include <QFile>
#include <QString>
#include <QtEndian>

extern "C" {
#include <libavformat/avformat.h>
}

namespace qm::test {

struct AviFacts {
    bool opened = false;
    QString format;
    AVCodecID codec = AV_CODEC_ID_NONE;
    int width = 0, height = 0;
    AVRational rate{0, 1};
    qint64 declaredFrames = 0;
    QByteArrayList frames;
};

inline AviFacts ProbeAvi(const QString& path)
{
    AviFacts facts;
    AVFormatContext* input = nullptr;
    if (avformat_open_input(&input, path.toLocal8Bit().constData(), nullptr, nullptr) < 0)
        return facts;
    if (avformat_find_stream_info(input, nullptr) >= 0 && input->nb_streams == 1) {
        facts.opened = true;
        facts.format = QString::fromLatin1(input->iformat->name);
        const AVStream* st = input->streams[0];
        facts.codec = st->codecpar->codec_id;
        facts.width = st->codecpar->width;
        facts.height = st->codecpar->height;
        facts.rate = st->avg_frame_rate;
        facts.declaredFrames = st->nb_frames;
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(input, packet) >= 0) {
            facts.frames << QByteArray(reinterpret_cast<const char*>(packet->data), packet->size);
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    avformat_close_input(&input);
    return facts;
}

// The data of the first chunk `id` in an AVI file, lists entered; empty when there is none.
inline QByteArray AviChunk(const QString& path, const char* id)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.read(1 << 16);
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray chunk = bytes.mid(at, 4);
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        if (chunk == id)
            return bytes.mid(at + 8, size);
        at += chunk == "LIST" ? 12 : 8 + qsizetype(size) + (size & 1);
    }
    return {};
}

} // namespace qm::test
