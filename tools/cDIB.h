#pragma once
// One Windows bitmap file (.bmp, .dib) held in memory: its 14-byte file header, its bitmap
// information (the information header with the colour table) and its pixel bytes, with the
// header fields as read-only properties and the two blocks by address and size, ready to be
// handed to a video writer.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace qm {

class cDIB {
public:
    // Reads a bitmap file; a file that is missing, locked or not a bitmap is reported in a
    // message box and gives false, leaving what was held before.
    bool CreateFromFile(const QString& sFileName);
    // Builds the bitmap from a packed DIB: a 40-byte information header followed directly by
    // the pixel bytes. Only 16 bits per pixel and more, with an image size, are taken.
    bool CreateFromPackedDIBPointer(const void* pDIB);
    // Writes the held bitmap as a bitmap file; a failure when nothing is held or the write failed.
    FileResult<> WriteToFile(const QString& sFileName) const;

    qint32 BitCount() const;
    qint32 Height() const;
    qint32 Width() const;
    qint32 Compression() const;
    qint32 SizeInfoHeader() const;
    qint32 SizeImage() const;
    qint32 Planes() const;
    qint32 ClrImportant() const;
    qint32 ClrUsed() const;
    qint32 XPPM() const;
    qint32 YPPM() const;
    qint32 FileType() const;
    qint32 SizeFileHeader() const;
    qint32 BitOffset() const;
    // The held blocks; null (and a size of 0) while nothing has been loaded. They stay valid
    // while the object lives and until its next load.
    const uchar* PointerToBits() const;
    const uchar* PointerToBitmapInfo() const;
    qint32 SizeBitmapInfo() const;

private:
    static bool FileExists(const QString& path);
    bool Hold(const QByteArray& fileHeader, const QByteArray& bitmapInfo, const QByteArray& bits);

    QByteArray m_fileHeader = QByteArray(14, '\0');
    QByteArray m_infoHeader = QByteArray(40, '\0');
    QByteArray m_bitmapInfo;
    QByteArray m_bits;
    bool m_loaded = false;
};

} // namespace qm
