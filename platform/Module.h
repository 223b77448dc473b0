#pragma once
// The program's own plug-in libraries. Parts that need large outside libraries (the film encoder,
// the MIDI synthesizer, the media player, the zip writer) live in libraries of their own, loaded when first used,
// so that starting the program never loads those outside libraries.
#include "platform/FileResult.h"

#include <QString>
#include <QtGlobal>

namespace qm {

// The version of the interface between the program and its plug-in libraries: raised whenever an
// entry changes, so that a library left from another version is never called.
constexpr int ModuleInterfaceVersion = 5;
// Every plug-in library exports this entry (platform/ModuleInterface.cpp), of type int(),
// giving the ModuleInterfaceVersion it was built with.
constexpr char ModuleInterfaceEntry[] = "qm_ModuleInterface";
// The environment variable naming the folder of the libraries, set only for runs from the build
// tree (its tests and its run target).
constexpr char ModuleFolderVariable[] = "QM_MODULE_FOLDER";

// Where the plug-in libraries are looked for: the folder the environment names, otherwise the
// program's install layout beside it (never a folder fixed when the program was built).
QString ModuleFolder();

// The entry `name` of the plug-in library `module`, loaded once and kept; a failure with the
// reason when the library is missing, was built for another interface version or has no such
// entry.
FileResult<QFunctionPointer> ModuleEntry(const QString& module, const char* name);

// The same, cast to the entry's type.
template <typename Function>
FileResult<Function*> ModuleFunction(const QString& module, const char* name)
{
    const FileResult<QFunctionPointer> entry = ModuleEntry(module, name);
    if (!entry)
        return FileFailure{entry.error()};
    return reinterpret_cast<Function*>(*entry);
}

} // namespace qm
