#pragma once
// The seam for the print dialog, where the user picks the printer and the pages to print. Tests
// install a responder that sets the printer up (for instance to write a PDF file) and answers in
// place of the user, so no test reaches a real printer.
#include <functional>

class QPrinter;

namespace qm {

using PrintDialogResponder = std::function<bool(QPrinter& printer)>;

// Shows the print dialog for `printer`; true when the user chose to print, with the printer set
// up as chosen, false when the dialog was cancelled.
bool RunPrintDialog(QPrinter& printer);
// Installs a responder in place of the real dialog; an empty one restores it.
void SetPrintDialogResponder(PrintDialogResponder responder);

} // namespace qm
