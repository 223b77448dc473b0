#pragma once
// What the design surface needs of the window that hosts it. Whoever creates the surface fills in
// what it has; an empty function is simply not called.
#include "designer/GuiDesign.h"

#include <QString>
#include <functional>

namespace qm {

struct DesignerServices {
    // Writes the status line (panel 1 of the main window's status bar).
    std::function<void(const QString& text)> setStatusText;
    // Switches the palette's menu-editor button (off while a dialog window type is chosen).
    std::function<void(bool enabled)> enableMenuEditor;
    // Asks for a file name and saves the design there; true only when the design was written.
    std::function<bool()> saveDesign;
    // The program the code generator writes for `design` (with `outline`, the handler outline too).
    // The generator may complete the design's defaults as it goes.
    std::function<QString(GuiDesign& design, bool outline)> generateProgram;
    // Opens a new code window holding `text`, a program without a file yet ("untitled.bas"), and
    // makes it the active child.
    std::function<void(const QString& text)> openCodeWindow;
};

} // namespace qm
