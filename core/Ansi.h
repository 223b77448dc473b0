#pragma once
// VUVAR sources and the data folder's files are Windows-1252 bytes. Text stays bytes wherever it
// can; these two helpers are the one place where bytes become display text and back.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace qm {

QString FromAnsi(QByteArrayView bytes);
QByteArray ToAnsi(const QString& text);

} // namespace qm
