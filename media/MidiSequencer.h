#pragma once
// The MIDI sequencer: a software synthesizer with a General MIDI sound font. It lives in a plug-in
// library (qm_synth) with the outside library it needs; the playing device loads it when the first
// MIDI file is opened. The synthesizer keeps its sound font from the first file on; each file gets
// a player of its own, and an output while it plays. Without a sound card it plays into a null
// output, so playback still runs to its end.
#include "platform/FileResult.h"

#include <QString>
#include <optional>

namespace qm {

class MidiSequencer {
public:
    virtual ~MidiSequencer() = default;
    // Opens `path` after closing any file open before.
    virtual FileResult<> Open(const QString& path) = 0;
    virtual bool IsOpen() const = 0;
    virtual FileResult<> Play() = 0;
    // Length and position in ticks; the length is unknown while the file has not been read through.
    virtual std::optional<qint64> Length() const = 0;
    virtual qint64 Position() const = 0;
    virtual bool Playing() const = 0;
    // Silences the synthesizer and forgets the open file.
    virtual void Close() = 0;
};

// The plug-in library's entry: a new sequencer, owned by the caller.
using MakeMidiSequencer = MidiSequencer*();

} // namespace qm
