#pragma once
// The hook on a code window's main view through which the editor adds its own key, scroll and
// margin behaviours. Each code window owns one; the window hooks its view while it is the active
// child and unhooks it when another child becomes active.
#include <QObject>
#include <QPoint>

class QTimer;

namespace qm {

class frmDocument;

class EditorHook : public QObject {
    Q_OBJECT
public:
    explicit EditorHook(frmDocument* doc);

    // Hooks the window's main view (on true) or removes the hook (on false); either twice is
    // the same as once. While hooked and the window is the active child, the view adds to its
    // own behaviour:
    // - releasing Enter runs the window's AddTab (once per press, not per auto-repeat) when the
    //   press broke a line there: not when it accepted a completion or closed a list, nor when
    //   only the release reached the view. A key held down may repeat as pairs of a release and
    //   a press, not all of them marked as repeats; the window system stamps both of a pair with
    //   one time, which a real press after a real release never shares. So a release waits for
    //   the next key: a press of Enter stamped with its time makes the pair a repeat, any other
    //   key runs AddTab before it is handled, and with no key for ReleaseWaitMs AddTab runs;
    // - scrolling by the scroll bars (dragging, arrows, track) closes the syntax tip; the wheel
    //   does not;
    // - a right click in the bookmark margin toggles the bookmark of the line at that height and
    //   reaches the editor no further (no caret move of its own, no context menu).
    void Hook(bool on);
    bool IsHooked() const { return hooked; }

    // How long a release of Enter waits for a press stamped with its time (the window system
    // sends a repeat's press with its release) before it counts.
    static constexpr int ReleaseWaitMs = 50;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Attach();
    void Detach();
    // Whether the window is the active child of its area: the hook acts only then.
    bool Acting() const;
    void Scrolled();
    void ToggleAt(QPoint at);
    // Runs AddTab for the release of Enter that waits; false when that closed the window.
    bool ReleaseEnter();

    frmDocument* doc;
    bool hooked = false;
    // Whether a press of the Enter being held broke a line in the view (an Enter pressed
    // elsewhere, whose release alone reaches the view, broke none).
    bool enterBrokeLine = false;
    // Runs while a release of Enter waits to count (ReleaseWaitMs).
    QTimer* enterReleased;
    // The time stamped on that release.
    quint64 releaseTime = 0;
};

} // namespace qm
