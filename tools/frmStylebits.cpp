/*
 * Lets the user pick a GUI object kind and either plain or extended styles, lists the matching
 * style bits as checkable entries, and copies the chosen bits as a statement. Changing the object
 * or the Extended box calls FillBits, which clears the list and rebuilds it from the fixed entry
 * groups, so earlier checks are lost. Copy and Exit collects the checked entries' text in list
 * order, turns it into bits with StyleBits, and builds an add or remove statement with
 * StylebitsStatement for the clipboard. Form_Load must run after the signals are connected,
 * because its index change fills the first list.
 */
#include "tools/frmStylebits.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"
#include "tools/StylebitsCode.h"
#include "tools/dlgStylebitsHelp.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

frmStylebits::frmStylebits(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName("frmStylebits");
    IgnoreEscape(this);  // its Cancel is a button like any other
    setWindowTitle("Stylebits Wizard");
    setFixedSize(FormPixelsX(this, 6270), FormPixelsY(this, 4545));

    lblObject = MakeControl<QLabel>(this, "lblObject", "Object:");
    PlaceTwips(lblObject, 120, 150, 615, 315);
    cboObject = MakeControl<QComboBox>(this, "cboObject");
    cboObject->setToolTip("GUI Objects");
    cboObject->addItems({"Button", "Checkbox", "Combobox", "Dialog", "Graphicbox", "Groupbox", "Listbox",
                         "Radiobutton", "StaticText", "Textbox", "Window"});
    PlaceTwips(cboObject, 720, 120, 2175, 315);
    cmdHelp = MakeControl<QPushButton>(this, "cmdHelp", "Help");
    PlaceTwips(cmdHelp, 3120, 120, 735, 375);
    cmdCancel = MakeControl<QPushButton>(this, "cmdCancel", "Cancel");
    PlaceTwips(cmdCancel, 3960, 120, 735, 375);
    cmdCopy = MakeControl<QPushButton>(this, "cmdCopy", "Copy and Exit");
    // Enter presses Copy and Exit wherever no other button has the focus.
    cmdCopy->setDefault(true);
    PlaceTwips(cmdCopy, 4800, 120, 1335, 375);
    chkEx = MakeControl<QCheckBox>(this, "chkEx", "Extended Styles");
    PlaceTwips(chkEx, 120, 600, 1695, 255);
    optAdd = MakeControl<QRadioButton>(this, "optAdd", "Add Bits");
    optAdd->setChecked(true);
    PlaceTwips(optAdd, 3120, 600, 1215, 375);
    optRemove = MakeControl<QRadioButton>(this, "optRemove", "Remove  Bits");
    PlaceTwips(optRemove, 4800, 600, 1335, 375);
    lblBits = MakeControl<QLabel>(this, "lblBits", "Possible Stylebits. Check all desired bits.");
    PlaceTwips(lblBits, 120, 960);
    lstBits = MakeControl<QListWidget>(this, "lstBits");
    lstBits->setToolTip("Possible Style Bits");
    PlaceTwips(lstBits, 120, 1200, 6015, 3210);
    for (QWidget* w : {static_cast<QWidget*>(chkEx), static_cast<QWidget*>(optAdd), static_cast<QWidget*>(optRemove)})
        WidenToFit(w);

    // currentIndexChanged also fires for index changes made in code, and Form_Load relies on that.
    connect(cboObject, &QComboBox::currentIndexChanged, this, &frmStylebits::cboObject_Click);
    // toggled fires on every change of the check, whether by mouse or by key.
    connect(chkEx, &QCheckBox::toggled, this, &frmStylebits::chkEx_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmStylebits::cmdCopy_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmStylebits::cmdHelp_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmStylebits::cmdCancel_Click);
    Form_Load();
}

void frmStylebits::Form_Load()
{
    // addItems left index 0, Button, current. Moving to the last item, Window, emits the change,
    // so FillBits builds the first list.
    cboObject->setCurrentIndex(cboObject->count() - 1);
}

void frmStylebits::cboObject_Click()
{
    FillBits();
}

void frmStylebits::chkEx_Click()
{
    FillBits();
}

void frmStylebits::FillBits()
{
    // The list is rebuilt from scratch, so entries never pile up and no check survives a switch.
    lstBits->clear();
    // Compared in lower case. Example: "StaticText" becomes "statictext".
    const QString kind = cboObject->currentText().toLower();
    const bool extended = chkEx->isChecked();
    // Window, Graphicbox and Groupbox share the plain lists. Example: Window plain gives 9 window
    // entries plus 5 common ones, 14 in all. In extended mode only Window also gets the extended
    // window list. Graphicbox and Groupbox get only the 4 common extended entries.
    if (kind == "window" || kind == "graphicbox" || kind == "groupbox") {
        if (!extended) {
            AddWindowStyles();
            AddCommonStyles();
        } else {
            if (kind == "window")
                AddExWindowStyles();
            AddExCommonStyles();
        }
    } else if (kind == "dialog") {
        if (!extended) {
            AddDialogStyles();
            AddCommonStyles();
        } else {
            AddExWindowStyles();
            AddExCommonStyles();
        }
    } else if (extended) {
        AddExCommonStyles();
    } else {
        // Button, Radiobutton and Checkbox share one list. Each other kind has its own, and every
        // kind also gets the 5 common entries. Example: Listbox gives 7 + 5 = 12 entries.
        if (kind == "button" || kind == "radiobutton" || kind == "checkbox")
            AddButtonStyles();
        else if (kind == "listbox")
            AddListboxStyles();
        else if (kind == "combobox")
            AddComboboxStyles();
        else if (kind == "textbox")
            AddTextboxStyles();
        else if (kind == "statictext")
            AddStatictextStyles();
        AddCommonStyles();
    }
}

void frmStylebits::AddEntries(const QStringList& entries)
{
    for (const QString& entry : entries) {
        auto* item = new QListWidgetItem(entry, lstBits);
        // Each entry is made user-checkable. The check state is set explicitly so the check box
        // appears, unchecked, from the start.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmStylebits::AddCommonStyles()
{
    AddEntries({"WS_VISIBLE = is visible", "WS_BORDER = has border", "WS_DISABLED = initially disabled",
                "WS_DLGFRAME = dialog-type border", "WS_CHILD = is child window/control"});
}

void frmStylebits::AddWindowStyles()
{
    AddEntries({"WS_CAPTION = has titlebar", "WS_MAXIMIZE = initially maximized", "WS_MINIMIZE = initially minimized",
                "WS_MAXIMIZEBOX = has maximize box", "WS_MINIMIZEBOX = has minimize box",
                "WS_SIZEBOX = has sizing border", "WS_SYSMENU = has system menu", "WS_POPUP = popup window",
                "WS_TILED = has titlebar and border"});
}

void frmStylebits::AddButtonStyles()
{
    AddEntries({"BS_RIGHTBUTTON = radiobutton/checkbox on right, text on left",
                "BS_LEFTBUTTON = radiobutton/checkbox on left, text on right", "BS_TOP = text is at top of button",
                "BS_BOTTOM = text is at bottom", "BS_CENTER = text is centered horizontally",
                "BS_VCENTER = text is centered vertically", "BS_LEFT = text is left-justified",
                "BS_RIGHT = text is right-justified", "BS_MULTILINE = text is on multiple lines",
                "BS_PUSHLIKE = radiobutton/checkbox looks like pushbutton", "BS_BITMAP = displays a bitmap",
                "BS_ICON = displays an icon", "BS_TEXT = button displays text"});
}

void frmStylebits::AddComboboxStyles()
{
    AddEntries({"CBS_AUTOHSCROLL  = autoscrolls when user types in textbox",
                "CBS_DISABLENOSCROLL = disable (not hide) scrollbar when not needed",
                "CBS_DROPDOWN = standard EVOZE combobox style", "CBS_DROPDOWNLIST = textbox cannot be typed into by user",
                "CBS_LOWERCASE = text is converted to lowercase",
                "CBS_NOINTEGRALHEIGHT = list sized as specified, not matched to text size",
                "CBS_SIMPLE = drop-down list is always displayed", "CBS_SORT = automatically sorts list",
                "CBS_UPPERCASE = text is converted to uppercase"});
}

void frmStylebits::AddListboxStyles()
{
    AddEntries({"LBS_DISABLENOSCROLL = disable (not hide) scrollbar when not needed",
                "LBS_EXTENDEDSEL  = may select multiple items using mouse and keys",
                "LBS_MULTICOLUMN = has multiple columns", "LBS_MULTIPLESEL = may select multiple items by double-clicking",
                "LBS_NOINTEGRALHEIGHT = list sized as specified, not matched to text size",
                "LBS_NOSEL = items can be viewed, but not selected", "LBS_SORT = automatically sorts list"});
}

void frmStylebits::AddTextboxStyles()
{
    AddEntries({"ES_AUTOHSCROLL = automatically scroll line as user types",
                "ES_AUTOVSCROLL = automatically scroll page when user hit ENTER",
                "ES_CENTER = center-aligns text in multiline control", "ES_LEFT = left-aligns text",
                "ES_LOWERCASE = converts all characters to lowercase", "ES_MULTILINE = multiline control",
                "ES_NOHIDESEL = text remains selected when control loses focus",
                "ES_NUMBER = allows only digits to be entered", "ES_PASSWORD = displays asterisks for characters typed",
                "ES_READONLY = prevents user from typing into control", "ES_RIGHT = right-aligns text",
                "ES_UPPERCASE = converts all characters to uppercase",
                "ES_WANTRETURN = captures carriage return in dialog window"});
}

void frmStylebits::AddStatictextStyles()
{
    AddEntries({"SS_BITMAP = displays bitmap, use with STM_SETIMAGE",
                "SS_BLACKFRAME = control framed in Windows frame color",
                "SS_BLACKRECT = rectangle filled with Windows frame color",
                "SS_CENTER = center-aligns text, wraps text if needed",
                "SS_CENTERIMAGE = midpoint remains fixed when control is resized",
                "SS_GRAYFRAME = control framed in Windows desktop color",
                "SS_GRAYRECT = rectangle filled with Windows desktop color", "SS_ICON = displays icon, use with STM_SETIMAGE",
                "SS_LEFT = left-aligns text, wraps text if needed", "SS_LEFTNOWORDWRAP = left-aligns text, no wordwrap",
                "SS_NOPREFIX = ampersands do not indicate accelerator keys",
                "SS_RIGHT = right-aligns text, wraps text if needed",
                "SS_RIGHTIMAGE = bottom right remains fixed when control is resized",
                "SS_SIMPLE = left-aligns text, no wordwrap", "SS_WHITEFRAME = control framed in window background color",
                "SS_WHITERECT = rectangle filled with window background color"});
}

void frmStylebits::AddDialogStyles()
{
    AddEntries({"DS_CENTER = centers dialog window on desktop", "DS_CENTERMOUSE = opens at mouse pos, cursor centered in dialog",
                "DS_CONTROL = dialog works well as child of another dialog",
                "DS_FIXEDSYS = use SYSTEM_FIXED_FONT instead of SYSTEM_FONT",
                "DS_MODALFRAME = dialog window with a modal dialog-box frame ",
                "DS_SETFOREGROUND = brings dialog window to foreground", "DS_SYSMODAL = makes dialog window system-modal"});
}

void frmStylebits::AddExWindowStyles()
{
    // WS_EX_DLGMODALFRAME is listed both here and in AddExCommonStyles, so Window and Dialog show
    // it as two separate entries. Checking both passes its text twice to StyleBits.
    AddEntries({"WS_EX_ACCEPTFILES = this style accepts drag-drop files",
                "WS_EX_APPWINDOW = Forces window to the taskbar when minimized",
                "WS_EX_CONTROLPARENT = can navigate child windows using tab key",
                "WS_EX_DLGMODALFRAME = a window that has a double border", "WS_EX_MDICHILD = Creates an MDI child window",
                "WS_EX_OVERLAPPEDWINDOW = CLIENTEDGE & WINDOWEDGE", "WS_EX_PALETTEWINDOW = WINDOWEDGE & TOOLWINDOW & TOPMOST",
                "WS_EX_TOOLWINDOW = titlebar and its font small, not in taskbar",
                "WS_EX_TOPMOST = stays above other windows, even if inactive", "WS_EX_TRANSPARENT = window is transparent"});
}

void frmStylebits::AddExCommonStyles()
{
    AddEntries({"WS_EX_CLIENTEDGE = has a border with a sunken edge", "WS_EX_DLGMODALFRAME = a window that has a double border",
                "WS_EX_STATICEDGE = three-dimensional border style ", "WS_EX_WINDOWEDGE = has a border with a raised edge"});
}

void frmStylebits::cmdCopy_Click()
{
    QStringList checked;
    // Checked entries are collected in list order, by their full "NAME = description" text.
    for (int i = 0; i < lstBits->count(); ++i)
        if (lstBits->item(i)->checkState() == Qt::Checked)
            checked << lstBits->item(i)->text();
    const QString bits = StyleBits(checked);
    // If StyleBits returns empty text, an error box appears and the dialog stays open with its
    // checks.
    if (bits.isEmpty()) {
        MsgBox("No stylebits are selected.", vbOKOnly, "Error.");
        return;
    }
    // The Extended box and the Remove option choose the form of the statement.
    QGuiApplication::clipboard()->setText(StylebitsStatement(bits, chkEx->isChecked(), optRemove->isChecked()));
    const int answer = MsgBox("Stylebits have been copied to the clipboard. Paste into your source code. Be sure to "
                              "change the window or control handle to match the handle in your code.",
                              vbOKCancel, "Copied to Clipboard");
    // Only OK closes the dialog. Cancel leaves it open with its checks, and the statement stays on
    // the clipboard.
    if (answer == vbOK)
        accept();
}

void frmStylebits::cmdHelp_Click()
{
    // The help dialog is modal, and it is destroyed when exec returns.
    dlgStylebitsHelp help(this);
    help.exec();
}

void frmStylebits::cmdCancel_Click()
{
    reject();
}

} // namespace qm
