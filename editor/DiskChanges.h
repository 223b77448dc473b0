#pragma once
// The one watch over the code documents' files. When a code window becomes active, the documents
// whose files another program has changed since they loaded or wrote them are offered for
// reloading, each window about its own changes: the untouched windows in one question, which a
// reload costs nothing of the user's, and the active window, when it holds changes of its own, in
// a question of its own; another window with changes of its own is asked as it becomes active. A
// version the user declined to reload is not offered again.
#include <QList>

namespace qm {

class CodeDocument;

class DiskChanges {
public:
    // Asks about the changed files among those of `documents`, of which `active` is the active
    // window's; Yes reloads the documents the question was about, No keeps them as they are.
    void Check(const QList<CodeDocument*>& documents, const CodeDocument& active);

private:
    bool asking = false;  // a question is showing
};

} // namespace qm
