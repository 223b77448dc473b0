// The code explorer: browsing folders for code files, the preview, and opening the chosen file
// from File > Open > Explore Code Files.
#include "editor/CodeWindowSupport.h"

#include "core/FolderLists.h"
#include "editortools/frmCodeExplorer.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStorageInfo>

using namespace qm;
using namespace qm::test;

namespace {
// Builds CRLF-ended lines "print 0", "print 1" and so on until the buffer holds at least 2500
// bytes. The size is checked before each append, so the text stops at the first line that crosses
// 2500, well past the 2000-character preview cut.
QByteArray LongText()
{
    QByteArray text;
    for (int i = 0; text.size() < 2500; ++i)
        text += "print " + QByteArray::number(i) + "\r\n";
    return text;
}

// Collects the rows' texts in display order and untrimmed, so a comparison also checks the
// explorer's sort order, e.g. accent, long, one, three, Two with letter case ignored.
QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Returns the first row whose trimmed text equals `text`, so padded folder rows still match;
// nullptr when no row does.
QListWidgetItem* ItemOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == text)
            return list->item(i);
    return nullptr;
}

// The folder whose files the explorer lists.
QString OpenFolderOf(const frmCodeExplorer& explorer)
{
    // Reads the path from the explorer's FolderLists child, found by type rather than through a
    // visible widget.
    return explorer.findChild<FolderLists*>()->Path();
}

// On a missing row QVERIFY2 records the failure with the text and returns from this helper before
// clicking. The click goes to the row's centre in the viewport, where the list takes its mouse
// events.
void Click(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = ItemOf(list, text);
    QVERIFY2(item, qPrintable(text));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// The single press before the double click is what a user's mouse sends, so the row is current
// when the double click arrives. singleClickHighlightsDoubleClickOpens shows that the press alone
// opens nothing.
void DoubleClick(QListWidget* list, const QString& text)
{
    QListWidgetItem* item = ItemOf(list, text);
    QVERIFY2(item, qPrintable(text));
    const QPoint at = list->visualItemRect(item).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
}

// Resolves links and relative parts so that paths from the explorer and from QTemporaryDir compare
// equal; a path that does not exist gives an empty string.
QString Canonical(const QString& path)
{
    return QFileInfo(path).canonicalFilePath();
}
} // namespace

// Each test gets a fresh temporary folder, made the main window's current folder by init, holding
// six files, two subfolders and one file in sub. cleanup puts the start-up folder back, closes
// every window and deletes the folder with its files.
class tst_CodeExplorer : public QObject {
    Q_OBJECT
    QTemporaryDir* root = nullptr;
    // The process's folder after start-up: cleanup restores it into the main window, and
    // openReturnsThePathInTheListedFolder compares against it to show that Open leaves it
    // unchanged.
    QString startFolder;

    QString P(const QString& name) const { return root->filePath(name); }
    void Write(const QString& name, const QByteArray& bytes)
    {
        QVERIFY(test::WriteFile(P(name), bytes));
    }
    // An explorer shown over the program, as the user sees it.
    void Show(frmCodeExplorer& explorer)
    {
        // Waiting until the window is exposed lets the mouse clicks land on laid-out rows.
        explorer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&explorer));
    }

private slots:
    void initTestCase()
    {
        StartProgram();
        startFolder = QDir::currentPath();
    }
    void init()
    {
        root = new QTemporaryDir;
        QVERIFY(root->isValid());
        Write("one.bas", "print \"one\"\r\nend\r\n");
        Write("Two.BAS", "two");
        Write("three.Bak", "three");
        // The one file without a code ending, so five of the six root files are listed.
        Write("four.eva", "four");
        Write("long.bas", LongText());
        // Holds the single byte E9, which the preview must read through the code page as an
        // accented letter rather than as UTF-8.
        Write("accent.bas", "caf\xe9");
        QVERIFY(QDir(root->path()).mkpath("sub"));
        QVERIFY(QDir(root->path()).mkpath("other"));
        Write("sub/inner.bas", "inner = 1");
        // The menu tests start their explorer from the main window's current folder, so init sets
        // it for every test.
        MainForm->SetCurrentFolder(root->path());
    }
    void cleanup()
    {
        MainForm->SetCurrentFolder(startFolder);
        CloseAllWindows();
        delete root;
    }

    void startsAtTheCurrentFolder()
    {
        frmCodeExplorer explorer(root->path(), MainForm);
        QCOMPARE(explorer.windowTitle(), QString("Code Explorer"));
        // Canonical is applied to both sides because the temporary folder may be reached through a
        // symbolic link.
        QCOMPARE(Canonical(OpenFolderOf(explorer)), Canonical(root->path()));
        // Code files whatever the case of their endings, and nothing else.
        QCOMPARE(Texts(explorer.Fil), (QStringList{"accent.bas", "long.bas", "one.bas", "three.Bak", "Two.BAS"}));
        // The current folder row carries the folder's full path under Qt::UserRole.
        QListWidgetItem* open = explorer.Dir1->currentItem();
        QVERIFY(open);
        QCOMPARE(Canonical(open->data(Qt::UserRole).toString()), Canonical(root->path()));
        QVERIFY(ItemOf(explorer.Dir1, "sub"));
        QVERIFY(ItemOf(explorer.Dir1, "other"));
        // Drive1 keeps each volume's root path as item data, and the current one is the volume
        // holding the folder.
        QCOMPARE(explorer.Drive1->currentData().toString(), QStorageInfo(root->path()).rootPath());
        QVERIFY(explorer.Text1->text().isEmpty());
        QCOMPARE(explorer.Fil->selectedItems().size(), 0);
    }

    void choosingAFilePreviewsItsStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("preview");
        QTest::newRow("short file whole") << "one.bas" << "print \"one\"\nend\n";
        // The expected preview is the first 2000 bytes with CRs removed; the check also strips CRs
        // from the box, so either line-end form passes.
        QTest::newRow("long file cut at 2000") << "long.bas" << QString::fromLatin1(LongText().left(2000)).remove('\r');
        QTest::newRow("code page bytes") << "accent.bas" << QStringLiteral("caf\u00e9");
    }
    void choosingAFilePreviewsItsStart()
    {
        QFETCH(QString, file);
        QFETCH(QString, preview);
        frmCodeExplorer explorer(root->path(), MainForm);
        Show(explorer);
        Click(explorer.Fil, file);
        // Choosing a file puts its bare name, not its path, into Text1.
        QCOMPARE(explorer.Text1->text(), file);
        QCOMPARE(explorer.txtDisplay->toPlainText().remove('\r'), preview);
        // The refresh after the preview keeps the file chosen.
        QCOMPARE(Texts(explorer.Fil).size(), 5);
        QCOMPARE(explorer.Fil->selectedItems().value(0)->text(), file);
    }

    void singleClickHighlightsDoubleClickOpens()
    {
        frmCodeExplorer explorer(root->path(), MainForm);
        Show(explorer);
        // A single click on a folder only highlights it: the open folder and its five files stay.
        Click(explorer.Dir1, "sub");
        QCOMPARE(Canonical(OpenFolderOf(explorer)), Canonical(root->path()));
        QCOMPARE(Texts(explorer.Fil).size(), 5);

        // A double click opens the folder, lists only its one code file and makes the folder's row
        // current.
        DoubleClick(explorer.Dir1, "sub");
        QCOMPARE(Canonical(OpenFolderOf(explorer)), Canonical(P("sub")));
        QCOMPARE(Texts(explorer.Fil), QStringList{"inner.bas"});
        QCOMPARE(Canonical(explorer.Dir1->currentItem()->data(Qt::UserRole).toString()), Canonical(P("sub")));

        // Back up through the parent's entry.
        DoubleClick(explorer.Dir1, QFileInfo(root->path()).fileName());
        QCOMPARE(Canonical(OpenFolderOf(explorer)), Canonical(root->path()));
        QVERIFY(ItemOf(explorer.Dir1, "sub"));
    }

    void openReturnsThePathInTheListedFolder_data()
    {
        QTest::addColumn<QString>("highlight");  // a folder clicked once before Open
        QTest::addColumn<QString>("open");       // a folder double-clicked before choosing
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("path");
        QTest::newRow("file of the start folder") << "" << "" << "one.bas" << "one.bas";
        // A folder highlighted after the file was chosen does not redirect Open: the path stays in
        // the folder whose files are listed.
        QTest::newRow("another folder only highlighted") << "other" << "" << "three.Bak" << "three.Bak";
        QTest::newRow("opened subfolder") << "" << "sub" << "inner.bas" << "sub/inner.bas";
    }
    void openReturnsThePathInTheListedFolder()
    {
        QFETCH(QString, highlight);
        QFETCH(QString, open);
        QFETCH(QString, file);
        QFETCH(QString, path);
        frmCodeExplorer explorer(root->path(), MainForm);
        Show(explorer);
        if (!open.isEmpty())
            DoubleClick(explorer.Dir1, open);
        Click(explorer.Fil, file);
        if (!highlight.isEmpty())
            Click(explorer.Dir1, highlight);
        ScriptedMsgBox box;
        // Return presses the dialog's default button, Open.
        QTest::keyClick(&explorer, Qt::Key_Return);
        QVERIFY(box.shown.isEmpty());
        QCOMPARE(explorer.result(), int(QDialog::Accepted));
        QCOMPARE(Canonical(explorer.OpenedFile()), Canonical(P(path)));
        QCOMPARE(QDir::currentPath(), startFolder);  // the process's folder stays
    }

    void folderGoneMeanwhileChangesNothing()
    {
        frmCodeExplorer explorer(root->path(), MainForm);
        Show(explorer);
        // Removed after the lists were filled, so Dir1 still offers the folder to double-click.
        QVERIFY(QDir(P("other")).removeRecursively());
        const QStringList folders = Texts(explorer.Dir1);
        DoubleClick(explorer.Dir1, "other");
        // Opening the vanished folder leaves the open folder, the folder rows and the five files
        // as they were.
        QCOMPARE(Canonical(OpenFolderOf(explorer)), Canonical(root->path()));
        QCOMPARE(Texts(explorer.Dir1), folders);
        QCOMPARE(Texts(explorer.Fil).size(), 5);
    }

    void fileGoneMeanwhileIsNotFound()
    {
        frmCodeExplorer explorer(root->path(), MainForm);
        Show(explorer);
        Click(explorer.Fil, "one.bas");
        const QString preview = explorer.txtDisplay->toPlainText();
        // Deleted after the list was read, so its row is still there to click.
        QVERIFY(QFile::remove(P("Two.BAS")));
        Click(explorer.Fil, "Two.BAS");
        // The name reaches Text1, but the preview of one.bas stays because the chosen file cannot
        // be read.
        QCOMPARE(explorer.Text1->text(), QString("Two.BAS"));
        QCOMPARE(explorer.txtDisplay->toPlainText(), preview);

        ScriptedMsgBox box;
        // The one answer, for the "File not found." box that Open shows.
        box.answer(vbOK);
        QTest::mouseClick(explorer.cmdOpen, Qt::LeftButton);
        QCOMPARE(box.shown.size(), 1);
        QCOMPARE(box.lastText(), QString("File not found."));
        QCOMPARE(box.shown.first().title, QString("Error."));
        QCOMPARE(box.shown.first().icon(), int(vbCritical));
        // After the error the dialog is rejected, hidden and holds no path.
        QCOMPARE(explorer.result(), int(QDialog::Rejected));
        QVERIFY(!explorer.isVisible());
        QVERIFY(explorer.OpenedFile().isEmpty());
    }

    void becomingActiveRereadsTheFolder()
    {
        frmCodeExplorer explorer(root->path(), MainForm);
        // Written after the constructor read the folder and before the explorer is shown, so only
        // the activation can pick it up.
        Write("new.bas", "x = 1");
        QVERIFY(!Texts(explorer.Fil).contains("new.bas"));
        Show(explorer);
        QVERIFY(test::ActivateWindow(&explorer));
        QVERIFY(Texts(explorer.Fil).contains("new.bas"));
    }

    void exploreMenuOpensTheChosenFile()
    {
        QAction* item = MainForm->Action("mnuFileExplore");
        QVERIFY(item && item->isEnabled());
        // The handler is registered before the menu item fires; it runs once the explorer is up
        // modally, and trigger returns after the explorer has closed.
        OnModal<frmCodeExplorer>([](frmCodeExplorer* explorer) {
            Click(explorer->Fil, "one.bas");
            QTest::mouseClick(explorer->cmdOpen, Qt::LeftButton);
        });
        item->trigger();
        const QString path = Canonical(P("one.bas"));
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(doc);
        QCOMPARE(Canonical(doc->windowTitle()), path);
        // The document's text lacks the file's final CRLF.
        QCOMPARE(doc->Text(), QByteArray("print \"one\"\r\nend"));
        QCOMPARE(Canonical(MainForm->Windows().Documents().Recent().At(0)), path);
        // LastFolder is kept with a trailing slash, while its canonical form must still be the
        // root.
        QVERIFY(MainForm->Windows().Documents().LastFolder().endsWith('/'));
        QCOMPARE(Canonical(MainForm->Windows().Documents().LastFolder()), Canonical(root->path()));
        QCOMPARE(MainForm->PanelText(1), FileOpenedText(doc->windowTitle()));
    }

    void exploreMenuWithNothingChosenOpensNothing()
    {
        // The window count and first recent file are taken first, to show that the failed Open
        // adds neither a window nor a recent entry.
        const qsizetype windows = MainForm->WindowArea().subWindowList().size();
        const QString recent = MainForm->Windows().Documents().Recent().At(0);
        ScriptedMsgBox box;
        box.answer(vbOK);
        bool shown = false;
        OnModal<frmCodeExplorer>([&](frmCodeExplorer* explorer) {
            shown = true;
            // Return with no file chosen goes to Open, which reports "File not found." through the
            // scripted box.
            QTest::keyClick(explorer, Qt::Key_Return);
        });
        MainForm->Action("mnuFileExplore")->trigger();
        QVERIFY(shown);
        QCOMPARE(box.lastText(), QString("File not found."));
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(MainForm->WindowArea().subWindowList().size(), windows);
        QCOMPARE(MainForm->Windows().Documents().Recent().At(0), recent);
    }
};

QM_TEST_MAIN(tst_CodeExplorer)
#include "tst_CodeExplorer.moc"
