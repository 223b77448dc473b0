#include "platform/WindowAccessibility.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace qm {

namespace {
// A top-level form of ours made straight from QWidget; every other widget keeps the toolkit's own
// interface (menus, tooltips and pop-ups are windows too, of Qt's own classes).
bool IsPlainForm(QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget || !widget->isWindow())
        return false;
    const QMetaObject* type = widget->metaObject();
    while (type && type->className()[0] != 'Q')
        type = type->superClass();
    return type == &QWidget::staticMetaObject;
}

QAccessibleInterface* FormInterface(const QString&, QObject* object)
{
    return IsPlainForm(object) ? new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window) : nullptr;
}
} // namespace

void InstallWindowAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(FormInterface);
        return true;
    }();
    (void)installed;
}

} // namespace qm
