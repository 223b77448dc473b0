// The picture readers under inputs grown from the picture fixtures: a button's bitmap, and a
// picture read for the image tools and rewritten in 256 colours. Nothing may fault them.
#include "FuzzSupport.h"
#include "designer/BitmapFile.h"
#include "imaging/SavePic256.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("picture"), data, size);
    LoadButtonBitmap(path);
    RewriteAs256Colours(path);
    return 0;
}
