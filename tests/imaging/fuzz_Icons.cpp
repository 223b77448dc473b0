// The icon editor's reader of icon files and of the icon resources of programs and icon libraries,
// one target for each kind of file (fuzz_IconFile, fuzz_ProgramIcons), under inputs grown from the
// icon fixtures. The file is read in place rather than mapped from a file, so that a read past its
// end is caught; every icon of a file it accepts is read as the editor reads it, and nothing may
// fault.
#include "FuzzSupport.h"
#include "imaging/IconImage.h"
#include "imaging/IconLibrary.h"

using namespace qm;

// The icons of one file that are read: their directories are grown as easily as their number.
constexpr int MaxIconsRead = 64;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArrayView file(data, qsizetype(size));
    const FileResult<IconDirectory> directory = IconLibrary::ReadDirectory(file);
    for (int i = 0; directory && i < int(directory->icons.size()) && i < MaxIconsRead; ++i) {
        const QImage icon = IconLibrary::IconOf(file, *directory, i);
        fuzz::Require(icon.isNull() || icon.size() == QSize(IconImage::Size, IconImage::Size), "an icon is read at 32 by 32");
    }
    return 0;
}
