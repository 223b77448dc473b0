#pragma once
// A picture box of the image tools: a background colour with a picture drawn at its top-left
// corner, an optional frame, and its mouse presses, moves and releases in pixel coordinates.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace qm {

class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    void SetBackground(const QColor& colour);
    QColor Background() const { return m_background; }
    // The picture shown over the background; a null image clears the box.
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return m_picture; }
    // The picture, to be drawn on in place; what is drawn shows at the next Refresh or update.
    QImage& Canvas() { return m_picture; }
    // Shows the picture as it is now, before going on.
    void Refresh() { repaint(); }
    // A rectangle outline drawn over the picture (an empty rectangle draws none).
    void SetOutline(const QRect& outline);
    void SetFramed(bool framed);

signals:
    void MouseDown(Qt::MouseButton button, QPoint at);
    void MouseMove(Qt::MouseButtons buttons, QPoint at);
    void MouseUp(Qt::MouseButton button, QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QColor m_background = Qt::white;
    QImage m_picture;
    QRect m_outline;
    bool m_framed = false;
};

} // namespace qm
