// The form-file reader under inputs grown from the .evf fixtures: no input may fault it, and a
// design it accepts, written out again, must read back.
#include "FuzzSupport.h"
#include "designer/GuiFormFile.h"

using namespace qm;

QM_FUZZ_START(QCoreApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const GuiDesign current;
    GuiFormReadResult read = ReadGuiFormBytes(fuzz::Bytes(data, size), current, QStringLiteral("fuzz.evf"));
    if (!read.design)
        return 0;
    const GuiFormWriteResult written = GuiFormBytes(*read.design);
    if (written.error.isEmpty())
        fuzz::Require(ReadGuiFormBytes(written.bytes, current, QStringLiteral("again.evf")).design.has_value(),
                      "a form file as written reads back");
    return 0;
}
