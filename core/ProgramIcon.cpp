#include "core/ProgramIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <QPixmap>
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
// makes the toolkit load every picture plug-in to ask it. A read asked to stop leaves the rest.
QList<QImage> ReadIconPictures(const std::stop_token& stop)
{
    QList<QImage> pictures;
    for (const int size : ProgramIconSizes()) {
        if (stop.stop_requested())
            break;
        pictures << QImage(QStringLiteral(":/icons/quillmere-%1.png").arg(size), "PNG");
    }
    return pictures;
}
} // namespace

ProgramIconPreload::ProgramIconPreload()
{
    Q_ASSERT(!active);
    active = this;
    InitDesktopResources();
    std::packaged_task<QList<QImage>(std::stop_token)> read([hold = BeforeProgramIconRead](std::stop_token stop) {
        if (hold)
            hold(stop);
        return ReadIconPictures(stop);
    });
    pictures = read.get_future();
    reader = std::jthread(std::move(read));
}

ProgramIconPreload::~ProgramIconPreload()
{
    active = nullptr;
}

QIcon ProgramIcon()
{
    // Read once: every window shows it, and reading the pictures takes longer than making a window.
    // The copy goes with the application object, as pictures may not outlive it.
    static std::optional<QIcon> icon;
    if (!icon) {
        InitDesktopResources();
        ProgramIconPreload* const preload = ProgramIconPreload::active;
        const QList<QImage> pictures = preload && preload->pictures.valid() ? preload->pictures.get()
                                                                            : ReadIconPictures({});
        icon.emplace();
        for (const QImage& picture : pictures)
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
