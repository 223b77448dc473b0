#pragma once
// The drive, folder and file lists of a window that browses the disk. The drives are the mounted
// volumes and the volume of the folder the window starts in. The folder list shows the open
// folder's parents from the top down, the folder itself (highlighted) and its subfolders; a click
// highlights an entry and a double click opens it. Enter in the folder list opens nothing: it goes
// to the window's default button. The file list shows the open folder's
// files whose names match the patterns, without regard to case. Each item of the drive and folder
// lists holds its full path as its data.
#include <QObject>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace qm {

class FolderLists : public QObject {
    Q_OBJECT
public:
    // Fills the lists and opens `folder`. The window makes and places the three controls.
    FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, const QStringList& patterns,
                const QString& folder, QObject* parent);

    // The open folder, whose files the file list shows.
    QString Path() const { return m_path; }
    // Shows `path` with no file chosen; false, with every list as it was, when it cannot be listed.
    bool OpenFolder(const QString& path);
    // Lists the open folder's files by `patterns`, with no file chosen.
    void SetPatterns(const QStringList& patterns);
    // Reads the open folder's files again, keeping the chosen one chosen while it is there. A
    // folder that can no longer be listed leaves the file list as it was.
    void RefreshFiles();
    // The full path of the file in row `row` of the file list; "" when there is no such row.
    QString FilePath(int row) const;
    // The folder list's highlighted entry: the open folder, unless the user has clicked another
    // entry since without opening it.
    QString HighlightedFolder() const;

signals:
    // The user opened another folder, directly or by choosing a drive.
    void FolderChanged();
    // A drive or folder the user chose could not be listed; the lists stay as they were.
    void OpenRefused(bool byDrive);

private:
    void DriveChosen(int index);
    void SelectDriveOf(const QString& path);

    QComboBox* m_drives;
    QListWidget* m_folders;
    QListWidget* m_files;
    QStringList m_patterns;
    QString m_path;
};

} // namespace qm
