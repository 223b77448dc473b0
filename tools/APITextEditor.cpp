/*
 * Reads the generator's program from a Qt resource and opens it in a new code window with no file,
 * putting the ANSI comments block and a blank line first when AddComments is on.
 */
#include "tools/APITextEditor.h"

#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "editor/CodeWindows.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "editor/frmDocument.h"

#include <QFile>

namespace qm {

QByteArray APITextEditorProgram()
{
    QFile program(QStringLiteral(":/programs/APITextEditor.bas"));
    // A resource that fails to open yields empty text, not an error.
    return program.open(QIODevice::ReadOnly) ? program.readAll() : QByteArray();
}

void MakeAPITextEditor(CodeWindows& windows)
{
    QByteArray text = APITextEditorProgram();
    if (CurrentOptions.AddComments)
        text = ToAnsi(GetComments()) + "\r\n\r\n" + text;
    windows.Open(QString(), text);  // a program without a file
}

} // namespace qm
