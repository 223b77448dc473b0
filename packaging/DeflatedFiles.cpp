/*
 * Deflates many files in parallel and then serves them to libzip as ready-made entries. Worker
 * threads take file indexes from a shared atomic counter. Each worker writes a raw deflate stream
 * into a work file and fills in the file's size, CRC, date and stored flag. The calling thread
 * polls a latch and reports progress until every worker has finished. ReadDeflated later hands
 * libzip either the original bytes or the stream, with a stat built from those fields.
 */
#include "packaging/DeflatedFiles.h"

#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>
#include <zlib.h>

namespace qm {

namespace {

constexpr int Level = 6;
// Each worker holds two buffers of this size, one for input and one for output.
constexpr qsizetype Chunk = 256 * 1024;

// Deflates one file, adding the bytes it reads to `read`.
void Deflate(DeflatedFile& f, std::atomic<quint64>& read)
{
    QFile in(f.path);
    QFile out(f.streamPath);
    if (!in.open(QIODevice::ReadOnly)) {
        f.error = in.errorString();
        return;
    }
    if (!out.open(QIODevice::WriteOnly)) {
        f.error = out.errorString();
        return;
    }
    f.modified = QFileInfo(in).lastModified();
    z_stream z{};
    // Negative window bits give a raw deflate stream with no zlib header or trailer, which is what
    // a zip entry holds, so the CRC is computed separately below.
    if (deflateInit2(&z, Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        f.error = QStringLiteral("out of memory");
        return;
    }
    QByteArray input(Chunk, Qt::Uninitialized);
    QByteArray output(Chunk, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH && f.error.isEmpty()) {
        const qint64 got = in.read(input.data(), input.size());
        if (got < 0) {
            f.error = in.errorString();
            break;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(input.constData()), uInt(got));
        f.size += quint64(got);
        read += quint64(got);
        // The end of the file shows as a read of 0 bytes, which is then deflated with Z_FINISH and
        // ends the outer loop; an empty file makes one pass that writes only the end of the
        // stream.
        flush = got == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = reinterpret_cast<Bytef*>(input.data());
        z.avail_in = uInt(got);
        // A full output buffer means deflate may still hold output, so the loop repeats until it
        // leaves room; the break leaves only this loop, and the outer condition then sees the
        // error.
        do {
            z.next_out = reinterpret_cast<Bytef*>(output.data());
            z.avail_out = uInt(output.size());
            deflate(&z, flush);
            const qint64 produced = output.size() - z.avail_out;
            if (out.write(output.constData(), produced) != produced) {
                f.error = out.errorString();
                break;
            }
        } while (z.avail_out == 0);
    }
    f.compressedSize = z.total_out;
    f.crc = quint32(crc);
    // Equal sizes count as not smaller: a 1000-byte file that deflates to 1000 or 1010 bytes is
    // stored, and the archive reads the original path.
    f.stored = f.compressedSize >= f.size;
    deflateEnd(&z);
    // Writes are buffered, so a failed final write shows up only at the flush.
    if (f.error.isEmpty() && !out.flush())
        f.error = out.errorString();
}

// The code is kept in zipError so that a later ZIP_SOURCE_ERROR call can report it; -1 is libzip's
// failure return.
zip_int64_t Fail(DeflatedFile& f, int code)
{
    zip_error_set(&f.zipError, code, 0);
    return -1;
}

zip_int64_t ReadDeflated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command)
{
    auto& f = *static_cast<DeflatedFile*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN:
        f.reader = std::make_unique<QFile>(f.stored ? f.path : f.streamPath);
        return f.reader->open(QIODevice::ReadOnly) ? 0 : Fail(f, ZIP_ER_OPEN);
    case ZIP_SOURCE_READ: {
        // Each call returns at most 1 GiB; libzip calls again for the rest, and a return of 0
        // marks the end.
        const qint64 read = f.reader->read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(length, 1 << 30)));
        return read < 0 ? Fail(f, ZIP_ER_READ) : read;
    }
    case ZIP_SOURCE_CLOSE:
        f.reader.reset();
        return 0;
    case ZIP_SOURCE_STAT: {
        // The macro returns null and sets the error when libzip's buffer is too small for a
        // zip_stat_t.
        auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &f.zipError);
        if (!st)
            return -1;
        zip_stat_init(st);
        // Size, compressed size, CRC and method together describe the data as already in its final
        // form.
        st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_COMP_METHOD | ZIP_STAT_MTIME;
        st->size = f.size;
        st->comp_size = f.stored ? f.size : f.compressedSize;
        st->crc = f.crc;
        st->comp_method = f.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE;
        st->mtime = time_t(f.modified.toSecsSinceEpoch());
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR:
        return zip_error_to_data(&f.zipError, data, length);
    case ZIP_SOURCE_FREE:
        zip_error_fini(&f.zipError);
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        // Seeking, telling and every other command are refused, matching the bitmap above.
        return Fail(f, ZIP_ER_OPNOTSUPP);
    }
}

} // namespace

std::vector<std::unique_ptr<DeflatedFile>> DeflateFiles(const QStringList& paths, const QString& workFolder,
                                                        const std::function<void(double done)>& between)
{
    std::vector<std::unique_ptr<DeflatedFile>> files;
    quint64 total = 0;
    for (qsizetype i = 0; i < paths.size(); ++i) {
        files.push_back(std::make_unique<DeflatedFile>());
        files.back()->path = paths[i];
        // Work files are named by index, so two paths with the same file name never share a work
        // file.
        files.back()->streamPath = workFolder + "/" + QString::number(i);
        zip_error_init(&files.back()->zipError);
        total += quint64(std::max<qint64>(QFileInfo(paths[i]).size(), 0));
    }
    // With 8 processors and 3 files this gives 3 workers; with no paths it gives 1 worker, which
    // finds nothing to do.
    const int workers = std::clamp(QThread::idealThreadCount(), 1, int(std::max<qsizetype>(paths.size(), 1)));
    std::atomic<std::size_t> next{0};
    std::atomic<quint64> read{0};
    std::latch done(workers);
    std::vector<std::jthread> threads;
    for (int w = 0; w < workers; ++w)
        threads.emplace_back([&] {
            // The atomic post-increment gives each index to exactly one worker; an index past the
            // end stops that worker.
            for (std::size_t i; (i = next++) < files.size();)
                Deflate(*files[i], read);
            done.count_down();
        });
    // A file may have grown since its size was taken, so the share stops at the whole.
    const auto share = [&] { return total == 0 ? 0.0 : std::min(1.0, double(read) / double(total)); };
    between(share());
    // All deflating is done by the workers; this thread only polls, and the jthreads are joined
    // when the function returns.
    while (!done.try_wait()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        between(share());
    }
    return files;
}

zip_source_t* DeflatedSource(zip_t* archive, DeflatedFile& file)
{
    return zip_source_function(archive, ReadDeflated, &file);
}

} // namespace qm
