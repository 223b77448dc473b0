#pragma once
// The copy of a file's old bytes that a rewrite in place keeps until the new bytes are on the
// disk: a named file in the user's cache folder beside a record of the file it belongs to, so a
// rewrite cut short by the program's end can be undone at the next start.
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>

namespace qm {

class InPlaceBackup {
public:
    // Keeps `old`, the content of the file `target`, and then the record naming `target`; fails
    // with the reason when either could not be written.
    FileResult<> Keep(const QString& target, const QByteArray& old);
    // Removes the record and then the copy: the rewrite is complete.
    void Drop();
    // The copy's file.
    const QString& Path() const { return copy; }

private:
    QString copy;
    QString record;
};

// Puts back the old bytes of every file whose rewrite in place never finished, and tells the
// user which files were put back (or could not be, and where their old bytes are kept).
void RestoreInterruptedWrites();

} // namespace qm
