#pragma once
// The user's cache folder, which holds what the program makes for its own use: the backups of
// rewrites in place, the records of its temporaries, the texts a start keeps, and the pages of its
// help that the desktop's browser shows; and the one way every folder the program keeps for its
// own use is made (the data, cache and settings folders, the desktop's), which never makes or
// takes one in another user's home.
#include "platform/FileResult.h"

#include <QString>
#include <sys/stat.h>

namespace qm {

QString BackupCacheFolder();

// Makes `folder`, a folder the program keeps for its own use, where it is missing, with the folders
// it needs above it (each with `mode`, less the umask). Never makes or uses a folder below a folder
// of another user's (a home that is not this user's, which root may be started with): fails with
// the reason there, where it cannot be made, or where it is another user's.
FileResult<> MakeOwnFolder(const QString& folder, mode_t mode = 0777);

// Makes `folder` (the cache folder or one in it) as MakeOwnFolder does, each new folder private to
// this user, and never through a link. Fails with the reason where it cannot be made, or is not
// this user's alone.
FileResult<> MakeCacheFolder(const QString& folder);

// Why the file or folder `st` describes, named `what` in the answer, is not this user's alone
// (another user's, or one others may change); empty where it is.
QString NotOwnBecause(const struct stat& st, const QString& what);

// Why the existing `folder` is not this user's alone (a link, no folder, another user's, one
// others may change); empty where it is.
QString NotPrivateBecause(const QString& folder);

} // namespace qm
