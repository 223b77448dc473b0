#pragma once
// The snippet manager's library: one snippet a file in the folder "snippets" of the data folder.
// A snippet file holds the snippet's text (CR LF line ends) followed by one CR LF.
#include "platform/FileResult.h"

#include <QString>
#include <QStringList>

namespace qm {

// The snippets folder of `dataFolder`.
QString SnippetsFolder(const QString& dataFolder);

// Gets the snippets folder ready. When the data folder has none, a folder "snippets" that an
// older copy left in `programFolder` moves into it; when it still has none, a new folder is made
// with the sample snippets. An existing folder is left as it is. A failure says what went wrong,
// one line each.
FileResult<> PrepareSnippetsFolder(const QString& programFolder, const QString& dataFolder);

// The names of the files in `folder`, in name order without regard to letter case.
QStringList SnippetFiles(const QString& folder);

// The largest snippet file that is read.
inline constexpr qint64 MaxSnippetSize = 16 << 20;
// The snippet a file holds: its text less the final CR LF. A failure when it cannot be read, is
// no regular file or is larger than MaxSnippetSize.
FileResult<QString> ReadSnippet(const QString& path);
// Writes the snippet followed by CR LF in place of the file.
FileResult<> WriteSnippet(const QString& path, const QString& text);

} // namespace qm
