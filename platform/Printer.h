#pragma once
// The seam for the printer a print goes to: the system's default printer, which no dialog
// chooses. Tests install a responder that names a PDF file to print into in its place, so no
// test reaches a real printer.
#include <QString>
#include <functional>

class QPrinter;

namespace qm {

// The PDF file a print goes to in place of the printer; with no name, a print cannot start.
using PrinterResponder = std::function<QString()>;

// Leaves `printer` on the default printer, or points it at the installed responder's file.
void SetUpPrinter(QPrinter& printer);
// Installs a responder in place of the default printer; an empty one restores it.
void SetPrinterResponder(PrinterResponder responder);

} // namespace qm
