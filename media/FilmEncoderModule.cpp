// The film encoder's plug-in library: the AVI container and the Motion JPEG encoder of FFmpeg's
// libraries.
#include "media/FilmEncoder.h"

#include <QIODevice>
#include <QtEndian>
#include <cstdio>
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

// Turns an FFmpeg error code into the library's text for it; the buffer has the size the library
// asks for.
QString AvError(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return QString::fromLocal8Bit(text);
}

// Where the data of the first chunk `id` begins in the leading `bytes` of a RIFF file, looking
// into its lists; -1 when it is not there.
qsizetype RiffChunkData(const QByteArray& bytes, QByteArrayView id)
{
    // Example: in a header "RIFF", size, "AVI ", then "LIST" at 12, the search begins at offset
    // 12.
    qsizetype at = 12;  // past "RIFF", the file's size and its form
    // Stops when fewer than 8 bytes remain for a chunk's id and size, so a chunk that is cut off
    // gives -1.
    while (at + 8 <= bytes.size()) {
        const QByteArrayView chunk(bytes.constData() + at, 4);
        if (chunk == id)
            return at + 8;
        const quint32 size = qFromLittleEndian<quint32>(bytes.constData() + at + 4);
        // A LIST is entered by stepping past only its 12-byte head (id, size, list type), so the
        // chunks inside it are searched. Any other chunk is skipped whole, plus a pad byte when
        // its size is odd: a chunk of size 5 at 100 moves the search to 100 + 8 + 5 + 1 = 114.
        at += chunk == "LIST" ? 12 : 8 + qsizetype(size) + (size & 1);
    }
    return -1;
}

class AvFilmEncoder final : public FilmEncoder {
public:
    ~AvFilmEncoder() override
    {
        if (io) {
            // The I/O context's current buffer is freed rather than the one allocated in Open,
            // since the context may have replaced it.
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        avformat_free_context(format);
        avcodec_free_context(&encoder);
        sws_freeContext(scaler);
        av_frame_free(&picture);
        av_packet_free(&packet);
    }

    FileResult<> Open(QIODevice& device, int width, int height, int rate, AviCompressor compressor,
                      const QByteArray& bitmapInfo) override
    {
        // Kept for the Write and Seek callbacks, so the device must outlive every call into this
        // encoder.
        file = &device;
        fps = rate;
        if (const int rc = avformat_alloc_output_context2(&format, nullptr, "avi", nullptr); rc < 0)
            return Fail(QStringLiteral("AVI files cannot be written"), rc);
        constexpr int bufferSize = 1 << 16;
        auto* buffer = static_cast<unsigned char*>(av_malloc(bufferSize));
        // Opened for writing with `this` as the opaque pointer, so the library's writes and seeks
        // reach this object's file; there is no read callback.
        io = avio_alloc_context(buffer, bufferSize, 1, this, nullptr, &AvFilmEncoder::Write, &AvFilmEncoder::Seek);
        format->pb = io;
        // Marks the I/O as the caller's, so the format context does not open or close it itself.
        format->flags |= AVFMT_FLAG_CUSTOM_IO;

        stream = avformat_new_stream(format, nullptr);
        // A time base of 1/fps makes a frame's index its timestamp: at 25 fps, the eleventh frame
        // has pts 10.
        stream->time_base = {1, fps};
        stream->avg_frame_rate = stream->r_frame_rate = {fps, 1};
        packet = av_packet_alloc();
        if (compressor == AviCompressor::MotionJpeg) {
            if (FileResult<> started = StartEncoder(width, height); !started)
                return started;
        } else {
            // The frames are the bitmaps' own pixel blocks, of the first bitmap's depth. The stream
            // format written now keeps the room of the bitmap's information (a colour table goes
            // where the header's extra data goes), which Finish fills with the bitmap's own.
            if (bitmapInfo.size() < 40)
                return Fail(QStringLiteral("The first bitmap has no information header."));
            rawFormat = bitmapInfo;
            AVCodecParameters* par = stream->codecpar;
            par->codec_type = AVMEDIA_TYPE_VIDEO;
            par->codec_id = AV_CODEC_ID_RAWVIDEO;
            par->codec_tag = 0;
            par->width = width;
            par->height = height;
            // The bit count field lies at offset 14 of the information header.
            par->bits_per_coded_sample = qFromLittleEndian<quint16>(bitmapInfo.constData() + 14);
            // Anything after the 40-byte header (a colour table) becomes extradata, so the muxer
            // leaves that much room in the stream format.
            const QByteArray beyondHeader = bitmapInfo.mid(40);
            if (!beyondHeader.isEmpty()) {
                // FFmpeg requires extradata to be followed by zeroed padding; av_mallocz provides
                // it.
                par->extradata = static_cast<uint8_t*>(av_mallocz(size_t(beyondHeader.size()) + AV_INPUT_BUFFER_PADDING_SIZE));
                if (!par->extradata)
                    return Fail(QStringLiteral("Out of memory"));
                memcpy(par->extradata, beyondHeader.constData(), size_t(beyondHeader.size()));
                par->extradata_size = int(beyondHeader.size());
            }
        }
        AVDictionary* options = nullptr;
        av_dict_set(&options, "flipped_raw_rgb", "1", 0);  // the frames are bottom-up, as bitmaps are
        // While this is engaged, Write also keeps a copy of each byte it writes, so the header can
        // be searched for its chunks below.
        header.emplace();
        const int rc = avformat_write_header(format, &options);
        av_dict_free(&options);
        if (rc < 0)
            return Fail(QStringLiteral("The AVI header could not be written"), rc);
        // The flush pushes the buffered header through Write before the copy is searched.
        avio_flush(io);
        streamHeader = RiffChunkData(*header, "strh");
        streamFormat = RiffChunkData(*header, "strf");
        // A chunk's size sits in the 4 bytes before its data; the check keeps that read inside the
        // copy.
        if (streamFormat >= 4)
            streamFormatSize = qFromLittleEndian<quint32>(header->constData() + streamFormat - 4);
        // Dropping the copy stops Write from collecting the frames' bytes.
        header.reset();
        return {};
    }

    FileResult<> WriteFrame(const QByteArray& rows) override
    {
        // The index counts every call, including calls that fail, so a failed frame still uses up
        // a timestamp.
        const qint64 index = frames++;
        // No codec context was made for an uncompressed film, so its frames go straight to the
        // muxer.
        if (!encoder) {  // a bitmap's pixel block, as it is
            av_packet_unref(packet);
            // The packet only points at the caller's bytes; data and size are cleared after muxing
            // so it keeps no pointer to them.
            packet->data = reinterpret_cast<uint8_t*>(const_cast<char*>(rows.constData()));
            packet->size = int(rows.size());
            // Rescaled because the muxer may change the stream's time base when it writes the
            // header.
            packet->pts = packet->dts = av_rescale_q(index, {1, fps}, stream->time_base);
            packet->duration = av_rescale_q(1, {1, fps}, stream->time_base);
            FileResult<> written = Mux(packet);
            packet->data = nullptr;
            packet->size = 0;
            return written;
        }
        // Gives the picture a buffer the encoder no longer references before the scaler overwrites
        // it.
        if (const int rc = av_frame_make_writable(picture); rc < 0)
            return Fail(QStringLiteral("Out of memory"), rc);
        const int height = encoder->height;
        // Example: width 5 gives (15 + 3) / 4 * 4 = 16 bytes a row.
        const int stride = int(FilmRowBytes(encoder->width));
        // Starts at the last row with a negative stride, so the bottom-up rows are read top first:
        // with height 3 and stride 16, the rows start at 32, then 16, then 0.
        const uint8_t* source[1] = {reinterpret_cast<const uint8_t*>(rows.constData()) + qsizetype(stride) * (height - 1)};
        const int sourceStride[1] = {-stride};
        sws_scale(scaler, source, sourceStride, 0, height, picture->data, picture->linesize);
        // The encoder's time base is also 1/fps, so the frame's index serves as its pts.
        picture->pts = index;
        if (const int rc = avcodec_send_frame(encoder, picture); rc < 0)
            return Fail(QStringLiteral("A frame could not be compressed"), rc);
        return Drain();
    }

    FileResult<> Finish() override
    {
        if (encoder) {
            // A null frame tells the encoder no more frames follow; Drain then empties it until it
            // reports the end.
            if (const int rc = avcodec_send_frame(encoder, nullptr); rc < 0)
                return Fail(QStringLiteral("A frame could not be compressed"), rc);
            if (FileResult<> drained = Drain(); !drained)
                return drained;
        }
        // The trailer writes the AVI index and rewrites the header's counts.
        if (const int rc = av_write_trailer(format); rc < 0)
            return Fail(QStringLiteral("The AVI index could not be written"), rc);
        avio_flush(io);
        // A write the file refused shows up either as ioFailed or as the context's error; both are
        // checked after the flush.
        if (ioFailed || io->error < 0)
            return Fail(file->errorString());
        // Done after the trailer, since the header patches must not be overwritten by the muxer's
        // own rewrite.
        if (!encoder && !CompleteRawHeader())
            return Fail(QStringLiteral("The AVI header could not be completed: ") + file->errorString());
        return {};
    }

private:
#if LIBAVFORMAT_VERSION_MAJOR >= 61
    // The write callback's data parameter became const in libavformat 61; both forms are declared.
    static int Write(void* opaque, const uint8_t* data, int size)
#else
    static int Write(void* opaque, uint8_t* data, int size)
#endif
    {
        auto* self = static_cast<AvFilmEncoder*>(opaque);
        // The header copy is only engaged while Open writes the header.
        if (self->header)
            self->header->append(reinterpret_cast<const char*>(data), size);
        // A short write counts as a failure; ioFailed lets Fail report the file's own reason.
        if (self->file->write(reinterpret_cast<const char*>(data), size) != size) {
            self->ioFailed = true;
            return AVERROR(EIO);
        }
        return size;
    }

    static int64_t Seek(void* opaque, int64_t offset, int whence)
    {
        QIODevice* file = static_cast<AvFilmEncoder*>(opaque)->file;
        // AVSEEK_FORCE is only a hint and is dropped; AVSEEK_SIZE asks for the size without
        // moving.
        whence &= ~AVSEEK_FORCE;
        if (whence == AVSEEK_SIZE)
            return file->size();
        // Any other whence is taken as an absolute position.
        const qint64 target = whence == SEEK_CUR ? file->pos() + offset
            : whence == SEEK_END                 ? file->size() + offset
                                                 : offset;
        return file->seek(target) ? target : AVERROR(EIO);
    }

    // The failure `what`, with the outside library's words for `code`; a failed write of the
    // file gives the file's own reason instead.
    FileFailure Fail(const QString& what, int code = 0) const
    {
        // The file's reason is preferred only when a write failed and the file gives one.
        if (ioFailed && !file->errorString().isEmpty())
            return FileFailure{file->errorString()};
        // A code of 0 means there is no library error to add.
        return FileFailure{code ? what + QStringLiteral(": ") + AvError(code) : what};
    }

    // An uncompressed film's stream is that of its first bitmap: its format is the bitmap's
    // information header and colour table, and its header gives the bitmap's image size as the
    // suggested buffer, with no quality.
    bool CompleteRawHeader()
    {
        // Nothing is written unless both chunks were found and the muxer's stream format has the
        // bitmap information's exact size, so the overwrite cannot spill into the next chunk.
        if (streamHeader < 0 || streamFormat < 0 || streamFormatSize != rawFormat.size())
            return false;
        // The image size field lies at offset 20 of the information header.
        const quint32 imageSize = qFromLittleEndian<quint32>(rawFormat.constData() + 20);
        const qint64 end = file->pos();
        // Offsets 36 and 40 of the stream header's data hold the suggested buffer size and the
        // quality. The stream format is then replaced with the bitmap's own bytes, and the
        // position is put back at the end.
        return Put32(streamHeader + 36, imageSize) && Put32(streamHeader + 40, 0) && file->seek(streamFormat)
            && file->write(rawFormat) == rawFormat.size() && file->seek(end);
    }

    bool Put32(qint64 at, quint32 value)
    {
        char bytes[4];
        qToLittleEndian(value, bytes);
        // Any seek or short write makes the whole patch fail.
        return file->seek(at) && file->write(bytes, 4) == 4;
    }

    FileResult<> StartEncoder(int width, int height)
    {
        const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MJPEG);
        if (!codec)
            return Fail(QStringLiteral("No Motion JPEG encoder is available."));
        encoder = avcodec_alloc_context3(codec);
        encoder->width = width;
        encoder->height = height;
        encoder->time_base = {1, fps};
        encoder->framerate = {fps, 1};
        // Full-range 4:2:0 YUV with the JPEG colour range, the form the Motion JPEG encoder takes.
        encoder->pix_fmt = AV_PIX_FMT_YUVJ420P;
        encoder->color_range = AVCOL_RANGE_JPEG;
        // With QSCALE, global_quality fixes a quantizer of 3 for every frame instead of a bit
        // rate.
        encoder->flags |= AV_CODEC_FLAG_QSCALE;
        encoder->global_quality = FF_QP2LAMBDA * 3;
        if (const int rc = avcodec_open2(encoder, codec, nullptr); rc < 0)
            return Fail(QStringLiteral("The Motion JPEG encoder refused the frame size"), rc);
        // Copied before the header is written, so the stream header describes the encoder's
        // output.
        avcodec_parameters_from_context(stream->codecpar, encoder);
        picture = av_frame_alloc();
        picture->format = encoder->pix_fmt;
        picture->width = encoder->width;
        picture->height = encoder->height;
        // Alignment 0 lets the library choose the planes' alignment and line sizes.
        if (const int rc = av_frame_get_buffer(picture, 0); rc < 0)
            return Fail(QStringLiteral("Out of memory"), rc);
        // Source and target sizes are the same, so the scaler only converts BGR24 rows to the
        // encoder's format.
        scaler = sws_getContext(encoder->width, encoder->height, AV_PIX_FMT_BGR24, encoder->width, encoder->height,
                                encoder->pix_fmt, SWS_BICUBIC, nullptr, nullptr, nullptr);
        if (!scaler)
            return Fail(QStringLiteral("The frames cannot be converted for the encoder."));
        return {};
    }

    FileResult<> Mux(AVPacket* p)
    {
        p->stream_index = stream->index;
        // Every packet is marked as a key frame, so each frame decodes on its own.
        p->flags |= AV_PKT_FLAG_KEY;
        if (const int rc = av_write_frame(format, p); rc < 0)
            return Fail(QStringLiteral("A frame could not be written"), rc);
        return {};
    }

    FileResult<> Drain()
    {
        for (;;) {
            const int rc = avcodec_receive_packet(encoder, packet);
            // EAGAIN means the encoder needs more frames; EOF comes after the flush in Finish.
            // Neither is a failure.
            if (rc == AVERROR(EAGAIN) || rc == AVERROR_EOF)
                return {};
            if (rc < 0)
                return Fail(QStringLiteral("A frame could not be compressed"), rc);
            // Timestamps come out in the encoder's time base and are moved into the stream's.
            av_packet_rescale_ts(packet, encoder->time_base, stream->time_base);
            FileResult<> written = Mux(packet);
            // Unreferenced each time so the next receive gets an empty packet.
            av_packet_unref(packet);
            if (!written)
                return written;
        }
    }

    QIODevice* file = nullptr;
    bool ioFailed = false;
    // Engaged only during avformat_write_header in Open.
    std::optional<QByteArray> header;  // the header's bytes, kept while it is written
    // Offsets in the file where the chunks' data begin, or -1 when they were not found;
    // CompleteRawHeader refuses to patch without them.
    qint64 streamHeader = -1;          // where the stream header's and format's data begin
    qint64 streamFormat = -1;
    // The stream format chunk's size as the muxer wrote it.
    qint64 streamFormatSize = -1;
    QByteArray rawFormat;              // an uncompressed film's stream format
    AVFormatContext* format = nullptr;
    AVIOContext* io = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* encoder = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* picture = nullptr;
    AVPacket* packet = nullptr;
    int fps = 1;
    // Frames handed to WriteFrame so far, used as the next frame's index.
    qint64 frames = 0;
};

} // namespace

} // namespace qm

// Exported with C linkage under the name the AVI writer looks up; the caller owns the new encoder.
extern "C" Q_DECL_EXPORT qm::FilmEncoder* qm_MakeFilmEncoder()
{
    return new qm::AvFilmEncoder;
}
