/*
 * Wraps the platform Open and Save dialogs. Each show goes through ShowDialog, which folds the
 * option properties into a flags word and turns the filter into NUL-separated form before asking
 * the dialog. On a cancel it clears the name, flags, filter and index. On a choice it stores the
 * chosen path as the next starting folder, the chosen filter pair and index, and the flags.
 * GetSpecialFolder maps classic folder numbers to standard locations.
 */
#include "tools/cFileDlg.h"

#include "core/Globals.h"
#include "platform/FileDialog.h"

#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace qm {

namespace {

// The folder number the constructor starts from, which GetSpecialFolder maps to the documents
// location.
constexpr qint32 CsidlPersonal = 5;

// Both separators become NUL, so "Text|*.txt:All|*.*" becomes four parts (description, pattern,
// description, pattern), the form that FilterLookup splits.
QString NulSeparated(QString filter)
{
    filter.replace(QChar('|'), QChar(0));
    filter.replace(QChar(':'), QChar(0));
    return filter;
}

} // namespace

cFileDlg::cFileDlg()
    : m_initDirectory(GetSpecialFolder(CsidlPersonal))
    , m_dlgTitle(AppTitle)
{
}

void cFileDlg::setInitDirectorySpecial(qint32 SpecialDirectory)
{
    m_initDirectory = GetSpecialFolder(SpecialDirectory);
}

bool cFileDlg::VBGetOpenFileName(QString& fileName, QString& fileTitle)
{
    return ShowDialog(false, fileName, fileTitle);
}

// This platform's open dialog has no preview pane; the plain one serves.
bool cFileDlg::VBGetOpenFileNamePreview(QString& fileName, QString& fileTitle)
{
    return ShowDialog(false, fileName, fileTitle);
}

bool cFileDlg::VBGetSaveFileName(QString& fileName, QString& fileTitle)
{
    return ShowDialog(true, fileName, fileTitle);
}

bool cFileDlg::ExistFile(const QString& sSpec)
{
    return QFileInfo(sSpec).isFile();
}

QString cFileDlg::VBGetFileTitle(const QString& sFile)
{
    static const QRegularExpression notInNames(QStringLiteral("[*?<>|\"]"));
    const QString name = QFileInfo(sFile).fileName();
    return name.contains(notInNames) ? QString() : name;
}

bool cFileDlg::ShowDialog(bool save, QString& fileName, QString& fileTitle)
{
    // The hook and template bits are always dropped from the caller's flags; the option bits for
    // the dialog kind are added to what remains.
    qint32 flags = m_flags & ~(OfnEnableHook | OfnEnableTemplate);
    if (save) {
        flags |= OfnHideReadOnly | (m_overwritePrompt ? OfnOverwritePrompt : 0);
    } else {
        flags |= (m_fileMustExist ? OfnFileMustExist : 0) | (m_multiSelect ? OfnAllowMultiSelect : 0)
            | (m_hideReadOnly ? OfnHideReadOnly : 0) | (m_readOnly ? OfnReadOnly : 0);
    }

    FileDialogRequest request;
    request.kind = save ? FileDialogRequest::Save : FileDialogRequest::Open;
    request.title = m_dlgTitle;
    request.filter = NulSeparated(m_filter);
    request.initialDir = m_initDirectory;
    request.fileName = fileName;
    request.defaultExt = m_defaultExt;
    // Several files can be chosen only in an Open dialog with MultiSelect set.
    request.multiSelect = request.severalFiles = !save && m_multiSelect;
    request.overwritePrompt = save && m_overwritePrompt;
    request.fileMustExist = save || m_fileMustExist;
    request.filterIndex = m_filterIndex;
    // An owner of -1 means none and is passed on as 0.
    request.owner = m_ownerHwnd == -1 ? 0 : quintptr(m_ownerHwnd);
    const FileDialogAnswer answer = AskFileDialog(request);
    const QString& chosen = answer.path;

    // An empty path is a cancel. Name, title, flags and filter are reset, and the index goes to 0
    // after Save and -1 after Open.
    if (chosen.isEmpty()) {
        fileName.clear();
        fileTitle.clear();
        m_flags = 0;
        m_filter.clear();
        m_filterIndex = save ? 0 : -1;
        return false;
    }
    // Several files come as their folder, then each name, NUL-separated: the name argument gets
    // the folder.
    fileName = chosen.section(QChar(0), 0, 0);
    fileTitle = VBGetFileTitle(fileName);
    m_flags = flags;
    m_filterIndex = answer.filterIndex;
    // From here on m_filter keeps only the chosen pair: index 2 of the filter "Text|*.txt:All|*.*"
    // leaves "All", NUL, "*.*".
    m_filter = FilterLookup(request.filter, m_filterIndex);
    if (!save && (flags & OfnReadOnly))
        m_readOnly = true;
    // The next dialog on this object starts from the chosen path.
    m_initDirectory = fileName;
    return true;
}

// The n-th description and pattern pair of a NUL-separated filter, as description, NUL, pattern.
QString cFileDlg::FilterLookup(const QString& filters, qint32 n)
{
    const QStringList parts = filters.split(QChar(0));
    // The index is 1-based. With four parts, n = 2 takes parts 2 and 3, while n = 3 gives 4 >= 4
    // and so returns empty, as do 0 and negative values.
    if (filters.isEmpty() || n < 1 || 2 * (n - 1) >= parts.size())
        return QString();
    return parts.mid(2 * (n - 1), 2).join(QChar(0));
}

QString cFileDlg::GetSpecialFolder(qint32 number)
{
    // Keys are the classic folder numbers; 0x00 and 0x10 both lead to the desktop.
    static const QHash<qint32, QStandardPaths::StandardLocation> folders = {
        {0x00, QStandardPaths::DesktopLocation},       {0x02, QStandardPaths::ApplicationsLocation},
        {0x05, QStandardPaths::DocumentsLocation},     {0x0D, QStandardPaths::MusicLocation},
        {0x0E, QStandardPaths::MoviesLocation},        {0x10, QStandardPaths::DesktopLocation},
        {0x14, QStandardPaths::FontsLocation},         {0x1A, QStandardPaths::GenericConfigLocation},
        {0x1C, QStandardPaths::GenericDataLocation},   {0x20, QStandardPaths::GenericCacheLocation},
        {0x27, QStandardPaths::PicturesLocation},      {0x28, QStandardPaths::HomeLocation},
    };
    const auto found = folders.constFind(number);
    // An unknown number gives an empty string, and writableLocation is itself empty where the
    // platform cannot find the folder.
    return found == folders.constEnd() ? QString() : QStandardPaths::writableLocation(*found);
}

} // namespace qm
