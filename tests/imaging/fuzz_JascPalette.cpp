// The reader of JASC palette texts under inputs grown from a palette file: nothing may fault it,
// and the palette it reads, written as a JASC text, reads back as the same palette.
#include "FuzzSupport.h"
#include "imaging/cPalette.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("p.pal"), data, size);
    static const QString written = fuzz::RunFolder().filePath(QStringLiteral("written.pal"));
    cPalette palette;
    if (!palette.LoadFromJASCFile(path) || palette.Count() == 0)
        return 0;
    fuzz::Require(bool(palette.SaveToJASCFile(written)), "a palette writes as a JASC text");
    cPalette again;
    fuzz::Require(bool(again.LoadFromJASCFile(written)), "a palette as written reads back");
    fuzz::Require(again.Entries() == palette.Entries(), "a palette as written reads back the same");
    return 0;
}
