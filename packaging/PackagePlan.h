#pragma once
// What goes into a package: the tokenized program, the language's run-time files and the files the
// user adds, in package order, and what a packaging run made of them. The wizard edits it; the
// installation options dialog reads it.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

struct PackagePlan {
    QString Tkn;         // full path of the .tkn file
    QString TknDir;      // its folder, with a trailing separator
    QString ZudadivDir;  // the language's folder, with a trailing separator
    int generation = 0;  // 1 to 3: which run-time file set the language folder holds
    QStringList files;   // full paths, in package order
    QString engine;      // the run-time engine among `files`, "" when the language has none

    // Set by a packaging run.
    QString PackageDir;  // TknDir & "Package", no trailing separator
    QString ExeName;     // file name of the renamed engine, "" when there is none
    QString ExeIcon;     // file name of the icon copied into the package, "" when there is none

    // The name each entry has in the package: the file's name when it exists, else "".
    QStringList PackageNames() const;
    // The listed file, other than the file at `path` itself, whose name that file would take in the
    // package (compared without regard to case, the way the installation's file system will), or
    // the engine when `path` would take the engine's new name; nothing when the name is free.
    std::optional<QString> NameTakenBy(const QString& path) const;
    // Adds a file; false (nothing added) when its name is taken.
    bool Add(const QString& path);
    void Remove(qsizetype index);
};

// The language's folder from the interpreter's path: its folder with a trailing separator when
// the interpreter exists, else the path unchanged.
QString ZudadivDirOf(const QString& evPath);

// The plan for `tkn` with the run-time file set found in `zudadivDir`: the first generation whose
// marker file is there ("vwvm11.dll", "vwvm20.dll", "vgui31w.sll"), its files in their order, then
// evoze.ini (beside the .tkn file when there is one there) or, in the third generation, the
// engine; then the .tkn file. Names are found without regard to case and kept as on disk. Nothing
// when no marker is there.
std::optional<PackagePlan> NewPackagePlan(const QString& tkn, const QString& zudadivDir);

// The renamed engine's file name: the .tkn file's name with its last three characters made "exe".
QString EngineName(const QString& tkn);
// The archive's path without ".zip": the package folder & the .tkn file's name less its last four characters.
QString ArchiveBase(const QString& packageDir, const QString& tkn);

} // namespace qm
