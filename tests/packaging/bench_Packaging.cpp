// Times packaging a program with 200 added files of 100 MB in all into the package folder and its
// archive, beside `zip -r` on the same files. Not part of the tests.
#include "PackageFixture.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <algorithm>
#include <cstdio>

using namespace qm;

namespace {

// Half a megabyte that compresses about as well as program data does: runs of text and numbers
// mixed with random bytes.
QByteArray SampleData(int seed)
{
    QRandomGenerator random{quint32(seed)};
    QByteArray data;
    data.reserve(512 * 1024);
    while (data.size() < 512 * 1024) {
        if (random.bounded(4) == 0) {
            for (int i = 0; i < 256; ++i)
                data.append(char(random.bounded(256)));
        } else {
            data.append("record " + QByteArray::number(random.bounded(100000)) + " value="
                        + QByteArray::number(random.generateDouble() * 1000, 'f', 3) + " name=item"
                        + QByteArray::number(data.size() % 977) + "\r\n");
        }
    }
    data.resize(512 * 1024);
    return data;
}

} // namespace

int main(int argc, char** argv)
{
    test::IsolateHome();
    QApplication app(argc, argv);
    test::PackageFixture f(2);
    QStringList names;
    for (int i = 0; i < 200; ++i) {
        names.append(QStringLiteral("data%1.bin").arg(i, 3, 10, QChar('0')));
        test::WriteFile(f.U + "data/" + names.last(), SampleData(i));
    }

    // Each side runs three times, in turn; the fastest run of each counts, since the machine may
    // be busy with other work.
    double packaging = 1e9;
    double reference = 1e9;
    for (int round = 0; round < 3; ++round) {
        frmPackage w(f.T + "game.tkn", &QDir::currentPath, {});
        if (!w.Form_Load())
            return 1;
        w.show();
        for (const QString& name : names)
            test::AddToPackage(w, f.U + "data", name);
        w.chkZip->setChecked(true);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbNo);
        QElapsedTimer t;
        t.start();
        w.cmdOkay_Click();
        packaging = std::min(packaging, t.nsecsElapsed() / 1e9);
        if (boxes.shown.size() != 2 || !boxes.shown[0].text.endsWith("Created Successfully")) {
            std::printf("packaging failed: %s\n", qPrintable(boxes.shown.value(0).text));
            return 1;
        }

        QFile::remove(f.tmp.filePath("reference.zip"));
        QProcess zip;
        zip.setWorkingDirectory(f.U);
        t.restart();
        zip.start("zip", {"-r", "-q", f.tmp.filePath("reference.zip"), "data"});
        zip.waitForFinished(-1);
        reference = std::min(reference, t.nsecsElapsed() / 1e9);
        if (zip.exitStatus() != QProcess::NormalExit || zip.exitCode() != 0) {
            std::printf("zip -r could not run\n");
            return 1;
        }
    }
    const double ratio = packaging / reference;
    std::printf("package folder and archive, 200 files, 100 MB  %7.2f s  (%.1f MB archive)\n", packaging,
                QFileInfo(f.Package() + "/game.zip").size() / 1e6);
    std::printf("zip -r on the same files                       %7.2f s  (%.1f MB archive)\n", reference,
                QFileInfo(f.tmp.filePath("reference.zip")).size() / 1e6);
    std::printf("ratio %.2f (target at most 1.2): %s\n", ratio, ratio <= 1.2 ? "met" : "NOT met");
    return 0;
}
