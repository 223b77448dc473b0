#include "editor/CodeView.h"

#include "core/Ansi.h"

#include <QMimeData>

namespace qm {

// The component tells a rectangular selection by formats of its own beside the text.
QByteArray CodeView::fromMimeData(const QMimeData* source, bool& rectangular) const
{
    static_cast<void>(QsciScintilla::fromMimeData(source, rectangular));
    return ToAnsi(source->text());
}

QMimeData* CodeView::toMimeData(const QByteArray& text, bool rectangular) const
{
    QMimeData* mime = QsciScintilla::toMimeData(text, rectangular);
    mime->setText(FromAnsi(text));
    return mime;
}

} // namespace qm
