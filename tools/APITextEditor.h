#pragma once
// The API text-editor generator: a complete VUVAR program, a small text editor built on the
// system's multi-line edit control, written into a new code window.
#include <QByteArray>

namespace qm {

class CodeWindows;

// The program's text as the program's resources hold it, CR LF after every line.
QByteArray APITextEditorProgram();
// Opens a new one of `windows`, captioned "untitled.bas", holding the program (after the
// programmer's comments block when AddComments is on).
void MakeAPITextEditor(CodeWindows& windows);

} // namespace qm
