/*
 * Redirects a printer into a PDF file named by the installed responder.
 */
#include "platform/Printer.h"

#include <QPrinter>

namespace qm {

namespace {
PrinterResponder& Responder()
{
    static PrinterResponder r;
    return r;
}
} // namespace

void SetPrinterResponder(PrinterResponder responder)
{
    Responder() = std::move(responder);
}

void SetUpPrinter(QPrinter& printer)
{
    // Without a responder, the printer is left as the caller set it.
    if (!Responder())
        return;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Responder()());
}

} // namespace qm
