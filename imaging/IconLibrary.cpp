#include "imaging/IconLibrary.h"

#include "imaging/IconFile.h"
#include "imaging/IconImage.h"
#include "platform/UserFile.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>

namespace qm {

namespace {

constexpr int kAttempts = 8;

// The largest icon file or program whose icons are read.
constexpr qint64 kMaxIconSourceSize = qint64(1) << 30;

// The file's bytes, mapped rather than read, for as long as it lives.
class MappedFile {
public:
    explicit MappedFile(const QString& path)
    {
        if (const FileResult<> opened = OpenUserFile(path, kMaxIconSourceSize, m_file); !opened)
            m_error = opened.error();
        else if (m_file.size() == 0)
            m_error = QStringLiteral("The file is empty.");
        else if (!(m_data = m_file.map(0, m_file.size())))
            m_error = m_file.errorString();
    }
    bool Ok() const { return m_data != nullptr; }
    QString Error() const { return m_error; }
    QByteArrayView Bytes() const
    {
        return m_data ? QByteArrayView(reinterpret_cast<const char*>(m_data), m_file.size()) : QByteArrayView();
    }

private:
    QFile m_file;
    uchar* m_data = nullptr;
    QString m_error;
};

int BitsOf(const IconEntry& e)
{
    if (e.bitCount)
        return e.bitCount;
    return e.colourCount == 2 ? 1 : e.colourCount == 16 ? 4 : 8;
}

} // namespace

IconLibrary::IconLibrary(const QString& path) : m_path(path)
{
    const MappedFile file(path);
    if (!file.Ok()) {
        m_directory.error = file.Error();
        return;
    }
    switch (KindOfIconFile(file.Bytes())) {
    case IconFileKind::IconFile: m_directory = ReadIconFileDirectory(file.Bytes()); break;
    case IconFileKind::Program: m_directory = ReadProgramIconDirectory(file.Bytes()); break;
    case IconFileKind::Unknown:
        m_directory.error = QStringLiteral("The file is neither an icon file nor a Windows program or library.");
        break;
    }
}

QVector<IconEntry> IconLibrary::Preferred(QVector<IconEntry> entries)
{
    const auto rank = [](const IconEntry& e) {
        const bool fits = e.width == 32 && e.height == 32;
        const int distance = std::abs(e.width - 32) + std::abs(e.height - 32);
        return std::tuple(!fits, !(fits && BitsOf(e) == 4), distance, e.width < 32, -BitsOf(e));
    };
    std::stable_sort(entries.begin(), entries.end(),
                     [&rank](const IconEntry& a, const IconEntry& b) { return rank(a) < rank(b); });
    return entries;
}

QImage IconLibrary::Icon(int index) const
{
    const MappedFile file(m_path);
    if (!file.Ok())
        return {};
    const QVector<IconEntry> entries = Preferred(IconImagesOf(file.Bytes(), m_directory, index));
    for (int i = 0; i < std::min<int>(int(entries.size()), kAttempts); ++i) {
        const FileBlock& block = entries[i].data;
        if (block.offset < 0 || block.size < 0 || block.offset > file.Bytes().size() ||
            block.size > file.Bytes().size() - block.offset)
            continue;
        const DecodedIcon decoded = DecodeIconImage(file.Bytes().sliced(block.offset, block.size));
        if (decoded.image.isNull())
            continue;
        if (decoded.image.size() == QSize(IconImage::Size, IconImage::Size))
            return decoded.image;
        // A smaller icon is stretched pixel by pixel, as the system draws it; a larger one is
        // smoothed down, so that its lines do not break up.
        const bool enlarged = decoded.image.width() < IconImage::Size && decoded.image.height() < IconImage::Size;
        return decoded.image.scaled(IconImage::Size, IconImage::Size, Qt::IgnoreAspectRatio,
                                    enlarged ? Qt::FastTransformation : Qt::SmoothTransformation);
    }
    return {};
}

} // namespace qm
