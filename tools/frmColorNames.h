#pragma once
// The colour-names chart: the sixteen colour names of VUVAR programs in their colours, and a note
// on buttonface.
#include <QDialog>
#include <QImage>

class QLabel;

namespace qm {

class frmColorNames : public QDialog {
    Q_OBJECT
public:
    explicit frmColorNames(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;

    // The chart: 303 by 101 pixels, four rows of four named cells on black.
    static QImage ChartPicture();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Form_KeyDown(int keyCode);

    QImage picture;
};

} // namespace qm
