#pragma once
// Reads a view's lines in place, as the bytes the editor holds, without copying them. The
// reader is good until the document next changes; take a new one after yielding to the user.
#include <QByteArrayView>

class QsciScintillaBase;

namespace qm {

class SciLines {
public:
    explicit SciLines(QsciScintillaBase* view);

    int Count() const;
    // The line's bytes without its line end; empty past the last line.
    QByteArrayView Line(int line) const;
    // The line's bytes with its line end.
    QByteArrayView LineWithEnd(int line) const;
    // The position at which the line starts; the document's length past the last line.
    long Start(int line) const;
    // The bytes of lines [first, end) with their line ends.
    QByteArrayView Span(int first, int end) const;
    // The line that starts at `position`, without its line end, and `position` moved on to the
    // start of the next line. CR LF, CR and LF each end a line, as the component counts lines in a
    // single-byte text, so a walk from a line's start meets the lines Line() gives, in turn, and
    // asks the component nothing per line.
    QByteArrayView Next(long& position) const;

private:
    QsciScintillaBase* view;
    const char* text;
    int count;
    long length;
};

// One line's bytes with its line end, read in place; empty past the last line. Unlike SciLines,
// which makes the whole text one block first, this moves at most the line itself, so its cost
// does not grow with the document. Good until the document next changes.
QByteArrayView SciLineWithEnd(QsciScintillaBase* view, int line);

} // namespace qm
