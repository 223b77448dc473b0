#pragma once
// Shared by the tests of the editor's tools: files in a fresh data folder, and acting on a modal
// dialog while it is shown.
#include "editor/CodeWindowSupport.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <functional>
#include <memory>

namespace qm::test {

// The visible top-level windows of type T.
template <class T>
QList<T*> OpenWindows()
{
    QList<T*> found;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<T*>(w); window && window->isVisible())
            found << window;
    return found;
}

} // namespace qm::test
