// The reader of a bitmap button's picture under inputs grown from small pictures of every kind the
// toolkit's readers take: the file is read by its path, as the designer reads it, in a GUI
// application as the designer's (a drawing's text needs its fonts), and nothing may fault the
// reader. What the toolkit made of the input is counted as coverage.
#include "FuzzSupport.h"
#include "designer/BitmapFile.h"

#include <QGuiApplication>
#include <QImageReader>
#include <bit>

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication<QGuiApplication>(argc, argv);
    // A header of a few bytes may ask for a picture of hundreds of megabytes, whose pixels the
    // toolkit's readers make and fill (a second and more with the sanitizers) before the file
    // runs out. Refused above a megabyte, the fuzzer's time goes to odd files rather than big
    // ones; the button reader's own size checks are still reached by pictures of a long side.
    QImageReader::setAllocationLimit(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString path = fuzz::InputFile(QStringLiteral("button"), data, size);
    const FileResult<QImage> picture = LoadButtonBitmap(path);
    fuzz::Require(!picture || (picture->width() <= MaxBitmapSide && picture->height() <= MaxBitmapSide),
                  "a button's picture keeps within its largest size");
    QByteArray outcome = QImageReader(path).format() + ' ';
    if (!picture)
        outcome += picture.error().toUtf8();
    else
        outcome += QByteArray::number(picture->format()) + ' ' + QByteArray::number(picture->hasAlphaChannel()) +
                   ' ' + QByteArray::number(std::bit_width(unsigned(picture->width()))) + ' ' +
                   QByteArray::number(std::bit_width(unsigned(picture->height())));
    fuzz::CountOutcome(outcome);
    return 0;
}
