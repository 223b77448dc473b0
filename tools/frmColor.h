#pragma once
// The RGB colour previewer: three sliders mix a colour, a box shows it, and "OK!" leaves the three
// parts and the colour number in the main window's status line.
#include <QDialog>
#include <QVector>
#include <functional>

class QLabel;
class QPushButton;
class QSlider;

namespace qm {

class frmColor : public QDialog {
    Q_OBJECT
public:
    // `setStatusText` writes the main window's status line.
    frmColor(std::function<void(const QString&)> setStatusText, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;   // red value
    QLabel* Label2 = nullptr;   // green value
    QLabel* Label3 = nullptr;   // blue value
    QVector<QSlider*> Slider1;  // 0 red, 1 green, 2 blue
    QPushButton* Command1 = nullptr;
    QLabel* Colbox = nullptr;

    // The status-line text for a colour: "R- r     G- g     B- b     Long-" and the colour number.
    static QString StatusText(int red, int green, int blue);

private:
    void Form_Load();
    void Slider1_Change();
    void Command1_Click();

    std::function<void(const QString&)> setStatusText;
};

} // namespace qm
