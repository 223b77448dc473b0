// A stand-in for the language's programs (interpreter, run-time engine): records how it was
// started and ends. Beside itself, as <its own path>.out, it writes its command line as Windows
// gave it, CR LF, its working folder, CR LF, how its first window is to show (the SW_ number its
// start asked for, SW_SHOWDEFAULT where it asked for none), CR LF, and the bytes of the file its
// last argument names (nothing when it was given no argument or the file cannot be read). The record is written to a
// temporary first and then moved into place, so a reader never sees half of it.
#include <windows.h>

#include <shellapi.h>

#include <string>

namespace {

std::string Utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string FileBytes(const std::wstring& path)
{
    std::string bytes;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes.append(buffer, read);
    CloseHandle(file);
    return bytes;
}

} // namespace

int main()
{
    const std::wstring commandLine = GetCommandLineW();
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(commandLine.c_str(), &count);
    const std::string given = arguments && count > 1 ? FileBytes(arguments[count - 1]) : std::string();
    LocalFree(arguments);

    wchar_t folder[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, folder);
    wchar_t self[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, self, MAX_PATH);

    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    GetStartupInfoW(&startup);
    const int show = startup.dwFlags & STARTF_USESHOWWINDOW ? startup.wShowWindow : SW_SHOWDEFAULT;

    const std::string record =
        Utf8(commandLine) + "\r\n" + Utf8(folder) + "\r\n" + std::to_string(show) + "\r\n" + given;
    const std::wstring target = std::wstring(self) + L".out";
    const std::wstring temporary = target + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return 1;
    DWORD written = 0;
    const bool whole = WriteFile(file, record.data(), DWORD(record.size()), &written, nullptr) && written == record.size();
    CloseHandle(file);
    return whole && MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
