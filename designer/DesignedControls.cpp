/*
 * Creates and updates the widgets that show designed controls. MakeDesignedControl picks a widget
 * class for each kind, gives it the template's font, colours and text, names it, and makes it and
 * its children ignore the mouse and the focus. ShowDesignedControl then copies one element's
 * geometry, caption, back colour or picture and visibility onto it, and GiveCreatedLook applies
 * the window's colours, font and numbered texts to a newly drawn control. Colours go to palette
 * roles chosen by BackRole and ForeRole. The combobox is a painted ComboStandIn, and bitmap
 * buttons record their last path in a dynamic property.
 */
#include "designer/DesignedControls.h"

#include "core/ColorTable.h"
#include "core/Globals.h"
#include "designer/BitmapFile.h"
#include "designer/GuiCreators.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qm {

namespace {

// Dynamic property holding the path a bitmap button last showed; ShowPicture compares against it
// to skip reloading.
const char* const PictureProperty = "qmPicturePath";

// The 17 by 17 drop-arrow button painted at a combobox's right edge.
const QImage& ComboArrowPicture()
{
    static const QImage picture = [] {
        QImage image(17, 17, QImage::Format_RGB32);
        image.fill(QColor(192, 192, 192));
        QPainter p(&image);
        p.setPen(Qt::white);
        p.drawLine(0, 0, 15, 0);
        p.drawLine(0, 0, 0, 15);
        p.setPen(QColor(128, 128, 128));
        p.drawLine(1, 15, 15, 15);
        p.drawLine(15, 1, 15, 15);
        p.setPen(Qt::black);
        p.drawLine(0, 16, 16, 16);
        p.drawLine(16, 0, 16, 16);
        p.setBrush(Qt::black);
        p.drawPolygon(QPolygon({QPoint(5, 7), QPoint(11, 7), QPoint(8, 10)}));
        return image;
    }();
    return picture;
}

// The 28 by 28 picture of a bitmap button without a bitmap of its own.
const QImage& DefaultButtonPicture()
{
    // Built once on first use and shared by every button without a bitmap; MissingPicture, below,
    // is drawn anew on each call.
    static const QImage picture = [] {
        QImage image(28, 28, QImage::Format_RGB32);
        image.fill(QColor(0, 128, 128));
        QPainter p(&image);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 0));
        p.drawEllipse(QRect(17, 4, 7, 7));
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygon({QPoint(0, 27), QPoint(9, 12), QPoint(16, 21), QPoint(20, 16), QPoint(27, 27)}));
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(0, 0, 27, 27);
        return image;
    }();
    return picture;
}

// A picture for a bitmap whose file cannot be read: a crossed box.
QImage MissingPicture()
{
    QImage image(28, 28, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setPen(QPen(QColor(192, 0, 0), 2));
    p.drawRect(1, 1, 26, 26);
    p.drawLine(4, 4, 23, 23);
    p.drawLine(23, 4, 4, 23);
    return image;
}

// The painted combobox: its back colour, the drop arrow at the right edge and the label last
// printed into it, in the font and colour it had then.
class ComboStandIn : public QWidget {
public:
    using QWidget::QWidget;

    // A new back colour erases what was printed into the box: its label is gone until printed again.
    void SetBackColor(qint32 value)
    {
        // An unchanged colour returns here, so refreshing a combobox with its current back colour
        // keeps its printed label.
        if (value == back)
            return;
        back = value;
        QPalette palette = this->palette();
        palette.setColor(QPalette::Base, ColorValueToQColor(value));
        setPalette(palette);
        label.clear();
        // The accessible name follows the label and is emptied together with it.
        setAccessibleName(label);
        update();
    }

    // Clears the box and prints "Combobox  n" into it in its present font and fore colour.
    void PrintLabel(int index)
    {
        label = QStringLiteral("Combobox ") + NumberText(index);
        // Colour and font are captured now and used by paintEvent, so later SetWindowForeColor or
        // SetWindowFont calls leave this label as it was printed.
        labelColor = palette().color(QPalette::Text);
        labelFont = font();
        setAccessibleName(label);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const QImage& arrow = ComboArrowPicture();
        // The arrow sits at the top right at its fixed 17-pixel size; the label is drawn only in
        // the width left of it.
        p.drawImage(width() - arrow.width(), 0, arrow);
        p.setPen(labelColor);
        p.setFont(labelFont);
        p.drawText(QRect(0, 0, width() - arrow.width(), height()), Qt::AlignLeft | Qt::AlignTop, label);
    }

private:
    // Starts at SysColorWindow, so a first SetBackColor(SysColorWindow) returns early and keeps
    // the widget's own palette.
    qint32 back = SysColorWindow;
    QString label;
    QColor labelColor;
    QFont labelFont;
};

QWidget* MakeTabControl(int index, QWidget* parent)
{
    auto* host = new QWidget(parent);
    auto* strip = new QTabWidget(host);
    // The tab widget inside the host is named for the index; the host is the widget returned, and
    // MakeDesignedControl names it separately.
    strip->setObjectName(QStringLiteral("Tabby(%1)").arg(index));
    strip->addTab(new QWidget, QStringLiteral("Tab One"));
    strip->addTab(new QWidget, QStringLiteral("Tab Two"));
    // The strip always fills its host box, whatever size the box is given.
    auto* layout = new QVBoxLayout(host);
    // Zero margins let the strip cover the host exactly.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(strip);
    return host;
}

QWidget* MakeListView(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    view->setHeaderLabels({QStringLiteral("First"), QStringLiteral("Second")});
    const char* const rows[][2] = {{"One", "Yes"}, {"Two", "No"}, {"Three", "No"}, {"Four", "Yes"}};
    for (const auto& row : rows)
        view->addTopLevelItem(new QTreeWidgetItem({QString::fromLatin1(row[0]), QString::fromLatin1(row[1])}));
    return view;
}

QWidget* MakeTreeView(QWidget* parent)
{
    auto* view = new QTreeWidget(parent);
    view->setHeaderHidden(true);
    const char* const headings[] = {"Heading One", "Heading Two"};
    const QStringList children[] = {{"Item One", "Item Two", "Item Three"}, {"First Thing", "Second Thing"}};
    // Two headings, matching the two entries of both arrays above.
    for (int h = 0; h < 2; ++h) {
        auto* node = new QTreeWidgetItem({QString::fromLatin1(headings[h])});
        for (const QString& child : children[h])
            node->addChild(new QTreeWidgetItem({child}));
        view->addTopLevelItem(node);
    }
    view->expandAll();
    return view;
}

QWidget* MakeTextField(bool multiLine, bool horizontalBar, QWidget* parent)
{
    // A text box is a single-line QLineEdit; the multi-line kinds always show a vertical bar, and
    // only the text editor, the one kind MakeDesignedControl asks with true, also shows a
    // horizontal bar.
    if (!multiLine) {
        auto* field = new QLineEdit(parent);
        field->setReadOnly(true);
        return field;
    }
    auto* field = new QPlainTextEdit(parent);
    field->setReadOnly(true);
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    field->setHorizontalScrollBarPolicy(horizontalBar ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    return field;
}

// The text a text box, text editor or list box shows: the template's ("TextBox"), or once its
// creator has labelled it the word and its index ("TextBox 3").
void ShowText(QWidget* w, GuiKind kind, const QString& suffix)
{
    // Every kind other than TextBox and TextEditor gets "ListBox".
    const char* word = kind == GuiKind::TextBox ? "TextBox" : kind == GuiKind::TextEditor ? "TextEditor" : "ListBox";
    const QString text = QLatin1String(word) + suffix;
    // Anything not a QLineEdit is cast to QPlainTextEdit, which matches the widgets MakeTextField
    // builds for these three kinds.
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else
        static_cast<QPlainTextEdit*>(w)->setPlainText(text);
}

// The palette roles of a kind's back and fore colours: text fields and the combobox paint their
// field, the others their window.
QPalette::ColorRole BackRole(GuiKind kind)
{
    // The default covers the text kinds and the combobox and also every kind not listed, such as
    // buttons and trackbars.
    switch (kind) {
    case GuiKind::GroupBox:
    case GuiKind::CheckBox:
    case GuiKind::RadioButton:
    case GuiKind::GraphicBox: return QPalette::Window;
    default: return QPalette::Base;
    }
}

QPalette::ColorRole ForeRole(GuiKind kind)
{
    // A check box gets WindowText, a text box Text.
    return BackRole(kind) == QPalette::Window ? QPalette::WindowText : QPalette::Text;
}

QFont TemplateFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}

void SetRoleColor(QWidget* w, QPalette::ColorRole role, const QColor& color)
{
    QPalette palette = w->palette();
    palette.setColor(role, color);
    w->setPalette(palette);
}

void ShowPicture(QPushButton* button, const QString& path)
{
    // A freshly made button has no icon, so its first call always loads, even for an empty path.
    if (button->property(PictureProperty).toString() == path && !button->icon().isNull())
        return;
    button->setProperty(PictureProperty, path);
    QImage picture;
    // Paths that NamesBitmap rejects show the default picture; a named file that LoadButtonBitmap
    // refuses shows the crossed box.
    if (!NamesBitmap(path))
        picture = DefaultButtonPicture();
    else if (const FileResult<QImage> loaded = LoadButtonBitmap(path))
        picture = *loaded;
    else
        picture = MissingPicture();
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
    // The icon size follows the picture, so it is shown at its own pixel size.
    button->setIconSize(picture.size());
}

} // namespace

QString ControlName(GuiKind kind, int index)
{
    return QStringLiteral("%1(%2)").arg(QLatin1String(KindInfo(kind).arrayName)).arg(index);
}

QWidget* MakeDesignedControl(GuiKind kind, int index, QWidget* picBase)
{
    QWidget* w = nullptr;
    switch (kind) {
    case GuiKind::Button:
    case GuiKind::BmpButton: w = new QPushButton(picBase); break;
    case GuiKind::StaticText: {
        auto* field = new QLineEdit(picBase);
        field->setFrame(false);
        field->setReadOnly(true);
        w = field;
        break;
    }
    case GuiKind::GroupBox: w = new QGroupBox(picBase); break;
    case GuiKind::TextBox: w = MakeTextField(false, false, picBase); break;
    case GuiKind::TextEditor: w = MakeTextField(true, true, picBase); break;
    case GuiKind::ListBox: w = MakeTextField(true, false, picBase); break;
    case GuiKind::CheckBox: w = new QCheckBox(picBase); break;
    case GuiKind::RadioButton: w = new QRadioButton(picBase); break;
    case GuiKind::ComboBox: w = new ComboStandIn(picBase); break;
    case GuiKind::GraphicBox: w = new QFrame(picBase); break;
    case GuiKind::Trackbar: {
        auto* slider = new QSlider(Qt::Horizontal, picBase);
        slider->setTickPosition(QSlider::TicksBelow);
        w = slider;
        break;
    }
    case GuiKind::TabControl: w = MakeTabControl(index, picBase); break;
    case GuiKind::ListView: w = MakeListView(picBase); break;
    case GuiKind::TreeView: w = MakeTreeView(picBase); break;
    }
    // The template's look: the text kinds' font, the system's colours (a static text the button
    // face), the template's text.
    if (TakesWindowFont(kind) && kind != GuiKind::GraphicBox)
        w->setFont(TemplateFont());
    // Without auto-fill these widgets would not paint their Window role, so a back colour set on
    // it would not show.
    if (BackRole(kind) == QPalette::Window) {
        w->setBackgroundRole(QPalette::Window);
        w->setAutoFillBackground(true);
    }
    if (kind == GuiKind::StaticText)
        SetRoleColor(w, QPalette::Base, ColorValueToQColor(SysColorButtonFace));
    if (kind == GuiKind::TextBox || kind == GuiKind::TextEditor || kind == GuiKind::ListBox)
        ShowText(w, kind, QString());
    w->setObjectName(ControlName(kind, index));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    // The mouse attribute already covers the children, but the focus policy does not, so each
    // inner widget (tab strip, tree viewport, scroll bars) is set one by one.
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    return w;
}

QRect ControlRect(const GuiElement& e)
{
    // Each axis is converted with its own twips-per-pixel factor.
    return {TwipsToPixels(e.Left, TwipsPerPixelX), TwipsToPixels(e.Top, TwipsPerPixelY),
            TwipsToPixels(e.Width, TwipsPerPixelX), TwipsToPixels(e.Height, TwipsPerPixelY)};
}

void PlaceDesignedControl(QWidget* control, const GuiElement& element)
{
    control->setGeometry(ControlRect(element));
}

void ShowDesignedControl(QWidget* w, const GuiDesign& design, GuiKind kind, int index)
{
    const GuiElement& e = design.Element(kind, index);
    PlaceDesignedControl(w, e);
    switch (kind) {
    case GuiKind::Button: static_cast<QPushButton*>(w)->setText(e.Caption); break;
    case GuiKind::BmpButton: ShowPicture(static_cast<QPushButton*>(w), e.Caption); break;
    case GuiKind::StaticText:
        static_cast<QLineEdit*>(w)->setText(e.Caption);
        w->setAccessibleName(e.Caption);  // a text that only shows is named by what it shows
        break;
    case GuiKind::GroupBox: static_cast<QGroupBox*>(w)->setTitle(e.Caption); break;
    case GuiKind::CheckBox: static_cast<QCheckBox*>(w)->setText(e.Caption); break;
    case GuiKind::RadioButton: static_cast<QRadioButton*>(w)->setText(e.Caption); break;
    case GuiKind::TextBox:
    case GuiKind::TextEditor:
    case GuiKind::ListBox:
    // These kinds take the element's own back colour on their BackRole; the combobox goes through
    // SetBackColor, so a changed colour erases its label.
    case GuiKind::GraphicBox: SetRoleColor(w, BackRole(kind), ColorValueToQColor(e.BackColor)); break;
    case GuiKind::ComboBox: static_cast<ComboStandIn*>(w)->SetBackColor(e.BackColor); break;
    case GuiKind::Trackbar: break;
    // Only the first tab's text follows the caption; findChild reaches the QTabWidget inside the
    // host box.
    case GuiKind::TabControl: w->findChild<QTabWidget*>()->setTabText(0, e.Caption); break;
    case GuiKind::ListView: static_cast<QTreeWidget*>(w)->headerItem()->setText(0, e.Caption); break;
    // The caption renames the first column header of a list view and the first heading of a tree
    // view.
    case GuiKind::TreeView: static_cast<QTreeWidget*>(w)->topLevelItem(0)->setText(0, e.Caption); break;
    }
    w->setVisible(e.Visible);
    w->update();
}

void SetWindowBackColor(QWidget* control, GuiKind kind, qint32 value)
{
    SetRoleColor(control, BackRole(kind), ColorValueToQColor(value));
}

void SetWindowForeColor(QWidget* control, GuiKind kind, qint32 value)
{
    SetRoleColor(control, ForeRole(kind), ColorValueToQColor(value));
}

bool SetWindowFont(QWidget* control, const GuiDesign& design)
{
    // The face first: a size that is no number leaves the control's own size.
    QFont font = control->font();
    font.setFamily(design.guiFont);
    bool ok = false;
    // " 9.5 " gives 9.5 and true; "abc" gives false and keeps the size. 0 or 1000 parse, so the
    // size is kept and true is still returned.
    const double size = design.guiFontSize.trimmed().toDouble(&ok);
    if (ok && size > 0 && size < 1000)
        font.setPointSizeF(size);
    control->setFont(font);
    return ok;
}

void PrintComboLabel(QWidget* combobox, int index)
{
    static_cast<ComboStandIn*>(combobox)->PrintLabel(index);
}

bool GiveCreatedLook(QWidget* control, const GuiDesign& design, GuiKind kind, int index)
{
    // Colours come first and the font last, so a font failure leaves the colours and texts already
    // set.
    if (TakesWindowBackColor(kind))
        SetWindowBackColor(control, kind, design.BaseBackColor());
    if (TakesWindowForeColor(kind))
        SetWindowForeColor(control, kind, design.BaseForeColor());
    if (kind == GuiKind::TextBox || kind == GuiKind::TextEditor || kind == GuiKind::ListBox)
        ShowText(control, kind, NumberText(index));
    // A combobox is printed before it takes the window's font, so its first label has the template's.
    if (kind == GuiKind::ComboBox)
        PrintComboLabel(control, index);
    // Kinds that take no window font return true without their font being touched.
    return !TakesWindowFont(kind) || SetWindowFont(control, design);
}

} // namespace qm
