#pragma once
// The drive, folder and file lists of a form that browses for pictures: the drives are the mounted
// volumes, the folder list shows the open folder's parents, itself and its subfolders (a double
// click opens one), and the file list the open folder's files that match the patterns.
#include <QObject>
#include <QStringList>

class QComboBox;
class QListWidget;

namespace qm {

class FolderLists : public QObject {
    Q_OBJECT
public:
    // The drives hold the volume of `folder` as well, which the form opens first.
    FolderLists(QComboBox* drives, QListWidget* folders, QListWidget* files, const QString& folder, QObject* parent);

    QString Path() const { return m_path; }
    // Shows `path`; False, with every list as it was, when it cannot be read.
    bool OpenFolder(const QString& path);
    void SetPatterns(const QStringList& patterns);
    // The full path of the file in row `row` of the file list.
    QString FilePath(int row) const;

signals:
    // The user opened another folder, directly or by choosing a drive.
    void FolderChanged();
    // A drive or folder the user chose could not be read; the lists stay as they were.
    void OpenRefused(bool byDrive);

private:
    void DriveChosen(int index);
    void RefreshFiles();
    void SelectDriveOf(const QString& path);

    QComboBox* m_drives;
    QListWidget* m_folders;
    QListWidget* m_files;
    QString m_path;
    QStringList m_patterns{"*.bmp"};
};

} // namespace qm
