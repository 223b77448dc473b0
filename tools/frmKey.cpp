/*
 * Reports each key pressed in a tool window and shows reference tables of virtual-key and
 * character codes. An event filter on the window and on every child that exists when the
 * constructor runs catches each key press. It converts the Qt key and modifiers with the KeyCodes
 * helpers and writes the results into the three lblKey labels. Form_KeyDown rewrites the modifier
 * and code labels first, and Form_KeyPress then appends to them. The calls must keep that order.
 * Shortcuts are swallowed so that every key reaches the preview.
 */
#include "tools/frmKey.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "tools/KeyCodes.h"
#include "tools/KeyTables.h"
#include "tools/frmASCII.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

namespace {
QLabel* Caption(QWidget* parent, const QString& name, const QString& text)
{
    auto* label = MakeControl<QLabel>(parent, name, text);
    return label;
}

// The tables are read-only text with no wrapping and a fixed-pitch font, so their columns stay
// aligned.
QPlainTextEdit* Table(QWidget* parent, const char* name)
{
    auto* box = MakeControl<QPlainTextEdit>(parent, name);
    box->setReadOnly(true);
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono("Courier New");
    mono.setPointSizeF(9.75);
    mono.setStyleHint(QFont::TypeWriter);
    box->setFont(mono);
    return box;
}
} // namespace

frmKey::frmKey(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
{
    setObjectName("frmKey");
    setWindowTitle("Key Code Preview");
    setFocusPolicy(Qt::StrongFocus);
    setFixedSize(FormPixelsX(this, 6645), FormPixelsY(this, 5445));

    Label1 = Caption(this, "Label1", "Press a key and the ASCII and VK codes will appear below.");
    PlaceTwips(Label1, 240, 120, 4215, 255);
    WidenToFit(Label1);
    const QStringList headings = {"Keys Pressed:", "ASCII Value:", "VK Value:"};
    const double lefts[] = {240, 2640, 3720};
    const double widths[] = {1335, 975, 975};
    // Each heading and its value label share one left edge, so every value sits under its heading.
    // Each value starts as "_".
    for (int i = 0; i < 3; ++i) {
        Label2 << Caption(this, QStringLiteral("Label2(%1)").arg(i), headings[i]);
        PlaceTwips(Label2[i], lefts[i], 360, widths[i], 255);
        WidenToFit(Label2[i]);
        lblKey << Caption(this, QStringLiteral("lblKey(%1)").arg(i), "_");
        PlaceTwips(lblKey[i], lefts[i], 720);
    }

    cmdDone = MakeControl<QPushButton>(this, "cmdDone", "Exit");
    PlaceTwips(cmdDone, 5160, 120, 1335, 375);
    Command1 = MakeControl<QPushButton>(this, "Command1", "ASCII Chart");
    PlaceTwips(Command1, 5160, 600, 1335, 375);

    Frame1 = MakeControl<QGroupBox>(this, "Frame1", "Tables:");
    PlaceTwips(Frame1, 135, 1080, 6375, 4215);
    Label4 = Caption(Frame1, "Label4", "ASCII Codes:");
    PlaceTwips(Label4, 240, 360, 1935, 255);
    txtAscii = Table(Frame1, "txtAscii");
    PlaceTwips(txtAscii, 120, 600, 2175, 3495);
    Label3 = Caption(Frame1, "Label3", "Virtual Key Codes:");
    PlaceTwips(Label3, 2520, 360, 2655, 255);
    txtCodes = Table(Frame1, "txtCodes");
    PlaceTwips(txtCodes, 2400, 600, 3855, 3495);

    // The filter is installed only on the widgets that exist at this point. Every control has
    // already been created above.
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
    connect(cmdDone, &QPushButton::clicked, this, &frmKey::cmdDone_Click);
    connect(Command1, &QPushButton::clicked, this, &frmKey::Command1_Click);
    // Runs after both table boxes exist, because it fills them.
    Form_Load();
}

void frmKey::Form_Load()
{
    txtCodes->setPlainText(VirtualKeyTable());
    txtAscii->setPlainText(CharacterCodeTable());
}

void frmKey::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    activateWindow();
    // The focus goes to a control on show, so keys arrive at a watched child.
    txtAscii->setFocus();
}

void frmKey::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Runs only when the window gains activation, not when it loses it.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmKey::Form_Activate()
{
    // The preview sees keys in any of the window's controls; one of them must hold the focus.
    if (!QApplication::focusWidget() || !isAncestorOf(QApplication::focusWidget()))
        txtAscii->setFocus();
}

bool frmKey::eventFilter(QObject* watched, QEvent* event)
{
    // Every key is the window's: no shortcut, of its own or its owner's, takes one first.
    if (event->type() == QEvent::ShortcutOverride) {
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress instead of
        // firing a shortcut. Returning true keeps the override from the watched object.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    // A key a control leaves unused travels on to its parents; it is shown once, where it arrived.
    QWidget* focus = QApplication::focusWidget();
    // A key the focused control ignores is re-sent to its parents, up to this window. Only the
    // first delivery counts. Example: with focus in txtAscii, the copy arriving at txtAscii is
    // shown, and the later copies at Frame1 and at this window are skipped. The window itself
    // counts only when no child of it has the focus.
    const bool arrived = watched == focus || (watched == this && !(focus && isAncestorOf(focus)));
    if (arrived) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // KeyDown must run first. It replaces label 0, and KeyPress then appends the character to
        // it.
        Form_KeyDown(VirtualKeyCode(key->key(), key->modifiers()), KeyShiftBits(key->key(), key->modifiers()));
        // KeyPress runs only when the helper returns a character code for the key.
        if (const auto code = KeyCharacterCode(key->key(), key->text()))
            Form_KeyPress(*code);
    }
    return false;  // the control still gets the key
}

void frmKey::Form_KeyDown(int keyCode, int shift)
{
    // Example: shift = 3 gives label 0 "Shift  Ctrl  ". With no modifier held, label 0 becomes
    // empty.
    SetKeyLabel(2, QString::number(keyCode));
    QString keys;
    if (shift & 1)
        keys += "Shift  ";
    if (shift & 2)
        keys += "Ctrl  ";
    if (shift & 4)
        keys += "Alt  ";
    SetKeyLabel(0, keys);
}

void frmKey::Form_KeyPress(int keyAscii)
{
    SetKeyLabel(1, QString::number(keyAscii));
    // Example: Shift with a letter gives "Shift     " followed by the character from
    // AnsiCharacter.
    SetKeyLabel(0, lblKey[0]->text() + "   " + AnsiCharacter(keyAscii));
}

void frmKey::SetKeyLabel(int index, const QString& text)
{
    lblKey[index]->setText(text);
    // The value labels were placed without a size, so each one is resized to its new text.
    lblKey[index]->adjustSize();
}

void frmKey::Command1_Click()
{
    // The chart is given this window's parent, not this window, as its parent.
    frmASCII::ShowNewChart(parentWidget());
}

void frmKey::cmdDone_Click()
{
    close();
}

} // namespace qm
