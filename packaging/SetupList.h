#pragma once
// The package manifest setup.lst, the one thing the installer and the uninstaller read: an INI
// file in the ANSI code page with CR LF line ends. [Setup] holds the program's title, description,
// icon and engine; [SystemFiles] the libraries (names ending in "dll" or "sll") that go to the
// system folder; [Files] every other file; each list numbered "File1", "File2", ... from 1.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>

namespace qm {

inline const QString SetupListName = QStringLiteral("setup.lst");
// How the installer programs read a value: into a buffer of this many characters, with "..."
// standing for a missing key.
inline constexpr std::size_t SetupValueBuffer = 250;
inline constexpr const char* SetupMissingValue = "...";

// The files of the package folder that go into the manifest: not hidden, sorted by name without
// regard to case.
QStringList PackageFolderFiles(const QString& packageDir);

// The files of the package folder named setup.lst in another letter case: an earlier run's
// manifest, which would take the place of the new one where the archive is unpacked on Windows.
QStringList OtherCaseSetupLists(const QString& packageDir);

// What the manifest says, as ANSI bytes.
struct SetupListValues {
    QByteArray ExeTitle;
    QByteArray ExeDescription;  // line breaks become blanks, so it stays one line
    QByteArray Icon;            // "" when the package has no icon
    QByteArray ExeName;         // the renamed engine
    QList<QByteArray> files;    // the package folder's file names, in PackageFolderFiles order
    QByteArray archiveName;     // the package's archive
};

struct SetupListText {
    QByteArray bytes;
    // A file name that can't be written so that the installer reads it back as it is (a line
    // break, more than 249 characters); bytes is then empty.
    std::optional<QByteArray> unwritable;
};

// The manifest, written afresh. Files that packaging makes itself (setup.lst, setup.exe,
// uninstall.exe and the archive, in any case) are left out of the lists, so an earlier run's are
// never listed again.
SetupListText MakeSetupList(const SetupListValues& values);

} // namespace qm
