#pragma once
// The image tools, the sprite game generator and the packaging wizard, as the main window's Tools
// menu and toolbar start them. Each tool window exists once.
#include <QObject>
#include <QPointer>

namespace qm {

class dlgToolbar;
class frmAVI;
class frmBitmap;
class frmGQS;
class frmIcon;
class IFrame;
class frmMask;
class frmMedia;
class frmPackage;
class frmWav;

class ToolCommands : public QObject {
    Q_OBJECT
public:
    explicit ToolCommands(IFrame& frame);
    void mnuToolIcon_Click();
    void mnuToolMask_Click();
    void mnuToolbar_Click();
    void mnuToolBitmap_Click();
    void mnuToolGame_Click();
    void mnuPackage_Click();
    void mnuToolWav_Click();
    void mnuToolMedia_Click();
    void mnuToolAVI_Click();

private:
    frmMask* ShowMaskMaker(QWidget* owner);
    frmBitmap* ShowBitmapPreviewer(QWidget* owner);
    // Modal from the menu, modeless from the game wizard; without an owner either way.
    frmWav* ShowSoundPreviewer(bool modal);

    IFrame& frame;
    QPointer<frmIcon> icon;
    QPointer<frmMask> mask;
    QPointer<frmBitmap> bitmap;
    QPointer<frmGQS> game;
    QPointer<frmMedia> media;
    QPointer<frmWav> sound;
    QPointer<dlgToolbar> toolbar;
    QPointer<frmAVI> avi;
    QPointer<frmPackage> package;
};

} // namespace qm
