// The icon editor window, driven through its controls' names with scripted dialogs: drawing,
// the close question, opening icons from icon files and libraries, taking a bitmap area, saving
// and putting the icon into a copy of the run-time engine.
#include "TestEnv.h"

#include "imaging/IconFile.h"
#include "imaging/PictureBox.h"
#include "imaging/dlgBmp.h"
#include "imaging/frmIcon.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>

using namespace qm;

namespace {

// The fixtures folder comes from the QM_FIXTURES macro and the name is appended after a slash, so
// "several.ico" becomes "<fixtures>/several.ico".
QString Fixture(const QString& name)
{
    return QStringLiteral(QM_FIXTURES "/") + name;
}

// A view point inside cell (x, y) of the magnified view.
QPoint Cell(int x, int y)
{
    // Each cell is 10 view pixels wide, and the +5 lands in its middle: cell (4, 7) becomes (45,
    // 75). opensEmpty finds grid colour at x 20 and a plain cell at x 15, so a midpoint stays
    // clear of the lines.
    return {10 * x + 5, 10 * y + 5};
}

// The event goes straight to the widget with sendEvent, so it is handled before this returns.
// button is the button that changes, and buttons is the set held after the event.
void Mouse(QWidget* w, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint at)
{
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

// The release reports no buttons held, because it is the button being let go. Both events land on
// the same point.
void Click(QWidget* w, QPoint at, Qt::MouseButton button = Qt::LeftButton)
{
    Mouse(w, QEvent::MouseButtonPress, button, button, at);
    Mouse(w, QEvent::MouseButtonRelease, button, Qt::NoButton, at);
}

// The drag has exactly one move, so the widget sees only the two ends and never any points in
// between.
void Drag(QWidget* w, QPoint from, QPoint to)
{
    Mouse(w, QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, from);
    Mouse(w, QEvent::MouseMove, Qt::NoButton, Qt::LeftButton, to);
    Mouse(w, QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, to);
}

// Reads the model's icon rather than any painted view, so a check does not depend on magnification
// or grid lines.
QRgb IconPixel(const frmIcon& w, int x, int y)
{
    return w.Model().Icon.Pixel(x, y);
}

} // namespace

// init builds a fresh window, message-box script and file-dialog script before each test function.
// cleanup then fails the test if a box or dialog appeared that nothing had answered.
class tst_frmIcon : public QObject {
    Q_OBJECT

    QTemporaryDir data;
    // These are unique_ptrs so that init and cleanup can create and destroy them for every test.
    std::unique_ptr<frmIcon> w;
    std::unique_ptr<test::ScriptedMsgBox> boxes;
    std::unique_ptr<test::ScriptedFileDialog> dialogs;

    // The editor writes this file after an icon is opened or chosen. It sits in the temporary
    // folder that init hands to the editor through IconEditorServices.
    QString TempIcon() const { return data.filePath("temp.ico"); }
    // Controls are found by object name. findChild returns null for an unknown name, so a misspelt
    // name fails at the first use of the pointer.
    PictureBox* Picture(const QString& name) const { return w->findChild<PictureBox*>(name); }
    QAction* Action(const QString& name) const { return w->findChild<QAction*>(name); }

    // Opens a file through the open dialog.
    void Open(const QString& command, const QString& path)
    {
        // The answer is queued before the trigger because the dialog opens inside the triggered
        // slot. An empty path stands for a cancelled dialog, as browsingALibrary uses it.
        dialogs->answer(path);
        Action(command)->trigger();
    }

    // Closing: true when the window closed.
    bool Close(int answer = 0)
    {
        // An answer of 0 queues nothing, for closes where no question should appear. If a question
        // does appear, it is recorded as unexpected and cleanup fails.
        if (answer)
            boxes->answer(answer);
        // close() returns false when the window refuses to close, for example on a Cancel to the
        // save question.
        return w->close();
    }

private slots:
    // The lambda captures this, so the temporary folder's path is read each time the editor asks
    // for it. QDir::currentPath is passed as the second service.
    void init()
    {
        boxes = std::make_unique<test::ScriptedMsgBox>();
        dialogs = std::make_unique<test::ScriptedFileDialog>();
        w = std::make_unique<frmIcon>(IconEditorServices{[this] { return data.path(); }, &QDir::currentPath});
        w->show();
    }
    void cleanup()
    {
        // Any box shown without a queued answer, or any dialog opened without one, fails the test
        // here.
        QVERIFY(boxes->unexpected.isEmpty());
        QCOMPARE(dialogs->unexpected, 0);
        // The window is destroyed first, while the scripted boxes and dialogs still exist.
        w.reset();
        dialogs.reset();
        boxes.reset();
        // NoBmpInstructions is a global that some tests set, so it is reset here to keep it from
        // reaching the next test.
        QFile::remove(TempIcon());
        NoBmpInstructions = false;
    }

    void opensEmpty()
    {
        // A fresh window has nothing to undo and no runtime copy to make, although runtimeicon is
        // already on. Paint mode is checked and the library buttons are hidden.
        QCOMPARE(w->windowTitle(), QStringLiteral("Icon Quillmere"));
        QVERIFY(!Action("und")->isEnabled());
        QVERIFY(!Action("undo")->isEnabled());
        QVERIFY(!Action("runtime")->isEnabled());
        QVERIFY(Action("runtimeicon")->isEnabled());
        QVERIFY(Action("paint")->isChecked());
        for (const char* name : {"cmdIcon(0)", "cmdIcon(1)", "cmdChoose"})
            QVERIFY(!w->findChild<QPushButton*>(name)->isVisible());
        // Picture2(12) has the red background that drawingAndTheCloseQuestion later sees copied
        // into Picture5.
        QCOMPARE(Picture("Picture3")->size(), QSize(321, 321));
        QCOMPARE(Picture("Picture2(12)")->Background(), QColor(255, 0, 0));
        // By Cell's layout, (15, 15) lies inside cell (1, 1), and (20, 15) lies on the line
        // between cells 1 and 2.
        QCOMPARE(Picture("Picture3")->Picture().pixel(15, 15), TransparentColor);
        QCOMPARE(Picture("Picture3")->Picture().pixel(20, 15), GridColor);
        QVERIFY(Close());  // nothing to save
    }

    void drawingAndTheCloseQuestion()
    {
        // Clicking swatch 12 makes it current, and Picture5 takes its background. A click on cell
        // (4, 7) paints the model, and Picture1, which holds the icon at one pixel per cell, shows
        // the same pixel.
        Click(Picture("Picture2(12)"), {3, 3});
        QCOMPARE(Picture("Picture5")->Background(), QColor(255, 0, 0));
        Click(Picture("Picture3"), Cell(4, 7));
        QCOMPARE(IconPixel(*w, 4, 7), IconPalette[12]);
        QCOMPARE(Picture("Picture1")->Picture().pixel(4, 7), IconPalette[12]);
        QVERIFY(Action("und")->isEnabled());
        QVERIFY(Action("runtime")->isEnabled());

        // Cancel keeps the window open. The question is shown as Yes/No/Cancel with the
        // exclamation icon.
        QVERIFY(!Close(vbCancel));
        QCOMPARE(boxes->lastText(), QStringLiteral("Save icon?"));
        QCOMPARE(boxes->shown.last().style, vbYesNoCancel + vbExclamation);
        // Yes leads to the save dialog. Its empty answer cancels the save, so the close is still
        // refused, and No then closes without saving.
        dialogs->answer("");  // Yes, then the save dialog is cancelled: still open
        QVERIFY(!Close(vbYes));
        QVERIFY(Close(vbNo));
    }

    // Transforms and undo mark the icon, so the close question asks.
    void transformsThroughMenusAndButtons()
    {
        // mnuFileNew clears the modified flag and undo brings back the painted (0, 0). The
        // transforms then move that pixel: flHor sends it to (31, 0), down to (31, 1), and rotate
        // maps (x, y) to (31 - y, x), which gives (30, 31).
        Click(Picture("Picture2(9)"), {1, 1});
        Click(Picture("Picture3"), Cell(0, 0));
        Action("mnuFileNew")->trigger();
        QVERIFY(!w->Model().IconModified);
        Action("undo")->trigger();
        QCOMPARE(IconPixel(*w, 0, 0), IconPalette[9]);
        Action("flHor")->trigger();
        QCOMPARE(IconPixel(*w, 31, 0), IconPalette[9]);
        Action("down")->trigger();
        QCOMPARE(IconPixel(*w, 31, 1), IconPalette[9]);
        Action("rotate")->trigger();
        QCOMPARE(IconPixel(*w, 30, 31), IconPalette[9]);
        // und takes back only the last transform, rotate, so the pixel is back at (31, 1).
        Action("und")->trigger();
        QCOMPARE(IconPixel(*w, 31, 1), IconPalette[9]);
        QVERIFY(!Close(vbCancel));
        QVERIFY(Close(vbNo));
    }

    // A transform leaves Undo as it was: off in a fresh window, on once a click on the view made a change.
    void transformsLeaveUndoAsItWas()
    {
        // On a fresh window none of the eight transforms switches on und, undo or runtime.
        // QVERIFY2 names the failing transform in its message.
        for (const char* transform : {"flHor", "flVer", "Rotat", "up", "down", "right", "left", "rotate"}) {
            Action(transform)->trigger();
            QVERIFY2(!Action("und")->isEnabled(), transform);
            QVERIFY2(!Action("undo")->isEnabled(), transform);
            QVERIFY2(!Action("runtime")->isEnabled(), transform);
        }
        // Once a click has made a change, Undo is on, and a following transform keeps it on.
        Click(Picture("Picture3"), Cell(2, 2));
        Action("flHor")->trigger();
        QVERIFY(Action("und")->isEnabled());
        QVERIFY(Action("undo")->isEnabled());
        QVERIFY(Close(vbNo));
    }

    void changeAllAndEyedropper()
    {
        // Yellow (swatch 14) is painted at cell (1, 1). change turns off paint mode, so the next
        // click on the view replaces every pixel of the clicked colour.
        Click(Picture("Picture2(14)"), {1, 1});
        Click(Picture("Picture3"), Cell(1, 1));
        Action("change")->trigger();
        QVERIFY(!Action("paint")->isChecked());
        Click(Picture("Picture4"), {1, 1});  // transparent becomes current
        Click(Picture("Picture3"), Cell(1, 1));  // every yellow pixel becomes transparent
        // Once the only yellow pixel is transparent, the icon equals a default IconImage. That
        // matches other tests, which treat IconImage() as the wholly transparent icon.
        QCOMPARE(w->Model().Icon, IconImage());
        // A right click on the view takes the colour under it as current. Cell (9, 9) was never
        // painted, so that colour is transparent.
        Click(Picture("Picture3"), Cell(9, 9), Qt::RightButton);
        QCOMPARE(w->Model().CurrentColor, TransparentColor);
        QVERIFY(Close(vbNo));
    }

    // A press of any button on a palette swatch chooses its colour; only a click of the left
    // button, let go over it, chooses the transparent one.
    void choosingAColour_data()
    {
        // release is where the button is let go. (-30, 1) lies to the left of the swatch, outside
        // it.
        QTest::addColumn<QString>("swatch");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<QPoint>("release");
        QTest::addColumn<bool>("chosen");
        QTest::newRow("palette, right press") << "Picture2(12)" << Qt::RightButton << QPoint(1, 1) << true;
        QTest::newRow("palette, middle press") << "Picture2(12)" << Qt::MiddleButton << QPoint(1, 1) << true;
        QTest::newRow("transparent, left click") << "Picture4" << Qt::LeftButton << QPoint(1, 1) << true;
        QTest::newRow("transparent, right click") << "Picture4" << Qt::RightButton << QPoint(1, 1) << false;
        QTest::newRow("transparent, middle click") << "Picture4" << Qt::MiddleButton << QPoint(1, 1) << false;
        QTest::newRow("transparent, let go outside") << "Picture4" << Qt::LeftButton << QPoint(-30, 1) << false;
    }
    void choosingAColour()
    {
        QFETCH(QString, swatch);
        QFETCH(Qt::MouseButton, button);
        QFETCH(QPoint, release);
        QFETCH(bool, chosen);
        // Swatch 14 is made current first, so "before" is yellow and differs from both red and
        // transparent. An unchosen swatch is then visible as no change.
        Click(Picture("Picture2(14)"), {1, 1});
        const QRgb before = w->Model().CurrentColor;
        // Press and release are sent separately rather than through Click, so the release can
        // happen at a different point from the press.
        Mouse(Picture(swatch), QEvent::MouseButtonPress, button, button, {1, 1});
        Mouse(Picture(swatch), QEvent::MouseButtonRelease, button, Qt::NoButton, release);
        const QRgb colour = swatch == "Picture4" ? TransparentColor : IconPalette[12];
        QCOMPARE(w->Model().CurrentColor, chosen ? colour : before);
        // In every row ShownColor follows CurrentColor: both change, or neither does.
        QCOMPARE(w->Model().ShownColor, chosen ? colour : before);
    }

    void instructions()
    {
        // abo shows one information box titled with the window's name. Its text holds four
        // blank-line breaks, so it has five paragraphs.
        boxes->answer(vbOK);
        Action("abo")->trigger();
        QCOMPARE(boxes->shown.last().title, QStringLiteral("Icon Quillmere"));
        QCOMPARE(boxes->shown.last().icon(), int(vbInformation));
        QVERIFY(boxes->lastText().startsWith("Choose an icon file, or extract an icon from an exe, dll or icl.  "));
        QCOMPARE(boxes->lastText().count("\r\n\r\n"), 4);
    }

    void openingAnIconFile()
    {
        // The open dialog defaults to ICO. After the icon loads, TempIcon holds the icon's file
        // bytes and the icon counts as modified.
        Open("op", Fixture("several.ico"));
        QCOMPARE(dialogs->shown.last().defaultExt, QStringLiteral("ICO"));
        QCOMPARE(IconPixel(*w, 5, 5), IconPalette[12]);
        QCOMPARE(IconPixel(*w, 0, 5), TransparentColor);
        QVERIFY(!w->findChild<QPushButton*>("cmdChoose")->isVisible());
        QCOMPARE(test::ReadFile(TempIcon()), IconFileBytes(w->Model().Icon));
        QVERIFY(w->Model().IconModified);
        // Undo restores the state before the open, which is the blank icon. A second und brings
        // the opened icon back, so und swaps between the current state and the one kept.
        Action("und")->trigger();
        QCOMPARE(w->Model().Icon, IconImage());
        Action("und")->trigger();
        QCOMPARE(IconPixel(*w, 5, 5), IconPalette[12]);
        QVERIFY(Close(vbNo));
        // The temporary icon is already gone here, before cleanup runs, so closing the window
        // removed it.
        QVERIFY(!QFile::exists(TempIcon()));
    }

    void browsingALibrary()
    {
        // An empty answer cancels the bitmap dialog. No box or dialog follows, and the icon is
        // untouched.
        Open("openBitmap", "");  // cancelled: nothing happens
        Open("op", Fixture("icons.dll"));
        QCOMPARE(IconPixel(*w, 9, 9), IconPalette[12]);
        auto* previous = w->findChild<QPushButton*>("cmdIcon(0)");
        auto* next = w->findChild<QPushButton*>("cmdIcon(1)");
        // The first icon of the library is shown: Previous is visible but off, and Next is on.
        // Four clicks on Next reach the last icon, where Next turns off.
        QVERIFY(previous->isVisible() && !previous->isEnabled() && next->isEnabled());
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(!next->isEnabled() && previous->isEnabled());
        // picOrig previews the icon that Next reached, but the edited icon changes only when
        // cmdChoose is pressed.
        QCOMPARE(Picture("picOrig")->Picture().pixel(9, 9), IconPalette[15]);
        QCOMPARE(IconPixel(*w, 9, 9), IconPalette[12]);  // not chosen yet
        QTest::mouseClick(w->findChild<QPushButton*>("cmdChoose"), Qt::LeftButton);
        QCOMPARE(IconPixel(*w, 9, 9), IconPalette[15]);
        QCOMPARE(IconPixel(*w, 0, 0), TransparentColor);
        // Choosing rewrites TempIcon with the chosen icon, and und goes back to the icon shown
        // before the choice.
        QCOMPARE(test::ReadFile(TempIcon()), IconFileBytes(w->Model().Icon));
        Action("und")->trigger();
        QCOMPARE(IconPixel(*w, 9, 9), IconPalette[12]);
        QVERIFY(Close(vbNo));
    }

    // An icon that can no longer be read (its file changed after the open) shows nothing, and
    // choosing it gives the wholly transparent icon, which Undo takes back.
    void choosingAnIconThatCannotBeRead()
    {
        // The library is copied into a folder of its own so it can be overwritten after the open.
        QTemporaryDir dir;
        const QString library = dir.filePath("icons.dll");
        QVERIFY(QFile::copy(Fixture("icons.dll"), library));
        Open("op", library);
        const IconImage opened = w->Model().Icon;
        // With the file spoiled, moving to the next icon has to read it again, and the read fails.
        // picOrig is left with a null picture.
        QVERIFY(test::WriteFile(library, "gone"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdIcon(1)"), Qt::LeftButton);
        QVERIFY(Picture("picOrig")->Picture().isNull());
        QTest::mouseClick(w->findChild<QPushButton*>("cmdChoose"), Qt::LeftButton);
        QCOMPARE(w->Model().Icon, IconImage());
        // Even the failed choice writes TempIcon, here with the bytes of the blank icon.
        QCOMPARE(test::ReadFile(TempIcon()), IconFileBytes(IconImage()));
        Action("und")->trigger();
        QCOMPARE(w->Model().Icon, opened);
        QVERIFY(Close(vbNo));
    }

    // After a save, choosing another icon of the file and dragging over a bitmap leave the icon
    // saved; only the right click that accepts the area marks it unsaved.
    void onlyTheAcceptedAreaMarksTheIcon()
    {
        // A 40 by 40 blue bitmap is made for dragging from. Setting NoBmpInstructions keeps the
        // dlgBmp instructions from opening, so no modal needs scripting.
        QTemporaryDir dir;
        QImage picture(40, 40, QImage::Format_RGB32);
        picture.fill(qRgb(0, 0, 255));
        const QString bitmap = dir.filePath("blue.bmp");
        QVERIFY(picture.save(bitmap));
        NoBmpInstructions = true;

        Open("op", Fixture("icons.dll"));
        // Filter 1 is the first entry of the filter string that savingAsIconAndBitmap checks,
        // "Icons (*.ico)".
        dialogs->answer(dir.filePath("saved.ico"), 1);
        Action("sva")->trigger();
        QVERIFY(!w->Model().IconModified);
        // After the save, choosing another icon of the library leaves the modified flag off.
        QTest::mouseClick(w->findChild<QPushButton*>("cmdIcon(1)"), Qt::LeftButton);
        QTest::mouseClick(w->findChild<QPushButton*>("cmdChoose"), Qt::LeftButton);
        QVERIFY(!w->Model().IconModified);

        Open("openBitmap", bitmap);
        // The drag already copies the blue area into the icon, mapped to swatch 9, but it does not
        // mark the icon. Only the right click that accepts the area does.
        Drag(Picture("picBmp"), {0, 0}, {20, 20});
        QCOMPARE(IconPixel(*w, 5, 5), IconPalette[9]);
        QVERIFY(!w->Model().IconModified);
        Click(Picture("picBmp"), {5, 5}, Qt::RightButton);
        QVERIFY(w->Model().IconModified);
        QVERIFY(Close(vbNo));
    }

    void unreadableFilesLeaveTheIcon()
    {
        // A painted pixel gives "before" content to compare against. The icon file is cut to its
        // first 40 bytes, which makes it unreadable.
        Click(Picture("Picture3"), Cell(2, 2));
        const IconImage before = w->Model().Icon;
        QTemporaryDir dir;
        const QString bad = dir.filePath("cut.ico");
        QVERIFY(test::WriteFile(bad, test::ReadFile(Fixture("several.ico")).left(40)));
        boxes->answer(vbOK);
        Open("op", bad);
        // The failure shows a critical box that names the path. The icon stays as it was, and no
        // temporary icon is written.
        QCOMPARE(boxes->shown.last().icon(), int(vbCritical));
        QVERIFY(boxes->lastText().contains(bad));
        QCOMPARE(w->Model().Icon, before);
        QVERIFY(!QFile::exists(TempIcon()));

        // Neither a picture nor one of 100,000 by 100,000 pixels is taken.
        const QString huge = dir.filePath("huge.bmp");
        // The header is written as raw bytes because QImage cannot make a picture that large.
        QFile h(huge);
        QVERIFY(h.open(QIODevice::WriteOnly));
        h.write(QByteArray::fromHex("424d36000000000000003600000028000000a0860100a086010001001800000000000000000000000000"
                                    "0000000000000000000000"));
        h.close();
        // The cut icon file and the huge bitmap are both refused by openBitmap with the same
        // message, and picBmp stays hidden.
        for (const QString& picture : {bad, huge}) {
            boxes->answer(vbOK);
            Open("openBitmap", picture);
            QCOMPARE(boxes->lastText(), "The picture " + picture + " could not be loaded.");
        }
        QCOMPARE(w->Model().Icon, before);
        QVERIFY(!Picture("picBmp")->isVisible());
        QVERIFY(Close(vbNo));
    }

    void takingABitmapArea()
    {
        QTemporaryDir dir;
        // The picture is 100 by 60 white with a 20 by 20 square at its top left. The square's
        // colour is close enough to red to become swatch 12.
        QImage picture(100, 60, QImage::Format_RGB32);
        picture.fill(qRgb(255, 255, 255));
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                picture.setPixel(x, y, qRgb(250, 5, 5));  // nearly light red
        const QString path = dir.filePath("picture.bmp");
        QVERIFY(picture.save(path));

        bool upAfterEscape = false;
        // OnModal runs the lambda when a dlgBmp opens. Escape leaves it up, and checking chkAgain
        // before OK is what sets NoBmpInstructions, which is checked after the open.
        test::OnModal<dlgBmp>([&upAfterEscape](dlgBmp* d) {
            // With only OK, Esc does nothing, as in the other windows without a cancel button.
            QTest::keyClick(d, Qt::Key_Escape);
            upAfterEscape = d->isVisible();
            d->chkAgain->setChecked(true);
            QTest::mouseClick(d->OKButton, Qt::LeftButton);
        });
        Open("openBitmap", path);
        QVERIFY(upAfterEscape);
        QVERIFY(NoBmpInstructions);
        PictureBox* bmp = Picture("picBmp");
        QVERIFY(bmp->isVisible());
        // The bitmap is shown in exactly the place of the magnified view, with the same geometry.
        QCOMPARE(bmp->geometry(), Picture("Picture3")->geometry());

        // A 40 by 40 area is taken into 32 cells, so the square's 20 pixels fill cells 0 to 15.
        // Cell (3, 3) is red and cell (20, 20) is white, which is swatch 15.
        Drag(bmp, {0, 0}, {40, 40});  // twice the red square: its top-left quarter is red
        QCOMPARE(IconPixel(*w, 3, 3), IconPalette[12]);
        QCOMPARE(IconPixel(*w, 20, 20), IconPalette[15]);
        // Dragging from right to left mirrors the area, so the red now lies at the right: cell 28
        // is 3 cells from the right edge and is red.
        Drag(bmp, {40, 0}, {0, 40});  // right to left: mirrored
        QCOMPARE(IconPixel(*w, 28, 3), IconPalette[12]);
        QCOMPARE(IconPixel(*w, 3, 3), IconPalette[15]);
        // The area runs past the picture's 100 by 60 pixels, and the part outside it becomes
        // transparent cells.
        Drag(bmp, {90, 40}, {130, 80});  // beyond the picture: transparent
        QCOMPARE(IconPixel(*w, 31, 31), TransparentColor);
        // The right click accepts the area: picBmp hides, and the icon is marked modified.
        Click(bmp, {5, 5}, Qt::RightButton);
        QVERIFY(!bmp->isVisible());
        QVERIFY(w->Model().IconModified);

        // NoBmpInstructions is now set, so no dlgBmp opens, and the bitmap shows straight away.
        Open("openBitmap", path);  // the instructions stay away
        QVERIFY(bmp->isVisible());
        QVERIFY(Close(vbNo));
    }

    void savingAsIconAndBitmap()
    {
        // Swatch 10 is painted at cell (6, 6), so the saved files have a known pixel to check.
        Click(Picture("Picture2(10)"), {1, 1});
        Click(Picture("Picture3"), Cell(6, 6));
        QTemporaryDir dir;

        // The chosen filter gives the type, whatever the name's ending.
        dialogs->answer(dir.filePath("green"), 2);
        Action("sva")->trigger();
        const QImage bitmap(dir.filePath("green"), "BMP");
        QCOMPARE(bitmap.size(), QSize(32, 32));
        QCOMPARE(bitmap.pixel(6, 6), IconPalette[10]);
        QCOMPARE(bitmap.pixel(0, 0), qRgb(255, 238, 170));
        QVERIFY(!w->Model().IconModified);

        // Filter 1 writes icon bytes even though the name ends in .bmp.
        dialogs->answer(dir.filePath("green.bmp"), 1);
        Action("save")->trigger();
        QCOMPARE(test::ReadFile(dir.filePath("green.bmp")), IconFileBytes(w->Model().Icon));

        // With no filter index answered, the save writes an icon. Qt's own reader sees the
        // transparent cell as alpha 0.
        dialogs->answer(dir.filePath("green.ico"));
        Action("save")->trigger();
        QCOMPARE(dialogs->shown.last().filter, QStringLiteral("Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp"));
        QCOMPARE(test::ReadFile(dir.filePath("green.ico")), IconFileBytes(w->Model().Icon));
        const QImage icon(dir.filePath("green.ico"));  // Qt's own reader
        QCOMPARE(icon.pixel(6, 6), IconPalette[10]);
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);

        // A failed save ends without a message and leaves the icon unsaved, as a cancelled one
        // does, in both types; the close question's Yes then keeps the window open.
        Click(Picture("Picture3"), Cell(7, 7));
        // The folder "none" does not exist, so the save fails with both filters. No box appears,
        // and the icon stays modified.
        for (int type : {1, 2}) {
            dialogs->answer(dir.filePath("none/green.ico"), type);
            Action("sva")->trigger();
            QVERIFY(boxes->shown.isEmpty());
            QVERIFY(w->Model().IconModified);
        }
        // The close question is the only box of the whole test, and Yes followed by a failed save
        // keeps the window open.
        dialogs->answer(dir.filePath("none/green.ico"));
        QVERIFY(!Close(vbYes));
        QCOMPARE(boxes->shown.size(), 1);

        // The close question's Yes saves successfully here, so the window closes.
        dialogs->answer(dir.filePath("green.ico"));  // the close question's Yes saves
        QVERIFY(Close(vbYes));
    }

    void runtimeEngineCopy()
    {
        // Swatch 13 is painted at cell (0, 31). The engine is 30000 bytes of 'E', so any unchanged
        // byte is easy to tell apart.
        Click(Picture("Picture2(13)"), {1, 1});
        Click(Picture("Picture3"), Cell(0, 31));
        QTemporaryDir dir;
        const QString engine = dir.filePath("prog.exe");
        QVERIFY(test::WriteFile(engine, QByteArray(30000, 'E')));

        dialogs->answer(engine);
        boxes->answer(vbOK);
        // The runtime copy keeps the file's size and replaces 745 bytes starting at 21663 with the
        // icon file's bytes from 21 on. 21663 + 745 = 22408, and every byte from there to the end
        // is still 'E'.
        Action("runtime")->trigger();
        QCOMPARE(dialogs->shown.last().filter, QStringLiteral("Runtime engine|*.exe"));
        QCOMPARE(boxes->lastText(), "Current Icon has been included in copy of runtime engine named " + engine);
        QCOMPARE(boxes->shown.last().style, int(vbOKOnly));
        const QByteArray patched = test::ReadFile(engine);
        QCOMPARE(patched.size(), 30000);
        QCOMPARE(patched.mid(21663, 745), IconFileBytes(w->Model().Icon).mid(21));
        QCOMPARE(patched.mid(22408), QByteArray(30000 - 22408, 'E'));

        // A name that holds no file yet gets a new file: zero bytes up to the icon's place, then the icon.
        const QString fresh = dir.filePath("new.exe");
        boxes->answer(vbOK);
        dialogs->answer(fresh);
        Action("runtimeicon")->trigger();
        QCOMPARE(boxes->lastText(), "Current Icon has been included in copy of runtime engine named " + fresh);
        QCOMPARE(boxes->shown.last().style, int(vbOKOnly));
        const QByteArray made = test::ReadFile(fresh);
        QCOMPARE(made.size(), 22408);
        QCOMPARE(made.left(21663), QByteArray(21663, '\0'));
        QCOMPARE(made.mid(21663), IconFileBytes(w->Model().Icon).mid(21));
        QVERIFY(Close(vbNo));
    }

    // An error of the run-time engine command is shown as its description alone and ends the
    // command: here the temporary icon file has no folder to go into.
    void runtimeEngineCopyFails()
    {
        // A separate editor is given a temporary folder that does not exist, so writing its
        // temporary icon fails. The test expects a single critical box, and the engine is left
        // byte for byte.
        QTemporaryDir dir;
        const QString missing = dir.filePath("missing");
        frmIcon editor(IconEditorServices{[missing] { return missing; }, &QDir::currentPath});
        const QString engine = dir.filePath("prog.exe");
        QVERIFY(test::WriteFile(engine, QByteArray(30000, 'E')));
        dialogs->answer(engine);
        boxes->answer(vbOK);
        editor.runtimeicon->trigger();
        // The expected message comes from making the same write directly, so the test does not
        // depend on the error's wording.
        const FileResult<> expected = WriteIconFile(QDir(missing).filePath("temp.ico"), IconImage());
        QVERIFY(!expected);
        QCOMPARE(boxes->shown.size(), 1);
        QCOMPARE(boxes->lastText(), expected.error());
        QCOMPARE(boxes->shown.last().style, int(vbCritical));
        QCOMPARE(test::ReadFile(engine), QByteArray(30000, 'E'));
    }
};

QM_TEST_MAIN(tst_frmIcon)
#include "tst_frmIcon.moc"
