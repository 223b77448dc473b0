#include "designer/DesignedControls.h"

#include "core/Globals.h"
#include "designer/BitmapFile.h"
#include "core/ColorTable.h"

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

// The painted combobox: the window colour, the drop arrow at the right edge and its label.
class ComboStandIn : public QWidget {
public:
    using QWidget::QWidget;
    QString label;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Base));
        const QImage& arrow = ComboArrowPicture();
        p.drawImage(width() - arrow.width(), 0, arrow);
        p.setPen(palette().color(QPalette::Text));
        p.setFont(font());
        p.drawText(QRect(0, 0, width() - arrow.width(), height()), Qt::AlignLeft | Qt::AlignTop, label);
    }
};

QWidget* MakeTabControl(int index, QWidget* parent)
{
    auto* host = new QWidget(parent);
    auto* strip = new QTabWidget(host);
    strip->setObjectName(QStringLiteral("Tabby(%1)").arg(index));
    strip->addTab(new QWidget, QStringLiteral("Tab One"));
    strip->addTab(new QWidget, QStringLiteral("Tab Two"));
    // The strip always fills its host box, whatever size the box is given.
    auto* layout = new QVBoxLayout(host);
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

// The label a control of a kind without a caption of its own shows: "TextBox 3", "Combobox  3".
QString SurfaceLabel(GuiKind kind, int index)
{
    switch (kind) {
    case GuiKind::TextBox: return QStringLiteral("TextBox") + NumberText(index);
    case GuiKind::TextEditor: return QStringLiteral("TextEditor") + NumberText(index);
    case GuiKind::ListBox: return QStringLiteral("ListBox") + NumberText(index);
    case GuiKind::ComboBox: return QStringLiteral("Combobox ") + NumberText(index);
    default: return {};
    }
}

QFont DesignFont(const GuiDesign& design)
{
    QFont font;
    font.setFamily(design.guiFont);
    bool ok = false;
    const double size = design.guiFontSize.trimmed().toDouble(&ok);
    if (ok && size > 0 && size < 1000)
        font.setPointSizeF(size);
    return font;
}

void SetColors(QWidget* w, QPalette::ColorRole backRole, const QColor& back, QPalette::ColorRole foreRole,
               const QColor& fore)
{
    QPalette palette = w->palette();
    palette.setColor(backRole, back);
    palette.setColor(foreRole, fore);
    w->setPalette(palette);
    w->setAutoFillBackground(backRole == QPalette::Window);
}

void ShowPicture(QPushButton* button, const QString& path)
{
    if (button->property(PictureProperty).toString() == path && !button->icon().isNull())
        return;
    button->setProperty(PictureProperty, path);
    QImage picture;
    if (path.isEmpty() || path == QLatin1String("bmpbttn"))
        picture = DefaultButtonPicture();
    else if (const FileResult<QImage> loaded = LoadButtonBitmap(path))
        picture = *loaded;
    else
        picture = MissingPicture();
    button->setIcon(QIcon(QPixmap::fromImage(picture)));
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
    w->setObjectName(ControlName(kind, index));
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
    w->setFocusPolicy(Qt::NoFocus);
    for (QWidget* child : w->findChildren<QWidget*>())
        child->setFocusPolicy(Qt::NoFocus);
    return w;
}

QRect ControlRect(const GuiElement& e)
{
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
    const QColor windowBack = ColorValueToQColor(design.BaseBackColor());
    const QColor fore = ColorValueToQColor(design.BaseForeColor());
    const QColor own = ColorValueToQColor(e.BackColor);
    const QString label = SurfaceLabel(kind, index);
    switch (kind) {
    case GuiKind::Button: static_cast<QPushButton*>(w)->setText(e.Caption); break;
    case GuiKind::BmpButton: ShowPicture(static_cast<QPushButton*>(w), e.Caption); break;
    case GuiKind::StaticText:
        static_cast<QLineEdit*>(w)->setText(e.Caption);
        w->setAccessibleName(e.Caption);  // a text that only shows is named by what it shows
        SetColors(w, QPalette::Base, windowBack, QPalette::Text, fore);
        break;
    case GuiKind::GroupBox:
        static_cast<QGroupBox*>(w)->setTitle(e.Caption);
        SetColors(w, QPalette::Window, windowBack, QPalette::WindowText, fore);
        break;
    case GuiKind::CheckBox:
        static_cast<QCheckBox*>(w)->setText(e.Caption);
        SetColors(w, QPalette::Window, windowBack, QPalette::WindowText, fore);
        break;
    case GuiKind::RadioButton:
        static_cast<QRadioButton*>(w)->setText(e.Caption);
        SetColors(w, QPalette::Window, windowBack, QPalette::WindowText, fore);
        break;
    case GuiKind::TextBox:
        static_cast<QLineEdit*>(w)->setText(label);
        SetColors(w, QPalette::Base, own, QPalette::Text, fore);
        break;
    case GuiKind::TextEditor:
    case GuiKind::ListBox:
        if (static_cast<QPlainTextEdit*>(w)->toPlainText() != label)
            static_cast<QPlainTextEdit*>(w)->setPlainText(label);
        SetColors(w, QPalette::Base, own, QPalette::Text, fore);
        break;
    case GuiKind::ComboBox:
        static_cast<ComboStandIn*>(w)->label = label;
        w->setAccessibleName(label);
        SetColors(w, QPalette::Base, own, QPalette::Text, fore);
        break;
    case GuiKind::GraphicBox: SetColors(w, QPalette::Window, own, QPalette::WindowText, fore); break;
    case GuiKind::Trackbar: break;
    case GuiKind::TabControl: w->findChild<QTabWidget*>()->setTabText(0, e.Caption); break;
    case GuiKind::ListView: static_cast<QTreeWidget*>(w)->headerItem()->setText(0, e.Caption); break;
    case GuiKind::TreeView: static_cast<QTreeWidget*>(w)->topLevelItem(0)->setText(0, e.Caption); break;
    }
    switch (kind) {
    case GuiKind::BmpButton:
    case GuiKind::Trackbar:
    case GuiKind::TabControl:
    case GuiKind::ListView:
    case GuiKind::TreeView: break;
    default: w->setFont(DesignFont(design));
    }
    w->setVisible(e.Visible);
    w->update();
}

} // namespace qm
