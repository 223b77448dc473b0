#include "platform/DefaultProgram.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMimeDatabase>
#include <QSet>
#include <QStandardPaths>

namespace qm {

namespace {
using Group = QHash<QString, QString>;
using KeyFile = QHash<QString, Group>;

// A desktop key file (desktop entries, mimeapps.list, mimeinfo.cache): its groups and keys; the
// first of two equal keys counts. A missing file reads as empty.
KeyFile ReadKeyFile(const QString& path)
{
    KeyFile groups;
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        return groups;
    QString group;
    for (const QByteArray& raw : in.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith('[') && line.endsWith(']')) {
            group = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        if (!groups[group].contains(key))
            groups[group].insert(key, line.mid(equals + 1).trimmed());
    }
    return groups;
}

QStringList ApplicationFolders()
{
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// The association lists, the user's before the system's; in each folder the lists of the
// current desktops come before the common one.
QList<KeyFile> AssociationLists()
{
    QStringList names;
    for (const QString& desktop : qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(':', Qt::SkipEmptyParts))
        names << desktop.toLower() + "-mimeapps.list";
    names << "mimeapps.list";
    QList<KeyFile> lists;
    for (const QString& folder :
         QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation) + ApplicationFolders())
        for (const QString& name : names)
            lists << ReadKeyFile(folder + '/' + name);
    return lists;
}

// The command of the installed desktop entry `id`; the first folder that holds the entry
// decides, also when the entry hides itself.
std::optional<QStringList> EntryCommand(const QString& id)
{
    if (id.isEmpty() || id.contains('/'))
        return std::nullopt;
    for (const QString& folder : ApplicationFolders()) {
        const QString path = folder + '/' + id;
        if (!QFileInfo(path).isFile())
            continue;
        const Group entry = ReadKeyFile(path).value("Desktop Entry");
        if (entry.value("Hidden") == "true")
            return std::nullopt;
        const QStringList command = ExecArguments(entry.value("Exec"), entry.value("Name"), path);
        if (command.isEmpty())
            return std::nullopt;
        return command;
    }
    return std::nullopt;
}

// The first installed program of a ";"-separated list of desktop entries.
std::optional<QStringList> FirstInstalled(const QString& ids)
{
    for (const QString& id : ids.split(';', Qt::SkipEmptyParts))
        if (auto command = EntryCommand(id.trimmed()))
            return command;
    return std::nullopt;
}

// What the installed desktop entries themselves say they open: for each type, the ids of the
// entries whose MimeType list names it, the user's entries first and each folder's in the order
// of their ids. The first folder that holds an id decides what that entry opens.
QHash<QString, QStringList> EntriesByType()
{
    QHash<QString, QStringList> byType;
    QSet<QString> seen;
    for (const QString& folder : ApplicationFolders()) {
        for (const QString& id : QDir(folder).entryList({"*.desktop"}, QDir::Files, QDir::Name)) {
            if (seen.contains(id))
                continue;
            seen.insert(id);
            const QString types = ReadKeyFile(folder + '/' + id).value("Desktop Entry").value("MimeType");
            for (const QString& type : types.split(';', Qt::SkipEmptyParts))
                byType[type.trimmed()] << id;
        }
    }
    return byType;
}

// The value of a key file after its own escapes (\s, \n, \t, \r, \\) are read.
QString Unescaped(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            out += value[i];
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': out += ' '; break;
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case '\\': out += '\\'; break;
        default: out += '\\'; out += value[i]; break;
        }
    }
    return out;
}

// The words of a command: blanks separate them; inside double quotes a backslash takes the
// next character as it is.
QStringList Words(const QString& command)
{
    QStringList words;
    QString word;
    bool inWord = false, quoted = false;
    for (qsizetype i = 0; i < command.size(); ++i) {
        const QChar c = command[i];
        if (quoted) {
            if (c == '"')
                quoted = false;
            else if (c == '\\' && i + 1 < command.size())
                word += command[++i];
            else
                word += c;
        } else if (c == '"') {
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}
} // namespace

QStringList ExecArguments(const QString& exec, const QString& name, const QString& entryPath)
{
    QStringList arguments;
    for (const QString& word : Words(Unescaped(exec))) {
        QString argument;
        bool takesFile = false, hadCode = false;
        for (qsizetype i = 0; i < word.size(); ++i) {
            if (word[i] != '%' || i + 1 == word.size()) {
                argument += word[i];
                continue;
            }
            const QChar code = word[++i];
            if (code == '%') {
                argument += '%';
                continue;
            }
            hadCode = true;
            if (code == 'c')
                argument += name;
            else if (code == 'k')
                argument += entryPath;
            else if (QStringLiteral("fFuUdDnN").contains(code))
                takesFile = true;
        }
        if (!takesFile && !(hadCode && argument.isEmpty()))
            arguments << argument;
    }
    return arguments;
}

std::optional<QStringList> DefaultProgramFor(const QString& file)
{
    if (!QFileInfo(file).isFile())
        return std::nullopt;
    // The file's own type, its other names, then the types it belongs to (any file is a stream
    // of bytes, which says nothing about the program wanted).
    const QMimeType type = QMimeDatabase().mimeTypeForFile(file);
    QStringList types = QStringList{type.name()} + type.aliases();
    for (const QString& parent : type.allAncestors())
        if (parent != "application/octet-stream")
            types << parent;

    // For each type: the association lists, then what the entries open, as the caches record it
    // and, where no cache has it (none may be kept), as the entries themselves say.
    const QList<KeyFile> lists = AssociationLists();
    QList<KeyFile> caches;
    for (const QString& folder : ApplicationFolders())
        caches << ReadKeyFile(folder + "/mimeinfo.cache");
    std::optional<QHash<QString, QStringList>> entries;
    for (const QString& t : types) {
        for (const char* group : {"Default Applications", "Added Associations"})
            for (const KeyFile& list : lists)
                if (auto command = FirstInstalled(list.value(group).value(t)))
                    return command;
        for (const KeyFile& cache : caches)
            if (auto command = FirstInstalled(cache.value("MIME Cache").value(t)))
                return command;
        if (!entries)
            entries = EntriesByType();
        if (auto command = FirstInstalled(entries->value(t).join(';')))
            return command;
    }
    return std::nullopt;
}

} // namespace qm
