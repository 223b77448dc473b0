#include "installer/win/WinShell.h"

#include "installer/Installation.h"
#include "installer/PathRules.h"

#include <windows.h>
#include <shlobj.h>

namespace qm {

bool WinFileSystem::Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WinFileSystem::Copy(const std::string& source, const std::string& target, bool replace)
{
    return CopyFileA(source.c_str(), target.c_str(), !replace);
}

bool WinFileSystem::Delete(const std::string& path)
{
    return DeleteFileA(path.c_str());
}

bool WinFileSystem::RemoveFolder(const std::string& path)
{
    return RemoveDirectoryA(path.c_str());
}

std::string ModulePath()
{
    char path[1000];
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
}

std::string SystemFolder()
{
    char path[243];
    const UINT length = GetSystemDirectoryA(path, sizeof path);
    return std::string(path, length < sizeof path ? length : 0);
}

std::string EnvironmentValue(const char* name)
{
    char value[255];
    const DWORD length = GetEnvironmentVariableA(name, value, sizeof value);
    return std::string(value, length < sizeof value ? length : 0);
}

std::string SpecialFolderPath(int folder)
{
    LPITEMIDLIST items = nullptr;
    char path[MAX_PATH] = "";
    if (SHGetSpecialFolderLocation(nullptr, folder, &items) == S_OK) {
        if (!SHGetPathFromIDListA(items, path))
            path[0] = '\0';
        CoTaskMemFree(items);
    }
    return path;
}

std::optional<std::string> ReadWholeFile(const std::string& path)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    std::string bytes(GetFileSize(file, nullptr), '\0');
    DWORD read = 0;
    const bool ok = ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr) && read == bytes.size();
    CloseHandle(file);
    return ok ? std::optional(bytes) : std::nullopt;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".new";
    const HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    if (ok && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    DeleteFileA(temporary.c_str());
    return false;
}

void DeleteSelfAfterExit()
{
    const std::string self = ModulePath();
    const std::string arguments = SelfDeleteArguments(NameOf(self));
    const std::string interpreter = EnvironmentValue("ComSpec");
    if (arguments.empty() || interpreter.empty())
        return;
    ShellExecuteA(nullptr, "open", interpreter.c_str(), arguments.c_str(), FolderOf(self).c_str(), SW_HIDE);
}

} // namespace qm
