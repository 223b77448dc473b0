#pragma once
// VUVAR sources and the data folder's files are Windows-1252 bytes. Text stays bytes wherever it
// can; these two helpers are the one place where bytes become display text and back.
#include <QByteArray>
#include <QString>

namespace qm {

QString FromAnsi(const QByteArray& bytes);
QByteArray ToAnsi(const QString& text);

} // namespace qm
