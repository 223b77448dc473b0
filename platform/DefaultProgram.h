#pragma once
// The desktop's default program for a kind of file, as the desktop's file-type associations
// (mimeapps.list files and desktop entries) name it.
#include <QString>
#include <QStringList>
#include <optional>

namespace qm {

// The program that the desktop opens the existing file `file` with, and that program's fixed
// arguments, for starting it alone (without the file). No result when `file` does not exist or
// no installed program is associated with its type.
std::optional<QStringList> DefaultProgramFor(const QString& file);

// Splits a desktop entry's Exec value into the program and its arguments. Arguments that take
// files or addresses (%f, %F, %u, %U and the old %d, %D, %n, %N) are left out whole, icon and
// other codes are dropped, %c becomes `name`, %k `entryPath` and %% a percent sign.
QStringList ExecArguments(const QString& exec, const QString& name = {}, const QString& entryPath = {});

} // namespace qm
