/*
 * Keeps the snippet library on disk: it names the snippets folder under a data folder, prepares
 * that folder at start, lists its files, and reads and writes single snippets.
 * PrepareSnippetsFolder first tries to carry an existing "snippets" folder over from the program
 * folder. Only when the data folder still has none does it create one and fill it with the
 * samples, so samples never land in an existing library. Reads go through the size-limited
 * user-file reader and then the ANSI conversion; writes replace the file atomically, with one CR
 * LF after the text.
 */
#include "editortools/SnippetStore.h"

#include "platform/safewrite/AtomicFile.h"
#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "editortools/SnippetSamples.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qm {

namespace {
const QByteArray kCRLF("\r\n");

// Copies recursively and stops at the first entry that fails, leaving the partial copy for
// MoveFolder to remove. mkdir fails on an existing target, so a copy never merges into another
// folder. Hidden and system entries are taken too, so removing the original loses nothing.
bool CopyFolder(const QString& source, const QString& target)
{
    if (!QDir().mkdir(target))
        return false;
    const QDir from(source);
    const QFileInfoList entries =
        from.entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString copy = QDir(target).filePath(entry.fileName());
        if (entry.isDir() ? !CopyFolder(entry.filePath(), copy) : !QFile::copy(entry.filePath(), copy))
            return false;
    }
    return true;
}

// Moves a folder with everything in it; across file systems by copying it and then removing the
// original. A copy that failed half way is removed again.
bool MoveFolder(const QString& source, const QString& target)
{
    // A rename moves everything at once on one file system; when it fails, for example across file
    // systems, the copy path runs.
    if (QDir().rename(source, target))
        return true;
    if (!CopyFolder(source, target)) {
        QDir(target).removeRecursively();
        return false;
    }
    QDir(source).removeRecursively();  // an original that cannot be removed is left behind
    return true;
}

// Each line gets its own CR LF, so lines {"a", "b"} become "a\r\nb\r\n".
FileResult<> WriteSample(const QString& folder, const SnippetSample& sample)
{
    QByteArray bytes;
    for (const char* line : sample.lines)
        bytes += QByteArray(line) + kCRLF;
    return WriteFileAtomically(QDir(folder).filePath(QString::fromLatin1(sample.fileName)), bytes);
}
} // namespace

QString SnippetsFolder(const QString& dataFolder)
{
    return QDir(dataFolder).filePath(QStringLiteral("snippets"));
}

FileResult<> PrepareSnippetsFolder(const QString& programFolder, const QString& dataFolder)
{
    QStringList problems;
    const QString folder = SnippetsFolder(dataFolder);
    const QString old = SnippetsFolder(programFolder);
    // A failed move is only recorded; preparation goes on, so the step below may still make a
    // fresh folder with the samples.
    if (QFileInfo(old).isDir() && !QFileInfo::exists(folder) && !MoveFolder(old, folder))
        problems << "The snippets folder " + QDir::toNativeSeparators(old) + " could not be moved to " + QDir::toNativeSeparators(folder) + ".";

    if (!QFileInfo::exists(folder)) {
        if (!QDir().mkdir(folder)) {
            problems << "The snippets folder " + QDir::toNativeSeparators(folder) + " could not be created.";
        } else {
            // Each sample that fails adds its own line, and the remaining samples are still
            // written.
            for (const SnippetSample& sample : SampleSnippets())
                if (!WriteSample(folder, sample))
                    problems << "The sample snippet " + QDir::toNativeSeparators(QDir(folder).filePath(sample.fileName)) + " could not be written.";
        }
    }
    if (problems.isEmpty())
        return {};
    // One problem per line: a failed move followed by a failed create gives two lines.
    return FileFailure{problems.join("\r\n")};
}

QStringList SnippetFiles(const QString& folder)
{
    // Only files are listed, so subfolders never appear as snippets.
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

FileResult<QString> ReadSnippet(const QString& path)
{
    // A failure passes the reader's message on unchanged.
    const FileResult<QByteArray> bytes = ReadUserFile(path, MaxSnippetSize);
    if (!bytes)
        return FileFailure{bytes.error()};
    return FromAnsi(CodeFileText(*bytes));
}

FileResult<> WriteSnippet(const QString& path, const QString& text)
{
    // The CR LF after the text is the one the snippet file format ends with.
    return WriteFileAtomically(path, ToAnsi(text) + kCRLF);
}

} // namespace qm
