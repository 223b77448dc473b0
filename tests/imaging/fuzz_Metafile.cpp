// The metafile player under inputs grown from metafiles that hold each kind of record it knows,
// one target for each kind of metafile (fuzz_Wmf, fuzz_Emf): the input is played as the image
// tools play it, with the desktop's fonts for its text, and read in place, so a read past its end
// is caught. Nothing may fault the player, and a picture it gives keeps within the size asked for.
#include "FuzzSupport.h"
#include "imaging/Metafile.h"

#include <QGuiApplication>

using namespace qm;

// The largest picture a fuzzed metafile is played at: a larger frame only makes painting longer.
constexpr int MaxPlayedSide = 1024;

QM_FUZZ_START(QGuiApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QImage picture = PlayMetafile(fuzz::RawBytes(data, size), QSize(MaxPlayedSide, MaxPlayedSide));
    fuzz::Require(picture.width() <= MaxPlayedSide && picture.height() <= MaxPlayedSide,
                  "a metafile's picture keeps within the size asked for");
    return 0;
}
