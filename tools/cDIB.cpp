#include "tools/cDIB.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/MsgBox.h"
#include "platform/safewrite/OpenRefusal.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFileInfo>
#include <QtEndian>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr int FileHeaderSize = 14;
constexpr int InfoHeaderSize = 40;
constexpr quint16 BitmapType = 0x4D42;  // "BM"
constexpr int SizeImageField = 20;      // in the information header
constexpr qint32 BiRgb = 0, BiBitfields = 3;
// The largest bitmap file that is read: 32 bits a pixel at 16384 by 16384, with its headers.
constexpr qint64 kMaxBitmapFileSize = qint64(16384) * 16384 * 4 + (1 << 20);

qint32 Int32At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

qint32 Int16At(const QByteArray& bytes, int offset)
{
    return qFromLittleEndian<qint16>(bytes.constData() + offset);
}

void SetInt32At(QByteArray& bytes, int offset, qint32 value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

// Whether the system refuses to open the file for reading for want of the right to.
bool ReadDenied(const QString& path)
{
    const int fd = OpenFile(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        return false;
    }
    return errno == EACCES || errno == EPERM;
}

void Refuse(const QString& what, const QString& name, int icon)
{
    MsgBox(what + QStringLiteral("\r\n") + name, icon);
}

// The number of pixel bytes of a bitmap whose header leaves its image size at 0: the padded
// rows for uncompressed pixels, otherwise everything after the pixel offset. -1 when the rows
// would need more than the `bytesAfterOffset` the file holds, whatever the header claims.
qint64 ImpliedImageSize(const QByteArray& infoHeader, qint64 bytesAfterOffset)
{
    const qint32 compression = Int32At(infoHeader, 16);
    if (compression != BiRgb && compression != BiBitfields)
        return bytesAfterOffset;
    const qint64 width = Int32At(infoHeader, 4);
    const qint64 height = std::abs(qint64(Int32At(infoHeader, 8)));
    const qint64 bitCount = Int16At(infoHeader, 14);
    if (width <= 0 || bitCount <= 0)
        return 0;
    const qint64 rowBytes = (width * bitCount + 31) / 32 * 4;  // at most 2^31 x 2^15 / 8
    if (height > bytesAfterOffset / rowBytes)
        return -1;
    return rowBytes * height;
}

} // namespace

bool cDIB::FileExists(const QString& path)
{
    return QFileInfo(path).isFile();
}

bool cDIB::CreateFromFile(const QString& sFileName)
{
    if (!FileExists(sFileName)) {
        Refuse(QStringLiteral("File does not exist:"), sFileName, vbCritical);
        return false;
    }
    const FileResult<QByteArray> read = ReadUserFile(sFileName, kMaxBitmapFileSize);
    if (!read) {
        if (ReadDenied(sFileName))
            Refuse(QStringLiteral("File is locked - cannot access:"), sFileName, vbCritical);
        else
            MsgBox(read.error(), vbInformation);
        return false;
    }
    const QByteArray& data = *read;

    // A file too short for its headers, with its pixel offset inside them, or ending before its
    // pixel bytes do is no bitmap we can hand on either.
    bool usable = data.size() >= FileHeaderSize + InfoHeaderSize
        && quint16(Int16At(data, 0)) == BitmapType;
    QByteArray infoHeader;
    qint64 offset = 0, sizeImage = 0;
    if (usable) {
        infoHeader = data.mid(FileHeaderSize, InfoHeaderSize);
        offset = quint32(Int32At(data, 10));
        sizeImage = Int32At(infoHeader, SizeImageField);
        usable = Int32At(infoHeader, 0) >= InfoHeaderSize && offset >= FileHeaderSize + InfoHeaderSize
            && offset <= data.size();
    }
    if (usable) {
        const qint64 implied = ImpliedImageSize(infoHeader, data.size() - offset);
        if (sizeImage <= 0)
            sizeImage = implied;
        // Uncompressed rows the file does not hold are refused whatever image size the header
        // gives: a header of a few bytes could otherwise ask for a picture of any size.
        usable = implied >= 0;
    }
    // The size is stored back in a signed 32-bit field.
    if (!usable || sizeImage <= 0 || sizeImage > INT32_MAX || offset + sizeImage > data.size()) {
        Refuse(QStringLiteral("File is not a supported bitmap format:"), sFileName, vbInformation);
        return false;
    }

    QByteArray bitmapInfo = data.mid(FileHeaderSize, offset - FileHeaderSize);
    SetInt32At(bitmapInfo, SizeImageField, qint32(sizeImage));  // fills in a size left at 0
    return Hold(data.left(FileHeaderSize), bitmapInfo, data.mid(offset, sizeImage));
}

bool cDIB::CreateFromPackedDIBPointer(const void* pDIB)
{
    if (!pDIB)
        return false;
    const char* packed = static_cast<const char*>(pDIB);
    const QByteArray header(packed, InfoHeaderSize);
    const qint32 sizeImage = Int32At(header, SizeImageField);
    if (Int16At(header, 14) < 16 || sizeImage < 1)
        return false;  // colour tables are not handled
    if (sizeImage > INT32_MAX - FileHeaderSize - InfoHeaderSize)
        return false;  // its file size would not fit the file header

    QByteArray fileHeader(FileHeaderSize, '\0');
    qToLittleEndian<quint16>(BitmapType, fileHeader.data());
    SetInt32At(fileHeader, 2, FileHeaderSize + InfoHeaderSize + sizeImage);
    SetInt32At(fileHeader, 10, FileHeaderSize + InfoHeaderSize);
    return Hold(fileHeader, header, QByteArray(packed + InfoHeaderSize, sizeImage));
}

bool cDIB::Hold(const QByteArray& fileHeader, const QByteArray& bitmapInfo, const QByteArray& bits)
{
    m_fileHeader = fileHeader;
    m_infoHeader = bitmapInfo.left(InfoHeaderSize);
    m_bitmapInfo = bitmapInfo;
    m_bits = bits;
    m_loaded = true;
    return true;
}

FileResult<> cDIB::WriteToFile(const QString& sFileName) const
{
    if (!m_loaded)
        return FileFailure{"No bitmap is held to write to " + QDir::toNativeSeparators(sFileName) + '.'};
    return WriteFileAtomically(sFileName, m_fileHeader + m_bitmapInfo + m_bits);
}

qint32 cDIB::BitCount() const { return Int16At(m_infoHeader, 14); }
qint32 cDIB::Height() const { return Int32At(m_infoHeader, 8); }
qint32 cDIB::Width() const { return Int32At(m_infoHeader, 4); }
qint32 cDIB::Compression() const { return Int32At(m_infoHeader, 16); }
qint32 cDIB::SizeInfoHeader() const { return Int32At(m_infoHeader, 0); }
qint32 cDIB::SizeImage() const { return Int32At(m_infoHeader, SizeImageField); }
qint32 cDIB::Planes() const { return Int16At(m_infoHeader, 12); }
qint32 cDIB::ClrImportant() const { return Int32At(m_infoHeader, 36); }
qint32 cDIB::ClrUsed() const { return Int32At(m_infoHeader, 32); }
qint32 cDIB::XPPM() const { return Int32At(m_infoHeader, 24); }
qint32 cDIB::YPPM() const { return Int32At(m_infoHeader, 28); }
qint32 cDIB::FileType() const { return Int16At(m_fileHeader, 0); }
qint32 cDIB::SizeFileHeader() const { return Int32At(m_fileHeader, 2); }
qint32 cDIB::BitOffset() const { return Int32At(m_fileHeader, 10); }

const uchar* cDIB::PointerToBits() const
{
    return m_loaded ? reinterpret_cast<const uchar*>(m_bits.constData()) : nullptr;
}

const uchar* cDIB::PointerToBitmapInfo() const
{
    return m_loaded ? reinterpret_cast<const uchar*>(m_bitmapInfo.constData()) : nullptr;
}

qint32 cDIB::SizeBitmapInfo() const
{
    return m_loaded ? qint32(m_bitmapInfo.size()) : 0;
}

} // namespace qm
