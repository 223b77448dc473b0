/*
 * Declares one handler per Edit menu item, from undo and the clipboard to find, comments, syntax
 * and bookmarks; all of them share the frame reference given at construction.
 */
#pragma once
// The main window's Edit and Edit Tools commands on the active code window.
#include <QObject>

namespace qm {

class IFrame;

class EditCommands : public QObject {
    Q_OBJECT
public:
    explicit EditCommands(IFrame& frame);
    void mnuEditUndo_Click();
    void mnuEditRedo_Click();
    void mnuEditCut_Click();
    void mnuEditCopy_Click();
    void mnuEditPaste_Click();
    void mnuEditSelectAll_Click();
    void mnuEditDelete_Click();
    void mnuEditClear_Click();
    void mnuEditFind_Click();
    void mnuEditFindAgain_Click();
    void mnuLine_Click();
    void mnuEditComment_Click();
    void mnuEditInsertComments_Click();
    void mnuEditInsert_Click();
    void mnuEditSyntax_Click();
    void mnuBookmarkToggle_Click();
    void mnuBookmarkNext_Click();
    void mnuBookmarkPrev_Click();
    void mnuBookmarkClear_Click();

private:
    // Held by reference and not owned, so the frame must outlive this object.
    IFrame& frame;
};

} // namespace qm
