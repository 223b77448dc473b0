#pragma once
// Finds the icons of a file without reading more than their directories: the images of an icon
// file, and the icon groups of a Windows program or library (the group-icon and icon resources
// of a 32- or 64-bit program, or of a 16-bit one such as an icon library). Every offset and size
// is checked against the file; nothing is read outside it.
#include "platform/FileResult.h"

#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QVector>

namespace qm {

// A stretch of the file.
struct FileBlock {
    qint64 offset = 0;
    qint64 size = 0;
};

// One image of an icon as its directory describes it.
struct IconEntry {
    int width = 0;   // 256 where the directory says 0
    int height = 0;
    int colourCount = 0;
    int bitCount = 0;
    FileBlock data;
};

// One icon: the images it comes in, or, in a program, the group resource listing them (read
// when the icon is wanted, so that listing a program's icons stays cheap).
struct IconGroupRef {
    QVector<IconEntry> entries;  // an icon file's images
    FileBlock group;             // a program's group resource
};

struct IconDirectory {
    QVector<IconGroupRef> icons;
    QHash<quint16, FileBlock> iconImages;  // a program's icon resources by number
};

enum class IconFileKind { IconFile, Program, Unknown };

IconFileKind KindOfIconFile(QByteArrayView file);
// An icon file holds one icon in all its images. A file that is not one, or is damaged, is
// refused with the reason.
FileResult<IconDirectory> ReadIconFileDirectory(QByteArrayView file);
// The icons of a program or library in the order of its resource directory; a program without
// resources has none.
FileResult<IconDirectory> ReadProgramIconDirectory(QByteArrayView file);
// The images of icon `index`: an icon file's entries, or those of a program's group resource,
// each found among its icon resources (images that the program lacks are left out).
QVector<IconEntry> IconImagesOf(QByteArrayView file, const IconDirectory& directory, int index);

} // namespace qm
