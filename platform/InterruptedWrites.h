#pragma once
// What a start does about the rewrites in place (see InPlaceBackup.h) that a program which has
// ended never finished.
#include <QByteArray>

namespace qm {

// What a start finds of a rewrite that never finished, from the file's bytes now, its old bytes
// and (where known) those the rewrite was writing.
enum class InterruptedFile {
    Old,      // the file holds its old bytes: the rewrite never began, or was undone
    New,      // the file holds all of the new bytes
    Cut,      // as the rewrite (or a restore of it) left it, some of each: the old bytes go back
    Changed,  // changed since by something else: it stays, and the old bytes are kept apart
};
// Only the states the writes themselves leave count as cut, in the order they write: from the
// start, the old bytes up to where a restore was stopped, the new bytes up to where the rewrite
// was stopped, then the old bytes to their end; as long as the old bytes, or as far as the new
// ones reached beyond them.
InterruptedFile JudgeInterrupted(const QByteArray& now, const QByteArray& old, const QByteArray* written);

// For every rewrite in place that a program which has ended never finished, in the backups of a
// cache folder that is this user's alone: puts the old bytes back where the file is as the
// rewrite left it, is this user's, and is the very file the record names, reached through no
// link and no folder another user may change; anything else it leaves as it is, and keeps the old
// bytes in a file of their own in the cache folder; keeps the text the rewrite was saving there
// too wherever the file does not hold it; and tells the user what it did, and where, until the
// message has been shown. Then removes the temporaries that ended saves left (see
// TemporaryRecord.h).
void RestoreInterruptedWrites();

} // namespace qm
