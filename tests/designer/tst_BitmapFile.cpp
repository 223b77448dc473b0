// The pictures of bitmap buttons: a picture is read, and one larger than a button's picture may be
// is refused, whether its header says so in advance or only the picture read shows it.
#include "TestEnv.h"
#include "designer/BitmapFile.h"

#include <QTest>

using namespace qm;

class tst_BitmapFile : public QObject {
    Q_OBJECT

private slots:
    void readsOrRefuses_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSize>("size");  // invalid: refused as too large
        QTest::newRow("a bitmap") << QStringLiteral(QM_FIXTURES "/../../imaging/fixtures/seeds/rgb24.bmp") << QSize(3, 2);
        QTest::newRow("a header that tells another size") << QStringLiteral(QM_FIXTURES "/wider-than-its-header.bmp")
                                                          << QSize();
    }
    void readsOrRefuses()
    {
        QFETCH(QString, file);
        QFETCH(QSize, size);
        const FileResult<QImage> picture = LoadButtonBitmap(file);
        if (size.isValid()) {
            QVERIFY(picture);
            QCOMPARE(picture->size(), size);
        } else {
            QVERIFY(!picture);
            QCOMPARE(picture.error(), QStringLiteral("the picture is larger than 4096 by 4096 pixels"));
        }
    }
};

QM_TEST_MAIN(tst_BitmapFile)
#include "tst_BitmapFile.moc"
