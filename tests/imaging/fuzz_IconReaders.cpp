// The icon editor's reader of icon files, programs and icon libraries under inputs grown from the
// icon fixtures: every icon of a file it accepts is read as the editor reads it, and nothing may
// fault.
#include "FuzzSupport.h"
#include "imaging/IconLibrary.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileResult<IconLibrary> library = IconLibrary::Open(fuzz::InputFile(QStringLiteral("icons"), data, size));
    for (int i = 0; library && i < library->Count() && i < 64; ++i)
        library->Icon(i);
    return 0;
}
