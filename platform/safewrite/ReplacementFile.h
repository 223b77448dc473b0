#pragma once
// A new file that takes the place of an existing one whole: written beside it under a name of its
// own, then renamed over it once every byte is written (and, when asked, on the disk).
#include "platform/FileResult.h"
#include "platform/safewrite/TemporaryRecord.h"
#include "platform/safewrite/WriteTarget.h"

#include <QString>
#include <sys/types.h>

namespace qm {

// How a written file reaches the disk: forced there (file and folder) before the write counts as
// done, or left to the system (for many small files written in a row). Either way a file is
// replaced only whole.
enum class FileSync { ToDisk, Later };

class ReplacementFile {
public:
    ReplacementFile() = default;
    ~ReplacementFile();  // a file never committed is removed
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // Creates the new file beside `target`, found as WriteTarget finds it: private while it is
    // written, locked, and recorded (see TemporaryRecord.h) before it has a name, so that a start
    // removes it only once its save has ended. Where the target exists the new file is given its owner, group, permissions and extended attributes.
    // Fails with the reason; InPlaceInstead() then tells whether the target must be rewritten in
    // place instead (the folder refused the new file, or the target could not keep its owner,
    // its attributes or its other names through a rename). With Unfinished::Kept the file holds
    // the text the user is saving, written in one Write: once it is written whole, a start that
    // finds it left by a save that ended keeps that text (see TemporaryRecord.h); with
    // Unfinished::Named (a new file the text being saved is part of) such a start gives it its
    // name instead; otherwise a start removes it.
    enum class Unfinished { Removed, Kept, Named };
    FileResult<> Open(const QString& target, Unfinished unfinished = Unfinished::Removed);
    // The same for the file `place` names: the new file, its rename and what it is given happen
    // in the folder held there.
    FileResult<> Open(const WritePlace& place, Unfinished unfinished = Unfinished::Removed);
    // Creates the new file for `path`, which must not exist yet, with `mode`: Commit then gives it
    // that name only while nothing else has it.
    FileResult<> OpenNew(const QString& path, mode_t mode, Unfinished unfinished = Unfinished::Removed);
    bool InPlaceInstead() const { return inPlace; }
    // The open file's handle, for writers that need one of their own; -1 when none is open.
    int Handle() const { return fd; }
    // Appends every byte or fails with the reason.
    FileResult<> Write(const QByteArray& data);
    // How Commit leaves the handle: closed, or open and still locked until this object goes, for a
    // file whose lock tells the program's other starts that its writer is alive.
    enum class AfterCommit { Close, KeepLocked };
    // Renames the file over the target; with FileSync::ToDisk the file and then its folder are
    // synced first and after. Each step is checked; a failure removes the new file and leaves the
    // target as it was. A rename the folder refuses, or one over a target that is a mount point,
    // sets InPlaceInstead().
    FileResult<> Commit(FileSync sync, AfterCommit after = AfterCommit::Close);

private:
    void Discard();
    // Starts on the file `path`, called `name` in the folder behind `folderHandle` (taken over).
    void Start(const QString& path, int folderHandle, const QByteArray& name, Unfinished kept);
    // Starts on `path` in its folder as the system finds it now.
    FileResult<> Start(const QString& path, Unfinished kept);
    // The full name of the entry `entry` of the folder.
    QByteArray InFolder(const QByteArray& entry) const;
    // Makes the new file in the folder with `mode`.
    FileResult<> Create(mode_t mode);
    // Locks and records the open file, then gives it the name `made` unless it was `named` so
    // already; false (errno set) where that failed.
    bool Name(const QByteArray& made, bool named);
    bool RenameOverTarget() const;

    QString target;        // the file replaced
    int folder = -1;       // its folder
    QByteArray name;       // its name there
    QByteArray temporary;  // the new file's name in that folder, until it is renamed
    int fd = -1;
    bool inPlace = false;
    bool replaces = true;  // false: the target must not exist
    Unfinished unfinished = Unfinished::Removed;
    bool expected = false;  // the record says what the file is to hold
    TemporaryRecord recorded;
};

} // namespace qm
