// The checks before an icon goes into a copy of the run-time engine: the engine must carry an icon
// image where the patch writes, the icon file one where the patch reads.
#include "LanguageFolder.h"

#include "packaging/EngineIcon.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qm;

// Writes each byte sample to a temporary file, then checks the two predicates against that file.
class tst_EngineIcon : public QObject {
    Q_OBJECT

private slots:
    void engine_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("takesIcon");
        const QByteArray engine = test::StandInEngine();
        QByteArray large = QByteArray(1048065, 'x');
        large.replace(21736, 16, engine.mid(21664, 16));
        QByteArray wrongDepth = engine;
        // Byte 14 of the image header holds the bit count, which PutIconHeader sets to 4 for 16
        // colours; 8 must be refused.
        wrongDepth[21664 + 14] = 8;
        QTest::newRow("stand-in") << engine << true;
        QTest::newRow("large engine, its own place") << large << true;
        QTest::newRow("large engine, short place") << engine + QByteArray(1048065 - engine.size(), 'x') << false;
        // The image header at 21664 survives the cut at 22000, but the rest of the image doesn't.
        QTest::newRow("cut short in the image") << engine.left(22000) << false;
        QTest::newRow("not 16 colours") << wrongDepth << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void engine()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, takesIcon);
        QTemporaryDir tmp;
        QVERIFY(test::WriteFile(tmp.filePath("run.exe"), bytes));
        QCOMPARE(EngineTakesIcon(tmp.filePath("run.exe")), takesIcon);
    }

    void icon_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("fits");
        QTest::newRow("icon editor's") << test::SampleIcon() << true;
        // Zero padding up to 799 bytes still fits.
        QTest::newRow("799 bytes") << test::SampleIcon(0, 799) << true;
        QTest::newRow("no image") << QByteArray("\x89PNG\r\n\x1a\n").leftJustified(600, '\0') << false;
        // The bitmap header begins at byte 22 and runs for 40 bytes, so the first 40 bytes of the
        // file cut it short.
        QTest::newRow("header only") << test::SampleIcon().left(40) << false;
    }
    void icon()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, fits);
        QTemporaryDir tmp;
        QVERIFY(test::WriteFile(tmp.filePath("a.ico"), bytes));
        QCOMPARE(IconFitsEngine(tmp.filePath("a.ico")), fits);
    }
};

QTEST_GUILESS_MAIN(tst_EngineIcon)
#include "tst_EngineIcon.moc"
