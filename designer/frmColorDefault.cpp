/*
 * Shows the designed window's settings for editing and writes them back into the shared GuiDesign.
 * The constructor lays out the fields, and Form_Load fills them from the design before any signal
 * is connected, so filling the type box does not reach Combo1_Click through the signal; Form_Load
 * calls it directly once instead. Choosing a type acts on the menu strip at once through the
 * seams. OK runs TextsFit, then Apply, and compares a copy of the design taken beforehand to
 * decide whether the design is marked changed. It then reports to the surface and closes, or asks
 * whether to close despite a stopped Apply.
 */
#include "designer/frmColorDefault.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "designer/ColorList.h"
#include "designer/DialogInput.h"
#include "designer/GuiFormFile.h"
#include "platform/ColorFontDialog.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

frmColorDefault::frmColorDefault(GuiDesign& design, WindowPropertiesSeams seams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design(design), seams(std::move(seams))
{
    setObjectName("frmColorDefault");
    setWindowTitle("Window Properties");
    auto* grid = new QGridLayout(this);
    // A fixed-size constraint makes the dialog take its layout's size hint and stops the user from
    // resizing it.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto box = [this](const char* name) {
        auto* edit = MakeControl<QLineEdit>(this, name);
        return edit;
    };
    auto check = [this](const char* name, const char* caption) {
        auto* tick = MakeControl<QCheckBox>(this, name, QString::fromLatin1(caption));
        return tick;
    };
    // Each row puts its label in column 0 and its field across columns 1 and 2. The font row
    // passes a span of 1 so that the "..." button can take column 2.
    auto row = [&](int r, const char* label, QWidget* field, int span = 2) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
        grid->addWidget(field, r, 1, 1, span);
    };

    txtCaption = box("txtCaption");
    Combo1 = MakeControl<QComboBox>(this, "Combo1(7)");
    txtFont = box("txtFont");
    cmdFont = MakeControl<QPushButton>(this, "cmdFont", "...");
    cmdFont->setAutoDefault(false);
    imgCombo = {MakeColorList(this, "imgCombo(0)"), MakeColorList(this, "imgCombo(1)")};
    txtHandle = box("txtHandle");
    txtWidth = box("txtWidth");
    txtHeight = box("txtHeight");
    row(0, "Caption:", txtCaption);
    row(1, "Type:", Combo1);
    row(2, "Font:", txtFont, 1);
    grid->addWidget(cmdFont, 2, 2);
    row(3, "ForegroundColor$:", imgCombo[0]);
    row(4, "BackgroundColor$:", imgCombo[1]);
    row(5, "Handle #", txtHandle);
    row(6, "Width:", txtWidth);
    row(7, "Height:", txtHeight);

    chkMenu = check("chkMenu", "Menu");
    chkTimer = check("chkTimer", "Timer");
    chkTooltip = check("chkTooltip", "Tooltips");
    chkStatusbar = check("chkStatusbar", "StatusBar");
    auto* ticks = new QHBoxLayout;
    for (QCheckBox* tick : {chkMenu, chkTimer, chkTooltip, chkStatusbar})
        ticks->addWidget(tick);
    grid->addLayout(ticks, 8, 0, 1, 3);
    txtStatus = box("txtStatus");
    // This placeholder is shown only if Form_Load is never reached. Form_Load replaces it with the
    // design's first status panel, or with an empty text when there is no panel.
    txtStatus->setText("Statusbar Text");
    txtStatus->setEnabled(false);
    grid->addWidget(new QLabel("Statusbar First Panel Text :", this), 9, 0, 1, 3);
    grid->addWidget(txtStatus, 10, 0, 1, 3);

    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    OKButton->setDefault(true);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setAutoDefault(false);
    grid->addWidget(OKButton, 11, 1);
    grid->addWidget(CancelButton, 11, 2);

    Form_Load();
    connect(Combo1, &QComboBox::currentIndexChanged, this, &frmColorDefault::Combo1_Click);
    connect(chkStatusbar, &QCheckBox::clicked, this, &frmColorDefault::StatusActive);
    connect(cmdFont, &QPushButton::clicked, this, &frmColorDefault::cmdFont_Click);
    connect(OKButton, &QPushButton::clicked, this, &frmColorDefault::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmColorDefault::reject);
}

void frmColorDefault::Form_Load()
{
    SelectColorName(imgCombo[0], design.guiForeColorName);
    SelectColorName(imgCombo[1], design.guiBackColorName);
    for (const QString& type : GuiWindowTypes)
        Combo1->addItem(type);
    txtHandle->setText(design.guiHandle);
    txtCaption->setText(design.Caption);
    // The design keeps Width and Height in twips, but the dialog shows and takes pixels. Apply
    // multiplies them back by the same factors.
    txtWidth->setText(TwipsText(float(design.Width / TwipsPerPixelX), false));
    txtHeight->setText(TwipsText(float(design.Height / TwipsPerPixelY), false));
    // If the design's type is not in GuiWindowTypes, findText gives -1 and the box shows no
    // selection.
    Combo1->setCurrentIndex(Combo1->findText(design.guiWindowType, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Combo1_Click();
    txtFont->setText(design.guiFont);
    // The size is kept as text and is not shown in any field. Only the font dialog changes it, and
    // Apply stores it unchanged.
    chosenFontSize = design.guiFontSize;
    txtStatus->setText(design.StatusPanels.value(0));
    chkStatusbar->setChecked(design.guiStatusbar);
    StatusActive();
    chkTooltip->setChecked(design.guiTooltips);
    chkTimer->setChecked(design.guiTimer);
    // Read after the type's reaction: a design of a dialog type opens with the box unticked.
    chkMenu->setChecked(design.guiHasMenu);
}

// Called at load, and on each click of the StatusBar box.
void frmColorDefault::StatusActive()
{
    txtStatus->setEnabled(chkStatusbar->isChecked());
}

void frmColorDefault::Combo1_Click()
{
    // At once and for good: Cancel does not undo it. A dialog type takes the menu bar away, so
    // choosing another type again leaves the strip hidden until OK applies the Menu box.
    const bool dialogType = IsDialogType(Combo1->currentText());
    chkMenu->setEnabled(!dialogType);
    if (seams.showMenu)
        seams.showMenu(!dialogType && design.guiHasMenu);
    if (seams.enableMenuEditor)
        seams.enableMenuEditor(!dialogType);
}

void frmColorDefault::cmdFont_Click()
{
    FontDialogRequest request;
    request.flags = CF_SCREENFONTS;
    request.font.name = design.guiFont;
    bool isNumber = false;
    const double size = chosenFontSize.toDouble(&isNumber);
    // A size that is not a number or is not positive starts the font dialog at 10. For example, an
    // empty "" gives 10, and "12" gives 12.
    request.font.size = isNumber && size > 0 ? size : 10;
    // A cancelled dialog gives back what it was given.
    const FontChoice choice = RunFontDialog(request).value_or(request.font);
    chosenFontSize = TwipsText(float(choice.size), false);
    txtFont->setText(choice.name);
}

bool frmColorDefault::TextsFit()
{
    // The checks short-circuit, so the first text refused stops OK with its message. The status
    // bar's text is checked only when StatusBar is ticked, because otherwise it is not stored.
    return TypedText(txtCaption, "The window title") && TypedText(txtHandle, "The handle name")
           && TypedText(txtFont, "The font name", FontSizeMark)
           && (!chkStatusbar->isChecked() || TypedText(txtStatus, "The status bar's text"));
}

bool frmColorDefault::Apply()
{
    GuiDesign& d = design;
    // The mark is set before any check, so it stays set even when Apply stops part way.
    if (d.guiDefaultsMark == -1)
        d.guiDefaultsMark = 1;
    const QString fore = SelectedColorName(imgCombo[0]);
    // Each colour is written as soon as it is read. A missing background therefore leaves the new
    // foreground in place.
    if (fore.isEmpty())
        return false;
    d.guiForeColorName = fore;
    const QString back = SelectedColorName(imgCombo[1]);
    if (back.isEmpty())
        return false;
    d.guiBackColorName = back;
    d.guiStatusbar = chkStatusbar->isChecked();
    d.guiTooltips = chkTooltip->isChecked();
    d.guiTimer = chkTimer->isChecked();
    d.guiFont = txtFont->text();
    d.guiFontSize = chosenFontSize;
    // The window type is written to both guiWindowType and Tag.
    d.guiWindowType = d.Tag = Combo1->currentText();
    d.Caption = txtCaption->text();
    d.guiHandle = txtHandle->text();
    const double width = TypedNumber(txtWidth);
    const double height = TypedNumber(txtHeight);
    // The size is checked after the caption, handle, font and flags have already been written. A
    // negative or oversized value leaves Width and Height as they were, and those earlier fields
    // stay changed.
    if (width < 0 || height < 0 || !FitsPixels(width) || !FitsPixels(height))
        return false;
    d.Width = float(width * TwipsPerPixelX);
    d.Height = float(height * TwipsPerPixelY);
    d.BackColor = d.BaseBackColor();
    d.ForeColor = d.BaseForeColor();
    // Only the first panel's text comes from this dialog. An empty box stores a fixed hint instead
    // of an empty caption.
    if (d.guiStatusbar)
        d.StatusPanels[0] = txtStatus->text().isEmpty() ? QStringLiteral("Click here to modify Statusbar!")
                                                        : txtStatus->text();
    // A dialog type always ends with no menu bar, whatever the Menu box shows.
    d.guiHasMenu = !IsDialogType(d.guiWindowType) && chkMenu->isChecked();
    return true;
}

void frmColorDefault::OKButton_Click()
{
    if (!TextsFit())
        return;
    // The whole design is copied so that any difference Apply made, even a partial one, can be
    // detected with ==.
    const GuiDesign before = design;
    const bool applied = Apply();
    // What was applied stays, also when OK stopped on the way; the design then has changes to save.
    if (!(design == before))
        design.guiChanged = true;
    if (seams.applied)
        seams.applied(applied);
    // When Apply stopped, OK on the error box still closes the dialog with the partial changes.
    // Cancel keeps the dialog open, and those changes also remain.
    if (applied
        || MsgBox("An unexpected error has occured.  Press 'Cancel' to return to the Window Defaults Dialog.  "
                  "Press OK to ignore the error.  The error may cause problems in code generation for this GUI "
                  "Form.",
                  vbOKCancel | vbCritical)
               == vbOK)
        accept();
}

} // namespace qm
