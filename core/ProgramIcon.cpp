#include "core/ProgramIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <future>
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

namespace {
// The pictures at every size, read as PNG by name: a picture whose format is left to be guessed
// makes the toolkit load every picture plug-in to ask it.
QList<QImage> ReadIconPictures()
{
    QList<QImage> pictures;
    for (const int size : ProgramIconSizes())
        pictures << QImage(QStringLiteral(":/icons/quillmere-%1.png").arg(size), "PNG");
    return pictures;
}

std::future<QList<QImage>>& IconPictures()
{
    static std::future<QList<QImage>> pictures;
    return pictures;
}
} // namespace

void PreloadProgramIcon()
{
    InitDesktopResources();
    if (!IconPictures().valid())
        IconPictures() = std::async(std::launch::async, ReadIconPictures);
}

QIcon ProgramIcon()
{
    // Read once: every window shows it, and reading the pictures takes longer than making a window.
    // The copy goes with the application object, as pictures may not outlive it.
    static std::optional<QIcon> icon;
    if (!icon) {
        PreloadProgramIcon();
        icon.emplace();
        for (const QImage& picture : IconPictures().get())
            icon->addPixmap(QPixmap::fromImage(picture));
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
