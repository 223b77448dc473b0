#pragma once
// The record, in the cache folder, of a temporary the program made beside a file it saves: which
// file it is (its device and inode) and where, kept and locked for as long as the temporary may
// exist, so that a start removes only the temporaries that saves which ended left, and only the
// very files they made.
#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>

namespace qm {

class TemporaryRecord {
public:
    TemporaryRecord() = default;
    ~TemporaryRecord();  // drops the record
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;

    // Records the file `st` describes as the one to be named `path`, before it is given that
    // name, and `target`, the file it is to replace. False where no record could be made (the
    // cache folder cannot be): a save then goes on, and a temporary it leaves stays.
    bool Make(const QByteArray& path, const struct stat& st, const QByteArray& target);
    // Records `path` before a file is made under that name, where the file system makes no file
    // without a name; Make then adds which file it is. Until then a start removes only an empty
    // file of this user's of that name: the save wrote nothing yet.
    bool Reserve(const QByteArray& path, const QByteArray& target);
    // The temporary is to hold `text`, the text being saved, and nothing else: a start that finds
    // it holding that text whole, left by a save that ended, keeps that text unless the target
    // holds it, or, where `named`, gives the temporary the target's name while no file has it.
    // Told before the text is written. False where the record could not say so.
    bool Expect(const QByteArray& text, bool named);
    // The temporary is gone, or renamed to the file it was made for: the record goes.
    void Drop();

private:
    bool Begin(const QByteArray& bytes);

    QByteArray record;
    QByteArray reserved;  // the name Reserve recorded
    int fd = -1;
};

// A temporary that holds the whole text a save that ended was writing over `target`, where the
// target does not hold that text.
struct UnfinishedSave {
    QString target;
    QString temporary;
    QByteArray text;
    QString left;  // why the temporary stays where it is once the text is kept; empty: it goes
};
// Keeps the text of an unfinished save in a file of its own and tells the user: false where it
// could not be kept, and the temporary and its record then stay.
using KeepUnfinished = std::function<bool(const UnfinishedSave&)>;

// A save that ended whose temporary is not the file it made, or cannot be reached (`why`), while
// its target is not that file either: the text being saved may be in the temporary, or was.
struct UnreachedSave {
    QString target;
    QString temporary;
    QString why;
    bool away;  // the folder cannot be reached now: the record stays, for a start that finds it
};
// Tells the user where the text of an unreached save is, or was: false where that could not be
// kept to be told, and the record then stays.
using TellUnreached = std::function<bool(const UnreachedSave&)>;

// Removes each recorded temporary whose maker has ended, where its name still gives the file
// that was recorded, in a folder reached through no link and no folder another user may change,
// once a temporary that holds a whole text is kept by `keep` (or given its name); the record goes
// with it, or alone where the temporary is gone. A temporary in any other folder (or one another
// user may rename in a shared folder) stays: where it is still the recorded file and holds its
// whole text, the record goes once `keep` has kept that text and told why the temporary stays.
// A record goes without a word only once the temporary is gone because the save renamed it (the
// target is the recorded file), or the save had no text to write yet: for any other temporary it
// cannot reach as the recorded file, `tell` says where the text is, or was (see UnreachedSave).
void SweepStaleTemporaries(const KeepUnfinished& keep, const TellUnreached& tell);

} // namespace qm
