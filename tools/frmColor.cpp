/*
 * Lets the user mix a colour with three sliders (red, green, blue) from 0 to 255. A filled box
 * previews the colour and a label shows each value. Every slider change redraws the box and
 * labels. OK passes the three values, with their combined RGBValue, to the status-text callback
 * given at construction and closes. With no callback, OK only closes.
 */
#include "tools/frmColor.h"

#include "core/Controls.h"
#include "platform/Rgb.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QSlider>

namespace qm {

frmColor::frmColor(std::function<void(const QString&)> setStatusText, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      setStatusText(std::move(setStatusText))
{
    setObjectName("frmColor");
    IgnoreEscape(this);  // no cancel button
    setWindowTitle(QStringLiteral("Color Choice"));
    setFixedSize(FormPixelsX(this, 4125), FormPixelsY(this, 2070));

    const char* labelNames[] = {"Label1", "Label2", "Label3"};
    const double tops[] = {120, 720, 1320};
    // Pointers to the label members, so one loop can create them and the constructor's last loop
    // can place them.
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    for (int i = 0; i < 3; ++i) {
        *labels[i] = MakeControl<QLabel>(this, labelNames[i]);
        // Named Slider1(0) to Slider1(2) and appended in that order, the red, green, blue order
        // Slider1_Change reads by index.
        auto* slider = MakeControl<QSlider>(this, QStringLiteral("Slider1(%1)").arg(i));
        slider->setOrientation(Qt::Horizontal);
        slider->setRange(0, 255);
        slider->setSingleStep(1);
        slider->setPageStep(5);
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(16);
        // All start at 128. This runs before the connection below, so no change handler fires
        // while Slider1 is still incomplete.
        slider->setValue(128);
        PlaceTwips(slider, 0, tops[i] + 240, 2775, 375);
        connect(slider, &QSlider::valueChanged, this, &frmColor::Slider1_Change);
        Slider1.append(slider);
    }

    Command1 = MakeControl<QPushButton>(this, "Command1", QStringLiteral("OK!"));
    Command1->setToolTip(QStringLiteral("Exit Color Choice"));
    Command1->setDefault(true);
    PlaceTwips(Command1, 2880, 240, 1095, 375);
    connect(Command1, &QPushButton::clicked, this, &frmColor::Command1_Click);

    Colbox = MakeControl<QLabel>(this, "Colbox");
    Colbox->setToolTip(QStringLiteral("Color Preview Pane"));
    Colbox->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Colbox->setAutoFillBackground(true);
    PlaceTwips(Colbox, 2880, 840, 1095, 975);

    // The labels are placed only after Form_Load has given them text and a fitted size.
    Form_Load();
    for (int i = 0; i < 3; ++i)
        PlaceTwips(*labels[i], 120, tops[i]);
}

QString frmColor::StatusText(int red, int green, int blue)
{
    // Red 255, green 0 and blue 0 give "R- 255     G- 0     B- 0     Long-" followed by RGBValue
    // of those three values.
    return QStringLiteral("R- %1     G- %2     B- %3     Long-%4").arg(red).arg(green).arg(blue).arg(RGBValue(red, green, blue));
}

void frmColor::Form_Load()
{
    Slider1_Change();
}

// The box and the three labels follow the sliders.
void frmColor::Slider1_Change()
{
    const int red = Slider1[0]->value();
    const int green = Slider1[1]->value();
    const int blue = Slider1[2]->value();
    QPalette p = Colbox->palette();
    p.setColor(QPalette::Window, QColor(red, green, blue));
    // The box shows this colour because autoFillBackground paints it with the Window role.
    Colbox->setPalette(p);
    Label1->setText(QStringLiteral("Red - %1").arg(red));
    Label2->setText(QStringLiteral("Green - %1").arg(green));
    Label3->setText(QStringLiteral("Blue - %1").arg(blue));
    // Each label is refitted, since a value can grow from one digit to three.
    for (QLabel* label : {Label1, Label2, Label3})
        label->adjustSize();
}

void frmColor::Command1_Click()
{
    // Without a callback no status text is sent, and the dialog still closes.
    if (setStatusText)
        setStatusText(StatusText(Slider1[0]->value(), Slider1[1]->value(), Slider1[2]->value()));
    close();
}

} // namespace qm
