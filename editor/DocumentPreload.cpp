#include "editor/DocumentPreload.h"

#include "core/CodeFiles.h"

#include <QFile>
#include <future>
#include <utility>
#include <memory>
#include <vector>
#include <Qsci/qsciscintillabase.h>

namespace qm {

// The editing component's interface for filling a document that no view shows yet, on any
// thread (SCI_CREATELOADER); it holds one reference to the document. It stays outside the
// anonymous namespace: the compiler would take a class only this file can see for one that
// nothing implements.
class DocumentLoader {
public:
    virtual int Release() = 0;
    virtual int AddData(const char* data, std::ptrdiff_t length) = 0;  // 0 when all went in
    virtual void* ConvertToDocument() = 0;

protected:
    ~DocumentLoader() = default;
};

namespace {
DocumentLoader* AsLoader(void* loader)
{
    return static_cast<DocumentLoader*>(loader);
}

struct Pending {
    QString path;
    std::future<std::optional<PreloadedDocument>> result;
    // Kept after `result`, so it goes first: a read still waiting for its document then ends.
    std::promise<LoadedDocument> document;
    bool given = false;  // `document` holds its value
};

// Touched by the main thread only; each read hands its document over through its future.
std::vector<Pending>& PendingFiles()
{
    static std::vector<Pending> pending;
    return pending;
}

// The view that makes the empty documents; it is never shown.
std::unique_ptr<QsciScintillaBase>& DocumentMaker()
{
    static std::unique_ptr<QsciScintillaBase> maker;
    return maker;
}

// The first `size` bytes of the file, read in two halves at once when it is large: reading here
// is mostly filling fresh memory, which two threads do in about half the time.
std::optional<QByteArray> ReadBytes(const QString& path, qint64 size)
{
    constexpr qint64 kSplitFrom = qint64(4) << 20;
    QByteArray bytes(size, Qt::Uninitialized);
    const auto readPart = [&path, &bytes](qint64 from, qint64 length) {
        QFile in(path);
        return in.open(QIODevice::ReadOnly) && in.seek(from) && in.read(bytes.data() + from, length) == length;
    };
    const qint64 half = size >= kSplitFrom ? size / 2 : size;
    std::future<bool> second;
    if (half < size)
        second = std::async(std::launch::async, readPart, half, size - half);
    const bool first = readPart(0, half);
    const bool rest = !second.valid() || second.get();
    if (!first || !rest)
        return std::nullopt;
    return bytes;
}

std::optional<PreloadedDocument> Read(const QString& path, std::future<LoadedDocument> empty)
{
    // A file that changes size meanwhile is read short or long; its stamp then no longer
    // matches, and the open reads it afresh.
    const DiskStamp stamp = DiskStamp::Of(path);
    if (!stamp.IsFile())
        return std::nullopt;
    std::optional<QByteArray> bytes = ReadBytes(path, stamp.size);
    if (!bytes)
        return std::nullopt;
    const QByteArray text = CodeFileText(std::move(*bytes));
    LoadedDocument document;
    try {
        document = empty.get();
    } catch (const std::future_error&) {  // the start-up ended first
        return std::nullopt;
    }
    if (!document.Append(text))
        return std::nullopt;
    return PreloadedDocument{stamp, std::move(document)};
}

LoadedDocument EmptyCodeDocument()
{
    auto& maker = DocumentMaker();
    if (!maker)
        maker = std::make_unique<QsciScintillaBase>();
    // Made empty: the component sizes its buffers as the text goes in, on the reading thread.
    LoadedDocument document(reinterpret_cast<void*>(maker->SendScintilla(QsciScintillaBase::SCI_CREATELOADER, 0UL, 0L)));
    // Code windows hold bytes as they are (code page 0). A document indexes its whole text
    // again when its code page changes, so it gets it while it is empty.
    maker->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document.Document());
    maker->SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, 0UL);
    maker->SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, static_cast<void*>(nullptr));
    return document;
}
} // namespace

LoadedDocument& LoadedDocument::operator=(LoadedDocument&& other) noexcept
{
    if (this != &other) {
        if (loader)
            AsLoader(loader)->Release();
        loader = std::exchange(other.loader, nullptr);
    }
    return *this;
}

LoadedDocument::~LoadedDocument()
{
    if (loader)
        AsLoader(loader)->Release();
}

bool LoadedDocument::Append(const QByteArray& text)
{
    return loader && AsLoader(loader)->AddData(text.constData(), text.size()) == 0;
}

void* LoadedDocument::Document() const
{
    return loader ? AsLoader(loader)->ConvertToDocument() : nullptr;
}

void PreloadDocuments(const QStringList& names)
{
    for (const QString& name : names) {
        const QFileInfo info(name);
        if (!info.isFile() || TooLargeToOpen(name))
            continue;
        Pending& pending = PendingFiles().emplace_back();
        pending.path = info.absoluteFilePath();
        pending.result = std::async(std::launch::async, Read, name, pending.document.get_future());
    }
}

void GivePreloadsTheirDocuments()
{
    for (Pending& pending : PendingFiles())
        if (!std::exchange(pending.given, true))
            pending.document.set_value(EmptyCodeDocument());
}

std::optional<PreloadedDocument> TakePreloadedDocument(const QString& path)
{
    auto& pending = PendingFiles();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    for (auto it = pending.begin(); it != pending.end(); ++it) {
        if (it->path != absolute)
            continue;
        GivePreloadsTheirDocuments();
        std::optional<PreloadedDocument> file = it->result.get();
        pending.erase(it);
        if (file && file->stamp == DiskStamp::Of(path))
            return file;
        return std::nullopt;
    }
    return std::nullopt;
}

void DropPreloadedDocuments()
{
    PendingFiles().clear();
    DocumentMaker().reset();
}

} // namespace qm
