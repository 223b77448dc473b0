// The installer's reader of setup.lst under inputs grown from the manifest fixtures: nothing may
// fault it, and a manifest as the installer writes it back reads as the same text.
#include "FuzzSupport.h"
#include "installer/SetupList.h"

using namespace qm;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile manifest(std::string_view(reinterpret_cast<const char*>(data), size));
    (void)ReadSetupList(manifest);
    const std::string text = manifest.Text();
    fuzz::Require(IniFile(text).Text() == text, "a manifest as written reads back the same");
    return 0;
}
