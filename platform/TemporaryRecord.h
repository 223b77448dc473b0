#pragma once
// The record, in the cache folder, of a temporary the program made beside a file it saves: which
// file it is (its device and inode) and where, kept and locked for as long as the temporary may
// exist, so that a start removes only the temporaries that saves which ended left, and only the
// very files they made.
#include <QByteArray>
#include <sys/stat.h>

namespace qm {

class TemporaryRecord {
public:
    TemporaryRecord() = default;
    ~TemporaryRecord();  // drops the record
    TemporaryRecord(const TemporaryRecord&) = delete;
    TemporaryRecord& operator=(const TemporaryRecord&) = delete;

    // Records the file `st` describes as the one to be named `path`, before it is given that
    // name. False where no record could be made (the cache folder cannot be): a save then goes on,
    // and a temporary it leaves stays.
    bool Make(const QByteArray& path, const struct stat& st);
    // The temporary is gone, or renamed to the file it was made for: the record goes.
    void Drop();

private:
    QByteArray record;
    int fd = -1;
};

// Removes each recorded temporary whose maker has ended, where its name still gives the file
// that was recorded, in a folder reached through no link and no folder another user may change;
// the record goes either way.
void SweepStaleTemporaries();

} // namespace qm
