#pragma once
// Stand-ins for an installation of the language: a folder holding the run-time files of one of
// its three generations, made afresh by each test.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace qm::test {

inline bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

inline QByteArray ReadBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QStringList RuntimeFiles(int generation)
{
    switch (generation) {
    case 1:
        return {"vwabort.dll", "vwbas11.dll", "vwdlgs.dll", "vwfloat.dll", "vwfont.dll", "vwsignon.dll",
                "vwsignon.bmp", "vwvm11.dll", "run.exe", "evoze.ini"};
    case 2:
        return {"vwabort.dll", "vwbas20.dll", "vwdlgs20.dll", "vwfloat2.dll", "vwhelp.dll", "vwicons.dll",
                "vwsignon.dll", "vwsignon.bmp", "vwvm20.dll", "run.exe", "evoze.ini"};
    default:
        return {"Vbas31w.sll", "Vgui31w.sll", "Voflr31w.sll", "Vthk31w.dll", "Vtk1631w.dll", "Vtk3231w.dll",
                "Vvm31w.dll", "Vvmt31w.dll", "Vrun31w.exe"};
    }
}

// Writes `names` into `folder` (created when missing), each holding its own name, except the
// files named in `big`, which get `bigBytes`.
inline void MakeFiles(const QString& folder, const QStringList& names, const QStringList& big = {},
                      const QByteArray& bigBytes = {})
{
    for (const QString& name : names)
        WriteBytes(folder + "/" + name, big.contains(name) ? bigBytes : name.toUtf8());
}

} // namespace qm::test
