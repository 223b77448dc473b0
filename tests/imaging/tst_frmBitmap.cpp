// The bitmap previewer: fitting pictures into the preview, the LoadBmp subroutines compared with
// files written out from the rules, the 150-entry list, a bitmap stored top down, and Save As with
// its refusals.
#include "TestEnv.h"

#include "imaging/BitmapPreview.h"
#include "core/FolderLists.h"
#include "imaging/PictureBox.h"
#include "imaging/frmBitmap.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QtEndian>

using namespace qm;

namespace {

// A solid picture of the given size, saved in the given format, for the previewer to list and fit.
void Picture(const QString& path, int w, int h, const char* format = "BMP")
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 200));
    image.save(path, format);
}

// A folder holding the picture sky.bmp and its bytes, and another folder for copies.
struct CopyStage {
    // Members are set up in declaration order: the folders first, then the source path inside
    // them, then the bytes of the picture written there.
    QTemporaryDir pics, out;
    const QString source = pics.filePath("sky.bmp");
    // The lambda runs once while the stage is built, writing sky.bmp and keeping its bytes, so a
    // test can check at its end that the source was not changed.
    const QByteArray original = [this] {
        Picture(source, 30, 20);
        return test::ReadFile(source);
    }();
};

} // namespace

class tst_frmBitmap : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // Collects each text the previewer passes to its first service.
    QStringList status;

    std::unique_ptr<frmBitmap> Open(const QString& folder)
    {
        // The current folder is set before the form is built; the form is given QDir::currentPath
        // as a service, and the tests find its file list filled from that folder as soon as it is
        // made.
        QDir::setCurrent(folder);
        return std::make_unique<frmBitmap>(BitmapPreviewerServices{[this](const QString& t) { status << t; }, {}, &QDir::currentPath});
    }

private slots:
    void fitting_data()
    {
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QRect>("drawn");
        QTest::addColumn<bool>("scaled");
        // The view is 200 by 100, so a picture exactly that size is drawn at the origin without
        // scaling.
        QTest::newRow("the view's size") << QSize(200, 100) << QRect(0, 0, 200, 100) << false;
        // 201 wide scales by 200/201, making the height 99.5, which rounds to even at 100.
        QTest::newRow("one pixel wider") << QSize(201, 100) << QRect(0, 0, 200, 100) << true;
        // Half scale gives 200 by 50.5, rounded to 50 and centred at y (100 − 50) / 2 = 25.
        QTest::newRow("50.5 rounds to even") << QSize(400, 101) << QRect(0, 25, 200, 50) << true;
        // A picture that fits is centred, and the half pixels are dropped: x (200 − 101) / 2 =
        // 49.5 becomes 49, and y 24.5 becomes 24.
        QTest::newRow("centred, rounded down") << QSize(101, 51) << QRect(49, 24, 101, 51) << false;
        // A quarter scale gives 12.5 by 100; the width rounds to 12 and is centred at x (200 − 12)
        // / 2 = 94.
        QTest::newRow("taller") << QSize(50, 400) << QRect(94, 0, 12, 100) << true;  // 12.5 to even
    }
    void fitting()
    {
        QFETCH(QSize, picture);
        QFETCH(QRect, drawn);
        QFETCH(bool, scaled);
        const PreviewFit fit = FitPicture(picture.width(), picture.height(), 200, 100);
        QCOMPARE(QRect(fit.x, fit.y, fit.width, fit.height), drawn);
        QCOMPARE(fit.scaled, scaled);
        // The size line ends in two blanks, and the scaling notice is appended only when the
        // picture was scaled.
        QCOMPARE(PreviewSizeLine(picture.width(), picture.height(), scaled),
                 QString("Size:  %1 x %2  ").arg(picture.width()).arg(picture.height()) +
                     (scaled ? "Image has been scaled down for viewing!" : ""));
    }

    // Each golden file was written out from the rules of the subroutines.
    void loadBmpCode()
    {
        // sky.bmp is listed twice; the golden file fixes how the subroutines treat the repeat.
        const QVector<LoadBmpEntry> bitmaps = {{"/p/sky.bmp", "sky.bmp"}, {"/p/tree.bmp", "tree.bmp"}, {"/p/sky.bmp", "sky.bmp"}};
        QCOMPARE(LoadBmpCode(bitmaps, false, false).toLatin1(), test::ReadFile(QM_FIXTURES "/loadbmps/bitmaps.bas"));
        const QVector<LoadBmpEntry> pictures = {{"/pics/sky.jpg", "sky.jpg"}, {"/pics/Photo Album/cat.gif", "cat.gif"}};
        QCOMPARE(LoadBmpCode(pictures, true, true).toLatin1(), test::ReadFile(QM_FIXTURES "/loadbmps/pictures.bas"));
    }

    void previewing()
    {
        // Of these only A, b and d are listed at first; d.bmp has the right extension but is not a
        // picture.
        Picture(dir.filePath("A.bmp"), 10, 10);
        Picture(dir.filePath("b.bmp"), 4000, 300);
        Picture(dir.filePath("c.jpg"), 5, 5, "JPG");
        QVERIFY(test::WriteFile(dir.filePath("d.bmp"), "no picture"));
        auto w = Open(dir.path());
        QCOMPARE(w->windowTitle(), QStringLiteral("Bitmap Preview"));
        QVERIFY(!w->cmdJpg->isEnabled());
        QCOMPARE(w->File1->count(), 3);
        QCOMPARE(w->lblName->text(), QStringLiteral("A.bmp"));
        QCOMPARE(w->Label1->text(), QStringLiteral("Size:  10 x 10  "));
        // The status line gets the name in lower case, even though the list and the label show
        // A.bmp.
        QCOMPARE(status.last(), QStringLiteral("a.bmp"));
        const QImage view = w->Picture1->Picture();
        QCOMPARE(view.pixel(view.width() / 2, view.height() / 2), qRgb(40, 90, 200));

        w->File1->setCurrentRow(1);
        QVERIFY(w->Label1->text().endsWith("Image has been scaled down for viewing!"));
        // Selecting a file that is no picture changes the preview path but leaves the size line
        // and the status as they were for b.bmp.
        w->File1->setCurrentRow(2);  // no picture: the lines keep their texts
        QCOMPARE(w->PreviewPath(), dir.filePath("d.bmp"));
        QVERIFY(w->Label1->text().startsWith("Size:  4000 x 300"));
        QCOMPARE(status.last(), QStringLiteral("b.bmp"));

        // The check box widens the list to take in c.jpg, 4 files, and narrows it back to 3 when
        // cleared.
        QTest::mouseClick(w->chkDLL, Qt::LeftButton);
        QCOMPARE(w->File1->count(), 4);
        QTest::mouseClick(w->chkDLL, Qt::LeftButton);
        QCOMPARE(w->File1->count(), 3);

        // A drive that cannot be read clears the view; the lists stay as they were.
        w->File1->setCurrentRow(0);
        QVERIFY(!w->Picture1->Picture().isNull());
        // Choosing a drive entry for a folder that does not exist clears the picture and puts the
        // drive box back on the root of the test folder.
        w->Drive1->addItem("/not ready", dir.filePath("not ready"));
        emit w->Drive1->activated(w->Drive1->count() - 1);
        QVERIFY(w->Picture1->Picture().isNull());
        QCOMPARE(w->File1->count(), 3);
        QCOMPARE(w->Drive1->currentData().toString(), QStorageInfo(dir.path()).rootPath());
    }

    // A bitmap stored from the top down is previewed with its size and converts as it is saved.
    void topDownBitmap()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        QTemporaryDir pics, out;
        QVERIFY(QFile::copy(QM_FIXTURES "/seeds/top4.bmp", pics.filePath("top.bmp")));
        auto w = Open(pics.path());
        QCOMPARE(w->Label1->text(), QStringLiteral("Size:  5 x 3  "));
        QVERIFY(!w->Picture1->Picture().isNull());

        // With the 256-colour box checked the copy is converted as it is saved, and the top-down
        // picture keeps its 5 by 3 size.
        QTest::mouseClick(w->chk256, Qt::LeftButton);
        const QString small = out.filePath("small.bmp");
        dialogs.answer(small);
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), "Image has been saved in Windows default 256-color format as " + small);
        QCOMPARE(QImage(small).size(), QSize(5, 3));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // The tall button's caption wraps at its blanks, each line within the button's face.
    void wideCaptionWraps()
    {
        auto w = Open(dir.path());
        // The caption is wrapped at blanks with newlines, while the accessible name keeps it on
        // one line.
        const QStringList lines = w->cmdJpg->text().split('\n');
        QVERIFY(lines.size() > 1);
        QCOMPARE(lines.join(' '), QStringLiteral("Save Image DLL to Disk"));
        QCOMPARE(w->cmdJpg->accessibleName(), QStringLiteral("Save Image DLL to Disk"));
        for (const QString& line : lines)
            QVERIFY2(w->cmdJpg->fontMetrics().horizontalAdvance(line) < w->cmdJpg->width() - 4, qPrintable(line));
        QVERIFY(w->cmdJpg->fontMetrics().lineSpacing() * lines.size() < w->cmdJpg->height());
    }

    void loadBmpListOf150()
    {
        test::ScriptedMsgBox boxes;
        QTemporaryDir pics;
        Picture(pics.filePath("one.bmp"), 2, 2);
        Picture(pics.filePath("two.bmp"), 2, 2);
        auto w = Open(pics.path());
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        // Adding moves the selection on to the next file; at the last file it stays, so the 149
        // later adds are all two.bmp.
        QCOMPARE(w->File1->currentRow(), 1);  // moved on to the next file
        for (int i = 1; i < 150; ++i)
            QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(w->File1->currentRow(), 1);  // stays on the last file
        boxes.answer(vbOK);
        // The 151st add is refused with a message, and the list holds 150.
        QTest::mouseClick(w->cmdAdd, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("The bmplist is limited to 150 bitmaps"));
        QCOMPARE(w->LoadBmpList().size(), 150);

        w->show();
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        // Creating hides the form and puts the subroutines on the clipboard; one.bmp appears once
        // and two.bmp 149 times.
        QVERIFY(!w->isVisible());
        QCOMPARE(boxes.lastText(), QStringLiteral("Bitmap list has been copied to the clipboard.  Please paste it into your program."));
        const QString text = QGuiApplication::clipboard()->text();
        QCOMPARE(text.count("    loadbmp \"two\", DefaultDir$ + \"\\two.bmp\"\r\n"), 149);
        QCOMPARE(text.count("    unloadbmp "), 150);
        QVERIFY(text.endsWith("    RETURN\r\n\r\n"));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void emptyListQuestion()
    {
        test::ScriptedMsgBox boxes;
        QTemporaryDir empty;
        auto w = Open(empty.path());
        w->show();
        QGuiApplication::clipboard()->setText("before");
        // With an empty list, Yes keeps the form open and No closes it, and the clipboard is left
        // alone in both cases.
        boxes.answer(vbYes);
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(boxes.shown.last().title, QStringLiteral("Error!"));
        QCOMPARE(boxes.shown.last().style, vbYesNo + vbCritical);
        QVERIFY(w->isVisible());
        boxes.answer(vbNo);
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QVERIFY(!w->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

        boxes.answer(vbOK);
        // Saving with no file selected reports the lack of a bitmap.
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("No bitmap to save!"));
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // The library and its include file go into the chosen folder, in that order; a file that
    // cannot be written is reported, the other is written all the same, and only a whole success
    // is reported as one.
    void savingTheImageLibrary_data()
    {
        QTest::addColumn<QString>("refused");
        QTest::newRow("both written") << QString();
        QTest::newRow("library refused") << "jpeg.dll";
        QTest::newRow("include file refused") << "jpeg.bas";
    }
    void savingTheImageLibrary()
    {
        QFETCH(QString, refused);
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        QTemporaryDir out;
        QStringList asked;
        BitmapPreviewerServices services;
        services.SaveResItemToDisk = [&](int id, const QString& type, const QString& path) -> FileResult<> {
            asked << QString("%1 %2 %3").arg(id).arg(type, QFileInfo(path).fileName());
            if (QFileInfo(path).fileName() == refused)
                return FileFailure{"Error creating file in sub SaveResItemToDisk."};
            return test::WriteFile(path, type.toLatin1()) ? FileResult<>() : FileFailure{"not written"};
        };
        services.CurrentFolder = &QDir::currentPath;
        QDir::setCurrent(dir.path());
        frmBitmap w(services);

        dialogs.answer(out.path());
        boxes.answer(vbOK);
        QTest::mouseClick(w.cmdJpg, Qt::LeftButton);
        QCOMPARE(dialogs.shown.last().prompt, QStringLiteral("Select a folder in which to save the Jpeg.dll:"));
        // The library, id 104, is asked for before the include file, id 103, and both are asked
        // even when the first fails.
        QCOMPARE(asked, (QStringList{"104 CUSTOM jpeg.dll", "103 CUSTOM jpeg.bas"}));
        for (const char* name : {"jpeg.dll", "jpeg.bas"})
            QCOMPARE(QFile::exists(out.filePath(name)), name != refused);
        // One box either way: the first failure is reported and no success is claimed, and the
        // message names the library's path.
        QCOMPARE(boxes.shown.size(), 1);
        if (refused.isEmpty()) {
            QCOMPARE(boxes.lastText(), "Image DLL saved as " + out.filePath("jpeg.dll"));
            QCOMPARE(boxes.shown.last().style, int(vbOKOnly));
        } else {
            QCOMPARE(boxes.lastText(), QStringLiteral("Error creating file in sub SaveResItemToDisk."));
            QCOMPARE(boxes.shown.last().style, int(vbCritical));
        }

        // A cancelled folder browser makes no service call.
        dialogs.answer("");  // a cancelled browser writes nothing
        QTest::mouseClick(w.cmdJpg, Qt::LeftButton);
        QCOMPARE(asked.size(), 2);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    void savingCopies()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        const CopyStage stage;
        const QTemporaryDir &pics = stage.pics, &out = stage.out;
        const QString& source = stage.source;
        const QByteArray& original = stage.original;
        auto w = Open(pics.path());

        // An empty save answer is reported as an error, and the dialog offers the five picture
        // extensions.
        dialogs.answer("");
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), QStringLiteral("Error saving file!"));
        QCOMPARE(dialogs.shown.last().filter, QStringLiteral("Image Files |*.bmp;*.jpg;*.gif;*.emf;*.wmf;"));

        const QString copy = out.filePath("copy.bmp");
        dialogs.answer(copy);
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), "Image has been saved as " + copy);
        QCOMPARE(boxes.shown.last().style, int(vbOKOnly));
        // A plain copy is byte for byte the same as the source.
        QCOMPARE(test::ReadFile(copy), test::ReadFile(source));

        QTest::mouseClick(w->chk256, Qt::LeftButton);
        const QString small = out.filePath("small.bmp");
        dialogs.answer(small);
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), "Image has been saved in Windows default 256-color format as " + small);
        const QByteArray written = test::ReadFile(small);
        // The 256-colour copy is written with the 1078-byte pixel offset of an 8-bit bitmap and
        // keeps 30 by 20.
        QCOMPARE(qFromLittleEndian<quint32>(written.constData() + 10), 1078u);
        QCOMPARE(QImage(small).size(), QSize(30, 20));

        // Neither save changed the source file.
        QCOMPARE(test::ReadFile(source), original);
        QVERIFY(boxes.unexpected.isEmpty());
    }

    // The copy and the conversion report their own failures in their own words, and nothing is
    // then said saved; a copy over the previewed file itself leaves it as it was.
    void savingCopiesFails()
    {
        test::ScriptedMsgBox boxes;
        test::ScriptedFileDialog dialogs;
        const CopyStage stage;
        const QTemporaryDir &pics = stage.pics, &out = stage.out;
        const QString& source = stage.source;
        const QByteArray& original = stage.original;
        auto w = Open(pics.path());

        // A copy into a missing folder gives one information box titled Error naming the source
        // file, and no success box follows.
        dialogs.answer(out.filePath("none/x.bmp"));
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.lastText(), "Error occurred copying file.\r\n" + source);
        QCOMPARE(boxes.shown.last().style, int(vbInformation));
        QCOMPARE(boxes.shown.last().title, QStringLiteral("Error"));

        // Copying the previewed file onto itself is reported as saved, and the file keeps its
        // bytes.
        dialogs.answer(source);
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.lastText(), "Image has been saved as " + source);
        QCOMPARE(test::ReadFile(source), original);

        // A file that is no picture is previewed as nothing, copied, and then fails to convert.
        QVERIFY(test::WriteFile(pics.filePath("text.bmp"), "no picture"));
        // The folder is opened again so text.bmp is listed; it sorts after sky.bmp at row 1.
        w->findChild<FolderLists*>()->OpenFolder(pics.path());
        w->File1->setCurrentRow(1);
        QCOMPARE(w->PreviewPath(), pics.filePath("text.bmp"));
        QTest::mouseClick(w->chk256, Qt::LeftButton);
        dialogs.answer(out.filePath("text.bmp"));
        boxes.answer(vbOK);
        QTest::mouseClick(w->cmdCopy, Qt::LeftButton);
        // Only one box is added, the conversion failure; the copy was made, so the output holds
        // the source's raw bytes.
        QCOMPARE(boxes.shown.size(), 3);
        QCOMPARE(boxes.lastText(), QStringLiteral("Error saving bitmap."));
        QCOMPARE(boxes.shown.last().style, int(vbCritical));
        QCOMPARE(test::ReadFile(out.filePath("text.bmp")), QByteArray("no picture"));
        QVERIFY(boxes.unexpected.isEmpty());
    }
};

QM_TEST_MAIN(tst_frmBitmap)
#include "tst_frmBitmap.moc"
