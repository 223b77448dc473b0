#include "platform/FileDialog.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QMimeDatabase>

namespace qm {

namespace {
FileDialogResponder& Responder()
{
    static FileDialogResponder r;
    return r;
}

// The filter pair, from 1, that the dialog names as chosen: by its whole name filter, or by the
// description alone that it shows (0 for none).
int ChosenFilter(const QStringList& filters, const QString& chosen)
{
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == chosen || filters[i].left(filters[i].lastIndexOf(QLatin1String(" ("))) == chosen)
            return int(i) + 1;
    return 0;
}

// The icons and type names of the dialog's files, judged from their names alone: the toolkit's own
// reads a file's first bytes to tell its type, and a read of a file such as one of /proc can
// wait for ever, taking the dialog and the program with it.
class NameOnlyIcons : public QFileIconProvider {
public:
    QIcon icon(const QFileInfo& info) const override
    {
        if (!info.isFile())
            return QFileIconProvider::icon(info);
        const QIcon themed = QIcon::fromTheme(TypeByName(info).iconName());
        return themed.isNull() ? QFileIconProvider::icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override
    {
        return info.isFile() ? TypeByName(info).comment() : QFileIconProvider::type(info);
    }

private:
    QMimeType TypeByName(const QFileInfo& info) const
    {
        return types.mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    }
    QMimeDatabase types;
};
} // namespace

FileDialogRequest OpenFileRequest(const QString& title, const QString& filter, const QString& initialDir)
{
    FileDialogRequest r;
    r.kind = FileDialogRequest::Open;
    r.title = title;
    r.filter = filter;
    r.initialDir = initialDir;
    return r;
}

FileDialogRequest SaveFileRequest(const QString& title, const QString& filter, const QString& initialDir)
{
    FileDialogRequest r = OpenFileRequest(title, filter, initialDir);
    r.kind = FileDialogRequest::Save;
    r.overwritePrompt = true;
    return r;
}

void SetFileDialogResponder(FileDialogResponder responder)
{
    Responder() = std::move(responder);
}

QStringList QtNameFilters(const QString& filter)
{
    QString text = filter;
    text.replace(QChar(0), QChar('|'));
    const QStringList parts = text.split('|');
    QStringList out;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i].trimmed();
        QStringList patterns;
        // A pattern written in brackets, "(*.bak)", means the bare pattern: the brackets match no name.
        // "*.*" means every file, also one without an extension, as "*" does here.
        for (QString p : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            p = p.remove('(').remove(')').trimmed();
            if (p == QLatin1String("*.*"))
                p = QStringLiteral("*");
            if (!p.isEmpty())
                patterns << p;
        }
        if (description.isEmpty() && patterns.isEmpty())
            continue;
        out << QStringLiteral("%1 (%2)").arg(description, patterns.join(' '));
    }
    return out;
}

QString RunFileDialog(const FileDialogRequest& request)
{
    return AskFileDialog(request).path;
}

QStringList ChosenFiles(const QString& answer)
{
    QStringList files = answer.split(QChar(0));
    if (files.size() > 1) {
        const QDir folder(files.takeFirst());
        for (QString& file : files)
            file = folder.filePath(file);
    }
    return files;
}

FileDialogAnswer AskFileDialog(const FileDialogRequest& request)
{
    const QStringList filters = request.kind == FileDialogRequest::Folder ? QStringList() : QtNameFilters(request.filter);
    if (Responder()) {
        FileDialogAnswer answer = Responder()(request);
        if (answer.filterIndex == 0 && !answer.path.isEmpty() && !filters.isEmpty())
            answer.filterIndex = request.filterIndex >= 1 && request.filterIndex <= filters.size() ? request.filterIndex : 1;
        return answer;
    }

    QWidget* owner = request.owner ? QWidget::find(WId(request.owner)) : nullptr;
    // A starting folder that names a file opens in the file's folder: the name box holds the
    // request's file name alone, never that file's.
    const QFileInfo start(request.initialDir);
    // The dialog's icons, which outlive the dialog: its folder reader asks for them on a thread of
    // its own until the dialog is gone.
    NameOnlyIcons icons;
    QFileDialog dialog(owner ? owner : QApplication::activeWindow(), request.title,
                       start.isFile() ? start.absolutePath() : request.initialDir);
    // Our own dialog everywhere: its name filters ignore letter case, as users of .BAS files expect.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setIconProvider(&icons);
    // Each filter shows as its description, the text before its patterns.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    switch (request.kind) {
    case FileDialogRequest::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(request.severalFiles  ? QFileDialog::ExistingFiles
                           : request.fileMustExist ? QFileDialog::ExistingFile
                                                   : QFileDialog::AnyFile);
        break;
    case FileDialogRequest::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
        break;
    case FileDialogRequest::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        if (!request.prompt.isEmpty())
            dialog.setLabelText(QFileDialog::LookIn, request.prompt);
        break;
    }
    if (request.kind != FileDialogRequest::Folder) {
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters[request.filterIndex - 1]);
        if (!request.defaultExt.isEmpty())
            dialog.setDefaultSuffix(request.defaultExt);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const int filterIndex = ChosenFilter(filters, dialog.selectedNameFilter());
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.size() == 1)
        return {chosen.first(), filterIndex};
    QStringList parts{QFileInfo(chosen.first()).absolutePath()};
    for (const QString& file : chosen)
        parts << QFileInfo(file).fileName();
    return {parts.join(QChar(0)), filterIndex};
}

} // namespace qm
