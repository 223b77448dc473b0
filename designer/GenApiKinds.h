#pragma once
// The four kinds that the generated program creates through the Windows interface (trackbar, tab
// control, list view, tree view): what differs between them inside the frame they share.
#include "designer/GenContext.h"

#include <array>

namespace qm::gen {

struct ApiKind {
    GuiKind kind;
    const char* word;        // kind word, for the default branch ("trackbar")
    const char* stem;        // handle variable stem ("hwndTrackBar")
    const char* routine;     // creation routine ("CreateTrackbars")
    const char* windowClass; // "msctls_trackbar32"
    const char* exStyle;     // extended-style piece of CreateWindowExA (", 0 As long,")
    bool twoLineEnd;         // the last CreateWindowExA arguments take two lines
    QStringList nodeSuffixes;  // further handle variables of each element (tree view nodes)
    QStringList heading;       // the routine's lines before InitCommonControls
    const char* labelComment;  // second line of a label-form skeleton; nullptr: none
    bool subHandle;            // a sub-form skeleton takes "handle$"
    // Lines after the window creation of element `n` (index text) from its designed caption.
    void (*init)(GenContext& c, QString& s, const QString& n, const QString& caption);
    // Body lines of a skeleton; `label` for the label form.
    void (*body)(QString& s, const QString& n, bool label);
};

extern const std::array<ApiKind, 4> ApiKinds;

} // namespace qm::gen
