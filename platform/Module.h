#pragma once
// The program's own plug-in libraries. Parts that need large outside libraries (the film encoder,
// the MIDI synthesizer, the media player, the zip writer) live in libraries of their own, loaded when first used,
// so that starting the program never loads those outside libraries.
#include <QString>
#include <QtGlobal>

namespace qm {

// The entry `name` of the plug-in library `module`, loaded once and kept; null with `error` set
// when the library is missing or has no such entry.
QFunctionPointer ModuleEntry(const QString& module, const char* name, QString& error);

// The same, cast to the entry's type.
template <typename Function>
Function* ModuleFunction(const QString& module, const char* name, QString& error)
{
    return reinterpret_cast<Function*>(ModuleEntry(module, name, error));
}

} // namespace qm
