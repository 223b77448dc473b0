#pragma once
// The program's title: the caption of message boxes without one, and the name of its stores.
#include <QString>

namespace qm {

inline const QString AppTitle = QStringLiteral("Quillmere");

} // namespace qm
