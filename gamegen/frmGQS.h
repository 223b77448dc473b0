#pragma once
// The sprite game wizard "Game Quillmere": describes one game (its window, background bitmaps,
// game bitmaps and sprites), saves and loads it as a game script, and creates the game: writes
// its program where the user chooses and starts the interpreter on it. Its tool buttons open the
// bitmap previewer, the mask maker and the sound previewer, which close when it closes, whoever
// opened them.
#include "gamegen/GameModel.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;

namespace qm {

// What the wizard needs from the program around it.
struct GameWizardLinks {
    std::function<QString()> interpreterPath;  // the interpreter's path as the options hold it
    std::function<QString()> currentFolder;    // where the file dialogs start
    // Each opens its tool window (or brings it forward); a tool without a launcher has its
    // button disabled.
    std::function<void()> bitmapPreviewer;
    std::function<void()> maskMaker;
    std::function<void()> soundPreviewer;
    // Closes those three tool windows, whoever opened them.
    std::function<void()> closeToolWindows;
};

class frmGQS : public QDialog {
    Q_OBJECT
public:
    explicit frmGQS(GameWizardLinks links, QWidget* owner = nullptr);

    // The game as the window shows it.
    const Game& CurrentGame() const { return game; }

    QMenuBar* menuBar = nullptr;
    QMenu* mnuFile = nullptr;
    QAction* mnuFileNew = nullptr;
    QAction* mnuFileCreate = nullptr;
    QAction* mnuFileLoadScript = nullptr;
    QAction* mnuFileSaveScript = nullptr;
    QAction* mnuFileBar = nullptr;
    QAction* mnuFileExit = nullptr;

    QGroupBox* grpWindow = nullptr;
    QVector<QRadioButton*> optStyle;  // 0 Plain Window, 1 Popup Window
    QLineEdit* txtHandle = nullptr;
    QLabel* lblHandle = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* lblTitle = nullptr;
    QVector<QLineEdit*> txtDim;  // 0 width, 1 height
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QVector<QCheckBox*> chkScoreBar;  // 0 score bar, 1 status bar
    QVector<QCheckBox*> chkControl;   // 0 keyboard, 1 mouse
    QLabel* lblBackground = nullptr;
    QComboBox* cboBackground = nullptr;
    QPushButton* cmdAddBackground = nullptr;
    QPushButton* cmdRemoveBackground = nullptr;
    QCheckBox* chkScroll = nullptr;
    QVector<QComboBox*> cboScroll;  // 0 X, 1 Y
    QVector<QLabel*> Label2;

    QGroupBox* Frame1 = nullptr;  // "Sprites"
    QVector<QLabel*> Label1;
    QComboBox* cboSprites = nullptr;
    QPushButton* cmdSprite = nullptr;
    QPushButton* cmdEditSprite = nullptr;
    QPushButton* cmdRemoveSprite = nullptr;
    QLabel* Line1 = nullptr;  // a dotted line
    QComboBox* cboBmps = nullptr;
    QPushButton* cmdBmps = nullptr;
    QPushButton* cmdRemoveBmp = nullptr;

    QGroupBox* Frame2 = nullptr;  // "Tools"
    QVector<QPushButton*> cmdTools;  // 0 bitmap previewer, 1 mask maker, 2 sound previewer

    QPushButton* cmdNew = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdOkay = nullptr;
    QPushButton* cmdCancel = nullptr;

    void Form_Load();
    void Form_Unload();
    void mnuFileNew_Click();
    void cmdLoad_Click();
    void cmdSave_Click();
    void cmdOkay_Click();
    void cmdTools_Click(int index);
    void chkScroll_Click();
    void cmdAddBackground_Click();
    void cmdBmps_Click();
    void cmdRemoveBackground_Click();
    void cmdRemoveBmp_Click();
    void cmdSprite_Click();
    void cmdEditSprite_Click();
    void cmdRemoveSprite_Click();

    void FillSpriteList();
    void FillBmpList();
    void FillBackgroundList();

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    GameWizardLinks links;
    Game game;
    bool loaded = false;

    void ShowWindowSettings();
    void ShowGame();
    void WatchText(QLineEdit* box, QString GameWindow::*setting);
    // Each true when the list changed as the command asked, to be shown again; false when the
    // command ended early (a cancelled dialog, the limit, nothing selected, No), the list as it was.
    bool AddBitmaps(QVector<GameBitmap>& list, int limit, const QString& limitMessage);
    bool RemoveBitmap(QComboBox* list, void (*remove)(Game&, int));
    void ShowSpriteDialog(int slot);
};

} // namespace qm
