#include "editor/DocumentFiles.h"

#include "core/CodeFiles.h"
#include "core/FileHelpers.h"
#include "editor/DocumentPreload.h"
#include "editor/frmDocument.h"
#include "platform/AtomicFile.h"
#include "platform/MsgBox.h"
#include "platform/UserFile.h"

#include <QDir>
#include <utility>
#include <Qsci/qsciscintilla.h>

namespace qm {

bool SaveAFile(const QString& path, bool markSaved, frmDocument* doc)
{
    QString error;
    if (!doc) {
        error = "No code window is active.";
    } else if (markSaved && ChangedOnDisk(*doc, path)) {
        const int answer = MsgBox("The file\r\n" + QDir::toNativeSeparators(path)
                                      + "\r\nhas been changed by another program since it was opened or saved here."
                                        "\r\n\r\nSave over it anyway?",
                                  vbYesNo | vbExclamation, "File Changed on Disk");
        if (answer != vbYes)
            return false;
    }
    if (doc && error.isEmpty()) {
        if (const FileResult<> written = WriteFileAtomically(path, CodeFileBytes(doc->Text())); !written)
            error = written.error();
    }
    if (!error.isEmpty()) {
        MsgBox(error + "\r\n" + QDir::toNativeSeparators(path), vbCritical, "Error Saving File");
        return false;
    }
    if (markSaved) {
        doc->document->MarkSaved();
        doc->document->diskStamp = DiskStamp::Of(path);
    }
    return true;
}

bool ChangedOnDisk(const frmDocument& doc, const QString& path)
{
    if (!doc.document->diskStamp.IsFile() || !SameFile(path, doc.Caption()))
        return false;
    const DiskStamp now = DiskStamp::Of(path);
    return now.IsFile() && now != doc.document->diskStamp;
}

FileResult<> LoadAFile(const QString& path, frmDocument* doc, bool report)
{
    QString error;
    QByteArray bytes;
    std::optional<PreloadedDocument> preloaded;
    if (const auto tooLarge = TooLargeToOpen(path)) {
        // Refused from its size alone, before a byte is read.
        if (report)
            MsgBox(*tooLarge, vbCritical, "File Too Large");
        return FileFailure{*tooLarge};
    }
    if (!doc)
        error = "No code window is active.";
    else if ((preloaded = TakePreloadedDocument(path)))
        doc->document->diskStamp = preloaded->stamp;
    else {
        // Only a regular file is read: a pipe would wait for a writer, a device give bytes without end.
        const DiskStamp stamp = DiskStamp::Of(path);
        if (auto read = ReadUserFile(path, MaxCodeFileSize)) {
            bytes = std::move(*read);
            doc->document->diskStamp = stamp;
        } else {
            error = read.error();
        }
    }
    if (!error.isEmpty()) {
        if (report)
            MsgBox("Error in Sub LoadAFile.  " + error, vbCritical);
        return FileFailure{error};
    }
    if (preloaded)
        doc->TakeDocument(preloaded->document.Document());
    else
        doc->document->LoadText(CodeFileText(std::move(bytes)));
    QsciScintilla* sci = doc->sci;
    doc->SizeLineNumberMargin();
    // The first screenful is coloured before anything is laid out, so no line is laid out twice
    // (once plain, once coloured); the rest is coloured while the program is idle.
    const long firstScreen = sci->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE,
                                                sci->SendScintilla(QsciScintillaBase::SCI_LINESONSCREEN) + 1);
    sci->SendScintilla(QsciScintillaBase::SCI_COLOURISE, 0UL, firstScreen);
    sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    sci->SendScintilla(QsciScintillaBase::SCI_GRABFOCUS);
    sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    doc->show();
    doc->FillBranchBoxSoon();
    return {};
}

} // namespace qm
