#include "core/ToolWindows.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace qm {

namespace {

// A window of `tool`'s own (a dialog, a message box, or one of theirs) that is in its modal loop.
QWidget* OwnModalWindow(const QWidget* tool)
{
    const QList<QWidget*> children = tool->findChildren<QWidget*>();
    for (QWidget* child : children)
        if (child->isWindow() && child->isModal())
            return child;
    return nullptr;
}

// Holds back the deletion a closed tool asked for while a modal window of its own is up, and asks
// for it again as that window goes: that is in the handler that ran it, so the deletion follows
// once the handler has returned.
class DeletionAfterModal : public QObject {
public:
    explicit DeletionAfterModal(QWidget* tool) : QObject(tool), tool(tool) { tool->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != tool || event->type() != QEvent::DeferredDelete)
            return false;
        QWidget* modal = OwnModalWindow(tool);
        if (!modal)
            return false;
        connect(modal, &QObject::destroyed, this, [this] {
            if (tool->isVisible())
                tool->setAttribute(Qt::WA_DeleteOnClose);  // shown again meanwhile: it goes at its next close
            else
                tool->deleteLater();
        });
        return true;
    }

private:
    QWidget* tool;
};

// Moves `tool`, with the frame it will have, so that its middle is `middle`. A window not shown yet
// has no frame; it is taken to get one like `shown`'s (a window shown already, if any).
void CentreAt(QWidget* tool, QPoint middle, const QWidget* shown)
{
    QSize frame = tool->frameGeometry().size() - tool->size();
    if (frame.isNull() && shown)
        frame = shown->frameGeometry().size() - shown->size();
    const QSize framed = tool->size() + frame;
    tool->move(middle - QPoint(framed.width() / 2, framed.height() / 2));
}

} // namespace

void CentreOnOwner(QWidget* tool, const QWidget* owner)
{
    CentreAt(tool, owner->frameGeometry().center(), owner->window());
}

void CentreOnScreen(QWidget* tool)
{
    const QWidget* owner = tool->parentWidget();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        CentreAt(tool, screen->availableGeometry().center(), owner ? owner->window() : nullptr);
}

void DeleteOnClose(QWidget* tool)
{
    tool->setAttribute(Qt::WA_DeleteOnClose);
    new DeletionAfterModal(tool);
}

} // namespace qm
