// The installer: one window offering the installation folder, a start-menu entry and a desktop
// shortcut; Install moves what setup.lst lists out of the package folder, makes and records the
// shortcuts, moves setup.lst along and offers to start the program.
#include "installer/Installation.h"
#include "installer/PathRules.h"
#include "installer/Shortcuts.h"
#include "installer/win/WinShell.h"

#include <algorithm>
#include <vector>

#include <windows.h>
#include <shlobj.h>

namespace qm {

namespace {

// Child-window IDs: each is passed as the control's HMENU in CreateControls and comes back in
// LOWORD(wParam) of WM_COMMAND.
enum ControlId { IdInstall = 1, IdCancel, IdFolder, IdChange, IdStartMenu, IdDesktop, IdWelcome, IdFolderLabel };

// Resource ID of the window-class icon loaded in InstallerMain; a package icon loaded in
// LoadSetupList takes its place.
constexpr int ProgramIconId = 101;
// Folder numbers handed to SpecialFolderPath in MakeShortcuts; the uninstaller passes the same
// numbers, so both compute the same shortcut paths.
constexpr int DesktopFolder = 0;
constexpr int StartMenuFolder = 11;

// State shared by the window procedure and the install steps, since a window procedure gets no
// context of its own: Running keeps the message loop in InstallerMain going, Manifest is the
// parsed setup.lst that the records are added to and that OnInstall writes out, and Folders holds
// the package, system, default and chosen installation folders.
struct Installer {
    HWND Window = nullptr;
    HICON Icon = nullptr;
    bool Running = false;
    IniFile Manifest;
    SetupList List;
    InstallFolders Folders;
    std::string ProgramFiles;
};

Installer app;

HWND Control(int id) { return GetDlgItem(app.Window, id); }

bool Checked(int id) { return SendMessageA(Control(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

// Centres the window's outer rectangle in the work area; std::max keeps the top-left corner inside
// the area when the window is larger than it. Example: a 455-pixel-wide window in a work area from
// 0 to 1920 gets left = (1920 - 455) / 2 = 732.
void CentreOnWorkArea(HWND window)
{
    RECT area;
    RECT frame;
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &area, 0);
    GetWindowRect(window, &frame);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = std::max(area.left, area.left + (area.right - area.left - width) / 2);
    const int top = std::max(area.top, area.top + (area.bottom - area.top - height) / 2);
    SetWindowPos(window, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Places the controls at fixed pixel positions inside app.Window, so it must run after the main
// window exists; one font is made and given to every control.
void CreateControls(HINSTANCE instance)
{
    struct ControlPart {
        int Id;
        const char* Class;
        const char* Text;
        DWORD Style;
        int Left, Top, Width, Height;
    };
    const ControlPart parts[] = {
        {IdInstall, "BUTTON", "Install", BS_DEFPUSHBUTTON | WS_TABSTOP, 351, 8, 90, 38},
        {IdCancel, "BUTTON", "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 351, 51, 90, 38},
        {IdFolder, "EDIT", "Edit1", WS_BORDER | ES_AUTOHSCROLL | WS_TABSTOP, 9, 152, 432, 25},
        {IdChange, "BUTTON", "Change Installation Folder", BS_PUSHBUTTON | WS_TABSTOP, 269, 184, 172, 38},
        {IdStartMenu, "BUTTON", "Add to Start Menu", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 334, 99, 107, 24},
        {IdDesktop, "BUTTON", "Add Desktop Icon", BS_AUTOCHECKBOX | BS_LEFTTEXT | WS_TABSTOP, 330, 125, 111, 24},
        {IdWelcome, "STATIC", "Welcome to Installation Quillmere", SS_LEFT, 9, 40, 303, 110},
        {IdFolderLabel, "STATIC", "Default Installation Folder", SS_LEFT, 10, 185, 233, 40},
    };
    const HDC screen = GetDC(nullptr);
    // A negative height asks for a character height in pixels: 8 points at 96 dots per inch gives
    // -MulDiv(8, 96, 72) = -11.
    const HFONT font = CreateFontA(-MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72), 0, 0, 0, 400, FALSE, FALSE,
                                   FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                   DEFAULT_PITCH | FF_DONTCARE, "ms sans serif");
    ReleaseDC(nullptr, screen);
    for (const auto& part : parts) {
        // For a child window the menu argument carries its control ID, which Control and
        // WM_COMMAND use to find it.
        const HWND control = CreateWindowExA(0, part.Class, part.Text, WS_CHILD | WS_VISIBLE | part.Style, part.Left,
                                             part.Top, part.Width, part.Height, app.Window,
                                             reinterpret_cast<HMENU>(static_cast<INT_PTR>(part.Id)), instance, nullptr);
        // FALSE asks for no repaint now; the window stays hidden until InstallerMain shows it.
        SendMessageA(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
}

// Reads the manifest's instructions into the window; false (after telling the user) when they are
// missing or would install outside the chosen folders.
bool LoadSetupList(const std::string& text)
{
    // The parsed manifest is kept in app so that OnInstall adds its records to this same copy
    // before writing it out.
    app.Manifest = IniFile(text);
    const auto list = ReadSetupList(app.Manifest);
    if (!list) {
        MessageBoxA(nullptr, "Setup instructions are missing or corrupt. Please contact your vendor for updated files.",
                    "Error", MB_ICONERROR);
        return false;
    }
    app.List = *list;
    const std::string welcome = "Welcome to the \"" + app.List.ExeTitle + "\" Installation Program.\r\n"
        + app.List.ExeDescription + "\r\n\r\n"
        + "You may install this program in the directory given, or choose one of your own. Cancel to abort this "
          "installation.";
    SetWindowTextA(Control(IdWelcome), welcome.c_str());
    SetWindowTextA(app.Window, app.List.ExeTitle.c_str());

    // Icon is a bare name, checked by ReadSetupList, so the file is looked for only in the package
    // folder; if it does not load, the class icon stays and WM_PAINT draws nothing extra.
    if (app.List.Icon != MissingValue) {
        const std::string icon = JoinPath(app.Folders.Package, app.List.Icon);
        app.Icon = static_cast<HICON>(LoadImageA(nullptr, icon.c_str(), IMAGE_ICON, 0, 0, LR_LOADFROMFILE));
        if (app.Icon)
            SetClassLongPtrA(app.Window, GCLP_HICON, reinterpret_cast<LONG_PTR>(app.Icon));
    }

    // The folder is created at once, so it already exists when it is offered. Cancel later removes
    // this Default folder, which RemoveDirectoryA does only while it is empty. With ProgramFiles
    // set to C:\Program Files and ExeTitle Foo, both fields become C:\Program Files\Foo.
    app.Folders.Default = JoinPath(app.ProgramFiles, app.List.ExeTitle);
    app.Folders.Installation = app.Folders.Default;
    CreateDirectoryA(app.Folders.Installation.c_str(), nullptr);
    return true;
}

// Shows the shell's folder picker. It returns an empty string when the user cancels or the chosen
// item has no file-system path, and callers treat that as no choice. The picker relies on the
// CoInitialize call in InstallerMain.
std::string BrowseFolder()
{
    BROWSEINFOA browse = {};
    browse.hwndOwner = app.Window;
    browse.lpszTitle = "Select Directory:";
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE;
    const LPITEMIDLIST items = SHBrowseForFolderA(&browse);
    if (!items)
        return {};
    char path[MAX_PATH] = "";
    if (!SHGetPathFromIDListA(items, path))
        path[0] = '\0';
    // The shell allocates the item list, and it is freed here whether or not a path came out of
    // it.
    CoTaskMemFree(items);
    return path;
}

// ExeTitle is always appended to the chosen folder: picking D:\Apps makes D:\Apps\Foo the
// installation folder, which is created and shown in the edit box. Folders.Default and the folder
// made for it are left as they were.
void OnChangeFolder()
{
    const std::string chosen = BrowseFolder();
    if (chosen.empty())
        return;
    app.Folders.Installation = JoinPath(chosen, app.List.ExeTitle);
    CreateDirectoryA(app.Folders.Installation.c_str(), nullptr);
    SetWindowTextA(Control(IdFolder), app.Folders.Installation.c_str());
}

// Writes a .lnk file at `link` that points to `target`, with the installation folder as its
// working directory. It returns true only when the file was saved. IPersistFile::Save takes a wide
// path, so the ANSI path is converted first. A path too long for MAX_PATH wide characters fails
// the conversion and counts as a failure.
bool CreateShellLink(const std::string& target, const std::string& link, const std::string& description)
{
    IShellLinkA* shellLink = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                reinterpret_cast<void**>(&shellLink))))
        return false;
    shellLink->SetPath(target.c_str());
    shellLink->SetDescription(description.c_str());
    shellLink->SetWorkingDirectory(app.Folders.Installation.c_str());
    IPersistFile* file = nullptr;
    HRESULT result = shellLink->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file));
    if (SUCCEEDED(result)) {
        WCHAR path[MAX_PATH] = L"";
        result = MultiByteToWideChar(CP_ACP, 0, link.c_str(), -1, path, MAX_PATH) ? file->Save(path, TRUE) : E_FAIL;
        file->Release();
    }
    shellLink->Release();
    return SUCCEEDED(result);
}

// Makes the shortcuts the boxes ask for; the manifest's record of each one made. None goes where
// Windows did not name the folder it belongs in.
ManifestEntries MakeShortcuts()
{
    // An empty result means Windows named no folder, and the shortcuts that belong there are
    // skipped below.
    const std::string desktop = SpecialFolderPath(DesktopFolder);
    const std::string startMenu = SpecialFolderPath(StartMenuFolder);
    // Programs is found under the start-menu folder in the same way the uninstaller finds it, so
    // the recorded paths match what ShortcutPathsFor gives there.
    const ShortcutPaths paths = ShortcutPathsFor(app.List, desktop, JoinPath(startMenu, "Programs"));
    const std::string target = JoinPath(app.Folders.Installation, app.List.ExeName);
    ManifestEntries made;
    // A shortcut is recorded only after it was saved, so the uninstaller never gets the path of
    // one that does not exist.
    if (Checked(IdDesktop) && !desktop.empty() && CreateShellLink(target, paths.Desktop, app.List.ExeDescription))
        made.emplace_back("Desktop", paths.Desktop);
    if (!Checked(IdStartMenu) || startMenu.empty())
        return made;
    // The folder may already exist. If it can't be made, that shows up as a failure to save the
    // shortcuts inside it.
    CreateDirectoryA(paths.Folder.c_str(), nullptr);
    // Startmenu and Folder are recorded together and only when the program's shortcut was saved.
    // The uninstall shortcut is tried and recorded on its own, even when that one failed.
    if (CreateShellLink(target, paths.Startmenu, app.List.ExeDescription)) {
        made.emplace_back("Startmenu", paths.Startmenu);
        made.emplace_back("Folder", paths.Folder);
    }
    if (CreateShellLink(JoinPath(app.Folders.Installation, "uninstall.exe"), paths.Uninstall, "Remove this program."))
        made.emplace_back("Uninstall", paths.Uninstall);
    return made;
}

void OnInstall()
{
    // The steps run in order, and report.Placed lines up with steps by index.
    const auto steps = PlanInstall(app.List, app.Folders);
    WinFileSystem files;
    FileStepReport report = RunFileSteps(steps, files);
    std::vector<std::string> placedSystemFiles;
    // Only MoveUnlessPresent steps whose report marks them placed are named in the record. A step
    // whose file was not placed stays out of [InstalledSystemFiles], so removal will not touch
    // that file.
    for (std::size_t i = 0; i < steps.size(); ++i)
        if (steps[i].Kind == FileStepKind::MoveUnlessPresent && report.Placed[i])
            placedSystemFiles.push_back(NameOf(steps[i].Target));
    RecordInstalledSystemFiles(app.Manifest, placedSystemFiles);
    // Shortcuts are made only when every file step succeeded. Otherwise the empty record drops any
    // [Shortcuts] section the package brought with it.
    RecordShortcuts(app.Manifest, report.Failures.empty() ? MakeShortcuts() : ManifestEntries());

    // The package's own manifest never goes along in place of the one written here.
    const FileStep manifestMove = ManifestMove(app.Folders);
    // The manifest, now holding both records, is written to the move's source and then moved as
    // one more step after all other files. Its failures join the same report.
    if (WriteWholeFile(manifestMove.Source, app.Manifest.Text())) {
        const FileStepReport last = RunFileSteps({manifestMove}, files);
        report.Failures.insert(report.Failures.end(), last.Failures.begin(), last.Failures.end());
    } else {
        report.Failures.push_back("Could not write " + manifestMove.Source);
    }

    if (report.Failures.empty()) {
        const std::string question = "Installation is now complete. Launch " + app.List.ExeName + " now?";
        if (MessageBoxA(app.Window, question.c_str(), "Okay", MB_ICONQUESTION | MB_YESNO) == IDYES)
            ShellExecuteA(app.Window, "open", JoinPath(app.Folders.Installation, app.List.ExeName).c_str(), nullptr,
                          app.Folders.Installation.c_str(), SW_SHOWNORMAL);
    } else {
        MessageBoxA(app.Window, "There were errors in the installation process.", "Error", MB_ICONERROR);
    }
    DeleteSelfAfterExit();
    // Install ends the program whether or not errors occurred, because the loop stops once this
    // handler returns.
    app.Running = false;
}

LRESULT CALLBACK InstallerDialogHandler(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    // The window already has its 455 by 265 size from CreateWindowExA here, so it can be centred
    // before it is shown.
    case WM_CREATE:
        CentreOnWorkArea(window);
        return 0;
    // Closing only stops the loop, and InstallerMain destroys the window afterwards. Unlike
    // Cancel, closing does not remove the default folder.
    case WM_CLOSE:
        app.Running = false;
        return 0;
    // Only a package icon is painted, at its own size near the top-left corner. Without one,
    // default painting runs.
    case WM_PAINT:
        if (app.Icon) {
            PAINTSTRUCT paint;
            const HDC dc = BeginPaint(window, &paint);
            DrawIconEx(dc, 9, 5, app.Icon, 0, 0, 0, nullptr, DI_NORMAL);
            EndPaint(window, &paint);
            return 0;
        }
        break;
    case WM_COMMAND:
        // Only button clicks count. Notifications from the IdFolder edit box fall through to
        // default handling, and the installation folder is taken from app.Folders, not from the
        // box's text.
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        switch (LOWORD(wParam)) {
        case IdInstall:
            OnInstall();
            return 0;
        case IdCancel:
            // RemoveDirectoryA removes the offered default folder only while it is empty, so a
            // folder that has gained content stays.
            RemoveDirectoryA(app.Folders.Default.c_str());
            app.Running = false;
            return 0;
        case IdChange:
            OnChangeFolder();
            return 0;
        }
        break;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

int InstallerMain(HINSTANCE instance)
{
    const auto self = ModulePath();
    const auto system = SystemFolder();
    // Only the first unknown folder is reported: the program's own folder is checked before the
    // system folder.
    const char* const unknown = !self || FolderOf(*self).empty() ? "its own folder"
                                : !system                         ? "the system folder"
                                                                  : nullptr;
    if (unknown) {
        ReportUnknownFolder("Installation aborted", unknown);
        return 0;
    }
    app.Folders.Package = FolderOf(*self);
    app.Folders.System = *system;
    // Unset, it is empty: the folder offered is then the program's name at the drive's root.
    app.ProgramFiles = EnvironmentValue("ProgramFiles").value_or(std::string());
    const std::string manifest = JoinPath(app.Folders.Package, ManifestName);
    // The manifest path is checked before COM or any window is set up, so a path that fails here
    // ends the run with only that report.
    if (!CheckPathLength("Installation aborted", manifest))
        return 0;

    // COM stays initialized for the folder picker and the shell links until CoUninitialize at the
    // end.
    CoInitialize(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = InstallerDialogHandler;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(ProgramIconId));
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = "QuillmereSetup";
    RegisterClassA(&windowClass);
    // 455 by 265 is the outer window size, and the fixed pixel places in CreateControls are laid
    // out within it.
    app.Window = CreateWindowExA(0, windowClass.lpszClassName, "Installation Quillmere",
                                 WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU, CW_USEDEFAULT, CW_USEDEFAULT, 455, 265,
                                 nullptr, nullptr, instance, nullptr);
    CreateControls(instance);

    // The window exists but stays hidden unless setup.lst is both read and accepted. In either
    // failure only a message box appears before cleanup.
    const auto text = ReadWholeFile(manifest);
    if (!text) {
        MessageBoxA(nullptr,
                    "Installation aborted because of missing or corrupt setup.lst file. Please contact vendor for "
                    "assistance.",
                    "Error!", MB_ICONERROR);
    } else if (LoadSetupList(*text)) {
        SetWindowTextA(Control(IdFolder), app.Folders.Installation.c_str());
        ShowWindow(app.Window, SW_SHOW);
        SetFocus(Control(IdInstall));
        app.Running = true;
        MSG message;
        // The loop ends when Running turns false after a dispatched message, or when GetMessageA
        // returns 0 or -1. IsDialogMessageA gives Tab movement between the WS_TABSTOP controls.
        while (app.Running && GetMessageA(&message, nullptr, 0, 0) > 0) {
            if (!IsDialogMessageA(app.Window, &message)) {
                TranslateMessage(&message);
                DispatchMessageA(&message);
            }
        }
    }
    // Reached on every path once the window was made. Only the package icon is destroyed, because
    // the class icon came from LoadIconA.
    DestroyWindow(app.Window);
    if (app.Icon)
        DestroyIcon(app.Icon);
    CoUninitialize();
    return 0;
}

} // namespace

} // namespace qm

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    return qm::InstallerMain(instance);
}
