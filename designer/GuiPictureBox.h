#pragma once
// The drawing area of the design surface (`picBase`): it paints the designed window's back colour,
// the dot grid and the rubber band of a control being drawn, and hands every mouse event to its
// owner, which decides what lies under the pointer.
#include <QColor>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

namespace qm {

class GuiPictureBox : public QWidget {
public:
    explicit GuiPictureBox(QWidget* parent = nullptr);

    // The back colour and, when `dotColor` is given, a dot every 5 pixels from the top-left pixel.
    void SetBackground(const QColor& back, std::optional<QColor> dotColor);
    // The outline of the control being drawn, in `color`; none when `band` is empty.
    void SetBand(std::optional<QRect> band, const QColor& color);
    QColor BackColor() const { return back; }

    // Receives presses, moves, releases and double clicks.
    std::function<void(QMouseEvent*)> onMouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Forward(QMouseEvent* event);

    QColor back;
    std::optional<QColor> dots;
    std::optional<QRect> band;
    QColor bandColor;
};

} // namespace qm
