#pragma once
// The code files named on the command line are read, and made into the editing component's
// documents, on threads of their own while the start-up makes its windows: neither a large
// file's read nor the component's indexing of its lines waits on the main thread.
#include "core/DiskStamp.h"

#include <QByteArray>
#include <QStringList>
#include <optional>
#include <utility>

namespace qm {

// One reference to a document of the editing component, given up when the handle goes.
class LoadedDocument {
public:
    LoadedDocument() = default;
    explicit LoadedDocument(void* loader) : loader(loader) {}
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
    void* loader = nullptr;
};

struct PreloadedDocument {
    DiskStamp stamp;  // how the file stood just before it was read
    LoadedDocument document;
};

// Starts reading each of `names` that is a file of a size that opens; it needs no application
// object, so the reads can start before the program's libraries are set up.
void PreloadDocuments(const QStringList& names);
// Gives each read its empty document, into which its thread puts the text once read. Needs the
// application object; a read that has its document already is left as it is.
void GivePreloadsTheirDocuments();
// The document read for `path`, handed out once, and only while the file still stands as it did
// when it was read; nothing otherwise, or when its read failed.
std::optional<PreloadedDocument> TakePreloadedDocument(const QString& path);
// Forgets what the start-up did not take, so a later open always reads the file afresh.
void DropPreloadedDocuments();

} // namespace qm
