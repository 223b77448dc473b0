// The toolbar's pictures are the program's own drawings: one for each button, each its own,
// filling the square the toolbar shows it in.
#include "TestEnv.h"

#include "mainwindow/frmMain.h"

#include <QAction>
#include <QImage>
#include <QToolBar>

using namespace qm;

class tst_ToolbarPictures : public QObject {
    Q_OBJECT

    // The smallest rectangle that holds every pixel the picture paints.
    static QRect Painted(const QImage& picture)
    {
        QRect painted;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (qAlpha(picture.pixel(x, y)) > 0)
                    painted |= QRect(x, y, 1, 1);
        return painted;
    }

private slots:
    void everyButtonShowsADrawingOfItsOwn()
    {
        frmMain main;
        const QSize size = main.findChild<QToolBar*>("tbToolBar")->iconSize();
        QList<QImage> seen;
        for (const QAction* button : main.findChild<QToolBar*>("tbToolBar")->actions()) {
            if (button->isSeparator())
                continue;
            const QByteArray name = button->objectName().toLatin1();
            const QImage picture = button->icon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
            QCOMPARE(picture.size(), size);
            const QRect painted = Painted(picture);
            QVERIFY2(std::max(painted.width(), painted.height()) * 3 >= size.width() * 2, name.constData());
            QVERIFY2(!seen.contains(picture), name.constData());
            seen << picture;
        }
        QVERIFY(!seen.isEmpty());
    }
};

QM_TEST_MAIN(tst_ToolbarPictures)
#include "tst_ToolbarPictures.moc"
