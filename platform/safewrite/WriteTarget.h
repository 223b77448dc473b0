#pragma once
// Where a write of a path lands: the file itself, found one name at a time from the root, its
// folder held open from then on, so that the write, its rename and what the file keeps all happen
// in that folder whatever is renamed meanwhile.
#include "platform/FileResult.h"
#include "platform/safewrite/PinnedFolder.h"

#include <QByteArray>
#include <QString>

namespace qm {

// The file a write replaces (which need not exist yet), in the folder it was found in.
struct WritePlace {
    QString path;         // its name in full, through no link
    PinnedFolder folder;  // its folder, held open
    QByteArray name;      // its name in that folder
};

// The absolute `path` as the file a write must replace: each name on the way looked up in the
// folder reached so far (so ".." after a linked folder is the real parent), and every link on the
// way, the one at its end too, followed to where it leads. Refused, with a message naming it, when
// that is something other than a regular file (a folder, device, FIFO or socket), when the links
// go round, or when another user can put a link of their own in place of one on the way (it
// stands in their folder, in one that others may write, or, in a shared sticky folder, it is
// theirs): such a link may lead elsewhere by the time the file is written. A relative `path` is
// refused: every caller names the file in full.
FileResult<WritePlace> WriteTarget(const QString& path);

// "<path> is a folder, not a regular file." (`path` absolute) or, through a link, "<path> leads to <target>, which
// is ...": the refusal of anything but a regular file.
QString NotRegular(const QString& path, const QString& target, unsigned mode);

} // namespace qm
