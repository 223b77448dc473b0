#include "editor/EditorHook.h"

#include "editor/frmDocument.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// Whether x (in the view's coordinates) lies in the bookmark margin, both edges included.
bool InBookmarkMargin(QsciScintilla* view, int x)
{
    const long w0 = view->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 0UL);
    const long w1 = view->SendScintilla(Sci::SCI_GETMARGINWIDTHN, 1UL);
    return w0 <= x && x <= w0 + w1;
}

bool IsEnter(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

EditorHook::EditorHook(frmDocument* doc) : QObject(doc), doc(doc), enterReleased(new QTimer(this))
{
    setObjectName("hook");
    enterReleased->setSingleShot(true);
    enterReleased->setInterval(ReleaseWaitMs);
    connect(enterReleased, &QTimer::timeout, this, [this] {
        if (Acting())
            ReleaseEnter();
    });
}

void EditorHook::Hook(bool on)
{
    if (on == hooked)
        return;
    hooked = on;
    on ? Attach() : Detach();
}

void EditorHook::Attach()
{
    QsciScintilla* view = doc->MainView();
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()}) {
        // Dragging the slider, and the arrows and track; the wheel arrives as a plain slider move
        // without the slider held down, and is left alone.
        connect(bar, &QAbstractSlider::sliderMoved, this, &EditorHook::Scrolled);
        connect(bar, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (action != QAbstractSlider::SliderMove)
                Scrolled();
        });
    }
}

void EditorHook::Detach()
{
    QsciScintilla* view = doc->MainView();
    view->removeEventFilter(this);
    view->viewport()->removeEventFilter(this);
    for (QScrollBar* bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        disconnect(bar, nullptr, this, nullptr);
    enterBrokeLine = false;
    enterReleased->stop();
}

bool EditorHook::Acting() const
{
    return doc->mdiArea() && doc->mdiArea()->currentSubWindow() == doc;
}

bool EditorHook::eventFilter(QObject* watched, QEvent* event)
{
    if (!Acting())
        return false;
    switch (event->type()) {
    case QEvent::ShortcutOverride:  // a key that may run a command: after the release's work
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched != doc->MainView())
            return false;
        // A press of Enter stamped with the waiting release's time is the key still held; events
        // the program makes itself carry no time (0) and are always real.
        const bool enter = IsEnter(key);
        const bool repeat = enter && (key->isAutoRepeat() || (enterReleased->isActive() && key->timestamp() != 0 &&
                                                              key->timestamp() == releaseTime));
        if (enterReleased->isActive() && !repeat && (event->type() == QEvent::KeyPress || !enter)) {
            enterReleased->stop();
            if (!ReleaseEnter())
                return true;
        }
        if (event->type() != QEvent::KeyPress || !enter)
            return false;
        enterReleased->stop();
        // An Enter that accepts a completion or closes a list breaks no line: the press is seen
        // before the view handles it, while the list still shows.
        if (!repeat)
            enterBrokeLine = false;
        if (!doc->MainView()->SendScintilla(Sci::SCI_AUTOCACTIVE))
            enterBrokeLine = true;
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (watched != doc->MainView() || key->isAutoRepeat() || !IsEnter(key) || !enterBrokeLine)
            return false;
        enterBrokeLine = false;
        releaseTime = key->timestamp();
        enterReleased->start();
        return false;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != doc->MainView()->viewport() || mouse->button() != Qt::RightButton ||
            !InBookmarkMargin(doc->MainView(), mouse->position().toPoint().x()))
            return false;
        if (event->type() == QEvent::MouseButtonRelease)
            ToggleAt(mouse->position().toPoint());
        return true;
    }
    case QEvent::ContextMenu: {
        const auto* menu = static_cast<QContextMenuEvent*>(event);
        return watched == doc->MainView()->viewport() && menu->reason() == QContextMenuEvent::Mouse &&
               InBookmarkMargin(doc->MainView(), menu->pos().x());
    }
    default:
        return false;
    }
}

bool EditorHook::ReleaseEnter()
{
    // AddTab may let events in; should they close the window, nothing more of it is touched.
    const QPointer<QObject> alive(this);
    doc->AddTab();
    return bool(alive);
}

void EditorHook::Scrolled()
{
    if (Acting())
        doc->HideSyntax();
}

void EditorHook::ToggleAt(QPoint at)
{
    // The text nearest a point a little right of the click: the line at the click's height.
    const long pos = doc->MainView()->SendScintilla(Sci::SCI_POSITIONFROMPOINT, static_cast<unsigned long>(at.x() + 10),
                                             long(at.y()));
    doc->MainView()->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(pos));
    doc->cmdToggle_Click();
}

} // namespace qm
