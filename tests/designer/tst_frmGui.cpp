// The design surface driven with the mouse on its drawing area: drawing every kind with an armed
// tool, selecting, moving and sizing on the grid, the lock, deleting, the close question, the menu
// strip, the status bar's panels, the grid's colours, a save-and-open round trip, reading form files
// (stacking, a failing record, the templates' look) and the window's colours on the controls.
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Options.h"
#include "core/ColorTable.h"
#include "designer/GuiFormFile.h"
#include "designer/GuiPictureBox.h"
#include "designer/dlgMenu.h"
#include "designer/frmColorDefault.h"
#include "designer/frmGui.h"
#include "designer/frmProp.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>

using namespace qm;

Q_DECLARE_METATYPE(qm::GuiKind)

namespace {

// Palette button of each kind's tool, in the kinds' order.
int ToolButton(GuiKind kind)
{
    constexpr int buttons[GuiKindCount] = {5, 4, 6, 7, 12, 13, 8, 9, 14, 11, 10, 18, 19, 20, 21};
    return buttons[int(kind)];
}

// Form-file text: "~" stands for the separator, "\n" for CR LF.
QByteArray FormText(QByteArray text)
{
    text.replace('~', '\xA0');
    text.replace("\n", "\r\n");
    return text;
}

// Pixels of `w` as it shows now, within `area`, that `match` accepts.
int CountPixels(QWidget* w, const QRect& area, const std::function<bool(const QColor&)>& match)
{
    const QImage image = w->grab().toImage();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += match(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool Dark(const QColor& c)
{
    return c.red() < 100 && c.green() < 100 && c.blue() < 100;
}

bool Reddish(const QColor& c)
{
    return c.red() > 180 && c.green() < 100 && c.blue() < 100;
}

} // namespace

class tst_frmGui : public QObject {
    Q_OBJECT

    std::unique_ptr<QMdiArea> area;
    QPointer<frmGui> gui;
    QStringList status;
    int saves = 0;
    bool saveSucceeds = true;
    QVector<bool> menuEditor;

    void Open(const GuiDesign& settings = GuiDesign())
    {
        area = std::make_unique<QMdiArea>();
        area->resize(1000, 800);
        area->show();
        status.clear();
        saves = 0;
        saveSucceeds = true;
        menuEditor.clear();
        DesignerServices services;
        services.setStatusText = [this](const QString& text) { status << text; };
        services.saveDesign = [this] {
            ++saves;
            return saveSucceeds;
        };
        services.enableMenuEditor = [this](bool on) { menuEditor << on; };
        gui = new frmGui(services, settings);
        area->addSubWindow(gui);
        gui->show();
    }
    QWidget* Base() const { return gui->picBase; }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mousePress(Base(), button, {}, at); }
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { QTest::mouseRelease(Base(), button, {}, at); }
    void Move(QPoint at) { QTest::mouseMove(Base(), at); }
    void Drag(QPoint from, QPoint to)
    {
        Press(from);
        Move(to);
        Release(to);
    }
    // Arms the tool of `kind` through its palette button and clicks (or drags) on the surface.
    void Draw(GuiKind kind, QPoint from, std::optional<QPoint> to = std::nullopt)
    {
        QVERIFY(gui->cmdTools_Click(ToolButton(kind)));
        Drag(from, to.value_or(from));
    }
    void CloseGui()
    {
        gui->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QWidget* Named(const QString& name) const { return Base()->findChild<QWidget*>(name); }
    // The window properties' OK with colour list `list` (0 foreground, 1 background) set to `color`.
    void WindowColor(int list, const QString& color)
    {
        test::OnModal<frmColorDefault>([&](frmColorDefault* dialog) {
            dialog->imgCombo[list]->setCurrentIndex(dialog->imgCombo[list]->findText(color));
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
        QVERIFY(gui->cmdTools_Click(15));
    }
    // The text a text box, text editor or list box shows.
    static QString TextOf(QWidget* w)
    {
        if (auto* line = qobject_cast<QLineEdit*>(w))
            return line->text();
        return static_cast<QPlainTextEdit*>(w)->toPlainText();
    }
    const GuiElement& Element(GuiKind kind, int index) const { return gui->Design().Element(kind, index); }

private slots:
    void initTestCase()
    {
        test::IsolateHome();
        TwipsPerPixelX = TwipsPerPixelY = 15;
    }
    void init()
    {
        CurrentOptions.QuitQuery = true;
    }
    void cleanup()
    {
        if (gui) {
            CurrentOptions.QuitQuery = false;
            gui->close();
        }
        area.reset();
    }

    void drawsEachKindWithItsDefaultSize_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("focus");
        const GuiKind unfocused[] = {GuiKind::StaticText, GuiKind::GroupBox, GuiKind::Trackbar,
                                     GuiKind::TabControl, GuiKind::ListView, GuiKind::TreeView};
        for (const GuiKindInfo& info : GuiKinds)
            QTest::newRow(info.arrayName) << info.kind << info.defaultWidthPx * 15
                                          << (info.defaultHeightPx ? info.defaultHeightPx * 15 : 280)
                                          << (std::find(std::begin(unfocused), std::end(unfocused), info.kind)
                                              == std::end(unfocused));
    }
    void drawsEachKindWithItsDefaultSize()
    {
        QFETCH(GuiKind, kind);
        QFETCH(int, width);
        QFETCH(int, height);
        QFETCH(bool, focus);
        Open();
        // A click without dragging: the grid point at or above-left of it, the default size.
        Draw(kind, QPoint(23, 37));
        QCOMPARE(gui->Design().Count(kind), 2);
        const GuiElement& e = Element(kind, 1);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), QRectF(300, 525, width, height));
        QVERIFY(e.Visible);
        QWidget* w = Named(QString("%1(1)").arg(KindInfo(kind).arrayName));
        QVERIFY(w);
        QVERIFY(w->isVisible());
        QCOMPARE(w->geometry(), QRect(20, 35, width / 15, height / 15));
        // The kinds that take the keyboard focus get it as they are drawn.
        QCOMPARE(gui->focusWidget() == w, focus);
        QVERIFY(gui->Design().guiChanged);
        // The tool draws one control only.
        QVERIFY(!gui->guiDrawing);
        Drag(QPoint(200, 200), QPoint(260, 260));
        QCOMPARE(gui->Design().Count(kind), 2);
    }

    // A creator that fails at a step, the window's font size being no number, leaves the control
    // created with what was set so far, and its last step, the focus, is never reached; a kind
    // that keeps the template's font takes the focus as ever.
    void aCreatorStoppedByTheFontGivesNoFocus_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<bool>("focus");
        QTest::newRow("button") << GuiKind::Button << false;
        QTest::newRow("combobox") << GuiKind::ComboBox << false;
        QTest::newRow("graphic box") << GuiKind::GraphicBox << false;
        QTest::newRow("bitmap button, the template's font") << GuiKind::BmpButton << true;
    }
    void aCreatorStoppedByTheFontGivesNoFocus()
    {
        QFETCH(GuiKind, kind);
        QFETCH(bool, focus);
        GuiDesign settings;
        settings.guiFont = "arial";
        settings.guiFontSize = "12x";
        Open(settings);
        Draw(kind, QPoint(23, 37));
        QCOMPARE(gui->Design().Count(kind), 2);
        QWidget* w = Named(QString("%1(1)").arg(KindInfo(kind).arrayName));
        QVERIFY(w && w->isVisible());
        QCOMPARE(gui->focusWidget() == w, focus);
    }

    // A left press on a designed control gives it the focus, so the release frames it; a group
    // box or a static text takes none.
    void aLeftPressGivesTheFocus_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<bool>("focus");
        QTest::newRow("button") << GuiKind::Button << true;
        QTest::newRow("text box") << GuiKind::TextBox << true;
        QTest::newRow("list view") << GuiKind::ListView << true;
        QTest::newRow("static text") << GuiKind::StaticText << false;
    }
    void aLeftPressGivesTheFocus()
    {
        QFETCH(GuiKind, kind);
        QFETCH(bool, focus);
        Open();
        Draw(kind, QPoint(20, 20));
        Draw(GuiKind::CheckBox, QPoint(300, 300));
        QWidget* pressed = Named(QString("%1(1)").arg(KindInfo(kind).arrayName));
        QWidget* drawnLast = Named("CheckBox(1)");
        QCOMPARE(gui->focusWidget(), drawnLast);
        QTest::mouseClick(Base(), Qt::LeftButton, {}, QPoint(30, 30));
        QCOMPARE(gui->focusWidget() == pressed, focus);
        QVERIFY(gui->Shape1->isVisible());  // and the release framed it
    }

    void rubberBand_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRectF>("rect");
        const GuiKind button = GuiKind::Button;
        const GuiKind combo = GuiKind::ComboBox;
        QTest::newRow("flat drag keeps its height") << button << true << QPoint(12, 11) << QPoint(112, 14)
                                                    << QRectF(150, 150, 1500, 0);
        QTest::newRow("up and left") << button << true << QPoint(100, 100) << QPoint(41, 52) << QRectF(600, 750, 900, 750);
        QTest::newRow("grid off keeps the pointer") << button << false << QPoint(12, 13) << QPoint(113, 54)
                                                     << QRectF(180, 195, 1515, 615);
        QTest::newRow("within 5 pixels is a click") << button << true << QPoint(10, 10) << QPoint(15, 15)
                                                     << QRectF(150, 150, 1200, 450);
        // A combobox clicked takes its template's height; dragged, the band's, low or high.
        QTest::newRow("combobox clicked") << combo << true << QPoint(10, 10) << QPoint(15, 15) << QRectF(150, 150, 1200, 280);
        QTest::newRow("combobox dragged low") << combo << false << QPoint(10, 10) << QPoint(110, 13)
                                              << QRectF(150, 150, 1500, 45);
        QTest::newRow("combobox dragged high") << combo << true << QPoint(10, 10) << QPoint(110, 60)
                                               << QRectF(150, 150, 1500, 750);
    }
    void rubberBand()
    {
        QFETCH(GuiKind, kind);
        QFETCH(bool, grid);
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRectF, rect);
        Open();
        gui->SetGridOn(grid);
        Draw(kind, from, to);
        const GuiElement& e = Element(kind, 1);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), rect);
        QCOMPARE(Named(QString("%1(1)").arg(KindInfo(kind).arrayName))->geometry(),
                 QRect(QPoint(int(rect.left()) / 15, int(rect.top()) / 15), QSize(int(rect.width()) / 15, int(rect.height()) / 15)));
    }

    void labelsCountTheIndex()
    {
        Open();
        for (int i = 0; i < 3; ++i) {
            Draw(GuiKind::Button, QPoint(10, 10 + 40 * i));
            Draw(GuiKind::StaticText, QPoint(200, 10 + 40 * i));
        }
        QCOMPARE(Element(GuiKind::Button, 3).Caption, QString("Button  3"));
        QCOMPARE(Element(GuiKind::StaticText, 3).Caption, QString("StaticText 3"));
        QCOMPARE(static_cast<QPushButton*>(Named("btnButton(3)"))->text(), QString("Button  3"));
    }

    void movesOnTheGridAndSelects()
    {
        Open();
        Draw(GuiKind::Button, QPoint(20, 20));
        Press(QPoint(30, 30));
        Move(QPoint(97, 61));
        // Grabbed 10 pixels in: the corner would be at 1305, 765 twips and goes to 1275, 750.
        QCOMPARE(status.last(), QString("X -  85    Y -  50"));
        Release(QPoint(97, 61));
        const GuiElement& e = Element(GuiKind::Button, 1);
        QCOMPARE(QPointF(e.Left, e.Top), QPointF(1275, 750));
        QCOMPARE(Named("btnButton(1)")->pos(), QPoint(85, 50));
        QVERIFY(gui->Shape1->isVisible() && gui->Shape2->isVisible());
        QCOMPARE(gui->Shape1->pos(), QPoint(165, 80));
        QCOMPARE(gui->Shape2->pos(), QPoint(76, 41));
        QVERIFY(gui->selControl == (GuiElementRef{GuiKind::Button, 1}));

        // A press on another control hides the handles; a release on the empty surface too.
        Press(QPoint(90, 55));
        QVERIFY(gui->Shape1->isHidden());
        Release(QPoint(90, 55));
        QVERIFY(gui->Shape1->isVisible());
        Press(QPoint(300, 300));
        Release(QPoint(300, 300));
        QVERIFY(gui->Shape1->isHidden() && gui->Shape2->isHidden());
    }

    void movingTakesAControlPastTheEdge()
    {
        Open();
        Draw(GuiKind::CheckBox, QPoint(10, 10));
        Drag(QPoint(12, 12), QPoint(1, 12));
        // 9 pixels left of the start: -15 twips, down to the grid line at -75.
        QCOMPARE(Element(GuiKind::CheckBox, 1).Left, -75.f);
        QCOMPARE(status.last(), QString("X - -5    Y -  10"));
    }

    // A selecting release brings the bottom-right handle to the front only: the top-left one keeps
    // its place, so a control stacked above it covers it and takes the press.
    void topLeftHandleKeepsItsPlaceInTheStack()
    {
        Open();
        Draw(GuiKind::Button, QPoint(20, 20));
        Draw(GuiKind::Button, QPoint(1, 1));
        Drag(QPoint(50, 40), QPoint(50, 40));
        QVERIFY(gui->Shape1->isVisible() && gui->Shape2->isVisible());
        const QObjectList& order = Base()->children();
        QVERIFY(order.indexOf(gui->Shape2) < order.indexOf(Named("btnButton(2)")));
        QCOMPARE(order.last(), gui->Shape1);
        Press(gui->Shape2->geometry().center());
        QVERIFY(gui->Shape1->isHidden() && gui->Shape2->isHidden());
        Move(QPoint(5, 5));
        Release(QPoint(5, 5));
        const GuiElement& e = Element(GuiKind::Button, 1);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), QRectF(300, 300, 1200, 450));
    }

    void lockStopsDraggingOnly()
    {
        Open();
        Draw(GuiKind::Button, QPoint(20, 20));
        gui->SetControlsLocked(true);
        status.clear();
        Drag(QPoint(30, 30), QPoint(90, 90));
        QCOMPARE(QPointF(Element(GuiKind::Button, 1).Left, Element(GuiKind::Button, 1).Top), QPointF(300, 300));
        QVERIFY(status.isEmpty());
        QCOMPARE(Named("btnButton(1)")->cursor().shape(), Qt::ForbiddenCursor);
        QVERIFY(gui->Shape1->isVisible());
        QCOMPARE(gui->Shape1->palette().color(QPalette::Window), QColor(255, 170, 170));
        // Nor do the handles size it.
        Drag(gui->Shape1->geometry().center(), QPoint(200, 200));
        QCOMPARE(Element(GuiKind::Button, 1).Width, 1200.f);
    }

    void bitmapButtonIsNeverSelected()
    {
        Open();
        Draw(GuiKind::Button, QPoint(20, 20));
        Draw(GuiKind::BmpButton, QPoint(200, 20));
        Drag(QPoint(30, 30), QPoint(30, 30));
        QVERIFY(gui->Shape1->isVisible());
        Drag(QPoint(210, 30), QPoint(210, 30));
        QVERIFY(gui->Shape1->isHidden() && gui->Shape2->isHidden());
    }

    void sizingHandles_data()
    {
        QTest::addColumn<bool>("grid");
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<int>("handle");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<QString>("text");
        // The button stands at 300, 300 twips, 1200 by 450: Shape1 at 100, 50 px, Shape2 at 11, 11 px.
        QTest::newRow("bottom-right snaps the size") << true << GuiKind::Button << 1 << QPoint(127, 66)
                                                     << QRectF(300, 300, 1575, 675) << "Width:   105        Height:   45";
        QTest::newRow("grid off") << false << GuiKind::Button << 1 << QPoint(127, 66) << QRectF(300, 300, 1605, 690)
                                  << "Width:   107        Height:   46";
        QTest::newRow("minimum, then the grid") << true << GuiKind::Button << 1 << QPoint(26, 25)
                                                << QRectF(300, 300, 75, 75) << "Width:   5        Height:   5";
        QTest::newRow("minimum without the grid") << false << GuiKind::Button << 1 << QPoint(26, 25)
                                                  << QRectF(300, 300, 135, 135) << "Width:   9        Height:   9";
        QTest::newRow("too close to the other handle") << true << GuiKind::Button << 1 << QPoint(15, 15)
                                                       << QRectF(300, 300, 1200, 450) << "";
        QTest::newRow("top-left moves the corner unsnapped") << true << GuiKind::Button << 2 << QPoint(3, 6)
                                                             << QRectF(180, 225, 1275, 525) << "Width:   85        Height:   35";
        QTest::newRow("combobox keeps its height") << true << GuiKind::ComboBox << 1 << QPoint(150, 80)
                                                   << QRectF(300, 300, 1950, 280) << "Width:   130        Height:   18";
    }
    void sizingHandles()
    {
        QFETCH(bool, grid);
        QFETCH(GuiKind, kind);
        QFETCH(int, handle);
        QFETCH(QPoint, to);
        QFETCH(QRectF, rect);
        QFETCH(QString, text);
        Open();
        Draw(kind, QPoint(20, 20), kind == GuiKind::Button ? std::optional(QPoint(100, 50)) : std::nullopt);
        gui->SetGridOn(grid);
        Drag(QPoint(25, 25), QPoint(25, 25));
        QVERIFY(gui->Shape1->isVisible());
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = false; });
        status.clear();
        QFrame* shape = handle == 1 ? gui->Shape1 : gui->Shape2;
        const QPoint on = shape->geometry().center();
        Press(on);
        Move(to);
        const GuiElement& e = Element(kind, 1);
        QCOMPARE(QRectF(e.Left, e.Top, e.Width, e.Height), rect);
        QCOMPARE(Named(QString("%1(1)").arg(KindInfo(kind).arrayName))->size(),
                 QSize(int(rect.width()) / 15, int(rect.height()) / 15));
        QCOMPARE(status.value(0), text);
        // Marked changed before the handles' distance is tested.
        QVERIFY(gui->Design().guiChanged);
        Release(to);
        QVERIFY(gui->Shape1->isHidden() && gui->Shape2->isHidden());
        QVERIFY(!gui->selControl);
    }

    void deletedControlsKeepTheirIndex()
    {
        Open();
        for (int i = 0; i < 3; ++i)
            Draw(GuiKind::Button, QPoint(10, 10 + 40 * i));
        test::ScriptedMsgBox box;
        box.answer(vbYes);
        test::OnModal<frmProp>([](frmProp* dialog) { QTest::mouseClick(dialog->cmdDelete, Qt::LeftButton); });
        Press(QPoint(15, 55), Qt::RightButton);
        QCOMPARE(box.lastText(), QString("Delete this control?"));
        // The right release that follows changes nothing.
        Release(QPoint(15, 55), Qt::RightButton);
        QVERIFY(!Element(GuiKind::Button, 2).Visible);
        QVERIFY(Named("btnButton(2)")->isHidden());
        Draw(GuiKind::Button, QPoint(10, 200));
        QCOMPARE(gui->Design().Count(GuiKind::Button), 5);
        QVERIFY(Named("btnButton(4)")->isVisible());
        QVERIFY(box.unexpected.isEmpty());
    }

    // The properties open on a right press; a double click is two clicks and opens nothing.
    void doubleClickOpensNothing()
    {
        Open();
        Draw(GuiKind::CheckBox, QPoint(10, 10));
        int opened = 0;
        test::OnModal<frmProp>([&](frmProp* dialog) {
            ++opened;
            QCOMPARE(dialog->windowTitle(), QString("CheckBox Properties"));
            dialog->reject();
        });
        QTest::mouseDClick(Base(), Qt::LeftButton, {}, QPoint(20, 20));
        Release(QPoint(20, 20));
        QCOMPARE(opened, 0);
        Press(QPoint(20, 20), Qt::RightButton);
        Release(QPoint(20, 20), Qt::RightButton);
        QCOMPARE(opened, 1);
    }

    // Pressing a group box or a static text, with any button, marks the design changed; pressing
    // the other kinds does not.
    void pressingMarksChanged_data()
    {
        QTest::addColumn<GuiKind>("kind");
        QTest::addColumn<bool>("changed");
        QTest::newRow("group box") << GuiKind::GroupBox << true;
        QTest::newRow("static text") << GuiKind::StaticText << true;
        QTest::newRow("button") << GuiKind::Button << false;
        QTest::newRow("text box") << GuiKind::TextBox << false;
    }
    void pressingMarksChanged()
    {
        QFETCH(GuiKind, kind);
        QFETCH(bool, changed);
        Open();
        Draw(kind, QPoint(20, 20));
        gui->UpdateDesign([](GuiDesign& d) { d.guiChanged = false; });
        Press(QPoint(30, 30), Qt::MiddleButton);
        Release(QPoint(30, 30), Qt::MiddleButton);
        QCOMPARE(gui->Design().guiChanged, changed);
        QCOMPARE(Element(kind, 1).Left, 300.f);
    }

    // A new control comes to the front of those drawn before, but a group box goes behind them and
    // a tab control stays behind them where it was made; a form file read brings tab controls forward.
    void stackingOfNewControls()
    {
        Open();
        Draw(GuiKind::Button, QPoint(20, 20));
        Draw(GuiKind::TabControl, QPoint(10, 10));
        Draw(GuiKind::GroupBox, QPoint(300, 300));
        Draw(GuiKind::CheckBox, QPoint(500, 20));
        const QObjectList& order = Base()->children();
        const auto place = [&](const char* name) { return order.indexOf(Named(name)); };
        QVERIFY(place("GroupBox(1)") < place("TabControl(1)"));
        QVERIFY(place("TabControl(1)") < place("btnButton(1)"));
        QVERIFY(place("btnButton(1)") < place("CheckBox(1)"));
        // A press on the tab control does not bring it forward either.
        Press(QPoint(12, 12), Qt::MiddleButton);
        QVERIFY(place("TabControl(1)") < place("btnButton(1)"));
        gui->LoadDesign(gui->Design());
        QVERIFY(place("btnButton(1)") < place("TabControl(1)"));
    }

    void closeQuestion_data()
    {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<bool>("quitQuery");
        QTest::addColumn<int>("answer"); // 0: no question
        QTest::addColumn<bool>("saved");
        QTest::addColumn<bool>("closes");
        QTest::newRow("unchanged") << false << true << 0 << true << true;
        QTest::newRow("question off") << true << false << 0 << true << true;
        QTest::newRow("yes, saved") << true << true << int(vbYes) << true << true;
        QTest::newRow("yes, save failed or cancelled") << true << true << int(vbYes) << false << false;
        QTest::newRow("no") << true << true << int(vbNo) << true << true;
        QTest::newRow("cancel") << true << true << int(vbCancel) << true << false;
    }
    void closeQuestion()
    {
        QFETCH(bool, changed);
        QFETCH(bool, quitQuery);
        QFETCH(int, answer);
        QFETCH(bool, saved);
        QFETCH(bool, closes);
        Open();
        if (changed)
            Draw(GuiKind::Button, QPoint(10, 10));
        CurrentOptions.QuitQuery = quitQuery;
        saveSucceeds = saved;
        test::ScriptedMsgBox box;
        if (answer)
            box.answer(answer);
        CloseGui();
        QCOMPARE(box.shown.size(), answer ? 1 : 0);
        if (answer) {
            QCOMPARE(box.shown[0].text, QString("Save gui form before closing?"));
            QCOMPARE(box.shown[0].style, vbYesNoCancel | vbQuestion);
        }
        QCOMPARE(saves, answer == vbYes ? 1 : 0);
        QCOMPARE(gui.isNull(), closes);
        if (answer == vbCancel) {
            // Cancel means "do not close": the question stays on, and the next close asks again.
            QVERIFY(CurrentOptions.QuitQuery);
            box.answer(vbNo);
            CloseGui();
            QVERIFY(gui.isNull());
            QCOMPARE(box.shown.size(), 2);
            QCOMPARE(box.shown[1].text, QString("Save gui form before closing?"));
        }
    }

    void menuStrip()
    {
        Open();
        QVERIFY(gui->lblMenu->isVisible());
        QCOMPARE(Base()->y(), 20);
        test::ScriptedMsgBox box;
        box.answer(vbNo);
        bool editorShown = false;
        test::OnModal<dlgMenu>([&](dlgMenu* dialog) {
            editorShown = true;
            dialog->reject();
        });
        QTest::mouseClick(gui->lblMenu, Qt::RightButton);
        QCOMPARE(box.lastText(), QString("Do you want to remove the menu?"));
        QCOMPARE(box.shown.last().title, QString("MenuBar"));
        QVERIFY(editorShown);
        QVERIFY(gui->lblMenu->isVisible());
        box.answer(vbYes);
        QTest::mouseClick(gui->lblMenu, Qt::RightButton);
        QVERIFY(!gui->lblMenu->isVisible());
        QCOMPARE(Base()->y(), 0);
        QVERIFY(!gui->Design().guiHasMenu);
        QVERIFY(gui->Design().guiChanged);
    }

    void statusBarPanels()
    {
        GuiDesign settings;
        settings.guiStatusbar = true;
        Open(settings);
        QVERIFY(gui->sBar->isVisible());
        test::ScriptedMsgBox box;
        test::ScriptedInputBox input;
        box.answer(vbNo);
        box.answer(vbOK);
        QTest::mouseClick(gui->sBar, Qt::LeftButton);
        QCOMPARE(box.shown[0].text, QString("Click YES to add a panel.  Click NO to delete a panel."));
        QCOMPARE(box.shown[0].title, QString("Would you like to add a panel?"));
        QCOMPARE(box.lastText(), QString("You cannot remove the first panel."));
        QCOMPARE(gui->Design().StatusPanels.size(), 1);

        for (int p = 2; p <= GuiMaxPanels; ++p) {
            box.answer(vbYes);
            input.answers << QString("Panel %1").arg(p);
            QTest::mouseClick(gui->sBar, Qt::LeftButton);
        }
        QCOMPARE(input.shown[0].prompt, QString("Panel Caption?"));
        QCOMPARE(gui->Design().StatusPanels.size(), GuiMaxPanels);
        QCOMPARE(gui->sBar->findChild<QLabel*>("Panel(10)")->text(), QString("Panel 10"));
        // No limit here, nor on the text: an eleventh panel, a text a form file cannot hold, a
        // cancelled prompt's empty panel. Only saving such a bar fails.
        const QStringList more = {"Panel 11", QString("a") + QChar(0xA0) + "b", QString()};
        for (const QString& text : more) {
            box.answer(vbYes);
            input.answers << text;
            QTest::mouseClick(gui->sBar, Qt::LeftButton);
        }
        QCOMPARE(box.shown.size(), 2 + GuiMaxPanels - 1 + 3);
        QCOMPARE(gui->Design().StatusPanels.mid(GuiMaxPanels), more);
        QCOMPARE(gui->sBar->findChild<QLabel*>("Panel(12)")->text(), more[1]);
        box.answer(vbNo);
        QTest::mouseClick(gui->sBar, Qt::LeftButton);
        QCOMPARE(gui->Design().StatusPanels.size(), GuiMaxPanels + 2);
        box.answer(vbCancel);
        QTest::mouseClick(gui->sBar, Qt::LeftButton);
        QCOMPARE(gui->Design().StatusPanels.size(), GuiMaxPanels + 2);
        QVERIFY(gui->Design().guiChanged);
        QVERIFY(box.unexpected.isEmpty());
    }

    // The hint above the status bar shows only once the window properties' OK has the status bar
    // on: a new surface and a form file read show the bar without it, and OK without the bar hides it.
    void statusBarHintFollowsTheWindowProperties()
    {
        GuiDesign settings;
        settings.guiStatusbar = true;
        Open(settings);
        QVERIFY(gui->sBar->isVisible());
        QVERIFY(gui->lblStatusbar->isHidden());
        const auto ok = [this](bool bar) {
            test::OnModal<frmColorDefault>([bar](frmColorDefault* dialog) {
                dialog->chkStatusbar->setChecked(bar);
                QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
            });
            QVERIFY(gui->cmdTools_Click(15));
        };
        ok(true);
        QVERIFY(gui->lblStatusbar->isVisible());
        QCOMPARE(gui->lblStatusbar->text(), QString("Click Statusbar to Add or Remove Panels"));

        QTemporaryDir dir;
        const QString form = dir.filePath("bar.evf");
        GuiDesign file = gui->Design();
        QVERIFY(test::WriteFile(form, GuiFormBytes(file).bytes));
        test::ScriptedMsgBox box;
        box.answer(vbNo);
        QVERIFY(gui->ReadForm(form));
        QVERIFY(gui->sBar->isVisible());
        QVERIFY(gui->lblStatusbar->isHidden());

        ok(true);
        ok(false);
        QVERIFY(gui->sBar->isHidden());
        QVERIFY(gui->lblStatusbar->isHidden());
    }

    // The designed status bar keeps its height, and its panels theirs, when its panels are made
    // anew on a shown surface: by the window properties' OK and by reading a form file.
    void statusBarKeepsItsHeight()
    {
        GuiDesign settings;
        settings.guiStatusbar = true;
        Open(settings);
        QCoreApplication::processEvents();
        const int height = gui->sBar->height();
        const auto panelsShown = [this] {
            const QList<QLabel*> panels = gui->sBar->findChildren<QLabel*>();
            return !panels.isEmpty() && std::all_of(panels.begin(), panels.end(), [](QLabel* p) {
                return p->isVisible() && p->height() >= p->sizeHint().height();
            });
        };
        QVERIFY(height > 10);
        QVERIFY(panelsShown());

        test::OnModal<frmColorDefault>([](frmColorDefault* dialog) { QTest::mouseClick(dialog->OKButton, Qt::LeftButton); });
        QVERIFY(gui->cmdTools_Click(15));
        QCoreApplication::processEvents();
        QCOMPARE(gui->sBar->height(), height);
        QVERIFY(panelsShown());

        GuiDesign file = gui->Design();
        file.StatusPanels << "Second";
        QTemporaryDir dir;
        const QString form = dir.filePath("bar.evf");
        QVERIFY(test::WriteFile(form, GuiFormBytes(file).bytes));
        test::ScriptedMsgBox box;
        box.answer(vbNo);  // the window properties' OK counts as a change
        QVERIFY(gui->ReadForm(form));
        QCoreApplication::processEvents();
        QCOMPARE(gui->sBar->height(), height);
        QCOMPARE(gui->sBar->findChildren<QLabel*>().size(), 2);
        QVERIFY(panelsShown());
    }

    void gridColours_data()
    {
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("grid");
        QTest::addColumn<QColor>("dots");
        QTest::newRow("button face") << "Buttonface" << true << QColor(Qt::black);
        QTest::newRow("yellow") << "Yellow" << true << QColor(Qt::black);
        for (const char* dark : {"Black", "Darkgray", "Darkred", "Brown", "Darkgreen", "Darkblue", "Darkcyan", "Darkpink"})
            QTest::newRow(dark) << dark << true << QColor(Qt::white);
        QTest::newRow("grid off") << "Yellow" << false << QColor(255, 255, 0);
    }
    void gridColours()
    {
        QFETCH(QString, back);
        QFETCH(bool, grid);
        QFETCH(QColor, dots);
        GuiDesign settings;
        settings.guiBackColorName = back;
        Open(settings);
        gui->SetGridOn(grid);
        const QImage image = Base()->grab().toImage();
        QCOMPARE(image.pixelColor(0, 0), dots);
        QCOMPARE(image.pixelColor(5, 10), dots);
        QCOMPARE(image.pixelColor(2, 2), ColorValueToQColor(settings.BaseBackColor()));
        QCOMPARE(gui->lblStatusbar->palette().color(QPalette::WindowText), grid ? dots : QColor(Qt::black));
    }

    void windowPropertiesFromThePalette()
    {
        Open();
        test::OnModal<frmColorDefault>([](frmColorDefault* dialog) {
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("Dialog"));
            dialog->txtCaption->setText("Settings");
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
        QVERIFY(gui->cmdTools_Click(15));
        QCOMPARE(menuEditor, QVector<bool>({true, false}));
        QVERIFY(!gui->lblMenu->isVisible());
        QCOMPARE(gui->windowTitle(), QString("Settings"));
        QCOMPARE(gui->Design().Tag, QString("Dialog"));
        // A right release on the empty surface opens it too. The type's reaction is at once and
        // Cancel keeps it: the menu editor is back, the menu bar the dialog type took stays gone.
        test::OnModal<frmColorDefault>([](frmColorDefault* dialog) {
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("Window"));
            dialog->reject();
        });
        Press(QPoint(300, 200), Qt::RightButton);
        Release(QPoint(300, 200), Qt::RightButton);
        QCOMPARE(menuEditor.last(), true);
        QVERIFY(!gui->lblMenu->isVisible());
        QCOMPARE(gui->Design().guiWindowType, QString("Dialog"));

        // Choosing Dialog and back in one opening takes the menu bar away for good.
        gui->GuiShowMenu(true);
        test::OnModal<frmColorDefault>([](frmColorDefault* dialog) {
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("Window"));
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("Dialog"));
            dialog->Combo1->setCurrentIndex(dialog->Combo1->findText("Window"));
            QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
        });
        QVERIFY(gui->cmdTools_Click(15));
        QVERIFY(!gui->Design().guiHasMenu);
        QVERIFY(!gui->lblMenu->isVisible());
        QCOMPARE(gui->Design().guiWindowType, QString("Dialog"));
    }

    void surfaceServesTheMainWindow()
    {
        QStringList calls;
        QVector<bool> outlines;
        DesignerServices services;
        services.setStatusText = [&](const QString& text) { calls << "status " + text; };
        services.generateProgram = [&](GuiDesign& d, bool outline) {
            outlines << outline;
            return d.Caption + " program";
        };
        services.openCodeWindow = [&](const QString& text) { calls << "code: " + text; };
        area = std::make_unique<QMdiArea>();
        area->show();
        GuiDesign settings;
        settings.guiBackColorName = "Red";
        gui = new frmGui(services, settings);
        QCOMPARE(calls, QStringList({"status Right click the window or controls for a properties dialog!"}));
        calls.clear();
        area->addSubWindow(gui);
        gui->show();
        area->setActiveSubWindow(gui);

        QVERIFY(gui->cmdTools_Click(1));
        QVERIFY(gui->cmdTools_Click(17));
        QCOMPARE(outlines, QVector<bool>({true, false}));
        QCOMPARE(calls, QStringList({"code: Window Title program", "code: Window Title program"}));
        for (int fileCommand : {0, 2, 3})
            QVERIFY(!gui->cmdTools_Click(fileCommand));

        // Closing hands the window settings on.
        std::optional<GuiDesign> handedOn;
        connect(gui, &frmGui::unloaded, this, [&](const GuiDesign& d) { handedOn = d; });
        CloseGui();
        QCOMPARE(handedOn->guiBackColorName, QString("Red"));
    }

    void tabStripFillsItsBox()
    {
        Open();
        Draw(GuiKind::TabControl, QPoint(20, 20));
        Drag(QPoint(30, 30), QPoint(30, 30));
        Drag(gui->Shape1->geometry().center(), QPoint(300, 250));
        QWidget* box = Named("TabControl(1)");
        QCOMPARE(box->size(), QSize(280, 230));
        QCOMPARE(box->findChild<QWidget*>("Tabby(1)")->geometry(), QRect(QPoint(0, 0), box->size()));
    }

    void resizingTheWindowResizesTheDesign()
    {
        Open();
        const QSize size = gui->size();
        const QPoint corner(size.width() - 2, size.height() - 2);
        // The frame learns what the pointer is over from a move without a button.
        QMouseEvent hover(QEvent::MouseMove, corner, gui->mapToGlobal(corner), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(gui, &hover);
        QTest::mousePress(gui, Qt::LeftButton, {}, corner);
        QTest::mouseMove(gui, corner + QPoint(40, 20));
        QTest::mouseRelease(gui, Qt::LeftButton, {}, corner + QPoint(40, 20));
        QCOMPARE(gui->size(), size + QSize(40, 20));
        QCOMPARE(QSizeF(gui->Design().Width, gui->Design().Height), QSizeF(520 * 15, 380 * 15));
        QVERIFY(gui->Design().guiChanged);
    }

    void maximisingReturnsToNormal()
    {
        Open();
        const QSize size = gui->size();
        gui->showMaximized();
        QTRY_VERIFY(!gui->isMaximized());
        QCOMPARE(gui->size(), size);
        QVERIFY(!gui->Design().guiChanged);
    }

    void saveAndOpenGiveTheSameDesign()
    {
        GuiDesign settings;
        settings.guiStatusbar = true;
        settings.Width = 15000;
        settings.Height = 9000;
        Open(settings);
        // One of each kind in a grid of cells 200 by 150 pixels.
        for (const GuiKindInfo& info : GuiKinds)
            Draw(info.kind, QPoint(10 + int(info.kind) % 5 * 200, 10 + int(info.kind) / 5 * 150));
        Drag(QPoint(15, 15), QPoint(60, 40));   // move the bitmap button
        Drag(QPoint(215, 15), QPoint(215, 15)); // select the button and size it
        Drag(gui->Shape1->geometry().center(), QPoint(330, 70));
        gui->UpdateDesign([](GuiDesign& d) {
            d.Caption = "Round trip";
            d.guiMenuNames[0] = "&File";
            d.guiMenuItems[0][0] = "E&xit  [quit]";
            d.StatusPanels << "Second";
        });

        QTemporaryDir dir;
        const QString path = dir.filePath("trip.evf");
        QVERIFY(gui->WriteForm(path));
        QCOMPARE(status.last(), QString("Form saved as trip.evf"));
        QVERIFY(!gui->Design().guiChanged);
        const GuiDesign saved = gui->Design();
        QCOMPARE(QPointF(saved.Element(GuiKind::BmpButton, 1).Left, saved.Element(GuiKind::BmpButton, 1).Top),
                 QPointF(825, 525));
        QCOMPARE(saved.Element(GuiKind::Button, 1).Width, 1800.f);
        CloseGui();
        QVERIFY(gui.isNull());

        Open(saved);
        QVERIFY(gui->ReadForm(path));
        QVERIFY(gui->Design() == saved);
        for (const GuiKindInfo& info : GuiKinds)
            QVERIFY(Named(QString("%1(1)").arg(info.arrayName))->isVisible());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        GuiDesign again = gui->Design();
        QCOMPARE(GuiFormBytes(again).bytes, file.readAll());
    }

    void aFailedSaveIsReported()
    {
        Open();
        Draw(GuiKind::Button, QPoint(10, 10));
        QTemporaryDir dir;
        test::ScriptedMsgBox box;
        box.answer(vbOK);
        QVERIFY(!gui->WriteForm(dir.path()));
        QVERIFY(box.lastText().startsWith("Cannot write "));
        QCOMPARE(box.shown.last().icon(), int(vbCritical));
        QVERIFY(gui->Design().guiChanged);
    }

    // A file that holds no record is no failure: after the close question it leaves a fresh design.
    void aFileWithoutRecordsGivesAFreshDesign()
    {
        Open();
        Draw(GuiKind::Button, QPoint(10, 10));
        QTemporaryDir dir;
        const QString plain = dir.filePath("notes.evf");
        QVERIFY(test::WriteFile(plain, "just some notes\r\n"));
        test::ScriptedMsgBox box;
        box.answer(vbNo);
        QVERIFY(gui->ReadForm(plain));
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(box.lastText(), QString("Save gui form before closing?"));
        QCOMPARE(gui->Design().Count(GuiKind::Button), 1);
        QVERIFY(!gui->Design().guiChanged);
    }

    // A status bar of more panels than a form file holds fails the save once the design has its
    // defaults: they stay in the design, and the file stays as it was.
    void aStatusBarTooLongForTheFileKeepsTheDefaults()
    {
        GuiDesign settings;
        settings.guiStatusbar = true;
        settings.guiHandle.clear();
        Open(settings);
        Draw(GuiKind::Button, QPoint(10, 10));
        gui->UpdateDesign([](GuiDesign& d) { d.StatusPanels = QString("abcdefghijk").split("", Qt::SkipEmptyParts); });
        QTemporaryDir dir;
        const QString path = dir.filePath("old.evf");
        QVERIFY(test::WriteFile(path, "old"));
        test::ScriptedMsgBox box;
        box.answer(vbOK);
        QVERIFY(!gui->WriteForm(path));
        QCOMPARE(box.lastText(), QString("The status bar has 11 panels; a form file holds at most 10."));
        QCOMPARE(gui->Design().guiHandle, QString("main"));
        QCOMPARE(Element(GuiKind::Button, 1).Tag, QString("button1"));
        QCOMPARE(Element(GuiKind::Button, 1).ToolTipText, QString("button1.click"));
        QCOMPARE(test::ReadFile(path), QByteArray("old"));
    }

    // Reading starts afresh once the close question lets the old design go. The first record that
    // fails ends it with a message titled "Error loading form."; the records before it stay, and an
    // empty file leaves the surface fresh.
    void aFailedReadKeepsTheRecordsBeforeIt()
    {
        Open();
        Draw(GuiKind::GroupBox, QPoint(10, 10));
        QTemporaryDir dir;
        const QString path = dir.filePath("part.evf");
        const QByteArray missing = dir.filePath("gone.bmp").toLocal8Bit();
        QVERIFY(test::WriteFile(path, FormText("\xA0\nbutton~Go~ 0~ 0~ 1200~ 450~b~c~none\n"
                                               "bmpbutton~" + missing + "~ 0~ 600~ 450~ 450~p~c~none\n"
                                               "checkbox~Late~ 0~ 1200~ 1200~ 450~k~c~none\n")));
        test::ScriptedMsgBox box;
        box.answer(vbNo);
        box.answer(vbOK);
        QVERIFY(!gui->ReadForm(path));
        QCOMPARE(box.shown.size(), 2);
        QCOMPARE(box.shown[0].text, QString("Save gui form before closing?"));
        QCOMPARE(box.shown[1].title, QString("Error loading form."));
        QCOMPARE(box.shown[1].icon(), int(vbCritical));
        QVERIFY2(box.shown[1].text.contains("line 3, \"bmpbutton\" record, field 1"), qPrintable(box.shown[1].text));
        QCOMPARE(gui->Design().Count(GuiKind::GroupBox), 1);
        QVERIFY(Named("btnButton(1)")->isVisible());
        QVERIFY(Named("bmpButton(1)"));
        QCOMPARE(gui->Design().Count(GuiKind::CheckBox), 1);
        QVERIFY(!gui->Design().guiChanged);

        QVERIFY(test::WriteFile(path, ""));
        box.answer(vbOK);
        QVERIFY(!gui->ReadForm(path));
        QVERIFY(box.lastText().contains("the file is empty"));
        QCOMPARE(gui->Design().Count(GuiKind::Button), 1);
        QVERIFY(!Named("btnButton(1)"));
        QVERIFY(box.unexpected.isEmpty());
    }

    // A reading that stops at a failed record leaves the menu strip's caption and the status bar's
    // visibility as the fresh surface had them; the panels it read are there. Read whole, the
    // surface follows the file.
    void aFailedReadLeavesTheStripAndStatusBarFresh_data()
    {
        QTest::addColumn<QByteArray>("last");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("statusBar");
        QTest::newRow("whole") << QByteArray("statusbar~3~a~b~\n") << "A    " << true;
        QTest::newRow("failed") << QByteArray("statusbar~3~a~b\n") << MenuStripHint << false;
    }
    void aFailedReadLeavesTheStripAndStatusBarFresh()
    {
        QFETCH(QByteArray, last);
        QFETCH(QString, caption);
        QFETCH(bool, statusBar);
        Open();
        QVERIFY(gui->sBar->isHidden());
        QTemporaryDir dir;
        const QString path = dir.filePath("menu.evf");
        QVERIFY(test::WriteFile(path, FormText("\xA0\ndefaults~Black~Buttonface~White~White~White~White~False~True~False~1~True\n"
                                               "menu~A~ * Open [open]\n" + last)));
        test::ScriptedMsgBox box;
        if (!statusBar)
            box.answer(vbOK);
        QCOMPARE(gui->ReadForm(path), statusBar);
        QCOMPARE(gui->lblMenu->text(), caption);
        QVERIFY(gui->lblMenu->isVisible());
        QCOMPARE(!gui->sBar->isHidden(), statusBar);
        const QStringList panels{"a", "b", ""};
        for (int p = 0; p < panels.size(); ++p)
            QCOMPARE(gui->sBar->findChild<QLabel*>(QString("Panel(%1)").arg(p + 1))->text(), panels[p]);
        QVERIFY(box.unexpected.isEmpty());
    }

    // Each control read comes to the front as it is read, a group box or graphic box goes to the
    // back: a text box read last lies on the button and check box it overlaps.
    void readingStacksInFileOrder()
    {
        Open();
        QTemporaryDir dir;
        const QString path = dir.filePath("stack.evf");
        QVERIFY(test::WriteFile(path, FormText("\xA0\nbutton~Go~ 0~ 0~ 1500~ 450~b~c~none\n"
                                               "checkbox~Tick~ 300~ 150~ 1500~ 450~k~c~none\n"
                                               "groupbox~Box~ 0~ 0~ 3000~ 3000~g~none~none\n"
                                               "textbox~none~ 600~ 300~ 1500~ 450~t~none~16777215\n")));
        QVERIFY(gui->ReadForm(path));
        const QObjectList& order = Base()->children();
        const auto place = [&](const char* name) { return order.indexOf(Named(name)); };
        QVERIFY(place("GroupBox(1)") < place("btnButton(1)"));
        QVERIFY(place("btnButton(1)") < place("CheckBox(1)"));
        QVERIFY(place("CheckBox(1)") < place("TextBox(1)"));
        QString opened;
        test::OnModal<frmProp>([&](frmProp* dialog) {
            opened = dialog->windowTitle();
            dialog->reject();
        });
        Press(QPoint(45, 25), Qt::RightButton);
        Release(QPoint(45, 25), Qt::RightButton);
        QCOMPARE(opened, QString("TextBox Properties"));
    }

    // Controls read from a file show their templates' fonts, fore colours and texts, and take the
    // window's back colour once the whole file is read; a control drawn afterwards takes the
    // window's font and colours and is numbered.
    void readControlsKeepTheirTemplatesLook()
    {
        Open();
        QTemporaryDir dir;
        const QString path = dir.filePath("look.evf");
        QVERIFY(test::WriteFile(
            path, FormText("\xA0\ndefaults~Red~Yellow~White~White~White~White~False~False~False~1~True\n"
                           "Window~T~ 0~ 0~ 9000~ 6000~main~0~arial *14\n"
                           "listbox~none~ 0~ 0~ 1200~ 1200~l~c~16777215\n"
                           "textbox~none~ 1500~ 0~ 1200~ 450~t~none~16777215\n"
                           "texteditor~none~ 3000~ 0~ 1200~ 1200~e~none~16777215\n"
                           "checkbox~Tick~ 0~ 1500~ 1200~ 450~k~c~none\n")));
        QVERIFY(gui->ReadForm(path));
        const QColor red(255, 0, 0);
        for (const char* name : {"ListBox(1)", "TextBox(1)", "TextEditor(1)"}) {
            QWidget* w = Named(name);
            QCOMPARE(TextOf(w), QString(name).section('(', 0, 0));
            QCOMPARE(w->font().family(), QString("MS Sans Serif"));
            QCOMPARE(w->font().pointSizeF(), 9.75);
            QVERIFY(w->palette().color(QPalette::Text) != red);
        }
        QWidget* check = Named("CheckBox(1)");
        QCOMPARE(check->font().pointSizeF(), 9.75);
        QVERIFY(check->palette().color(QPalette::WindowText) != red);
        QCOMPARE(check->palette().color(QPalette::Window), QColor(255, 255, 0));

        Draw(GuiKind::TextBox, QPoint(10, 200));
        QWidget* drawn = Named("TextBox(2)");
        QCOMPARE(TextOf(drawn), QString("TextBox 2"));
        QCOMPARE(drawn->font().family(), QString("arial"));
        QCOMPARE(drawn->font().pointSizeF(), 14.0);
        QCOMPARE(drawn->palette().color(QPalette::Text), red);
    }

    // A status-bar record gives as many panels as it counts when it holds their texts, more than a
    // saved file has room for too, and never fewer than one; a line of any length is read whole. (A
    // failure's box, which no test scripted, would fail the test.)
    void readsThePanelsTheRecordCounts_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("panels");
        QTest::newRow("eleven") << QByteArray("statusbar~11~1~2~3~4~5~6~7~8~9~10~11")
                                << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"};
        QTest::newRow("none") << QByteArray("statusbar~0~a~b") << QStringList{"a"};
        QTest::newRow("below none") << QByteArray("statusbar~-2~a") << QStringList{"a"};
    }
    void readsThePanelsTheRecordCounts()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, panels);
        Open();
        QTemporaryDir dir;
        const QString path = dir.filePath("wide.evf");
        QVERIFY(test::WriteFile(
            path, FormText("\xA0\ndefaults~Black~Buttonface~White~White~White~White~False~True~False~1~True\n"
                           "button~" + QByteArray(70000, 'x') + "~ 0~ 0~ 1200~ 450~b~c~none\n" + record + "\n")));
        QVERIFY(gui->ReadForm(path));
        QCOMPARE(static_cast<QPushButton*>(Named("btnButton(1)"))->text(), QString(70000, u'x'));
        QVERIFY(gui->sBar->isVisible());
        QCOMPARE(gui->Design().StatusPanels, panels);
        for (int p = 1; p <= panels.size(); ++p) {
            auto* panel = gui->sBar->findChild<QLabel*>(QString("Panel(%1)").arg(p));
            QVERIFY(panel);
            QCOMPARE(panel->text(), panels[p - 1]);
        }
        QVERIFY(!gui->sBar->findChild<QLabel*>(QString("Panel(%1)").arg(panels.size() + 1)));
    }

    // A font size that is no number stops the font at its face: a control drawn then keeps the
    // template's size.
    void aFontSizeThatIsNoNumberKeepsTheTemplatesSize()
    {
        GuiDesign settings;
        settings.guiFont = "arial";
        settings.guiFontSize = "big";
        Open(settings);
        Draw(GuiKind::Button, QPoint(10, 10));
        QWidget* drawn = Named("btnButton(1)");
        QVERIFY(drawn->isVisible());
        QCOMPARE(drawn->font().family(), QString("arial"));
        QCOMPARE(drawn->font().pointSizeF(), 9.75);
    }

    // The window's back colour reaches static texts, group boxes, check boxes and radio buttons, on
    // those drawn before the window properties change it and on those drawn after.
    void windowBackColorReachesTheControlsThatTakeIt()
    {
        Open();
        const GuiKind kinds[] = {GuiKind::StaticText, GuiKind::GroupBox, GuiKind::CheckBox, GuiKind::RadioButton};
        for (int k = 0; k < 4; ++k)
            Draw(kinds[k], QPoint(10 + 110 * k, 10));
        WindowColor(1, "Yellow");
        for (int k = 0; k < 4; ++k)
            Draw(kinds[k], QPoint(10 + 110 * k, 150));
        for (const GuiKind kind : kinds) {
            for (int i = 1; i <= 2; ++i) {
                QWidget* w = Named(QString("%1(%2)").arg(KindInfo(kind).arrayName).arg(i));
                const QImage image = w->grab().toImage();
                QVERIFY2(image.pixelColor(image.width() - 3, 3) == QColor(255, 255, 0), qPrintable(w->objectName()));
            }
        }
    }

    // A combobox's label is printed into it: the window's new fore colour reaches it only when it is
    // printed again, by a click on it.
    void comboboxLabelKeepsItsColourUntilPrintedAgain()
    {
        Open();
        Draw(GuiKind::ComboBox, QPoint(20, 20));
        QWidget* combo = Named("ComboBox(1)");
        const QRect label(0, 0, combo->width() - 17, combo->height());
        QCOMPARE(combo->accessibleName(), QString("Combobox  1"));
        QVERIFY(CountPixels(combo, label, Dark) > 0);

        WindowColor(0, "Red");
        QVERIFY(CountPixels(combo, label, Dark) > 0);
        QCOMPARE(CountPixels(combo, label, Reddish), 0);
        Drag(QPoint(30, 25), QPoint(30, 25));
        QCOMPARE(CountPixels(combo, label, Dark), 0);
        QVERIFY(CountPixels(combo, label, Reddish) > 0);
    }

    // A new back colour from the properties dialog erases a combobox's label, leaving its arrow,
    // until a click on it prints the label again.
    void colouringAComboboxErasesItsLabel()
    {
        Open();
        Draw(GuiKind::ComboBox, QPoint(20, 20));
        QWidget* combo = Named("ComboBox(1)");
        const QRect label(0, 0, combo->width() - 17, combo->height());
        test::OnModal<frmProp>([](frmProp* dialog) {
            dialog->imgCombo->setCurrentIndex(dialog->imgCombo->findText("Yellow"));
            QTest::mouseClick(dialog->OKButton, Qt::LeftButton);
        });
        Press(QPoint(30, 25), Qt::RightButton);
        Release(QPoint(30, 25), Qt::RightButton);
        QCOMPARE(Element(GuiKind::ComboBox, 1).BackColor, 65535);
        QVERIFY(combo->accessibleName().isEmpty());
        QCOMPARE(CountPixels(combo, label, [](const QColor& c) { return c != QColor(255, 255, 0); }), 0);
        QVERIFY(CountPixels(combo, QRect(combo->width() - 17, 0, 17, 17), Dark) > 0);
        Drag(QPoint(30, 25), QPoint(30, 25));
        QCOMPARE(combo->accessibleName(), QString("Combobox  1"));
    }
};

QM_TEST_MAIN(tst_frmGui)
#include "tst_frmGui.moc"
