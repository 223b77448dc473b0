// File helpers: atomic replace on move and rename, copies, dialog result forms, path forms.
#include "TestEnv.h"

#include "core/FileHelpers.h"
#include "core/Globals.h"

#include <QDir>
#include <QDateTime>
#include <QFile>

using namespace qm;

class tst_FileHelpers : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    // All tests share one temporary folder, so each uses its own file names.
    QString P(const QString& name) const { return dir.filePath(name); }

private slots:
    void moveReplacesTarget()
    {
        QVERIFY(test::WriteFile(P("src"), "new"));
        QVERIFY(test::WriteFile(P("dst"), "old"));
        // A move onto an existing file replaces it and removes the source.
        QVERIFY(MoveAFile(P("src"), P("dst")));
        QCOMPARE(test::ReadFile(P("dst")), QByteArray("new"));
        QVERIFY(!QFile::exists(P("src")));
    }

    void failedMoveKeepsTarget_data()
    {
        QTest::addColumn<QString>("source");
        QTest::newRow("missing source") << "nothing";
        QTest::newRow("folder source") << "sub";
    }
    // A missing source and a folder source both fail with "Error occurred moving file.", a CR LF,
    // and the source path, and both leave the target untouched.
    void failedMoveKeepsTarget()
    {
        QFETCH(QString, source);
        QDir(dir.path()).mkdir("sub");
        QVERIFY(test::WriteFile(P("keep"), "old"));
        QCOMPARE(MoveAFile(P(source), P("keep")).error(), "Error occurred moving file.\r\n" + P(source));
        QCOMPARE(test::ReadFile(P("keep")), QByteArray("old"));
    }

    // The helpers show nothing themselves: a failure carries the message its caller shows.
    void renameReportsFailure()
    {
        test::ScriptedMsgBox boxes;
        QVERIFY(test::WriteFile(P("keep2"), "old"));
        const FileResult<> failed = RenameAFile(P("absent"), P("keep2"));
        QVERIFY(!failed);
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(failed.error(), "Error occurred renaming file.\r\n" + P("absent"));
        QCOMPARE(test::ReadFile(P("keep2")), QByteArray("old"));
        QVERIFY(test::WriteFile(P("r1"), "one"));
        // A successful rename replaces an existing target.
        QVERIFY(RenameAFile(P("r1"), P("keep2")));
        QCOMPARE(test::ReadFile(P("keep2")), QByteArray("one"));
    }

    void copyOverwritesWithoutQuestion()
    {
        test::ScriptedMsgBox boxes;
        QVERIFY(test::WriteFile(P("c1"), "copy me"));
        QVERIFY(test::WriteFile(P("c2"), "old"));
        QVERIFY(CopyAFile(P("c1"), P("c2")));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(test::ReadFile(P("c2")), QByteArray("copy me"));
        const FileResult<> failed = CopyAFile(P("none"), P("c2"));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(failed.error(), "Error occurred copying file.\r\n" + P("none"));
        QCOMPARE(test::ReadFile(P("c2")), QByteArray("copy me"));
    }

    void dialogResultForms()
    {
        test::ScriptedFileDialog dialogs;
        dialogs.answer(P("a.bas"));
        // Whichever flag is passed, a single chosen file comes back as its path, and a cancelled
        // dialog gives an empty string.
        QCOMPARE(ShowOpenDialog("Code|*.bas", dir.path(), true, true, "BAS"), P("a.bas"));
        dialogs.answer(P("a.bas"));
        QCOMPARE(ShowOpenDialog("Code|*.bas", dir.path(), false, true, "BAS"), P("a.bas"));
        dialogs.answer(QString());
        QCOMPARE(ShowOpenDialog("Code|*.bas", dir.path(), true, true, "BAS"), QString());
        dialogs.answer(QString());
        QCOMPARE(ShowSaveDialog("Code|*.bas", dir.path(), "BAS"), QString());
        // The save dialog proposes "untitled." plus the default extension as given, in its own
        // case.
        QCOMPARE(dialogs.shown.last().fileName, QString("untitled.BAS"));
        QCOMPARE(dialogs.shown.last().defaultExt, QString("BAS"));
        QCOMPARE(dialogs.shown.last().title, QString("Save File..."));
        QVERIFY(dialogs.shown.last().overwritePrompt);
        QCOMPARE(dialogs.shown[0].title, QString("Open File..."));
    }

    void pathForms()
    {
        QVERIFY(test::WriteFile(P("long name.bas"), "x"));
        // A name with no file behind it gives the literal "error", not an empty string, and so
        // does GetShortPath below.
        QCOMPARE(GetLongPath("untitled"), QString("error"));
        QCOMPARE(GetLongPath(P("long name.bas")), QDir::cleanPath(P("long name.bas")));
        QCOMPARE(GetShortPath(P("nothing")), QString("error"));
    }

    void dataFolderIsCreatedUnderUserData()
    {
        // The folder lies under XDG_DATA_HOME and exists once the call returns.
        const auto folder = GetDataFolder();
        QVERIFY(folder);
        QVERIFY(folder->endsWith("/Quillmere"));
        QVERIFY(QFileInfo(*folder).isDir());
        QVERIFY(folder->startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
    }

    void resourcesAreWrittenWhole()
    {
        const QString target = P("printer32.bas");
        // The target starts longer than the resource, so leftover x's would show if the write did
        // not truncate it.
        QVERIFY(test::WriteFile(target, QByteArray(100000, 'x')));  // a longer, older copy
        QVERIFY(SaveResItemToDisk(102, "CUSTOM", target));
        QFile res(":/CUSTOM/102");
        QVERIFY(res.open(QIODevice::ReadOnly));
        QCOMPARE(test::ReadFile(target), res.readAll());
        // A file that already holds the resource is left as it is.
        const QDateTime old = QDateTime::currentDateTimeUtc().addDays(-1);
        QFile written(target);
        QVERIFY(written.open(QIODevice::ReadWrite) && written.setFileTime(old, QFileDevice::FileModificationTime));
        written.close();
        QVERIFY(SaveResItemToDisk(102, "CUSTOM", target));
        QCOMPARE(QFileInfo(target).lastModified().toUTC(), old);
        // An id with no resource behind it fails with a fixed message.
        const FileResult<> failed = SaveResItemToDisk(999, "CUSTOM", P("x.bas"));
        QVERIFY(!failed);
        QCOMPARE(failed.error(), QString("Error creating file in sub SaveResItemToDisk."));
    }

    void filterTextBecomesNameFilters()
    {
        // Text before | is kept as the label, and the ;-separated patterns after it are appended
        // in parentheses, separated by spaces.
        QCOMPARE(QtNameFilters("VUVAR Code (*.bas)(*.eva)(*.bak)|*.BAS;*.EVA;*.BAK"),
                 QStringList{"VUVAR Code (*.bas)(*.eva)(*.bak) (*.BAS *.EVA *.BAK)"});
        // NUL-separated label and pattern pairs give one filter per pair.
        QCOMPARE(QtNameFilters(QString("A") + QChar(0) + "*.a" + QChar(0) + "B" + QChar(0) + "*.b" + QChar(0)),
                 (QStringList{"A (*.a)", "B (*.b)"}));
        // The blank before | and the trailing ; are dropped.
        QCOMPARE(QtNameFilters("VUVAR code |*.bas;*.bak;*.rtf;"), QStringList{"VUVAR code (*.bas *.bak *.rtf)"});
        // The close question's filter: the text the user sees stays, the patterns work.
        QCOMPARE(QtNameFilters("VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"),
                 QStringList{"VUVAR Code (*.bas)(*.bak) (*.bas *.bak)"});
    }
};

QM_TEST_MAIN(tst_FileHelpers)
#include "tst_FileHelpers.moc"
