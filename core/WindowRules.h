#pragma once
// What every window of the program keeps to, whichever command or window shows it: it first
// appears where its rule puts it, a push button with the focus takes Enter (the default button
// takes it only where the focus is on no button), and a modal window is never minimised away.
#include <QByteArrayView>

class QWidget;

namespace qm {

enum class FirstPlace {
    CentreOnOwner,  // on the window that owns it; on the screen when it has no owner
    CentreOnScreen,
    System,  // where the window manager places new windows
    Given,   // at a place of its own, in twips from the screen's top left corner
};

struct WindowRule {
    const char* name;  // the window's object name
    FirstPlace place;
    int leftTwips = 0;  // for a given place
    int topTwips = 0;
};

// The rule of the window named `name`; null for a window whose place the toolkit chooses.
const WindowRule* WindowRuleNamed(QByteArrayView name);

// Makes the application's windows keep the rules above; the main window's start installs it.
void InstallWindowRules();

} // namespace qm
