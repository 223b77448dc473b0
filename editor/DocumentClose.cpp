// The questions the code-window manager asks before a code window's document goes: the update
// comment and whether to save.
#include "editor/CodeWindows.h"

#include "core/Options.h"
#include "editor/CodeDocument.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QLocale>

namespace qm {

bool CodeWindows::AgreesToClose(CodeDocument& document)
{
    if (!CurrentOptions.QuitQuery)
        return true;
    // A window an earlier close left open holds its update comment already.
    if (CurrentOptions.UpdateSave && !document.HasUpdateComment())
        DoUpdateSave(document);
    if (!document.IsModified())
        return true;
    QString path;
    if (document.HasFile()) {
        if (MsgBox("Save " + document.FilePath() + " before closing?", vbYesNo | vbQuestion) != vbYes)
            return true;
        path = document.FilePath();
    } else {
        if (MsgBox("Save before closing?", vbYesNo | vbQuestion) != vbYes)
            return true;
        path = RunFileDialog(SaveFileRequest("Save As", "VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"));
    }
    // The user asked for the work to be kept: unless it was written, the window stays open.
    if (path.isEmpty() || !documents.SaveCopy(document, path))
        return false;
    documents.Recent().Add(path);
    return true;
}

void CodeWindows::DoUpdateSave(CodeDocument& document)
{
    const QString comment = InputBox("Add comments for this update:", "Update Comments");
    document.AddUpdateComment(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), comment);
}

} // namespace qm
