#pragma once
// Writes a film of one video stream into an AVI file, one key frame per bitmap, all bitmaps of
// the size and depth of the first. The file appears only when Finish succeeds: until then it is
// written to a temporary beside it, which a failure or an unfinished writer removes.
#include "media/AviRules.h"
#include "media/FilmEncoder.h"

#include <QString>
#include <memory>

namespace qm {

class cDIB;

class AviWriter {
public:
    AviWriter();
    ~AviWriter();
    AviWriter(const AviWriter&) = delete;
    AviWriter& operator=(const AviWriter&) = delete;

    // Starts the film at `path` with the size and depth of `first`, `fps` frames per second.
    FileResult<> Open(const QString& path, const cDIB& first, int fps, AviCompressor compressor);
    // Appends a frame; a bitmap of another size or depth is refused.
    FileResult<> WriteFrame(const cDIB& frame);
    // Completes the file and puts it in place.
    FileResult<> Finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

} // namespace qm
