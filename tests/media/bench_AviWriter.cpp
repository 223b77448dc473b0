// Times the AVI maker's whole run, from its "Write AVI..." button to "Finished!", making a 300-frame
// 640-by-480 uncompressed film from bitmaps, against the ffmpeg program making the same film from
// the same bitmaps. The two run in pairs, taking turns at going first; each pair gives the ratio
// of the two times, and the median of the ratios is the result.
#include "MediaTestSupport.h"
#include "media/frmAVI.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace qm;

int main(int argc, char** argv)
{
    // A platform the caller sets is kept; otherwise the window is drawn offscreen, so the run
    // needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each message box prints its text to stderr and is answered OK at once, so a refusal from the
    // maker never leaves the run waiting for a click.
    SetMsgBoxResponder([](const MsgBoxCall& c) {
        std::fprintf(stderr, "%s\n", qPrintable(c.text));
        return int(vbOK);
    });
    QString chosen;
    // Each file dialog answers with whatever `chosen` holds when it opens: a frame's path while
    // frames are added, the film's path while it is written.
    SetFileDialogResponder([&chosen](const FileDialogRequest&) { return chosen; });
    // Printed before and after the pairs so that a slow run on a busy machine can be told apart;
    // if /proc/loadavg cannot be read it prints "unknown".
    const auto loadAverage = [] {
        QFile file("/proc/loadavg");
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray("unknown");
    };

    constexpr int frames = 300, width = 640, height = 480, pairs = 7;
    QTemporaryDir dir;
    frmAVI maker;
    // The compressor is answered without a dialog, matching ffmpeg's rawvideo output below.
    maker.chooseCompressor = [](QWidget*) { return AviCompressor::Uncompressed; };
    maker.show();
    for (int i = 0; i < frames; ++i) {
        // Three-digit names, frame000.bmp to frame299.bmp, match the pattern frame%03d.bmp that
        // ffmpeg is given.
        chosen = dir.filePath(QStringLiteral("frame%1.bmp").arg(i, 3, 10, QLatin1Char('0')));
        test::WriteBmp24(chosen, width, height, i);
        maker.cmdFileOpen->click();
    }
    std::printf("%d frames %dx%d uncompressed; load average before: %s\n", frames, width, height, loadAverage().constData());

    const QString ours = dir.filePath("ours.avi"), theirs = dir.filePath("theirs.avi");
    const auto runWindow = [&]() -> qint64 {
        QFile::remove(ours);
        chosen = ours;
        maker.lblStatus->clear();
        QElapsedTimer timer;
        timer.start();
        // The click runs the whole write before it returns, so the timer covers it; any status but
        // "Finished!" gives -1.
        maker.cmdWriteAVI->click();
        const qint64 ms = timer.elapsed();
        return maker.lblStatus->text() == QLatin1String("Finished!") ? ms : -1;
    };
    const auto runFfmpeg = [&]() -> qint64 {
        QFile::remove(theirs);
        QElapsedTimer timer;
        timer.start();
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-loglevel", "error", "-y", "-framerate", "30", "-i", dir.filePath("frame%03d.bmp"),
                                "-c:v", "rawvideo", "-pix_fmt", "bgr24", theirs});
        // Waits up to ten minutes; a failure to start, a crash or a nonzero exit gives -1.
        const bool ran = ffmpeg.waitForFinished(600000) && ffmpeg.exitStatus() == QProcess::NormalExit
            && ffmpeg.exitCode() == 0;
        return ran ? timer.elapsed() : -1;
    };

    QVector<double> ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        qint64 window = 0, program = 0;
        // Even pairs run the window first and odd pairs ffmpeg first, so whatever the first run
        // leaves cached favours neither side.
        if (pair % 2 == 0) {
            window = runWindow();
            program = runFfmpeg();
        } else {
            program = runFfmpeg();
            window = runWindow();
        }
        if (window < 0) {
            std::fprintf(stderr, "the AVI maker did not finish its film\n");
            return 1;
        }
        // Without ffmpeg there is nothing to compare, which ends the run with 0 rather than as a
        // failure.
        if (program < 0) {
            std::printf("ffmpeg: not run\n");
            return 0;
        }
        // The divisor is at least 1 ms, so a zero time cannot divide by zero; a window time of 900
        // ms against 600 ms gives 1.50.
        ratios << double(window) / double(std::max<qint64>(program, 1));
        std::printf("pair %d: window %lld ms, ffmpeg %lld ms, ratio %.2f\n", pair + 1, window, program, ratios.last());
    }
    std::sort(ratios.begin(), ratios.end());
    // With 7 pairs, index 3 of the sorted ratios is the fourth of seven, the median.
    std::printf("median ratio %.2f; load average after: %s\n", ratios[pairs / 2], loadAverage().constData());
    return 0;
}
