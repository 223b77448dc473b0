// The 64-bit build of jpeg.dll under Wine: a JPEG, a bitmap and an icon come back as upright 24-bit
// bitmaps of their own size (at Wine's 96 pixels per logical inch) with their pixels; a missing file
// and a file that is no picture give 0.
#include "Wine.h"

#include <QImage>

using namespace qm::test;

namespace {

const QString Folder = "C:\\jpegtest";

QString Local(const QString& name = {})
{
    return Wine::DriveC() + "/jpegtest" + (name.isEmpty() ? QString() : "/" + name);
}

// The pictures, each made to show whether it came back whole and upright.
QImage Halves()  // 100 x 50: red above, blue below
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 100; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    return image;
}

QImage Gradient()  // 37 x 23: every pixel its own colour
{
    QImage image(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 6, y * 11, 255 - x * 3));
    return image;
}

QImage Ring()  // 32 x 32: a green square inside a transparent border of 8 pixels
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (int y = 8; y < 24; ++y)
        for (int x = 8; x < 24; ++x)
            image.setPixel(x, y, qRgb(0, 255, 0));
    return image;
}

bool Near(QRgb a, QRgb b)
{
    return qAbs(qRed(a) - qRed(b)) < 40 && qAbs(qGreen(a) - qGreen(b)) < 40 && qAbs(qBlue(a) - qBlue(b)) < 40;
}

} // namespace

class tst_WineJpeg : public QObject {
    Q_OBJECT
    Wine wine;

private slots:
    void initTestCase()
    {
        QM_REQUIRE_WINE();
        QVERIFY(wine.Prepare());
    }

    void loadsPictures()
    {
        QDir(Local()).removeRecursively();
        QVERIFY(QDir().mkpath(Local("out")));
        QVERIFY(Halves().save(Local("halves.jpg"), "JPG", 100));
        QVERIFY(Gradient().save(Local("gradient.bmp")));
        QVERIFY(Ring().save(Local("ring.ico")));
        QFile text(Local("notes.txt"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a picture\r\n") > 0);
        text.close();

        const QStringList pictures{"halves.jpg", "gradient.bmp", "ring.ico", "missing.jpg", "notes.txt"};
        QStringList arguments{Wine::Loader(), Wine::Helper("jpegprobe.exe"), "Z:" + Wine::WindowsProgram("jpeg.dll"), Folder + "\\out"};
        for (const auto& picture : pictures)
            arguments << Folder + "\\" + picture;
        QByteArray report;
        QCOMPARE(wine.Run(arguments, 60000, &report), 0);
        QCOMPARE(QString::fromLatin1(report),
                 "C:\\jpegtest\\halves.jpg: 100 x 50, 24 bits\n"
                 "C:\\jpegtest\\gradient.bmp: 37 x 23, 24 bits\n"
                 "C:\\jpegtest\\ring.ico: 32 x 32, 24 bits\n"
                 "C:\\jpegtest\\missing.jpg: 0\n"
                 "C:\\jpegtest\\notes.txt: 0\n");

        const QImage halves(Local("out/1.bmp"));
        QCOMPARE(halves.size(), QSize(100, 50));
        for (int x : {0, 50, 99}) {
            QVERIFY2(Near(halves.pixel(x, 0), qRgb(255, 0, 0)), "top row red");
            QVERIFY2(Near(halves.pixel(x, 20), qRgb(255, 0, 0)), "upper half red");
            QVERIFY2(Near(halves.pixel(x, 30), qRgb(0, 0, 255)), "lower half blue");
            QVERIFY2(Near(halves.pixel(x, 49), qRgb(0, 0, 255)), "bottom row blue");
        }

        const QImage gradient(Local("out/2.bmp"));
        QCOMPARE(gradient.convertToFormat(QImage::Format_RGB32), Gradient());

        const QImage ring(Local("out/3.bmp"));
        QCOMPARE(ring.pixel(16, 16), qRgb(0, 255, 0));
        QCOMPARE(ring.pixel(8, 8), qRgb(0, 255, 0));
        QCOMPARE(ring.pixel(7, 7), qRgb(0, 0, 0));
        QCOMPARE(ring.pixel(0, 31), qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(tst_WineJpeg)
#include "tst_WineJpeg.moc"
