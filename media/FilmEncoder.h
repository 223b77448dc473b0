#pragma once
// The film encoder: puts frames into an AVI file. An uncompressed film keeps its bitmaps as they
// are: its stream format is the first bitmap's information header with its colour table, and each
// frame is a bitmap's own pixel block. A compressed film takes frames of bottom-up rows of blue,
// green and red bytes (each row padded to 4 bytes). It lives in a plug-in library (qm_film) with
// the outside libraries it needs; the AVI maker's writer loads it when a film is first made.
#include "platform/FileResult.h"

#include <QString>

class QIODevice;

namespace qm {

// The bytes of one frame row `width` pixels wide: three per pixel, padded to a multiple of 4.
inline qsizetype FilmRowBytes(qint32 width)
{
    return (qsizetype(width) * 3 + 3) / 4 * 4;
}

enum class AviCompressor { Uncompressed, MotionJpeg };

class FilmEncoder {
public:
    virtual ~FilmEncoder() = default;
    // Starts a film of `width` by `height` frames at `fps` frames per second, written to `file`;
    // `bitmapInfo` is the first bitmap's information header and colour table.
    virtual FileResult<> Open(QIODevice& file, int width, int height, int fps, AviCompressor compressor,
                              const QByteArray& bitmapInfo) = 0;
    // Appends a frame: a bitmap's pixel block, or for a compressed film `width` by `height` rows.
    virtual FileResult<> WriteFrame(const QByteArray& frame) = 0;
    // Writes the rest of the film and its index; the caller then completes the file.
    virtual FileResult<> Finish() = 0;
};

// The plug-in library's entry: a new encoder, owned by the caller.
using MakeFilmEncoder = FilmEncoder*();

} // namespace qm
