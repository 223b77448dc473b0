// The stylebits wizard: its lists for each kind of object, the statement it copies, its
// messages, its help box and the command that opens it.
#include "TestEnv.h"

#include "editor/CodeWindowSupport.h"
#include "tools/StylebitsCode.h"
#include "tools/dlgStylebitsHelp.h"
#include "tools/frmStylebits.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qm;

namespace {
// Returns the text of every line in lstBits, in list order, whether or not the line is checked.
QStringList Entries(const frmStylebits& wizard)
{
    QStringList entries;
    for (int i = 0; i < wizard.lstBits->count(); ++i)
        entries << wizard.lstBits->item(i)->text();
    return entries;
}

// Returns the lines whose state is exactly Qt::Checked, so a partly checked line is not counted.
QStringList Checked(const frmStylebits& wizard)
{
    QStringList entries;
    for (int i = 0; i < wizard.lstBits->count(); ++i)
        if (wizard.lstBits->item(i)->checkState() == Qt::Checked)
            entries << wizard.lstBits->item(i)->text();
    return entries;
}

// Checks every line whose name is in `names`.
void Check(frmStylebits& wizard, const QStringList& names)
{
    // Compares the name part of each line (as StyleName takes it) with `names`. It only ever sets
    // a check: it never clears one, and a name that matches no line is ignored. When a name
    // appears on two lines, both get checked.
    for (int i = 0; i < wizard.lstBits->count(); ++i)
        if (names.contains(StyleName(wizard.lstBits->item(i)->text())))
            wizard.lstBits->item(i)->setCheckState(Qt::Checked);
}
} // namespace

// Tests for the statement builder, the list shown for each kind of object, the Copy, Cancel and
// Escape paths, the help box and the menu command.
class TestStylebitsWizard : public QObject {
    Q_OBJECT

private slots:
    // Each row turns list lines into bits with StyleBits, then builds the statement. Its four
    // slots after the handle are add, remove, add extended and remove extended. `extended` and
    // `removeBits` pick the one slot that gets the ORed bits, and the other three stay 0. In the
    // remove-extended slot the bits follow the comma with no blank, for example
    // "0,_WS_EX_CLIENTEDGE".
    void statement_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("removeBits");
        QTest::addColumn<QString>("statement");
        // The bits are ORed in the order the lines are given.
        const QStringList two = {"WS_CAPTION = has titlebar", "WS_SYSMENU = has system menu"};
        QTest::newRow("add regular") << two << false << false
                                     << "stylebits #handle.ext, _WS_CAPTION OR _WS_SYSMENU, 0, 0, 0";
        QTest::newRow("remove regular") << two << false << true
                                        << "stylebits #handle.ext, 0, _WS_CAPTION OR _WS_SYSMENU, 0, 0";
        QTest::newRow("add extended") << QStringList{"WS_EX_CLIENTEDGE = has a border with a sunken edge"} << true
                                      << false << "stylebits #handle.ext, 0, 0, _WS_EX_CLIENTEDGE, 0";
        QTest::newRow("remove extended, no blank before the bits")
            << QStringList{"WS_EX_CLIENTEDGE = has a border with a sunken edge"} << true << true
            << "stylebits #handle.ext, 0, 0, 0,_WS_EX_CLIENTEDGE";
        // The double blank before "=" and the trailing blank must both be cut off. Lines from two
        // different kinds can be mixed in one statement.
        QTest::newRow("name ends at the first blank")
            << QStringList{"CBS_AUTOHSCROLL  = autoscrolls when user types in textbox",
                           "DS_MODALFRAME = dialog window with a modal dialog-box frame "}
            << false << false << "stylebits #handle.ext, _CBS_AUTOHSCROLL OR _DS_MODALFRAME, 0, 0, 0";
    }
    void statement()
    {
        QFETCH(QStringList, entries);
        QFETCH(bool, extended);
        QFETCH(bool, removeBits);
        QFETCH(QString, statement);
        QCOMPARE(StylebitsStatement(StyleBits(entries), extended, removeBits), statement);
    }

    // Checks the state the wizard opens in, before any choice is made: Window kind, regular
    // styles, Add selected and Copy as the default button.
    void opensWithWindowStyles()
    {
        frmStylebits wizard;
        QCOMPARE(wizard.windowTitle(), QString("Stylebits Wizard"));
        QCOMPARE(wizard.windowType(), Qt::Tool);  // a fixed tool window, kept off the taskbar
        QCOMPARE(wizard.cboObject->currentText(), QString("Window"));
        QVERIFY(!wizard.chkEx->isChecked());
        QVERIFY(wizard.optAdd->isChecked());
        QVERIFY(wizard.cmdCopy->isDefault());
        // The caption holds two blanks between the words.
        QCOMPARE(wizard.optRemove->text(), QString("Remove  Bits"));
        const QStringList entries = Entries(wizard);
        // The Window list has 14 lines: WS_TILED is at index 8, WS_VISIBLE at index 9, and
        // WS_CHILD is last. Nothing is checked.
        QCOMPARE(entries.size(), 14);
        QCOMPARE(entries.first(), QString("WS_CAPTION = has titlebar"));
        QCOMPARE(entries[8], QString("WS_TILED = has titlebar and border"));
        QCOMPARE(entries[9], QString("WS_VISIBLE = is visible"));
        QCOMPARE(entries.last(), QString("WS_CHILD = is child window/control"));
        QVERIFY(Checked(wizard).isEmpty());
        // lstBits can also be reached by its object name.
        QCOMPARE(wizard.findChild<QListWidget*>("lstBits"), wizard.lstBits);
    }

    // Each non-extended list ends with the WS_CHILD line. The extended lists of Window and Dialog
    // have 14 lines, from WS_EX_ACCEPTFILES to WS_EX_WINDOWEDGE. The extended lists of the
    // controls shown here have 4 lines, from WS_EX_CLIENTEDGE to WS_EX_WINDOWEDGE. Button and
    // Radiobutton show the same 18-line list.
    void listForKind_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        const QString common = "WS_CHILD = is child window/control";
        const QString exFirst = "WS_EX_ACCEPTFILES = this style accepts drag-drop files";
        const QString exCommonFirst = "WS_EX_CLIENTEDGE = has a border with a sunken edge";
        const QString exLast = "WS_EX_WINDOWEDGE = has a border with a raised edge";
        QTest::newRow("Window extended") << "Window" << true << 14 << exFirst << exLast;
        QTest::newRow("Graphicbox") << "Graphicbox" << false << 14 << "WS_CAPTION = has titlebar" << common;
        QTest::newRow("Graphicbox extended") << "Graphicbox" << true << 4 << exCommonFirst << exLast;
        QTest::newRow("Groupbox extended") << "Groupbox" << true << 4 << exCommonFirst << exLast;
        QTest::newRow("Button") << "Button" << false << 18
                                << "BS_RIGHTBUTTON = radiobutton/checkbox on right, text on left" << common;
        QTest::newRow("Radiobutton") << "Radiobutton" << false << 18
                                     << "BS_RIGHTBUTTON = radiobutton/checkbox on right, text on left" << common;
        QTest::newRow("Checkbox extended") << "Checkbox" << true << 4 << exCommonFirst << exLast;
        QTest::newRow("Listbox") << "Listbox" << false << 12
                                 << "LBS_DISABLENOSCROLL = disable (not hide) scrollbar when not needed" << common;
        QTest::newRow("Combobox") << "Combobox" << false << 14
                                  << "CBS_AUTOHSCROLL  = autoscrolls when user types in textbox" << common;
        QTest::newRow("Textbox") << "Textbox" << false << 18
                                 << "ES_AUTOHSCROLL = automatically scroll line as user types" << common;
        QTest::newRow("StaticText") << "StaticText" << false << 21
                                    << "SS_BITMAP = displays bitmap, use with STM_SETIMAGE" << common;
        QTest::newRow("StaticText extended") << "StaticText" << true << 4 << exCommonFirst << exLast;
        QTest::newRow("Dialog") << "Dialog" << false << 12 << "DS_CENTER = centers dialog window on desktop" << common;
        QTest::newRow("Dialog extended") << "Dialog" << true << 14 << exFirst << exLast;
    }
    void listForKind()
    {
        QFETCH(QString, kind);
        QFETCH(bool, extended);
        QFETCH(int, count);
        QFETCH(QString, first);
        QFETCH(QString, last);
        frmStylebits wizard;
        wizard.chkEx->setChecked(extended);
        wizard.cboObject->setCurrentText(kind);
        // On a combo box that can't be edited, setCurrentText selects only an existing item. This
        // check therefore proves the kind is in the list before the list itself is checked.
        QCOMPARE(wizard.cboObject->currentText(), kind);
        const QStringList entries = Entries(wizard);
        QCOMPARE(entries.size(), count);
        QCOMPARE(entries.first(), first);
        QCOMPARE(entries.last(), last);
    }

    // Turning Extended on and off again refills the list, and the refill drops the check that was
    // set on WS_CAPTION.
    void refillLosesChecks()
    {
        frmStylebits wizard;
        Check(wizard, {"WS_CAPTION"});
        QCOMPARE(Checked(wizard).size(), 1);
        // The click lands 5 pixels in, on the check box's indicator.
        QTest::mouseClick(wizard.chkEx, Qt::LeftButton, {}, QPoint(5, wizard.chkEx->height() / 2));
        QVERIFY(wizard.chkEx->isChecked());
        wizard.chkEx->setChecked(false);
        QCOMPARE(Entries(wizard).first(), QString("WS_CAPTION = has titlebar"));
        QVERIFY(Checked(wizard).isEmpty());
    }

    // In the first row the names are given out of order, yet the statement follows the list's
    // order. In the third row the Window extended list holds WS_EX_DLGMODALFRAME on two lines, so
    // Check ticks both of them and the name is ORed twice.
    void copyAndExit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("extended");
        QTest::addColumn<bool>("removeBits");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("statement");
        QTest::newRow("window caption and system menu")
            << "Window" << false << false << QStringList{"WS_SYSMENU", "WS_CAPTION"}
            << "stylebits #handle.ext, _WS_CAPTION OR _WS_SYSMENU, 0, 0, 0";
        QTest::newRow("remove extended client edge")
            << "Textbox" << true << true << QStringList{"WS_EX_CLIENTEDGE"} << "stylebits #handle.ext, 0, 0, 0,_WS_EX_CLIENTEDGE";
        QTest::newRow("double modal frame of a window")
            << "Window" << true << false << QStringList{"WS_EX_DLGMODALFRAME"}
            << "stylebits #handle.ext, 0, 0, _WS_EX_DLGMODALFRAME OR _WS_EX_DLGMODALFRAME, 0";
        QTest::newRow("combo box autoscroll removed")
            << "Combobox" << false << true << QStringList{"CBS_AUTOHSCROLL", "WS_BORDER"}
            << "stylebits #handle.ext, 0, _CBS_AUTOHSCROLL OR _WS_BORDER, 0, 0";
    }
    void copyAndExit()
    {
        QFETCH(QString, kind);
        QFETCH(bool, extended);
        QFETCH(bool, removeBits);
        QFETCH(QStringList, names);
        QFETCH(QString, statement);
        QGuiApplication::clipboard()->setText("before");
        frmStylebits wizard;
        wizard.show();
        // Kind, Extended and Add or Remove are all set before Check runs, because changing the
        // kind or Extended refills the list and drops any checks already made.
        wizard.cboObject->setCurrentText(kind);
        wizard.chkEx->setChecked(extended);
        (removeBits ? wizard.optRemove : wizard.optAdd)->setChecked(true);
        Check(wizard, names);
        // The script is created only after setup and answers the confirmation with OK.
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(wizard.cmdCopy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), statement);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text,
                 QString("Stylebits have been copied to the clipboard. Paste into your source code. Be sure to change "
                         "the window or control handle to match the handle in your code."));
        // The confirmation asks OK or Cancel. OK hides the wizard with the Accepted result.
        QCOMPARE(boxes.shown[0].style, int(vbOKCancel));
        QCOMPARE(boxes.shown[0].title, QString("Copied to Clipboard"));
        QVERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Accepted));
    }

    // The statement is already on the clipboard when the confirmation appears. Cancel keeps the
    // wizard open with its checks, but does not take the copy back.
    void cancelKeepsWizardOpen()
    {
        frmStylebits wizard;
        wizard.show();
        Check(wizard, {"WS_BORDER"});
        test::ScriptedMsgBox boxes;
        boxes.answer(vbCancel);
        QTest::keyClick(&wizard, Qt::Key_Return);  // Enter presses "Copy and Exit"
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("stylebits #handle.ext, _WS_BORDER, 0, 0, 0"));
        QVERIFY(wizard.isVisible());
        QCOMPARE(Checked(wizard), QStringList{"WS_BORDER = has border"});
    }

    // With nothing checked, an "Error." box with only OK is shown, the clipboard keeps "before"
    // and the wizard stays open.
    void nothingChecked()
    {
        QGuiApplication::clipboard()->setText("before");
        frmStylebits wizard;
        wizard.show();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(wizard.cmdCopy, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("No stylebits are selected."));
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, QString("Error."));
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        QVERIFY(wizard.isVisible());
    }

    // Escape is ignored by the wizard, while the Cancel button closes it with the Rejected result,
    // showing no box and leaving the clipboard alone.
    void escapeDoesNotCloseButCancelDoes()
    {
        QGuiApplication::clipboard()->setText("before");
        frmStylebits wizard;
        wizard.show();
        test::ScriptedMsgBox boxes;
        QTest::keyClick(&wizard, Qt::Key_Escape);
        QVERIFY(wizard.isVisible());
        QTest::mouseClick(wizard.cmdCancel, Qt::LeftButton);
        QVERIFY(!wizard.isVisible());
        QCOMPARE(wizard.result(), int(QDialog::Rejected));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    }

    // OnModal runs the lambda when the help box opens modally. The values are copied into locals
    // because the box is gone by the time the click at 451 returns.
    void helpBox()
    {
        frmStylebits wizard;
        wizard.show();
        QString title, syntax, help, tooltip;
        QWidget* owner = nullptr;
        Qt::WindowType kind = Qt::Widget;
        bool stayedAfterEscape = false;
        test::OnModal<dlgStylebitsHelp>([&](dlgStylebitsHelp* box) {
            QTest::keyClick(box, Qt::Key_Escape);  // OK is no cancel button
            stayedAfterEscape = box->isVisible();
            title = box->windowTitle();
            kind = box->windowType();
            syntax = box->lblSyntax->text();
            tooltip = box->lblSyntax->toolTip();
            help = box->lblHelp->text();
            owner = box->parentWidget();
            // Pressing OK ends the modal box, which lets the click on Help return.
            QTest::mouseClick(box->OKButton, Qt::LeftButton);
        });
        QTest::mouseClick(wizard.cmdHelp, Qt::LeftButton);
        QVERIFY(stayedAfterEscape);
        QCOMPARE(title, QString("Stylebits Wizard Help"));
        QCOMPARE(kind, Qt::Tool);
        QCOMPARE(syntax, QString("stylebits #handle, AddBits, RemoveBits, AddExBits, RemoveExBits"));
        QCOMPARE(tooltip, QString("Sytax"));
        QCOMPARE(owner, &wizard);
        // HelpText separates its 7 paragraphs with blank CR LF lines, and the last paragraph keeps
        // its trailing blank. The label shows the same text with LF line ends, which is why it
        // starts with the first paragraph followed by two LF.
        const QStringList paragraphs = dlgStylebitsHelp::HelpText().split("\r\n\r\n");
        QCOMPARE(paragraphs.size(), 7);
        QCOMPARE(paragraphs[0], QString("In the Stylebits Wizard, select extended stylebits by checking the 'Extended "
                                        "Styles' checkbox, or regular stylebits by clearing it."));
        QCOMPARE(paragraphs[6], QString("To remove extended stylebits from a window or control, OR them together in "
                                        "the RemoveExBits location. "));
        QVERIFY(!dlgStylebitsHelp::HelpText().endsWith('\n'));
        QVERIFY(help.startsWith(paragraphs[0] + "\n\n"));
        QVERIFY(wizard.isVisible());
    }

    // Starts the program, finds the command by name and triggers it. The wizard must open modal,
    // owned by the main form, set to Window, and centred within 4 pixels (Manhattan distance) of
    // the main form's centre.
    void menuCommandOpensModalWizardOnItsOwner()
    {
        test::StartProgram();
        QAction* command = MainForm->Action("mnuToolStylebit");
        QVERIFY(command);
        QVERIFY(command->isEnabled());
        bool modal = false;
        QWidget* owner = nullptr;
        QString kind;
        QPoint middle;
        test::OnModal<frmStylebits>([&](frmStylebits* wizard) {
            modal = wizard->isModal();
            owner = wizard->parentWidget();
            kind = wizard->cboObject->currentText();
            middle = wizard->frameGeometry().center();
            QTest::mouseClick(wizard->cmdCancel, Qt::LeftButton);
        });
        // trigger returns only after the lambda has pressed Cancel and the modal wizard has
        // closed.
        command->trigger();
        QVERIFY(modal);
        QCOMPARE(owner, static_cast<QWidget*>(MainForm));
        QCOMPARE(kind, QString("Window"));
        // Centred on its owner, as the other tools are.
        QVERIFY((middle - MainForm->frameGeometry().center()).manhattanLength() <= 4);
    }
};

QM_TEST_MAIN(TestStylebitsWizard)
#include "tst_StylebitsWizard.moc"
