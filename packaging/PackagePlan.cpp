/*
 * Builds the list of files that go into a package and guards the names they will take there.
 * NewPackagePlan finds which of three run-time sets the language folder holds by looking for a
 * marker file. It lists that set with its on-disk spelling, then the ini file or the engine, then
 * the .tkn file. NameTakenBy and Add keep user-added files from clashing with listed names or with
 * the engine's new name, and the name helpers derive that name and the archive's from the .tkn
 * name.
 */
#include "packaging/PackagePlan.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace qm {

namespace {

struct RuntimeSet {
    const char* marker;
    QStringList files;
};

const RuntimeSet& Generation(int n)
{
    static const RuntimeSet sets[3] = {
        {"vwvm11.dll",
         {"vwabort.dll", "vwbas11.dll", "vwdlgs.dll", "vwfloat.dll", "vwfont.dll", "vwsignon.dll", "vwsignon.bmp",
          "vwvm11.dll", "run.exe"}},
        {"vwvm20.dll",
         {"vwabort.dll", "vwbas20.dll", "vwdlgs20.dll", "vwfloat2.dll", "vwhelp.dll", "vwicons.dll", "vwsignon.dll",
          "vwsignon.bmp", "vwvm20.dll", "run.exe"}},
        {"vgui31w.sll",
         {"Vbas31w.sll", "Vgui31w.sll", "Voflr31w.sll", "Vthk31w.dll", "Vtk1631w.dll", "Vtk3231w.dll", "Vvm31w.dll",
          "Vvmt31w.dll"}},
    };
    // Callers pass only 1 to 3, which map to indexes 0 to 2.
    return sets[n - 1];
}

// The files of `folder`, sorted by name without regard to case.
QStringList FilesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// The file `name` of `folder` as the folder spells it; `name` as given when it isn't there.
QString Resolve(const QString& folder, const QStringList& onDisk, const QString& name)
{
    // The folder is joined without a separator, so callers pass it with a trailing one.
    for (const QString& file : onDisk)
        if (file.compare(name, Qt::CaseInsensitive) == 0)
            return folder + file;
    return folder + name;
}

bool Has(const QStringList& onDisk, const QString& name)
{
    return onDisk.contains(name, Qt::CaseInsensitive);
}

QString Clean(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

} // namespace

QStringList PackagePlan::PackageNames() const
{
    QStringList names;
    for (const QString& path : files)
        names.append(QFileInfo(path).isFile() ? QFileInfo(path).fileName() : QString());
    return names;
}

std::optional<QString> PackagePlan::NameTakenBy(const QString& path) const
{
    const QFileInfo file(path);
    for (const QString& listed : files)
        if (QFileInfo(listed).fileName().compare(file.fileName(), Qt::CaseInsensitive) == 0 && QFileInfo(listed) != file)
            return listed;
    // The engine is renamed after the .tkn file in the package, so a file with that name clashes
    // with it while the engine is listed.
    if (!engine.isEmpty() && files.contains(engine) && EngineName(Tkn).compare(file.fileName(), Qt::CaseInsensitive) == 0)
        return engine;
    return std::nullopt;
}

bool PackagePlan::Add(const QString& path)
{
    if (NameTakenBy(path))
        return false;
    files.append(path);
    return true;
}

void PackagePlan::Remove(qsizetype index)
{
    if (index >= 0 && index < files.size())
        files.removeAt(index);
}

QString ZudadivDirOf(const QString& evPath)
{
    const QFileInfo interpreter(evPath);
    // For example, "C:/Lang/ev.exe", when it exists, gives "C:/Lang/".
    return interpreter.isFile() ? interpreter.absolutePath() + "/" : evPath;
}

std::optional<PackagePlan> NewPackagePlan(const QString& tkn, const QString& zudadivDir)
{
    PackagePlan plan;
    plan.Tkn = Clean(tkn);
    plan.TknDir = QFileInfo(plan.Tkn).absolutePath() + "/";
    plan.ZudadivDir = zudadivDir;
    const QStringList onDisk = FilesIn(zudadivDir);
    // The first marker found wins: a folder holding both vwvm11.dll and vwvm20.dll is generation
    // 1.
    for (int n = 1; n <= 3 && plan.generation == 0; ++n)
        if (Has(onDisk, Generation(n).marker))
            plan.generation = n;
    if (plan.generation == 0)
        return std::nullopt;

    for (const QString& name : Generation(plan.generation).files)
        plan.files.append(Resolve(zudadivDir, onDisk, name));
    if (plan.generation < 3) {
        // run.exe is already in the first two sets, and Resolve gives the same string for it here,
        // so files.contains(engine) holds.
        plan.engine = Resolve(zudadivDir, onDisk, "run.exe");
        const QStringList besideTkn = FilesIn(plan.TknDir);
        plan.files.append(Has(besideTkn, "evoze.ini") ? Resolve(plan.TknDir, besideTkn, "evoze.ini")
                                                      : Resolve(zudadivDir, onDisk, "evoze.ini"));
    } else {
        // The pattern is searched for anywhere in the name, so the first file in name order with
        // "run" and a final ".exe" is taken; with none, engine stays "".
        static const QRegularExpression anyRun("run.*\\.exe$", QRegularExpression::CaseInsensitiveOption);
        for (const QString& file : onDisk)
            if (file.contains(anyRun)) {
                plan.engine = zudadivDir + file;
                plan.files.append(plan.engine);
                break;
            }
    }
    plan.files.append(plan.Tkn);
    return plan;
}

namespace {
QString NameLess(const QString& path, qsizetype count)
{
    const QString name = QFileInfo(path).fileName();
    return name.chopped(std::min(count, name.size()));
}
} // namespace

QString EngineName(const QString& tkn)
{
    // For example, "demo.tkn" gives "demo." plus "exe", which is "demo.exe".
    return NameLess(tkn, 3) + "exe";
}

QString ArchiveBase(const QString& packageDir, const QString& tkn)
{
    // For example, "demo.tkn" in "/p/Package" gives "/p/Package/demo".
    return packageDir + "/" + NameLess(tkn, 4);
}

} // namespace qm
