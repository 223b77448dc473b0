#pragma once
// The menu editor: builds the designed window's menus, up to 21 titles of up to 21 items each,
// editing the design's menu table in place.
#include "designer/GuiDesign.h"

#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace qm {

// What the editor asks of the design surface.
struct MenuEditorSeams {
    std::function<void(const QString&)> setMenuCaption; // Exit: the menu strip's new caption
    std::function<void(bool)> showMenu;                 // Remove Menubar: the strip is hidden (false)
};

class dlgMenu : public QDialog {
    Q_OBJECT
public:
    dlgMenu(GuiDesign& design, MenuEditorSeams seams = {}, QWidget* parent = nullptr);

    // The strip's caption that Exit writes: each title followed by four blanks, or the hint.
    static QString ExitCaption(const GuiDesign& design);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QListWidget* lstNames = nullptr;
    QVector<QListWidget*> lstItems; // 0 captions, 1 branches
    QPushButton* cmdAddMenu = nullptr;
    QPushButton* cmdEditMenu = nullptr;
    QPushButton* cmdRemoveMenu = nullptr;
    QPushButton* cmdNameUp = nullptr;
    QPushButton* cmdNameDown = nullptr;
    QPushButton* cmdAddItem = nullptr;
    QPushButton* cmdEditItem = nullptr;
    QPushButton* cmdRemoveItem = nullptr;
    QPushButton* cmdItemUp = nullptr;
    QPushButton* cmdItemDown = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* cmdNoMenu = nullptr;

    void EnableNameButtons(bool enable);
    void EnableItemButtons(bool enable);
    void ReloadMenuList();
    void ReloadItemLists();

    void lstNames_Click();
    void cmdAddMenu_Click();
    void cmdEditMenu_Click();
    void cmdRemoveMenu_Click();
    void cmdNameUp_Click();
    void cmdNameDown_Click();
    void cmdAddItem_Click();
    void cmdEditItem_Click();
    void cmdRemoveItem_Click();
    void cmdItemUp_Click();
    void cmdItemDown_Click();
    void OKButton_Click();
    void cmdNoMenu_Click();

private:
    // Refuses, with a message, a text the form file could not hold.
    bool Acceptable(const QString& text, const QString& what, bool isItem);
    // A typed branch, bracketed; empty after Cancel or a refusal.
    QString AskBranch(const QString& prompt, const QString& current);
    void MoveMenu(int step);
    void MoveItem(int step);
    void SelectItemRow(int row);

    GuiDesign& design;
    MenuEditorSeams seams;
    int curMenu = 0;
};

} // namespace qm
