// The picture readers under inputs grown from the picture fixtures: a button's bitmap, and a
// picture read for the image tools and rewritten in 256 colours. Nothing may fault them.
#include "FuzzSupport.h"
#include "designer/BitmapFile.h"
#include "imaging/SavePic256.h"

#include <QImageReader>

using namespace qm;

constexpr qint64 MaxRewrittenPixels = 1 << 20;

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
    // the fuzzer's time goes to odd files rather than to big ones.
    const QSize picture = QImageReader(path).size();
    if (qint64(picture.width()) * picture.height() <= MaxRewrittenPixels)
        RewriteAs256Colours(path);
    return 0;
}
