#include "platform/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>

namespace qm {

namespace {
PrintDialogResponder& Responder()
{
    static PrintDialogResponder r;
    return r;
}
} // namespace

void SetPrintDialogResponder(PrintDialogResponder responder)
{
    Responder() = std::move(responder);
}

bool RunPrintDialog(QPrinter& printer)
{
    if (Responder())
        return Responder()(printer);
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    // What to print is the code window's selection, or its whole text; the dialog picks the pages.
    dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
    dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace qm
