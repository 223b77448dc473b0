#pragma once
// The snippet manager's library: one snippet a file in the folder "snippets" of the data folder.
// A snippet file holds the snippet's text (CR LF line ends) followed by one CR LF.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

// The snippets folder of `dataFolder`.
QString SnippetsFolder(const QString& dataFolder);

// Gets the snippets folder ready. When the data folder has none, a folder "snippets" that an
// older copy left in `programFolder` moves into it; when it still has none, a new folder is made
// with the sample snippets. An existing folder is left as it is. Returns what went wrong, one
// line each; empty when nothing did.
QString PrepareSnippetsFolder(const QString& programFolder, const QString& dataFolder);

// The names of the files in `folder`, in name order without regard to letter case.
QStringList SnippetFiles(const QString& folder);

// The largest snippet file that is read.
inline constexpr qint64 MaxSnippetSize = 16 << 20;
// The snippet a file holds: its text less the final CR LF. No result when it cannot be read, is
// no regular file or is larger than MaxSnippetSize.
std::optional<QString> ReadSnippet(const QString& path);
// Writes the snippet followed by CR LF in place of the file; false when that failed.
bool WriteSnippet(const QString& path, const QString& text);

} // namespace qm
