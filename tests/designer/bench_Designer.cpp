// Times the designer on a large design (make designer_bench): writing and reading its form file,
// loading it into the design surface, and one mouse step while dragging and while sizing a control.
#include "core/Globals.h"
#include "core/Options.h"
#include "designer/GuiFormFile.h"
#include "designer/GuiPictureBox.h"
#include "designer/frmGui.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QMdiArea>
#include <QTest>
#include <QVector>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace qm;

namespace {

constexpr int PerKind = 20;  // 300 controls in all
constexpr int Columns = 20;
constexpr float Cell = 720;  // twips

// Every kind `PerKind` times on a grid of cells, each with a handle extension, a tooltip and a
// branch where the kind has one; two menus and a status bar of three panels.
GuiDesign LargeDesign()
{
    GuiDesign design;
    design.Width = Columns * Cell + 600;
    design.Height = (GuiKindCount * PerKind / Columns) * Cell + 1500;
    design.guiTooltips = true;
    design.guiStatusbar = true;
    design.StatusPanels = {"Ready", "Line 1", "Col 1"};
    design.guiMenuNames[0] = "&File";
    design.guiMenuNames[1] = "&Help";
    design.guiMenuItems[0][0] = "&Open  [open]";
    design.guiMenuItems[0][1] = "E&xit  [quit]";
    design.guiMenuItems[1][0] = "&About  [about]";
    int cell = 0;
    for (const GuiKindInfo& info : GuiKinds)
        for (int i = 0; i < PerKind; ++i, ++cell) {
            GuiElement& e = design.Element(info.kind, design.AddElement(info.kind));
            e.Left = float(cell % Columns) * Cell + 60;
            e.Top = float(cell / Columns) * Cell + 60;
            e.Width = 600;
            e.Height = info.kind == GuiKind::ComboBox ? info.templateHeight : 540;
            e.Caption = QString("%1 %2").arg(info.displayWord).arg(i + 1);
            e.Tag = JoinTag(QString("%1%2").arg(info.kindWord).arg(i + 1), "Tip for this control", true);
            if (info.hasBranch)
                e.ToolTipText = QString("[%1%2.click]").arg(info.kindWord).arg(i + 1);
        }
    return design;
}

// The median and the slowest of a set of runs, in milliseconds.
struct Timing {
    double median;
    double slowest;
};

Timing Summary(QVector<double> runs)
{
    std::sort(runs.begin(), runs.end());
    return {runs[runs.size() / 2], runs.last()};
}

Timing Time(int count, const std::function<void()>& step)
{
    QVector<double> runs;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer t;
        t.start();
        step();
        runs << t.nsecsElapsed() / 1e6;
    }
    return Summary(runs);
}

void Report(const char* what, Timing timing, double target)
{
    std::printf("%-44s %8.2f ms   (target under %g ms; slowest %.2f ms)%s\n", what, timing.median, target,
                timing.slowest, timing.median < target ? "" : "   MISSED");
}

// Handles what is pending, including the paint that showing or changing the surface queued, which
// only a second round of events carries out.
void Settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

frmGui* OpenSurface(QMdiArea& area, const GuiDesign& design)
{
    auto* gui = new frmGui(DesignerServices());
    area.addSubWindow(gui);
    gui->show();
    gui->LoadDesign(design);
    Settle();
    return gui;
}

void Close(frmGui* gui)
{
    gui->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Median of one mouse-move step over the drawing area with the left button held, alternating
// between `a` and `b`, with the repaint it causes; the press is at `a`, the release at `b`. Says so
// when the steps did not change the design.
Timing TimeDragSteps(frmGui* gui, QPoint a, QPoint b, const std::function<float()>& probe)
{
    QWidget* base = gui->picBase;
    QTest::mousePress(base, Qt::LeftButton, {}, a);
    Settle();  // the press's own repaint is not a step
    const float before = probe();
    int step = 0;
    const Timing timing = Time(101, [&] {
        QTest::mouseMove(base, ++step % 2 ? b : a);
        Settle();  // and the repaint it causes
    });
    const float moved = probe();
    QTest::mouseRelease(base, Qt::LeftButton, {}, b);
    if (moved == before)
        std::printf("  (the steps did not change the design)\n");
    return timing;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    TwipsPerPixelX = TwipsPerPixelY = 15;
    CurrentOptions.QuitQuery = false;

    const GuiDesign design = LargeDesign();
    std::printf("A design of %d controls of all %d kinds:\n", PerKind * GuiKindCount, GuiKindCount);

    QByteArray bytes;
    Report("writing the form file (median of 9)", Time(9, [&] {
                      GuiDesign copy = design;
                      bytes = GuiFormBytes(copy).bytes;
                  }), 50);
    GuiFormRead read;
    FileResult<> whole;
    Report("reading the form file (median of 9)", Time(9, [&] {
                      read = GuiFormRead();
                      whole = ReadGuiFormBytes(bytes, "bench.evf", read);
                  }), 50);
    if (!whole) {
        std::printf("the form file was refused: %s\n", qPrintable(whole.error()));
        return 1;
    }

    QMdiArea area;
    area.resize(1400, 1000);
    area.show();
    QVector<double> loads;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        frmGui* gui = OpenSurface(area, read.design);
        loads << t.nsecsElapsed() / 1e6;
        Close(gui);
    }
    Report("loading and showing it (median of 5)", Summary(loads), 300);

    frmGui* gui = OpenSurface(area, read.design);
    const GuiElement& button = gui->Design().Element(GuiKind::Button, 1);
    const QPoint inside(int(button.Left / 15) + 10, int(button.Top / 15) + 10);
    const QPoint farther = inside + QPoint(63, 47);
    Report("one step while dragging (median of 101)",
                  TimeDragSteps(gui, inside, farther, [&] { return gui->Design().Element(GuiKind::Button, 1).Left; }),
                  5);

    // A click selects the moved control and shows its handles; the bottom-right one sizes it.
    QTest::mouseClick(gui->picBase, Qt::LeftButton, {}, farther);
    if (gui->Shape1->isHidden()) {
        std::printf("the sizing handles did not appear\n");
        return 1;
    }
    const QPoint handle = gui->Shape1->geometry().center();
    Report("one step while sizing (median of 101)",
                  TimeDragSteps(gui, handle, handle + QPoint(57, 41),
                                [&] { return gui->Design().Element(GuiKind::Button, 1).Width; }),
                  5);
    Close(gui);
    return 0;
}
