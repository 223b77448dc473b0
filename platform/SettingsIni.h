#pragma once
// The settings store's file format: INI text as the settings class reads and writes it, so that a
// file we write reads back through that class and holds the bytes that class would write.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <map>

namespace qm {

// An INI file's values by their full name: "section/key", or "key" for one of the general section.
using IniContent = std::map<QString, QVariant>;

// The values of INI text. Damaged text yields what can be read of it.
IniContent ReadIni(QByteArrayView bytes);

// INI text holding `content`: the sections in the order of their names, each entry in the order
// of its name, names escaped, values quoted and escaped, and values other than text in the forms
// the settings class gives them. The settings class writes a file it has read in the same order,
// so a file rewritten keeps nothing of the order it had.
QByteArray WriteIni(const IniContent& content);

} // namespace qm
