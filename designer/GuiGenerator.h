#pragma once
// The GUI code generator: the designed window in, a complete VUVAR program out. It completes the
// design on the way (the window handle, default branches, default group-box extensions) and says
// what the hand-over to a new code window has to tell the user.
#include "designer/GuiDesign.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace qm {

struct GuiCodeOptions {
    // -1 (on): also the handler outline, sample data and set-up commands; 0: without them.
    qint16 Outline = 0;
    double TwipsPerPixelX = 15;
    double TwipsPerPixelY = 15;
    // The programmer's comments go first when AddComments is on.
    bool AddComments = false;
    QString Comments;
    // The date and time of the created-by line; CreatedStamp when not given.
    std::function<QString()> Clock;
    // Whether a bitmap button's file is there; BitmapFileExists when not given.
    std::function<bool(const QString&)> FileExists;
};

// The eight texts the program is joined from, in their order.
struct GuiCodeSections {
    QString Header;       // programmer's comments, created-by and caption lines
    QString Declarations; // sample-data DIM lines
    QString MainBody;     // colours, handle declarations, window set-up, statements, Open
    QString AfterOpen;    // commands after Open, tooltip and status-bar calls, creation calls
    QString Outline;      // label and sub skeletons of the branches
    QString Tooltips;     // SUB MakeTooltips
    QString StatusBar;    // [ResizeStatus], MakeStatusBar, ChangeStatusText
    QString ApiRoutines;  // one creation sub per API kind
};

struct GuiCode {
    GuiCodeSections Sections;
    QString Program;                          // the whole program, CR LF after every line
    QString Caption = QStringLiteral("untitled.bas"); // caption of the code window that gets it
    QStringList MissingBitmaps;               // bitmap paths of visible bitmap buttons without a file
};

// Generates the program for `design` and stores into it what a run completes (see above).
GuiCode GenerateGuiCode(GuiDesign& design, const GuiCodeOptions& options);

// The message shown once when MissingBitmaps is not empty.
QString MissingBitmapWarning();

// The system's short date and time of now.
QString CreatedStamp();
// An ordinary file (not a folder, not hidden) at `path`, relative to the current folder.
bool BitmapFileExists(const QString& path);

} // namespace qm
