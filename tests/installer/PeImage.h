#pragma once
// Reads what the tests check of a Windows program or library file: the file header, the imports,
// the exports and the version resource.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace qm::test {

struct PeImage {
    quint16 Machine = 0;          // 0x14c for i386
    quint16 Characteristics = 0;  // 0x2000: a library
    quint16 Magic = 0;            // 0x10b: PE32, 0x20b: PE32+
    quint16 Subsystem = 0;        // 2: Windows GUI
    QMap<QString, QStringList> Imports;  // library name in lower case -> the functions taken by name
    QStringList Exports;                 // exported names
    QString FileVersion;                 // the fixed version numbers, "a.b.c.d"
    QString ProductVersion;
    QMap<QString, QString> VersionStrings;  // the string table of the version resource

    // The image of the file's bytes, or nothing when they are not a valid program or library.
    static std::optional<PeImage> Read(const QByteArray& bytes);
};

} // namespace qm::test
