#pragma once
// The copy of a file's old bytes that a rewrite in place keeps until the new bytes are on the
// disk: a file in the user's cache folder beside a record of the file it belongs to and of the
// bytes the rewrite writes, so that a rewrite cut short by the program's end can be undone at the
// next start, and only then.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <sys/types.h>

namespace qm {

class ReplacementFile;

class InPlaceBackup {
public:
    InPlaceBackup();
    ~InPlaceBackup();
    InPlaceBackup(const InPlaceBackup&) = delete;
    InPlaceBackup& operator=(const InPlaceBackup&) = delete;

    // Keeps `old`, the content of the file `target` (whose permissions are `mode`), readable by
    // no one the file itself does not let read it, and then the record naming `target` and
    // `written`, what the rewrite puts there. Both stay locked while this object lives: a start
    // of the program leaves a live rewrite's backup alone. Fails with the reason when either
    // could not be written.
    FileResult<> Keep(const QString& target, const QByteArray& old, const QByteArray& written, mode_t mode);
    // Removes the record and then the copy: the rewrite is complete.
    void Drop();
    // The copy's file.
    const QString& Path() const { return copy; }

private:
    QString copy;
    QString record;
    std::unique_ptr<ReplacementFile> copyFile, recordFile;
};

// What a start finds of a rewrite that never finished, from the file's bytes now, its old bytes
// and (where known) those the rewrite was writing.
enum class InterruptedFile {
    Untouched,  // nothing to do: the file holds its old bytes, or all of the new ones
    Cut,        // as the rewrite left it, some of each: the old bytes go back
    Changed,    // changed since by something else: it stays, and the old bytes are kept beside it
};
InterruptedFile JudgeInterrupted(const QByteArray& now, const QByteArray& old, const QByteArray* written);

// For every rewrite in place that a program which has ended never finished: puts the old bytes
// back where the file is as the rewrite left it; where it has been changed since, keeps them in a
// file of their own and leaves the file as it is; and tells the user which files it put back or
// kept, and where.
void RestoreInterruptedWrites();

} // namespace qm
