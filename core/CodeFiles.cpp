#include "core/CodeFiles.h"

#include "platform/safewrite/AtomicFile.h"
#include "core/Ansi.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "platform/safewrite/UserFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm {

namespace {
const QByteArray kCRLF("\r\n");

const char kDefaultSnippets[] =
    "[Add your snippets!]\r\n"
    "\r\n"
    "Function InsertString$(string$,insert$,start)\r\n"
    "'Inserts second string into first string at position *start*\r\n"
    "    InsertString$=left$(string$,start-1)+insert$+mid$(string$,start)\r\n"
    "End Function\r\n"
    "\r\n"
    "\r\n"
    "[YourSubRoutine]\r\n"
    "    'place your own snippet here!\r\n"
    "RETURN\r\n";

} // namespace

namespace {
// The size in whole megabytes, rounded up, as the messages give it.
qint64 Megabytes(qint64 size)
{
    return (size + (1 << 20) - 1) >> 20;
}
} // namespace

FileResult<> CheckOpenSize(const QString& path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() <= MaxCodeFileSize)
        return {};
    return FileFailure{QStringLiteral("Cannot load file %1.  It is %L2 MB; Quillmere opens files of up to %L3 MB.")
        .arg(QDir::toNativeSeparators(path))
        .arg(Megabytes(info.size()))
        .arg(MaxCodeFileSize >> 20)};
}

FileResult<> CheckSaveSize(const QString& path, qint64 size)
{
    if (size <= MaxCodeFileSize)
        return {};
    return FileFailure{QStringLiteral("Cannot save file %1.  It would be %L2 MB; Quillmere opens files of up to %L3 MB.")
        .arg(QDir::toNativeSeparators(path))
        .arg(Megabytes(size))
        .arg(MaxCodeFileSize >> 20)};
}

FileResult<> CheckNameEncoding(const QString& path)
{
    if (!path.contains(QChar::ReplacementCharacter) || QFileInfo::exists(path))
        return {};
    return FileFailure{QStringLiteral("Cannot load file %1.  Its name is not valid in the system's character encoding "
                          "(UTF-8); rename the file and open it again.")
                           .arg(QDir::toNativeSeparators(path))};
}

QByteArray CodeFileBytes(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.left(end) + kCRLF;
}

QByteArray CodeFileText(QByteArray fileBytes)
{
    if (fileBytes.endsWith(kCRLF))
        fileBytes.chop(2);
    return fileBytes;
}

// A failed move is left to the next call, which tries again while the old file is there.
void MoveOnceIntoDataFolder(const QString& name)
{
    const QString old = QCoreApplication::applicationDirPath() + '/' + name;
    if (QFileInfo(old).isFile() && !QFileInfo::exists(DataFolder + '/' + name))
        static_cast<void>(MoveAFile(old, DataFolder + '/' + name));
}

QString GetComments()
{
    MoveOnceIntoDataFolder("comments.txt");
    // Only a regular file, of a size a code window takes, is read: a pipe would wait for a writer.
    FileResult<QByteArray> text = ReadUserFile(DataFolder + "/comments.txt", MaxCodeFileSize);
    if (!text)
        text = QByteArray();
    text->chop(2);
    return text->isEmpty() ? QStringLiteral("'no programmer's comments on file") : FromAnsi(*text);
}

QString SnippetLibraryPath()
{
    const QString exact = DataFolder + "/snippets.bas";
    if (QFileInfo(exact).isFile())
        return exact;
    // Names are compared as the data folder's file system would on the system the files came
    // from: without regard to letter case.
    const QStringList entries = QDir(DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare("snippets.bas", Qt::CaseInsensitive) == 0)
            return DataFolder + '/' + e;
    return {};
}

void CheckSnippetFiles()
{
    MoveOnceIntoDataFolder("snippets.txt");
    // A library that could not be made is reported by the command that opens it, as missing.
    if (SnippetLibraryPath().isEmpty())
        static_cast<void>(WriteFileAtomically(DataFolder + "/snippets.bas",
                                              QByteArray(kDefaultSnippets, sizeof kDefaultSnippets - 1)));
}

} // namespace qm
