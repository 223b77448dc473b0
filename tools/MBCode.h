#pragma once
// The VUVAR code of the message-box maker: a beep and a user32 message box through calldll.
#include <QString>

namespace qm {

// A button set of the maker: its option button, the words it puts into the code and the
// message-box style value of the same meaning.
struct MBButtonSet {
    const char* caption;
    const char* tooltip;
    int top;  // twips in its frame
    const char* word;
    int style;
};

// The six button sets, in the order of the option buttons `optOK(0)` to `optOK(5)`.
inline constexpr MBButtonSet MBButtonSets[6] = {
    {"OK", "OK Button", 240, "OR _MB_OK ", 0},
    {"OK    Cancel", "OK Button and Cancel Button", 675, "OR _MB_OKCANCEL ", 1},
    {"Yes   No", "Yes Button and No Button", 1110, "OR _MB_YESNO ", 4},
    {"Yes   No   Cancel", "Yes, No and Cancel Buttons", 1530, "OR _MB_YESNOCANCEL ", 3},
    {"Retry   Cancel", "Retry Button and Cancel Button", 1965, "OR _MB_RETRYCANCEL ", 5},
    {"Abort   Retry   Ignore", "Abort, Retry and Ignore Buttons", 2400, "OR _MB_ABORTRETRYIGNORE ", 2},
};

// The five icons: none, information, question, exclamation, critical (`optNone` ... `optCritical`).
struct MBIcon {
    const char* name;  // the object name of its button
    int top;           // twips in its frame
    const char* word;
    int style;
};
inline constexpr MBIcon MBIcons[5] = {
    {"optNone", 360, "0 ", 0},
    {"optInfo", 1290, "_MB_ICONINFORMATION ", 64},
    {"optQuestion", 2220, "_MB_ICONQUESTION ", 32},
    {"optExclaim", 3150, "_MB_ICONEXCLAMATION ", 48},
    {"optCritical", 4080, "_MB_ICONHAND ", 16},
};

// The 13 lines of code, each ended by CR LF; title and message go in unchanged.
QString MessageBoxCode(const QString& title, const QString& message, int icon, int buttons);
// The style value of the preview.
inline int MessageBoxStyle(int icon, int buttons)
{
    return MBIcons[icon].style + MBButtonSets[buttons].style;
}

} // namespace qm
