// Times the GUI code generator on large designs (make quillmere_gui_bench).
#include "designer/GuiGenerator.h"

#include <QElapsedTimer>
#include <QVector>
#include <algorithm>
#include <cstdio>

namespace {

// Generates the program of a design with `perKind` controls of every kind, menus, tooltips and a
// status bar, Outline on; the median of five runs in milliseconds.
double TimeGuiGenerator(int perKind)
{
    qm::GuiDesign design;
    design.guiTooltips = true;
    design.guiStatusbar = true;
    design.StatusPanels = {"One", "Two", "Three"};
    design.guiMenuNames[0] = "&File";
    design.guiMenuItems[0][0] = "&Open  [open]";
    design.guiMenuItems[0][1] = "E&xit  [quit]";
    for (const qm::GuiKindInfo& info : qm::GuiKinds)
        for (int i = 0; i < perKind; ++i)
            design.AddElement(info.kind);
    qm::GuiCodeOptions options;
    options.Outline = -1;
    options.FileExists = [](const QString&) { return true; };
    QVector<double> runs;
    for (int run = 0; run < 5; ++run) {
        qm::GuiDesign copy = design;
        QElapsedTimer t;
        t.start();
        qm::GenerateGuiCode(copy, options);
        runs << t.nsecsElapsed() / 1e6;
    }
    std::sort(runs.begin(), runs.end());
    return runs[2];
}

} // namespace

int main()
{
    for (int perKind : {20, 40, 80})
        std::printf("%-40s %9.1f ms   (%s)\n",
                    qPrintable(QString("GUI code, %1 controls (median of 5)").arg(perKind * qm::GuiKindCount)),
                    TimeGuiGenerator(perKind), perKind == 20 ? "target under 50 ms" : "linear in the controls");
    return 0;
}
