// The file-dialog class: what it asks the dialog seam, and what a choice or a cancel leaves in
// its properties.
#include "TestEnv.h"

#include "core/Globals.h"
#include "tools/cFileDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>

using namespace qm;

namespace {
// The filter as the class takes it: description and pattern split by "|", pairs split by ":"; the
// dialog request is expected to carry the same pairs with NUL between every part.
const QString TwoPairs = QStringLiteral("BMP Files|*.bmp:DIB Files|*.dib");
// NUL character used to build the expected dialog filters and the multi-select answer.
const QChar Nul(0);
}

// Tests cFileDlg against test::ScriptedFileDialog, which records each dialog request in `shown`
// and hands out the queued answers one per dialog, and once against the real QFileDialog.
class tst_cFileDlg : public QObject {
    Q_OBJECT

private slots:
    // With no directory set, the open dialog starts in the user's documents folder and is titled
    // AppTitle; the name passed in becomes the dialog's proposed file name.
    void asksTheDialogWithItsProperties()
    {
        test::ScriptedFileDialog dialogs;
        // An empty answer is a cancel, so both calls return false and only the recorded requests
        // are checked.
        dialogs.answer(QString());
        dialogs.answer(QString());
        cFileDlg dlg;
        dlg.setFilter(TwoPairs);
        dlg.setDefaultExt("bmp");
        QString name = "start.bmp", title = "start.bmp";
        QVERIFY(!dlg.VBGetOpenFileName(name, title));
        // Turning the prompt off must reach the save request as overwritePrompt false.
        dlg.setOverwritePrompt(false);
        QVERIFY(!dlg.VBGetSaveFileName(name, title));

        QCOMPARE(dialogs.shown.size(), 2);
        const FileDialogRequest& open = dialogs.shown[0];
        QCOMPARE(open.kind, FileDialogRequest::Open);
        QCOMPARE(open.title, AppTitle);
        QCOMPARE(open.initialDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
        QCOMPARE(open.filter, QString("BMP Files") + Nul + "*.bmp" + Nul + "DIB Files" + Nul + "*.dib");
        QCOMPARE(open.fileName, QString("start.bmp"));
        QCOMPARE(open.defaultExt, QString("bmp"));
        QCOMPARE(dialogs.shown[1].kind, FileDialogRequest::Save);
        QVERIFY(!dialogs.shown[1].overwritePrompt);
        QCOMPARE(dialogs.shown[1].filter, QString());  // a cancel empties the filter
    }

    // The pair the dialog reports decides FilterIndex and Filter even when the chosen file's
    // extension points to the other pair; with answer 0 the index set before stays, so index 2
    // gives the DIB pair for a .png.
    void choosingAFile_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<qint32>("flagsBefore");
        QTest::addColumn<qint32>("indexBefore");
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<int>("answered");  // the pair the user chose in the dialog; 0 the one it selected
        QTest::addColumn<qint32>("index");
        QTest::addColumn<QString>("pair");
        QTest::addColumn<qint32>("flags");
        const QString bmp = QString("BMP Files") + Nul + "*.bmp";
        const QString dib = QString("DIB Files") + Nul + "*.dib";
        QTest::newRow("open, second pair") << false << 0 << 0 << "/pics/a.dib" << 2 << 2 << dib << 0x1004;
        QTest::newRow("open, capitals") << false << 0 << 0 << "/pics/A.BMP" << 1 << 1 << bmp << 0x1004;
        QTest::newRow("open, no pair matches") << false << 0 << 2 << "/pics/a.png" << 0 << 2 << dib << 0x1004;
        QTest::newRow("open, a name typed under the other pair")
            << false << 0 << 0 << "/pics/a.bmp" << 2 << 2 << dib << 0x1004;
        // Expected flags: an open adds 0x1004 to what was set and a save leaves 0x6; 0x60 is
        // cleared by both, while 0x80000 survives an open, so 0x80060 gives 0x81004.
        QTest::newRow("open drops hook and template")
            << false << 0x80060 << 1 << "/pics/a.bmp" << 0 << 1 << bmp << 0x81004;
        QTest::newRow("save, second pair") << true << 0 << 1 << "/pics/b.dib" << 2 << 2 << dib << 0x6;
        QTest::newRow("save, a name typed under the first pair") << true << 0 << 2 << "/pics/b.dib" << 1 << 1 << bmp << 0x6;
        QTest::newRow("save drops hook and template")
            << true << 0x60 << 1 << "/pics/b.bmp" << 0 << 1 << bmp << 0x6;
    }
    // One scripted choice, then a cancel for the follow-up open, which shows that the chosen path
    // and the chosen pair become the next dialog's start folder and filter.
    void choosingAFile()
    {
        QFETCH(bool, save);
        QFETCH(qint32, flagsBefore);
        QFETCH(qint32, indexBefore);
        QFETCH(QString, chosen);
        QFETCH(int, answered);
        QFETCH(qint32, index);
        QFETCH(QString, pair);
        QFETCH(qint32, flags);
        test::ScriptedFileDialog dialogs;
        // The second argument is the pair number the scripted dialog reports as chosen.
        dialogs.answer(chosen, answered);
        dialogs.answer(QString());
        cFileDlg dlg;
        dlg.setFilter(TwoPairs);
        dlg.setFlags(flagsBefore);
        dlg.setFilterIndex(indexBefore);

        QString name, title;
        QVERIFY(save ? dlg.VBGetSaveFileName(name, title) : dlg.VBGetOpenFileName(name, title));

        QCOMPARE(name, chosen);
        // The title is the chosen path's file name alone, e.g. "a.dib" for "/pics/a.dib".
        QCOMPARE(title, QFileInfo(chosen).fileName());
        QCOMPARE(dlg.FilterIndex(), index);
        QCOMPARE(dlg.Filter(), pair);
        QCOMPARE(dlg.Flags(), flags);
        QCOMPARE(dlg.InitDirectory(), chosen);  // the file itself, not its folder
        // No read-only flag was set, so the choice does not report read-only.
        QVERIFY(!dlg.ReadOnly());
        // The next dialog starts from this one's results.
        dlg.VBGetOpenFileName(name, title);
        // shown[1] is the follow-up open, answered by the second queued cancel.
        QCOMPARE(dialogs.shown[1].initialDir, chosen);
        QCOMPARE(dialogs.shown[1].filter, pair);
    }

    // The real dialog, as the options leave it.
    void optionsReachTheDialog_data()
    {
        // Expected modes: an open with FileMustExist gives ExistingFile, or ExistingFiles with
        // MultiSelect; without it AnyFile; a save gives AnyFile even with both set. Index 0 and 1
        // both show the first pair.
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("mustExist");
        QTest::addColumn<bool>("several");
        QTest::addColumn<qint32>("index");
        QTest::addColumn<bool>("owned");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("filter");
        QTest::newRow("open") << false << true << false << 0 << false << int(QFileDialog::ExistingFile)
                              << "BMP Files";
        QTest::newRow("open, second pair, owned") << false << true << false << 2 << true
                                                  << int(QFileDialog::ExistingFile) << "DIB Files";
        QTest::newRow("open, any name") << false << false << false << 1 << false << int(QFileDialog::AnyFile)
                                        << "BMP Files";
        QTest::newRow("open, several") << false << true << true << 2 << true << int(QFileDialog::ExistingFiles)
                                       << "DIB Files";
        QTest::newRow("save, second pair") << true << false << true << 2 << true << int(QFileDialog::AnyFile)
                                           << "DIB Files";
    }
    // Runs the real QFileDialog modally; the test::OnModal callback reads the mode, the selected
    // filter and the parent, then rejects the dialog so the open or save call returns.
    void optionsReachTheDialog()
    {
        QFETCH(bool, save);
        QFETCH(bool, mustExist);
        QFETCH(bool, several);
        QFETCH(qint32, index);
        QFETCH(bool, owned);
        QFETCH(int, mode);
        QFETCH(QString, filter);
        QWidget owner;
        owner.show();
        // A second shown window is made active, so an unowned dialog's parent can be told apart
        // from the owner.
        QWidget other;
        other.show();
        QVERIFY(test::ActivateWindow(&other));
        cFileDlg dlg;
        dlg.setFilter(TwoPairs);
        dlg.setFilterIndex(index);
        dlg.setFileMustExist(mustExist);
        dlg.setMultiSelect(several);
        // The owner is handed over as a native window id; the check below expects it mapped back
        // to the QWidget `owner`.
        if (owned)
            dlg.setOwnerHwnd(qint64(owner.winId()));
        int shownMode = -1;
        QString shownFilter;
        QWidget* shownParent = nullptr;
        test::OnModal<QFileDialog>([&](QFileDialog* d) {
            shownMode = d->fileMode();
            // The real dialog's filter combo shows only the description, so "BMP Files" stands for
            // the whole first pair.
            shownFilter = d->findChild<QComboBox*>("fileTypeCombo")->currentText();
            shownParent = d->parentWidget();
            d->reject();
        });
        SetFileDialogResponder({});  // the real dialog
        QString name, title;
        save ? dlg.VBGetSaveFileName(name, title) : dlg.VBGetOpenFileName(name, title);
        test::FailUnscriptedFileDialog();
        QCOMPARE(shownMode, mode);
        QCOMPARE(shownFilter, filter);
        QCOMPARE(shownParent, owned ? &owner : &other);
    }

    // A multi-select answer is the folder, then each file name, NUL-separated; name receives the
    // folder alone, which also becomes InitDirectory, and the multi-select flag stays set.
    void severalFilesChosen()
    {
        test::ScriptedFileDialog dialogs;
        dialogs.answer(QString("/pics") + Nul + "a.dib" + Nul + "b.bmp", 2);
        cFileDlg dlg;
        dlg.setFilter(TwoPairs);
        dlg.setMultiSelect(true);
        QString name, title;
        QVERIFY(dlg.VBGetOpenFileName(name, title));
        QVERIFY(dialogs.shown[0].severalFiles);
        QCOMPARE(name, QString("/pics"));
        QCOMPARE(dlg.FilterIndex(), 2);
        QCOMPARE(dlg.InitDirectory(), QString("/pics"));
        QCOMPARE(dlg.Flags() & cFileDlg::OfnAllowMultiSelect, cFileDlg::OfnAllowMultiSelect);
    }

    // A cancel leaves FilterIndex -1 after an open but 0 after a save, from the 2 set before.
    void cancelling_data()
    {
        QTest::addColumn<bool>("save");
        QTest::addColumn<qint32>("index");
        QTest::newRow("open") << false << -1;
        QTest::newRow("save") << true << 0;
    }
    // A cancel clears the returned name and title, Flags and Filter, but keeps InitDirectory.
    void cancelling()
    {
        QFETCH(bool, save);
        QFETCH(qint32, index);
        test::ScriptedFileDialog dialogs;
        dialogs.answer(QString());
        cFileDlg dlg;
        dlg.setFilter(TwoPairs);
        dlg.setFilterIndex(2);
        dlg.setFlags(0x1004);
        dlg.setInitDirectory("/pics");
        QString name = "x.bmp", title = "x.bmp";

        QVERIFY(!(save ? dlg.VBGetSaveFileName(name, title) : dlg.VBGetOpenFileName(name, title)));

        QVERIFY(name.isEmpty() && title.isEmpty());
        QCOMPARE(dlg.Flags(), 0);
        QCOMPARE(dlg.Filter(), QString());
        QCOMPARE(dlg.FilterIndex(), index);
        QCOMPARE(dlg.InitDirectory(), QString("/pics"));
    }

    // Read-only state carries over: after a call with OfnReadOnly, clearing the flags does not
    // clear it, and the next call, through the preview variant, sets the bit in Flags again.
    void readOnlyFlagSticks()
    {
        test::ScriptedFileDialog dialogs;
        dialogs.answer("/pics/a.bmp");
        dialogs.answer("/pics/b.bmp");
        cFileDlg dlg;
        dlg.setFlags(cFileDlg::OfnReadOnly);
        QString name, title;
        QVERIFY(dlg.VBGetOpenFileName(name, title));
        QVERIFY(dlg.ReadOnly());
        dlg.setFlags(0);
        QVERIFY(dlg.VBGetOpenFileNamePreview(name, title));
        QVERIFY(dlg.ReadOnly());
        QCOMPARE(dlg.Flags() & cFileDlg::OfnReadOnly, cFileDlg::OfnReadOnly);
    }

    // 0x28 gives the home folder; a number without a mapping leaves InitDirectory empty.
    void specialFolders_data()
    {
        QTest::addColumn<qint32>("number");
        QTest::addColumn<QString>("folder");
        QTest::newRow("profile") << 0x28 << QDir::homePath();
        QTest::newRow("unknown") << 999 << QString();
    }
    void specialFolders()
    {
        QFETCH(qint32, number);
        QFETCH(QString, folder);
        cFileDlg dlg;
        dlg.setInitDirectorySpecial(number);
        QCOMPARE(dlg.InitDirectory(), folder);
    }

    // The title is what follows the last slash; a path ending in a slash or a wildcard name gives
    // an empty title.
    void fileTitles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("full path") << "/pics/holiday.bmp" << "holiday.bmp";
        QTest::newRow("bare name") << "holiday.bmp" << "holiday.bmp";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("folder") << "/pics/" << "";
        QTest::newRow("wildcard") << "/pics/*.bmp" << "";
    }
    void fileTitles()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        QCOMPARE(cFileDlg::VBGetFileTitle(file), title);
    }

    // ExistFile is true only for an existing file: a missing name and a directory both give false.
    void existFileWantsAFile()
    {
        QTemporaryDir dir;
        QFile f(dir.filePath("a.bmp"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Closed before the check, leaving an empty file on disk; QTemporaryDir deletes it when
        // the test ends.
        f.close();
        QVERIFY(cFileDlg::ExistFile(dir.filePath("a.bmp")));
        QVERIFY(!cFileDlg::ExistFile(dir.filePath("b.bmp")));
        QVERIFY(!cFileDlg::ExistFile(dir.path()));
    }
};

QM_TEST_MAIN(tst_cFileDlg)
#include "tst_cFileDlg.moc"
