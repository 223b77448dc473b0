#include "editor/SciLines.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cstring>

namespace qm {

using Sci = QsciScintillaBase;

SciLines::SciLines(QsciScintilla* view)
    : view(view), text(static_cast<const char*>(view->SendScintillaPtrResult(Sci::SCI_GETCHARACTERPOINTER))),
      count(int(view->SendScintilla(Sci::SCI_GETLINECOUNT))), length(view->SendScintilla(Sci::SCI_GETLENGTH))
{
}

int SciLines::Count() const
{
    return count;
}

long SciLines::Start(int line) const
{
    if (line >= count)
        return length;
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

QByteArrayView SciLines::Next(long& position) const
{
    const long start = std::clamp(position, 0L, length);
    // The nearer of the two line-end bytes, looked for with memchr a bounded stretch at a time, so
    // a text without one of them is not searched to its end for every line.
    constexpr long kStretch = 256;
    const char* at = text + start;
    const char* const stop = text + length;
    while (at < stop) {
        const size_t size = size_t(std::min(kStretch, long(stop - at)));
        const auto* lf = static_cast<const char*>(std::memchr(at, '\n', size));
        const auto* cr = static_cast<const char*>(std::memchr(at, '\r', lf ? size_t(lf - at) : size));
        if (cr || lf) {
            at = cr ? cr : lf;
            break;
        }
        at += size;
    }
    const long end = at - text;
    position = end;
    if (end < length) {
        position = end + 1;
        if (text[end] == '\r' && position < length && text[position] == '\n')
            ++position;
    }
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
