#pragma once
// Drives an editor started on the X display with keys sent through the XTest extension, and times
// each key as a person sees it: from the key's press until the program's window is first drawn
// again (Damage extension), and the processor time the program spends until it is idle again
// (its threads' run time, in nanoseconds). The same measure serves any toolkit, so Quillmere and
// other editors are timed alike. The bench also owns the clipboard, so a paste takes its text.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <memory>
#include <optional>

namespace qm::bench {

// A key as X names it (a keysym) with the modifiers held while it is pressed.
struct Key {
    unsigned int keysym = 0;
    bool control = false;
    bool shift = false;
    bool alt = false;
};
// The keys that type `text` (letters, digits and blanks).
QVector<Key> KeysOf(const QByteArray& text);

struct KeyCost {
    double screenMs = 0;  // press sent until the window is drawn again
    double cpuMs = 0;     // the program's processor time from the press until it is idle
};

class KeyProbe {
public:
    // Starts `program` and waits until its window is mapped and it is idle; nothing without an X
    // display, or when it does not get there within `timeoutMs`.
    static std::unique_ptr<KeyProbe> Start(const QString& program, const QStringList& arguments,
                                           int timeoutMs = 120000);
    ~KeyProbe();
    KeyProbe(const KeyProbe&) = delete;
    KeyProbe& operator=(const KeyProbe&) = delete;

    // Sends the keys one by one, each once the program is idle after the one before.
    void Type(const QVector<Key>& keys);
    // Sends one key and times it; nothing when the window is not drawn again in time.
    std::optional<KeyCost> Time(const Key& key);
    // What a paste takes from the clipboard from now on.
    void SetClipboard(const QByteArray& text);

    struct Connection;

private:
    KeyProbe() = default;
    void WaitIdle(int timeoutMs = 60000);
    // Gives the program the keyboard, waits until it is idle, runs `justBefore` and sends the key.
    void Press(const Key& key, const std::function<void()>& justBefore);
    // Handles what the X server sent; returns whether the window was drawn.
    bool Dispatch();

    std::unique_ptr<Connection> x;
    qint64 pid = 0;
};

} // namespace qm::bench
