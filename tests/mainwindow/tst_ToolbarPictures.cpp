// The toolbar's pictures kept in the cache folder: made and kept on the first start, read back
// on later ones, and made afresh when the look they were made under changed or the file is bad.
#include "TestEnv.h"

#include "mainwindow/ToolbarPictures.h"

#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>

using namespace qm;

class tst_ToolbarPictures : public QObject {
    Q_OBJECT

    const QList<PictureName> names{{"document-open", QStyle::SP_DialogOpenButton},
                                   {"document-save", QStyle::SP_DialogSaveButton}};

    static QRgb Centre(const QIcon& icon)
    {
        return icon.pixmap(QSize(24, 24), 1.0).toImage().pixel(12, 12);
    }

    // Paints the kept pictures over in one colour, under the look they were kept with.
    static void PaintKeptPictures(QRgb colour)
    {
        QImageReader reader(ToolbarPicturesFile(), "PNG");
        const QString look = reader.text("Look");
        QImage strip = reader.read();
        QVERIFY(!strip.isNull());
        strip.fill(colour);
        QImageWriter writer(ToolbarPicturesFile(), "PNG");
        writer.setText("Look", look);
        QVERIFY(writer.write(strip));
    }

private slots:
    void keptAndReadBackWhileTheLookStays()
    {
        QFile::remove(ToolbarPicturesFile());
        const QList<QIcon> made = ToolbarPictures(names, *QApplication::style(), 24, 1.0);
        QCOMPARE(made.size(), 2);
        QVERIFY(!made[0].isNull() && !made[1].isNull());
        QVERIFY(QFile::exists(ToolbarPicturesFile()));

        PaintKeptPictures(qRgb(1, 2, 3));
        const QList<QIcon> read = ToolbarPictures(names, *QApplication::style(), 24, 1.0);
        QCOMPARE(read.size(), 2);
        QCOMPARE(Centre(read[1]), qRgb(1, 2, 3));

        // Another size, or other pictures, are another look: made afresh and kept instead.
        QVERIFY(Centre(ToolbarPictures(names, *QApplication::style(), 16, 1.0)[1]) != qRgb(1, 2, 3));
        PaintKeptPictures(qRgb(1, 2, 3));
        QVERIFY(Centre(ToolbarPictures(names.mid(1), *QApplication::style(), 16, 1.0)[0]) != qRgb(1, 2, 3));
    }

    void badFileIsMadeAfresh()
    {
        QFile file(ToolbarPicturesFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\x89PNG\r\n\x1a\n not really");
        file.close();
        const QList<QIcon> made = ToolbarPictures(names, *QApplication::style(), 24, 1.0);
        QCOMPARE(made.size(), 2);
        QVERIFY(!made[0].isNull());
        QVERIFY(!QImageReader(ToolbarPicturesFile(), "PNG").read().isNull());
    }
};

QM_TEST_MAIN(tst_ToolbarPictures)
#include "tst_ToolbarPictures.moc"
