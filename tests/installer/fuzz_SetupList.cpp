// The uninstaller's reading of setup.lst under inputs grown from the manifest fixtures: nothing may
// fault the reader, a manifest as written back reads as the same text, and the removal planned
// from a manifest it accepts names nothing outside the folders the installation put things in
// (the installation folder, the system folder, the desktop and the program's start-menu folder),
// however the manifest names its files and shortcuts.
#include "FuzzSupport.h"
#include "installer/PathRules.h"
#include "installer/Removal.h"
#include "installer/SetupList.h"

using namespace qm;

namespace {

const RemovalFolders kFolders{"C:\\Program Files\\Game", "C:\\Windows\\System32", "C:\\Users\\Me\\Desktop",
                              "C:\\Users\\Me\\Start Menu\\Programs"};

// Whether `path` names a file of `folder`, or with `depth` 2 a file of a folder of it.
bool Within(std::string path, const std::string& folder, int depth)
{
    if (!path.empty() && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();  // the same place
    for (int level = 0; level < depth; ++level) {
        if (!IsBareName(NameOf(path)))
            return false;
        path = FolderOf(path);
        if (SamePath(path, folder))
            return true;
    }
    return false;
}

bool Allowed(const FileStep& step)
{
    return step.Kind == FileStepKind::LeaveAlone || Within(step.Source, kFolders.Installation, 1) ||
           Within(step.Source, kFolders.System, 1) || Within(step.Source, kFolders.Desktop, 1) ||
           Within(step.Source, kFolders.Programs, 2);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const IniFile manifest(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string text = manifest.Text();
    fuzz::Require(IniFile(text).Text() == text, "a manifest as written reads back the same");
    const std::optional<SetupList> list = ReadSetupList(manifest);
    if (!list)
        return 0;
    for (bool systemFiles : {false, true})
        for (const FileStep& step : PlanRemoval(*list, kFolders, systemFiles))
            fuzz::Require(Allowed(step), "a removal names nothing outside the installation's folders");
    return 0;
}
