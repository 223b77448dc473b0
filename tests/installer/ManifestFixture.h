#pragma once
// The manifest the packaging dialog writes for its example package (fixtures/setup.lst).
#include "installer/IniFile.h"

#include <QFile>
#include <QTest>

// Names what std::string values differ in when a comparison fails.
template <>
inline char* QTest::toString(const std::string& text)
{
    return qstrdup(text.c_str());
}

namespace qm::test {

inline std::string ExampleManifest()
{
    QFile file(QM_FIXTURES "/setup.lst");
    if (!file.open(QIODevice::ReadOnly))
        qFatal("fixture setup.lst is missing");
    return file.readAll().toStdString();
}

inline const std::vector<std::string> ExampleFiles = {"game.ico", "game.tkn", "evoze.ini", "vwsignon.bmp"};
inline const std::vector<std::string> ExampleSystemFiles = {
    "vwabort.dll", "vwbas20.dll", "vwdlgs20.dll", "vwfloat2.dll", "vwhelp.dll", "vwicons.dll", "vwsignon.dll", "vwvm20.dll"};

} // namespace qm::test
