#pragma once
// A stand-in for the system registry: keys under four roots, each holding named values with a
// type, kept in one text file ("registry.ini" in the user's configuration folder) in the shape of
// a registry export:
//
//   [HKEY_CLASSES_ROOT\Quillmere\shell\open\command]
//   @="\"/opt/quillmere/quillmere\" \"%1\""
//   "Count"=dword:0000001f
//
// Key paths and value names compare without regard to letter case; "@" is a key's default
// (unnamed) value. Every call reads the file afresh and every change writes it back whole, with
// the lines it does not understand (comments too) where they were. A file that is there but
// cannot be read (or is no regular file, or too large) is never written over: every call then
// gives ERROR_REGISTRY_IO_FAILED. Results are the registry's status codes: 0 for success.
#include <QByteArray>
#include <QString>
#include <functional>

namespace qm {

enum RegistryRoot : quint32 {
    HKEY_CLASSES_ROOT = 0x80000000u,
    HKEY_CURRENT_USER = 0x80000001u,
    HKEY_LOCAL_MACHINE = 0x80000002u,
    HKEY_USERS = 0x80000003u,
};

constexpr long ERROR_SUCCESS = 0;
constexpr long ERROR_FILE_NOT_FOUND = 2;
constexpr long ERROR_ACCESS_DENIED = 5;
constexpr long ERROR_INVALID_HANDLE = 6;
constexpr long ERROR_WRITE_FAULT = 29;
constexpr long ERROR_MORE_DATA = 234;
constexpr long ERROR_REGISTRY_IO_FAILED = 1016;

constexpr quint32 REG_SZ = 1;
constexpr quint32 REG_BINARY = 3;
constexpr quint32 REG_DWORD = 4;

constexpr quint32 KEY_QUERY_VALUE = 0x0001;
constexpr quint32 KEY_SET_VALUE = 0x0002;
constexpr quint32 KEY_CREATE_SUB_KEY = 0x0004;
constexpr quint32 KEY_READ = 0x20019;
constexpr quint32 KEY_ALL_ACCESS = 0xF003F;

// An open key.
struct RegKey {
    RegistryRoot root = HKEY_CURRENT_USER;
    QString path;       // below the root, parts joined by "\"
    quint32 access = 0; // the rights it was opened with
    bool open = false;
};

// Opens an existing key with the rights asked for.
long RegOpenKeyEx(RegistryRoot root, const QString& subKey, quint32 access, RegKey* result);
// Opens a key with every right, creating it and any missing parent.
long RegCreateKey(RegistryRoot root, const QString& subKey, RegKey* result);
// Sets the default value of `key`'s subkey `subKey` (of `key` itself when empty) to the string
// `data`, creating the subkey when missing.
long RegSetValue(const RegKey& key, const QString& subKey, const QString& data);
// Reads a value into `data` (at most `bufferSize` bytes; strings end with one NUL byte, but for
// those the file gives as other bytes, which are kept as they are); a larger value gives
// ERROR_MORE_DATA with `size` telling how much room it needs.
long RegQueryValueEx(const RegKey& key, const QString& name, quint32* type, QByteArray* data, quint32 bufferSize,
                     quint32* size);
// Removes a named value; ERROR_FILE_NOT_FOUND when there is none.
long RegDeleteValue(const RegKey& key, const QString& name);
long RegCloseKey(RegKey* key);

// The file behind the registry.
QString RegistryFilePath();

// Decides whether a key may be opened with the rights asked for; every request is allowed until a
// check is installed (tests stand in users with fewer rights this way). An empty check allows all.
using RegistryAccessCheck = std::function<bool(RegistryRoot root, const QString& path, quint32 access)>;
void SetRegistryAccessCheck(RegistryAccessCheck check);

} // namespace qm
