#include "designer/frmColorDefault.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "designer/ColorList.h"
#include "designer/DialogInput.h"
#include "platform/ColorFontDialog.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

bool FontInstalled(const QString& name)
{
    const QStringList families = QFontDatabase::families();
    return std::any_of(families.begin(), families.end(),
                       [&](const QString& f) { return f.compare(name, Qt::CaseInsensitive) == 0; });
}

} // namespace

frmColorDefault::frmColorDefault(GuiDesign& design, WindowPropertiesSeams seams, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), design(design), seams(std::move(seams))
{
    setObjectName("frmColorDefault");
    setWindowTitle("Window Properties");
    auto* grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    auto box = [this](const char* name) {
        auto* edit = MakeControl<QLineEdit>(this, name);
        return edit;
    };
    auto check = [this](const char* name, const char* caption) {
        auto* tick = MakeControl<QCheckBox>(this, name, QString::fromLatin1(caption));
        return tick;
    };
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
    txtWidth->setText(TwipsText(float(design.Width / TwipsPerPixelX), false));
    txtHeight->setText(TwipsText(float(design.Height / TwipsPerPixelY), false));
    chkMenu->setChecked(design.guiHasMenu);
    Combo1->setCurrentIndex(Combo1->findText(design.guiWindowType, Qt::MatchExactly | Qt::MatchCaseSensitive));
    Combo1_Click();
    txtFont->setText(design.guiFont);
    chosenFontSize = design.guiFontSize;
    txtStatus->setText(design.StatusPanels.value(0));
    chkStatusbar->setChecked(design.guiStatusbar);
    StatusActive();
    chkTooltip->setChecked(design.guiTooltips);
    chkTimer->setChecked(design.guiTimer);
}

void frmColorDefault::StatusActive()
{
    txtStatus->setEnabled(chkStatusbar->isChecked());
}

void frmColorDefault::PreviewType(const QString& type, bool menu)
{
    const bool dialog = IsDialogType(type);
    if (seams.previewMenu)
        seams.previewMenu(menu && !dialog);
    if (seams.enableMenuEditor)
        seams.enableMenuEditor(!dialog);
}

void frmColorDefault::Combo1_Click()
{
    chkMenu->setEnabled(!IsDialogType(Combo1->currentText()));
    PreviewType(Combo1->currentText(), chkMenu->isChecked());
}

void frmColorDefault::cmdFont_Click()
{
    FontDialogRequest request;
    request.flags = CF_SCREENFONTS;
    request.font.name = txtFont->text();
    bool isNumber = false;
    const double size = chosenFontSize.toDouble(&isNumber);
    request.font.size = isNumber && size > 0 ? size : 10;
    const std::optional<FontChoice> choice = RunFontDialog(request);
    if (!choice)
        return;
    chosenFontSize = TwipsText(float(choice->size), false);
    txtFont->setText(choice->name);
}

std::optional<GuiDesign> frmColorDefault::Checked()
{
    const QString fore = SelectedColorName(imgCombo[0]);
    const QString back = SelectedColorName(imgCombo[1]);
    if (fore.isEmpty() || back.isEmpty()) {
        MsgBox(fore.isEmpty() ? "Choose a foreground colour." : "Choose a background colour.", vbExclamation);
        imgCombo[fore.isEmpty() ? 0 : 1]->setFocus();
        return std::nullopt;
    }
    if (!TypedText(txtCaption, "The window title"))
        return std::nullopt;
    const QString handle = txtHandle->text();
    if (handle.isEmpty() || handle.contains(QLatin1Char(' ')) || handle.contains(QLatin1Char('#'))) {
        RefuseTyped(txtHandle, "The handle name must be given, without blanks and without \"#\".");
        return std::nullopt;
    }
    if (!TypedText(txtHandle, "The handle name"))
        return std::nullopt;
    const QString font = TrimBlanks(txtFont->text());
    if (font.isEmpty()) {
        RefuseTyped(txtFont, "The font name must be given.");
        return std::nullopt;
    }
    if (!TypedText(txtFont, "The font name", false))
        return std::nullopt;
    if (txtFont->text() != design.guiFont && !FontInstalled(font)
        && MsgBox(QStringLiteral("The font \"%1\" is not installed on this computer.  Use it anyway?").arg(font),
                  vbYesNo | vbQuestion)
               != vbYes) {
        txtFont->setFocus();
        return std::nullopt;
    }
    const auto width = TypedNumber(txtWidth, "The width", 1, MaxTypedPixels);
    if (!width)
        return std::nullopt;
    const auto height = TypedNumber(txtHeight, "The height", 1, MaxTypedPixels);
    if (!height)
        return std::nullopt;
    if (chkStatusbar->isChecked() && !TypedText(txtStatus, "The status bar's text"))
        return std::nullopt;

    GuiDesign d = design;
    if (d.guiDefaultsMark == -1)
        d.guiDefaultsMark = 1;
    d.guiForeColorName = fore;
    d.guiBackColorName = back;
    d.BackColor = d.BaseBackColor();
    d.ForeColor = d.BaseForeColor();
    d.guiStatusbar = chkStatusbar->isChecked();
    d.guiTooltips = chkTooltip->isChecked();
    d.guiTimer = chkTimer->isChecked();
    d.guiFont = txtFont->text();
    d.guiFontSize = chosenFontSize;
    d.guiWindowType = d.Tag = Combo1->currentText();
    d.Caption = txtCaption->text();
    d.guiHandle = handle;
    d.Width = float(*width * TwipsPerPixelX);
    d.Height = float(*height * TwipsPerPixelY);
    if (d.guiStatusbar)
        d.StatusPanels[0] = txtStatus->text().isEmpty() ? QStringLiteral("Click here to modify Statusbar!")
                                                        : txtStatus->text();
    d.guiHasMenu = !IsDialogType(d.guiWindowType) && chkMenu->isChecked();
    return d;
}

void frmColorDefault::OKButton_Click()
{
    std::optional<GuiDesign> edited = Checked();
    if (!edited)
        return;
    edited->guiChanged = design.guiChanged || !(*edited == design);
    design = std::move(*edited);
    if (seams.applied)
        seams.applied();
    accept();
}

void frmColorDefault::reject()
{
    PreviewType(design.guiWindowType, design.guiHasMenu);
    QDialog::reject();
}

} // namespace qm
