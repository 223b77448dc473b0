#include "mainwindow/KeyStatePanels.h"

#include "platform/LockKeys.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>

namespace qm {

namespace {
void Show(QLabel* panel, const QString& caption, std::optional<bool> on)
{
    panel->setText(on ? caption : QString());
    panel->setEnabled(on.value_or(false));
}

// Keeps a panel its caption's width while it is empty, so the panels beside it stay in place.
void KeepWidth(QLabel* panel, const QString& caption)
{
    const QMargins m = panel->contentsMargins();
    panel->setMinimumWidth(panel->fontMetrics().horizontalAdvance(caption) + 2 * panel->margin() + m.left() +
                           m.right());
}
} // namespace

KeyStatePanels::KeyStatePanels(QLabel* num, QLabel* caps, QLabel* ins, InsertModeReader insertMode,
                               QObject* parent)
    : QObject(parent), num(num), caps(caps), ins(ins), insertMode(std::move(insertMode))
{
    KeepWidth(num, "NUM");
    KeepWidth(caps, "CAPS");
    KeepWidth(ins, "INS");
    pending.setSingleShot(true);
    pending.setInterval(0);
    connect(&pending, &QTimer::timeout, this, &KeyStatePanels::Refresh);
    qApp->installEventFilter(this);
    Refresh();
}

void KeyStatePanels::Refresh()
{
    const LockKeyStates locks = ReadLockKeys();
    Show(num, "NUM", locks.numLock);
    Show(caps, "CAPS", locks.capsLock);
    Show(ins, "INS", insertMode());
}

bool KeyStatePanels::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::WindowActivate:
    case QEvent::ApplicationStateChange:
        // Read after the key has done its work (the Insert key toggles the editor's mode).
        pending.start();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace qm
