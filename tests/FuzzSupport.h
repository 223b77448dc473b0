#pragma once
// What the fuzz targets (fuzz_*.cpp; see qm_add_fuzz) share: the application object that the
// readers expect, the input as bytes, and the input as a file for readers that take a path.
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qm::fuzz {

// Makes the application object once (a QGuiApplication for readers that ask the desktop for
// colours or fonts, offscreen unless told otherwise); the process keeps it until it ends.
template <class Application = QCoreApplication>
void StartApplication(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!QCoreApplication::instance())
        new Application(*argc, *argv);
}

// The start of a target that needs only the application object: QM_FUZZ_START(QGuiApplication).
#define QM_FUZZ_START(Application)                                                                \
    extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)                                   \
    {                                                                                              \
        qm::fuzz::StartApplication<Application>(argc, argv);                                       \
        return 0;                                                                                  \
    }

// The input as bytes.
inline QByteArray Bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// The input's own bytes, not copied: a read past their end is a read past libFuzzer's block,
// which the address sanitizer catches (a copy would end in a terminating zero of its own).
inline QByteArray RawBytes(const uint8_t* data, size_t size)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A folder of this run, in memory where the system has one; the input files go there.
inline const QTemporaryDir& RunFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/qm-fuzz-XXXXXX")
                                          : QDir::tempPath() + QStringLiteral("/qm-fuzz-XXXXXX"));
    if (!folder.isValid())
        std::abort();
    return folder;
}

// Writes the input to `path` in place of what was there and returns the path: straight from the
// input's own bytes, with no copy of them and no buffer of the file's.
inline QString WriteInput(const QString& path, const uint8_t* data, size_t size)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
        file.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
        std::abort();
    return path;
}

// The input as the file `name` of the run folder.
inline QString InputFile(const QString& name, const uint8_t* data, size_t size)
{
    return WriteInput(RunFolder().filePath(name), data, size);
}

// Counts an outcome of code the fuzzer does not see as coverage it watches. The toolkit's readers
// are not built for the fuzzer, which sees only the few branches of ours around them and would
// drop every input that differs only in what they make of it; a short text of that (the kind of
// file, the failure given, the form of the pixels) marks a counter libFuzzer watches as it watches
// code, so an input with an outcome not seen before is kept and grown.
inline void CountOutcome(const QByteArray& outcome)
{
    [[gnu::used, gnu::section("__libfuzzer_extra_counters")]] static uint8_t counters[4096];
    counters[qHash(outcome, 0) % sizeof counters] = 1;
}

// Ends the run as a fault, saying what failed, when a check on what was read does not hold
// (libFuzzer keeps the input).
inline void Require(bool holds, const char* what)
{
    if (holds)
        return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

} // namespace qm::fuzz
