// The sprite mask maker and the batch masker: masks checked pixel by pixel, saving, and batches
// over a folder with a bad file and a cancel in the middle.
#include "TestEnv.h"

#include "core/FolderLists.h"
#include "imaging/PictureBox.h"
#include "imaging/SpriteMask.h"
#include "imaging/frmBatch.h"
#include "imaging/frmMask.h"
#include "platform/safewrite/AtomicFile.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

using namespace qm;

namespace {

using Pixels = QVector<QVector<QRgb>>;  // rows, top first

// The width is taken from the first row, and every row is assumed to have that length. The format
// is RGB32 with no alpha.
QImage ImageOf(const Pixels& rows)
{
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < rows.size(); ++y)
        for (int x = 0; x < rows[y].size(); ++x)
            image.setPixel(x, y, rows[y][x]);
    return image;
}

// Every pixel is ORed with full alpha, so pixels read back from a saved file compare equal to the
// qRgb constants, which carry alpha 255.
Pixels PixelsOf(const QImage& image)
{
    Pixels rows(image.height(), QVector<QRgb>(image.width()));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            rows[y][x] = image.pixel(x, y) | 0xff000000;
    return rows;
}

const QRgb K = qRgb(0, 0, 0), W = qRgb(255, 255, 255), R = qRgb(255, 0, 0), G = qRgb(0, 200, 0);

// The save's result is ignored. The path is returned so a call can write a file and name it in one
// step.
QString Write(const QString& path, const QImage& image)
{
    image.save(path, "BMP");
    return path;
}

// What picMask showed at each of its paints: how many columns of the mask were made (-1 before
// the sprite's picture) and whether the pointer was the hourglass.
class PaintRecorder : public QObject {
public:
    // One pair is added for each paint event that picMask receives, in order.
    QVector<QPair<int, bool>> shown;

    // The filter returns false, so each paint still reaches the box and is drawn as usual.
    explicit PaintRecorder(PictureBox* box) : box(box) { box->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            const QImage& picture = box->Picture();
            // Only white pixels in row 0 are counted. For a black sprite the mask rows turn white
            // column by column, so the count is the number of columns done, and a null picture
            // gives -1.
            int columns = picture.isNull() ? -1 : 0;
            for (int x = 0; x < picture.width(); ++x)
                columns += picture.pixel(x, 0) == W;
            // overrideCursor is null when no cursor is pushed, which counts as no hourglass.
            const QCursor* cursor = QApplication::overrideCursor();
            shown.append({columns, cursor && cursor->shape() == Qt::WaitCursor});
        }
        return false;
    }

private:
    PictureBox* box;
};

} // namespace

class tst_frmMask : public QObject {
    Q_OBJECT

private slots:
    void masks_data()
    {
        // masked stacks a mask of the sprite's size on top of the unchanged sprite. Black becomes
        // white in the mask, and every other colour, even (1, 1, 1), becomes black.
        QTest::addColumn<Pixels>("sprite");
        QTest::addColumn<Pixels>("masked");
        QTest::newRow("black") << Pixels{{K}} << Pixels{{W}, {K}};
        QTest::newRow("red") << Pixels{{R}} << Pixels{{K}, {R}};
        QTest::newRow("nearly black") << Pixels{{qRgb(1, 1, 1)}} << Pixels{{K}, {qRgb(1, 1, 1)}};
        QTest::newRow("two rows") << Pixels{{K, G}, {W, K}} << Pixels{{W, K}, {K, W}, {K, G}, {W, K}};
        // Masking a masked bitmap stacks a new mask over the whole of it.
        QTest::newRow("again") << Pixels{{W}, {K}} << Pixels{{K}, {W}, {W}, {K}};
    }
    void masks()
    {
        QFETCH(Pixels, sprite);
        QFETCH(Pixels, masked);
        QCOMPARE(PixelsOf(MaskedSprite(ImageOf(sprite))), masked);
    }

    // Before any sprite is opened, saving writes picMask's white area at its own size.
    void maskingAndSaving()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        QTemporaryDir dir;
        frmMask maker(&QDir::currentPath);
        QCOMPARE(maker.windowTitle(), QStringLiteral("Make a Mask"));

        // Before any sprite the empty white area is saved at its size.
        dialogs.answer(dir.filePath("empty.bmp"));
        QTest::mouseClick(maker.cmdSave, Qt::LeftButton);
        const QImage empty(dir.filePath("empty.bmp"));
        QCOMPARE(empty.size(), maker.picMask->size());
        QCOMPARE(empty.pixel(3, 3), W);

        // The sprite is 500 by 400 black with one red pixel at its bottom right. Opening it gives
        // a 500 by 800 picMask, mask above sprite, and puts the path in the title.
        QImage big(500, 400, QImage::Format_RGB32);
        big.fill(K);
        big.setPixel(499, 399, R);
        const QString sprite = Write(dir.filePath("big.bmp"), big);
        dialogs.answer(sprite);
        QTest::mouseClick(maker.cmdOpen, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().defaultExt, QStringLiteral("BMP"));
        QCOMPARE(maker.windowTitle(), sprite);
        QCOMPARE(maker.picMask->size(), QSize(500, 800));

        dialogs.answer(dir.filePath("masked.bmp"));
        QTest::mouseClick(maker.cmdSave, Qt::LeftButton);
        const QImage saved(dir.filePath("masked.bmp"));
        QCOMPARE(saved.size(), QSize(500, 800));
        // The red pixel's mask point (499, 399) is black, black's mask point (0, 0) is white, and
        // the red itself sits at (499, 799). The title then follows the saved name.
        QCOMPARE(saved.pixel(499, 399), K);
        QCOMPARE(saved.pixel(0, 0), W);
        QCOMPARE(saved.pixel(499, 799), R);
        QCOMPARE(maker.windowTitle(), dir.filePath("masked.bmp"));

        // A cancelled save dialog gives the critical "not saved" box.
        dialogs.answer("");
        boxes.answer(vbOK);
        QTest::mouseClick(maker.cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Sprite/mask was not saved."));
        QCOMPARE(boxes.shown.last().icon(), int(vbCritical));

        boxes.answer(vbOK);
        // DoMask on a missing file returns false and shows an OK-only error box.
        QVERIFY(!maker.DoMask(dir.filePath("missing.bmp")));
        QCOMPARE(boxes.lastText(), QStringLiteral("There was an error in the mask-making operation."));
        QCOMPARE(boxes.shown.last().style, int(vbOKOnly));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // The mask grows on the screen as it is made: the stacked sprite first, then, under the
    // hourglass, the mask again after columns 0, 10 and 20, and the whole mask once it is gone.
    void maskGrowsAsItIsMade()
    {
        // processEvents handles the window's first paints before the recorder is installed, so
        // only DoMask's paints are counted. With 25 columns, the counts after columns 0, 10 and 20
        // are 1, 11 and 21.
        QTemporaryDir dir;
        QImage black(25, 2, QImage::Format_RGB32);
        black.fill(K);
        const QString sprite = Write(dir.filePath("black.bmp"), black);
        frmMask maker(&QDir::currentPath);
        maker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&maker));
        QCoreApplication::processEvents();
        PaintRecorder paints(maker.picMask);
        QVERIFY(maker.DoMask(sprite));
        const QVector<QPair<int, bool>> growing = {{-1, false}, {0, false}, {1, true}, {11, true}, {21, true}, {25, false}};
        QCOMPARE(paints.shown, growing);
        // The hourglass is taken off again, leaving no override cursor.
        QVERIFY(!QApplication::overrideCursor());
    }

    // Three sprites, with or without a file that is no picture: the bad one is reported and left
    // alone, and then the batch ends with no word of its own; without it the batch says it is done.
    void batchOverAFolder_data()
    {
        QTest::addColumn<bool>("badFile");
        // said holds the box texts after the continue question, with <F> replaced by the folder's
        // native path.
        QTest::addColumn<QStringList>("said");  // after the question to continue; <F> the folder
        QTest::newRow("every file masked") << false << QStringList{"All bitmaps in <F> now include masks."};
        QTest::newRow("one is no picture") << true
                                           << QStringList{"There was an error in the mask-making operation."};
    }
    void batchOverAFolder()
    {
        QFETCH(bool, badFile);
        QFETCH(QStringList, said);
        test::ScriptedMsgBox boxes;
        QTemporaryDir dir;
        // b.BMP shows that an upper-case ending is listed. other.png is not counted in File1 and
        // is left untouched.
        for (const char* name : {"a.bmp", "b.BMP", "c.bmp"})
            Write(dir.filePath(name), ImageOf({{K, R}}));
        if (badFile)
            QVERIFY(test::WriteFile(dir.filePath("bad.bmp"), "not a picture"));
        Write(dir.filePath("other.png"), ImageOf({{K}}));

        frmMask maker(&QDir::currentPath);
        frmBatch batch(&maker);
        QVERIFY(batch.findChild<FolderLists*>()->OpenFolder(dir.path()));
        const int n = badFile ? 4 : 3;
        QCOMPARE(batch.File1->count(), n);
        // One answer is for the continue question and one for the closing box. The bad-file row
        // shows no closing box, so its second answer goes to the error box.
        boxes.answer(vbOK);  // continue
        boxes.answer(vbOK);
        batch.show();
        QTest::mouseClick(batch.OKButton, Qt::LeftButton);
        const QString folder = QDir::toNativeSeparators(dir.path());
        QStringList texts;
        for (const MsgBoxCall& box : boxes.shown.mid(1))
            texts << box.text;
        QCOMPARE(texts, said.replaceInStrings("<F>", folder));
        // The last box is shown with icon 0, meaning no icon.
        QCOMPARE(boxes.shown.last().icon(), 0);
        QVERIFY(!batch.isVisible());
        // Label3 is left reading the last number, n of n, followed by the folder.
        QCOMPARE(batch.Label3->text(),
                 QString("Click CANCEL to abort.  Processing bitmap number  %1 of  %1 bitmaps in \r\n\r\n").arg(n) + folder);
        // Each 2 by 1 sprite {K, R} is now 2 by 2: the mask row {W, K} above the sprite.
        for (const char* name : {"a.bmp", "b.BMP", "c.bmp"})
            QCOMPARE(PixelsOf(QImage(dir.filePath(name))), (Pixels{{W, K}, {K, R}}));
        QCOMPARE(QImage(dir.filePath("other.png")).height(), 1);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void batchCancelledInTheMiddle_data()
    {
        QTest::addColumn<bool>("escape");
        QTest::newRow("Cancel") << false;
        QTest::newRow("Esc") << true;
    }
    // The batch masker opened from the mask maker on the current folder; Cancel or Esc is pressed
    // while the first file is in hand.
    void batchCancelledInTheMiddle()
    {
        // Making the folder current lets the mask maker open the batch masker on it.
        QFETCH(bool, escape);
        test::ScriptedMsgBox boxes;
        QTemporaryDir dir;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            Write(dir.filePath(name), ImageOf({{R}}));
        QDir::setCurrent(dir.path());
        frmMask maker(&QDir::currentPath);
        maker.show();
        test::OnModal<frmBatch>([&boxes, escape](frmBatch* batch) {
            QCOMPARE(batch->File1->count(), 3);
            // The zero-time singleShot queues the cancel, so it runs from the event loop during
            // the batch started by the OK click below. The batch stops after a.bmp.
            QTimer::singleShot(0, batch, [batch, escape] {
                if (escape)
                    QTest::keyClick(batch, Qt::Key_Escape);
                else
                    QTest::mouseClick(batch->CancelButton, Qt::LeftButton);
            });
            boxes.answer(vbOK);
            boxes.answer(vbOK);
            QTest::mouseClick(batch->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(maker.cmdBatch, Qt::LeftButton);
        // Only two boxes appear, the continue question and the critical cancel message. Just a.bmp
        // gets its mask, which doubles its height.
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.lastText(),
                 QStringLiteral("Operation cancelled.  Some bitmaps in this directory may not have received masks."));
        QCOMPARE(boxes.shown.last().style, int(vbCritical));
        QCOMPARE(QImage(dir.filePath("a.bmp")).height(), 2);
        QCOMPARE(QImage(dir.filePath("b.bmp")).height(), 1);
        QCOMPARE(QImage(dir.filePath("c.bmp")).height(), 1);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // A masked bitmap that cannot be written over its file ends the batch with its error; the
    // dialog stays open and the files after it are left alone.
    void batchStopsAtAFileItCannotWrite()
    {
        // New files in the folder are refused, and only b.bmp refuses opening for writing. a.bmp
        // is still masked, so its mask is written over the existing file.
        test::ScriptedMsgBox boxes;
        QTemporaryDir dir;
        for (const char* name : {"a.bmp", "b.bmp", "c.bmp"})
            Write(dir.filePath(name), ImageOf({{R}}));
        const QString locked = dir.filePath("b.bmp");
        SetNewFileRefusal([&dir](const QString& folder) { return QDir(folder) == QDir(dir.path()); });
        SetOpenRefusal([locked](const QString& path, FileAccess access) {
            return access == FileAccess::Write && QFileInfo(path).absoluteFilePath() == locked;
        });
        QDir::setCurrent(dir.path());
        frmMask maker(&QDir::currentPath);
        maker.show();
        test::OnModal<frmBatch>([&boxes](frmBatch* batch) {
            boxes.answer(vbOK);
            boxes.answer(vbOK);
            QTest::mouseClick(batch->OKButton, Qt::LeftButton);
            // After the write error the batch dialog stays up with OK on, and Cancel closes it.
            QVERIFY(batch->isVisible());
            QVERIFY(batch->OKButton->isEnabled());
            QTest::mouseClick(batch->CancelButton, Qt::LeftButton);
        });
        QTest::mouseClick(maker.cmdBatch, Qt::LeftButton);
        // The refusals are global hooks, so they are cleared before the checks can end the test.
        SetOpenRefusal({});
        SetNewFileRefusal({});
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.lastText(), QStringLiteral("There has been an error in the batch sprite masking process."));
        QCOMPARE(boxes.shown.last().style, int(vbCritical));
        QCOMPARE(QImage(dir.filePath("a.bmp")).height(), 2);
        QCOMPARE(QImage(dir.filePath("b.bmp")).height(), 1);
        QCOMPARE(QImage(dir.filePath("c.bmp")).height(), 1);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // In an empty folder OK reports that there are no bitmaps. With a bitmap, a Cancel answer to
    // the continue question leaves it unmasked.
    void batchRefusals()
    {
        test::ScriptedMsgBox boxes;
        QTemporaryDir dir;
        frmMask maker(&QDir::currentPath);
        frmBatch batch(&maker);
        batch.findChild<FolderLists*>()->OpenFolder(dir.path());
        boxes.answer(vbOK);
        batch.OKButton_Click();
        QCOMPARE(boxes.lastText(),
                 "There are no bitmaps in " + QDir::toNativeSeparators(dir.path()) + "!  Please choose another directory.");

        Write(dir.filePath("a.bmp"), ImageOf({{R}}));
        batch.findChild<FolderLists*>()->OpenFolder(dir.path());
        boxes.answer(vbCancel);
        batch.OKButton_Click();
        QCOMPARE(QImage(dir.filePath("a.bmp")).height(), 1);
        QVERIFY(boxes.unexpected.isEmpty());
    }
};

QM_TEST_MAIN(tst_frmMask)
#include "tst_frmMask.moc"
