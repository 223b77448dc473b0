// The AVI maker's reader of a film's frames under inputs grown from small bitmaps: a bitmap file is
// read as the maker reads each frame (its refusals answered as a user would), previewed, and made
// into the rows the film encoder takes, which must be as long as the bitmap's rows are. Nothing
// may fault. What the toolkit made of a frame that is not plain rows is counted as coverage.
#include "FuzzSupport.h"
#include "media/AviRules.h"
#include "media/FilmEncoder.h"
#include "platform/MsgBox.h"
#include "tools/cDIB.h"

#include <QImageReader>
#include <algorithm>
#include <cstdlib>

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    SetMsgBoxResponder([](const MsgBoxCall& call) { return DefaultButton(call.style); });
    // A compressed bitmap of a few bytes may claim a picture of hundreds of megabytes, which the
    // toolkit decodes, converts and copies into rows (seconds with the sanitizers). Refused above
    // a megabyte, the fuzzer's time goes to odd frames rather than big ones.
    QImageReader::setAllocationLimit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cDIB frame;
    if (!frame.CreateFromFile(fuzz::InputFile(QStringLiteral("frame.bmp"), data, size)))
        return 0;
    const QImage preview = DIBPreview(frame, QSize(64, 48));
    const std::optional<QByteArray> rows = FilmFrameRows(frame);
    fuzz::Require(!rows || rows->size() == FilmRowBytes(frame.Width()) * std::abs(qsizetype(frame.Height())),
                  "a frame's rows are as long as the bitmap's");
    // The header's depth and encoding up to the largest the toolkit knows, so any other number
    // counts as one outcome.
    const quint32 depth = std::min(quint32(frame.BitCount()), 33u), encoding = std::min(quint32(frame.Compression()), 7u);
    fuzz::CountOutcome(QByteArray::number(depth) + ' ' + QByteArray::number(encoding) + ' ' +
                       QByteArray::number(preview.format()) + ' ' + QByteArray::number(rows.has_value()));
    return 0;
}
