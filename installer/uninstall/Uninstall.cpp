// The uninstaller: asks for confirmation in a small dialog, then removes what setup.lst in its own
// folder records of the installation, and setup.lst itself.
#include "installer/PathRules.h"
#include "installer/Removal.h"
#include "installer/win/WinShell.h"

#include <algorithm>
#include <vector>

#include <windows.h>

namespace qm {

namespace {

// IdOkay and IdCancel equal IDOK and IDCANCEL (1 and 2). Enter and Escape in the dialog therefore
// send the same commands as the two buttons.
enum ControlId { IdOkay = 1, IdCancel, IdSystemFiles, IdWarning };

// The same folder numbers the installer uses, so the shortcut paths built here match the ones it
// recorded.
constexpr int DesktopFolder = 0;
constexpr int StartMenuFolder = 11;

// Filled in by UninstallerMain before the dialog opens and read by its handler, which gets no
// other context.
struct Uninstaller {
    std::string Folder;
    std::string System;
    SetupList List;
};

Uninstaller app;

struct ControlSpec {
    WORD Id;
    WORD Class;  // the predefined class's atom: 0x80 button, 0x82 static
    const char* Text;
    DWORD Style;
    RECT Place;  // left, top, width, height in pixels
};

// PlanceControls reads each Place as left, top, width and height. The template's item count comes
// from this array's size, so adding an entry needs nothing else.
const ControlSpec Controls[] = {
    {IdOkay, 0x80, "Okay", BS_DEFPUSHBUTTON | WS_TABSTOP, {157, 16, 115, 33}},
    {IdCancel, 0x80, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, {15, 16, 115, 33}},
    {IdWarning, 0x82, "Some other programs may not work properly if files are removed from the System Folder.",
     SS_LEFT, {15, 55, 256, 36}},
    {IdSystemFiles, 0x80, "Remove Files in System Folder?", BS_AUTOCHECKBOX | WS_TABSTOP, {15, 91, 214, 23}},
};

// The dialog as an in-memory template: the frame, its caption and font, then each control with
// its class and text. Places are set in pixels once the dialog exists.
class DialogTemplate {
public:
    // Lays out what DialogBoxIndirectParamA reads. After the header come the menu and the class,
    // both 0, then the caption, then the point size and face name that DS_SETFONT requires in that
    // spot. Each control item follows on a 4-byte boundary.
    DialogTemplate()
    {
        Align(4);
        // 192 by 92 are dialog units, which PlaceControls replaces with a pixel size.
        const DLGTEMPLATE dialog = {DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0,
                                    static_cast<WORD>(std::size(Controls)), 0, 0, 192, 92};
        Add(&dialog, sizeof dialog);
        Word(0);  // no menu
        Word(0);  // the standard dialog class
        Text("Remove");
        Word(8);
        Text("MS Sans Serif");
        for (const auto& control : Controls) {
            Align(4);
            // 10 by 10 is only a placeholder; PlaceControls sets each control's real place.
            const DLGITEMTEMPLATE item = {WS_CHILD | WS_VISIBLE | control.Style, 0, 0, 0, 10, 10, control.Id};
            Add(&item, sizeof item);
            // 0xFFFF marks the next word as a predefined class's atom rather than a class name.
            Word(0xFFFF);
            Word(control.Class);
            Text(control.Text);
            Word(0);  // no creation data
        }
    }
    const DLGTEMPLATE* Get() const { return reinterpret_cast<const DLGTEMPLATE*>(words_.data()); }

private:
    void Word(WORD word) { words_.push_back(word); }
    void Add(const void* data, std::size_t size)
    {
        const auto* words = static_cast<const WORD*>(data);
        // Copies whole words, since the template structures have even byte sizes.
        words_.insert(words_.end(), words, words + size / sizeof(WORD));
    }
    // Writes each byte widened to one UTF-16 unit, including the closing zero, because the loop
    // writes before it tests. ASCII text comes out as written, and any other byte becomes the
    // Latin-1 code point of the same number.
    void Text(const char* text)
    {
        do
            Word(static_cast<unsigned char>(*text));
        while (*text++);
    }
    // Pads with zero words until the byte length is a multiple of `bytes`. For example, 27 words
    // (54 bytes) gets one more word to reach 56.
    void Align(std::size_t bytes)
    {
        while (words_.size() * sizeof(WORD) % bytes)
            Word(0);
    }

    std::vector<WORD> words_;
};

// Sets the outer size to 288 by 138 pixels, centred in the work area the way the installer's
// window is: a 1920 by 1040 area gives left 816 and top 451. Each control is then moved and sized
// in pixels within the dialog's client area.
void PlaceControls(HWND dialog)
{
    RECT area;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    const int width = 288;
    const int height = 138;
    const int left = std::max(area.left, area.left + (area.right - area.left - width) / 2);
    const int top = std::max(area.top, area.top + (area.bottom - area.top - height) / 2);
    SetWindowPos(dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    for (const auto& control : Controls)
        SetWindowPos(GetDlgItem(dialog, control.Id), nullptr, control.Place.left, control.Place.top,
                     control.Place.right, control.Place.bottom, SWP_NOZORDER | SWP_NOACTIVATE);
}

void OnUninstall(HWND dialog)
{
    // Desktop and Programs are found the same way MakeShortcuts finds them, so PlanRemoval's
    // comparison with ShortcutPathsFor can match what was recorded.
    const RemovalFolders folders{app.Folder, app.System, SpecialFolderPath(DesktopFolder),
                                 JoinPath(SpecialFolderPath(StartMenuFolder), "Programs")};
    const bool systemFiles = IsDlgButtonChecked(dialog, IdSystemFiles) == BST_CHECKED;
    WinFileSystem files;
    // Every planned step runs. Failures are only collected and reported once, at the end.
    const FileStepReport report = RunFileSteps(PlanRemoval(app.List, folders, systemFiles), files);
    if (!report.Failures.empty())
        MessageBoxA(dialog, "There were errors in the uninstallation process.", "Error", MB_ICONERROR);
    DeleteSelfAfterExit();
    EndDialog(dialog, IdOkay);
}

INT_PTR CALLBACK UninstallerDialogHandler(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        PlaceControls(dialog);
        SetWindowTextA(dialog, ("Remove " + app.List.ExeTitle + " ??").c_str());
        return TRUE;
    case WM_CLOSE:
        EndDialog(dialog, IdCancel);
        return TRUE;
    // Every command is treated as handled. Only the two button IDs act, and any other ID is
    // ignored.
    case WM_COMMAND:
        if (LOWORD(wParam) == IdOkay)
            OnUninstall(dialog);
        else if (LOWORD(wParam) == IdCancel)
            EndDialog(dialog, IdCancel);
        return TRUE;
    }
    return FALSE;
}

int UninstallerMain(HINSTANCE instance)
{
    const auto self = ModulePath();
    const auto system = SystemFolder();
    // The own-folder check comes first, and its failure is the one reported when both folders are
    // unknown.
    const bool ownFolder = self && !FolderOf(*self).empty();
    if (!ownFolder || !system) {
        ReportUnknownFolder("Uninstallation aborted", ownFolder ? "the system folder" : "its own folder");
        return 0;
    }
    app.Folder = FolderOf(*self);
    app.System = *system;
    const std::string manifest = JoinPath(app.Folder, ManifestName);
    if (!CheckPathLength("Uninstallation aborted", manifest))
        return 0;
    const DialogTemplate dialog;
    const auto text = ReadWholeFile(manifest);
    if (!text) {
        MessageBoxA(nullptr,
                    "Uninstallation aborted because of missing or corrupt setup.lst file. Please contact vendor for "
                    "assistance.",
                    "Error!", MB_ICONERROR);
        return 0;
    }
    // A manifest that fails ReadSetupList's checks ends the run before the dialog appears, so
    // nothing is removed.
    const auto list = ReadSetupList(IniFile(*text));
    if (!list) {
        MessageBoxA(nullptr, "Uninstall instructions are missing or corrupt. Please contact your vendor for updated files.",
                    "Error", MB_ICONERROR);
        return 0;
    }
    app.List = *list;
    // Modal and without an owner. It returns after EndDialog from Okay, Cancel or closing, and
    // removal happens only inside it, through OnUninstall.
    DialogBoxIndirectParamA(instance, dialog.Get(), nullptr, UninstallerDialogHandler, 0);
    return 0;
}

} // namespace

} // namespace qm

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return qm::UninstallerMain(instance);
}
