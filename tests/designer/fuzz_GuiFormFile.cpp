// The form-file reader under inputs grown from the .evf fixtures: no input may fault it, and a
// design it reads whole, written out again, must read back whole.
#include "FuzzSupport.h"
#include "designer/GuiFormFile.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    GuiFormRead read;
    if (!ReadGuiFormBytes(fuzz::Bytes(data, size), QStringLiteral("fuzz.evf"), read))
        return 0;
    const GuiFormWriteResult written = GuiFormBytes(read.design);
    GuiFormRead again;
    if (written.error.isEmpty())
        fuzz::Require(bool(ReadGuiFormBytes(written.bytes, QStringLiteral("again.evf"), again)),
                      "a form file as written reads back");
    return 0;
}
