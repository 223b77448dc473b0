#pragma once
// The document array: every code window created during the run, in slots that are never reused.
#include <QPointer>
#include <QVector>

namespace qm {

class frmDocument;

// Slots 0 and 1 stay empty; a closed window's slot reads as null.
inline QVector<QPointer<frmDocument>> DocWindows;

// Appends a slot and returns its index.
int FindFreeIndex();
// Creates, shows and activates a new code window captioned "Document " and its slot number.
void LoadNewDoc();

} // namespace qm
