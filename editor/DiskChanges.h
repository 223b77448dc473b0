#pragma once
// The one watch over the code documents' files. When a code window becomes active, every document
// whose file another program has changed since the document loaded or wrote it is offered for
// reloading in one question; a version the user declined to reload is not offered again.
#include <QList>

namespace qm {

class CodeDocument;

class DiskChanges {
public:
    // Asks about the changed files among those of `documents`; Yes reloads each of those
    // documents, No keeps every document as it is.
    void Check(const QList<CodeDocument*>& documents);

private:
    bool asking = false;  // the question is showing
};

} // namespace qm
