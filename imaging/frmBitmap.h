#pragma once
// The bitmap previewer: browses folders for pictures, shows each fitted into the preview with its
// size, collects up to 150 into the LoadBmp list whose load and unload subroutines go to the
// clipboard, and saves copies of the previewed file, also as 256-colour bitmaps.
#include "platform/FileResult.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

class FolderLists;
class PictureBox;

// What the previewer needs from the program around it.
struct BitmapPreviewerServices {
    std::function<void(const QString& text)> SetStatusText;  // the main window's status line
    // Writes one of the program's embedded resources as a file (the image-loading library jpeg.dll
    // is 104, its include file jpeg.bas 103); a failure's reason is the message the user is shown.
    // Empty while the program carries no such resources, which keeps "Save Image DLL to Disk"
    // disabled.
    std::function<FileResult<>(int id, const QString& type, const QString& path)> SaveResItemToDisk;
    std::function<QString()> CurrentFolder;  // the folder the lists open at
};

class frmBitmap : public QDialog {
    Q_OBJECT
public:
    explicit frmBitmap(BitmapPreviewerServices services, QWidget* parent = nullptr);

    QComboBox* Drive1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* cmdJpg = nullptr;
    QPushButton* cmdCreate = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdCopy = nullptr;
    QCheckBox* chk256 = nullptr;
    QCheckBox* chkDLL = nullptr;
    QCheckBox* chkPath = nullptr;
    QLabel* lblName = nullptr;
    QLabel* Label1 = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;

    const QStringList& LoadBmpList() const { return loadBmpList; }
    QString PreviewPath() const { return previewPath; }

    void ShowBitmap();
    void chkDLL_Click();
    void cmdAdd_Click();
    void cmdCreate_Click();
    void cmdCopy_Click();
    void cmdJpg_Click();

private:
    void File1_Click();
    void FolderShown();
    void ClearView();

    BitmapPreviewerServices services;
    FolderLists* lists = nullptr;
    QStringList loadBmpList;
    int ViewWidth = 0;
    int ViewHeight = 0;
    QString previewPath;
};

} // namespace qm
