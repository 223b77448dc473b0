#pragma once
// Stand-ins for an installation of the language: a folder holding the run-time files of one of
// its three generations, made afresh by each test.
#include "TestEnv.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace qm::test {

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
        test::WriteFile(folder + "/" + name, big.contains(name) ? bigBytes : name.toUtf8());
}

namespace detail {
inline void PutLE(QByteArray& bytes, qsizetype offset, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// The header of a 32 by 32 16-colour icon image (32 by 64 with its mask) at `offset`.
inline void PutIconHeader(QByteArray& bytes, qsizetype offset)
{
    PutLE(bytes, offset, 40, 4);
    PutLE(bytes, offset + 4, 32, 4);
    PutLE(bytes, offset + 8, 64, 4);
    PutLE(bytes, offset + 12, 1, 2);
    PutLE(bytes, offset + 14, 4, 2);
}
} // namespace detail

// A 766-byte icon file of the icon editor's form, its image bytes recognisable by `seed`; other
// lengths are cut or padded with zeros.
inline QByteArray SampleIcon(int seed = 0, qsizetype length = 766)
{
    QByteArray icon(766, '\0');
    detail::PutLE(icon, 2, 1, 2);
    detail::PutLE(icon, 4, 1, 2);
    icon[6] = 32;
    icon[7] = 32;
    icon[8] = 16;
    detail::PutLE(icon, 14, 744, 4);
    detail::PutLE(icon, 18, 22, 4);
    detail::PutIconHeader(icon, 22);
    for (int i = 62; i < 766; ++i)
        icon[i] = char((i * 37 + 11 + seed) & 0xFF);
    return icon.leftJustified(length, '\0', true);
}

// A stand-in run-time engine of 30,000 bytes carrying an icon image where the icon patch writes.
inline QByteArray StandInEngine()
{
    QByteArray engine(30000, '\0');
    engine[0] = 'M';
    engine[1] = 'Z';
    for (qsizetype i = 2; i < engine.size(); ++i)
        engine[i] = char(0x80 | (i % 61));
    detail::PutIconHeader(engine, 21664);
    return engine;
}

} // namespace qm::test
