// Feeds mutated icon files, programs and palette files to their readers: built with the address
// sanitizer (target imaging_fuzz), it stops at the first read outside a buffer. Each reader gets
// the given number of inputs (100,000 by default), mutated from the test fixtures.
#include "imaging/IconDirectory.h"
#include "imaging/IconFile.h"
#include "imaging/IconLibrary.h"
#include "imaging/cPalette.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

using namespace qm;

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Mutations that reach a reader's checks: numbers at the places the seed has structure (its
// non-zero bytes), boundary values, cuts, growth and copied stretches.
class Mutator {
public:
    explicit Mutator(quint32 seed) : m_random(seed) {}

    QByteArray Mutate(const QByteArray& seed)
    {
        QByteArray data = seed;
        const int steps = 1 + int(m_random.bounded(6));
        for (int i = 0; i < steps; ++i)
            Step(data);
        return data;
    }

private:
    qsizetype Offset(const QByteArray& data)
    {
        if (data.isEmpty())
            return 0;
        // Half the time a byte that is not zero: where headers and numbers stand.
        for (int tries = 0; tries < 8 && m_random.bounded(2); ++tries) {
            const qsizetype at = qsizetype(m_random.bounded(quint32(data.size())));
            if (data[at] != 0)
                return at;
        }
        return qsizetype(m_random.bounded(quint32(data.size())));
    }

    void Step(QByteArray& data)
    {
        static const quint32 boundaries[] = {0, 1, 2, 0x7f, 0x80, 0xff, 0x100, 0x7fff, 0x8000, 0xffff,
                                             0x10000, 0x7fffffff, 0x80000000, 0xffffffff, 40, 32, 64, 16};
        const qsizetype at = Offset(data);
        switch (m_random.bounded(8)) {
        case 0:
            if (!data.isEmpty())
                data[at] = char(data[at] ^ (1 << m_random.bounded(8)));
            break;
        case 1:
            if (!data.isEmpty())
                data[at] = char(m_random.bounded(256));
            break;
        case 2:
        case 3: {
            const quint32 v = boundaries[m_random.bounded(int(std::size(boundaries)))] +
                              (m_random.bounded(4) ? 0 : quint32(m_random.bounded(5)) - 2);
            const int width = m_random.bounded(2) ? 4 : 2;
            for (int k = 0; k < width && at + k < data.size(); ++k)
                data[at + k] = char(v >> (8 * k));
            break;
        }
        case 4:
            data.truncate(qsizetype(m_random.bounded(quint32(data.size() + 1))));
            break;
        case 5:
            data.append(QByteArray(int(m_random.bounded(64)), char(m_random.bounded(256))));
            break;
        case 6:
            if (data.size() > 8) {
                const qsizetype from = Offset(data);
                const qsizetype length = qMin<qsizetype>(qsizetype(m_random.bounded(32)), data.size() - from);
                data.replace(at, qMin(length, data.size() - at), data.mid(from, length));
            }
            break;
        default:
            if (!data.isEmpty())
                data.remove(at, qMin<qsizetype>(qsizetype(1 + m_random.bounded(16)), data.size() - at));
            break;
        }
    }

    QRandomGenerator m_random;
};

// Reads every icon of a file as the editor would.
int ReadIcons(QByteArrayView file, IconDirectory (*reader)(QByteArrayView))
{
    const IconDirectory directory = reader(file);
    int images = 0;
    for (int i = 0; i < directory.icons.size() && i < 64; ++i) {
        const QVector<IconEntry> entries = IconLibrary::Preferred(IconImagesOf(file, directory, i));
        for (int k = 0; k < entries.size() && k < 8; ++k) {
            const FileBlock& b = entries[k].data;
            if (b.offset >= 0 && b.size >= 0 && b.offset <= file.size() && b.size <= file.size() - b.offset)
                images += !DecodeIconImage(file.sliced(b.offset, b.size)).image.isNull();
        }
    }
    return images;
}

bool Run(const char* what, const QVector<QByteArray>& seeds, int rounds, quint32 seed,
         const std::function<void(const QByteArray&)>& read)
{
    Mutator mutator(seed);
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < rounds; ++i)
        read(mutator.Mutate(seeds[i % seeds.size()]));
    std::printf("%-24s %7d inputs  %8.1f s\n", what, rounds, clock.elapsed() / 1000.0);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? QByteArray(argv[1]).toInt() : 100000;
    const QString fixtures = QStringLiteral(QM_FIXTURES);
    const QByteArray editor = ReadAll(fixtures + "/editor16.ico"), several = ReadAll(fixtures + "/several.ico");
    const QByteArray dll = ReadAll(fixtures + "/icons.dll"), dll32 = ReadAll(fixtures + "/icons32.dll"),
                     icl = ReadAll(fixtures + "/icons.icl");
    if (editor.isEmpty() || several.isEmpty() || dll.isEmpty() || dll32.isEmpty() || icl.isEmpty()) {
        std::printf("fixtures missing in %s\n", qPrintable(fixtures));
        return 1;
    }

    Run("icon files", {editor, several}, rounds, 1, [](const QByteArray& data) {
        ReadIcons(data, ReadIconFileDirectory);
    });
    Run("programs and libraries", {dll, dll32, icl}, rounds, 2, [](const QByteArray& data) {
        ReadIcons(data, ReadProgramIconDirectory);
    });

    // Palette files go through the file system; a small file each time, in memory where it can be.
    QTemporaryDir dir(QFileInfo("/dev/shm").isWritable() ? QStringLiteral("/dev/shm/qm-fuzz-XXXXXX")
                                                               : QDir::tempPath() + "/qm-fuzz-XXXXXX");
    const QString path = dir.filePath("p.pal");
    cPalette sample;
    sample.CreateWebSafe();
    sample.Save(path, 0);
    const QByteArray binary = ReadAll(path);
    sample.SaveToJASCFile(path);
    const QByteArray text = ReadAll(path);
    Run("palette files", {binary, text, binary + binary}, rounds, 3, [&path](const QByteArray& data) {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return;
        f.write(data);
        f.close();
        cPalette pal;
        int32_t position = 0;
        while (pal.Load(path, position)) {
        }
        pal.LoadFromJASCFile(path);
    });
    std::printf("no faults found\n");
    return 0;
}
