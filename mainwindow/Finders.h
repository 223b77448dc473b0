#pragma once
// The finders: each asks the user for a program or help file and sets its path, the interpreter
// (EvPath), Tessaform (EvTessaformPath), the run-time engine (EvRuntimePath), the language help
// (EvHelpPath) or the optional help (OptionalHelpPath).

namespace qm {

void FindZudadiv();
void FindTessaform();
void FindRuntime();
void FindHelp();
void FindOptionalHelp();

} // namespace qm
