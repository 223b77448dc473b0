#include "core/CodeFiles.h"

#include "platform/AtomicFile.h"
#include "core/Ansi.h"
#include "core/FileHelpers.h"
#include "core/Globals.h"
#include "editor/frmDocument.h"
#include "mainwindow/frmMain.h"
#include "platform/MsgBox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
const QByteArray kCRLF("\r\n");

const char kDefaultSnippets[] =
    "[Add your snippets!]\r\n"
    "\r\n"
    "Function InsertString$(string$,insert$,start)\r\n"
    "'Inserts second string into first string at position *start*\r\n"
    "    InsertString$=left$(string$,start-1)+insert$+mid$(string$,start)\r\n"
    "End Function\r\n"
    "\r\n"
    "\r\n"
    "[YourSubRoutine]\r\n"
    "    'place your own snippet here!\r\n"
    "RETURN\r\n";

bool DataFolderHolds(const QString& name)
{
    // Names are compared as the data folder's file system would on the system the files came
    // from: without regard to letter case.
    const QStringList entries = QDir(DataFolder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
} // namespace

QByteArray CodeFileBytes(const QByteArray& text)
{
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == '\r' || text[end - 1] == '\n'))
        --end;
    return text.left(end) + kCRLF;
}

QByteArray CodeFileText(const QByteArray& fileBytes)
{
    return fileBytes.endsWith(kCRLF) ? fileBytes.left(fileBytes.size() - 2) : fileBytes;
}

bool SaveAFile(const QString& path, bool markSaved, frmDocument* doc)
{
    if (!doc && MainForm)
        doc = MainForm->ActiveDocument();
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
    if (doc && error.isEmpty() && !WriteFileAtomically(path, CodeFileBytes(doc->Text()), &error) && error.isEmpty())
        error = QStringLiteral("The file could not be written.");
    if (!error.isEmpty()) {
        MsgBox(error + "\r\n" + QDir::toNativeSeparators(path), vbCritical, "Error Saving File");
        return false;
    }
    if (markSaved) {
        doc->sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
        doc->diskStamp = DiskStamp::Of(path);
    }
    return true;
}

bool ChangedOnDisk(const frmDocument& doc, const QString& path)
{
    if (!doc.diskStamp.IsFile() || !SameFile(path, doc.Caption()))
        return false;
    const DiskStamp now = DiskStamp::Of(path);
    return now.IsFile() && now != doc.diskStamp;
}

bool AppendToFile(const QString& path, const QByteArray& text)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return out.write(text + kCRLF) == text.size() + 2 && out.flush();
}

bool LoadAFile(const QString& path, frmDocument* doc)
{
    if (!doc && MainForm)
        doc = MainForm->ActiveDocument();
    QFile in(path);
    QString error;
    QByteArray bytes;
    if (!doc)
        error = "No code window is active.";
    else if (QFileInfo(path).isDir() || !in.open(QIODevice::ReadOnly))
        error = in.errorString().isEmpty() ? QStringLiteral("The file could not be opened.") : in.errorString();
    else {
        doc->diskStamp = DiskStamp::Of(path);
        bytes = in.readAll();
        if (in.error() != QFile::NoError)
            error = in.errorString();
    }
    if (!error.isEmpty()) {
        MsgBox("Error in Sub LoadAFile.  " + error, vbCritical);
        return false;
    }
    const QByteArray text = CodeFileText(bytes);
    QsciScintilla* sci = doc->sci;
    sci->SendScintilla(QsciScintillaBase::SCI_EMPTYUNDOBUFFER);
    sci->SendScintilla(QsciScintillaBase::SCI_CLEARALL);
    sci->SendScintilla(QsciScintillaBase::SCI_ADDTEXT, static_cast<unsigned long>(text.size()), text.constData());
    doc->SizeLineNumberMargin();
    sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    sci->SendScintilla(QsciScintillaBase::SCI_GRABFOCUS);
    sci->SendScintilla(QsciScintillaBase::SCI_GOTOPOS, 0UL);
    doc->show();
    doc->FillBranchBox();
    return true;
}

void MoveOnceIntoDataFolder(const QString& name)
{
    const QString old = QCoreApplication::applicationDirPath() + '/' + name;
    if (QFileInfo(old).isFile() && !QFileInfo::exists(DataFolder + '/' + name))
        MoveAFile(old, DataFolder + '/' + name);
}

QString GetComments()
{
    MoveOnceIntoDataFolder("comments.txt");
    QByteArray text;
    QFile in(DataFolder + "/comments.txt");
    if (in.open(QIODevice::ReadOnly)) {
        text = in.readAll();
        text.chop(2);
    }
    return text.isEmpty() ? QStringLiteral("'no programmer's comments on file") : FromAnsi(text);
}

void CheckSnippetFiles()
{
    MoveOnceIntoDataFolder("snippets.txt");
    if (!DataFolderHolds("snippets.bas")) {
        WriteFileAtomically(DataFolder + "/snippets.bas", QByteArray(kDefaultSnippets, sizeof kDefaultSnippets - 1));
    }
}

} // namespace qm
