#include "core/CodeFiles.h"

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
#include <QSaveFile>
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
    } else {
        QSaveFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(CodeFileBytes(doc->Text())) < 0 || !out.commit())
            error = out.errorString().isEmpty() ? QStringLiteral("The file could not be written.") : out.errorString();
    }
    if (!error.isEmpty()) {
        MsgBox(error + "\r\n" + QDir::toNativeSeparators(path), vbCritical, "Error Saving File");
        return false;
    }
    if (markSaved)
        doc->sci->SendScintilla(QsciScintillaBase::SCI_SETSAVEPOINT);
    return true;
}

bool AppendToFile(const QString& path, const QByteArray& text)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    return out.write(text + kCRLF) == text.size() + 2 && out.flush();
}

bool LoadAFile(const QString& path)
{
    frmDocument* doc = MainForm ? MainForm->ActiveDocument() : nullptr;
    QFile in(path);
    QString error;
    QByteArray bytes;
    if (!doc)
        error = "No code window is active.";
    else if (QFileInfo(path).isDir() || !in.open(QIODevice::ReadOnly))
        error = in.errorString().isEmpty() ? QStringLiteral("The file could not be opened.") : in.errorString();
    else {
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
        QSaveFile out(DataFolder + "/snippets.bas");
        if (out.open(QIODevice::WriteOnly)) {
            out.write(kDefaultSnippets, sizeof kDefaultSnippets - 1);
            out.commit();
        }
    }
}

} // namespace qm
