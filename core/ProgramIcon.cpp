#include "core/ProgramIcon.h"

#include <QFile>

// The resources live in the static library; register them before first use.
static void InitDesktopResources()
{
    static const bool done = [] { Q_INIT_RESOURCE(desktop); return true; }();
    (void)done;
}

namespace qm {

const QList<int>& ProgramIconSizes()
{
    static const QList<int> sizes{16, 24, 32, 48, 64, 128, 256};
    return sizes;
}

QIcon ProgramIcon()
{
    InitDesktopResources();
    QIcon icon;
    for (const int size : ProgramIconSizes())
        icon.addFile(QStringLiteral(":/icons/quillmere-%1.png").arg(size), QSize(size, size));
    return icon;
}

QByteArray DesktopResource(const QString& path)
{
    InitDesktopResources();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qm
