#pragma once
// The Windows programs Quillmere carries, as built, under their resource numbers of type "CUSTOM".
#include <QByteArray>

namespace qm {

enum class EmbeddedProgram {
    JpegInclude = 103,  // jpeg.bas
    JpegLibrary = 104,  // jpeg.dll
    Setup = 105,        // setup.exe
    Uninstall = 106,    // uninstall.exe
};

// The program's bytes, or an empty array when this build carries none.
[[nodiscard]] QByteArray EmbeddedProgramBytes(EmbeddedProgram program);

} // namespace qm
