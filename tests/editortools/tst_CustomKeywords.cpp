// The custom-keywords editor: what it shows, what Okay writes and colours, the placeholder
// question, Delete, Cancel, file failures and how the main window opens it.
#include "TestEnv.h"
#include "editor/CodeWindowProbe.h"
#include "editortools/EditorToolsSupport.h"

#include "core/Ansi.h"
#include "editortools/BoxText.h"
#include "editor/KeywordTables.h"
#include "editortools/frmKeywords.h"

#include <QFileInfo>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

// Each test points DataFolder at a fresh temporary folder and rebuilds the keyword lists there, so
// builtList holds the built-in list with no custom word. cleanup closes the windows, removes the
// folder and rebuilds again, so custom words do not reach the next test.
class tst_CustomKeywords : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> data;
    QString builtList;

    // The file the dialog reads, writes and deletes, inside the test's DataFolder.
    QString KeywordsFile() const { return data->filePath("keywords.txt"); }

    // Whether the code window colours the word at `pos` as a keyword.
    static bool Coloured(frmDocument* doc, long pos)
    {
        // Styles are cleared and the whole text (end -1) coloured again, so the answer follows the
        // current keyword list rather than styling left from before a change; style 3 is what this
        // check takes as keyword colouring.
        Send(Probe(doc).sci(), Sci::SCI_CLEARDOCUMENTSTYLE);
        Send(Probe(doc).sci(), Sci::SCI_COLOURISE, 0, -1);
        return Send(Probe(doc).sci(), Sci::SCI_GETSTYLEAT, static_cast<unsigned long>(pos)) == 3;
    }

    // Types `text` into the box key by key, Enter for each line feed.
    static void Type(QPlainTextEdit* box, const QString& text)
    {
        // Each character goes as one key event carrying it as text, so the box sees typing rather
        // than setPlainText. Line feeds go as Return so that the box makes its own line break.
        for (const QChar c : text) {
            if (c == '\n')
                QTest::keyClick(box, Qt::Key_Return);
            else
                QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

private slots:
    void initTestCase() { StartProgram(); }

    void init()
    {
        // DataFolder is set before the lists are rebuilt, so they are built against this empty
        // folder.
        data = std::make_unique<QTemporaryDir>();
        QVERIFY(data->isValid());
        DataFolder = data->path();
        BuildKeywordLists();
        // The list with no keywords file present; every later LexerKeywords check adds to it.
        builtList = LexerKeywords;
    }

    void cleanup()
    {
        CloseAllWindows();
        data.reset();
        BuildKeywordLists();
    }

    void showsTheFileOrTheSelectedPlaceholder_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("shown");
        // Without a file the box shows a placeholder.
        QTest::newRow("no file") << false << QByteArray() << "no custom keywords found";
        QTest::newRow("whole file, final line end included")
            << true << QByteArray("Zork frob\r\nblat\r\n") << "Zork frob\r\nblat\r\n";
        QTest::newRow("empty file") << true << QByteArray() << "";
        // The bytes F6 and DF are read through the code page as ö and ß.
        QTest::newRow("ANSI text") << true << QByteArray("gr\xf6\xdf" "e") << QString::fromUtf8("größe");
    }
    void showsTheFileOrTheSelectedPlaceholder()
    {
        QFETCH(bool, fileExists);
        QFETCH(QByteArray, file);
        QFETCH(QString, shown);
        if (fileExists)
            QVERIFY(test::WriteFile(KeywordsFile(), file));
        ScriptedMsgBox boxes;
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        QCOMPARE(dialog.windowTitle(), QString("Edit Custom Keywords"));
        QCOMPARE(BoxText(dialog.txtDisplay), shown);
        // The placeholder is selected whole, so that typing replaces it; a file's words are not.
        const QTextCursor cursor = dialog.txtDisplay->textCursor();
        // characterCount counts the document's final paragraph separator, hence the minus one for
        // the last selectable position.
        const bool allSelected = cursor.hasSelection() && cursor.selectionStart() == 0
                                 && cursor.selectionEnd() == dialog.txtDisplay->document()->characterCount() - 1;
        QCOMPARE(allSelected, !fileExists);
        QVERIFY(boxes.shown.isEmpty());
    }

    void okayWritesLowerCaseAndRecoloursEveryOpenWindow_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QByteArray>("written");
        QTest::addColumn<bool>("zorkColoured");
        // Words go to the file in lower case with one CRLF at the end; typed lines keep a CRLF
        // between them.
        QTest::newRow("mixed case") << "Zork FROB" << QByteArray("zork frob\r\n") << true;
        QTest::newRow("one word a line") << "ZORK\nfrob" << QByteArray("zork\r\nfrob\r\n") << true;
        QTest::newRow("ANSI letters") << QString::fromUtf8("Größe zork") << QByteArray("gr\xf6\xdf" "e zork\r\n") << true;
        // An empty box still writes a lone CRLF and colours nothing.
        QTest::newRow("empty box") << "" << QByteArray("\r\n") << false;
    }
    void okayWritesLowerCaseAndRecoloursEveryOpenWindow()
    {
        QFETCH(QString, typed);
        QFETCH(QByteArray, written);
        QFETCH(bool, zorkColoured);
        CloseAllWindows();
        // Three windows, with the middle one closed and its deferred delete run, so the
        // recolouring meets a gap in the window list and must still reach the last window.
        frmDocument* first = NewCodeWindow("zork frob");
        frmDocument* closed = NewCodeWindow("zork");
        frmDocument* last = NewCodeWindow("frob zork");
        closed->close();  // its slot is skipped
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Before Okay, zork is not a keyword.
        QVERIFY(!Coloured(first, 0));

        ScriptedMsgBox boxes;
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        dialog.txtDisplay->setFocus();
        // The placeholder is selected on opening, so Backspace empties the box.
        QTest::keyClick(dialog.txtDisplay, Qt::Key_Backspace);  // the selected placeholder goes
        Type(dialog.txtDisplay, typed);
        QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);

        QVERIFY(boxes.shown.isEmpty());
        QVERIFY(!dialog.isVisible());
        QCOMPARE(test::ReadFile(KeywordsFile()), written);
        // The appended words are the written bytes decoded from ANSI without the final CRLF: "zork
        // frob\r\n" adds "zork frob".
        QCOMPARE(LexerKeywords, builtList + FromAnsi(written).chopped(2));  // the box's text
        QCOMPARE(Coloured(first, 0), zorkColoured);
        // In "frob zork" the second word starts at 5.
        QCOMPARE(Coloured(last, 5), zorkColoured);
    }

    // Okay appends the box's words to the colouring list: a word taken out of the box stays
    // coloured, and words appended twice stay apart.
    void okayOnlyAppends()
    {
        QVERIFY(test::WriteFile(KeywordsFile(), "zork\r\n"));
        // Loading the file adds zork to the colouring list, as start-up does.
        LoadCustomKeywords();  // as at start-up
        frmDocument* doc = NewCodeWindow("zork frob");
        // zork at 0 is coloured; frob at 5 is not yet.
        QVERIFY(Coloured(doc, 0) && !Coloured(doc, 5));

        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        dialog.txtDisplay->setPlainText("frob");
        QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);
        // The loaded "zork\r\n" stays in the list and the box's "frob" follows it, though the box
        // no longer holds zork.
        QCOMPARE(LexerKeywords, builtList + "zork\r\nfrob");
        // The second dialog loads "frob\r\n" as the first one wrote it and writes it back with one
        // more CRLF.
        frmKeywords again(&MainForm->Windows(), MainForm);  // Okay again with the box as loaded
        again.show();
        QTest::mouseClick(again.cmdOkay, Qt::LeftButton);

        QCOMPARE(test::ReadFile(KeywordsFile()), QByteArray("frob\r\n\r\n"));
        QCOMPARE(LexerKeywords, builtList + "zork\r\nfrob frob\r\n");
        // Both words stay coloured: zork from the load, frob from the appends.
        QVERIFY(Coloured(doc, 0));
        QVERIFY(Coloured(doc, 5));
    }

    void placeholderIsNoKeywords_data()
    {
        QTest::addColumn<QString>("boxText");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closes");
        // Okay on the placeholder asks first; OK closes without writing, and Cancel returns to the
        // box.
        QTest::newRow("OK closes") << "no custom keywords found" << int(vbOK) << true;
        QTest::newRow("Cancel returns to the box") << "no custom keywords found" << int(vbCancel) << false;
        // The placeholder is recognised in any letter case.
        QTest::newRow("any letter case") << "No Custom Keywords FOUND" << int(vbOK) << true;
    }
    void placeholderIsNoKeywords()
    {
        QFETCH(QString, boxText);
        QFETCH(int, answer);
        QFETCH(bool, closes);
        // A window holding "found" shows that no word of the placeholder reached the colouring
        // list.
        frmDocument* doc = NewCodeWindow("found");
        ScriptedMsgBox boxes;
        boxes.answer(answer);
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        dialog.txtDisplay->setPlainText(boxText);
        QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("No keywords to add to custom keyword file.\r\n"
                                              "Choose OK to close this dialog, or\r\n"
                                              "CANCEL to return and edit the keywords further."));
        QCOMPARE(boxes.shown[0].style, vbCritical | vbOKCancel);
        QCOMPARE(boxes.shown[0].title, QString("Error."));
        QCOMPARE(dialog.isVisible(), !closes);
        // The box keeps its text whichever answer is given, and in every row no file is written
        // and the list is unchanged.
        QCOMPARE(BoxText(dialog.txtDisplay), boxText);
        QVERIFY(!QFileInfo::exists(KeywordsFile()));
        QCOMPARE(LexerKeywords, builtList);
        QVERIFY(!Coloured(doc, 0));
    }

    void deleteReturnsToTheBuiltInKeywords_data()
    {
        QTest::addColumn<bool>("fileExists");
        QTest::newRow("file") << true;
        QTest::newRow("no file") << false;
    }
    void deleteReturnsToTheBuiltInKeywords()
    {
        QFETCH(bool, fileExists);
        if (fileExists)
            QVERIFY(test::WriteFile(KeywordsFile(), "zork\r\n"));
        // Custom words are added straight to the list, so it differs from builtList whether or not
        // the file exists; UpdateKeywords passes them to the window.
        LexerKeywords += "zork ";  // custom words in the list either way
        frmDocument* doc = NewCodeWindow("zork");
        doc->UpdateKeywords();
        QVERIFY(Coloured(doc, 0));

        ScriptedMsgBox boxes;
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        QTest::mouseClick(dialog.cmdDelete, Qt::LeftButton);

        QVERIFY(boxes.shown.isEmpty());  // no confirmation
        QVERIFY(!dialog.isVisible());
        QVERIFY(!QFileInfo::exists(KeywordsFile()));
        // Delete brings the list back to the built-in words and recolours the open window.
        QCOMPARE(LexerKeywords, builtList);
        QVERIFY(!Coloured(doc, 0));
    }

    // A file that cannot be deleted ends Delete at once and silently: the dialog stays up and the
    // lists stay as they were.
    void deleteThatFailsEndsSilently()
    {
        // A folder with an entry inside sits where the file should be, so the read on opening
        // fails and removing it as a file fails too.
        QVERIFY(QDir(data->path()).mkpath("keywords.txt/inside"));  // a folder where the file should be
        LexerKeywords += "zork ";
        const QString before = LexerKeywords;
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);  // the read failure
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        QTest::mouseClick(dialog.cmdDelete, Qt::LeftButton);
        // The only message is the read failure shown on opening; Delete adds none.
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(dialog.isVisible());
        QVERIFY(QFileInfo::exists(KeywordsFile()));
        QCOMPARE(LexerKeywords, before);
    }

    void cancelChangesNothing()
    {
        QVERIFY(test::WriteFile(KeywordsFile(), "zork\r\n"));
        LoadCustomKeywords();
        const QString before = LexerKeywords;
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        dialog.txtDisplay->setPlainText("frob blat");
        // Escape hides the dialog as Cancel does; it is shown again to try the button.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QTest::mouseClick(dialog.cmdCancel, Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        QCOMPARE(test::ReadFile(KeywordsFile()), QByteArray("zork\r\n"));
        QCOMPARE(LexerKeywords, before);
    }

    void fileThatCannotBeReadOrWrittenIsReported()
    {
        // An empty folder at the file's path makes both the read on opening and the write on Okay
        // fail.
        QVERIFY(QDir(data->path()).mkdir("keywords.txt"));  // a folder where the file should be
        ScriptedMsgBox boxes;
        // One OK for each failure box: the read, then the write.
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        frmKeywords dialog(&MainForm->Windows(), MainForm);
        dialog.show();
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.startsWith("The custom keywords could not be read from "));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        // After a read failure the box is empty rather than showing the placeholder.
        QCOMPARE(BoxText(dialog.txtDisplay), QString());

        dialog.txtDisplay->setPlainText("zork");
        QTest::mouseClick(dialog.cmdOkay, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 2);
        QVERIFY(boxes.shown[1].text.startsWith("The custom keywords could not be written to "));
        QCOMPARE(boxes.shown[1].icon(), int(vbCritical));
        // The dialog closes after the write failure all the same.
        QVERIFY(!dialog.isVisible());
        QCOMPARE(LexerKeywords, builtList + "zork");  // appended all the same
    }

    void menuShowsTheDialogModally()
    {
        QString title;
        QWidget* owner = nullptr;
        bool closed = false;
        // The handler runs once the dialog is up modally; it records the title and owner and
        // cancels, which lets trigger return.
        OnNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<frmKeywords*>(modal);
            QVERIFY(dialog);
            title = dialog->windowTitle();
            owner = dialog->parentWidget();
            QTest::mouseClick(dialog->cmdCancel, Qt::LeftButton);
            closed = true;
        });
        QAction* command = MainForm->Action("mnuOptionsKeywords");
        QVERIFY(command->isEnabled());
        command->trigger();
        QVERIFY(closed);
        QCOMPARE(title, QString("Edit Custom Keywords"));
        // The dialog is owned by the main window, and no modal widget is left after Cancel.
        QCOMPARE(owner, MainForm);
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QM_TEST_MAIN(tst_CustomKeywords)
#include "tst_CustomKeywords.moc"
