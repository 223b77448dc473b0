#pragma once
// How a file stood on disk: enough to tell that another program changed it since.
#include <QDateTime>
#include <QFileInfo>
#include <QString>

namespace qm {

struct DiskStamp {
    QDateTime modified;
    qint64 size = -1;  // -1: no file

    static DiskStamp Of(const QString& path)
    {
        const QFileInfo info(path);
        if (!info.isFile())
            return {};
        return {info.lastModified(), info.size()};
    }
    bool IsFile() const { return size >= 0; }
    friend bool operator==(const DiskStamp&, const DiskStamp&) = default;
};

} // namespace qm
