// The picture readers under inputs grown from the picture fixtures: a button's bitmap, and a
// picture read for the image tools and rewritten in 256 colours. Nothing may fault them.
#include "FuzzSupport.h"
#include "designer/BitmapFile.h"
#include "imaging/PictureReader.h"
#include "imaging/SavePic256.h"

using namespace qm;

// The largest side of a picture the fuzz target rewrites.
constexpr int MaxRewrittenSide = 1024;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("picture"), data, size);
    LoadButtonBitmap(path);
    // A large picture only makes the rewrite's pixel loop longer (seconds with the sanitizers), so
    // the fuzzer's time goes to odd files rather than to big ones. The reader refuses a larger one,
    // metafiles included, before it makes any pixels.
    if (!ReadPicture(path, QSize(MaxRewrittenSide, MaxRewrittenSide)).isNull())
        RewriteAs256Colours(path);
    return 0;
}
