// The questions asked before a code window's document goes: the update comment and whether to save.
#include "editor/CodeDocument.h"

#include "core/CodeFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "editor/SciLines.h"
#include "editor/UpdateComments.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QDate>
#include <QLocale>
#include <Qsci/qsciscintilla.h>

namespace qm {

bool CodeDocument::AgreesToClose(const std::function<bool(const QString& path)>& save)
{
    if (!CurrentOptions.QuitQuery)
        return true;
    if (CurrentOptions.UpdateSave)
        DoUpdateSave();
    if (!IsModified())
        return true;
    QString path;
    if (!Untitled()) {
        if (MsgBox("Save " + filePath + " before closing?", vbYesNo | vbQuestion) != vbYes)
            return true;
        path = filePath;
    } else {
        if (MsgBox("Save before closing?", vbYesNo | vbQuestion) != vbYes)
            return true;
        path = RunFileDialog(SaveFileRequest("Save As", "VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"));
    }
    // The user asked for the work to be kept: unless it was written, the window stays open.
    return !path.isEmpty() && save(path);
}

void CodeDocument::DoUpdateSave()
{
    const QString comment = InputBox("Add comments for this update:", "Update Comments");
    const QString date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    const SciLines lines(editor);
    int line = 0;
    while (line < lines.Count() && IsIncludeLine(lines.LineWithEnd(line)))
        ++line;
    const long at = lines.Start(line);
    editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, static_cast<unsigned long>(at),
                          UpdateBlock(date, comment, at == 0).constData());
}

} // namespace qm
