#include "core/ProgramIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <optional>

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
    // Read once: every window shows it, and reading the pictures takes longer than making a window.
    // The copy goes with the application object, as pictures may not outlive it.
    static std::optional<QIcon> icon;
    if (!icon) {
        InitDesktopResources();
        icon.emplace();
        for (const int size : ProgramIconSizes())
            icon->addFile(QStringLiteral(":/icons/quillmere-%1.png").arg(size), QSize(size, size));
        qAddPostRoutine([] { icon.reset(); });
    }
    return *icon;
}

QByteArray DesktopResource(const QString& path)
{
    InitDesktopResources();
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qm
