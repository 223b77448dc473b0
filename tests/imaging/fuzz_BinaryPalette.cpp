// The reader of binary palette blocks under inputs grown from a palette file: the file's blocks are
// read one after another, as the palette tools read them, and nothing may fault the reader. Each
// palette read, written at a position of its own, reads back as the same palette.
#include "FuzzSupport.h"
#include "imaging/cPalette.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("p.pal"), data, size);
    static const QString written = fuzz::RunFolder().filePath(QStringLiteral("written.pal"));
    cPalette palette;
    int32_t position = 0;
    while (palette.Load(path, position)) {
        fuzz::Require(bool(palette.Save(written, position)), "a palette writes");
        cPalette again;
        int32_t at = position;
        fuzz::Require(again.Load(written, at) && again.Entries() == palette.Entries(),
                      "a palette as written reads back the same");
    }
    return 0;
}
