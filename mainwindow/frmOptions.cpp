/*
 * Builds and runs the options dialog: a tab bar over four pages for the editor font and switches,
 * tool paths, syntax colours and customisation. Form_Load copies the committed options
 * (CurrentOptions) into the dialog's own `working` copy and fills the controls from it. The font,
 * path and colour pickers and the Bold box write into `working` at once; the other check boxes,
 * the radio buttons and the tab size are read back only in cmdApply_Click. Apply hands `working`
 * to ApplyOptions, recolours every open code window and writes the comments file; OK applies and
 * then accepts, and Cancel rejects without reading anything. AskFirstRun offers the dialog once,
 * on the first start, through ShowOptions.
 */
#include "mainwindow/frmOptions.h"

#include "platform/safewrite/AtomicFile.h"
#include "core/Controls.h"
#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "editor/CodeWindows.h"
#include "core/FileAssociations.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/Settings.h"
#include "core/ToolWindows.h"
#include "core/Twips.h"
#include "editor/frmDocument.h"
#include "mainwindow/UserApps.h"
#include "mainwindow/IFrame.h"
#include "platform/ColorFontDialog.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"
#include "platform/SettingsStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// Left edge, in twips, of the page on show; tbsOptions_Click parks every other page at kPageAway,
// far to the left, so that only one page is visible.
constexpr double kPageLeft = 210;
constexpr double kPageAway = -20000;
// Setting that AskFirstRun writes before asking, so the welcome question comes only once.
const QString kFirstRunKey = QStringLiteral("FirstRunDone");

// The font and path boxes are read-only, so their values change only through the pickers, which
// fill them from `working`.
QLineEdit* ReadOnlyBox(QWidget* parent, const char* name)
{
    auto* box = MakeControl<QLineEdit>(parent, name);
    box->setReadOnly(true);
    return box;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption)
{
    auto* b = MakeControl<QPushButton>(parent, name, caption);
    b->setAutoDefault(false);  // the dialog has no default button
    return b;
}

// The number at the start of `text`, rounded halves to even and held to 1 to 12.
qint32 TabSizeOf(const QString& text)
{
    // Worked values: "2.5" gives 2, "3.5" gives 4, "0" clamps to 1 and "40" clamps to 12.
    return qint32(std::clamp(std::nearbyint(LeadingNumber(text)), 1.0, 12.0));
}

// SetFore paints a sample's caption (WindowText); SetBack paints its fill (Window), which only
// shows because the colour samples turn on autoFillBackground.
void SetFore(QLabel* label, long rgb)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, ColorOf(rgb));
    label->setPalette(p);
}
void SetBack(QLabel* label, long rgb)
{
    QPalette p = label->palette();
    p.setColor(QPalette::Window, ColorOf(rgb));
    label->setPalette(p);
}

// Writes the programmer's comments file: the text with CR LF line ends, then one CR LF.
FileResult<> WriteComments(const QString& text)
{
    QString lines = text;
    // CR LF is first folded to LF so that existing pairs don't become CR CR LF; then every LF is
    // widened. "a\r\nb\nc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace('\n', QStringLiteral("\r\n"));
    // The text is converted by ToAnsi before writing, and the result goes back to the caller,
    // which here ignores it.
    return WriteFileAtomically(DataFolder + "/comments.txt", ToAnsi(lines + "\r\n"));
}
} // namespace

frmOptions::frmOptions(IFrame& frame, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      frame(frame)
{
    setObjectName("frmOptions");
    setWindowTitle("Options");
    // The size is fixed and given in twips, converted with the form's own scale, like every place
    // below.
    setFixedSize(FormPixelsX(this, 6150), FormPixelsY(this, 4920));

    tbsOptions = MakeControl<QTabBar>(this, "tbsOptions");
    const char* captions[] = {"Editor", "Paths", "Syntax Coloring", "Customize"};
    const char* tooltips[] = {"Choose font for edit windows", "Set Paths for Razoraz EVOZE", "Syntax Color Options",
                              "Customize Options"};
    // The tab indexes 0 to 3 match the order of picOptions below; tbsOptions_Click pairs each tab
    // with the page at the same index.
    for (int i = 0; i < 4; ++i) {
        tbsOptions->addTab(captions[i]);
        tbsOptions->setTabToolTip(i, tooltips[i]);
    }
    tbsOptions->setExpanding(false);
    tbsOptions->setDrawBase(true);
    PlaceTwips(tbsOptions, 105, 120, 5892, 4245);
    // The bar keeps its width but only the height its tabs need; the framed area below it takes
    // the rest of the twips rectangle.
    tbsOptions->resize(tbsOptions->width(), tbsOptions->sizeHint().height());
    auto* tabArea = MakeControl<QFrame>(this, "tbsOptionsArea");
    tabArea->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    // Starts at the tab bar's bottom and ends at 120 + 4245 twips, the bottom edge the bar was
    // first given.
    tabArea->setGeometry(FormPixelsX(this, 105), tbsOptions->geometry().bottom(), FormPixelsX(this, 5892),
                         FormPixelsY(this, 120 + 4245) - tbsOptions->geometry().bottom());

    // All four pages start at the same place as siblings of the tab bar; only the move in
    // tbsOptions_Click hides them.
    for (int i = 0; i < 4; ++i) {
        auto* page = MakeControl<QWidget>(this, QStringLiteral("picOptions(%1)").arg(i));
        PlaceTwips(page, kPageLeft, 480, 5685, 3780);
        picOptions.append(page);
    }
    BuildEditorPage(picOptions[0]);
    BuildPathsPage(picOptions[1]);
    BuildColorPage(picOptions[2]);
    BuildCustomizePage(picOptions[3]);

    cmdOK = Button(this, "cmdOK", "OK");
    PlaceTwips(cmdOK, 2490, 4455, 1095, 375);
    cmdCancel = Button(this, "cmdCancel", "Cancel");
    PlaceTwips(cmdCancel, 3720, 4455, 1095, 375);
    cmdApply = Button(this, "cmdApply", "Apply");
    PlaceTwips(cmdApply, 4920, 4455, 1095, 375);

    connect(tbsOptions, &QTabBar::currentChanged, this, &frmOptions::tbsOptions_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmOptions::cmdOK_Click);
    // Cancel reads no control back, so changes held in `working` never reach the options in force.
    connect(cmdCancel, &QPushButton::clicked, this, &frmOptions::reject);
    connect(cmdApply, &QPushButton::clicked, this, &frmOptions::cmdApply_Click);

    // The dialog sees every key before its controls do (Ctrl+Tab) and every click on a colour sample.
    installEventFilter(this);
    // Only children that exist at this point are watched; a control made after this line gets
    // neither the Ctrl+Tab handling nor the colour-sample clicks.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);

    // Every page's controls must exist before Form_Load fills them.
    Form_Load();
    // Called by hand because the first addTab already made tab 0 current before currentChanged was
    // connected, so the other pages would otherwise stay in view.
    tbsOptions_Click();
}

void frmOptions::BuildEditorPage(QWidget* page)
{
    lblFontName = MakeControl<QLabel>(page, "lblFontName", "Font Attributes");
    PlaceTwips(lblFontName, 360, 240, 1935, 255);
    txtFontName = ReadOnlyBox(page, "txtFontName");
    txtFontName->setToolTip("Font Facename");
    PlaceTwips(txtFontName, 360, 480, 2535, 375);
    cmdFont = Button(page, "cmdFont", "...");
    QFont dots("MS Sans Serif");
    dots.setPointSizeF(9.75);
    dots.setBold(true);
    cmdFont->setFont(dots);
    PlaceTwips(cmdFont, 2880, 480, 315, 375);
    txtFontSize = ReadOnlyBox(page, "txtFontSize");
    txtFontSize->setToolTip("Font Size");
    PlaceTwips(txtFontSize, 3120, 480, 495, 375);
    chkBold = MakeControl<QCheckBox>(page, "chkBold", "Bold");
    chkBold->setToolTip("Font Bold");
    PlaceTwips(chkBold, 3720, 480, 615, 375);
    WidenToFit(chkBold);
    Label2 = MakeControl<QLabel>(page, "Label2", "Tab Size:");
    Label2->setAlignment(Qt::AlignCenter);
    PlaceTwips(Label2, 4440, 240, 735, 255);
    txtTabSize = MakeControl<QLineEdit>(page, "txtTabSize");
    PlaceTwips(txtTabSize, 4440, 480, 735, 375);

    frmSample = MakeControl<QGroupBox>(page, "frmSample", "Sample");
    PlaceTwips(frmSample, 360, 960, 4935, 1095);
    const QString samples[] = {"Aa Bb Cc Dd Ed Ff Gg Hh Ii", "1 2 3 4 5 @ # $ %  * ? { \" <"};
    for (int i = 0; i < 2; ++i) {
        auto* label = MakeControl<QLabel>(frmSample, QStringLiteral("lblSample(%1)").arg(i), samples[i]);
        // First places are 360 and 720 twips down; ShowFontSample then places them again to fit
        // the chosen font.
        PlaceTwips(label, 240, 360 * (i + 1), 4575, 255);
        lblSample.append(label);
    }

    // Each entry holds a reference to a member pointer, so the loop below stores the new box
    // straight into that member.
    struct Check {
        QCheckBox*& box;
        const char* name;
        const char* caption;
        double left, top;
    };
    const Check checks[] = {{chkLinenums, "chkLinenums", "Show Line Numbers", 360, 2160},
                            {chkIndent, "chkIndent", "Auto Indent", 2880, 2160},
                            {chkHighlight, "chkHighlight", "Highlight Current Line", 360, 2520},
                            {chkIndentGuides, "chkIndentGuides", "Indentation Guides On", 2880, 2520},
                            {chkFile, "chkFile", "Open Last File at Startup", 360, 2880},
                            {chkUpdateSave, "chkUpdateSave", "Prompt for Comments at Close?", 2880, 2880},
                            {chkNew, "chkNew", "Open New File at Startup", 360, 3240}};
    for (const Check& c : checks) {
        c.box = MakeControl<QCheckBox>(page, c.name, c.caption);
        PlaceTwips(c.box, c.left, c.top);
    }

    connect(cmdFont, &QPushButton::clicked, this, &frmOptions::cmdFont_Click);
    connect(txtTabSize, &QLineEdit::textChanged, this, &frmOptions::txtTabSize_Change);
    // Apply never reads chkBold, so this click handler is the only way the box reaches `working`.
    connect(chkBold, &QCheckBox::clicked, this, [this](bool on) { working.FontBold = on; });
    // The two start-up boxes exclude each other by disabling the other while one is checked.
    connect(chkFile, &QCheckBox::clicked, this, &frmOptions::chkFile_Click);
    connect(chkNew, &QCheckBox::clicked, this, &frmOptions::chkNew_Click);
}

void frmOptions::BuildPathsPage(QWidget* page)
{
    // One row per path: references to the label, box and button members, the row's top in twips
    // and the member function that runs its picker.
    struct Row {
        QLabel*& label;
        const char* labelName;
        const char* caption;
        QLineEdit*& box;
        const char* boxName;
        QPushButton*& button;
        const char* buttonName;
        double top;
        void (frmOptions::*picker)();
    };
    const Row rows[] = {
        {lblZudadivExe, "lblZudadivExe", "Razoraz EVOZE Path:", txtEvexe, "txtEvexe", cmdEvexe, "cmdEvexe", 240,
         &frmOptions::OFindZudadiv},
        {lblEvRuntime, "lblEvRuntime", "Runtime Engine Path:", txtEvRuntime, "txtEvRuntime", cmdEvRuntime,
         "cmdEvRuntime", 900, &frmOptions::OFindRuntime},
        {Label1, "Label1", "Razoraz EVOZE Help Path:", txtEvHelp, "txtEvHelp", cmdEvHelp, "cmdEvHelp", 1560,
         &frmOptions::OFindHelp},
        {Label3, "Label3", "Tessaform Path:", txtEvTessaform, "txtEvTessaform", cmdEvTessaform, "cmdEvTessaform",
         2220, &frmOptions::OFindTessaform},
        {lblOptionalHelp, "lblOptionalHelp", "Optional Helpfile Path:", txtOptionalHelp, "txtOptionalHelp",
         cmdOptionalHelp, "cmdOptionalHelp", 2880, &frmOptions::OFindOptionalHelp},
    };
    // Each box and Browse button sits 240 twips below its label; rows are 660 twips apart.
    for (const Row& r : rows) {
        r.label = MakeControl<QLabel>(page, r.labelName, r.caption);
        PlaceTwips(r.label, 360, r.top);
        r.box = ReadOnlyBox(page, r.boxName);
        PlaceTwips(r.box, 360, r.top + 240, 3975, 300);
        r.button = Button(page, r.buttonName, "Browse...");
        PlaceTwips(r.button, 4440, r.top + 240, 855, 300);
        connect(r.button, &QPushButton::clicked, this, r.picker);
    }
}

void frmOptions::BuildColorPage(QWidget* page)
{
    // Two outlines: one around the colour samples, one around the on and off choices.
    Shape1 = {MakeControl<QFrame>(page, "Shape1(0)"), MakeControl<QFrame>(page, "Shape1(1)")};
    for (QFrame* shape : Shape1)
        shape->setFrameStyle(QFrame::Box | QFrame::Plain);
    PlaceTwips(Shape1[0], 240, 240, 5175, 2415);
    PlaceTwips(Shape1[1], 240, 2760, 5175, 855);

    struct Sample {
        QLabel*& label;
        const char* name;
        const char* caption;
        double left, top;
    };
    // Two columns at 360 and 2880 twips, rows 360 twips apart; ColorLabel_Click finds the Options
    // field for each sample.
    const Sample samples[] = {
        {lblTextColor, "lblTextColor", "Default Text Color", 360, 360},
        {lblTextBackgroundColor, "lblTextBackgroundColor", "Default Text Back Color", 2880, 360},
        {lblComments, "lblComments", "' Comment Color", 360, 720},
        {lblCommentback, "lblCommentback", "Comment Back Color", 2880, 720},
        {lblHighlight, "lblHighlight", "Current Line Back Color", 360, 1080},
        {lblKeywords, "lblKeywords", "Key Word Color", 2880, 1080},
        {lblQuote, "lblQuote", "\"Quote Color\"", 360, 1440},
        {lblBranch, "lblBranch", "[Branch Label Color]", 2880, 1440},
        {lblHandle, "lblHandle", "# Handle Color", 360, 1800},
        {lblNumber, "lblNumber", "Number Color", 2880, 1800},
    };
    for (const Sample& s : samples) {
        s.label = MakeControl<QLabel>(page, s.name, s.caption);
        s.label->setAlignment(Qt::AlignCenter);
        s.label->setFrameStyle(QFrame::Box | QFrame::Plain);
        s.label->setAutoFillBackground(true);
        // QLabel has no click signal; eventFilter turns a left release on a sample into
        // ColorLabel_Click.
        s.label->setCursor(Qt::PointingHandCursor);
        PlaceTwips(s.label, s.left, s.top, 2370, 255);
    }
    QFont italic("MS Sans Serif");
    italic.setPointSizeF(8.25);
    italic.setItalic(true);
    lblComments->setFont(italic);

    Label6 = MakeControl<QLabel>(page, "Label6", "Click above to change any of the colors.");
    PlaceTwips(Label6, 1440, 2160);
    // Both radio buttons have the page as parent, so Qt's auto-exclusivity makes them one group.
    optColorOn = MakeControl<QRadioButton>(page, "optColorOn", "Syntax Color On");
    PlaceTwips(optColorOn, 360, 2400);
    chkDefaultColors = MakeControl<QCheckBox>(page, "chkDefaultColors", "Restore Default Colors");
    PlaceTwips(chkDefaultColors, 2880, 2400);
    Label7 = MakeControl<QLabel>(page, "Label7", "No syntax coloring.  All Text is system default color.");
    PlaceTwips(Label7, 360, 2880);
    optColorOff = MakeControl<QRadioButton>(page, "optColorOff", "Syntax Color Off");
    PlaceTwips(optColorOff, 360, 3120);

    connect(chkDefaultColors, &QCheckBox::clicked, this, &frmOptions::chkDefaultColors_Click);
}

void frmOptions::BuildCustomizePage(QWidget* page)
{
    cmdUser = Button(page, "cmdUser", "Add/Remove");
    PlaceTwips(cmdUser, 120, 360, 1215, 375);
    Label8 = MakeControl<QLabel>(page, "Label8", "Change User-Defined Applications for Hot Button?");
    PlaceTwips(Label8, 1440, 480);
    cmdAssoc = Button(page, "cmdAssoc", "Associate");
    PlaceTwips(cmdAssoc, 120, 840, 1215, 375);
    Label9 = MakeControl<QLabel>(page, "Label9", "Associate *.EVF and *.BAS file extensions with Quillmere?");
    Label9->setWordWrap(true);
    PlaceTwips(Label9, 1440, 840, 3780, 435);
    const QString query = "Query programmer to save unsaved work when closing Gui Builder, Edit Windows, or when "
                          "exiting Quillmere?";
    chkQuery = MakeControl<QCheckBox>(page, "chkQuery");
    // The box has no text of its own, so its accessible name carries the caption.
    chkQuery->setAccessibleName(query);
    PlaceTwips(chkQuery, 120, 1320, 4695, 495);
    // A check box keeps its caption on one line; this caption wraps in a label beside the box.
    queryCaption = MakeControl<QLabel>(chkQuery, "chkQueryCaption", query);
    queryCaption->setWordWrap(true);
    // The caption starts where a check box's own text would start: after the indicator and its
    // spacing.
    const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, chkQuery) +
                    style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, chkQuery);
    // The label covers the box's text area, so clicks land on the label; eventFilter forwards a
    // left release to chkQuery->click().
    queryCaption->setGeometry(box, 0, chkQuery->width() - box, chkQuery->height());
    chkComments = MakeControl<QCheckBox>(page, "chkComments", "Automatically add programmer's comments to all new code windows?");
    PlaceTwips(chkComments, 120, 1800, 5295, 375);
    WidenToFit(chkComments);
    Label4 = MakeControl<QLabel>(page, "Label4", "Programmer's Comments:");
    PlaceTwips(Label4, 120, 2160);
    txtComments = MakeControl<QPlainTextEdit>(page, "txtComments");
    // Lines stay as typed, without wrapping, because WriteComments writes them line for line.
    txtComments->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtComments->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtComments->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtComments, 120, 2400, 5415, 1215);

    connect(cmdUser, &QPushButton::clicked, this, &frmOptions::cmdUser_Click);
    connect(cmdAssoc, &QPushButton::clicked, this, &frmOptions::cmdAssoc_Click);
}

void frmOptions::Form_Load()
{
    // The last file wins over a new one at start-up, in the options in force as well.
    if (CurrentOptions.OpenFileOn)
        CurrentOptions.NewFileOn = false;
    // Copied after the start-up adjustment above, so the copy and the options in force agree.
    working = CurrentOptions;
    ShowFontSample();
    ShowPaths();
    // A SyntaxColor other than 0 or 1 checks neither button, and Apply then keeps the value as it
    // was.
    optColorOn->setChecked(working.SyntaxColor == 1);
    optColorOff->setChecked(working.SyntaxColor == 0);

    chkQuery->setChecked(working.QuitQuery);
    chkIndent->setChecked(working.AutoIndent);
    chkLinenums->setChecked(working.LineNums);
    chkHighlight->setChecked(working.HighlightOn);
    chkIndentGuides->setChecked(working.IndentGuidesOn);
    chkFile->setChecked(working.OpenFileOn);
    // With OpenFileOn forced to win above, at most one of the two start-up boxes is checked and
    // the other is disabled.
    chkNew->setEnabled(!working.OpenFileOn);
    chkNew->setChecked(working.NewFileOn);
    chkFile->setEnabled(!working.NewFileOn);
    chkComments->setChecked(working.AddComments);
    chkUpdateSave->setChecked(working.UpdateSave);

    // Setting the text fires txtTabSize_Change, which stores the same value back.
    txtTabSize->setText(QString::number(working.TabSize));
    ColorLabelColors();
    txtComments->setPlainText(GetComments());
}

void frmOptions::ShowFontSample()
{
    txtFontName->setText(working.FontName);
    txtFontSize->setText(NumberWithSign(working.FontHeight));
    chkBold->setChecked(working.FontBold);
    QFont font(working.FontName);
    // A height of zero or less keeps the font's default size.
    if (working.FontHeight > 0)
        font.setPointSize(working.FontHeight);
    font.setBold(working.FontBold);
    // Each sample line is as tall as the chosen font needs, the second below the first.
    const int gap = FormPixelsY(frmSample, 105);
    int top = FormPixelsY(frmSample, 360);
    for (QLabel* sample : lblSample) {
        sample->setFont(font);
        // Each line is at least 255 twips tall; the second starts at 360 twips plus the first
        // line's height plus the 105-twip gap.
        const int height = std::max(FormPixelsY(frmSample, 255), sample->fontMetrics().height());
        sample->setGeometry(sample->x(), top, sample->width(), height);
        top += height + gap;
    }
}

void frmOptions::ShowPaths()
{
    txtEvexe->setText(working.EvPath);
    txtEvRuntime->setText(working.EvRuntimePath);
    txtEvHelp->setText(working.EvHelpPath);
    txtEvTessaform->setText(working.EvTessaformPath);
    txtOptionalHelp->setText(working.OptionalHelpPath);
}

void frmOptions::cmdFont_Click()
{
    // The dialog starts from the committed font, so Cancel brings that back.
    const Options& c = CurrentOptions;
    const FontChoice committed{c.FontName, double(c.FontHeight), c.FontBold};
    // A cancelled dialog gives no value, so the committed font comes back and any font picked
    // earlier in this session is dropped.
    const FontChoice chosen = RunFontDialog({committed, CF_SCREENFONTS}).value_or(committed);
    // The size is rounded to the nearest whole number and held to the 16-bit range before it is
    // stored.
    working.FontHeight = int(std::clamp(std::nearbyint(chosen.size), -32768.0, 32767.0));
    working.FontName = chosen.name;
    working.FontBold = chosen.bold;
    ShowFontSample();
}

void frmOptions::txtTabSize_Change()
{
    const QString text = txtTabSize->text();
    // An empty box is left alone so the user can clear it and type a new number.
    if (text.isEmpty())
        return;
    working.TabSize = TabSizeOf(text);
    const QString shown = QString::number(working.TabSize);
    // "15" becomes 12 and the box is reset to "12"; that reset comes back here with text equal to
    // `shown`, so it stops.
    if (text != shown)
        txtTabSize->setText(shown);
}

void frmOptions::chkFile_Click()
{
    chkNew->setEnabled(!chkFile->isChecked());
}

void frmOptions::chkNew_Click()
{
    chkFile->setEnabled(!chkNew->isChecked());
}

// `path` is changed only when the dialog or the preset gives a name; otherwise `missing` is shown
// with the icon `icon`.
void frmOptions::FindPath(QString& path, const QString& filter, const QString& preset, const QString& missing,
                          int icon)
{
    FileDialogRequest r = OpenFileRequest("Open", filter);
    r.fileName = preset;
    const QString chosen = RunFileDialog(r);
    const QString result = chosen.isEmpty() ? preset : chosen;  // Cancel leaves the preset in place
    // Empty only when the dialog is cancelled and the preset is empty too.
    if (result.isEmpty())
        MsgBox(missing, icon);
    else
        path = result;
    // Every path box is refilled from `working`, not only the one that changed.
    ShowPaths();
}

void frmOptions::OFindZudadiv()
{
    FindPath(working.EvPath, "Razoraz EVOZE |zudadiv.exe;*.exe;", working.EvPath,
             "Razoraz EVOZE was not found.  Be sure to specify the path to Razoraz EVOZE in Options!", vbOKOnly);
}

void frmOptions::OFindRuntime()
{
    FindPath(working.EvRuntimePath, "Runtime Engine |run.exe;*.exe;", working.EvRuntimePath,
             "Razoraz EVOZE Runtime Engine was not found.  Be sure to specify the path to Razoraz EVOZE in Options!",
             vbOKOnly);
}

void frmOptions::OFindHelp()
{
    FindPath(working.EvHelpPath, "Razoraz EVOZE Help|zudadiv.hlp;*.hlp;*.chm;", working.EvHelpPath,
             "Razoraz EVOZE help was not found.  Be sure to specify the path to Razoraz EVOZE in Options!", vbOKOnly);
}

void frmOptions::OFindTessaform()
{
    FindPath(working.EvTessaformPath, "Tessaform (*.bas)(*.bak)(*.tkn)|*.tkn;*.bak;*.bas", working.EvTessaformPath,
             "Tessaform was not found.  Be sure to specify the path to Razoraz EVOZE in Options!", vbOKOnly);
}

void frmOptions::OFindOptionalHelp()
{
    // The preset is always empty, so the dialog starts blank and Cancel always shows the message
    // and keeps the old path.
    FindPath(working.OptionalHelpPath, "Programming Help|*.hlp;*.chm;", QString(), "The chosen Helpfile was not found.",
             vbCritical);
}

void frmOptions::ColorLabelColors()
{
    const Options& w = working;
    // The five token samples show their colours on the text background, as the editor would.
    for (QLabel* label : {lblKeywords, lblQuote, lblBranch, lblHandle, lblNumber})
        SetBack(label, w.TextBackColor);
    SetFore(lblKeywords, w.KeywordColor);
    SetFore(lblQuote, w.QuoteColor);
    SetFore(lblBranch, w.BranchColor);
    SetFore(lblHandle, w.HandleColor);
    SetFore(lblNumber, w.NumberColor);
    for (QLabel* label : {lblComments, lblCommentback}) {
        SetFore(label, w.CommentColor);
        SetBack(label, w.CommentBackColor);
    }
    // The current-line sample shows ordinary text on the highlight colour.
    SetFore(lblHighlight, w.TextColor);
    SetBack(lblHighlight, w.HighlightColor);
    for (QLabel* label : {lblTextColor, lblTextBackgroundColor}) {
        SetFore(label, w.TextColor);
        SetBack(label, w.TextBackColor);
    }
}

void frmOptions::ColorLabel_Click(QLabel* label)
{
    struct Sample {
        QLabel* label;
        // Pointer to the Options field that the sample edits; `back` says whether that colour
        // paints the fill or the caption.
        long Options::*color;
        bool back;
        QLabel* mirror;  // another sample that shows the same colour
    };
    const Sample samples[] = {{lblTextColor, &Options::TextColor, false, nullptr},
                              {lblTextBackgroundColor, &Options::TextBackColor, true, nullptr},
                              {lblComments, &Options::CommentColor, false, lblCommentback},
                              {lblCommentback, &Options::CommentBackColor, true, lblComments},
                              {lblHighlight, &Options::HighlightColor, true, nullptr},
                              {lblKeywords, &Options::KeywordColor, false, nullptr},
                              {lblQuote, &Options::QuoteColor, false, nullptr},
                              {lblBranch, &Options::BranchColor, false, nullptr},
                              {lblHandle, &Options::HandleColor, false, nullptr},
                              {lblNumber, &Options::NumberColor, false, nullptr}};
    // The ten labels differ, so at most one entry matches `label`.
    for (const Sample& s : samples) {
        if (s.label != label)
            continue;
        // After Cancel the dialog still holds the preset, so nothing changes.
        const long preset = working.*s.color;
        // Flags from the Windows colour dialog: start from the preset and open with the
        // custom-colour part shown.
        working.*s.color = RunColorDialog({preset, "Color Previewer", CC_RGBINIT | CC_FULLOPEN}).value_or(preset);
        // Only the sample and those that mirror it are repainted; the others keep what they show.
        for (QLabel* taker : {s.label, s.mirror})
            if (taker)
                (s.back ? SetBack : SetFore)(taker, working.*s.color);
        // The text colours also show on other samples, so they are spread to those too.
        if (label == lblTextColor || label == lblTextBackgroundColor)
            MatchLabelBackColors();
    }
}

void frmOptions::MatchLabelBackColors()
{
    // Only these labels take the new text background; the comment and current-line samples keep
    // theirs until ColorLabelColors runs.
    for (QLabel* label : {lblBranch, lblKeywords, lblQuote, lblHandle, lblTextColor, lblNumber})
        SetBack(label, working.TextBackColor);
    SetFore(lblTextBackgroundColor, working.TextColor);
}

void frmOptions::chkDefaultColors_Click()
{
    // The one change that takes effect at once: the colours in force go back to their defaults,
    // and Cancel leaves them so. The samples show them.
    SetDefaultColors(CurrentOptions);
    SetDefaultColors(working);
    ColorLabelColors();
}

void frmOptions::tbsOptions_Click()
{
    for (int n = 0; n < picOptions.size(); ++n) {
        const bool selected = n == tbsOptions->currentIndex();
        // Unselected pages move to -20000 twips, well outside the dialog.
        picOptions[n]->move(FormPixelsX(this, selected ? kPageLeft : kPageAway), picOptions[n]->y());
        // Disabled pages also keep their controls out of the Tab order.
        picOptions[n]->setEnabled(selected);
    }
}

bool frmOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Seen once, where the key arrives first: at the control with the focus. The page changes
        // after the key has gone on to its controls, so the focus stays put while it travels.
        const QObject* first = focusWidget() ? static_cast<QObject*>(focusWidget()) : this;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only Ctrl with no other modifier counts, so Ctrl+Shift+Tab does nothing here.
        if (watched == first && key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier)
            QMetaObject::invokeMethod(
                this, [this] { tbsOptions->setCurrentIndex((tbsOptions->currentIndex() + 1) % tbsOptions->count()); },
                Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonRelease) {
        auto* label = qobject_cast<QLabel*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (label == queryCaption && mouse->button() == Qt::LeftButton)
            chkQuery->click();
        const QLabel* samples[] = {lblTextColor, lblTextBackgroundColor, lblComments, lblCommentback, lblHighlight,
                                   lblKeywords,  lblQuote,               lblBranch,   lblHandle,      lblNumber};
        // The release must fall inside the label, so pressing on a sample and dragging off opens
        // no colour dialog.
        if (label && mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()) &&
            std::find(std::begin(samples), std::end(samples), label) != std::end(samples))
            ColorLabel_Click(label);
    }
    // The base filter returns false here, so every key and click still reaches its control.
    return QDialog::eventFilter(watched, event);
}

void frmOptions::cmdApply_Click()
{
    if (optColorOff->isChecked())
        working.SyntaxColor = 0;
    else if (optColorOn->isChecked())
        working.SyntaxColor = 1;
    // The box is read again here; whatever it holds ends between 1 and 12.
    working.TabSize = TabSizeOf(txtTabSize->text());
    working.QuitQuery = chkQuery->isChecked();
    working.AutoIndent = chkIndent->isChecked();
    working.LineNums = chkLinenums->isChecked();
    working.HighlightOn = chkHighlight->isChecked();
    working.IndentGuidesOn = chkIndentGuides->isChecked();
    working.OpenFileOn = chkFile->isChecked();
    // Open-last-file wins over new-file, as Form_Load also enforces.
    working.NewFileOn = chkNew->isChecked() && !working.OpenFileOn;
    working.AddComments = chkComments->isChecked();
    working.UpdateSave = chkUpdateSave->isChecked();

    // A comments file or a store that cannot be written leaves the rest applied; Apply reports nothing.
    frame.StoreFrameSettings();
    ApplyOptions(working);
    // Every open code window takes the new colours in both its main and its split view.
    for (frmDocument* doc : frame.Windows().All()) {
        doc->SetSciColors(doc->MainView());
        doc->SetSciColors(doc->SplitView());
    }
    // An empty comment box leaves the comments file as it was.
    if (!txtComments->toPlainText().isEmpty())  // a failed write is skipped without a word
        static_cast<void>(WriteComments(txtComments->toPlainText()));
}

void frmOptions::cmdOK_Click()
{
    // OK is Apply followed by closing with accept.
    cmdApply_Click();
    accept();
}

void frmOptions::cmdUser_Click()
{
    ShowUserAppsDialog(frame, this);
}

void frmOptions::cmdAssoc_Click()
{
    if (MsgBox("Associate files with extensions *.EVF and *.BAS with Quillmere?", vbYesNo, "Confirm!") != vbYes)
        return;
    if (!AssociateFileTypes(QCoreApplication::applicationFilePath())) {
        MsgBox("The operation to associate file types with Quillmere failed.", vbCritical, "Error!");
        return;
    }
    MsgBox("Files with extensions *.EVF and *.BAS will now open with Quillmere when they are double-clicked in "
           "Windows Explorer or My Computer.",
           vbExclamation, "Success!");
}

void ShowOptions(IFrame& frame, bool modal)
{
    // The static pointer outlives each call and becomes null when the dialog is destroyed, so
    // ShowToolWindowMade can tell whether one is still open.
    static QPointer<frmOptions> open;
    ShowToolWindowMade(
        open, frame.Window(), [&frame](QWidget* owner) { return new frmOptions(frame, owner); }, modal);
}

void AskFirstRun(IFrame& frame)
{
    if (HasSetting(AppTitle, SettingsSection, kFirstRunKey))
        return;
    // Written and flushed before the question is asked, so the welcome is not offered again even
    // if the program ends while it is showing.
    SaveSetting(AppTitle, SettingsSection, kFirstRunKey, BooleanText(true));
    // This key alone; what is not written now goes with the next flush.
    static_cast<void>(FlushSettings(AppTitle, SettingsSection, {kFirstRunKey}));
    const QString text = QStringLiteral(
        "Welcome to Quillmere.\r\n"
        "\r\n"
        "Since this is the first time you've used this program,\r\n"
        "would you like to view the Options Dialog to set up your \r\n"
        "working environment? \r\n"
        "\r\n"
        "Click 'yes' to view the Options Dialog and 'no' to start\r\n"
        "the program with the default options.");
    // Yes opens the dialog modally; No starts with the options as they are.
    if (MsgBox(text, vbQuestion | vbYesNo, "Welcome!") == vbYes)
        ShowOptions(frame, true);
}

} // namespace qm
