// The snippet manager: the snippets folder with its samples and the move of an old one, reading
// and writing snippet files, and the dialog's commands and launcher.
#include "TestEnv.h"
#include "editortools/EditorToolsSupport.h"

#include "core/Ansi.h"
#include "editortools/BoxText.h"
#include "editortools/SnippetStore.h"
#include "editortools/frmSnip.h"

#include <QClipboard>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace qm;
using namespace qm::test;

namespace {
// These are the six sample files, in the sorted order that both the folder listing and the
// dialog's list are expected to give.
const QStringList kSamples = {"center_dialog.snip", "center_window.snip",    "custom_cursor.snip",
                              "password_textbox.snip", "play_midi.snip", "text_linewrap.snip"};

// Returns the list's texts in display order, so tests can compare both order and content.
QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}

void ClickItem(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    QVERIFY(!found.isEmpty());
    // Clicks the item's center in the viewport, so the dialog reacts as it would to a user's click
    // rather than to a selection set in code.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
}
} // namespace

class tst_SnippetManager : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> data;
    QString folder;  // the snippets folder of the data folder

    // Builds the path of a file or subpath inside the snippets folder of the current data folder.
    QString Snippet(const QString& name) const { return QDir(folder).filePath(name); }

private slots:
    void initTestCase()
    {
        const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath("snippets");
        // The run refuses to start while a snippets folder exists beside the test program.
        // StartProgram runs once for the whole run, and only after this check.
        QVERIFY2(!QFileInfo::exists(beside), qPrintable(beside + " must not exist while these tests run"));
        StartProgram();
    }

    void init()
    {
        // Each test gets an empty data folder, and the global DataFolder points at it. A test that
        // never makes the snippets folder therefore leaves its creation to the code under test.
        data = std::make_unique<QTemporaryDir>();
        QVERIFY(data->isValid());
        DataFolder = data->path();
        folder = SnippetsFolder(DataFolder);
    }

    void cleanup()
    {
        for (frmSnip* dialog : OpenWindows<frmSnip>())
            dialog->close();
        // Runs any deletes that closing the managers queued, before the temporary folder they used
        // is removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        data.reset();
    }

    // ---- the snippets folder

    void newFolderGetsTheSamples_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("lines");
        QTest::addColumn<int>("bytes");
        QTest::addColumn<QStringList>("holds");
        const QString quit = "print #main, \"trapclose [quit]\"\r\n";
        // The byte and line counts pin each sample's exact content. The listed fragments check key
        // parts, such as the closing "[quit]" label that follows its own line end.
        QTest::newRow("center_dialog") << "center_dialog.snip" << 10 << 251
            << QStringList{"\r\n'requires EVOZE 4 for the STYLEBITS command\r\n", "_DS_CENTER",
                           "\"Centered; Dialog\" for dialog", quit, "\r\n[quit]\r\n"};
        QTest::newRow("text_linewrap") << "text_linewrap.snip" << 34 << 854
            << QStringList{"_ES_MULTILINE", "_WS_VSCROLL", "_ES_AUTOVSCROLL", "_ES_AUTOHSCROLL",
                           "\" Line Wrap TextBox\"", "italic", "filedialog", quit, "\r\n[quit]\r\n"};
        QTest::newRow("password_textbox") << "password_textbox.snip" << 21 << 646
            << QStringList{"_ES_PASSWORD", "SendMessageA", "\"Password STYLEBITS demo\"", quit, "\r\n[quit]\r\n"};
        QTest::newRow("center_window") << "center_window.snip" << 12 << 299
            << QStringList{"UpperLeftX", "UpperLeftY", "DisplayWidth", "DisplayHeight", "WindowWidth = 300",
                           "WindowHeight = 250", "\"Centered Window\"", quit, "\r\n[quit]\r\n"};
        QTest::newRow("play_midi") << "play_midi.snip" << 22 << 479
            << QStringList{"filedialog", "playmidi", "midipos( )", "timer 1000", "\"MIDI file is done playing.\""};
        QTest::newRow("custom_cursor") << "custom_cursor.snip" << 37 << 1104
            << QStringList{"LoadCursorA", "SetClassLongA", "_IDC_NO", "_GCL_HCURSOR", "\"Change Cursor\"", quit,
                           "\r\n[quit]\r\n", "\r\n'IDC_APPSTARTING", "\r\n'IDC_WAIT"};
    }
    void newFolderGetsTheSamples()
    {
        QFETCH(QString, name);
        QFETCH(int, lines);
        QFETCH(int, bytes);
        QFETCH(QStringList, holds);
        QTemporaryDir program;
        // The program folder is a new, empty temporary folder, so there is no old snippets folder.
        // Preparing therefore makes the data folder's snippets folder and writes the samples.
        QVERIFY(PrepareSnippetsFolder(program.path(), DataFolder));
        QCOMPARE(SnippetFiles(folder), kSamples);

        const QByteArray file = test::ReadFile(Snippet(name));
        QCOMPARE(int(file.size()), bytes);
        QCOMPARE(int(file.count("\r\n")), lines);
        QCOMPARE(int(file.count('\n')), lines);  // every line ends in CR LF, the last one too
        QVERIFY(file.endsWith("\r\n"));
        QVERIFY(file.startsWith('\''));  // comment lines first
        for (const QString& text : holds)
            QVERIFY2(file.contains(text.toLatin1()), qPrintable(text));
    }

    void oldFolderMovesOnce_data()
    {
        QTest::addColumn<QString>("old");          // "folder", "file" or "" in the program folder
        QTest::addColumn<bool>("dataHasOne");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("oldStays");
        // The whole old folder moves, including a file without the .snip extension and the sub
        // folder. The listing shows only the top-level files, "mine.snip" and "notes", and no
        // samples are added.
        QTest::newRow("old folder moves, no samples") << "folder" << false << QStringList{"mine.snip", "notes"} << false;
        // An old entry that is a file is not moved. The samples are written, and the file stays
        // where it was.
        QTest::newRow("old entry is a file: samples") << "file" << false << kSamples << true;
        // When the data folder already has a snippets folder, the old folder is left in place and
        // nothing is added.
        QTest::newRow("data folder has one: nothing changes") << "folder" << true << QStringList{"kept.snip"} << true;
        // With no old entry, the existing folder keeps just its own file, and no samples are
        // added.
        QTest::newRow("existing folder keeps its files") << "" << true << QStringList{"kept.snip"} << false;
    }
    void oldFolderMovesOnce()
    {
        QFETCH(QString, old);
        QFETCH(bool, dataHasOne);
        QFETCH(QStringList, listed);
        QFETCH(bool, oldStays);
        QTemporaryDir program;
        const QString oldFolder = SnippetsFolder(program.path());
        if (old == "folder") {
            QVERIFY(QDir().mkpath(oldFolder + "/sub"));
            QVERIFY(test::WriteFile(oldFolder + "/mine.snip", "mine\r\n"));
            QVERIFY(test::WriteFile(oldFolder + "/notes", "notes\r\n"));
            QVERIFY(test::WriteFile(oldFolder + "/sub/deep.snip", "deep\r\n"));
        } else if (old == "file") {
            QVERIFY(test::WriteFile(oldFolder, "not a folder"));
        }
        if (dataHasOne) {
            QVERIFY(QDir().mkdir(folder));
            QVERIFY(test::WriteFile(Snippet("kept.snip"), "kept\r\n"));
        }

        QVERIFY(PrepareSnippetsFolder(program.path(), DataFolder));
        QCOMPARE(SnippetFiles(folder), listed);
        QCOMPARE(QFileInfo::exists(oldFolder), oldStays);
        if (old == "folder" && !oldStays) {
            QCOMPARE(test::ReadFile(Snippet("mine.snip")), QByteArray("mine\r\n"));
            // The nested file arrives under the same relative path, which shows the folder moved
            // as a tree.
            QCOMPARE(test::ReadFile(Snippet("sub/deep.snip")), QByteArray("deep\r\n"));
        }
    }

    void folderThatCannotBeMadeIsReported()
    {
        QTemporaryDir program;
        QVERIFY(test::WriteFile(DataFolder + "/x", ""));
        // The data folder path now names a file, so no snippets folder can be created under it.
        DataFolder += "/x";  // a file: no folder can be made inside it
        const FileResult<> prepared = PrepareSnippetsFolder(program.path(), DataFolder);
        QVERIFY(!prepared);
        const QString& problems = prepared.error();
        // The error is the folder's path wrapped in fixed text, so only the start and end are
        // checked.
        QVERIFY(problems.startsWith("The snippets folder "));
        QVERIFY(problems.endsWith(" could not be created."));
    }

    // ---- snippet files

    void writtenSnippetReadsBackTheSame_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        // Writing always appends one CR LF, even to empty text or text that already ends in a line
        // end. Reading drops exactly one, so "a\r\n" is stored as "a\r\n\r\n" and reads back as
        // "a\r\n".
        QTest::newRow("empty") << "" << QByteArray("\r\n");
        QTest::newRow("one line") << "print 1" << QByteArray("print 1\r\n");
        QTest::newRow("lines") << "a\r\nb" << QByteArray("a\r\nb\r\n");
        QTest::newRow("ends in a line end") << "a\r\n" << QByteArray("a\r\n\r\n");
        // The text is stored in the ANSI code page, so the accented letter takes one byte.
        QTest::newRow("ANSI letters") << QString::fromUtf8("'café") << QByteArray("'caf\xe9\r\n");
    }
    void writtenSnippetReadsBackTheSame()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        const QString path = data->filePath("one.snip");
        // The file first holds longer content, so the exact byte comparison also shows that
        // writing leaves no old tail behind.
        QVERIFY(test::WriteFile(path, "an older, longer snippet\r\n"));
        QVERIFY(WriteSnippet(path, text));
        QCOMPARE(test::ReadFile(path), bytes);
        const FileResult<QString> read = ReadSnippet(path);
        QVERIFY(read);
        QCOMPARE(*read, text);
    }

    void readingDropsOnlyAFinalLineEnd_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("just the line end") << QByteArray("\r\n") << "";
        QTest::newRow("one byte") << QByteArray("x") << "x";
        QTest::newRow("nothing") << QByteArray() << "";
        QTest::newRow("no final line end") << QByteArray("print 1") << "print 1";
        // Only a final CR LF pair is removed; a lone LF at the end stays part of the text.
        QTest::newRow("only a line feed at the end") << QByteArray("print 1\n") << "print 1\n";
    }
    void readingDropsOnlyAFinalLineEnd()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const QString path = data->filePath("one.snip");
        QVERIFY(test::WriteFile(path, bytes));
        const FileResult<QString> read = ReadSnippet(path);
        QVERIFY(read);
        QCOMPARE(*read, text);
        // A missing file is a failed result whose message names the file.
        const FileResult<QString> missing = ReadSnippet(data->filePath("missing.snip"));
        QVERIFY(!missing);
        QVERIFY(missing.error().contains("missing.snip"));
    }

    // ---- the dialog

    void firstUseShowsTheFirstSample()
    {
        ScriptedMsgBox boxes;
        frmSnip dialog;
        // The data folder has no snippets folder yet, so opening the dialog creates it with the
        // samples and chooses the first one.
        QCOMPARE(dialog.windowTitle(), QString("Snippet Quillmere"));
        QCOMPARE(dialog.Path(), folder);
        QCOMPARE(Items(dialog.lstSnip), kSamples);
        QCOMPARE(dialog.lstSnip->currentItem()->text(), QString("center_dialog.snip"));
        QCOMPARE(dialog.txtName->text(), QString("center_dialog.snip"));
        // Appending CR LF to the shown text gives the file's bytes back, because reading dropped
        // the final line end that writing added.
        QCOMPARE(ToAnsi(BoxText(dialog.txtSnipDisplay)) + "\r\n", test::ReadFile(Snippet("center_dialog.snip")));
        QVERIFY(boxes.shown.isEmpty());
    }

    void emptyFolderChoosesNothing()
    {
        // The snippets folder already exists but is empty, so no samples are written.
        QVERIFY(QDir().mkdir(folder));
        frmSnip dialog;
        QVERIFY(Items(dialog.lstSnip).isEmpty());
        // With no file chosen, the name box keeps its starting text.
        QCOMPARE(dialog.txtName->text(), QString("Snippet Name"));
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString());
    }

    void clickingAFileShowsIt()
    {
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(test::WriteFile(Snippet("a.snip"), "first\r\n"));
        QVERIFY(test::WriteFile(Snippet("B.snip"), "second\r\nline\r\n"));
        QVERIFY(test::WriteFile(Snippet("c"), "third"));
        frmSnip dialog;
        dialog.show();
        // The list sorts without regard to case, giving a.snip, B.snip, c, and it includes a file
        // without the .snip extension.
        QCOMPARE(Items(dialog.lstSnip), (QStringList{"a.snip", "B.snip", "c"}));
        ClickItem(dialog.lstSnip, "B.snip");
        QCOMPARE(dialog.txtName->text(), QString("B.snip"));
        // The file's final CR LF is dropped, while the line end between its lines stays.
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString("second\r\nline"));

        // After New, a click on the chosen file shows it again.
        QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
        // New empties both boxes but leaves B.snip chosen in the list. The following click on that
        // same item must still load it.
        QCOMPARE(dialog.txtName->text(), QString());
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString());
        ClickItem(dialog.lstSnip, "B.snip");
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString("second\r\nline"));

        // The keys choose as well.
        dialog.lstSnip->setFocus();
        // Key Down moves the choice to "c", which has no final line end, so it is shown whole.
        QTest::keyClick(dialog.lstSnip, Qt::Key_Down);
        QCOMPARE(dialog.txtName->text(), QString("c"));
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString("third"));
    }

    // A file the manager will not read is named, its text box emptied, and the reason shown once,
    // so no other snippet's text stands under its name to be saved over it.
    void aFileThatCannotBeReadShowsNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        // The reason text is matched as a fragment. The message must also name the file.
        QTest::newRow("larger than the cap") << "huge.snip" << "is larger than the 16777216 bytes that can be read.";
        QTest::newRow("gone since listed") << "gone.snip" << "could not be opened";
    }
    void aFileThatCannotBeReadShowsNothing()
    {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        QVERIFY(QDir().mkdir(folder));
        QVERIFY(test::WriteFile(Snippet("a.snip"), "first\r\n"));
        QVERIFY(test::WriteFile(Snippet(name), "x\r\n"));
        if (name == "huge.snip")
            QVERIFY(QFile(Snippet(name)).resize(MaxSnippetSize + 1));
        frmSnip dialog;
        dialog.show();
        // The first file in the list is chosen when the dialog opens, so a.snip's text stands in
        // the box before the failing click.
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString("first"));
        if (name == "gone.snip")
            QVERIFY(QFile::remove(Snippet(name)));

        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ClickItem(dialog.lstSnip, name);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY2(boxes.shown[0].text.contains(reason), qPrintable(boxes.shown[0].text));
        QVERIFY(boxes.shown[0].text.contains(name));
        QCOMPARE(boxes.shown[0].style, int(vbExclamation));
        QCOMPARE(dialog.txtName->text(), name);
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString());

        // A click on it again says so again.
        boxes.answer(vbOK);
        // Every click on the item reads it again, not only a change of choice, so the message
        // appears a second time.
        ClickItem(dialog.lstSnip, name);
        QCOMPARE(boxes.shown.size(), 2);
    }

    void saveGoesThroughTheSaveDialog_data()
    {
        QTest::addColumn<bool>("startNew");
        QTest::addColumn<QString>("offered");  // the name the dialog starts with
        QTest::addColumn<QString>("answer");   // "" for Cancel
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("nameAfter");
        // Expected list after saving a new snippet: the samples plus the name offered for it,
        // saved with no extension.
        QStringList withUntitled = kSamples;
        withUntitled << "Untitled Snippet";
        QTest::newRow("over the chosen file") << false << "center_dialog.snip" << "center_dialog.snip" << kSamples
                                              << "center_dialog.snip";
        QTest::newRow("new snippet, no extension added") << true << "Untitled Snippet" << "Untitled Snippet"
                                                         << withUntitled << "Untitled Snippet";
        QTest::newRow("cancelled") << true << "Untitled Snippet" << "" << kSamples << "Untitled Snippet";
    }
    void saveGoesThroughTheSaveDialog()
    {
        QFETCH(bool, startNew);
        QFETCH(QString, offered);
        QFETCH(QString, answer);
        QFETCH(QStringList, listed);
        QFETCH(QString, nameAfter);
        frmSnip dialog;
        dialog.show();
        const QByteArray before = test::ReadFile(Snippet("center_dialog.snip"));
        if (startNew)
            QTest::mouseClick(dialog.cmdNew, Qt::LeftButton);
        dialog.txtSnipDisplay->setPlainText(QString::fromUtf8("'my snippet\r\nprint \"café\"\r\n"));

        ScriptedMsgBox boxes;
        ScriptedFileDialog files;
        // The scripted file dialog returns the chosen path, or an empty string to act as Cancel.
        files.answer(answer.isEmpty() ? QString() : Snippet(answer));
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);

        QCOMPARE(files.shown.size(), 1);
        const FileDialogRequest& asked = files.shown[0];
        QCOMPARE(asked.kind, FileDialogRequest::Save);
        QCOMPARE(asked.title, QString("Save As"));
        QCOMPARE(asked.filter, QString("Snippet Files (*.snip)|*.snip"));
        QCOMPARE(asked.initialDir, folder);
        QCOMPARE(asked.fileName, Snippet(offered));
        // No default extension is given, so the name the user accepts is saved as typed.
        QCOMPARE(asked.defaultExt, QString());
        QVERIFY(asked.overwritePrompt);
        // A save that succeeds or is cancelled shows no message box.
        QVERIFY(boxes.shown.isEmpty());

        QCOMPARE(Items(dialog.lstSnip), listed);
        QCOMPARE(dialog.txtName->text(), nameAfter);
        if (answer.isEmpty()) {
            // A cancelled save leaves the chosen sample's file untouched.
            QCOMPARE(test::ReadFile(Snippet("center_dialog.snip")), before);
            return;
        }
        // One CR LF is appended even though the text already ends in one, and the accented letter
        // is stored as one byte.
        QCOMPARE(test::ReadFile(Snippet(answer)), QByteArray("'my snippet\r\nprint \"caf\xe9\"\r\n\r\n"));
        // The refreshed list has no file chosen.
        QVERIFY(dialog.lstSnip->selectedItems().isEmpty());
        // Chosen again, it shows exactly what was saved.
        dialog.txtSnipDisplay->clear();
        ClickItem(dialog.lstSnip, answer);
        // Reading drops the appended line end, so the box shows exactly the text that was typed.
        QCOMPARE(BoxText(dialog.txtSnipDisplay), QString::fromUtf8("'my snippet\r\nprint \"café\"\r\n"));
    }

    void saveFailureIsReported()
    {
        frmSnip dialog;
        dialog.show();
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        ScriptedFileDialog files;
        // The folder in this path does not exist, so writing fails.
        files.answer(data->filePath("no such folder/x.snip"));
        QTest::mouseClick(dialog.cmdSave, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("Error saving file!"));
        QCOMPARE(boxes.shown[0].style, int(vbCritical));
        QCOMPARE(boxes.shown[0].title, AppTitle);
        // After a failed save, the list and the chosen name stay as they were.
        QCOMPARE(Items(dialog.lstSnip), kSamples);
        QCOMPARE(dialog.txtName->text(), QString("center_dialog.snip"));
    }

    void deleteAsksFirst_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("gone");  // the file is removed behind the dialog's back
        QTest::newRow("OK deletes") << int(vbOK) << false;
        QTest::newRow("Cancel keeps") << int(vbCancel) << false;
        // The file is gone before Delete is pressed. OK then removes nothing, shows no message,
        // and the list and boxes are still refreshed.
        QTest::newRow("OK on a file that cannot be deleted: no message, list and boxes refreshed")
            << int(vbOK) << true;
    }
    void deleteAsksFirst()
    {
        QFETCH(int, answer);
        QFETCH(bool, gone);
        frmSnip dialog;
        dialog.show();
        ClickItem(dialog.lstSnip, "play_midi.snip");
        const QString shown = BoxText(dialog.txtSnipDisplay);
        if (gone)
            QVERIFY(QFile::remove(Snippet("play_midi.snip")));
        ScriptedMsgBox boxes;
        boxes.answer(answer);
        QTest::mouseClick(dialog.cmdDelete, Qt::LeftButton);

        QCOMPARE(boxes.shown.size(), 1);
        // The question names the full path with native separators.
        QCOMPARE(boxes.shown[0].text, "Delete " + QDir::toNativeSeparators(Snippet("play_midi.snip")) + " ?");
        QCOMPARE(boxes.shown[0].style, vbQuestion | vbOKCancel);
        QCOMPARE(boxes.shown[0].title, QString("Confirm"));
        // OK counts as a delete both when the file is removed here and when it had already gone,
        // so the file, list entry and boxes are checked alike.
        const bool deleted = answer == vbOK;
        QCOMPARE(QFileInfo::exists(Snippet("play_midi.snip")), !deleted);
        QCOMPARE(Items(dialog.lstSnip).contains("play_midi.snip"), !deleted);
        QCOMPARE(dialog.txtName->text(), deleted ? QString() : QString("play_midi.snip"));
        QCOMPARE(BoxText(dialog.txtSnipDisplay), deleted ? QString() : shown);
    }

    // With no file chosen the question names the folder; OK deletes nothing and empties the boxes.
    void deleteWithNothingChosen_data()
    {
        QTest::addColumn<int>("answer");
        QTest::newRow("OK") << int(vbOK);
        QTest::newRow("Cancel") << int(vbCancel);
    }
    void deleteWithNothingChosen()
    {
        QFETCH(int, answer);
        frmSnip dialog;
        dialog.show();
        dialog.lstSnip->clearSelection();
        dialog.txtName->setText("mine");
        dialog.txtSnipDisplay->setPlainText("unsaved work");
        ScriptedMsgBox boxes;
        boxes.answer(answer);
        QTest::mouseClick(dialog.cmdDelete, Qt::LeftButton);

        QCOMPARE(boxes.shown.size(), 1);
        // The folder path ends in a separator because no file name follows it.
        QCOMPARE(boxes.shown[0].text, "Delete " + QDir::toNativeSeparators(folder + '/') + " ?");
        QCOMPARE(boxes.shown[0].style, vbQuestion | vbOKCancel);
        QCOMPARE(boxes.shown[0].title, QString("Confirm"));
        // Even on OK no file is deleted; only the boxes change.
        QCOMPARE(SnippetFiles(folder), kSamples);
        QCOMPARE(Items(dialog.lstSnip), kSamples);
        const bool emptied = answer == vbOK;
        QCOMPARE(dialog.txtName->text(), emptied ? QString() : QString("mine"));
        QCOMPARE(BoxText(dialog.txtSnipDisplay), emptied ? QString() : QString("unsaved work"));
    }

    void copyPutsTheSnippetOnTheClipboard()
    {
        frmSnip dialog;
        dialog.show();
        dialog.txtSnipDisplay->setPlainText("a\r\nb");
        ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QTest::mouseClick(dialog.cmdCopy, Qt::LeftButton);
        // The clipboard receives the box text as it is, CR LF included.
        QCOMPARE(QGuiApplication::clipboard()->text(), QString("a\r\nb"));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, QString("This snippet has been copied to the clipboard. Paste it into your code."));
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, QString("Okay"));
    }

    void insertAndPasteTakeClipboardText_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("clipboardHasText");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("name");
        // Insert replaces the selected "cd" with the clipboard text and keeps the name. Paste
        // replaces all the text and empties the name.
        QTest::newRow("Insert replaces the selection") << "cmdPaste" << true << "abX\r\nYef" << "x.snip";
        QTest::newRow("Paste replaces all, name emptied") << "cmdPasteNew" << true << "X\r\nY" << "";
        // A clipboard with only binary data leaves both the text and the name untouched.
        QTest::newRow("Insert without text") << "cmdPaste" << false << "abcdef" << "x.snip";
        QTest::newRow("Paste without text") << "cmdPasteNew" << false << "abcdef" << "x.snip";
    }
    void insertAndPasteTakeClipboardText()
    {
        QFETCH(QString, button);
        QFETCH(bool, clipboardHasText);
        QFETCH(QString, shown);
        QFETCH(QString, name);
        frmSnip dialog;
        dialog.show();
        dialog.txtName->setText("x.snip");
        dialog.txtSnipDisplay->setPlainText("abcdef");
        QTextCursor cursor = dialog.txtSnipDisplay->textCursor();
        cursor.setPosition(2);
        cursor.setPosition(4, QTextCursor::KeepAnchor);  // "cd"
        dialog.txtSnipDisplay->setTextCursor(cursor);
        auto* clip = new QMimeData;
        if (clipboardHasText)
            clip->setText("X\r\nY");
        else
            clip->setData("application/octet-stream", "binary");
        // The clipboard takes ownership of the mime data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(clip);

        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
        QCOMPARE(BoxText(dialog.txtSnipDisplay), shown);
        QCOMPARE(dialog.txtName->text(), name);
    }

    void exitAndEscapeClose()
    {
        // A new dialog is made for each way of closing, so the second way is not tested on one
        // already closed.
        for (const bool escape : {false, true}) {
            frmSnip dialog;
            dialog.show();
            if (escape)
                QTest::keyClick(&dialog, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog.cmdExit, Qt::LeftButton);
            QVERIFY(!dialog.isVisible());
        }
    }

    void menuAndToolbarShowOneManager()
    {
        QAction* command = MainForm->Action("mnuToolSnipWork");
        // The menu command opens the manager without a modal loop, as a child of the main form,
        // listing the samples of the fresh data folder.
        QVERIFY(command->isEnabled());
        command->trigger();
        QCOMPARE(OpenWindows<frmSnip>().size(), 1);
        frmSnip* manager = OpenWindows<frmSnip>().first();
        QCOMPARE(manager->parentWidget(), MainForm);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(Items(manager->lstSnip), kSamples);

        // Triggering the toolbar item while a manager is open must not make a second one.
        MainForm->ToolbarItem("SnipWork")->trigger();  // the open one only comes to the front
        QCOMPARE(OpenWindows<frmSnip>(), QList<frmSnip*>{manager});
    }
};

QM_TEST_MAIN(tst_SnippetManager)
#include "tst_SnippetManager.moc"
