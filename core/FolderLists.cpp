/*
 * Keeps a drive combo box, a folder list and a file list in step for one open folder. OpenFolder
 * rebuilds the folder list from the root down to that folder, followed by its subfolders, then
 * refills the file list through SetPatterns. Drive choices and folder double-clicks go through
 * OpenFolder; the signals report success (FolderChanged) or refusal (OpenRefused, true when the
 * refusal came from the drive list).
 */
#include "core/FolderLists.h"

#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

namespace qm {

namespace {

// Each folder item keeps its absolute path here, separate from its indented display text.
constexpr int kPathRole = Qt::UserRole;

// Whether the folder's entries can be read.
bool CanList(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

void FolderItem(QListWidget* list, const QString& path, const QString& name, int depth, QStyle::StandardPixmap icon)
{
    // The indent is two spaces per level: depth 3 gives six leading spaces.
    auto* item = new QListWidgetItem(list->style()->standardIcon(icon), QString(depth * 2, ' ') + name, list);
    item->setData(kPathRole, path);
}

} // namespace

FolderLists::FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, const QStringList& patterns,
                         const QString& folder, QObject* parent)
    : QObject(parent), m_drives(drives), m_folders(folders), m_files(files), m_patterns(patterns)
{
    // Duplicate roots are skipped, so a root mounted twice is listed once.
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    // The start folder's root is added even if it is not among the listed mounted volumes, so
    // SelectDriveOf can find it.
    if (const QString root = QStorageInfo(folder).rootPath(); !root.isEmpty() && !roots.contains(root))
        roots.append(root);
    roots.sort();
    for (const QString& root : roots)
        m_drives->addItem(QDir::toNativeSeparators(root), root);
    connect(m_drives, &QComboBox::activated, this, &FolderLists::DriveChosen);
    connect(m_folders, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (OpenFolder(item->data(kPathRole).toString()))
            emit FolderChanged();
        else
            emit OpenRefused(false);
    });
    // If the start folder cannot be listed, the lists stay empty.
    OpenFolder(folder);
}

bool FolderLists::OpenFolder(const QString& path)
{
    // A refusal leaves both lists and the current path untouched.
    if (!CanList(path))
        return false;
    const QDir folder(path);
    const QString folderPath = folder.absolutePath();
    m_folders->clear();
    QStringList chain;
    // The chain is built upward: /usr/share gives "/", "/usr", "/usr/share" after the prepends.
    for (QDir up(folderPath);;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp())
            break;
    }
    for (int depth = 0; depth < chain.size(); ++depth)
        FolderItem(m_folders, chain[depth],
                   depth == 0 ? QDir::toNativeSeparators(chain[0]) : QFileInfo(chain[depth]).fileName(), depth,
                   QStyle::SP_DirOpenIcon);
    // The open folder is the chain's last item, so it becomes the current row.
    m_folders->setCurrentRow(int(chain.size()) - 1);
    // Subfolders are indented one level deeper than the open folder.
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase))
        FolderItem(m_folders, folder.filePath(name), name, int(chain.size()), QStyle::SP_DirClosedIcon);
    m_path = folderPath;
    SelectDriveOf(folderPath);
    SetPatterns(m_patterns);
    return true;
}

void FolderLists::SetPatterns(const QStringList& patterns)
{
    // The list is cleared before RefreshFiles runs, so a change of patterns drops the previous
    // selection; RefreshFiles on its own keeps it.
    m_patterns = patterns;
    {
        const QSignalBlocker quiet(m_files);
        m_files->clear();
    }
    RefreshFiles();
}

void FolderLists::RefreshFiles()
{
    if (!CanList(m_path))
        return;
    const QList<QListWidgetItem*> selected = m_files->selectedItems();
    // The selection is remembered by name and restored only if that name is still listed after the
    // refill.
    const QString chosen = selected.isEmpty() ? QString() : selected.first()->text();
    QStringList names;
    for (const QFileInfo& info : QDir(m_path).entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (QDir::match(m_patterns, info.fileName()))
            names << info.fileName();
    const QSignalBlocker quiet(m_files);
    m_files->clear();
    m_files->addItems(names);
    if (const int row = int(names.indexOf(chosen)); !chosen.isEmpty() && row >= 0)
        m_files->setCurrentRow(row);
}

QString FolderLists::FilePath(int row) const
{
    const QListWidgetItem* item = m_files->item(row);
    // An out-of-range row gives no item and so an empty path.
    return item ? QDir(m_path).filePath(item->text()) : QString();
}

QString FolderLists::HighlightedFolder() const
{
    const QListWidgetItem* item = m_folders->currentItem();
    // With no current item, the open folder stands in.
    return item ? item->data(kPathRole).toString() : m_path;
}

void FolderLists::DriveChosen(int index)
{
    // A drive that cannot be listed leaves everything as it was, the drive list included.
    if (OpenFolder(m_drives->itemData(index).toString())) {
        emit FolderChanged();
        return;
    }
    // Puts the combo back on the current folder's drive, undoing the choice that failed.
    SelectDriveOf(m_path);
    emit OpenRefused(true);
}

void FolderLists::SelectDriveOf(const QString& path)
{
    // A path whose root is not in the combo leaves the current selection unchanged.
    const int index = m_drives->findData(QStorageInfo(path).rootPath());
    if (index >= 0)
        m_drives->setCurrentIndex(index);
}

} // namespace qm
