#pragma once
// What a start does about the rewrites in place (see InPlaceBackup.h) that a program which has
// ended never finished.
#include <QByteArray>
#include <QList>
#include <QStringList>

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

// What a start does about the saves that a program which has ended never finished keeps three
// rules, whatever it finds in the cache folder:
// - No start deletes bytes that exist nowhere else: a record, a temporary or a copy goes only
//   once the file, or a kept copy that the message names, holds those bytes. (A temporary that a
//   save never wrote whole holds no text of the user's: the file still holds what it did.)
// - What a start keeps, it tells until the user has seen it, whatever other start runs beside it.
// - Nothing in the cache can stop a start: what is no file of ours, or larger than a save
//   writes, is read no further, and is told as unreadable.
//
// For every rewrite in place that a program which has ended never finished, in the backups of a
// cache folder that is this user's alone: puts the old bytes back where the file is as the
// rewrite left it, is this user's, and is the very file the record names, reached through no
// link and no folder another user may change; anything else it leaves as it is, and keeps the old
// bytes in a file of their own in the cache folder; keeps the text the rewrite was saving there
// too wherever the file does not hold it; and gives what it did, and where, in a report for the
// user, which holds what it tells until the user has seen it. Then removes the temporaries that
// ended saves left (see TemporaryRecord.h), once the whole text one holds is kept in the same way;
// one it may not remove (its folder is open to another user) stays, named beside the kept text.
class RecoveryReport;
RecoveryReport RestoreInterruptedWrites();

// What a start's recovery tells the user, which the start shows. What this start and ended ones
// kept stays on the disk, held so that no other start tells it meanwhile, until Seen(): a start
// that ends before, or leaves the report unseen, leaves it to the next start.
class [[nodiscard]] RecoveryReport {
public:
    ~RecoveryReport();
    RecoveryReport(const RecoveryReport&) = delete;
    RecoveryReport& operator=(const RecoveryReport&) = delete;

    // The messages, each for a box of its own with the warning symbol, in the order they are
    // shown; none where there is nothing to tell.
    const QStringList& Messages() const { return messages; }
    // The user has seen the messages: what they tell of goes from the disk.
    void Seen();

private:
    friend RecoveryReport RestoreInterruptedWrites();
    RecoveryReport(QStringList messages, QList<int> held, QStringList heldPaths);

    QStringList messages;
    QList<int> held;  // the reports told, locked
    QStringList heldPaths;
};

} // namespace qm
