#pragma once
// Reads a zip archive back with libzip's own reader, and lists and tests it with unzip when that
// program is installed, so the writer's output is checked by readers other than itself.
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <zip.h>

namespace qm::test {

// Entry name -> contents; empty when the archive can't be opened.
inline QMap<QString, QByteArray> ReadArchive(const QString& path)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip)
        return entries;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_index(zip, zip_uint64_t(i), 0, &st);
        QByteArray data(qsizetype(st.size), '\0');
        zip_file_t* file = zip_fopen_index(zip, zip_uint64_t(i), 0);
        const zip_int64_t read = file ? zip_fread(file, data.data(), st.size) : -1;
        if (file)
            zip_fclose(file);
        entries.insert(QString::fromUtf8(st.name), read == zip_int64_t(st.size) ? data : QByteArray("<unreadable>"));
    }
    zip_close(zip);
    return entries;
}

// The entry names as unzip lists them, or an empty optional when unzip isn't installed. Fails
// (returns "<test failed>") when unzip's own test of the archive reports a fault.
inline std::optional<QStringList> UnzipListing(const QString& path)
{
    const QString unzip = QStandardPaths::findExecutable("unzip");
    if (unzip.isEmpty())
        return std::nullopt;
    QProcess test;
    test.start(unzip, {"-tqq", path});
    test.waitForFinished();
    if (test.exitStatus() != QProcess::NormalExit || test.exitCode() != 0)
        return QStringList{"<test failed>"};
    QProcess list;
    list.start(unzip, {"-Z1", path});
    list.waitForFinished();
    QStringList names = QString::fromUtf8(list.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

} // namespace qm::test
