// The image tools' picture reader under inputs grown from small pictures of one kind, one target
// for each kind (fuzz_Bmp, fuzz_Png): the input is read from a file whose name gives its kind
// (QM_FUZZ_PICTURE), as the tools read it, with the desktop's fonts for the text of a metafile
// that the reader finds by its bytes. Nothing may fault the reader, and a picture it reads is
// rewritten in 256 colours, which must read back as a picture of the same size.
#include "FuzzSupport.h"
#include "imaging/PictureReader.h"
#include "imaging/SavePic256.h"

#include <QGuiApplication>

using namespace qm;

// The largest side of a picture the fuzz target rewrites: a large picture only makes the
// rewrite's pixel loop longer (seconds with the sanitizers), so the fuzzer's time goes to odd
// files rather than to big ones. The reader refuses a larger one before it makes any pixels.
constexpr int MaxRewrittenSide = 1024;

QM_FUZZ_START(QGuiApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral(QM_FUZZ_PICTURE), data, size);
    const QSize largest(MaxRewrittenSide, MaxRewrittenSide);
    const QImage picture = ReadPicture(path, largest);
    if (picture.isNull() || !RewriteAs256Colours(path))
        return 0;
    fuzz::Require(ReadPicture(path, largest).size() == picture.size(),
                  "a picture rewritten in 256 colours reads back at its size");
    return 0;
}
