#include "platform/Registry.h"

#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/CacheFolder.h"
#include "platform/ProgramTitle.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QVector>
#include <QtEndian>
#include <optional>

namespace qm {

namespace {
struct Value {
    QString name;  // "" for the default value
    quint32 type = REG_SZ;
    QByteArray data;
};

// A line of a key's section: a value, or a line this stand-in does not understand (a comment, a
// line of a later format), kept as it was read so that writing the file back loses nothing.
struct Entry {
    std::optional<Value> value;
    QString text;  // the line as read, when there is no value
};

struct Key {
    QString path;  // the root's name, "\" and the path below it
    QVector<Entry> entries;
};

struct Hive {
    QStringList lead;  // lines before the first section, kept as read
    QVector<Key> keys;
};

RegistryAccessCheck& AccessCheck()
{
    static RegistryAccessCheck check;
    return check;
}

bool Allowed(RegistryRoot root, const QString& path, quint32 access)
{
    return !AccessCheck() || AccessCheck()(root, path, access);
}

QString RootName(RegistryRoot root)
{
    switch (root) {
    case HKEY_CLASSES_ROOT: return QStringLiteral("HKEY_CLASSES_ROOT");
    case HKEY_CURRENT_USER: return QStringLiteral("HKEY_CURRENT_USER");
    case HKEY_LOCAL_MACHINE: return QStringLiteral("HKEY_LOCAL_MACHINE");
    case HKEY_USERS: return QStringLiteral("HKEY_USERS");
    }
    return QString();
}

QString CleanPath(const QString& path)
{
    return path.split('\\', Qt::SkipEmptyParts).join('\\');
}

QString JoinPath(const QString& a, const QString& b)
{
    return CleanPath(a + '\\' + b);
}

QString FullPath(RegistryRoot root, const QString& path)
{
    return JoinPath(RootName(root), path);
}

bool SamePath(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// ----- the file -----

// Reads a quoted text starting at `i` (on the opening quote); moves `i` past the closing quote.
std::optional<QString> Unquote(const QString& line, qsizetype& i)
{
    if (i >= line.size() || line[i] != '"')
        return std::nullopt;
    QString out;
    for (++i; i < line.size(); ++i) {
        if (line[i] == '\\' && i + 1 < line.size()) {
            out += line[++i];
        } else if (line[i] == '"') {
            ++i;
            return out;
        } else {
            out += line[i];
        }
    }
    return std::nullopt;
}

QString Quote(const QString& text)
{
    QString out = text;
    out.replace('\\', QStringLiteral("\\\\")).replace('"', QStringLiteral("\\\""));
    return '"' + out + '"';
}

std::optional<Value> ParseValue(const QString& line)
{
    Value v;
    qsizetype i = 0;
    if (line.startsWith('@')) {
        i = 1;
    } else {
        auto name = Unquote(line, i);
        if (!name)
            return std::nullopt;
        v.name = *name;
    }
    if (i >= line.size() || line[i] != '=')
        return std::nullopt;
    ++i;
    const QString rest = line.mid(i).trimmed();
    if (rest.startsWith('"')) {
        qsizetype j = 0;
        auto text = Unquote(rest, j);
        if (!text)
            return std::nullopt;
        v.type = REG_SZ;
        v.data = text->toUtf8() + '\0';
        return v;
    }
    if (rest.startsWith(QStringLiteral("dword:"), Qt::CaseInsensitive)) {
        bool ok = false;
        const quint32 n = rest.mid(6).toUInt(&ok, 16);
        if (!ok)
            return std::nullopt;
        v.type = REG_DWORD;
        v.data.resize(4);
        qToLittleEndian(n, v.data.data());
        return v;
    }
    // hex:aa,bb,...  or  hex(type):aa,bb,...
    if (!rest.startsWith(QStringLiteral("hex"), Qt::CaseInsensitive))
        return std::nullopt;
    const qsizetype colon = rest.indexOf(':');
    if (colon < 0)
        return std::nullopt;
    v.type = REG_BINARY;
    const QString head = rest.left(colon);
    if (head.size() > 3) {
        bool ok = false;
        v.type = head.mid(4, head.size() - 5).toUInt(&ok, 16);
        if (!ok || !head.endsWith(')'))
            return std::nullopt;
    }
    for (const QString& byte : rest.mid(colon + 1).split(',', Qt::SkipEmptyParts)) {
        bool ok = false;
        const uint b = byte.trimmed().toUInt(&ok, 16);
        if (!ok || b > 0xFF)
            return std::nullopt;
        v.data.append(char(b));
    }
    return v;
}

// The text of a string value where a quoted text reads back as its very bytes: UTF-8 on one line,
// ending in its one NUL. Other bytes are written as hex(1), which keeps them as they are.
std::optional<QString> QuotableText(const QByteArray& data)
{
    if (!data.endsWith('\0'))
        return std::nullopt;
    const QByteArray bytes = data.chopped(1);
    const QString text = QString::fromUtf8(bytes);
    if (bytes.contains('\0') || bytes.contains('\n') || bytes.contains('\r') || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

QString ValueLine(const Value& v)
{
    const QString name = v.name.isEmpty() ? QStringLiteral("@") : Quote(v.name);
    if (const std::optional<QString> text = v.type == REG_SZ ? QuotableText(v.data) : std::nullopt)
        return name + '=' + Quote(*text);
    if (v.type == REG_DWORD && v.data.size() == 4)
        return name + QStringLiteral("=dword:%1").arg(qFromLittleEndian<quint32>(v.data.constData()), 8, 16, QChar('0'));
    QStringList bytes;
    for (char c : v.data)
        bytes << QStringLiteral("%1").arg(uchar(c), 2, 16, QChar('0'));
    const QString head = v.type == REG_BINARY ? QStringLiteral("hex") : QStringLiteral("hex(%1)").arg(v.type, 0, 16);
    return name + '=' + head + ':' + bytes.join(',');
}

// The largest registry file that is read.
constexpr qint64 kMaxRegistryFileSize = 16 << 20;

// The hive in the file; an empty one when there is no file, and none when the file is there but
// could not be read (it is then never written over).
std::optional<Hive> Load()
{
    const QString path = RegistryFilePath();
    if (!QFileInfo(path).exists() && !QFileInfo(path).isSymLink())
        return Hive{};
    const FileResult<QByteArray> bytes = ReadUserFile(path, kMaxRegistryFileSize);
    if (!bytes)
        return std::nullopt;
    Hive hive;
    for (QString raw : QString::fromUtf8(*bytes).split('\n')) {
        while (raw.endsWith('\r'))  // every CR before the line end, so a line reads back as written
            raw.chop(1);
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;  // the blank line after each section is written anew
        if (line.startsWith('[') && line.endsWith(']')) {
            hive.keys.append({CleanPath(line.mid(1, line.size() - 2)), {}});
            continue;
        }
        if (hive.keys.isEmpty()) {
            hive.lead.append(raw);
            continue;
        }
        Entry entry{line.startsWith(';') ? std::nullopt : ParseValue(line), QString()};
        if (!entry.value)
            entry.text = raw;
        hive.keys.last().entries.append(std::move(entry));
    }
    return hive;
}

FileResult<> Save(const Hive& hive)
{
    QString text;
    for (const QString& line : hive.lead)
        text += line + '\n';
    if (!hive.lead.isEmpty())
        text += '\n';
    for (const Key& key : hive.keys) {
        text += '[' + key.path + "]\n";
        for (const Entry& e : key.entries)
            text += (e.value ? ValueLine(*e.value) : e.text) + '\n';
        text += '\n';
    }
    if (FileResult<> made = MakeOwnFolder(QFileInfo(RegistryFilePath()).absolutePath()); !made)
        return made;
    return WriteFileAtomically(RegistryFilePath(), text.toUtf8());
}

Key* FindKey(Hive& hive, const QString& fullPath)
{
    for (Key& key : hive.keys)
        if (SamePath(key.path, fullPath))
            return &key;
    return nullptr;
}

// A key exists when it has a section of its own or any key below it has one.
bool KeyExists(const Hive& hive, const QString& fullPath)
{
    if (!fullPath.contains('\\'))
        return true;  // a root
    const QString below = fullPath + '\\';
    for (const Key& key : hive.keys)
        if (SamePath(key.path, fullPath) || key.path.startsWith(below, Qt::CaseInsensitive))
            return true;
    return false;
}

// The entry holding the value `name` of `key`; null when there is none.
Entry* FindValue(Key* key, const QString& name)
{
    if (!key)
        return nullptr;
    for (Entry& e : key->entries)
        if (e.value && e.value->name.compare(name, Qt::CaseInsensitive) == 0)
            return &e;
    return nullptr;
}

long Opened(RegistryRoot root, const QString& path, quint32 access, RegKey* result)
{
    *result = RegKey{root, path, access, true};
    return ERROR_SUCCESS;
}
} // namespace

QString RegistryFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + '/' + AppTitle + "/registry.ini";
}

void SetRegistryAccessCheck(RegistryAccessCheck check)
{
    AccessCheck() = std::move(check);
}

long RegOpenKeyEx(RegistryRoot root, const QString& subKey, quint32 access, RegKey* result)
{
    *result = RegKey{};
    const QString path = CleanPath(subKey);
    if (!Allowed(root, path, access))
        return ERROR_ACCESS_DENIED;
    const std::optional<Hive> hive = Load();
    if (!hive)
        return ERROR_REGISTRY_IO_FAILED;
    if (!KeyExists(*hive, FullPath(root, path)))
        return ERROR_FILE_NOT_FOUND;
    return Opened(root, path, access, result);
}

long RegCreateKey(RegistryRoot root, const QString& subKey, RegKey* result)
{
    *result = RegKey{};
    const QString path = CleanPath(subKey);
    if (!Allowed(root, path, KEY_ALL_ACCESS))
        return ERROR_ACCESS_DENIED;
    std::optional<Hive> hive = Load();
    if (!hive)
        return ERROR_REGISTRY_IO_FAILED;
    const QString full = FullPath(root, path);
    if (!KeyExists(*hive, full)) {
        hive->keys.append({full, {}});
        if (!Save(*hive))
            return ERROR_WRITE_FAULT;
    }
    return Opened(root, path, KEY_ALL_ACCESS, result);
}

long RegSetValue(const RegKey& key, const QString& subKey, const QString& data)
{
    if (!key.open)
        return ERROR_INVALID_HANDLE;
    const QString path = JoinPath(key.path, subKey);
    if (!(key.access & KEY_SET_VALUE) || !Allowed(key.root, path, KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::optional<Hive> hive = Load();
    if (!hive)
        return ERROR_REGISTRY_IO_FAILED;
    const QString full = FullPath(key.root, path);
    Key* target = FindKey(*hive, full);
    if (!target) {
        hive->keys.append({full, {}});
        target = &hive->keys.last();
    }
    Entry* e = FindValue(target, QString());
    if (!e) {
        target->entries.prepend({Value{}, QString()});
        e = &target->entries.first();
    }
    e->value->type = REG_SZ;
    e->value->data = data.toUtf8() + '\0';
    return Save(*hive) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

long RegQueryValueEx(const RegKey& key, const QString& name, quint32* type, QByteArray* data, quint32 bufferSize,
                     quint32* size)
{
    if (!key.open)
        return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_QUERY_VALUE))
        return ERROR_ACCESS_DENIED;
    std::optional<Hive> hive = Load();
    if (!hive)
        return ERROR_REGISTRY_IO_FAILED;
    const Entry* e = FindValue(FindKey(*hive, FullPath(key.root, key.path)), name);
    if (!e)
        return ERROR_FILE_NOT_FOUND;
    *type = e->value->type;
    *size = quint32(e->value->data.size());
    if (*size > bufferSize)
        return ERROR_MORE_DATA;
    *data = e->value->data;
    return ERROR_SUCCESS;
}

long RegDeleteValue(const RegKey& key, const QString& name)
{
    if (!key.open)
        return ERROR_INVALID_HANDLE;
    if (!(key.access & KEY_SET_VALUE))
        return ERROR_ACCESS_DENIED;
    std::optional<Hive> hive = Load();
    if (!hive)
        return ERROR_REGISTRY_IO_FAILED;
    Key* target = FindKey(*hive, FullPath(key.root, key.path));
    const Entry* e = FindValue(target, name);
    if (!e)
        return ERROR_FILE_NOT_FOUND;
    target->entries.removeAt(e - target->entries.constData());
    return Save(*hive) ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
}

long RegCloseKey(RegKey* key)
{
    if (!key->open)
        return ERROR_INVALID_HANDLE;
    key->open = false;
    return ERROR_SUCCESS;
}

} // namespace qm
