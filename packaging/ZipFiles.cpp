/*
 * Keeps one zip run's names in the order they were added and refuses duplicates without regard to
 * case. MakeZipFile copies the list and its options into a ZipOptions and hands them to
 * ZipWithOptions. indexOf is the one lookup that both AddFile and RemoveFile use, so both compare
 * names in the same case-blind way.
 */
#include "packaging/ZipFiles.h"

#include "packaging/zipModule.h"

namespace qm {

// A linear scan that gives the first case-blind match, or -1. AddFile keeps names unique, so there
// is at most one match.
qsizetype ZipFiles::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

namespace {
// The name the list keeps for itself ahead of the files; it counts as listed.
constexpr QLatin1String PlaceholderName("querty");
// The names one run takes, the placeholder's place included.
constexpr qsizetype NameRecordSize = 100;
constexpr qint32 SubscriptOutOfRange = 9;
} // namespace

void ZipFiles::AddFile(const QString& sFileName)
{
    // "Querty" or "QUERTY" is refused as well, and so is "a.txt" once "A.TXT" is listed.
    if (sFileName.compare(PlaceholderName, Qt::CaseInsensitive) == 0 || indexOf(sFileName) >= 0)
        throw ZipError(ZipErrorAlreadyListed, "ZipFiles::AddFile", "File is already in Zip List");
    names.append(sFileName);
}

void ZipFiles::RemoveFile(const QString& sFileName)
{
    const qsizetype i = indexOf(sFileName);
    if (i < 0)
        throw ZipError(ZipErrorNotListed, "ZipFiles::RemoveFile", "File is not in Zip List");
    names.removeAt(i);
}

qint32 ZipFiles::MakeZipFile()
{
    // The size check counts the placeholder's place: 99 names pass and 100 are refused before
    // anything is zipped.
    if (names.size() >= NameRecordSize)
        throw ZipError(SubscriptOutOfRange, "ZipFiles::MakeZipFile", "Subscript out of range");
    ZipOptions options;
    options.recurse = recurse;
    options.update = updating;
    options.includeSystemFiles = includeSystemFiles;
    options.rootDirectory = rootDirectory;
    options.progress = progress;
    options.leaveOut = leftOut;
    // Only the numeric result is kept; the writer's messages stay in ZipLastMessage for
    // GetLastMessage.
    return ZipWithOptions(names, zipFileName, options).result;
}

QString ZipFiles::GetLastMessage() const
{
    return ZipLastMessage;
}

} // namespace qm
