// Built into every plug-in library: the interface version the program checks before it calls
// anything else in the library.
#include "platform/Module.h"

extern "C" Q_DECL_EXPORT int qm_ModuleInterface()
{
    return qm::ModuleInterfaceVersion;
}
