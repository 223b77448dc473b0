// The questions a code window asks as it closes: the update comment and whether to save.
#include "editor/frmDocument.h"

#include "core/CodeFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/RecentFiles.h"
#include "editor/SciLines.h"
#include "editor/UpdateComments.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QLocale>
#include <QMenu>
#include <Qsci/qsciscintilla.h>

namespace qm {

void frmDocument::Form_QueryUnload(bool& cancel)
{
    cancel = false;
    if (windows)
        emit windows->editMenuEnabled(false);
    if (!CurrentOptions.QuitQuery)
        return;
    if (CurrentOptions.UpdateSave)
        DoUpdateSave();
    if (!IsModified())
        return;
    QString path;
    if (Caption().compare("untitled.bas", Qt::CaseInsensitive) != 0) {
        if (MsgBox("Save " + Caption() + " before closing?", vbYesNo | vbQuestion) != vbYes)
            return;
        path = Caption();
    } else {
        if (MsgBox("Save before closing?", vbYesNo | vbQuestion) != vbYes)
            return;
        path = RunFileDialog(SaveFileRequest("Save As", "VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"));
    }
    // The user asked for the work to be kept: unless it was written, the window stays open, and
    // the Edit menu serves the active code window again.
    if (path.isEmpty() || !SaveAFile(path, true, this)) {
        cancel = true;
        if (windows && windows->Active())
            emit windows->editMenuEnabled(true);
        return;
    }
    AddRecentFile(path);
}

void frmDocument::DoUpdateSave()
{
    const QString comment = InputBox("Add comments for this update:", "Update Comments");
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const SciLines lines(sci);
    int line = 0;
    while (line < lines.Count() && IsIncludeLine(lines.LineWithEnd(line)))
        ++line;
    const long at = lines.Start(line);
    sci->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                       UpdateBlock(date, comment, at == 0).constData());
}

} // namespace qm
