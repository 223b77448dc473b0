/*
 * Scans a program's top lines for 'include directives and appends each named file found in the
 * folder, under a banner, to one text. The first other line that is more than a line end stops the
 * scan, and a file that exists but cannot be read voids the whole result.
 */
#include "mainwindow/Includes.h"

#include "editor/LineText.h"
#include "core/Ansi.h"

#include <QFile>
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

} // namespace

std::optional<QByteArray> GatherIncludes(const QByteArray& text, const QString& folder)
{
    QByteArray result;
    static const QByteArray marker("'include");
    for (qsizetype pos = 0; pos < text.size();) {
        const QByteArray raw = LineAt(text, pos);
        pos += raw.size();
        const QByteArray line = TrimBlanks(raw).toByteArray();
        if (line.isEmpty())
            break;
        const qsizetype at = line.toLower().indexOf(marker);
        if (at < 0) {
            // A line that starts with CR holds only its line end, and it is passed over.
            if (line[0] == '\r')
                continue;
            break;
        }
        // Skips the marker and one separator byte: "'include lib.bas\r\n" leaves "lib.bas" once
        // the CR is cut.
        QByteArray name = TrimBlanks(line.mid(at + marker.size() + 1)).toByteArray();
        const qsizetype cr = name.indexOf('\r');
        if (cr >= 0)
            name.truncate(cr);
        const QString path = folder + FromAnsi(name);
        const QFileInfo info(path);
        // A missing, empty or oversized name is skipped and is not a failure.
        if (name.isEmpty() || !info.isFile() || info.size() > MaxIncludeSize)
            continue;
        QFile in(path);
        if (!in.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray content = in.readAll();
        if (in.error() != QFile::NoError)
            return std::nullopt;
        result += "'*******************************\r\n'" + ToAnsi(info.fileName()) + " begins here:\r\n\r\n" + content;
    }
    return result;
}

} // namespace qm
