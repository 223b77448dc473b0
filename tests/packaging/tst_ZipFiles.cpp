// The zip binding: the ZipFiles list and options, and the archives the writer under it produces,
// read back by libzip's reader and by unzip.
#include "TestEnv.h"
#include "ArchiveReader.h"

#include "packaging/ZipFiles.h"
#include "packaging/zipModule.h"

#include <QTemporaryDir>
#include <algorithm>
#include <QTest>

using namespace qm;

namespace {

// A folder with two files, a hidden one and a sub-folder holding one more; empty when it could
// not be made.
QString MakeFolder(const QTemporaryDir& tmp)
{
    // The writes go into folders that don't exist yet. The && chain stops at the first write that
    // fails.
    const QString folder = tmp.filePath("Package");
    const bool made = test::WriteFile(folder + "/a.tkn", "tokens") &&
                      test::WriteFile(folder + "/run.exe", QByteArray(5000, 'x')) &&
                      test::WriteFile(folder + "/.hidden", "h") && test::WriteFile(folder + "/sub/inner.txt", "inner");
    // An empty string tells the caller the folder could not be made; each test here that uses the
    // folder checks this before going on.
    return made ? folder : QString();
}

// The outcome of one list's MakeZipFile, with the message it kept.
ZipOutcome Zip(const QString& archive, const QStringList& names, bool recurse = false)
{
    ZipFiles zip;
    zip.setZipFileName(archive);
    zip.setRecurseFolders(recurse);
    for (const QString& name : names)
        zip.AddFile(name);
    const qint32 result = zip.MakeZipFile();
    // The message is read from the same list right after its run. The failures test shows that a
    // fresh list reads the same message until the next run.
    return {result, zip.GetLastMessage()};
}

} // namespace

class tst_ZipFiles : public QObject {
    Q_OBJECT

private slots:
    void newObjectDefaults()
    {
        ZipFiles zip;
        QCOMPARE(zip.ZipFileCount(), 0);
        QCOMPARE(zip.RootDirectory(), QString("/"));
        QCOMPARE(zip.ZipFileName(), QString());
        // A new list starts with every option off, the root at / and no archive name.
        QVERIFY(!zip.RecurseFolders() && !zip.Encrypted() && !zip.IncludeSystemFiles() && !zip.UpdatingZip());
    }

    void listErrors()
    {
        ZipFiles zip;
        zip.AddFile("a.txt");
        try {
            // Names are matched without regard to letter case, so A.TXT clashes with the a.txt
            // already listed.
            zip.AddFile("A.TXT");
            QFAIL("no error for a name already listed");
        } catch (const ZipError& e) {
            QCOMPARE(e.number, qint32(-2147219503));
            QCOMPARE(e.source, QString("ZipFiles::AddFile"));
            QCOMPARE(e.description, QString("File is already in Zip List"));
        }
        // The refused name was not added, so the count stays at 1.
        QCOMPARE(zip.ZipFileCount(), 1);
        try {
            zip.RemoveFile("b.txt");
            QFAIL("no error for a name not listed");
        } catch (const ZipError& e) {
            QCOMPARE(e.number, qint32(-2147219502));
            QCOMPARE(e.source, QString("ZipFiles::RemoveFile"));
            QCOMPARE(e.description, QString("File is not in Zip List"));
        }
        // Removal also ignores case: A.txt removes the a.txt entry and leaves the list empty.
        zip.RemoveFile("A.txt");
        QCOMPARE(zip.ZipFileCount(), 0);
        try {
            zip.AddFile("Querty");  // the list's placeholder holds that name
            QFAIL("no error for the placeholder's name");
        } catch (const ZipError& e) {
            // The placeholder's name is refused with the same number as a listed name. The count
            // stays 0, so the placeholder is not counted.
            QCOMPARE(e.number, ZipErrorAlreadyListed);
        }
        QCOMPARE(zip.ZipFileCount(), 0);
    }

    // A run takes the placeholder and 99 names; a 100th name is an index error and nothing is zipped.
    void hundredthNameIsRefused()
    {
        QTemporaryDir tmp;
        const QString folder = MakeFolder(tmp);
        QVERIFY(!folder.isEmpty());
        ZipFiles zip;
        zip.setZipFileName(tmp.filePath("many"));
        zip.AddFile(folder + "/a.tkn");
        // i runs from 1 to 98. With a.tkn before and run.exe after, that makes the 100 names
        // checked below.
        for (int i = 1; i < 99; ++i)
            zip.AddFile(folder + QString("/*.none%1").arg(i));  // patterns that match nothing
        zip.AddFile(folder + "/run.exe");
        QCOMPARE(zip.ZipFileCount(), 100);
        try {
            zip.MakeZipFile();
            QFAIL("no error for a 100th name");
        } catch (const ZipError& e) {
            // The run is refused on the count of names alone, and no archive is left, as the next
            // check shows.
            QCOMPARE(e.number, qint32(9));
            QCOMPARE(e.source, QString("ZipFiles::MakeZipFile"));
            QCOMPARE(e.description, QString("Subscript out of range"));
        }
        QVERIFY(!QFile::exists(tmp.filePath("many.zip")));
        zip.RemoveFile(folder + "/run.exe");
        // With run.exe removed the list holds 99 names, the most a run takes.
        QCOMPARE(zip.MakeZipFile(), ZipOk);  // 99 names are taken
        // The 98 patterns that match nothing do not fail the run, since a.tkn matched.
        QCOMPARE(test::ReadArchive(tmp.filePath("many.zip")).keys(), QStringList({"a.tkn"}));
    }

    // Everything directly in the folder, without folder names, folder entries, hidden files or
    // the archive itself (which lies in the folder and is there already on the second run).
    void folderWildcard()
    {
        QTemporaryDir tmp;
        const QString folder = MakeFolder(tmp);
        QVERIFY(!folder.isEmpty());
        for (int run = 0; run < 2; ++run) {
            // No extension is given, so the archive is written as a.zip in the same folder the
            // pattern reads. Both runs must give the same two keys.
            QCOMPARE(Zip(folder + "/a", {folder + "/*"}).result, ZipOk);
            const auto entries = test::ReadArchive(folder + "/a.zip");
            QCOMPARE(entries.keys(), QStringList({"a.tkn", "run.exe"}));
            QCOMPARE(entries["a.tkn"], QByteArray("tokens"));
            QCOMPARE(entries["run.exe"], QByteArray(5000, 'x'));
        }
        // unzip's listing is compared only when UnzipListing yields one.
        if (const auto listing = test::UnzipListing(folder + "/a.zip"))
            QCOMPARE(*listing, QStringList({"a.tkn", "run.exe"}));
    }

    void options()
    {
        QTemporaryDir tmp;
        const QString folder = MakeFolder(tmp);
        QVERIFY(!folder.isEmpty());
        const QString archive = tmp.filePath("out.zip");

        // The pattern *.TKN matches a.tkn whatever the case. a.tkn, named outright as well, is
        // still stored only once.
        QCOMPARE(Zip(archive, {folder + "/*.TKN", folder + "/a.tkn"}).result, ZipOk);  // a file named twice goes in once
        QCOMPARE(test::ReadArchive(archive).keys(), QStringList({"a.tkn"}));

        // With recursion, the sub-folder's inner.txt is stored under its bare name with no sub/
        // prefix, while .hidden still stays out.
        QCOMPARE(Zip(archive, {folder + "/*"}, true).result, ZipOk);
        QCOMPARE(test::ReadArchive(archive).keys(), QStringList({"a.tkn", "inner.txt", "run.exe"}));

        // The blocks above and this one each write out.zip afresh over the previous archive. Only
        // the update block below adds to it.
        ZipFiles hidden;
        hidden.setZipFileName(archive);
        // Including system files brings in .hidden, which the earlier runs left out. inner.txt is
        // absent because this list does not recurse.
        hidden.setIncludeSystemFiles(true);
        hidden.setRootDirectory(folder);
        hidden.AddFile("*");  // relative to the root folder
        QCOMPARE(hidden.MakeZipFile(), ZipOk);
        QCOMPARE(test::ReadArchive(archive).keys(), QStringList({".hidden", "a.tkn", "run.exe"}));

        ZipFiles update;
        update.setZipFileName(archive);
        // Updating keeps the three entries already in out.zip and adds inner.txt, giving four
        // keys.
        update.setUpdatingZip(true);
        update.AddFile(folder + "/sub/inner.txt");
        QCOMPARE(update.MakeZipFile(), ZipOk);
        QCOMPARE(test::ReadArchive(archive).keys(), QStringList({".hidden", "a.tkn", "inner.txt", "run.exe"}));
    }

    // Contents come back whole; what compression can't shrink is stored as it is; entries keep
    // their files' times.
    void contents_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("method");
        // 20000 bytes from a linear congruential generator that keeps the top byte of each 32-bit
        // state. As a quint32 the state wraps modulo 2^32, so the data is the same on every run;
        // the row expects the writer to store it as it is.
        QByteArray noise(20000, Qt::Uninitialized);
        quint32 x = 12345;
        for (char& c : noise)
            c = char((x = x * 1103515245 + 12345) >> 24);
        // An empty file is stored, not deflated.
        QTest::newRow("empty") << QByteArray() << int(ZIP_CM_STORE);
        // Text repeated 3000 times shrinks, so the writer deflates it.
        QTest::newRow("text") << QByteArray("record 1\r\n").repeated(3000) << int(ZIP_CM_DEFLATE);
        QTest::newRow("noise") << noise << int(ZIP_CM_STORE);
    }
    void contents()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, method);
        QTemporaryDir tmp;
        QVERIFY(test::WriteFile(tmp.filePath("in/f.bin"), bytes));
        QFile file(tmp.filePath("in/f.bin"));
        QVERIFY(file.open(QIODevice::ReadWrite));
        // An even count of seconds, since zip entries keep DOS times in two-second steps; an odd
        // second could not come back unchanged.
        const QDateTime when(QDate(2024, 5, 6), QTime(7, 8, 10));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        QCOMPARE(Zip(tmp.filePath("out"), {tmp.filePath("in/f.bin")}).result, ZipOk);
        QCOMPARE(test::ReadArchive(tmp.filePath("out.zip")).value("f.bin"), bytes);

        // libzip opens the archive directly here, to read the entry's method and time, which the
        // map from ReadArchive does not hold.
        zip_t* zip = zip_open(QFile::encodeName(tmp.filePath("out.zip")).constData(), ZIP_RDONLY, nullptr);
        QVERIFY(zip);
        zip_stat_t st;
        // Index 0 is the archive's only entry, f.bin.
        zip_stat_index(zip, 0, 0, &st);
        zip_close(zip);
        QCOMPARE(int(st.comp_method), method);
        QCOMPARE(QDateTime::fromSecsSinceEpoch(st.mtime), when);
        // Only the input folder and the archive remain, so the writer left no temporary beside the
        // archive.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"in", "out.zip"}));
    }

    // The writer tells how far it is, from the start to the whole, never going back, and replaces an
    // earlier archive, leaving nothing else behind.
    void progress()
    {
        QTemporaryDir tmp;
        // Three files of 1,500,000 bytes each ("a.txt" repeated 300000 times, and so on), so the
        // run has megabytes to report on.
        for (const char* name : {"a.txt", "b.txt", "c.txt"})
            QVERIFY(test::WriteFile(tmp.filePath("in/") + name, QByteArray(name).repeated(300000)));
        // The file already at the archive's path is not a zip archive. The run must replace it,
        // not update it.
        QVERIFY(test::WriteFile(tmp.filePath("old.zip"), "earlier archive"));
        QList<double> told;
        ZipFiles zip;
        zip.setZipFileName(tmp.filePath("old.zip"));
        zip.AddFile(tmp.filePath("in/*"));
        zip.setProgress([&](double done) { told.append(done); });
        QCOMPARE(zip.MakeZipFile(), ZipOk);

        QVERIFY(!told.isEmpty());
        // The values never go down and start at zero or above. If that fails, the message prints
        // the first and last values.
        QVERIFY2(std::is_sorted(told.begin(), told.end()) && told.first() >= 0.0,
                 qPrintable(QString::number(told.first()) + " .. " + QString::number(told.last())));
        // The last report is exactly 1.0, the whole.
        QCOMPARE(told.last(), 1.0);
        QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"in", "old.zip"}));
        // The earlier content is gone, and the archive holds just the three new files.
        QCOMPARE(test::ReadArchive(tmp.filePath("old.zip")).keys(), QStringList({"a.txt", "b.txt", "c.txt"}));
    }

    // A file whose name an unzipping program would take for a path is refused by name, and no
    // archive is written.
    void refusesNamesThatAreNotPlain_data()
    {
        QTest::addColumn<QString>("name");
        // Each name is written as one file under in/, backslashes, colon and blanks included. This
        // needs a file system where those are ordinary characters in a name.
        QTest::newRow("absolute path") << "\\windows\\system32\\abs.dll";
        QTest::newRow("parent folders") << "x\\..\\..\\evil2.txt";
        QTest::newRow("drive") << "C:evil.txt";
        QTest::newRow("dots and blanks") << ". .";
    }
    void refusesNamesThatAreNotPlain()
    {
        QFETCH(QString, name);
        QTemporaryDir tmp;
        QVERIFY(test::WriteFile(tmp.filePath("in/a.txt"), "a"));
        QVERIFY(test::WriteFile(tmp.filePath("in/") + name, "evil"));
        const ZipOutcome outcome = Zip(tmp.filePath("out"), {tmp.filePath("in/a.txt"), tmp.filePath("in/") + name});
        // The whole run is refused, a.txt included, and the message gives the offending file's
        // full path.
        QCOMPARE(outcome.result, qint32(ZipBadName));
        QCOMPARE(outcome.message,
                 "Cannot store " + tmp.filePath("in/") + name + " in the archive: its name is not a plain file name");
        QVERIFY(!QFileInfo::exists(tmp.filePath("out.zip")));
    }

    void archiveName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("written");
        // .zip is added unless the name already ends in .zip in any letter case. my.game ends in
        // .game, so it becomes my.game.zip.
        QTest::newRow("no extension") << "game" << "game.zip";
        QTest::newRow("zip in capitals") << "game.ZIP" << "game.ZIP";
        QTest::newRow("other extension") << "my.game" << "my.game.zip";
    }
    void archiveName()
    {
        QFETCH(QString, name);
        QFETCH(QString, written);
        QTemporaryDir tmp;
        QVERIFY(test::WriteFile(tmp.filePath("in/a.txt"), "a"));
        QCOMPARE(Zip(tmp.filePath(name), {tmp.filePath("in/a.txt")}).result, ZipOk);
        // QDir::Files leaves out the in folder, so the archive is the only file in tmp, under
        // exactly the expected name.
        QCOMPARE(QDir(tmp.path()).entryList(QDir::Files), QStringList({written}));
    }

    // A failed run writes no archive, leaves an earlier one as it was and says why; the next run
    // starts with no message.
    void failures_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("recurse");
        QTest::addColumn<QString>("archive");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QString>("message");
        // One missing file fails the run even though a.tkn exists.
        QTest::newRow("missing file") << QStringList{"<F>/a.tkn", "<F>/gone.dll"} << false << "old.zip" << qint32(ZipReadError)
                                      << "Cannot find <F>/gone.dll";
        QTest::newRow("nothing matches") << QStringList{"<F>/*.bmp"} << false << "old.zip" << qint32(ZipNothingToDo)
                                         << "Nothing to zip: no file matches <F>/*.bmp";
        // A folder named without recursion matches no file.
        QTest::newRow("folder alone") << QStringList{"<F>/sub"} << false << "old.zip" << qint32(ZipNothingToDo)
                                      << "Nothing to zip: no file matches <F>/sub";
        // With recursion, F/sub/inner.txt and G/inner.txt would both be stored as inner.txt. The
        // run stops and names both paths in the order they were found.
        QTest::newRow("same name twice") << QStringList{"<F>/*.txt", "<G>/*"} << true << "old.zip" << qint32(ZipNameClash)
                                         << "Two files would be stored as inner.txt:\r\n<F>/sub/inner.txt\r\n<G>/inner.txt";
        // The archive's folder would be the file a.tkn, so the archive can't be created. Only the
        // start of the message is compared.
        QTest::newRow("archive not writable") << QStringList{"<F>/a.tkn"} << false << "<F>/a.tkn/x.zip"
                                              << qint32(ZipWriteError) << "Cannot create <F>/a.tkn/x.zip: ";
    }
    void failures()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, recurse);
        QFETCH(QString, archive);
        QFETCH(qint32, result);
        QFETCH(QString, message);
        QTemporaryDir tmp;
        const QString root = tmp.path() + "/";
        QVERIFY(!MakeFolder(tmp).isEmpty());
        // MakeFolder always builds Package; renaming it to F gives the folder name the rows use.
        QDir(tmp.path()).rename("Package", "F");
        QVERIFY(test::WriteFile(root + "G/inner.txt", "other"));
        QVERIFY(test::WriteFile(root + "old.zip", "earlier archive"));
        // Turns each row's <F>/ and <G>/ into absolute paths under tmp.
        names.replaceInStrings("<F>/", root + "F/").replaceInStrings("<G>/", root + "G/");

        // The archive's row becomes relative here, F/ instead of <F>/, and root is put in front of
        // it.
        const ZipOutcome failed = Zip(root + archive.replace("<F>/", "F/"), names, recurse);
        QCOMPARE(failed.result, result);
        QVERIFY2(failed.message.startsWith(message.replace("<F>/", root + "F/").replace("<G>/", root + "G/")),
                 qPrintable(failed.message));
        // No new .zip is left in tmp; only the earlier one remains, with its bytes unchanged.
        QCOMPARE(QDir(root).entryList({"*.zip"}, QDir::Files), QStringList({"old.zip"}));
        QCOMPARE(test::ReadFile(root + "old.zip"), QByteArray("earlier archive"));
        // The messages of a run are every list's until the next run.
        QCOMPARE(ZipFiles().GetLastMessage(), failed.message);

        const ZipOutcome next = Zip(root + "new", {root + "F/a.tkn"});
        QCOMPARE(next.result, ZipOk);
        // A successful run clears the message, both on its own list and on a fresh one.
        QCOMPARE(next.message, QString());
        QCOMPARE(ZipFiles().GetLastMessage(), QString());
    }
};

QTEST_GUILESS_MAIN(tst_ZipFiles)
#include "tst_ZipFiles.moc"
