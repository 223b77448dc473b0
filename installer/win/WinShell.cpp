/*
 * Gives the installer and uninstaller the Windows calls they need: file checks, copies and deletes
 * for the file steps, their own path and the special folders, whole-file reads and writes, stop
 * messages and self-deletion. Failures come back as false, nothing or an empty string.
 */
#include "installer/win/WinShell.h"

#include "installer/BufferedText.h"
#include "installer/Installation.h"
#include "installer/PathRules.h"

#include <windows.h>
#include <shlobj.h>

namespace qm {

bool WinFileSystem::Exists(const std::string& path)
{
    // A folder counts as existing too, and any path whose attributes can't be read is reported
    // absent.
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

bool WinFileSystem::Copy(const std::string& source, const std::string& target, bool replace)
{
    // CopyFileA's last argument is fail-if-exists, so replace false makes the copy fail when the
    // target is already there.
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

std::optional<std::string> ModulePath()
{
    return BufferedText([](char* buffer, std::uint32_t size) { return GetModuleFileNameA(nullptr, buffer, size); });
}

std::optional<std::string> SystemFolder()
{
    return BufferedText([](char* buffer, std::uint32_t size) { return GetSystemDirectoryA(buffer, size); });
}

std::optional<std::string> EnvironmentValue(const char* name)
{
    return BufferedText([name](char* buffer, std::uint32_t size) { return GetEnvironmentVariableA(name, buffer, size); });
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
    const DWORD size = GetFileSize(file, nullptr);
    // A size that can't be read gives an empty buffer and no result; an empty file reads as an
    // empty string, not nothing.
    std::string bytes(size == INVALID_FILE_SIZE ? 0 : size, '\0');
    DWORD read = 0;
    const bool ok = size != INVALID_FILE_SIZE && ReadFile(file, bytes.data(), size, &read, nullptr) && read == size;
    CloseHandle(file);
    return ok ? std::optional(bytes) : std::nullopt;
}

bool WriteWholeFile(const std::string& path, const std::string& bytes)
{
    // For "setup.ini" the bytes go to "setup.ini.new" first; CREATE_ALWAYS empties one left by an
    // earlier run.
    const std::string temporary = path + ".new";
    const HANDLE file = CreateFileA(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    // The handle is closed before the move, which needs the temporary file closed.
    CloseHandle(file);
    if (ok && MoveFileExA(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    // Any failure, in writing or in moving, removes the temporary file and leaves the target as it
    // was.
    DeleteFileA(temporary.c_str());
    return false;
}

void ReportUnknownFolder(const std::string& stopped, const std::string& folder)
{
    const std::string text = stopped + " because Windows did not tell the program " + folder + ". Nothing was changed.";
    MessageBoxA(nullptr, text.c_str(), "Error!", MB_ICONERROR);
}

bool CheckPathLength(const std::string& stopped, const std::string& path)
{
    if (path.size() <= LongestPath)
        return true;
    const std::string text = stopped + " because the path of its folder is too long: " + NameOf(path) + " there has a path of "
        + std::to_string(path.size()) + " characters, and Windows opens files only on paths of at most "
        + std::to_string(LongestPath) + ". Move the folder to a shorter path. Nothing was changed.";
    MessageBoxA(nullptr, text.c_str(), "Error!", MB_ICONERROR);
    return false;
}

void DeleteSelfAfterExit()
{
    const auto self = ModulePath();
    const auto interpreter = EnvironmentValue("ComSpec");
    // Without its own path or the interpreter named by ComSpec, nothing is started and the user is
    // not told.
    if (!self || !interpreter)
        return;
    const std::string arguments = SelfDeleteArguments(NameOf(*self));
    // The interpreter runs hidden, with the program's folder as its working folder; empty
    // arguments start nothing.
    if (!arguments.empty())
        ShellExecuteA(nullptr, "open", interpreter->c_str(), arguments.c_str(), FolderOf(*self).c_str(), SW_HIDE);
}

} // namespace qm
