// Times writing a 300-frame 640-by-480 uncompressed AVI from bitmaps, next to the ffmpeg program
// making the same film from the same bitmaps.
#include "MediaTestSupport.h"
#include "media/AviWriter.h"
#include "platform/MsgBox.h"
#include "tools/cDIB.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

using namespace qm;

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    SetMsgBoxResponder([](const MsgBoxCall& c) {
        std::fprintf(stderr, "%s\n", qPrintable(c.text));
        return int(vbOK);
    });
    constexpr int frames = 300, width = 640, height = 480;
    QTemporaryDir dir;
    QStringList paths;
    for (int i = 0; i < frames; ++i) {
        paths << dir.filePath(QStringLiteral("frame%1.bmp").arg(i, 3, 10, QLatin1Char('0')));
        test::WriteBmp24(paths.last(), width, height, i);
    }

    QElapsedTimer timer;
    timer.start();
    AviWriter writer;
    cDIB dib;
    QString error;
    bool ok = dib.CreateFromFile(paths[0]) && writer.Open(dir.filePath("ours.avi"), dib, 30, AviCompressor::Uncompressed, error);
    for (int i = 0; ok && i < frames; ++i)
        ok = dib.CreateFromFile(paths[i]) && writer.WriteFrame(dib, error);
    ok = ok && writer.Finish(error);
    const qint64 ours = timer.elapsed();
    if (!ok) {
        std::fprintf(stderr, "writing failed: %s\n", qPrintable(error));
        return 1;
    }
    std::printf("AVI writer: %d frames %dx%d uncompressed in %lld ms\n", frames, width, height, ours);

    timer.restart();
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-framerate", "30", "-i", dir.filePath("frame%03d.bmp"),
                            "-c:v", "rawvideo", "-pix_fmt", "bgr24", dir.filePath("theirs.avi")});
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitCode() != 0) {
        std::printf("ffmpeg: not run (%s)\n", qPrintable(ffmpeg.errorString()));
        return 0;
    }
    std::printf("ffmpeg:     %d frames %dx%d uncompressed in %lld ms\n", frames, width, height, timer.elapsed());
    return 0;
}
