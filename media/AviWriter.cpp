#include "media/AviWriter.h"

#include "tools/cDIB.h"

#include <QImage>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cstring>
#include <optional>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace qm {

namespace {

QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

qsizetype RowBytes(qint32 width)
{
    return (qsizetype(width) * 3 + 3) / 4 * 4;
}

// The bitmap as a picture, from its headers and pixel bytes.
QImage ImageOf(const cDIB& dib)
{
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    const QByteArray info(reinterpret_cast<const char*>(dib.PointerToBitmapInfo()), dib.SizeBitmapInfo());
    const QByteArray bits(reinterpret_cast<const char*>(dib.PointerToBits()), dib.SizeImage());
    qToLittleEndian<quint32>(quint32(14 + info.size() + bits.size()), file.data() + 2);
    qToLittleEndian<quint32>(quint32(14 + info.size()), file.data() + 10);
    return QImage::fromData(file + info + bits, "BMP");
}

} // namespace

struct AviWriter::Private {
    QSaveFile file;
    bool ioFailed = false;
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    DIBFormat dibFormat;
    int fps = 1;
    qint64 frames = 0;
    bool open = false;

    ~Private()
    {
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(format);
        avcodec_free_context(&encoder);
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_packet_free(&packet);
    }

#if LIBAVFORMAT_VERSION_MAJOR >= 61
    static int Write(void* opaque, const uint8_t* data, int size)
#else
    static int Write(void* opaque, uint8_t* data, int size)
#endif
    {
        auto* self = static_cast<Private*>(opaque);
        if (self->file.write(reinterpret_cast<const char*>(data), size) != size) {
            self->ioFailed = true;
            return AVERROR(EIO);
        }
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        auto* self = static_cast<Private*>(opaque);
        whence &= ~AVSEEK_FORCE;
        if (whence == AVSEEK_SIZE)
            return self->file.size();
        const qint64 target = whence == SEEK_CUR ? self->file.pos() + offset
            : whence == SEEK_END                 ? self->file.size() + offset
                                                 : offset;
        return self->file.seek(target) ? target : AVERROR(EIO);
    }

    bool Fail(QString& error, const QString& what, int code = 0)
    {
        error = code ? what + QStringLiteral(": ") + AvError(code) : what;
        if (ioFailed && !file.errorString().isEmpty())
            error = file.errorString();
        open = false;
        return false;
    }

    bool StartEncoder(QString& error)
    {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        if (!codec)
            return Fail(error, QStringLiteral("No Motion JPEG encoder is available."));
        encoder = avcodec_alloc_context3(codec);
        encoder->width = dibFormat.width;
        encoder->height = std::abs(dibFormat.height);
        encoder->time_base = {1, fps};
        encoder->framerate = {fps, 1};
        encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
        encoder->color_range = AVCOL_RANGE_JPEG;
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 3;
        if (const int rc = avcodec_open2(encoder, codec, nullptr); rc < 0)
            return Fail(error, QStringLiteral("The Motion JPEG encoder refused the frame size"), rc);
        avcodec_parameters_from_context(stream->codecpar, encoder);
        picture = av_frame_alloc();
        picture->format = encoder->pix_fmt;
        picture->width = encoder->width;
        picture->height = encoder->height;
        if (const int rc = av_frame_get_buffer(picture, 0); rc < 0)
            return Fail(error, QStringLiteral("Out of memory"), rc);
        scaler = sws_getContext(encoder->width, encoder->height, AV_PIX_FMT_BGR24, encoder->width, encoder->height,
                                encoder->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
        return scaler || Fail(error, QStringLiteral("The frames cannot be converted for the encoder."));
    }

    bool Mux(AVPacket* p, QString& error)
    {
        p->stream_index = stream->index;
        p->flags |= AV_PKT_FLAG_KEY;
        if (const int rc = av_write_frame(format, p); rc < 0)
            return Fail(error, QStringLiteral("A frame could not be written"), rc);
        return true;
    }

    bool Drain(QString& error)
    {
        for (;;) {
            const int rc = avcodec_receive_packet(encoder, packet);
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return true;
            if (rc < 0)
                return Fail(error, QStringLiteral("A frame could not be compressed"), rc);
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            const bool written = Mux(packet, error);
            av_packet_unref(packet);
            if (!written)
                return false;
        }
    }

    // The frame's pixels as bottom-up rows of blue, green, red, each row padded to 4 bytes: the
    // pixel bytes themselves for an uncompressed 24-bit bitmap, a conversion otherwise.
    std::optional<QByteArray> Rows(const cDIB& dib) const
    {
        const qsizetype size = RowBytes(dib.Width()) * dib.Height();
        if (dib.BitCount() == 24 && dib.Compression() == 0 && dib.Height() > 0 && dib.SizeImage() >= size)
            return QByteArray::fromRawData(reinterpret_cast<const char*>(dib.PointerToBits()), size);
        const QImage image = ImageOf(dib).convertToFormat(QImage::Format_BGR888);
        if (image.isNull() || image.width() != dibFormat.width || image.height() != std::abs(dibFormat.height))
            return std::nullopt;
        QByteArray rows(RowBytes(image.width()) * image.height(), '\0');
        for (int y = 0; y < image.height(); ++y)
            memcpy(rows.data() + RowBytes(image.width()) * (image.height() - 1 - y), image.constScanLine(y),
                   size_t(image.width()) * 3);
        return rows;
    }
};

AviWriter::AviWriter() = default;
AviWriter::~AviWriter() = default;  // an unfinished file is never committed

bool AviWriter::Open(const QString& path, const cDIB& first, int fps, AviCompressor compressor, QString& error)
{
    d = std::make_unique<Private>();
    d->dibFormat = FormatOf(first);
    d->fps = std::max(1, fps);
    if (d->dibFormat.width <= 0 || d->dibFormat.height == 0 || !first.PointerToBits())
        return d->Fail(error, QStringLiteral("The first bitmap has no pixels."));
    d->file.setFileName(path);
    if (!d->file.open(QIODevice::WriteOnly))
        return d->Fail(error, d->file.errorString());

    if (const int rc = avformat_alloc_output_context2(&d->format, nullptr, "avi", nullptr); rc < 0)
        return d->Fail(error, QStringLiteral("AVI files cannot be written"), rc);
    constexpr int bufferSize = 1 << 16;
    auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
    d->io = avio_alloc_context(buffer, bufferSize, 1, d.get(), nullptr, &Private::Write, &Private::Seek);
    d->format->pb = d->io;
    d->format->flags |= AVFMT_FLAG_CUSTOM_IO;

    d->stream = avformat_new_stream(d->format, nullptr);
    d->stream->time_base = {1, d->fps};
    d->stream->avg_frame_rate = d->stream->r_frame_rate = {d->fps, 1};
    d->packet = av_packet_alloc();
    const int height = std::abs(d->dibFormat.height);
    if (compressor == AviCompressor::MotionJpeg) {
        if (!d->StartEncoder(error))
            return false;
    } else {
        AVCodecParameters* par = d->stream->codecpar;
        par->codec_type = AVMEDIA_TYPE_VIDEO;
        par->codec_id = AV_CODEC_ID_RAWVIDEO;
        par->codec_tag = 0;
        par->format = AV_PIX_FMT_BGR24;
        par->width = d->dibFormat.width;
        par->height = height;
        par->bits_per_coded_sample = 24;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "flipped_raw_rgb", "1", 0);  // the frames are bottom-up, as bitmaps are
    const int rc = avformat_write_header(d->format, &options);
    av_dict_free(&options);
    if (rc < 0)
        return d->Fail(error, QStringLiteral("The AVI header could not be written"), rc);
    d->open = true;
    return true;
}

bool AviWriter::WriteFrame(const cDIB& frame, QString& error)
{
    if (!d || !d->open) {
        error = QStringLiteral("The AVI file is not open.");
        return false;
    }
    const DIBFormat f = FormatOf(frame);
    if (f.width != d->dibFormat.width || std::abs(f.height) != std::abs(d->dibFormat.height)
        || f.bitCount != d->dibFormat.bitCount)
        return d->Fail(error, QStringLiteral("The bitmap differs in size or depth from the first one."));
    const std::optional<QByteArray> rows = d->Rows(frame);
    if (!rows)
        return d->Fail(error, QStringLiteral("The bitmap's pixels cannot be read."));

    const qint64 index = d->frames++;
    if (!d->encoder) {
        av_packet_unref(d->packet);
        d->packet->data = reinterpret_cast<uint8_t*>(const_cast<char*>(rows->constData()));
        d->packet->size = int(rows->size());
        d->packet->pts = d->packet->dts = av_rescale_q(index, {1, d->fps}, d->stream->time_base);
        d->packet->duration = av_rescale_q(1, {1, d->fps}, d->stream->time_base);
        const bool written = d->Mux(d->packet, error);
        d->packet->data = nullptr;
        d->packet->size = 0;
        return written;
    }
    if (const int rc = av_frame_make_writable(d->picture); rc < 0)
        return d->Fail(error, QStringLiteral("Out of memory"), rc);
    const int height = d->encoder->height;
    const int stride = int(RowBytes(d->encoder->width));
    const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(rows->constData()) + qsizetype(stride) * (height - 1)};
    const int sourceStride[1] = {-stride};
    sws_scale(d->scaler, source, sourceStride, 0, height, d->picture->data, d->picture->linesize);
    d->picture->pts = index;
    if (const int rc = avcodec_send_frame(d->encoder, d->picture); rc < 0)
        return d->Fail(error, QStringLiteral("A frame could not be compressed"), rc);
    return d->Drain(error);
}

bool AviWriter::Finish(QString& error)
{
    if (!d || !d->open) {
        error = QStringLiteral("The AVI file is not open.");
        return false;
    }
    if (d->encoder) {
        if (const int rc = avcodec_send_frame(d->encoder, nullptr); rc < 0)
            return d->Fail(error, QStringLiteral("A frame could not be compressed"), rc);
        if (!d->Drain(error))
            return false;
    }
    if (const int rc = av_write_trailer(d->format); rc < 0)
        return d->Fail(error, QStringLiteral("The AVI index could not be written"), rc);
    avio_flush(d->io);
    if (d->ioFailed || d->io->error < 0)
        return d->Fail(error, d->file.errorString());
    d->open = false;
    if (!d->file.commit()) {
        error = d->file.errorString();
        return false;
    }
    return true;
}

} // namespace qm
