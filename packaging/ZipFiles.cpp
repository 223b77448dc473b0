#include "packaging/ZipFiles.h"

#include "packaging/zipModule.h"

namespace qm {

qsizetype ZipFiles::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void ZipFiles::AddFile(const QString& sFileName)
{
    if (indexOf(sFileName) >= 0)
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
    ZipOptions options;
    options.recurse = recurse;
    options.update = updating;
    options.includeSystemFiles = includeSystemFiles;
    options.rootDirectory = rootDirectory;
    options.progress = progress;
    const ZipOutcome outcome = ZipWithOptions(names, zipFileName, options);
    lastMessage = outcome.message;
    return outcome.result;
}

} // namespace qm
