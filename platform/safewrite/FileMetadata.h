#pragma once
// What a file keeps when a new file takes its place: owner, group, permissions, extended
// attributes and access lists. A file that cannot keep them that way is rewritten in place.
#include <QByteArray>
#include <sys/stat.h>

namespace qm {

// Whether a new file renamed over the file `st` describes could stand for it: a file with more
// than one name would lose the others to a rename, so it is rewritten where it stands.
bool MayBeReplaced(const struct stat& st);

// Gives the new file behind `fd` what the old file `name` in `folder` (described by `st`) has: its owner
// and group, its extended attributes (its access list among them, and none where it has none,
// whatever list the folder gives new files) and its permissions without the set-user and
// set-group marks, which a rewritten file must not carry. False when any of it could not be given
// (another user's file, a group this user is not in): the old file is then rewritten in place
// instead, which keeps all of it.
bool GiveMetadata(int folder, const QByteArray& name, const struct stat& st, int fd);

// The permissions a rewritten file keeps: its own, without the set-user and set-group marks.
mode_t RewrittenMode(const struct stat& st);

} // namespace qm
