/*
 * Runs the single Find and Replace tool window. A function-local QPointer holds the one instance,
 * which Instance creates on first use and Show brings forward through the tool-window helper;
 * closing the window only hides it. Each command copies the texts, check boxes and start option
 * into the FindEngine of CodeWindows, then runs the engine on the active window's main editor and
 * document, so the options live on in the engine. At construction the engine receives two actions
 * on the dialog. Activation refills the search box from the editor's selection, except when the
 * activation comes back from a message box raised by one of the dialog's own commands.
 */
#include "editortools/frmFind.h"

#include "core/Controls.h"
#include "core/Ansi.h"
#include "core/ToolWindows.h"
#include "editor/FindEngine.h"
#include "editor/frmDocument.h"
#include "editor/CodeWindows.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// A QPointer, so it turns null when the dialog is deleted, and the next Instance call makes a new
// one.
QPointer<frmFind>& Dialog()
{
    static QPointer<frmFind> dialog;
    return dialog;
}

} // namespace

frmFind* frmFind::Instance(CodeWindows* windows, QWidget* owner)
{
    // The windows given at creation are kept; later calls only return the existing dialog and
    // their windows go unused.
    if (!Dialog())
        Dialog() = new frmFind(windows, owner);
    return Dialog();
}

frmFind* frmFind::Show(CodeWindows* windows, QWidget* owner)
{
    // Instance is passed as the maker, so the dialog is created only when it is first needed.
    return ShowToolWindowMade(Dialog(), owner, [windows](QWidget* o) { return Instance(windows, o); },
                              false, ToolClose::Hides);
}

QsciScintilla* frmFind::ActiveEditor() const
{
    frmDocument* doc = windows->Active();
    // Null when no code window is active, and the engine then receives that null.
    return doc ? doc->MainView() : nullptr;
}

CodeDocument* frmFind::ActiveDocument() const
{
    frmDocument* doc = windows->Active();
    return doc ? &doc->Document() : nullptr;
}

frmFind* frmFind::Loaded()
{
    return Dialog();
}

frmFind::frmFind(CodeWindows* windows, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      windows(windows)
{
    setObjectName("frmFind");
    setWindowTitle("Find and Replace");
    setModal(false);

    Label1 = MakeControl<QLabel>(this, "Label1");
    Label1->setText("Find:");
    cboFind = MakeControl<QComboBox>(this, "cboFind");
    cboFind->setEditable(true);
    cboFind->setInsertPolicy(QComboBox::NoInsert);  // the history grows only through AddFindHistory
    cboFind->setCompleter(nullptr);                 // what is typed is searched, not a longer entry
    cboFind->setToolTip("Search Text");
    cboFind->setMinimumContentsLength(24);
    Label2 = MakeControl<QLabel>(this, "Label2");
    Label2->setText("Replace with:");
    Text2 = MakeControl<QLineEdit>(this, "Text2");
    Text2->setToolTip("Type replacement text.");
    Check2 = MakeControl<QCheckBox>(this, "Check2");
    Check2->setText("Whole Word");
    Check2->setToolTip("Search for whole word.");
    Check1 = MakeControl<QCheckBox>(this, "Check1");
    Check1->setText("Case Sensitive");
    Check1->setToolTip("Search is case sensitive.");
    // Index 0 is From Start and index 1 is From Current; Form_Load checks one of them from the
    // engine's setting.
    optStart = {MakeControl<QRadioButton>(this, "optStart(0)"), MakeControl<QRadioButton>(this, "optStart(1)")};
    optStart[0]->setText("From Start");
    optStart[1]->setText("From Current");
    OKButton = MakeControl<QPushButton>(this, "OKButton");
    OKButton->setText("&Find");
    OKButton->setToolTip("Find Now");
    OKButton->setDefault(true);
    cmdReplace = MakeControl<QPushButton>(this, "cmdReplace");
    cmdReplace->setText("&Replace");
    cmdReplace->setToolTip("Replace selection.");
    cmdReplaceAll = MakeControl<QPushButton>(this, "cmdReplaceAll");
    cmdReplaceAll->setText("Replace &All");
    cmdReplaceAll->setToolTip("Replace all instances.");
    CancelButton = MakeControl<QPushButton>(this, "CancelButton");
    CancelButton->setText("&Cancel");
    CancelButton->setToolTip("Don't find.");
    // Only Find stays the default button, so Enter in the search box runs Find.
    for (QPushButton* b : {cmdReplace, cmdReplaceAll, CancelButton})
        b->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cboFind, 0, 1);
    grid->addWidget(OKButton, 0, 2);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(Text2, 1, 1);
    grid->addWidget(cmdReplace, 1, 2);
    auto* checks = new QHBoxLayout;
    checks->addWidget(Check2);
    checks->addWidget(Check1);
    checks->addStretch();
    grid->addLayout(checks, 2, 1);
    grid->addWidget(cmdReplaceAll, 2, 2);
    auto* options = new QHBoxLayout;
    options->addWidget(optStart[0]);
    options->addWidget(optStart[1]);
    options->addStretch();
    grid->addLayout(options, 3, 1);
    grid->addWidget(CancelButton, 3, 2);
    // The dialog takes its layout's size and cannot be resized.
    grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(OKButton, &QPushButton::clicked, this, &frmFind::OKButton_Click);
    connect(cmdReplace, &QPushButton::clicked, this, &frmFind::cmdReplace_Click);
    connect(cmdReplaceAll, &QPushButton::clicked, this, &frmFind::cmdReplaceAll_Click);
    connect(CancelButton, &QPushButton::clicked, this, &frmFind::CancelButton_Click);
    // The engine keeps two actions it can call on the dialog: one hides it, the other checks From
    // Current.
    windows->Finder().AttachDialog(this, {[this] { hide(); }, [this] { optStart[1]->setChecked(true); }});
    Form_Load();
}

void frmFind::Form_Load()
{
    const FindEngine& finder = windows->Finder();
    // The options come from the engine, so a dialog made again shows the last ones used.
    Check1->setChecked(finder.SearchFlags() & Sci::SCFIND_MATCHCASE);
    Check2->setChecked(finder.SearchFlags() & Sci::SCFIND_WHOLEWORD);
    optStart[finder.FindFromStart() ? 0 : 1]->setChecked(true);
    // Sized before it is placed: a resize while it is being shown would have the window manager
    // put its inner corner, not its frame, at the point.
    layout()->activate();
    move(0, 0);
    cboFind->setFocus();
}

bool frmFind::event(QEvent* e)
{
    // A message box from a running command takes the activation away. The flag marks that case, so
    // getting the activation back does not overwrite the search box with the editor's selection.
    if (e->type() == QEvent::WindowDeactivate && commandRunning)
        backFromMessage = true;
    if (e->type() == QEvent::WindowActivate) {
        // A return from the command's message box clears the flag and skips Form_Activate, so what
        // the user typed stays.
        if (backFromMessage)
            backFromMessage = false;
        else
            Form_Activate();
    }
    return QDialog::event(e);
}

void frmFind::hideEvent(QHideEvent* e)
{
    // A hide resets the flag, so the next show always counts as a fresh activation.
    backFromMessage = false;
    QDialog::hideEvent(e);
}

void frmFind::Form_Activate()
{
    QString text;
    if (QsciScintilla* sci = ActiveEditor())
        text = FromAnsi(SelectedBytes(sci));
    // A non-empty selection wins: selecting "Total" puts "Total" in the box. With nothing
    // selected, the last search text is used, and storing it again keeps it for the next time.
    if (text.isEmpty())
        text = windows->Finder().LastFindText();
    windows->Finder().SetLastFindText(text);
    cboFind->setEditText(text);
    if (!text.isEmpty()) {
        AddFindHistory();
        cboFind->lineEdit()->selectAll();
    }
    cboFind->setFocus();
}

void frmFind::AddFindHistory()
{
    const QString text = cboFind->currentText();
    // Empty texts and exact duplicates are skipped; case counts, so "abc" and "ABC" are both kept.
    if (text.isEmpty() || cboFind->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) >= 0)
        return;
    cboFind->addItem(text);
    // The edit text is set again after the item is added, so the box keeps showing exactly what
    // was typed.
    cboFind->setEditText(text);
}

void frmFind::SetSearchFlags()
{
    // The flags are rebuilt on every command: both boxes checked gives MATCHCASE | WHOLEWORD, and
    // neither gives 0.
    windows->Finder().SetSearchFlags((Check1->isChecked() ? Sci::SCFIND_MATCHCASE : 0) |
                                     (Check2->isChecked() ? Sci::SCFIND_WHOLEWORD : 0));
}

bool frmFind::TextsGiven(bool needReplacement)
{
    if (cboFind->currentText().isEmpty()) {
        MsgBox("No text specified!", vbExclamation);
        return false;
    }
    // An empty replacement is refused, so Replace and Replace All cannot be used to delete the
    // found text.
    if (needReplacement && Text2->text().isEmpty()) {
        MsgBox("No replacement text specified!", vbExclamation);
        return false;
    }
    return true;
}

void frmFind::OKButton_Click()
{
    // The flag stays true until this method returns, early returns included, which covers the
    // message boxes of TextsGiven and of the engine.
    const QScopedValueRollback running(commandRunning, true);
    if (!TextsGiven(false))
        return;
    AddFindHistory();
    SetSearchFlags();
    // The start option is read again at each Find, so switching it between clicks takes effect.
    windows->Finder().SetFindFromStart(optStart[0]->isChecked());
    windows->Finder().FindText(ActiveEditor(), cboFind->currentText());
}

void frmFind::cmdReplace_Click()
{
    const QScopedValueRollback running(commandRunning, true);
    if (!TextsGiven(true))
        return;
    SetSearchFlags();
    AddFindHistory();
    windows->Finder().ReplaceText(ActiveDocument(), ActiveEditor(), cboFind->currentText(), Text2->text());
}

void frmFind::cmdReplaceAll_Click()
{
    const QScopedValueRollback running(commandRunning, true);
    if (!TextsGiven(true))
        return;
    SetSearchFlags();
    // Replacing from the caret takes in the selected text too.
    if (QsciScintilla* sci = ActiveEditor()) {
        const long start = sci->SendScintilla(Sci::SCI_GETSELECTIONSTART);
        if (start != sci->SendScintilla(Sci::SCI_GETSELECTIONEND))
            sci->SendScintilla(Sci::SCI_GOTOPOS, static_cast<unsigned long>(start));
    }
    AddFindHistory();
    windows->Finder().ReplaceAll(ActiveDocument(), ActiveEditor(), cboFind->currentText(), Text2->text());
}

void frmFind::CancelButton_Click()
{
    // Without an active editor, Cancel only hides the dialog.
    if (QsciScintilla* sci = ActiveEditor()) {
        sci->SendScintilla(Sci::SCI_GRABFOCUS);
        sci->SendScintilla(Sci::SCI_SETFOCUS, 1UL);
        sci->activateWindow();  // the editor's focus takes effect in an active window
    }
    hide();
}

void frmFind::reject()
{
    // Escape and the close box end here, so they hide the dialog instead of closing it.
    CancelButton_Click();
}

} // namespace qm
