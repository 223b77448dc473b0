#pragma once
// The icon editor: one 32-by-32 icon in 16 colours plus transparent, shown at actual size and
// magnified ten times under a grid. Icons come from icon files, programs and libraries or an
// area of a bitmap; they are saved as icon or bitmap files and can be put into a copy of the
// run-time engine. The window is a view over IconEditModel.
#include "imaging/IconEditModel.h"
#include "imaging/IconLibrary.h"

#include <QMainWindow>
#include <QVector>
#include <functional>
#include <optional>

class QAction;
class QLabel;
class QPushButton;
class QToolBar;

namespace qm {

class PictureBox;

// What the editor needs from the program around it.
struct IconEditorServices {
    std::function<QString()> DataFolder;  // where the temporary icon file temp.ico is kept
    std::function<QString()> CurrentFolder;  // where the open dialogs start
};

class frmIcon : public QMainWindow {
    Q_OBJECT
public:
    explicit frmIcon(IconEditorServices services, QWidget* parent = nullptr);

    const IconEditModel& Model() const { return m; }

    QToolBar* Toolbar1 = nullptr;
    QVector<QAction*> Buttons;  // the toolbar's buttons by number, 1 to 16 (0 unused)
    QVector<QLabel*> lblColor;  // 0 "Color:", 1 "New:", 2 "Original:"
    QLabel* lblTrans = nullptr;
    PictureBox* picOrig = nullptr;
    QVector<QPushButton*> cmdIcon;  // 0 "<", 1 ">"
    QPushButton* cmdChoose = nullptr;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture5 = nullptr;
    QVector<PictureBox*> Picture2;
    PictureBox* Picture4 = nullptr;
    PictureBox* Picture3 = nullptr;
    PictureBox* picBmp = nullptr;

    QAction* mnuFileNew = nullptr;
    QAction* op = nullptr;
    QAction* openBitmap = nullptr;
    QAction* sva = nullptr;
    QAction* runtimeicon = nullptr;
    QAction* ex = nullptr;
    QAction* und = nullptr;
    QAction* mnuEditClear = nullptr;
    QAction* flHor = nullptr;
    QAction* flVer = nullptr;
    QAction* Rotat = nullptr;
    QAction* mnuPaint = nullptr;
    QAction* chCol = nullptr;
    QAction* abo = nullptr;

    void Toolbar1_ButtonClick(const QString& key);
    void mnuFileNew_Click();
    void op_Click();
    void openBitmap_Click();
    // Saves the icon as an icon or bitmap file; True when it was written.
    bool sva_Click();
    void runtimeicon_Click();
    void und_Click();
    void abo_Click();
    void cmdIcon_Click(int index);
    void cmdChoose_Click();

    void RefreshGrid();
    // Writes the icon to temp.ico and shows it as the file keeps it (16 colours); False, after the
    // error's description, when the file could not be written.
    bool WriteTempIcon();
    bool WriteTempBmpIcon();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildControls();
    void Transform(IconEditModel::Transform t);
    void ChooseTool(IconEditModel::Tool tool);
    void ShowState();
    QString TempIconPath() const;

    void Picture2_MouseDown(int index);
    void Picture4_Click();
    void Picture3_MouseDown(Qt::MouseButton button, QPoint at);
    void Picture3_MouseMove(QPoint at);
    void Picture3_MouseUp(Qt::MouseButton button);
    void picBmp_MouseDown(Qt::MouseButton button, QPoint at);
    void picBmp_MouseMove(Qt::MouseButtons buttons, QPoint at);
    void picBmp_MouseUp(Qt::MouseButton button);

    IconEditorServices services;
    IconEditModel m;
    bool saveAsPrompts = false;  // the save dialog asks before replacing a file once Save As set it

    // Browsing the icons of a file.
    QString IconFile;
    std::optional<IconLibrary> library;
    int IconCount = 0;
    int IconIndex = 0;
    QImage PreviewIcon;

    // Taking an area of a bitmap.
    QImage bitmapSurface;
    int SelStartX = 0, SelStartY = 0, SelEndX = 0, SelEndY = 0;
};

} // namespace qm
