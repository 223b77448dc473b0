/*
 * Hands out document slots and opens new code windows in them.
 */
#include "core/DocWindows.h"

#include "core/Globals.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"

namespace qm {

int FindFreeIndex()
{
    // The new slot starts null, so the caption number below is its index.
    DocWindows.resize(DocWindows.size() + 1);
    return int(DocWindows.size() - 1);
}

void LoadNewDoc()
{
    if (!MainForm) {
        MsgBox("Error in sub LoadNewDoc.  The main window is not loaded.", vbCritical);
        return;
    }
    const int n = FindFreeIndex();
    auto* doc = new frmDocument;
    DocWindows[n] = doc;
    MainForm->AddChild(doc);
    doc->setCaption(QStringLiteral("Document %1").arg(n));
}

} // namespace qm
