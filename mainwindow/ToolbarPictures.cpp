#include "mainwindow/ToolbarPictures.h"

#include "platform/AtomicFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QStandardPaths>
#include <optional>

namespace qm {

namespace {
// The kept file's text entry that says what its pictures were made under.
constexpr char kLookText[] = "Look";

// What the pictures depend on; pictures kept under another look are made afresh.
QString LookOf(const QList<PictureName>& names, const QStyle& style, int size, qreal ratio)
{
    QStringList parts{QStringLiteral("1"), QString::fromLatin1(qVersion()), style.name(), QIcon::themeName(),
                      QString::number(size), QString::number(ratio)};
    // A theme updated in place keeps its name; the times of its index files tell.
    for (const QString& folder : QIcon::themeSearchPaths())
        for (const QString& theme : {QIcon::themeName(), QIcon::fallbackThemeName()})
            for (const char* index : {"index.theme", "icon-theme.cache"}) {
                const QFileInfo file(folder + '/' + theme + '/' + QLatin1String(index));
                if (file.exists())
                    parts << QString::number(file.lastModified().toMSecsSinceEpoch());
            }
    for (const PictureName& name : names)
        parts << name.theme + ':' + QString::number(name.fallback);
    return parts.join('|');
}

QList<QIcon> MakePictures(const QList<PictureName>& names, const QStyle& style)
{
    // A desktop that names no icon theme of its own has only the fallback theme, which holds
    // programs' icons and no actions': looking pictures up there finds nothing.
    const bool themed = !QIcon::themeName().isEmpty() && QIcon::themeName() != QIcon::fallbackThemeName();
    QList<QIcon> icons;
    for (const PictureName& name : names) {
        const QIcon icon = themed ? QIcon::fromTheme(name.theme) : QIcon();
        icons << (icon.isNull() ? style.standardIcon(name.fallback) : icon);
    }
    return icons;
}

std::optional<QList<QIcon>> ReadPictures(const QString& look, qsizetype count, int size, qreal ratio)
{
    QImageReader reader(ToolbarPicturesFile(), "PNG");
    if (reader.text(QLatin1String(kLookText)) != look)
        return std::nullopt;
    const QImage strip = reader.read();
    const int pixels = qRound(size * ratio);
    if (strip.width() != count * pixels || strip.height() != pixels)
        return std::nullopt;
    QList<QIcon> icons;
    for (int i = 0; i < count; ++i) {
        QPixmap picture = QPixmap::fromImage(strip.copy(i * pixels, 0, pixels, pixels));
        picture.setDevicePixelRatio(ratio);
        icons << QIcon(picture);
    }
    return icons;
}

// Keeps the pictures as one strip. A cache that cannot be written costs the next start some
// time and nothing else, so a failure goes unreported.
void KeepPictures(const QString& look, const QList<QIcon>& icons, int size, qreal ratio)
{
    const int pixels = qRound(size * ratio);
    QImage strip(pixels * int(icons.size()), pixels, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    strip.setDevicePixelRatio(ratio);
    {
        QPainter painter(&strip);
        for (int i = 0; i < icons.size(); ++i)
            icons[i].paint(&painter, QRect(i * size, 0, size, size));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "PNG");
    writer.setText(QLatin1String(kLookText), look);
    if (writer.write(strip) && QDir().mkpath(QFileInfo(ToolbarPicturesFile()).path()))
        WriteFileAtomically(ToolbarPicturesFile(), bytes);
}
} // namespace

QString ToolbarPicturesFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/toolbar.png");
}

QList<QIcon> ToolbarPictures(const QList<PictureName>& names, const QStyle& style, int size, qreal ratio)
{
    const QString look = LookOf(names, style, size, ratio);
    if (auto kept = ReadPictures(look, names.size(), size, ratio))
        return *kept;
    const QList<QIcon> icons = MakePictures(names, style);
    KeepPictures(look, icons, size, ratio);
    return icons;
}

} // namespace qm
