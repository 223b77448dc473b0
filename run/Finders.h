#pragma once
// The finders: each asks the user for a program or help file and sets its path, the interpreter
// (EvPath), Tessaform (EvTessaformPath), the run-time engine (EvRuntimePath), the language help
// (EvHelpPath) or the optional help (OptionalHelpPath).
#include <QString>

namespace qm {

void FindZudadiv();
void FindTessaform();
// The run-time engine's open dialog starts in `folder`.
void FindRuntime(const QString& folder);
void FindHelp();
void FindOptionalHelp();

} // namespace qm
