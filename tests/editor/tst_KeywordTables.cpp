// Tests of the keyword tables: the syntax-help table, the completion list, the
// colouring list and the custom keywords appended to it.
#include "TestEnv.h"

#include "core/Globals.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The entry found for `term` by the product's look-up, as its index; -1 when the default tip comes back.
int LookUp(const QString& term)
{
    const QString tip = qm::SyntaxTip(term);
    return tip == qm::DefaultSyntaxTip ? -1 : int(qm::SyntaxTable.indexOf(tip));
}

// Environment variables of the move-once child run (see childLoadCustomKeywords).
constexpr char kChildDataEnv[] = "QM_KEYWORDS_CHILD_DATA";
constexpr char kChildOutEnv[] = "QM_KEYWORDS_CHILD_OUT";

} // namespace

class tst_KeywordTables : public QObject {
    Q_OBJECT

private:
    QTemporaryDir* dataDir = nullptr;
    QString baseList;        // LexerKeywords as built, without custom keywords
    QString baseCompletion;  // AutoCompleteList as built

    QString dataFile() const { return QDir(qm::DataFolder).filePath(QStringLiteral("keywords.txt")); }
    // Runs a copy of this test program from `programFolder` (its program folder), so that
    // LoadCustomKeywords sees that folder's keywords.txt; returns what it appended.
    QString runCopyFrom(const QString& programFolder, const QString& dataFolder, bool* ok, bool* startFailed);

private slots:
    void initTestCase();
    void init();
    void cleanup();

    // Sizes and bounds
    void syntaxTableBounds();
    void completionListShape();
    void lexerKeywordsLowerCase();
    void rebuildReplacesEverything();

    // Entries
    void entryKeys();
    void groupsInTableOrder_data();
    void groupsInTableOrder();
    void entryFormat_data();
    void entryFormat();
    void quotedEntries_data();
    void quotedEntries();
    void quoteCount();
    void selectEntriesOrder();
    void entry193HasNoBlank();
    void lookupIgnoresCase();

    // Custom keywords
    void noCustomFile();
    void emptyCustomFile();
    void mixedCaseWords();
    void lineEndsStay();
    void ansiBytesLowerCased();
    void loadTwiceAppendsTwice();
    void buildDropsCustomWords();
    void unreadableFileLeavesList();
    void noDataFolderReadsNothing();
    void programFolderCopy_data();
    void programFolderCopy();

    // Run only in a copy of this program started by the two tests above.
    void childLoadCustomKeywords();
};

void tst_KeywordTables::initTestCase()
{
    if (qEnvironmentVariableIsSet(kChildDataEnv))
        return;
    // LoadCustomKeywords would move a keywords.txt beside this program into the data folder.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("keywords.txt"));
    QVERIFY2(!QFileInfo::exists(beside), qPrintable(beside + " must not exist while these tests run"));
}

void tst_KeywordTables::init()
{
    dataDir = new QTemporaryDir;
    QVERIFY(dataDir->isValid());
    qm::DataFolder = dataDir->path();
    qm::BuildKeywordLists();
    baseList = qm::LexerKeywords;
    baseCompletion = qm::AutoCompleteList;
}

void tst_KeywordTables::cleanup()
{
    delete dataDir;
    dataDir = nullptr;
    qm::DataFolder.clear();
}

// ---------------------------------------------------------------------------------------------
// Sizes and bounds

void tst_KeywordTables::syntaxTableBounds()
{
    QCOMPARE(qm::SyntaxTable.size(), 233);
    QCOMPARE(qm::SyntaxCount, 231);
    QVERIFY(qm::SyntaxTable.last().isEmpty());
    for (int i = 0; i <= qm::SyntaxCount; ++i)
        QVERIFY2(!qm::SyntaxTable.at(i).isEmpty(), qPrintable(QString::number(i)));
    // The last usable entry is MOD.
    QCOMPARE(qm::SyntaxKey(qm::SyntaxTable.at(qm::SyntaxCount)), QStringLiteral("MOD"));
}

void tst_KeywordTables::completionListShape()
{
    const QString& list = qm::AutoCompleteList;
    QCOMPARE(list.size(), 1824);
    QVERIFY(list.startsWith(QStringLiteral("Abs Abs( ")));
    QVERIFY(list.endsWith(QStringLiteral("Word$( ")));
    QVERIFY(!list.contains(QStringLiteral("  ")));  // exactly one blank after each word
    QVERIFY(!list.startsWith(QLatin1Char(' ')));
    const QStringList parts = list.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 257);  // 256 words, then the empty text after the final blank
    QVERIFY(parts.last().isEmpty());
    const QStringList words = parts.mid(0, 256);
    QCOMPARE(QSet<QString>(words.begin(), words.end()).size(), 254);
    QCOMPARE(words.count(QStringLiteral("End")), 2);
    QCOMPARE(words.count(QStringLiteral("Lower$")), 2);
}

void tst_KeywordTables::lexerKeywordsLowerCase()
{
    QCOMPARE(qm::LexerKeywords, qm::AutoCompleteList.toLower());
    QVERIFY(qm::LexerKeywords.contains(QStringLiteral(" lower$ lower$ ")));
    QCOMPARE(qm::LexerKeywords.split(QLatin1Char(' ')).count(QStringLiteral("end")), 2);
    QVERIFY(qm::LexerKeywords.startsWith(QStringLiteral("abs abs( ")));
    QVERIFY(qm::LexerKeywords.endsWith(QStringLiteral("word$( ")));
}

void tst_KeywordTables::rebuildReplacesEverything()
{
    qm::SyntaxTable = QStringList{QStringLiteral("x")};
    qm::SyntaxCount = 0;
    qm::AutoCompleteList = QStringLiteral("x ");
    qm::LexerKeywords += QStringLiteral("custom ");
    qm::BuildKeywordLists();
    QCOMPARE(qm::SyntaxTable.size(), 233);
    QCOMPARE(qm::SyntaxCount, 231);
    QCOMPARE(qm::AutoCompleteList, baseCompletion);
    QCOMPARE(qm::LexerKeywords, baseList);
}

// ---------------------------------------------------------------------------------------------
// Entries

void tst_KeywordTables::entryKeys()
{
    // Every key is the first word of its syntax line; all differ (letter case ignored) but the two
    // "select" entries, and every key finds its entry but where an earlier entry shares it.
    QSet<QString> seen;
    for (int i = 0; i <= qm::SyntaxCount; ++i) {
        const QString entry = qm::SyntaxTable.at(i);
        const QString key = qm::SyntaxKey(entry);
        const QString firstWord = entry.section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), 0, 0);
        if (i == 193) {
            // No blank in the syntax line: the lookup key reaches into the description.
            QCOMPARE(entry.section(QLatin1Char('\n'), 0, 0), firstWord);
            QCOMPARE(key, firstWord + QStringLiteral("\n'return"));
            continue;
        }
        QCOMPARE(key, firstWord);
        const bool repeated = seen.contains(key.toLower());
        QCOMPARE(repeated, i == 184);
        seen.insert(key.toLower());
        if (!repeated)
            QCOMPARE(LookUp(key), i);
    }
    QCOMPARE(seen.size(), 230);
}

void tst_KeywordTables::groupsInTableOrder_data()
{
    // The first and last key of each group of the table, so a moved or lost entry shows.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("key");
    const std::pair<int, const char*> anchors[] = {
        {0, "backcolor"},       {30, "bmpsave"},        {31, "!contents"},    {42, "!locate"},
        {43, "bmpbutton"},      {61, "texteditor"},     {62, "addsprite"},    {73, "spritexy?"},
        {74, "confirm"},        {90, "word$"},          {91, "abs"},          {140, "val"},
        {141, "loadbmp"},       {162, "while"},         {163, "CommandLine$"}, {180, "ComboboxColor$"},
        {181, "READ"},          {197, "Maphandle"},     {198, "vertscrollbar"}, {208, "hide"},
        {209, "PLAYMIDI"},      {222, "Joy2button2"},   {223, "stylebits"},   {231, "MOD"}};
    for (const auto& [index, key] : anchors)
        QTest::addRow("%d %s", index, key) << index << QString::fromLatin1(key);
}

void tst_KeywordTables::groupsInTableOrder()
{
    QFETCH(int, index);
    QFETCH(QString, key);
    QCOMPARE(qm::SyntaxKey(qm::SyntaxTable.at(index)), key);
}

void tst_KeywordTables::entryFormat_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("syntaxLines");
    QTest::addColumn<int>("descriptionLines");
    const QSet<QString> twoSyntax{"menu", "calldll", "date$", "function", "for", "colordialog"};
    const QSet<QString> twoDescriptions{"pie",           "piefilled",     "goto",
                                        "turn",          "locate",        "open",
                                        "vertscrollbar", "horizcrollbar", "spritetravelxy"};
    for (int i = 0; i < 232; ++i) {
        const QString key = qm::SyntaxTable.at(i).section(QLatin1Char('\n'), 0, 0).section(QLatin1Char(' '), 0, 0);
        // Of the two "select" entries only the select-case one (184) has a second syntax line.
        const int syntax = (twoSyntax.contains(key) || i == 184) ? 2 : 1;
        const int descriptions = twoDescriptions.contains(key) ? 2 : 1;
        QTest::addRow("%d %s", i, qPrintable(key)) << i << syntax << descriptions;
    }
}

void tst_KeywordTables::entryFormat()
{
    QFETCH(int, index);
    QFETCH(int, syntaxLines);
    QFETCH(int, descriptionLines);
    const QString entry = qm::SyntaxTable.at(index);
    QVERIFY(!entry.contains(QLatin1Char('\r')));  // a line feed alone between lines
    QVERIFY(!entry.contains(QLatin1Char('|')));   // the separator the table is built with
    const QStringList lines = entry.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), syntaxLines + descriptionLines);
    for (int i = 0; i < syntaxLines; ++i) {
        QVERIFY(!lines.at(i).isEmpty());
        QVERIFY2(!lines.at(i).startsWith(QLatin1Char('\'')), qPrintable(lines.at(i)));
    }
    for (int i = syntaxLines; i < lines.size(); ++i) {
        QVERIFY2(lines.at(i).startsWith(QLatin1Char('\'')), qPrintable(lines.at(i)));
        QVERIFY2(lines.at(i).size() > 1, qPrintable(lines.at(i)));
    }
    // A blank follows the keyword in every syntax line but entry 193's.
    QCOMPARE(lines.first().contains(QLatin1Char(' ')), index != 193);
    // The call tip's first line ends at the first line feed.
    QCOMPARE(entry.left(entry.indexOf(QLatin1Char('\n'))), lines.first());
}

void tst_KeywordTables::quotedEntries_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 backcolor") << 0
        << QStringLiteral("backcolor colorname (or) backcolor red green blue\n"
                          "'set graphics backcolor to fill objects and back text");
    QTest::newRow("24 turn") << 24
        << QStringLiteral("turn angle\n"
                          "'turn drawing direction by angle given,\n"
                          "'clockwise if angle is positive");
    QTest::newRow("45 button") << 45
        << QStringLiteral("button #h.ext, \"label\", branchlabel, corner, x, y [, w, h]\n"
                          "'create a pushbutton control");
    QTest::newRow("106 function") << 106
        << QStringLiteral("function function_name([param1],[param2] [,...paramx])\n"
                          "{code} : function_name=value : end function)\n"
                          "'implement a programmer-defined function");
    QTest::newRow("163 CommandLine$") << 163
        << QStringLiteral("CommandLine$ \n"
                          "'contains command line arguments");
    QTest::newRow("193 txcount") << 193
        << QStringLiteral("txcount(#handle)\n"
                          "'return number of bytes in transmit queue");
    QTest::newRow("231 MOD") << 231
        << QStringLiteral("MOD \n"
                          "'num1 MOD num2 = remainder of num1 divided by num2");
}

void tst_KeywordTables::quotedEntries()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QCOMPARE(qm::SyntaxTable.at(index), text);
}

void tst_KeywordTables::quoteCount()
{
    int quoted = 0;
    for (int i = 0; i <= qm::SyntaxCount; ++i)
        if (qm::SyntaxTable.at(i).contains(QLatin1Char('"')))
            ++quoted;
    QCOMPARE(quoted, 23);
}

void tst_KeywordTables::selectEntriesOrder()
{
    QCOMPARE(qm::SyntaxKey(qm::SyntaxTable.at(49)), QStringLiteral("select"));
    QCOMPARE(qm::SyntaxKey(qm::SyntaxTable.at(184)), QStringLiteral("select"));
    QVERIFY(qm::SyntaxTable.at(184).startsWith(QStringLiteral("select case ")));
    QVERIFY(!qm::SyntaxTable.at(49).startsWith(QStringLiteral("select case ")));
    // A lookup that stops at the first match in table order finds the list-item entry.
    QCOMPARE(LookUp(QStringLiteral("select")), 49);
    int matches = 0;
    for (int i = 0; i <= qm::SyntaxCount; ++i)
        matches += qm::SyntaxKey(qm::SyntaxTable.at(i)) == QStringLiteral("select");
    QCOMPARE(matches, 2);
}

void tst_KeywordTables::entry193HasNoBlank()
{
    const QString entry = qm::SyntaxTable.at(193);
    QCOMPARE(entry.section(QLatin1Char('\n'), 0, 0), QStringLiteral("txcount(#handle)"));
    QCOMPARE(entry.left(entry.indexOf(QLatin1Char(' '))), QStringLiteral("txcount(#handle)\n'return"));
    QCOMPARE(LookUp(QStringLiteral("txcount")), -1);
    QCOMPARE(LookUp(QStringLiteral("txcount(#handle)")), -1);
}

void tst_KeywordTables::lookupIgnoresCase()
{
    QCOMPARE(LookUp(QStringLiteral("PRINT")), 157);
    QCOMPARE(LookUp(QStringLiteral("read")), 181);
    QCOMPARE(LookUp(QStringLiteral("commandline$")), 163);
    QCOMPARE(LookUp(QStringLiteral("mod")), 231);
    QCOMPARE(LookUp(QStringLiteral("!contents?")), 32);
    QCOMPARE(LookUp(QString()), -1);
    QCOMPARE(LookUp(QStringLiteral("nosuchword")), -1);
}

// ---------------------------------------------------------------------------------------------
// Custom keywords

void tst_KeywordTables::noCustomFile()
{
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList);
    QVERIFY(!QFileInfo::exists(dataFile()));
}

void tst_KeywordTables::emptyCustomFile()
{
    QVERIFY(qm::test::WriteFile(dataFile(), QByteArray()));
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList);
}

void tst_KeywordTables::mixedCaseWords()
{
    QVERIFY(qm::test::WriteFile(dataFile(), "MyWord anOther THIRD "));
    qm::LoadCustomKeywords();
    // Right after the final blank of the built list, with no separator added.
    QCOMPARE(qm::LexerKeywords, baseList + QStringLiteral("myword another third "));
    QVERIFY(qm::LexerKeywords.endsWith(QStringLiteral("word$( myword another third ")));
    // The file is read, never written.
    QCOMPARE(qm::test::ReadFile(dataFile()), QByteArray("MyWord anOther THIRD "));
    // The other tables never hold custom keywords.
    QCOMPARE(qm::AutoCompleteList, baseCompletion);
    QCOMPARE(qm::SyntaxTable.size(), 233);
}

void tst_KeywordTables::lineEndsStay()
{
    QVERIFY(qm::test::WriteFile(dataFile(), "One Two\r\nThree"));
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList + QStringLiteral("one two\r\nthree"));
}

void tst_KeywordTables::ansiBytesLowerCased()
{
    // Windows-1252: 0xC9 is E acute, 0x8A is S caron; both lower-case within the code page.
    QVERIFY(qm::test::WriteFile(dataFile(), QByteArray("CAF\xC9 \x8A" "ALE ")));
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList + QStringLiteral("caf\u00E9 \u0161ale "));
}

void tst_KeywordTables::loadTwiceAppendsTwice()
{
    QVERIFY(qm::test::WriteFile(dataFile(), "Alpha Beta "));
    qm::LoadCustomKeywords();
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList + QStringLiteral("alpha beta alpha beta "));
}

void tst_KeywordTables::buildDropsCustomWords()
{
    QVERIFY(qm::test::WriteFile(dataFile(), "Alpha "));
    qm::LoadCustomKeywords();
    QVERIFY(qm::LexerKeywords != baseList);
    qm::BuildKeywordLists();
    QCOMPARE(qm::LexerKeywords, baseList);
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList + QStringLiteral("alpha "));
}

void tst_KeywordTables::unreadableFileLeavesList()
{
    // A folder of that name exists but cannot be read as a file (a permission denial would not
    // stop root, who may run these tests).
    QVERIFY(QDir(qm::DataFolder).mkdir(QStringLiteral("keywords.txt")));
    qm::LoadCustomKeywords();
    QCOMPARE(qm::LexerKeywords, baseList);
}

void tst_KeywordTables::noDataFolderReadsNothing()
{
    // Without a data folder nothing is read, not even a keywords.txt in the current folder.
    QTemporaryDir cwd;
    QVERIFY(cwd.isValid());
    QVERIFY(qm::test::WriteFile(QDir(cwd.path()).filePath(QStringLiteral("keywords.txt")), "Stray "));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    qm::DataFolder.clear();
    qm::LoadCustomKeywords();
    QDir::setCurrent(before);
    QCOMPARE(qm::LexerKeywords, baseList);
}

QString tst_KeywordTables::runCopyFrom(const QString& programFolder, const QString& dataFolder, bool* ok,
                                       bool* startFailed)
{
    *ok = false;
    *startFailed = false;
    const QString copy = QDir(programFolder).filePath(QStringLiteral("tst_KeywordTables_copy"));
    if (!QFile::copy(QCoreApplication::applicationFilePath(), copy)) {
        qWarning("cannot copy the test program");
        return {};
    }
    QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ExeOwner | QFile::ReadOwner);
    const QString out = QDir(dataFolder).filePath(QStringLiteral("../child-out.txt"));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildDataEnv), dataFolder);
    env.insert(QString::fromLatin1(kChildOutEnv), out);
    QProcess child;
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(copy, {QStringLiteral("childLoadCustomKeywords")});
    if (!child.waitForStarted(30000)) {
        *startFailed = true;
        return {};
    }
    const bool finished = child.waitForFinished(60000);
    if (!finished || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        qWarning("the copied test program failed:\n%s", child.readAll().constData());
        return {};
    }
    QFile::remove(copy);
    *ok = true;
    return QString::fromUtf8(qm::test::ReadFile(out));
}

void tst_KeywordTables::programFolderCopy_data()
{
    QTest::addColumn<QByteArray>("dataCopy");  // null: the data folder has none
    QTest::addColumn<QString>("appended");
    QTest::addColumn<bool>("moved");
    QTest::newRow("only the program folder: moved, then read") << QByteArray() << "old words " << true;
    QTest::newRow("both: nothing moved, the data copy read") << QByteArray("New ") << "new " << false;
}

void tst_KeywordTables::programFolderCopy()
{
    QFETCH(QByteArray, dataCopy);
    QFETCH(QString, appended);
    QFETCH(bool, moved);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString program = root.filePath(QStringLiteral("program"));
    const QString data = root.filePath(QStringLiteral("data"));
    QVERIFY(QDir().mkpath(program) && QDir().mkpath(data));
    const QString oldCopy = QDir(program).filePath(QStringLiteral("keywords.txt"));
    const QString newCopy = QDir(data).filePath(QStringLiteral("keywords.txt"));
    QVERIFY(qm::test::WriteFile(oldCopy, "Old Words "));
    if (!dataCopy.isNull())
        QVERIFY(qm::test::WriteFile(newCopy, dataCopy));

    bool ok = false;
    bool startFailed = false;
    const QString result = runCopyFrom(program, data, &ok, &startFailed);
    if (startFailed)
        QSKIP("programs cannot be started from the temporary folder");
    QVERIFY(ok);
    QCOMPARE(result, appended);
    QCOMPARE(QFileInfo::exists(oldCopy), !moved);
    QCOMPARE(qm::test::ReadFile(newCopy), moved ? QByteArray("Old Words ") : dataCopy);
}

void tst_KeywordTables::childLoadCustomKeywords()
{
    if (!qEnvironmentVariableIsSet(kChildDataEnv))
        QSKIP("runs only in a copy of this program started by the move-once tests");
    // This copy's program folder is the folder the move-once test prepared.
    qm::DataFolder = qEnvironmentVariable(kChildDataEnv);
    qm::BuildKeywordLists();
    const QString built = qm::LexerKeywords;
    qm::LoadCustomKeywords();
    QVERIFY(qm::LexerKeywords.startsWith(built));
    QVERIFY(qm::test::WriteFile(qEnvironmentVariable(kChildOutEnv), qm::LexerKeywords.mid(built.size()).toUtf8()));
}

QM_TEST_MAIN(tst_KeywordTables)
#include "tst_KeywordTables.moc"
