// The package plan: which run-time file set a language folder holds, the package list built from
// it, names that may not go into one package twice, and the names derived from the .tkn file.
#include "LanguageFolder.h"

#include "packaging/PackagePlan.h"

#include <QTemporaryDir>
#include <QTest>

using namespace qm;

// Builds language and program folders in a temporary directory, then checks the plans
// NewPackagePlan makes from them and the names derived from the .tkn path.
class tst_PackagePlan : public QObject {
    Q_OBJECT

private slots:
    void runtimeSet_data()
    {
        QTest::addColumn<QStringList>("language");  // files of the language folder
        QTest::addColumn<bool>("iniBesideTkn");
        QTest::addColumn<int>("generation");
        // Real paths are replaced by placeholders before comparing, so the expected lists don't
        // depend on the temporary directory.
        QTest::addColumn<QStringList>("listed");  // the plan's files, "<L>/" in the language folder, "<T>/" beside the .tkn
        QTest::addColumn<QString>("engine");
        const QStringList first = test::RuntimeFiles(1);
        const QStringList second = test::RuntimeFiles(2);
        // Prefixes each name with a placeholder folder, for example "<L>/" + "run.exe".
        auto in = [](const QString& dir, QStringList names) {
            for (QString& n : names)
                n.prepend(dir);
            return names;
        };
        QTest::newRow("first") << first << false << 1 << in("<L>/", first) + QStringList{"<T>/game.tkn"} << "<L>/run.exe";
        // RuntimeFiles(2) has evoze.ini last, so its first ten files come from the language
        // folder, while evoze.ini is taken from beside the .tkn and listed just before the
        // program.
        QTest::newRow("second, evoze.ini beside the program")
            << second << true << 2 << in("<L>/", second.mid(0, 10)) + QStringList{"<T>/evoze.ini", "<T>/game.tkn"} << "<L>/run.exe";
        // With the markers of both generations present, the first generation is chosen and
        // vwvm20.dll is left off the list.
        QTest::newRow("both markers: first") << first + QStringList{"vwvm20.dll"} << false << 1
                                             << in("<L>/", first) + QStringList{"<T>/game.tkn"} << "<L>/run.exe";
        // Only three files exist, in other cases. Generation 2 is still recognised from
        // VWVM20.DLL, and the whole set is listed: the files present keep their on-disk spelling
        // and the absent ones keep the standard spelling.
        QTest::newRow("names as on disk") << QStringList{"VWVM20.DLL", "RUN.EXE", "VwAbort.Dll"} << false << 2
                                          << QStringList{"<L>/VwAbort.Dll", "<L>/vwbas20.dll", "<L>/vwdlgs20.dll",
                                                         "<L>/vwfloat2.dll", "<L>/vwhelp.dll", "<L>/vwicons.dll",
                                                         "<L>/vwsignon.dll", "<L>/vwsignon.bmp", "<L>/VWVM20.DLL",
                                                         "<L>/RUN.EXE", "<L>/evoze.ini", "<T>/game.tkn"}
                                          << "<L>/RUN.EXE";
        // Of the .exe files present, runner.exe is listed and becomes the engine, ahead of
        // Vrun31w.exe and zrun.exe; run.dll is not taken as an engine.
        QTest::newRow("third, first engine by name")
            << test::RuntimeFiles(3) + QStringList{"runner.exe", "zrun.exe", "run.dll"} << false << 3
            << in("<L>/", test::RuntimeFiles(3).mid(0, 8)) + QStringList{"<L>/runner.exe", "<T>/game.tkn"} << "<L>/runner.exe";
        // A third-generation folder with no engine still yields a plan, with an empty engine.
        QTest::newRow("third without engine") << test::RuntimeFiles(3).mid(0, 8) << false << 3
                                              << in("<L>/", test::RuntimeFiles(3).mid(0, 8)) + QStringList{"<T>/game.tkn"}
                                              << "";
        // Neither generation's marker is present, so no plan is made; vwvm30.dll is not a marker.
        QTest::newRow("no marker") << QStringList{"run.exe", "vwvm30.dll"} << false << 0 << QStringList{} << "";
    }
    void runtimeSet()
    {
        QFETCH(QStringList, language);
        QFETCH(bool, iniBesideTkn);
        QFETCH(int, generation);
        QFETCH(QStringList, listed);
        QFETCH(QString, engine);
        QTemporaryDir tmp;
        const QString L = tmp.filePath("lang") + "/";
        const QString T = tmp.filePath("my programs") + "/";
        test::MakeFiles(L, language);
        test::MakeFiles(T, iniBesideTkn ? QStringList{"game.tkn", "evoze.ini"} : QStringList{"game.tkn"});

        const auto plan = NewPackagePlan(T + "game.tkn", L);
        QCOMPARE(plan.has_value(), generation != 0);
        if (!plan)
            return;
        QCOMPARE(plan->generation, generation);
        QCOMPARE(plan->TknDir, T);
        QStringList files = plan->files;
        // Maps the real folders back to placeholders so the list can be compared with the table.
        files.replaceInStrings(L, "<L>/").replaceInStrings(T, "<T>/");
        QCOMPARE(files, listed);
        QCOMPARE(QString(plan->engine).replace(L, "<L>/"), engine);
    }

    // Only three of generation 1's ten files exist. Each absent file keeps its place with an empty
    // name, so the list has 11 entries and game.tkn is the last.
    void packageNames()
    {
        QTemporaryDir tmp;
        const QString L = tmp.path() + "/";
        test::MakeFiles(L, {"vwvm11.dll", "run.exe", "game.tkn"});
        const auto plan = NewPackagePlan(L + "game.tkn", L);
        QVERIFY(plan);
        QCOMPARE(plan->PackageNames(),
                 QStringList({"", "", "", "", "", "", "", "vwvm11.dll", "run.exe", "", "game.tkn"}));
    }

    // A name goes into the package once: a second file of that name, in any case, is refused, and
    // so is a file that would take the renamed engine's name; the same file may be listed again.
    void namesTaken_data()
    {
        QTest::addColumn<QString>("added");
        QTest::addColumn<QString>("takenBy");
        QTest::newRow("free") << "<U>/readme.txt" << "";
        QTest::newRow("same name") << "<U>/vwvm11.dll" << "<L>/vwvm11.dll";
        QTest::newRow("other case") << "<U>/GAME.TKN" << "<T>/game.tkn";
        // The engine is renamed after the .tkn, to game.exe, so Game.exe collides with run.exe
        // regardless of case.
        QTest::newRow("engine's new name") << "<U>/Game.exe" << "<L>/run.exe";
        // Listing the same path again is no collision; Add accepts it and the list grows by one.
        QTest::newRow("same file again") << "<T>/game.tkn" << "";
    }
    void namesTaken()
    {
        QFETCH(QString, added);
        QFETCH(QString, takenBy);
        QTemporaryDir tmp;
        const auto real = [&](QString p) {
            return p.replace("<L>/", tmp.filePath("L") + "/").replace("<T>/", tmp.filePath("T") + "/").replace("<U>/", tmp.filePath("U") + "/");
        };
        test::MakeFiles(tmp.filePath("L"), {"vwvm11.dll", "run.exe"});
        test::MakeFiles(tmp.filePath("T"), {"game.tkn"});
        auto plan = NewPackagePlan(real("<T>/game.tkn"), real("<L>/"));
        QVERIFY(plan);
        const qsizetype before = plan->files.size();
        // value_or turns "no file takes the name" into an empty string, so it can be compared with
        // an empty takenBy.
        QCOMPARE(plan->NameTakenBy(real(added)).value_or(QString()), takenBy.isEmpty() ? takenBy : real(takenBy));
        QCOMPARE(plan->Add(real(added)), takenBy.isEmpty());
        // A refused Add leaves the list as it was.
        QCOMPARE(plan->files.size(), before + (takenBy.isEmpty() ? 1 : 0));

        // Remove takes an index into files.
        plan->Remove(plan->files.indexOf(plan->engine));  // without the engine nothing takes its new name
        QVERIFY(!plan->NameTakenBy(real("<U>/game.exe")));
    }

    void derivedNames_data()
    {
        QTest::addColumn<QString>("tkn");
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("archive");
        // The engine is named after the .tkn with .exe; the archive base sits in the package
        // folder and has no extension.
        QTest::newRow("plain") << "/p/game.tkn" << "game.exe" << "/p/Package/game";
        QTest::newRow("capitals") << "/p/GAME.TKN" << "GAME.exe" << "/p/Package/GAME";
        // Only the last suffix is dropped, so the dots and blanks in "my.space game" are kept.
        QTest::newRow("blanks and dots") << "/p/my.space game.tkn" << "my.space game.exe" << "/p/Package/my.space game";
    }
    void derivedNames()
    {
        QFETCH(QString, tkn);
        QFETCH(QString, engine);
        QFETCH(QString, archive);
        QCOMPARE(EngineName(tkn), engine);
        QCOMPARE(ArchiveBase("/p/Package", tkn), archive);
    }

    void languageFolder()
    {
        QTemporaryDir tmp;
        test::MakeFiles(tmp.path(), {"zudadiv.exe"});
        // An existing file gives its folder with a trailing slash.
        QCOMPARE(ZudadivDirOf(tmp.filePath("zudadiv.exe")), tmp.path() + "/");
        // A path to a missing file is returned unchanged, and an empty path gives an empty string.
        QCOMPARE(ZudadivDirOf(tmp.filePath("gone.exe")), tmp.filePath("gone.exe"));
        QCOMPARE(ZudadivDirOf(""), QString());
    }
};

QTEST_GUILESS_MAIN(tst_PackagePlan)
#include "tst_PackagePlan.moc"
