#include "core/Controls.h"

#include <QEvent>

namespace qm {

namespace {

// Eats the plain Esc presses that reach the form it watches.
class EscapeIgnorer : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::KeyPress && PlainEscape(static_cast<QKeyEvent*>(event)))
            return true;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void IgnoreEscape(QWidget* form)
{
    form->installEventFilter(new EscapeIgnorer(form));
}

} // namespace qm
