#include "run/Includes.h"

#include "editor/LineText.h"
#include "core/Ansi.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFileInfo>

namespace qm {

namespace {
// The line starting at `pos` with its line end (CR LF, CR or LF), as the editor splits lines.
QByteArray LineAt(const QByteArray& text, qsizetype pos)
{
    qsizetype end = pos;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n')
        ++end;
    if (end < text.size())
        end += (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1;
    return text.mid(pos, end - pos);
}

bool IsLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

} // namespace

QString FindIncludeFile(const QString& folder, const QString& name)
{
    // Anything but a folder counts as found, so that a device or pipe by that name is refused by
    // name when it is read rather than left out without a word.
    const QString exact = folder + name;
    if (const QFileInfo info(exact); info.exists() && !info.isDir())
        return exact;
    const QFileInfo wanted(exact);
    const QDir dir = wanted.dir();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return {};
}

FileResult<QByteArray> GatherIncludes(const QByteArray& text, const QString& folder, const QString& program)
{
    QByteArray result;
    static const QByteArray marker("'include");
    for (qsizetype pos = 0; pos < text.size();) {
        const QByteArray raw = LineAt(text, pos);
        pos += raw.size();
        const QByteArray line = TrimBlanks(QByteArrayView(raw)).toByteArray();
        if (line.isEmpty())
            break;
        const qsizetype at = line.toLower().indexOf(marker);
        if (at < 0) {
            if (IsLineEnd(line[0]))
                continue;
            break;
        }
        QByteArray name = TrimBlanks(QByteArrayView(line.mid(at + marker.size() + 1))).toByteArray();
        for (qsizetype i = 0; i < name.size(); ++i) {
            if (IsLineEnd(name[i])) {
                name.truncate(i);
                break;
            }
        }
        if (name.isEmpty())
            continue;
        const QString path = FindIncludeFile(folder, FromAnsi(name));
        if (path.isEmpty())
            continue;
        const FileResult<QByteArray> content = ReadUserFile(path, MaxIncludeSize);
        if (!content)
            return FileFailure{"The include file " + QDir::toNativeSeparators(path) + " of " +
                               QDir::toNativeSeparators(program) + " could not be read. " + content.error()};
        result += "'*******************************\r\n'" + ToAnsi(QFileInfo(path).fileName()) + " begins here:\r\n\r\n" +
                  *content;
    }
    return result;
}

} // namespace qm
