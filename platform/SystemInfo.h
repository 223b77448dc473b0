#pragma once
// Where the system keeps its shared libraries, standing in for the Windows system folder.
#include <QString>

namespace qm {

QString SystemDirectory();

} // namespace qm
