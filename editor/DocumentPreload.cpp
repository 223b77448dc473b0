#include "editor/DocumentPreload.h"

#include "core/CodeFiles.h"
#include "editor/ILoader.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>
#include <QTimeZone>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <Qsci/qsciscintillabase.h>

namespace qm {

namespace {
// Fills `length` bytes at `into` from `fd` at offset `from`; false on an error or on the file's
// end coming first.
bool ReadAheadPart(int fd, char* into, qint64 from, qint64 length)
{
    while (length > 0) {
        const ssize_t got = ::pread(fd, into, std::size_t(length), off_t(from));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        into += got;
        from += got;
        length -= got;
    }
    return true;
}
} // namespace

std::optional<ReadAheadBytes> ReadAheadFile(const QString& path)
{
    // Opened without waiting, so a FIFO's open never blocks. A large file is read in two halves at
    // once: reading here is mostly filling fresh memory, which two threads do in about half the time.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::nullopt;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > MaxCodeFileSize)
        return std::nullopt;
    // In milliseconds, as the file's stamp is taken wherever it is taken by name.
    const qint64 modified = qint64(info.st_mtim.tv_sec) * 1000 + info.st_mtim.tv_nsec / 1000000;
    ReadAheadBytes file{{QDateTime::fromMSecsSinceEpoch(modified, QTimeZone::utc()), qint64(info.st_size)},
                        QByteArray(info.st_size, Qt::Uninitialized)};
    constexpr qint64 kSplitFrom = qint64(4) << 20;
    const qint64 size = file.stamp.size;
    const qint64 half = size >= kSplitFrom ? size / 2 : size;
    char* const data = file.bytes.data();
    std::future<bool> second;
    if (half < size)
        second = std::async(std::launch::async, ReadAheadPart, fd, data + half, half, size - half);
    const bool first = ReadAheadPart(fd, data, 0, half);
    const bool rest = !second.valid() || second.get();
    if (!first || !rest)
        return std::nullopt;
    return file;
}

namespace {
std::optional<PreloadedDocument> ReadAheadDocument(const QString& path, const std::function<void()>& beforeRead,
                                                   std::future<LoadedDocument> empty)
{
    if (beforeRead)
        beforeRead();
    std::optional<ReadAheadBytes> file = ReadAheadFile(path);
    if (!file)
        return std::nullopt;
    const QByteArray text = CodeFileText(std::move(file->bytes));
    LoadedDocument document;
    try {
        document = empty.get();
    } catch (const std::future_error&) {  // the start-up ended first
        return std::nullopt;
    }
    if (!document.Append(text))
        return std::nullopt;
    return PreloadedDocument{file->stamp, std::move(document)};
}

} // namespace

namespace {
QsciScintillaBase* hiddenView = nullptr;
} // namespace

QsciScintillaBase& HiddenView()
{
    if (!hiddenView) {
        hiddenView = new QsciScintillaBase;
        // Nothing listens to it: it tells of no change.
        hiddenView->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0UL);
        qAddPostRoutine([] { delete std::exchange(hiddenView, nullptr); });
    }
    return *hiddenView;
}

QsciScintillaBase* HiddenViewIfMade()
{
    return hiddenView;
}

LoadedDocument EmptyCodeDocument(QsciScintillaBase& maker)
{
    // Made empty: the component sizes its buffers as the text goes in, on the reading thread.
    // Code windows hold bytes as they are (code page 0). A document indexes its whole text again
    // when its code page changes, so it is made with it.
    LoadedDocument document(
        reinterpret_cast<ILoader*>(maker.SendScintilla(QsciScintillaBase::SCI_CREATELOADER, 0UL, kBytesAsTheyAre)));
#ifndef QM_PATCHED_QSCINTILLA
    // The system's component made it UTF-8: the maker shows it while it is empty to set its code
    // page, then goes back to the document it showed, which it would otherwise replace by a new one.
    void* shown = maker.SendScintillaPtrResult(QsciScintillaBase::SCI_GETDOCPOINTER);
    maker.SendScintilla(QsciScintillaBase::SCI_ADDREFDOCUMENT, 0UL, shown);
    maker.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document.Document());
    maker.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, 0UL);
    maker.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, shown);
    maker.SendScintilla(QsciScintillaBase::SCI_RELEASEDOCUMENT, 0UL, shown);
#endif
    return document;
}

LoadedDocument& LoadedDocument::operator=(LoadedDocument&& other) noexcept
{
    if (this != &other) {
        if (loader)
            loader->Release();
        loader = std::exchange(other.loader, nullptr);
    }
    return *this;
}

LoadedDocument::~LoadedDocument()
{
    if (loader)
        loader->Release();
}

bool LoadedDocument::Append(const QByteArray& text)
{
    return loader && loader->AddData(text.constData(), text.size()) == 0;
}

void* LoadedDocument::Document() const
{
    return loader ? loader->ConvertToDocument() : nullptr;
}

DocumentPreload::DocumentPreload(const QStringList& names, std::function<void()> beforeRead)
{
    pending.reserve(names.size());
    for (const QString& name : names) {
        Pending& file = pending.emplace_back();
        file.path = QFileInfo(name).absoluteFilePath();
        file.result = std::async(std::launch::async, ReadAheadDocument, file.path, beforeRead, file.document.get_future());
    }
}

DocumentPreload::~DocumentPreload()
{
    Drop();
}

void DocumentPreload::GiveDocuments()
{
    // The documents keep references of their own.
    for (Pending& file : pending)
        if (!std::exchange(file.given, true))
            file.document.set_value(EmptyCodeDocument(HiddenView()));
}

std::optional<PreloadedDocument> DocumentPreload::Take(const QString& path)
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const auto it = std::find_if(pending.begin(), pending.end(), [&](const Pending& file) { return file.path == absolute; });
    if (it == pending.end())
        return std::nullopt;
    GiveDocuments();
    std::optional<PreloadedDocument> file = it->result.get();
    pending.erase(it);
    if (file && file->stamp == DiskStamp::Of(absolute))
        return file;
    return std::nullopt;
}

void DocumentPreload::Drop()
{
    pending.clear();
}

} // namespace qm
