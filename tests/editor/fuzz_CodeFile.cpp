// Code files through the editing component as the code windows open them: a file loaded into a
// window's document (CodeDocument::Load), its text put into a document filled ahead of its window
// in two pieces (as the start-up's read-ahead fills one), and inserted in two pieces the wrong way
// round. Each time the document must hold the text's bytes, its lines must start where
// the text's line ends (CR LF, CR or LF) put them, and its character counts must be byte counts,
// whatever the component's own changes to its line-end search and character count do.
#include "FuzzSupport.h"
#include "core/CodeFiles.h"
#include "editor/CodeDocument.h"
#include "editor/DocumentPreload.h"

#include <QApplication>
#include <Qsci/qsciscintilla.h>
#include <vector>

using namespace qm;
using Sci = QsciScintillaBase;

namespace {

// Where each line of `text` starts: at 0, and after each LF, each CR not followed by an LF, and
// each CR LF pair.
std::vector<long> LineStarts(const QByteArray& text)
{
    std::vector<long> starts{0};
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        if (text[i] == '\r' || text[i] == '\n')
            starts.push_back(long(i + 1));
    }
    return starts;
}

// Requires `view` to hold `text`, whose lines start at `starts`.
void RequireText(Sci& view, const QByteArray& text, const std::vector<long>& starts)
{
    const long length = view.SendScintilla(Sci::SCI_GETLENGTH);
    fuzz::Require(length == text.size(), "the document holds as many bytes as the text");
    QByteArray held(length + 1, '\0');
    view.SendScintilla(Sci::SCI_GETTEXT, static_cast<unsigned long>(held.size()), held.data());
    held.chop(1);
    fuzz::Require(held == text, "the document holds the text's bytes");
    fuzz::Require(view.SendScintilla(Sci::SCI_GETLINECOUNT) == long(starts.size()), "the document has the text's lines");
    for (size_t line = 0; line < starts.size(); ++line)
        fuzz::Require(view.SendScintilla(Sci::SCI_POSITIONFROMLINE, static_cast<unsigned long>(line)) == starts[line],
                      "each line starts where the text's line ends put it");
    fuzz::Require(view.SendScintilla(Sci::SCI_COUNTCHARACTERS, 0UL, length) == length, "the document's characters are its bytes");
    const long middle = starts[starts.size() / 2];
    fuzz::Require(view.SendScintilla(Sci::SCI_COUNTCHARACTERS, static_cast<unsigned long>(middle), length) == length - middle,
                  "a stretch's characters are its bytes");
}

} // namespace

QM_FUZZ_START(QApplication)

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CodeDocument* const document = new CodeDocument;
    // No annotations, as in the code windows: shown, the component would work out their heights
    // again for each change. No undo history: the checks are of the text as it stands, and each
    // load and edit would otherwise copy the whole text into it once more.
    static QsciScintilla* const view = [] {
        QsciScintilla* made = document->NewView(nullptr);
        made->SendScintilla(Sci::SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(Sci::ANNOTATION_HIDDEN));
        made->SendScintilla(Sci::SCI_SETUNDOCOLLECTION, 0UL);
        return made;
    }();
    // The view a document filled ahead is read through. It keeps each until the next input's, so
    // that each input moves it once.
    static Sci* const reader = [] {
        auto* made = new Sci;
        made->SendScintilla(Sci::SCI_SETMODEVENTMASK, 0UL);
        return made;
    }();
    const QByteArray text = CodeFileText(fuzz::Bytes(data, size));
    // Where the text is cut in two: chosen by its first byte, so that the fuzzer steers it.
    const qsizetype cut = text.isEmpty() ? 0 : qsizetype(uchar(text[0])) * text.size() / 255;
    const QByteArray head = text.left(cut);
    const QByteArray tail = text.mid(cut);
    const std::vector<long> starts = LineStarts(text);

    fuzz::Require(bool(document->Load(fuzz::InputFile(QStringLiteral("program.bas"), data, size))), "a code file loads");
    RequireText(*view, text, starts);
    fuzz::Require(document->Text() == text, "a loaded text reads back as the same bytes");

    // Emptied by a deletion: after SCI_CLEARALL the view would measure its fonts again.
    view->SendScintilla(Sci::SCI_DELETERANGE, 0UL, long(text.size()));
    view->SendScintilla(Sci::SCI_ADDTEXT, static_cast<unsigned long>(tail.size()), tail.constData());
    view->SendScintilla(Sci::SCI_INSERTTEXT, 0UL, head.constData());
    if (!head.contains('\0'))
        RequireText(*view, text, starts);

    LoadedDocument ahead = EmptyCodeDocument(HiddenView());  // as the start-up's read-ahead makes it
    fuzz::Require(ahead.Append(head) && ahead.Append(tail), "a document filled ahead takes the text");
    reader->SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, ahead.Document());
    RequireText(*reader, text, starts);
    // What the views posted (their scroll bars' new ranges, for a layout) is handled here, as the
    // program's event loop handles it between two opens. Left waiting, it would pile up from input
    // to input, and the fuzzer, seeing more allocations than frees, would look for a leak after each.
    QCoreApplication::sendPostedEvents();
    return 0;
}
