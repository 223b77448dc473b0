#pragma once
// The icons of a file as the icon editor browses them: an icon file holds one icon, a Windows
// program or library as many as its icon groups. Each icon is given at 32 by 32 pixels, taken
// from its 32-by-32 16-colour image when it has one.
#include "imaging/IconDirectory.h"
#include "platform/FileResult.h"

#include <QImage>
#include <QString>

namespace qm {

class IconLibrary {
public:
    // The file's icons as its directories list them; refused, with the reason, when the file
    // cannot be read or holds no icon directory.
    static FileResult<IconLibrary> Open(const QString& path);

    int Count() const { return int(m_directory.icons.size()); }
    // Icon `index` with its transparency, or a null image when none of its images can be read.
    QImage Icon(int index) const;

    // The order in which the images of an icon are tried: 32 by 32 in 16 colours first, then
    // 32 by 32 in the most colours, then the sizes nearest to 32 (larger first).
    static QVector<IconEntry> Preferred(QVector<IconEntry> entries);

    // The same on a file's bytes: its icon directories (an icon file's or a program's), or why
    // it was refused, and icon `index` of it.
    static FileResult<IconDirectory> ReadDirectory(QByteArrayView file);
    static QImage IconOf(QByteArrayView file, const IconDirectory& directory, int index);

private:
    IconLibrary(const QString& path, IconDirectory directory) : m_path(path), m_directory(std::move(directory)) {}

    QString m_path;
    IconDirectory m_directory;
};

} // namespace qm
