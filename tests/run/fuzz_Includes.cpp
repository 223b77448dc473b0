// The include scan under program texts grown from one with include lines: the include files it
// names are looked up in a folder of this run (by their exact names or in another letter case)
// and gathered, and nothing may fault the scan.
#include "FuzzSupport.h"
#include "run/Includes.h"

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    fuzz::StartApplication(argc, argv);
    const QString folder = fuzz::RunFolder().filePath(QStringLiteral("includes"));
    QDir().mkpath(folder);
    fuzz::WriteInput(folder + QStringLiteral("/lib.inc"), reinterpret_cast<const uint8_t*>("Sub Lib\r\nEnd Sub\r\n"), 18);
    fuzz::WriteInput(folder + QStringLiteral("/Other.BAS"), reinterpret_cast<const uint8_t*>("' other\r\n"), 9);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString folder = fuzz::RunFolder().filePath(QStringLiteral("includes/"));
    (void)GatherIncludes(fuzz::Bytes(data, size), folder, QStringLiteral("program.bas"));
    return 0;
}
