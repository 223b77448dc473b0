/*
 * Shows and edits the properties of one designed control in a modal dialog. The constructor builds
 * a fixed-size grid of boxes and then fills it through Form_Load, where PageOf decides which boxes
 * the control's kind offers. The rest are shown as "N/A" and disabled. OK first checks the typed
 * texts, then Apply writes the boxes into the design in a set order, and any change marks the
 * design as changed. Delete hides the control and then runs OK, and the "..." button picks the
 * bitmap file that Apply measures.
 */
#include "designer/frmProp.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "designer/BitmapFile.h"
#include "designer/ColorList.h"
#include "core/ColorTable.h"
#include "designer/DialogInput.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <optional>

namespace qm {

namespace {

const QString NotApplicable = QStringLiteral("N/A");

// Which boxes a kind's dialog offers.
struct PropPage {
    bool caption = false;
    bool branch = false;
    bool tooltip = false;
    // The extension box is the only one on by default; Trackbar, TabControl, ListView and TreeView
    // turn it off.
    bool ext = true;
    bool color = false;
    bool bitmap = false;
};

// A kind that the switch does not name keeps the defaults, which offer only the extension box.
PropPage PageOf(GuiKind kind)
{
    PropPage page;
    switch (kind) {
    case GuiKind::Button:
    case GuiKind::CheckBox:
    case GuiKind::RadioButton: page.caption = page.branch = page.tooltip = true; break;
    case GuiKind::BmpButton: page.branch = page.tooltip = page.bitmap = true; break;
    case GuiKind::StaticText:
    case GuiKind::GroupBox: page.caption = true; break;
    case GuiKind::TextBox:
    case GuiKind::TextEditor:
    case GuiKind::GraphicBox: page.tooltip = page.color = true; break;
    case GuiKind::ListBox:
    case GuiKind::ComboBox: page.branch = page.tooltip = page.color = true; break;
    case GuiKind::Trackbar: page.ext = false; page.branch = true; break;
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: page.ext = false; page.caption = page.branch = true; break;
    }
    return page;
}

// The colour name that new controls of `kind` are given; none for kinds without one.
QString* KindColorName(GuiDesign& design, GuiKind kind)
{
    // Apply writes a chosen colour here as well, so later controls of these four kinds take it; a
    // graphic box offers a colour, but only its own BackColor changes.
    switch (kind) {
    case GuiKind::ListBox: return &design.guiListboxColorName;
    case GuiKind::TextBox: return &design.guiTextboxColorName;
    case GuiKind::TextEditor: return &design.guiTexteditorColorName;
    case GuiKind::ComboBox: return &design.guiComboboxColorName;
    default: return nullptr;
    }
}

void ShowNotApplicable(QLineEdit* box)
{
    box->setText(NotApplicable);
    box->setEnabled(false);
}

// A place or size in whole pixels as the boxes show it (nearest, halves to even); none where that
// is no 16-bit number.
std::optional<QString> WholePixels(double twips, double twipsPerPixel)
{
    // nearbyint rounds in the default mode, nearest with halves to even: a ratio of 2.5 shows as 2
    // and 3.5 as 4.
    const double pixels = std::nearbyint(twips / twipsPerPixel);
    if (!FitsPixels(pixels))
        return std::nullopt;
    return QString::number(qint64(pixels));
}

} // namespace

// Form_Load runs last, once every box exists; its result is kept in `loaded` for ShowProp.
frmProp::frmProp(GuiDesign& design, GuiKind kind, int index, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      design(design), propKind(kind),
      propIndex(index)
{
    setObjectName("frmProp");
    auto* grid = new QGridLayout(this);
    // With a fixed size constraint the dialog takes the layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    // The label goes in column 0 and the field spans from column 1; the bitmap row spans 2 so that
    // column 3 is left for the "..." button.
    auto row = [&](int r, const char* label, QWidget* field, int span = 3) {
        grid->addWidget(new QLabel(QString::fromLatin1(label), this), r, 0);
        grid->addWidget(field, r, 1, 1, span);
    };
    auto box = [this](const char* name) {
        auto* edit = MakeControl<QLineEdit>(this, name);
        return edit;
    };
    txtCaption = box("txtCaption");
    txtTooltip = box("txtTooltip");
    txtTooltip->setToolTip("Choose 'Tooltips On' in Window defaults to activate tooltips.");
    txtBranch = box("txtBranch");
    txtExt = box("txtExt");
    imgCombo = MakeColorList(this, "imgCombo");
    txtBitmap = box("txtBitmap");
    txtBitmap->setToolTip("For bitmap buttons only!");
    cmdBitmap = MakeControl<QPushButton>(this, "cmdBitmap", "...");
    cmdBitmap->setAutoDefault(false);
    row(0, "Caption:", txtCaption);
    row(1, "Tooltip:", txtTooltip);
    row(2, "Branch:", txtBranch);
    row(3, "*.ext", txtExt);
    row(4, "Color:", imgCombo);
    row(5, "Bitmap:", txtBitmap, 2);
    grid->addWidget(cmdBitmap, 5, 3);

    auto* place = new QGridLayout;
    txtX = box("txtX");
    txtY = box("txtY");
    txtWidth = box("txtWidth");
    txtHeight = box("txtHeight");
    int column = 0;
    // Labels and boxes alternate across eight columns of the inner grid, which then spans all four
    // outer columns in row 6.
    for (auto [label, edit] : {std::pair{"X", txtX}, {"Y", txtY}, {"W", txtWidth}, {"H", txtHeight}}) {
        place->addWidget(new QLabel(QString::fromLatin1(label), this), 0, column++);
        place->addWidget(edit, 0, column++);
    }
    grid->addLayout(place, 6, 0, 1, 4);

    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    // Enter runs OK; the other buttons have auto-default off so that taking the focus never makes
    // them the default.
    OKButton->setDefault(true);
    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setAutoDefault(false);
    cmdDelete = MakeControl<QPushButton>(this, "cmdDelete", "DELETE");
    cmdDelete->setToolTip("Delete the current control!??");
    cmdDelete->setAutoDefault(false);
    grid->addWidget(OKButton, 7, 1);
    grid->addWidget(CancelButton, 7, 2);
    grid->addWidget(cmdDelete, 7, 3);

    connect(OKButton, &QPushButton::clicked, this, &frmProp::OKButton_Click);
    // Cancel leaves the design untouched, because every write happens in Apply.
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdDelete, &QPushButton::clicked, this, &frmProp::cmdDelete_Click);
    connect(cmdBitmap, &QPushButton::clicked, this, &frmProp::cmdBitmap_Click);
    loaded = Form_Load();
}

// The dialog lives on the stack and runs modally; if it cannot load, only the error box is shown.
void frmProp::ShowProp(GuiDesign& design, GuiKind kind, int index, QWidget* owner)
{
    frmProp dialog(design, kind, index, owner);
    if (!dialog.loaded) {
        MsgBox(QStringLiteral("Error loading %1 properties dialog.").arg(QLatin1String(KindInfo(kind).displayWord)),
               vbCritical);
        return;
    }
    dialog.exec();
}

bool frmProp::Form_Load()
{
    const GuiElement& e = design.Element(propKind, propIndex);
    const PropPage page = PageOf(propKind);
    setWindowTitle(QLatin1String(KindInfo(propKind).displayWord) + QStringLiteral(" Properties"));

    const struct {
        QLineEdit* box;
        double twips;
        double twipsPerPixel;
    } place[] = {{txtX, e.Left, TwipsPerPixelX},
                 {txtY, e.Top, TwipsPerPixelY},
                 {txtWidth, e.Width, TwipsPerPixelX},
                 {txtHeight, e.Height, TwipsPerPixelY}};
    for (const auto& p : place) {
        const std::optional<QString> pixels = WholePixels(p.twips, p.twipsPerPixel);
        if (!pixels)
            return false;
        p.box->setText(*pixels);
    }
    // Both boxes show Caption; for a bitmap button the caption holds its bitmap's file name, which
    // is also the starting propBitmapFile.
    txtExt->setText(TagExtension(e.Tag));
    txtTooltip->setText(TagTooltip(e.Tag));
    txtBranch->setText(e.ToolTipText);
    txtCaption->setText(e.Caption);
    txtBitmap->setText(e.Caption);
    propBitmapFile = page.bitmap ? e.Caption : QString();

    // Boxes that a kind lacks were filled above and are now overwritten with "N/A" and disabled.
    if (!page.caption)
        ShowNotApplicable(txtCaption);
    if (!page.branch)
        ShowNotApplicable(txtBranch);
    if (!page.tooltip)
        ShowNotApplicable(txtTooltip);
    if (!page.ext)
        ShowNotApplicable(txtExt);
    if (!page.bitmap)
        ShowNotApplicable(txtBitmap);
    cmdBitmap->setEnabled(page.bitmap);
    imgCombo->setEnabled(page.color);
    // The colour list is preset to the name of the element's back colour.
    if (page.color)
        SelectColorName(imgCombo, RGBToColorName(e.BackColor));
    return true;
}

bool frmProp::TextsFit()
{
    const PropPage page = PageOf(propKind);
    // The checks stop at the first box that fails; the caption is checked only when the page has
    // one, and the extension is checked against TagMark.
    return (!page.caption || TypedText(txtCaption, "The caption")) && TypedText(txtTooltip, "The tooltip")
           && TypedText(txtBranch, "The branch") && TypedText(txtExt, "The handle extension", TagMark);
}

// Fields are written one after another, so an early Failed return leaves the earlier writes in
// place: a width that does not fit leaves the new X, Y and Tag behind.
frmProp::Outcome frmProp::Apply()
{
    const PropPage page = PageOf(propKind);
    GuiElement& e = design.Element(propKind, propIndex);
    // Deleting only hides the element, so its index stays valid.
    if (propDelete)
        e.Visible = false;
    const double x = TypedNumber(txtX);
    const double y = TypedNumber(txtY);
    if (!FitsPixels(x) || !FitsPixels(y))
        return Outcome::Failed;
    e.Left = float(x * TwipsPerPixelX);
    e.Top = float(y * TwipsPerPixelY);
    // JoinTag is told whether the tooltip box is in use; a box shown as "N/A" is disabled.
    e.Tag = JoinTag(txtExt->text(), txtTooltip->text(), txtTooltip->isEnabled());
    const double width = TypedNumber(txtWidth);
    const double height = TypedNumber(txtHeight);
    if (!FitsPixels(width) || !FitsPixels(height))
        return Outcome::Failed;
    // Each size is at least 10 twips, however small the typed pixel count is.
    e.Width = float(std::max(width * TwipsPerPixelX, 10.0));
    e.Height = float(std::max(height * TwipsPerPixelY, 10.0));
    e.ToolTipText = txtBranch->text();
    if (page.caption)
        e.Caption = txtCaption->text();
    if (page.color) {
        const QString color = SelectedColorName(imgCombo);
        if (color.isEmpty())
            return Outcome::Failed;
        if (QString* name = KindColorName(design, propKind))
            *name = color;
        // A colour name with no RGB value gives 0.
        e.BackColor = qint32(ColorNameToRGB(color).value_or(0));
    }
    if (page.bitmap) {
        const QString bitmap = txtBitmap->text();
        if (NamesBitmap(bitmap)) {
            e.Caption = bitmap;
            // The size is read from propBitmapFile, which is either the caption as loaded or the
            // file last picked with "...".
            const FileResult<QImage> picture = LoadButtonBitmap(propBitmapFile);
            if (!picture)
                return Outcome::Failed;
            // A bitmap button always takes its bitmap's size.
            e.Width = float(picture->width() * TwipsPerPixelX);
            e.Height = float(picture->height() * TwipsPerPixelY);
        } else if (e.Visible) {
            const int answer = MsgBox("This bmpbutton does not have an associated bitmap.  Would you like to "
                                      "choose a bitmap for this button.",
                                      vbYesNoCancel | vbQuestion);
            // Yes opens the file picker and keeps the dialog open, and so does Cancel; only No
            // finishes.
            if (answer == vbYes)
                cmdBitmap_Click();
            if (answer != vbNo)
                return Outcome::StayOpen;
        }
    }
    return Outcome::Done;
}

void frmProp::OKButton_Click()
{
    // A deleted control is written nowhere, so its texts need not fit a form file.
    if (!propDelete && !TextsFit())
        return;
    // The copy lets OK mark the design as changed only when Apply actually altered something.
    const GuiDesign before = design;
    const Outcome outcome = Apply();
    // What was applied stays, also when OK stopped on the way; the design then has changes to save.
    if (!(design == before))
        design.guiChanged = true;
    if (outcome == Outcome::Failed)
        MsgBox(QStringLiteral("An error has occured in the %1 properties dialog.")
                   .arg(QLatin1String(KindInfo(propKind).displayWord)),
               vbCritical);
    // A failure closes the dialog after its message; only the bitmap question keeps it open.
    if (outcome != Outcome::StayOpen)
        accept();
}

void frmProp::cmdDelete_Click()
{
    if (MsgBox("Delete this control?", vbYesNo | vbCritical) != vbYes)
        return;
    // The control is hidden first, keeping its index; then the rest of OK applies to it.
    propDelete = true;
    // propDelete is never cleared, so any further OK in this dialog hides the control again.
    OKButton_Click();
}

void frmProp::cmdBitmap_Click()
{
    const QString path = RunFileDialog(OpenFileRequest("Open", "Bitmap Files |*.bmp;*.bmp;"));
    // An empty path means the picker was cancelled, and a path that does not exist is ignored.
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    // The path is kept for Apply to load and is shown in the bitmap box, which Apply writes into
    // Caption.
    propBitmapFile = path;
    txtBitmap->setText(path);
}

} // namespace qm
