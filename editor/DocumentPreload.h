#pragma once
// The code files named on the command line are read, and made into the editing component's
// documents, on threads of their own while the start-up makes its windows: neither a large
// file's read nor the component's indexing of its lines waits on the main thread.
#include "core/DiskStamp.h"

#include <QByteArray>
#include <QStringList>
#include <functional>
#include <future>
#include <optional>
#include <utility>
#include <vector>

class ILoader;
class QsciScintillaBase;

namespace qm {

// One reference to a document of the editing component, given up when the handle goes.
class LoadedDocument {
public:
    LoadedDocument() = default;
    explicit LoadedDocument(ILoader* loader) : loader(loader) {}
    LoadedDocument(LoadedDocument&& other) noexcept : loader(std::exchange(other.loader, nullptr)) {}
    LoadedDocument& operator=(LoadedDocument&& other) noexcept;
    ~LoadedDocument();

    // Adds `text` at the end of a document no view shows yet, on any thread; false when the
    // component could not take it.
    bool Append(const QByteArray& text);
    // The document, as the component's views take it (SCI_SETDOCPOINTER); the handle keeps its
    // own reference, so a view that shows it adds one of its own.
    void* Document() const;

private:
    ILoader* loader = nullptr;
};

// The one view of the editing component that is never shown, made on first use and shared: it
// makes the documents no view shows yet and reaches a document that has no view of its own. It
// goes as the application object goes.
QsciScintillaBase& HiddenView();
// The hidden view, when it has been made and has not gone yet.
QsciScintillaBase* HiddenViewIfMade();

// An empty document of the editing component for a code window's text, made by the view `maker`
// (code page 0, as the code windows hold bytes), to be filled through the handle on any thread.
LoadedDocument EmptyCodeDocument(QsciScintillaBase& maker);

struct PreloadedDocument {
    DiskStamp stamp;  // how the file stood when it was read, from the descriptor it was read through
    LoadedDocument document;
};

// A file's bytes and how it stood when they were read.
struct ReadAheadBytes {
    DiskStamp stamp;
    QByteArray bytes;
};
// A regular file of a size a code window opens, and how it stood, both through one descriptor, so
// the stamp always belongs to the bytes; nothing for anything else or when the read failed. Plain
// system calls that make no QObject: the read-ahead's threads read with it.
std::optional<ReadAheadBytes> ReadAheadFile(const QString& path);

// The read-ahead of the command line's files. The program's entry makes one before it starts any
// thread; the start-up hands it to the code-window manager, whose opens take its documents, and
// has it dropped once the command line's files are open. Its reads make no QObject, so they may
// run before the application object exists without Qt taking one of them for its main thread.
// Used on the main thread only; only its reads run on threads of their own.
class DocumentPreload {
public:
    // Starts reading each of `names` on a thread of its own. A relative name is made absolute here,
    // before its read starts, from the process's working folder: the folder the program was started
    // in, not the frame's current folder.
    // `beforeRead`, when set, runs on each read's thread before it opens its file.
    explicit DocumentPreload(const QStringList& names, std::function<void()> beforeRead = {});
    DocumentPreload(const DocumentPreload&) = delete;
    DocumentPreload& operator=(const DocumentPreload&) = delete;
    // Drops what was not taken and waits for every read.
    ~DocumentPreload();

    // Gives each read its empty document, into which its thread puts the text once read. Needs the
    // application object; a read that has its document already is left as it is.
    void GiveDocuments();
    // The document read for `path`, handed out once, and only while the file at `path` stands as
    // the file that was read did; nothing otherwise, or when its read failed.
    std::optional<PreloadedDocument> Take(const QString& path);
    // Forgets what was not taken, so a later open always reads the file afresh, and waits for
    // every read: afterwards no read holds anything of the editing component.
    void Drop();

private:
    struct Pending {
        QString path;
        std::future<std::optional<PreloadedDocument>> result;
        // Kept after `result`, so it goes first: a read still waiting for its document then ends.
        std::promise<LoadedDocument> document;
        bool given = false;  // `document` holds its value
    };
    std::vector<Pending> pending;  // touched by the main thread only
};

} // namespace qm
