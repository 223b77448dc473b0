/*
 * Opens an icon source by mapping its bytes and reading its icon directory once, then keeps only
 * the path and that directory. Each Icon call maps the file again and hands the bytes to IconOf.
 * IconOf orders the icon's images with Preferred and decodes at most kAttempts of them, returning
 * the first readable one at 32 by 32 pixels.
 */
#include "imaging/IconLibrary.h"

#include "imaging/IconFile.h"
#include "imaging/IconImage.h"
#include "platform/safewrite/UserFile.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

// Caps how many of one icon's images are decoded before the icon is given up as unreadable.
constexpr int kAttempts = 8;

// The largest icon file or program whose icons are read.
constexpr qint64 kMaxIconSourceSize = qint64(1) << 30;

// The file's bytes, mapped rather than read, for as long as it lives.
class MappedFile {
public:
    FileResult<> Map(const QString& path)
    {
        if (FileResult<> opened = OpenUserFile(path, kMaxIconSourceSize, m_file); !opened)
            return opened;
        // An empty file is refused with its own message before any mapping is attempted.
        if (m_file.size() == 0)
            return FileFailure{QStringLiteral("The file is empty.")};
        if (!(m_data = m_file.map(0, m_file.size())))
            return FileFailure{m_file.errorString()};
        return {};
    }
    QByteArrayView Bytes() const
    {
        // The view points into the mapping owned by m_file, so it is valid only while this object
        // lives; if mapping never succeeded, the view is empty.
        return m_data ? QByteArrayView(reinterpret_cast<const char*>(m_data), m_file.size()) : QByteArrayView();
    }

private:
    QFile m_file;
    uchar* m_data = nullptr;
};

int BitsOf(const IconEntry& e)
{
    if (e.bitCount)
        return e.bitCount;
    // An entry without a bit count gets one from its colour count: 2 colours give 1 bit, 16 give
    // 4, and any other count gives 8.
    return e.colourCount == 2 ? 1 : e.colourCount == 16 ? 4 : 8;
}

} // namespace

FileResult<IconLibrary> IconLibrary::Open(const QString& path)
{
    MappedFile file;
    if (const FileResult<> mapped = file.Map(path); !mapped)
        return FileFailure{mapped.error()};
    FileResult<IconDirectory> directory = ReadDirectory(file.Bytes());
    if (!directory)
        return FileFailure{directory.error()};
    return IconLibrary(path, std::move(*directory));
}

FileResult<IconDirectory> IconLibrary::ReadDirectory(QByteArrayView file)
{
    switch (KindOfIconFile(file)) {
    case IconFileKind::IconFile: return ReadIconFileDirectory(file);
    case IconFileKind::Program: return ReadProgramIconDirectory(file);
    case IconFileKind::Unknown: break;
    }
    return FileFailure{QStringLiteral("The file is neither an icon file nor a Windows program or library.")};
}

QVector<IconEntry> IconLibrary::Preferred(QVector<IconEntry> entries)
{
    const auto rank = [](const IconEntry& e) {
        const bool fits = e.width == 32 && e.height == 32;
        const int distance = std::abs(e.width - 32) + std::abs(e.height - 32);
        // Tuples compare field by field, and false sorts first. A 32-by-32 4-bit image ranks
        // (false, false, 0, false, -4), ahead of 32 by 32 in 8 bits (false, true, 0, false, -8).
        // Sizes 48 and 16 both have distance 32; the fourth field puts 48 first. The last field
        // prefers more bits.
        return std::tuple(!fits, !(fits && BitsOf(e) == 4), distance, e.width < 32, -BitsOf(e));
    };
    // The stable sort keeps directory order among images that rank equally.
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const IconEntry& a, const IconEntry& b) { return rank(a) < rank(b); });
    return entries;
}

QImage IconLibrary::Icon(int index) const
{
    MappedFile file;
    // A file that can no longer be opened or mapped gives a null image.
    return file.Map(m_path) ? IconOf(file.Bytes(), m_directory, index) : QImage();
}

QImage IconLibrary::IconOf(QByteArrayView file, const IconDirectory& directory, int index)
{
    const QVector<IconEntry> entries = Preferred(IconImagesOf(file, directory, index));
    for (int i = 0; i < std::min<int>(int(entries.size()), kAttempts); ++i) {
        const FileBlock& block = entries[i].data;
        // The block is checked against the mapped bytes without computing offset plus size, which
        // could overflow. Entries pointing outside the file are skipped.
        if (block.offset < 0 || block.size < 0 || block.offset > file.size() || block.size > file.size() - block.offset)
            continue;
        const DecodedIcon decoded = DecodeIconImage(file.sliced(block.offset, block.size));
        // An image that fails to decode falls through to the next preferred entry.
        if (decoded.image.isNull())
            continue;
        if (decoded.image.size() == QSize(IconImage::Size, IconImage::Size))
            return decoded.image;
        // A smaller icon is stretched pixel by pixel, as the system draws it; a larger one is
        // smoothed down, so that its lines do not break up.
        const bool enlarged = decoded.image.width() < IconImage::Size && decoded.image.height() < IconImage::Size;
        // Aspect ratio is ignored, so every result is exactly 32 by 32. A 16-by-16 image becomes
        // 2-by-2 blocks; an image with only one side under 32, such as 16 by 48, is smoothed.
        return decoded.image.scaled(IconImage::Size, IconImage::Size, Qt::IgnoreAspectRatio,
                                    enlarged ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    // A null image results when the icon has no images or none of the first kAttempts decodes.
    return {};
}

} // namespace qm
