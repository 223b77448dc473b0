// Colour reduction: grey, black and white with error diffusion, and palette mapping, on small
// pictures worked through by hand.
#include "imaging/cColourReduceDIB.h"

#include <QTest>

using namespace qm;

namespace {

using Pixels = QVector<QVector<QRgb>>;  // picture rows, top row first

// Takes its width from the first row, so every row must be as long. The pixels go through a 32-bit
// image into the section.
std::unique_ptr<cDIBSection> MakeImage(const Pixels& rows)
{
    QImage picture(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            picture.setPixel(x, y, rows[y][x]);
    auto dib = std::make_unique<cDIBSection>();
    dib->CreateFromPicture(picture);
    return dib;
}

// Same size as `like`, not a copy of its pixels; refusalsChangeNothing relies on a fresh one
// reading as black.
std::unique_ptr<cDIBSection> Blank(const cDIBSection& like)
{
    auto dib = std::make_unique<cDIBSection>();
    dib->Create(like.Width(), like.Height());
    return dib;
}

// Alpha is forced to opaque so comparisons with qRgb values ignore whatever alpha ToImage gives.
Pixels PixelsOf(const cDIBSection& dib)
{
    const QImage image = dib.ToImage();
    Pixels rows(image.height(), QVector<QRgb>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            rows[y][x] = image.pixel(x, y) | 0xff000000;
    return rows;
}

QRgb Grey(int v)
{
    return qRgb(v, v, v);
}

cPalette Mono()
{
    cPalette pal;
    pal.CreateMono();
    return pal;
}

const QRgb K = qRgb(0, 0, 0), W = qRgb(255, 255, 255);

// Records the events in order, as "I6", "P0", "C".
struct EventLog {
    QStringList seen;
    void Listen(ProgressEvents& events)
    {
        events.InitProgress = [this](int32_t v) { seen << QString("I%1").arg(v); };
        events.Progress = [this](int32_t v) { seen << QString("P%1").arg(v); };
        events.Complete = [this](int32_t) { seen << "C"; };
    }
};

} // namespace

class tst_cColourReduceDIB : public QObject {
    Q_OBJECT

private slots:
    // The row names give the weights: 0.222 x 255 = 56.61, 0.707 x 255 = 180.285 and 0.071 x 255 =
    // 18.105. For (0, 16, 228) that is 11.312 + 16.188 = 27.5, and halves go to the even number,
    // so 28; (0, 18, 194) gives 26.5 and so 26.
    void grayScale_data()
    {
        QTest::addColumn<QRgb>("colour");
        QTest::addColumn<int>("grey");
        QTest::newRow("red 56.61") << qRgb(255, 0, 0) << 57;
        QTest::newRow("green 180.285") << qRgb(0, 255, 0) << 180;
        QTest::newRow("blue 18.105") << qRgb(0, 0, 255) << 18;
        QTest::newRow("27.5 to even") << qRgb(0, 16, 228) << 28;
        QTest::newRow("26.5 to even") << qRgb(0, 18, 194) << 26;
        QTest::newRow("grey stays") << Grey(77) << 77;
    }
    void grayScale()
    {
        QFETCH(QRgb, colour);
        QFETCH(int, grey);
        auto dib = MakeImage({{colour, colour}});
        cColourReduceDIB().GrayScale(*dib);
        QCOMPARE(PixelsOf(*dib), (Pixels{{Grey(grey), Grey(grey)}}));
    }

    void blackAndWhite_data()
    {
        QTest::addColumn<Pixels>("grey");
        QTest::addColumn<Pixels>("result");
        QTest::newRow("129 and more is white") << Pixels(3, QVector<QRgb>(4, Grey(129))) << Pixels(3, QVector<QRgb>(4, W));
        QTest::newRow("16 and less is black") << Pixels(3, QVector<QRgb>(4, Grey(16))) << Pixels(3, QVector<QRgb>(4, K));
        // 128 is black and passes 128 x 7 / 16 = 56 on: 184 is white and passes -57 x 7 / 16 = -24 on.
        QTest::newRow("uniform 128 comes out mixed") << Pixels{QVector<QRgb>(4, Grey(128))} << Pixels{{K, W, K, K}};
        // Bottom row 100 100 200, top row 50 150 20: the bottom 100 passes 43 to its right (143,
        // white) and 6 up; the top middle gets 156 + 21 - 5 = 172.
        QTest::newRow("two rows")
            << Pixels{{Grey(50), Grey(150), Grey(20)}, {Grey(100), Grey(100), Grey(200)}}
            << Pixels{{K, W, K}, {K, W, W}};
    }
    // The source is checked as well as the target, since BlackAndWhite leaves the same black and
    // white result in both.
    void blackAndWhite()
    {
        QFETCH(Pixels, grey);
        QFETCH(Pixels, result);
        auto from = MakeImage(grey);
        auto to = Blank(*from);
        QVERIFY(cColourReduceDIB().BlackAndWhite(*from, *to));
        QCOMPARE(PixelsOf(*to), result);
        QCOMPARE(PixelsOf(*from), result);
    }

    void blackAndWhiteGreysColoursFirst()
    {
        // Pure green is grey 180, white; pure blue 18, black.
        auto from = MakeImage({{qRgb(0, 255, 0), qRgb(0, 0, 255)}});
        auto to = Blank(*from);
        QVERIFY(cColourReduceDIB().BlackAndWhite(*from, *to));
        QCOMPARE(PixelsOf(*to), (Pixels{{W, K}}));
    }

    void applyPalette_data()
    {
        const QRgb G = Grey(100);
        QTest::addColumn<Pixels>("pixels");
        QTest::addColumn<QVector<QRgb>>("palette");
        QTest::addColumn<bool>("diffuse");
        QTest::addColumn<Pixels>("result");
        QTest::newRow("127 is nearer black") << Pixels{{Grey(127), Grey(128)}} << QVector<QRgb>{K, W} << false
                                             << Pixels{{K, W}};
        // (50, 50, 50) is as far from black as from grey 100 (black wins); one more red tips it.
        QTest::newRow("an error of 3 stays")
            << Pixels{{qRgb(3, 0, 0), Grey(50), K}} << QVector<QRgb>{K, G} << true << Pixels{{K, K, K}};
        // Grey 50 becomes grey 100 only when the first pixel's error is passed on, as the same
        // pixels without diffusion show.
        QTest::newRow("an error of 4 is passed on")
            << Pixels{{qRgb(3, 1, 0), Grey(50), K}} << QVector<QRgb>{K, G} << true << Pixels{{K, G, K}};
        QTest::newRow("no diffusion") << Pixels{{qRgb(3, 1, 0), Grey(50), K}} << QVector<QRgb>{K, G} << false
                                      << Pixels{{K, K, K}};
        // All grey 100, black and white: the bottom row's 143 turns white and passes -28 up.
        QTest::newRow("two rows, weights 7 and 4")
            << Pixels(2, QVector<QRgb>(4, G)) << QVector<QRgb>{K, W} << true << Pixels{{K, K, W, K}, {K, W, K, K}};
        // With one palette colour every pixel takes it, even black against white, the greatest
        // distance.
        QTest::newRow("all at the greatest distance") << Pixels{{K, K}} << QVector<QRgb>{W} << false << Pixels{{W, W}};
    }
    void applyPalette()
    {
        QFETCH(Pixels, pixels);
        QFETCH(QVector<QRgb>, palette);
        QFETCH(bool, diffuse);
        QFETCH(Pixels, result);
        cPalette pal;
        for (QRgb c : palette)
            pal.Add(uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)));
        auto from = MakeImage(pixels);
        auto to = Blank(*from);
        QVERIFY(cColourReduceDIB().ApplyPalette(*from, *to, pal, diffuse));
        QCOMPARE(PixelsOf(*to), result);
        QCOMPARE(PixelsOf(*from), result);
    }

    // Each refusal must come before anything is written: the source keeps its greys and the blank
    // copy stays black.
    void refusalsChangeNothing()
    {
        const Pixels picture{{Grey(40), Grey(200)}};
        auto from = MakeImage(picture);
        auto wider = MakeImage({{K, K, K}});
        auto same = Blank(*from);
        cColourReduceDIB reduce;
        const QString sizes = "The colours cannot be reduced: the picture and its copy differ in size.";
        QCOMPARE(reduce.ApplyPalette(*from, *wider, Mono(), true).error(), sizes);
        QCOMPARE(reduce.BlackAndWhite(*from, *wider).error(), sizes);
        // Here the sizes match, so only the empty palette can cause the refusal.
        QCOMPARE(reduce.ApplyPalette(*from, *same, cPalette(), true).error(),
                 QStringLiteral("The colours cannot be reduced to a palette without colours."));
        QCOMPARE(PixelsOf(*from), picture);
        QCOMPARE(PixelsOf(*same), (Pixels{{K, K}}));
    }

    // One Progress event per pixel in each run, here stepping by 3: ten pixels give P0 to P27
    // after I27.
    void progressEvents()
    {
        auto from = MakeImage({QVector<QRgb>(10, Grey(90))});
        auto to = Blank(*from);
        cColourReduceDIB reduce;
        EventLog log;
        log.Listen(reduce.events);
        QVERIFY(reduce.ApplyPalette(*from, *to, Mono(), true));
        QCOMPARE(log.seen, QStringList({"I27", "P0", "P3", "P6", "P9", "P12", "P15", "P18", "P21", "P24", "P27", "C"}));

        auto small = MakeImage({{K, K}});
        auto smallTo = Blank(*small);
        // The log stays attached to `reduce`, so clearing it is enough. BlackAndWhite reports two
        // full runs, each from InitProgress to Complete.
        log.seen.clear();
        QVERIFY(reduce.BlackAndWhite(*small, *smallTo));
        QCOMPARE(log.seen, QStringList({"I3", "P0", "P3", "C", "I3", "P0", "P3", "C"}));
    }
};

QTEST_MAIN(tst_cColourReduceDIB)
#include "tst_cColourReduceDIB.moc"
