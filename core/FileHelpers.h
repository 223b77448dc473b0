#pragma once
// Small file, folder and shell helpers used throughout the program. They hold no state.
#include "platform/FileResult.h"

#include <QString>

namespace qm {

inline const QString CRLF = QStringLiteral("\r\n");

// Copies source over target, overwriting without a question; done when the target now holds the
// source's bytes. A failure's reason is the message the user is shown (CopyFailure).
FileResult<> CopyAFile(const QString& source, const QString& target);
// The failure of a copy of `source`: "Error occurred copying file." and the source's path.
FileFailure CopyFailure(const QString& source);
// Moves source to target, replacing an existing target in one step; a failure leaves an
// existing target as it was.
FileResult<> MoveAFile(const QString& source, const QString& target);
// Renames source to target the same way; a failure's reason is the message the user is shown
// (RenameFailure).
FileResult<> RenameAFile(const QString& source, const QString& target);
// The failure of a rename of `source`: "Error occurred renaming file." and the source's path.
FileFailure RenameFailure(const QString& source);

// The open dialog for existing files: "" when cancelled, else the chosen file's path; with
// `multiSelect`, several files can be chosen, which give their folder and then each name, separated
// by NUL characters.
QString ShowOpenDialog(const QString& filter, const QString& initialFolder, bool multiSelect, bool longNames,
                       const QString& defaultExt);
// The one existing file an open dialog's answer names: "" for a cancel, for a choice of several
// files (which names none) and for a file that is gone.
QString ChosenFile(const QString& answer);
// The save dialog, its name box starting as "untitled." and `ext`; "" when cancelled.
QString ShowSaveDialog(const QString& filter, const QString& initialFolder, const QString& ext);
// A folder browser; "" when cancelled.
QString BrowseForFolder();

// The per-user data folder, created when missing; fails with the reason when it cannot be created.
FileResult<QString> GetDataFolder();

// Whether two paths name one file: when both exist, whether they lead to the same file on the same
// device (through links, and for a file's other names); by their clean absolute forms otherwise.
bool SameFile(const QString& a, const QString& b);

// The short and long forms of an existing path; "error" when there is none.
QString GetShortPath(const QString& path);
QString GetLongPath(const QString& path);

// Writes the embedded resource `id` (type "CUSTOM") to `path`, byte for byte, unless the file
// already holds exactly those bytes; a failure's reason is the message the user is shown.
FileResult<> SaveResItemToDisk(int id, const QString& type, const QString& path);

} // namespace qm
