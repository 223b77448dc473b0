// Finding the desktop's default program for a file: the association lists and desktop entries,
// and the reading of an entry's command.
#include "mainwindow/DesktopFixture.h"

#include "platform/DefaultProgram.h"

using namespace qm;
using namespace qm::test;

// Tests how a file's default program is found and how an entry's command is split into arguments.
// One FixtureDesktop, made in initTestCase, holds desktop entries in the user and system
// application folders, and four sample files sit in a folder of their own. Before each row, init
// clears every association list and the current-desktop variable. lookup then writes only the
// lists its row fills in, asks DefaultProgramFor, and compares the answer. execValue feeds
// ExecArguments a fixed name and entry path, which are what %c and %k expand to.
class tst_DefaultProgram : public QObject {
    Q_OBJECT
    FixtureDesktop* desktop = nullptr;
    // Holds the sample files; "gone.txt" is never written, so the "no such file" row looks up a
    // path that does not exist.
    QTemporaryDir files;

private slots:
    void initTestCase()
    {
        // Made here so its constructor points the XDG folders at its temporary root before any
        // lookup runs; deleting it in cleanupTestCase lets its QTemporaryDir remove that root.
        desktop = new FixtureDesktop;
        const QString user = desktop->UserApplications(), system = desktop->SystemApplications();
        FixtureDesktop::Entry(user, "alpha.desktop", "Name=Alpha\nExec=alpha --new %U");
        FixtureDesktop::Entry(user, "beta.desktop", "Name=Beta\nExec=\"/opt/beta tool/beta\"");
        // Hidden=true keeps this entry out of the results, so the "missing and hidden entries
        // passed over" row falls through to beta.
        FixtureDesktop::Entry(user, "hidden.desktop", "Name=Hidden\nExec=hidden\nHidden=true");
        // The "user's entry hides the system's" row names delta, finds this hidden entry first,
        // and so gets gamma from the system cache.
        FixtureDesktop::Entry(user, "delta.desktop", "Hidden=true");  // masks the system's entry
        FixtureDesktop::Entry(system, "delta.desktop", "Name=Delta\nExec=delta");
        FixtureDesktop::Entry(system, "gamma.desktop", "Name=Gamma\nExec=gamma %F");
        // Entries that name the types they open themselves.
        FixtureDesktop::Entry(system, "epsilon.desktop", "Name=Epsilon\nExec=epsilon %f\nMimeType=application/msword;");
        // Zeta and the system's epsilon both list application/msword; with no association, the row
        // for report.doc expects zeta because the user's entries come first.
        FixtureDesktop::Entry(user, "zeta.desktop", "Name=Zeta\nExec=zeta\nMimeType=text/rtf;application/msword");
        // Every file holds the same bytes, so only the name tells the types apart, for example .c
        // gives text/x-csrc, whose parent is text/plain.
        for (const char* name : {"notes.txt", "prog.c", "song.wav", "report.doc"})
            FixtureDesktop::Write(files.filePath(name), "test\r\n");
    }
    void cleanupTestCase() { delete desktop; }
    void init()
    {
        // Runs before every row, so no row's lists or desktop names carry over into the next.
        desktop->ClearAssociations();
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void lookup_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("desktops");  // XDG_CURRENT_DESKTOP
        QTest::addColumn<QByteArray>("userList");
        // With desktops "X-Other:Test", this list is read before the user's own mimeapps.list, so
        // beta wins; with "X-Other" alone it is ignored and alpha wins.
        QTest::addColumn<QByteArray>("userDesktopList");  // "test-mimeapps.list"
        QTest::addColumn<QByteArray>("systemList");
        QTest::addColumn<QByteArray>("systemCache");
        // An empty list means DefaultProgramFor returns no value at all.
        QTest::addColumn<QStringList>("expected");  // empty: none found
        const QByteArray defaults = "[Default Applications]\n";
        // Field codes are dropped from the commands: alpha's "%U" goes, leaving alpha --new, and
        // beta's quoted path, spaces and all, stays one word.
        const QStringList alpha{"alpha", "--new"}, beta{"/opt/beta tool/beta"}, gamma{"gamma"};
        QTest::newRow("user's default first")
            << "notes.txt" << "" << defaults + "text/plain=alpha.desktop" << QByteArray()
            << defaults + "text/plain=beta.desktop" << QByteArray() << alpha;
        QTest::newRow("system's default") << "notes.txt" << "" << QByteArray() << QByteArray()
                                          << defaults + "text/plain=beta.desktop" << QByteArray() << beta;
        QTest::newRow("missing and hidden entries passed over")
            << "notes.txt" << "" << defaults + "text/plain=missing.desktop;hidden.desktop;beta.desktop;"
            << QByteArray() << QByteArray() << QByteArray() << beta;
        QTest::newRow("user's entry hides the system's")
            << "notes.txt" << "" << defaults + "text/plain=delta.desktop" << QByteArray() << QByteArray()
            << QByteArray("[MIME Cache]\ntext/plain=gamma.desktop\n") << gamma;
        QTest::newRow("current desktop's list first")
            << "notes.txt" << "X-Other:Test" << defaults + "text/plain=alpha.desktop"
            << defaults + "text/plain=beta.desktop" << QByteArray() << QByteArray() << beta;
        QTest::newRow("other desktop's list ignored")
            << "notes.txt" << "X-Other" << defaults + "text/plain=alpha.desktop"
            << defaults + "text/plain=beta.desktop" << QByteArray() << QByteArray() << alpha;
        QTest::newRow("added association") << "notes.txt" << "" << QByteArray("[Added Associations]\ntext/plain=gamma.desktop")
                                           << QByteArray() << QByteArray() << QByteArray() << gamma;
        QTest::newRow("listed under another name of the type")
            << "song.wav" << "" << defaults + "audio/wav=alpha.desktop" << QByteArray() << QByteArray()
            << QByteArray() << alpha;
        QTest::newRow("program of the parent type")
            << "prog.c" << "" << defaults + "text/plain=beta.desktop" << QByteArray() << QByteArray()
            << QByteArray() << beta;
        QTest::newRow("own type before the parent")
            << "prog.c" << "" << defaults + "text/plain=beta.desktop" << QByteArray() << QByteArray()
            << QByteArray("[MIME Cache]\ntext/x-csrc=gamma.desktop\n") << gamma;
        QTest::newRow("the entries' own types, the user's first")
            << "report.doc" << "" << QByteArray() << QByteArray() << QByteArray() << QByteArray() << QStringList{"zeta"};
        QTest::newRow("an association before the entries' own types")
            << "report.doc" << "" << QByteArray() << QByteArray() << defaults + "application/msword=epsilon.desktop"
            << QByteArray() << QStringList{"epsilon"};
        QTest::newRow("nothing associated") << "notes.txt" << "" << defaults + "image/bmp=alpha.desktop"
                                            << QByteArray() << QByteArray() << QByteArray() << QStringList();
        QTest::newRow("no such file") << "gone.txt" << "" << defaults + "text/plain=alpha.desktop" << QByteArray()
                                      << QByteArray() << QByteArray() << QStringList();
    }
    void lookup()
    {
        QFETCH(QString, file);
        QFETCH(QString, desktops);
        QFETCH(QByteArray, userList);
        QFETCH(QByteArray, userDesktopList);
        QFETCH(QByteArray, systemList);
        QFETCH(QByteArray, systemCache);
        QFETCH(QStringList, expected);
        // Set only when a row names desktops, so the unset done in init stands for the other rows.
        if (!desktops.isEmpty())
            qputenv("XDG_CURRENT_DESKTOP", desktops.toLocal8Bit());
        const QPair<QString, QByteArray> lists[] = {
            {desktop->UserConfig() + "/mimeapps.list", userList},
            {desktop->UserConfig() + "/test-mimeapps.list", userDesktopList},
            {desktop->SystemConfig() + "/mimeapps.list", systemList},
            {desktop->SystemApplications() + "/mimeinfo.cache", systemCache},
        };
        // A row's empty text writes no file, so that list is simply absent.
        for (const auto& [path, text] : lists)
            if (!text.isEmpty())
                FixtureDesktop::Write(path, text);
        const auto program = DefaultProgramFor(files.filePath(file));
        QCOMPARE(program.value_or(QStringList()), expected);
        // value_or cannot tell no value from an empty list, so whether a value exists is checked
        // on its own.
        QCOMPARE(program.has_value(), !expected.isEmpty());
    }

    void execValue_data()
    {
        QTest::addColumn<QString>("exec");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("file codes left out") << "edit %U" << QStringList{"edit"};
        QTest::newRow("quoted program") << "\"/opt/My Editor/edit\" --new-window %F"
                                        << QStringList{"/opt/My Editor/edit", "--new-window"};
        // "--open=%f" is removed whole because it carries a file code, while %c becomes the name
        // "The App".
        QTest::newRow("option taking a file left out whole")
            << "app --open=%f --title=%c" << QStringList{"app", "--title=The App"};
        QTest::newRow("icon dropped, entry path") << "app %i --entry %k"
                                                   << QStringList{"app", "--entry", "/apps/app.desktop"};
        QTest::newRow("percent sign") << "app 100%%" << QStringList{"app", "100%"};
        QTest::newRow("escapes inside quotes")
            << R"(sh -c "echo \\"hi\\" \\$HOME \\\\")" << QStringList{"sh", "-c", R"(echo "hi" $HOME \)"};
        QTest::newRow("blanks between words") << "  app\t  -x   " << QStringList{"app", "-x"};
        // Quotes around nothing give an empty argument, while runs of blanks give none.
        QTest::newRow("empty quoted word kept") << "app \"\" x" << QStringList{"app", "", "x"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void execValue()
    {
        QFETCH(QString, exec);
        QFETCH(QStringList, expected);
        QCOMPARE(ExecArguments(exec, "The App", "/apps/app.desktop"), expected);
    }
};

QM_TEST_MAIN(tst_DefaultProgram)
#include "tst_DefaultProgram.moc"
