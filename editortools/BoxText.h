#pragma once
// The editor's small dialogs keep their texts with CR LF line ends, as the data folder's files
// and VUVAR code hold them; a multi-line box shows any line end and gives back its own.
#include <QPlainTextEdit>
#include <QString>
#include <QTextDocument>

namespace qm {

// The box's text with CR LF between its lines and every other character as it stands.
inline QString BoxText(const QPlainTextEdit* box)
{
    QString text = box->document()->toRawText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return text;
}

} // namespace qm
