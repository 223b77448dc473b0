#include "core/WindowRules.h"

#include "core/ToolWindows.h"
#include "core/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace qm {

namespace {

constexpr auto Owner = FirstPlace::CentreOnOwner;
constexpr auto Screen = FirstPlace::CentreOnScreen;
constexpr auto System = FirstPlace::System;

// The windows whose first place is set; the others take the toolkit's, over their owner.
constexpr WindowRule kRules[] = {
    {"frmAbout", FirstPlace::Given, 2340, 1935},
    {"frmTip", FirstPlace::Given, 2355, 2385},
    {"frmOptions", Screen},
    {"frmIcon", Screen},
    {"frmGQS", Screen},
    {"frmCodeExplorer", System},
    {"frmKeywords", System},
    {"frmSyntax", Owner},
    {"frmSnip", System},
    {"frmASCII", System},
    {"frmArray", Owner},
    {"frmMenuMaker", Owner},
    {"frmMB", Owner},
    {"frmStylebits", Owner},
    {"frmMask", Owner},
    {"frmBatch", Owner},
    {"frmBitmap", Owner},
    {"frmAVI", Owner},
    {"frmWav", Owner},
    {"frmMedia", Owner},
    {"frmColor", Owner},
    {"frmColorNames", Owner},
    {"frmKey", Owner},
    {"frmUser", Owner},
    {"dlgSprite", Owner},
    {"frmProp", Owner},
    {"frmColorDefault", Owner},
    {"dlgMenu", Owner},
};

const char* const PlacedMark = "qm_placed";

// Puts a window that is about to appear for the first time where its rule says. It runs before
// the window's own show handling, so that a dialog takes the place as its own and is not centred
// over its owner by the toolkit as well.
void PlaceFirstTime(QWidget* window, const WindowRule& rule)
{
    if (window->property(PlacedMark).toBool())
        return;
    window->setProperty(PlacedMark, true);
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    switch (rule.place) {
    case FirstPlace::CentreOnOwner:
        if (owner)
            CentreOnOwner(window, owner);
        else
            CentreOnScreen(window);
        break;
    case FirstPlace::CentreOnScreen: CentreOnScreen(window); break;
    case FirstPlace::Given:
        PlaceFrameAt(window, {TwipsToPixelsX(rule.leftTwips), TwipsToPixelsY(rule.topTwips)}, owner);
        break;
    case FirstPlace::System: break;
    }
    // Kept as a place of the window's own; a window the system places keeps the place the window
    // manager gives it (the attribute only holds the toolkit's centring back: its native window
    // asked for no place when it was made).
    window->setAttribute(Qt::WA_Moved);
}

bool IsEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
           (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier);
}

class WindowRuleKeeper : public QObject {
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            // The focused push button takes Enter, before its window's default button can.
            if (auto* button = qobject_cast<QPushButton*>(watched);
                button && !button->menu() && button->isEnabled() && button->isVisible() &&
                IsEnter(static_cast<QKeyEvent*>(event))) {
                button->click();
                return true;
            }
            return false;
        case QEvent::Show:
            if (auto* window = qobject_cast<QWidget*>(watched);
                window && window->isWindow() && !event->spontaneous())
                if (const WindowRule* rule = WindowRuleNamed(window->objectName().toLatin1()))
                    PlaceFirstTime(window, *rule);
            return false;
        case QEvent::WindowStateChange:
            // A modal window minimised would take its owner with it and leave nothing of the
            // program on the screen, with the program waiting for an answer.
            if (auto* window = qobject_cast<QWidget*>(watched);
                window && window->isWindow() && window->isModal() && window->isMinimized())
                QTimer::singleShot(0, window, [shown = QPointer<QWidget>(window)] {
                    for (QWidget* w = shown; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
                        if (w->isMinimized())
                            w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
                });
            return false;
        default: return false;
        }
    }
};

} // namespace

const WindowRule* WindowRuleNamed(QByteArrayView name)
{
    for (const WindowRule& rule : kRules)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

void InstallWindowRules()
{
    static QPointer<QObject> keeper;
    if (!keeper) {
        keeper = new WindowRuleKeeper;
        keeper->setParent(qApp);
        qApp->installEventFilter(keeper);
    }
}

} // namespace qm
