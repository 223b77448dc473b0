// File > Print: the active code window's selection, or its whole text, either in colour, laid
// out page by page by the editor with the window's styles, or as plain text in the printer's
// own font, on the default printer.
#include "mainwindow/PrintCommands.h"

#include "mainwindow/IFrame.h"

#include "core/Ansi.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "editor/frmDocument.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPrinter>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// The pages of one print job.
class PageOutput {
public:
    explicit PageOutput(QPrinter& device) : printer(device) {}

    // Opens the print document; false when the printer refused it.
    bool Open() { return painter.begin(&printer); }
    // Moves on to the next page; false when the printer refused a new page.
    bool NextPage()
    {
        if (printed && !printer.newPage())
            return false;
        printed = true;
        return true;
    }
    // The printable area, in printer pixels.
    QRect Area() const { return QRect(0, 0, printer.width(), printer.height()); }
    QPainter& Painter() { return painter; }
    // Ends the document, which sends it to the printer.
    bool Close() { return painter.end(); }
    // Cancels the document when it was opened.
    void Cancel()
    {
        if (painter.isActive())
            printer.abort();
    }

private:
    QPrinter& printer;
    QPainter painter;
    bool printed = false;  // a page has been printed, so the next one needs a new sheet
};

// The editor lays the range out page by page in the window's styles and colours, on white.
bool PrintInColour(QsciScintilla* view, PageOutput& out, long start, long end)
{
    view->SendScintilla(Sci::SCI_SETPRINTCOLOURMODE, static_cast<unsigned long>(Sci::SC_PRINT_COLOURONWHITEDEFAULTBG));
    const QPointer<QsciScintilla> alive(view);
    for (long pos = start;;) {
        if (!out.NextPage())
            return false;
        const long next = view->SendScintilla(Sci::SCI_FORMATRANGE, 1UL, &out.Painter(), out.Area(), pos, end);
        if (next >= end)
            return true;
        // A page too small for a single line would take nothing, again and again.
        if (next <= pos)
            return false;
        pos = next;
        // Long prints leave the program usable; the window may be edited or closed meanwhile.
        QCoreApplication::processEvents();
        if (!alive)
            return false;
        end = std::min(end, view->SendScintilla(Sci::SCI_GETLENGTH));
    }
}

// Plain text in the printer's own font: an empty line, then the text, its long lines wrapped.
bool PrintPlain(PageOutput& out, const QString& text)
{
    QPainter& painter = out.Painter();
    const QRect area = out.Area();
    const QFont font = painter.font();
    const QFontMetricsF metrics(font, painter.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(metrics.horizontalAdvance(QLatin1Char(' ')) * (CurrentOptions.TabSize > 0 ? CurrentOptions.TabSize : 8));

    if (!out.NextPage())
        return false;
    double y = metrics.lineSpacing();  // the empty line
    QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    // A line end at the very end closes the last line; it starts no line of its own.
    if (lines.last().isEmpty())
        lines.removeLast();
    for (const QString& line : lines) {
        QTextLayout layout(line, font, painter.device());
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine())
            row.setLineWidth(area.width());
        layout.endLayout();
        for (int i = 0; i < layout.lineCount(); ++i) {
            const QTextLine row = layout.lineAt(i);
            if (y + row.height() > area.height()) {
                if (!out.NextPage())
                    return false;
                y = 0;
            }
            row.draw(&painter, QPointF(0, y - row.y()));
            y += row.height();
        }
    }
    return true;
}

// Prints `start` to `end` of the code window's text; false when the printer or the editor failed.
bool PrintRange(frmDocument* doc, PageOutput& out, bool colour, long start, long end, bool wholeText)
{
    QsciScintilla* view = doc->MainView();
    if (colour)
        return out.Open() && PrintInColour(view, out, start, end);

    const long anchor = view->SendScintilla(Sci::SCI_GETANCHOR);
    const long caret = view->SendScintilla(Sci::SCI_GETCURRENTPOS);
    view->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(start), end);
    QByteArray text(end - start + 1, '\0');
    view->SendScintilla(Sci::SCI_GETSELTEXT, 0UL, text.data());
    text.resize(end - start);
    // After the whole text the first character stays selected; a selection of the user's stays
    // as the user made it.
    if (wholeText)
        view->SendScintilla(Sci::SCI_SETSEL, 0UL, 1L);
    else
        view->SendScintilla(Sci::SCI_SETSEL, static_cast<unsigned long>(anchor), caret);
    return out.Open() && PrintPlain(out, FromAnsi(text));
}
} // namespace

PrintCommands::PrintCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("PrintCommands");
}

void PrintCommands::mnuFilePrint_Click()
{
    const QPointer<frmDocument> doc = frame.ActiveDocument();
    if (!doc) {
        MsgBox("No code window is active!", vbCritical);
        return;
    }
    const int answer = MsgBox("Would you like to print in color?  If all pages do not print properly in color on "
                              "your system, then select 'No'.",
                              vbQuestion | vbYesNoCancel);
    if (answer == vbCancel || !doc)
        return;
    // The editor's margins and widths are in screen pixels, so its pages are laid out at the
    // screen's resolution; the printer scales them to its own.
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setDocName(doc->Document().Caption());
    printer.setCreator(AppTitle);
    SetUpPrinter(printer);

    QsciScintilla* view = doc->MainView();
    long start = view->SendScintilla(Sci::SCI_GETSELECTIONSTART);
    long end = view->SendScintilla(Sci::SCI_GETSELECTIONEND);
    const bool wholeText = start == end;
    if (wholeText) {
        start = 0;
        end = view->SendScintilla(Sci::SCI_GETLENGTH);
    }
    PageOutput out(printer);
    if (!PrintRange(doc, out, answer == vbYes, start, end, wholeText) || !out.Close()) {
        out.Cancel();
        MsgBox("Error printing!", vbCritical);
    }
}

} // namespace qm
