#pragma once
// One zip run: the archive's name, the files and wildcards to put into it and the run's options.
// MakeZipFile hands them to the zip writer (zipModule).
#include "packaging/ZipWriter.h"

#include <QString>
#include <QStringList>
#include <exception>

namespace qm {

// An error raised by ZipFiles: its number, where it came from and what happened.
class ZipError : public std::exception {
public:
    ZipError(qint32 number, QString source, QString description)
        : number(number), source(std::move(source)), description(std::move(description)), text(this->description.toUtf8())
    {
    }
    const char* what() const noexcept override { return text.constData(); }

    qint32 number;
    QString source;
    QString description;

private:
    QByteArray text;
};

inline constexpr qint32 ZipErrorAlreadyListed = qint32(0x800407D1);  // the object-error base plus 2001
inline constexpr qint32 ZipErrorNotListed = qint32(0x800407D2);      // the base plus 2002

class ZipFiles {
public:
    bool RecurseFolders() const { return recurse; }
    void setRecurseFolders(bool bRecurse) { recurse = bRecurse; }
    QString ZipFileName() const { return zipFileName; }
    void setZipFileName(const QString& sZipFileName) { zipFileName = sZipFileName; }
    // Kept with the other options; entries are never encrypted, since no password is ever given.
    bool Encrypted() const { return encrypt; }
    void setEncrypted(bool bEncrypt) { encrypt = bEncrypt; }
    bool IncludeSystemFiles() const { return includeSystemFiles; }
    void setIncludeSystemFiles(bool bInclude) { includeSystemFiles = bInclude; }
    int ZipFileCount() const { return int(names.size()); }
    QString RootDirectory() const { return rootDirectory; }
    void setRootDirectory(const QString& sRootDir) { rootDirectory = sRootDir; }
    bool UpdatingZip() const { return updating; }
    void setUpdatingZip(bool bUpdating) { updating = bUpdating; }
    // Told how far MakeZipFile is while it writes.
    void setProgress(ZipProgress progress) { this->progress = std::move(progress); }
    // Files of these names (compared exactly) are not zipped, whatever the list's names stand for.
    void setLeftOut(const QStringList& names) { leftOut = names; }

    // Appends a file name or wildcard; a name already listed (compared without regard to case),
    // or the list's own placeholder "querty", raises ZipErrorAlreadyListed.
    void AddFile(const QString& sFileName);
    // Removes a listed name; one that isn't listed raises ZipErrorNotListed.
    void RemoveFile(const QString& sFileName);
    // Zips the listed names into ZipFileName, stored without their folders; 0 (ZipOk) when the
    // archive was written, else a ZipResult, with the reasons in GetLastMessage. A run takes at
    // most 99 names: more raise error 9, "Subscript out of range", and nothing is zipped.
    qint32 MakeZipFile();
    // What the latest zip run had to say, whichever list ran it (ZipLastMessage).
    QString GetLastMessage() const;

private:
    qsizetype indexOf(const QString& name) const;

    QStringList names;
    QString zipFileName;
    bool recurse = false;
    bool encrypt = false;
    bool includeSystemFiles = false;
    QString rootDirectory = QStringLiteral("/");
    bool updating = false;
    ZipProgress progress;
    QStringList leftOut;
};

} // namespace qm
