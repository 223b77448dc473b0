#pragma once
// Driving a modal dialog that a command shows: the test queues what to do with it, then runs the
// command, which returns once the dialog has closed.
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

namespace qm::test {

// Runs `act` on the modal dialog of type T once it is up. The command may yield to the user
// before it shows the dialog, so this keeps looking for a few seconds; `act` never runs when no
// such dialog appears.
template <class T, class Act>
void OnModal(Act act)
{
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, act] {
        T* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!dialog && clock->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (dialog)
            act(dialog);
    });
    poll->start(10);
}

} // namespace qm::test
