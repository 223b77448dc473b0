#pragma once
// The recent-files list, kept in the settings store, and the status text of a file just opened.
#include <QObject>
#include <QString>
#include <QStringList>
#include <array>

namespace qm {

// Twelve paths, newest first; "untitled" or "error" mark empty places. Every change is put into the
// settings store at once, so a save of the settings writes the list as it stands.
class RecentFileList : public QObject {
    Q_OBJECT
public:
    using Entries = std::array<QString, 12>;

    explicit RecentFileList(QObject* parent = nullptr);

    // Entry `index` (0 is the newest).
    const QString& At(int index) const { return entries[size_t(index)]; }
    const Entries& All() const { return entries; }
    // How many recent-file menu items show a file (0 to 12).
    int Shown() const { return shown; }
    void SetShown(int count) { shown = count; }

    // Reads "MRU1" to "MRU12", each a long path, and closes the gaps of files that are gone in one
    // pass: behind such an entry the later ones move up a place, the last keeping its value, and
    // the pass goes on after the entry that moved in. Sends no `changed()`: the start fills the
    // menu by its own rule.
    void Load();
    // Puts `path` at the top (an entry already held moves there), one more shown when it is new,
    // sends `changed()`, then stores and writes the list.
    void Add(const QString& path);

signals:
    void changed();

private:
    // "MRU1" to "MRU12".
    static QStringList Keys();
    void Put() const;

    Entries entries;
    int shown = 0;
};

// The status text after a file was opened: its name, size in kilobytes (rounded up) and date.
QString FileOpenedText(const QString& path);

} // namespace qm
