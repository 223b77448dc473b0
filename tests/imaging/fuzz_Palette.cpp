// The readers of palette files, binary blocks one after another and JASC texts, under inputs grown
// from the palette fixtures: nothing may fault them.
#include "FuzzSupport.h"
#include "imaging/cPalette.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("p.pal"), data, size);
    cPalette palette;
    int32_t position = 0;
    while (palette.Load(path, position)) {
    }
    palette.LoadFromJASCFile(path);
    return 0;
}
