// The AVI maker's reader of a film's frames under inputs grown from small bitmaps: a bitmap file is
// read as the maker reads each frame (its refusals answered as a user would), previewed, and made
// into the rows the film encoder takes, which must be as long as the bitmap's rows are. Nothing
// may fault.
#include "FuzzSupport.h"
#include "media/AviRules.h"
#include "media/FilmEncoder.h"
#include "platform/MsgBox.h"
#include "tools/cDIB.h"

#include <cstdlib>

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    SetMsgBoxResponder([](const MsgBoxCall& call) { return DefaultButton(call.style); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cDIB frame;
    if (!frame.CreateFromFile(fuzz::InputFile(QStringLiteral("frame.bmp"), data, size)))
        return 0;
    (void)DIBPreview(frame, QSize(64, 48));
    const std::optional<QByteArray> rows = FilmFrameRows(frame);
    fuzz::Require(!rows || rows->size() == FilmRowBytes(frame.Width()) * std::abs(qsizetype(frame.Height())),
                  "a frame's rows are as long as the bitmap's");
    return 0;
}
