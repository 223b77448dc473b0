/*
 * Shows the stylebits wizard's help as a fixed-size tool dialog. It has the statement syntax in a
 * dark blue monospace label, the help paragraphs in a word-wrapped label below it, and an OK
 * button that accepts. The constructor creates and places every control, then fills the help label
 * through Form_Load.
 */
#include "tools/dlgStylebitsHelp.h"

#include "core/Controls.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace qm {

dlgStylebitsHelp::dlgStylebitsHelp(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName("dlgStylebitsHelp");
    IgnoreEscape(this);  // no cancel button
    setWindowTitle("Stylebits Wizard Help");
    setFixedSize(FormPixelsX(this, 7620), FormPixelsY(this, 4755));

    // The syntax line names the four slots in the order StylebitsStatement fills them: add,
    // remove, add extended, remove extended.
    lblSyntax = MakeControl<QLabel>(this, "lblSyntax", "stylebits #handle, AddBits, RemoveBits, AddExBits, RemoveExBits");
    lblSyntax->setToolTip("Sytax");
    QFont mono("Courier New");
    mono.setPointSizeF(9);
    lblSyntax->setFont(mono);
    QPalette p = lblSyntax->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    lblSyntax->setPalette(p);
    PlaceTwips(lblSyntax, 240, 120);

    lblHelp = MakeControl<QLabel>(this, "lblHelp");
    lblHelp->setWordWrap(true);
    lblHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Word wrap and top-left alignment let the paragraphs flow down this fixed box.
    PlaceTwips(lblHelp, 240, 600, 7215, 3495);

    OKButton = MakeControl<QPushButton>(this, "OKButton", "OK");
    // As the default button, OK answers Enter and so closes the box through OKButton_Click.
    OKButton->setDefault(true);
    PlaceTwips(OKButton, 6240, 4200, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &dlgStylebitsHelp::OKButton_Click);
    Form_Load();
}

QString dlgStylebitsHelp::HelpText()
{
    // Paragraphs are joined by CR LF CR LF, which puts an empty line between each; several keep a
    // trailing blank.
    return QStringList{
        "In the Stylebits Wizard, select extended stylebits by checking the 'Extended Styles' checkbox, or regular "
        "stylebits by clearing it.",
        "Choose to remove bits by setting the 'Remove Bits' radiobutton, or choose to add bits by setting the 'Add "
        "Bits' radiobutton. ",
        "Check as many bits as needed. Descriptions are given in listbox along with names of bits.",
        "To add regular stylebits to a window or control, OR them together in the AddBits location. ",
        "To remove regular stylebits from a window or control, OR them together in the RemoveBits location. ",
        "To add extended stylebits to a window or control, OR them together in the AddExBits location. ",
        "To remove extended stylebits from a window or control, OR them together in the RemoveExBits location. "}
        .join("\r\n\r\n");
}

void dlgStylebitsHelp::Form_Load()
{
    // With every CR removed, LF LF is left between paragraphs, which the label shows as one empty
    // line.
    lblHelp->setText(HelpText().remove(QChar(u'\r')));  // a label breaks lines at LF alone
}

void dlgStylebitsHelp::OKButton_Click()
{
    // Closes the dialog with the Accepted result, the only way out besides the window's close
    // button.
    accept();
}

} // namespace qm
