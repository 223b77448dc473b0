#include "editor/SciLines.h"

#include <Qsci/qsciscintilla.h>

namespace qm {

using Sci = QsciScintillaBase;

SciLines::SciLines(QsciScintilla* view)
    : view(view), text(static_cast<const char*>(view->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER))),
      count(int(view->SendScintilla(Sci::SCI_GETLINECOUNT)))
{
}

int SciLines::Count() const
{
    return count;
}

long SciLines::Start(int line) const
{
    if (line >= count)
        return view->SendScintilla(Sci::SCI_GETLENGTH);
    return view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

QByteArrayView SciLines::Line(int line) const
{
    if (line < 0 || line >= count)
        return {};
    const long start = Start(line);
    const long end = view->SendScintilla(Sci::SCI_GETLINEENDPOSITION, static_cast<unsigned long>(line));
    return QByteArrayView(text + start, end - start);
}

QByteArrayView SciLines::LineWithEnd(int line) const
{
    if (line < 0 || line >= count)
        return {};
    const long start = Start(line);
    return QByteArrayView(text + start, Start(line + 1) - start);
}

QByteArrayView SciLineWithEnd(QsciScintilla* view, int line)
{
    if (line < 0 || line >= view->SendScintilla(Sci::SCI_GETLINECOUNT))
        return {};
    const long start = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long length = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) - start;
    if (length <= 0)
        return {};
    const long text = view->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length);
    return QByteArrayView(reinterpret_cast<const char*>(text), length);
}

} // namespace qm
