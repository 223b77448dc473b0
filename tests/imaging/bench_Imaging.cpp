// Times the image library's heavy paths: the octree palette and the error-diffusing reductions of
// a 1024-by-1024 24-bit picture, and listing the icons of a 50 MB program.
#include "imaging/IconLibrary.h"
#include "imaging/SpriteMask.h"
#include "imaging/cColourReduceDIB.h"
#include "imaging/cPalette.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

using namespace qm;

namespace {

// A picture with smooth gradients and some noise, as photographs have.
void Fill(cDIBSection& dib)
{
    QRandomGenerator random(7);
    const int bpl = dib.BytesPerScanLine();
    for (int r = 0; r < dib.Height(); ++r) {
        uint8_t* row = dib.DIBSectionBitsPtr() + qint64(r) * bpl;
        for (int x = 0; x < dib.Width(); ++x) {
            const int noise = int(random.bounded(16));
            row[3 * x] = uint8_t((x + noise) & 255);
            row[3 * x + 1] = uint8_t((r / 4 + noise) & 255);
            row[3 * x + 2] = uint8_t(((x + r) / 8 + noise) & 255);
        }
    }
}

// The best of three runs, in milliseconds.
double Time(const std::function<void()>& prepare, const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        prepare();
        QElapsedTimer clock;
        clock.start();
        run();
        best = std::min(best, clock.nsecsElapsed() / 1e6);
    }
    return best;
}

bool Report(const char* what, double ms, double limit)
{
    std::printf("%-52s %8.1f ms   (target < %.0f ms)%s\n", what, ms, limit, ms < limit ? "" : "   SLOW");
    return ms < limit;
}

// Masks every bitmap of `folder` into `out` as the batch masker does: read, stack and threshold,
// write a 24-bit bitmap.
void MaskFolder(const QString& folder, const QString& out)
{
    for (const QString& name : QDir(folder).entryList({"*.bmp"}, QDir::Files))
        SavePictureAsBitmap(QDir(out).filePath(name), MaskedSprite(QImage(QDir(folder).filePath(name))),
                            FileSync::Later);
}

// The same with ImageMagick in one process: each sprite, a clone with every non-black pixel made
// white and then negated, stacked above it.
bool MaskFolderWithImageMagick(const QString& convert, const QString& folder, const QString& out)
{
    QStringList args;
    const QStringList names = QDir(folder).entryList({"*.bmp"}, QDir::Files);
    for (int i = 0; i < names.size(); ++i) {
        args << QDir(folder).filePath(names[i]) << "(" << "+clone" << "-fill" << "white" << "+opaque" << "black"
             << "-negate" << ")" << "+swap" << "-append" << "-write" << QDir(out).filePath(names[i]);
        args << (i + 1 < names.size() ? "+delete" : "null:");
    }
    QProcess process;
    process.start(convert, args);
    return process.waitForFinished(600000) && process.exitCode() == 0;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString fixtures = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(QM_FIXTURES);
    bool ok = true;

    cDIBSection picture, work, target;
    picture.Create(1024, 1024);
    target.Create(1024, 1024);
    Fill(picture);

    cPalette palette;
    ok &= Report("octree palette, 1024x1024 to 256 colours",
                 Time([] {}, [&] { palette.CreateOptimal(picture, 256, 6); }), 300);
    cColourReduceDIB reduce;
    const auto fresh = [&] {
        work.Create(1024, 1024);
        Fill(work);
    };
    ok &= Report("to that palette with error diffusion",
                 Time(fresh, [&] { reduce.ApplyPalette(work, target, palette, true); }), 200);
    ok &= Report("black and white with error diffusion", Time(fresh, [&] { reduce.BlackAndWhite(work, target); }), 200);

    // A program of 50 MB: the fixture library followed by 50 MB of other data.
    QTemporaryDir dir;
    const QString program = dir.filePath("big.dll");
    {
        QFile in(fixtures + "/icons.dll"), out(program);
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            std::printf("cannot prepare the 50 MB program\n");
            return 1;
        }
        out.write(in.readAll());
        out.write(QByteArray(50 * 1024 * 1024, '\x90'));
    }
    int count = 0;
    ok &= Report("open a 50 MB program and list its icons", Time([] {}, [&] {
                     const FileResult<IconLibrary> library = IconLibrary::Open(program);
                     count = library ? library->Count() : 0;
                     for (int i = 0; i < count; ++i)
                         library->Icon(i);
                 }),
                 200);
    // 1,000 sprites of 64 by 64 pixels, masked from a folder, beside ImageMagick doing the same.
    const QString sprites = dir.filePath("sprites"), ours = dir.filePath("ours"), theirs = dir.filePath("theirs");
    QDir().mkpath(sprites);
    QDir().mkpath(ours);
    QDir().mkpath(theirs);
    QRandomGenerator random(3);
    for (int i = 0; i < 1000; ++i) {
        QImage sprite(64, 64, QImage::Format_RGB32);
        sprite.fill(Qt::black);
        for (int k = 0; k < 600; ++k)
            sprite.setPixel(int(random.bounded(64)), int(random.bounded(64)), qRgb(int(random.bounded(256)), 40, 90));
        sprite.save(QDir(sprites).filePath(QString("s%1.bmp").arg(i, 4, 10, QChar('0'))), "BMP");
    }
    const double ourTime = Time([] {}, [&] { MaskFolder(sprites, ours); });
    // The real ImageMagick, not a stand-in earlier on the path.
    const QString convert = QStandardPaths::findExecutable("convert-im6.q16").isEmpty()
                                ? QStandardPaths::findExecutable("convert")
                                : QStandardPaths::findExecutable("convert-im6.q16");
    double theirTime = -1;
    if (!convert.isEmpty()) {
        QElapsedTimer clock;
        clock.start();
        if (MaskFolderWithImageMagick(convert, sprites, theirs))
            theirTime = clock.nsecsElapsed() / 1e6;
    }
    if (theirTime < 0) {
        std::printf("%-52s %8.1f ms   (ImageMagick's convert not available)\n", "mask 1,000 sprites of 64x64", ourTime);
    } else {
        ok &= Report("mask 1,000 sprites of 64x64 (ImageMagick beside it)", ourTime, theirTime);
        std::printf("%-52s %8.1f ms\n", "  ImageMagick convert, the same work", theirTime);
        if (QImage(QDir(ours).filePath("s0007.bmp")) != QImage(QDir(theirs).filePath("s0007.bmp")).convertToFormat(QImage::Format_RGB32)) {
            std::printf("  the two results differ\n");
            ok = false;
        }
    }

    if (count != 5) {
        std::printf("expected 5 icons, found %d\n", count);
        ok = false;
    }
    return ok ? 0 : 1;
}
