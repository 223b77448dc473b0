#pragma once
// How a code window's text becomes a file and back, and the small text files of the data folder.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace qm {

// A code file holds the text without its trailing line ends, followed by one CR LF.
QByteArray CodeFileBytes(const QByteArray& text);
// The text of a code file: the file's bytes less one final CR LF (bytes handed over are not copied).
QByteArray CodeFileText(QByteArray fileBytes);

// The largest code file a code window opens: 256 MiB. The editing component addresses its text
// with 32-bit positions (2 GiB at most) and keeps a style byte beside each text byte, and a load
// holds the file's bytes twice on the way in; at this size a load stays near a gigabyte of memory
// and far below what the component can address, while the largest real programs take a few tens
// of megabytes.
constexpr qint64 MaxCodeFileSize = qint64(256) << 20;
// Refuses `path`, with the message the user sees, when it is larger than MaxCodeFileSize, judged
// from its size before anything is read.
FileResult<> CheckOpenSize(const QString& path);
// Refuses, with the message the user sees, to write `size` bytes as the code file `path` when they
// are more than MaxCodeFileSize: what the program saves, it opens again.
FileResult<> CheckSaveSize(const QString& path, qint64 size);
// Refuses, with the message the user sees, a name that cannot be opened because it was not valid
// in the system's character encoding (its undecodable bytes arrive as U+FFFD).
FileResult<> CheckNameEncoding(const QString& path);

// The programmer's comments block for new programs.
QString GetComments();
// The snippet library: the data folder's "snippets.bas", or the file whose name differs from it only
// in letter case; empty when there is neither.
QString SnippetLibraryPath();
// Makes sure the snippet library exists in the data folder.
void CheckSnippetFiles();
// Moves `name` from the program's folder into the data folder when only the former holds it.
void MoveOnceIntoDataFolder(const QString& name);

} // namespace qm
