#pragma once
// A toolbar designed in the toolbar maker, and the VUVAR programs that open a window with it: one
// that loads the buttons' images from a saved bitmap strip, one that takes the common controls'
// standard images. Each entry runs its branch label when its button is clicked.
#include <QString>
#include <QStringList>
#include <QVector>

namespace qm {

// The constant names of the 15 standard images, by standard number 0 to 14.
inline const QStringList StdImageNames = {
    "STD.CUT",      "STD.Copy",     "STD.PASTE",      "STD.UNDO", "STD.REDOW", "STD.DELETE",  "STD.FILENEW", "STD.FILEOPEN",
    "STD.FILESAVE", "STD.PRINTPRE", "STD.PROPERTIES", "STD.HELP", "STD.FIND",  "STD.REPLACE", "STD.PRINT"};

struct ToolbarEntry {
    QString label;      // the branch label, "[separatorN]" for a separator
    QString tip;
    int stdImage = 0;   // the standard number of its image, in a toolbar of standard images
};

struct ToolbarDesign {
    enum class Border { Thin, Thick, None };

    QVector<ToolbarEntry> entries;
    bool flat = true;
    Border border = Border::Thin;
};

// An entry is a separator when its label begins with "[separator", in any case.
bool IsToolbarSeparator(const QString& label);
// The branch label of entry k from what the user typed: "[branchk]" for nothing, otherwise the
// text with "[" put in front and "]" after where missing.
QString ToolbarBranchLabel(const QString& typed, int k);
// The tooltip of entry k: "branchk tooltip" for nothing.
QString ToolbarTooltip(const QString& typed, int k);

// The program for custom images; bmpPath is the saved strip's path, bmpFile its bare file name
// (empty when no file exists there).
QString WriteToolbarWindowCode(const ToolbarDesign& design, const QString& bmpPath, const QString& bmpFile);
// The program for standard images.
QString WriteToolbarStandardCode(const ToolbarDesign& design);
// The caption of the custom-image program's code window: the bitmap's path ending in "bas".
QString ToolbarProgramPath(const QString& bmpPath);

} // namespace qm
