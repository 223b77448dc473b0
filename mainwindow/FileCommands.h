#pragma once
// The main window's file commands on code windows: new, open, recent files, close, save, insert,
// project files and the read-only libraries.
#include <QObject>

namespace qm {

class frmDocument;
class IFrame;

class FileCommands : public QObject {
    Q_OBJECT
public:
    explicit FileCommands(IFrame& frame);

    // Opens recent file `index` (from 1).
    void mnuFileMRU_Click(int index);

    // The menu items' handlers.
    void mnuFileNew_Click();
    void mnuFileOpenCode_Click();
    void mnuFileClose_Click();
    void mnuFileSave_Click();
    void mnuFileSaveAs_Click();
    void mnuFileExit_Click();
    void mnuFileInsert_Click();
    void mnuFileCloseAll_Click();
    void mnuFileSaveAll_Click();
    void mnuFileProject_Click();
    void mnuWrapper_Click();
    void mnuToolPrinter_Click();
    void mnuToolSnippet_Click();

private:
    // Opens the data folder's library `fileName` read-only; `missing`: the report when it is not there.
    void OpenLibrary(const QString& fileName, const QString& missing);
    // What Save All's save of one window came to.
    enum class SaveAllStep { Written, Skipped, NotWritten };
    // Save All's save of one window, asking a name where it has no file: a cancelled name skips
    // the window; a write refused or failed has been told.
    SaveAllStep SaveDocument(frmDocument* doc);
    // Asks for a name and saves the window under it; false when cancelled or not written.
    bool SaveAs(frmDocument* doc, const QString& title, const QString& filter, const QString& initialDir);

    IFrame& frame;
};

} // namespace qm
