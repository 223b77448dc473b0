/*
 * Reads a view's lines in place as the component's bytes. The constructor takes the character
 * pointer, line count and length once, and every view the methods return points into that one
 * block. Line, Start, Span and LineWithEnd ask the component where lines begin and end. Next finds
 * line ends by scanning the bytes itself. SciLineWithEnd works without a reader and asks for only
 * one line's range.
 */
#include "editor/SciLines.h"

#include "editor/LineText.h"

#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <bit>

namespace qm {

using Sci = QsciScintillaBase;

namespace {
// The first CR or LF in [from, to), or `to`: 64 bytes at a time while as many remain.
const char* FindLineEnd(const char* from, const char* to)
{
    // Each 64-byte block gives one mask, and its lowest set bit is the first line end; for
    // example, a CR at byte 5 of a block returns from + 5.
    for (; to - from >= 64; from += 64)
        if (const quint64 ends = LineEndMask(from))
            return from + std::countr_zero(ends);
    // LineEndMask always reads 64 bytes, so the last fewer than 64 are checked one at a time.
    for (; from < to; ++from)
        if (*from == '\r' || *from == '\n')
            return from;
    return to;
}
} // namespace

SciLines::SciLines(QsciScintillaBase* view)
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
    // Past the last line this gives the length, so Span(first, Count()) and LineWithEnd of the
    // last line reach the end of the document.
    if (line >= count)
        return length;
    return view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
}

QByteArrayView SciLines::Span(int first, int end) const
{
    const long start = Start(first);
    return QByteArrayView(text + start, Start(end) - start);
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
    // The clamp keeps the walk inside the text: at or past the end it returns an empty line and
    // leaves position at length.
    const long start = std::clamp(position, 0L, length);
    const long end = FindLineEnd(text + start, text + length) - text;
    position = end;
    if (end < length) {
        position = end + 1;
        // CR LF is one line end; for example, in "a\r\nb" from 0 the line is "a" and position
        // becomes 3.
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

QByteArrayView SciLineWithEnd(QsciScintillaBase* view, int line)
{
    if (line < 0 || line >= view->SendScintilla(Sci::SCI_GETLINECOUNT))
        return {};
    const long start = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line));
    const long length = view->SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line + 1)) - start;
    if (length <= 0)
        return {};
    // Only this range is made contiguous, not the whole text.
    const long text = view->SendScintilla(Sci::SCI_GETRANGEPOINTER, static_cast<unsigned long>(start), length);
    return QByteArrayView(reinterpret_cast<const char*>(text), length);
}

} // namespace qm
