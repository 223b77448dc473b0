#pragma once
// Creating a form's controls: each carries its name as its object name, so tests find it.
#include <QKeyEvent>
#include <QString>
#include <QWidget>

namespace qm {

// A new control of type W on `parent`, named `name`, with `text` as its caption or title.
template <typename W>
W* MakeControl(QWidget* parent, const QString& name, const QString& text = QString())
{
    auto* w = new W(parent);
    w->setObjectName(name);
    if (!text.isEmpty()) {
        if constexpr (requires { w->setTitle(text); })
            w->setTitle(text);
        else if constexpr (requires { w->setText(text); })
            w->setText(text);
    }
    return w;
}

// Esc without modifiers: a form's cancel button answers it, and a form without one ignores it.
inline bool PlainEscape(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
}

// Makes `form`, a dialog without a cancel button, ignore Esc, which would otherwise close it.
void IgnoreEscape(QWidget* form);

} // namespace qm
