// The syntax viewer: the sorted keyword list, the entry shown for a choice, the reset on
// activation, Copy and Exit, and how the main window opens it.
#include "editortools/EditorToolsSupport.h"

#include "editortools/BoxText.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"
#include "editortools/frmSyntax.h"

#include <QClipboard>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>
#include <QPushButton>

#include <algorithm>

using namespace qm;
using namespace qm::test;

// Drives frmSyntax through its combo box cmbList, its text box Text1 and the cmdCopy and
// CancelButton buttons, and checks what it shows against SyntaxTable and SyntaxKey. StartProgram
// runs once before all tests. cleanup closes any viewer still open and flushes deferred deletes,
// so each test starts with no viewer left over. Viewers built with a second argument get a pause
// callback that receives the requested milliseconds in place of a real wait. Tests use it to
// inspect the confirmation state while it is on screen.
class tst_SyntaxViewer : public QObject {
    Q_OBJECT

    static QString WithCrLf(QString text) { return text.replace("\n", "\r\n"); }

    // Chooses list item `index` as the user does.
    static void Choose(frmSyntax& viewer, int index)
    {
        // setCurrentIndex alone does not emit QComboBox::activated, which Qt sends only for user
        // actions, so the signal is emitted by hand to run the viewer's handler as a real choice
        // would.
        viewer.cmbList->setCurrentIndex(index);
        emit viewer.cmbList->activated(index);
    }

    // The list items that show `key`, in list order.
    static QList<int> ItemsOf(const frmSyntax& viewer, const QString& key)
    {
        // Collects every matching index rather than the first, because one key can appear on
        // several items, as "select" does.
        QList<int> found;
        for (int i = 0; i < viewer.cmbList->count(); ++i)
            if (viewer.cmbList->itemText(i) == key)
                found << i;
        return found;
    }

private slots:
    void initTestCase() { StartProgram(); }
    void cleanup()
    {
        // Closing a viewer with WA_DeleteOnClose only schedules deleteLater; sending the
        // DeferredDelete events carries it out, so OpenWindows in the next test no longer finds
        // it.
        for (frmSyntax* viewer : OpenWindows<frmSyntax>())
            viewer->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void listsEveryKeyOfTheTableSorted()
    {
        frmSyntax viewer;
        QCOMPARE(viewer.windowTitle(), QString("Syntax Viewer"));
        QStringList keys;
        // The bound is inclusive, so the entry at index SyntaxCount is included among the keys.
        for (int i = 0; i <= SyntaxCount; ++i)
            keys << SyntaxKey(SyntaxTable[i]);
        QStringList items;
        for (int i = 0; i < viewer.cmbList->count(); ++i)
            items << viewer.cmbList->itemText(i);
        // Sorted without regard to letter case...
        for (qsizetype i = 1; i < items.size(); ++i)
            QVERIFY2(items[i - 1].compare(items[i], Qt::CaseInsensitive) <= 0, qPrintable(items[i]));
        // ...and every key of the table, the last entry's and both of "select" among them.
        std::sort(keys.begin(), keys.end());
        // Sorting both sides turns the check into an exact match of the two multisets, so a key
        // held by two table entries must appear on two list items.
        std::sort(items.begin(), items.end());
        QCOMPARE(items, keys);
        QVERIFY(items.contains("MOD"));
        // A key may contain a newline and still appears on one list item as a whole.
        QVERIFY(items.contains("txcount(#handle)\n'return"));
    }

    void choosingShowsTheEntry_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("occurrence");
        QTest::addColumn<int>("entry");
        // Columns: the list key, which of its items to choose (0 is the first), and the
        // SyntaxTable index whose text must appear.
        QTest::newRow("first entry") << "backcolor" << 0 << 0;
        QTest::newRow("two description lines") << "turn" << 0 << 24;
        QTest::newRow("quotes in the syntax") << "button" << 0 << 45;
        QTest::newRow("two syntax lines") << "function" << 0 << 106;
        QTest::newRow("trailing blank") << "CommandLine$" << 0 << 163;
        QTest::newRow("no blank in the syntax line") << "txcount(#handle)\n'return" << 0 << 193;
        QTest::newRow("last entry") << "MOD" << 0 << 231;
    }
    void choosingShowsTheEntry()
    {
        QFETCH(QString, key);
        QFETCH(int, occurrence);
        QFETCH(int, entry);
        frmSyntax viewer;
        viewer.show();
        const QList<int> items = ItemsOf(viewer, key);
        QVERIFY(items.size() > occurrence);
        Choose(viewer, items[occurrence]);
        // The table text uses LF; the box is expected to show it with CR LF between lines, as
        // BoxText reports it.
        QCOMPARE(BoxText(viewer.Text1), WithCrLf(SyntaxTable[entry]));
    }

    void bothSelectEntriesAreListedEachWithItsOwnText()
    {
        frmSyntax viewer;
        viewer.show();
        const QList<int> items = ItemsOf(viewer, "select");
        QCOMPARE(items.size(), 2);
        QStringList shown;
        for (int item : items) {
            Choose(viewer, item);
            shown << BoxText(viewer.Text1);
        }
        std::sort(shown.begin(), shown.end());
        // Both lists are sorted so the check holds whichever of the two items leads to which of
        // the two entries.
        QStringList entries = {WithCrLf(SyntaxTable[49]), WithCrLf(SyntaxTable[184])};
        std::sort(entries.begin(), entries.end());
        QCOMPARE(shown, entries);
    }

    // Typing in the edit field chooses nothing, not even a whole key; Enter, like a click, is
    // Copy and Exit with what the text box shows.
    void typingInTheEditFieldChoosesNothing_data()
    {
        QTest::addColumn<bool>("enter");
        QTest::newRow("Enter") << true;
        QTest::newRow("click on Copy and Exit") << false;
    }
    void typingInTheEditFieldChoosesNothing()
    {
        QFETCH(bool, enter);
        // A no-op pause callback lets Copy and Exit finish at once.
        frmSyntax viewer(nullptr, [](int) {});
        viewer.show();
        QVERIFY(test::ActivateWindow(&viewer));
        Choose(viewer, ItemsOf(viewer, "turn").first());
        const QString shown = BoxText(viewer.Text1);
        viewer.cmbList->setFocus();
        // After the edit text is cleared and retyped, currentText follows the edit field while
        // Text1 stays as it was, so only activation changes the entry shown.
        viewer.cmbList->clearEditText();
        QTest::keyClicks(viewer.cmbList, "print");
        QCOMPARE(viewer.cmbList->currentText(), QString("print"));
        QCOMPARE(BoxText(viewer.Text1), shown);

        // The clipboard is seeded so a copy that never happens would show as "before".
        QGuiApplication::clipboard()->setText("before");
        if (enter)
            QTest::keyClick(viewer.cmbList, Qt::Key_Return);
        else
            QTest::mouseClick(viewer.cmdCopy, Qt::LeftButton);
        // The text copied is what Text1 showed, not the typed "print".
        QCOMPARE(QGuiApplication::clipboard()->text(), shown);
        QVERIFY(!viewer.isVisible());
    }

    void activationResetsListAndText()
    {
        // MainForm is the parent so the test has another window to switch to and back from.
        frmSyntax viewer(MainForm);
        viewer.show();
        QCOMPARE(viewer.cmbList->currentText(), QString("Keyword List"));
        QCOMPARE(BoxText(viewer.Text1), QString("syntax for chosen keyword\r\nwill appear here"));
        QVERIFY(test::ActivateWindow(&viewer));
        Choose(viewer, ItemsOf(viewer, "turn").first());
        QVERIFY(viewer.cmbList->currentText() != "Keyword List");

        // Switching to the main window and back is the activation that resets. The second check
        // ties frmSyntax::Prompt to the literal text checked above.
        QVERIFY(test::ActivateWindow(MainForm));
        QVERIFY(test::ActivateWindow(&viewer));
        QCOMPARE(viewer.cmbList->currentText(), QString("Keyword List"));
        QCOMPARE(BoxText(viewer.Text1), frmSyntax::Prompt);
    }

    void copyAndExit_data()
    {
        QTest::addColumn<QString>("key");  // empty: nothing chosen
        QTest::addColumn<QString>("copied");
        QTest::newRow("nothing chosen copies the prompt") << "" << "syntax for chosen keyword\r\nwill appear here";
        QTest::newRow("chosen entry, CR LF between its lines") << "turn" << WithCrLf(SyntaxTable[24]);
    }
    void copyAndExit()
    {
        QFETCH(QString, key);
        QFETCH(QString, copied);
        // The pause is where the confirmation is on screen: it is checked there, without waiting.
        QPointer<frmSyntax> alive;
        QList<int> pauses;
        QString during;
        QString turnedBack;
        QColor colour;
        bool copyStillEnabled = false;
        QString afterSecondClick;
        // The callback runs while the confirmation shows. It records the pause length, the text,
        // the colour and the state of Copy at that moment.
        auto* viewer = new frmSyntax(MainForm, [&](int ms) {
            pauses << ms;
            during = BoxText(alive->Text1);
            copyStillEnabled = alive->cmdCopy->isEnabled();
            // A second click while the confirmation shows does nothing: the syntax stays copied.
            if (pauses.size() == 1) {
                // This second click comes from inside the pause; the clipboard read right after
                // must still hold the first copy.
                QTest::mouseClick(alive->cmdCopy, Qt::LeftButton);
                afterSecondClick = QGuiApplication::clipboard()->text();
            }
            colour = alive->Text1->palette().color(QPalette::Text);
            // Turning to the main window and back shows the prompt again, as any activation does.
            QVERIFY(test::ActivateWindow(MainForm));
            QVERIFY(test::ActivateWindow(alive));
            turnedBack = BoxText(alive->Text1);
        });
        alive = viewer;
        // With WA_DeleteOnClose, closing after the pause deletes the viewer; the flush of deferred
        // deletes after the click completes that before the checks.
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
        if (!key.isEmpty())
            Choose(*viewer, ItemsOf(*viewer, key).first());
        QGuiApplication::clipboard()->setText("before");

        QTest::mouseClick(viewer->cmdCopy, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        QCOMPARE(QGuiApplication::clipboard()->text(), copied);
        QCOMPARE(pauses, QList<int>{1000});  // a second to read it
        QCOMPARE(during, QString("Copied to clipboard."));
        // During the confirmation the text is drawn in pure red.
        QCOMPARE(colour, QColor(255, 0, 0));
        QVERIFY(copyStillEnabled);  // the buttons keep their states while the confirmation shows
        QCOMPARE(afterSecondClick, copied);
        QCOMPARE(turnedBack, frmSyntax::Prompt);
        QVERIFY(!alive);
    }

    void closingDuringTheConfirmationIsSafe()
    {
        QPointer<frmSyntax> alive;
        // Cancel during the pause; the pause's event loop then deletes the viewer.
        auto* viewer = new frmSyntax(MainForm, [&](int) {
            QTest::mouseClick(alive->CancelButton, Qt::LeftButton);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        alive = viewer;
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->show();
        QTest::mouseClick(viewer->cmdCopy, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!alive);
    }

    void pauseKeepsTheWindowsResponsive()
    {
        bool ran = false;
        // A zero-delay timer can only fire if PauseResponsive processes events, so ran being true
        // shows the event loop ran during the pause.
        QTimer::singleShot(0, [&] { ran = true; });
        QElapsedTimer clock;
        clock.start();
        PauseResponsive(50);
        QVERIFY(ran);
        // Allows 5 ms below the requested 50 for timer granularity.
        QVERIFY(clock.elapsed() >= 45);
    }

    void cancelAndEscapeClose()
    {
        // The same checks run for Cancel and for Escape. Neither may touch the clipboard, which
        // must still read "before".
        for (const bool escape : {false, true}) {
            frmSyntax viewer;
            viewer.show();
            QGuiApplication::clipboard()->setText("before");
            if (escape)
                QTest::keyClick(&viewer, Qt::Key_Escape);
            else
                QTest::mouseClick(viewer.CancelButton, Qt::LeftButton);
            QVERIFY(!viewer.isVisible());
            QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
        }
    }

    void menuShowsOneViewerCentredOnTheMainWindow()
    {
        // The menu command is looked up by its object name.
        QAction* command = MainForm->Action("mnuSyntaxViewer");
        command->trigger();
        QCOMPARE(OpenWindows<frmSyntax>().size(), 1);
        frmSyntax* viewer = OpenWindows<frmSyntax>().first();
        QCOMPARE(viewer->parentWidget(), MainForm);
        // No modal widget is active, so the viewer opened modeless.
        QVERIFY(!QApplication::activeModalWidget());
        // The viewer's geometry centre must lie within 2 pixels, summed over x and y, of the main
        // window's frame centre.
        QVERIFY((viewer->geometry().center() - MainForm->frameGeometry().center()).manhattanLength() <= 2);

        command->trigger();  // the open viewer only comes to the front
        // A second trigger yields the same single pointer, not a new viewer.
        QCOMPARE(OpenWindows<frmSyntax>(), QList<frmSyntax*>{viewer});

        viewer->close();
        // Pending deletions are flushed before the third trigger, so the count that follows sees
        // only the viewer it opens.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        command->trigger();  // a closed viewer opens anew
        QCOMPARE(OpenWindows<frmSyntax>().size(), 1);
    }
};

QM_TEST_MAIN(tst_SyntaxViewer)
#include "tst_SyntaxViewer.moc"
