#pragma once
// The one watch over the code windows' files. When a code window becomes active, every window
// whose file another program has changed since the window loaded or saved it is offered for
// reloading in one question; a version the user declined to reload is not offered again.
#include <QList>

namespace qm {

class frmDocument;

class DiskChanges {
public:
    // Asks about the changed files among those of `windows`; Yes reloads each of their windows,
    // No keeps every window as it is.
    void Check(const QList<frmDocument*>& windows);

private:
    bool asking = false;  // the question is showing
};

} // namespace qm
