// The reader of a bitmap button's picture under inputs grown from small bitmaps and a PNG picture:
// the file is read by its path, as the designer reads it, and nothing may fault the reader.
#include "FuzzSupport.h"
#include "designer/BitmapFile.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const FileResult<QImage> picture = LoadButtonBitmap(fuzz::InputFile(QStringLiteral("button"), data, size));
    fuzz::Require(!picture || (picture->width() <= MaxBitmapSide && picture->height() <= MaxBitmapSide),
                  "a button's picture keeps within its largest size");
    return 0;
}
