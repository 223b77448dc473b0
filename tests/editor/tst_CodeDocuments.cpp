// The code documents' owner on its own: the last folder it reads from the settings store and keeps
// there, and the current folder that follows it as the main window loads.
#include "TestEnv.h"

#include "core/Settings.h"
#include "editor/CodeDocuments.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsStore.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qm;

class tst_CodeDocuments : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

private slots:
    // What the store holds is taken as it stands, "app.path" where it holds nothing, and written
    // back so only when the settings are stored; where it names an existing folder the current
    // folder moves there, as the folder's own path.
    void readsAndKeepsTheLastFolder_data()
    {
        QTest::addColumn<QString>("stored");         // "<none>": no key in the store
        QTest::addColumn<QString>("lastFolder");
        QTest::addColumn<QString>("currentFolder");  // "<start>": where it started
        QTest::newRow("nothing stored") << "<none>" << "app.path" << "<start>";
        QTest::newRow("a folder that is not there") << "/a b/c" << "/a b/c" << "<start>";
        QTest::newRow("with its end slash, as an open leaves it") << "/a b/c/" << "/a b/c/" << "<start>";
        QTest::newRow("the root") << "/" << "/" << "/";
        QTest::newRow("an existing folder with its end slash") << "<dir>/" << "<dir>/" << "<dir>";
    }
    void readsAndKeepsTheLastFolder()
    {
        QFETCH(QString, stored);
        QFETCH(QString, lastFolder);
        QFETCH(QString, currentFolder);
        const auto inDir = [this](QString text) { return text.replace("<dir>", dir.path()); };
        static_cast<void>(ReloadSettings());  // an earlier row's store may have been no file to write
        QFile::remove(SettingsFilePath(AppTitle));
        QVERIFY(ReloadSettings());
        if (stored != "<none>")
            StoreSetting("LastDir", inDir(stored));
        CodeDocuments documents;
        const QString start = documents.CurrentFolder();
        documents.Load();
        QCOMPARE(documents.LastFolder(), inDir(lastFolder));
        QCOMPARE(documents.CurrentFolder(), currentFolder == "<start>" ? start : inDir(currentFolder));
        QVERIFY(FlushSettings());
        QVERIFY(ReloadSettings());
        QCOMPARE(StoredSetting("LastDir", "<missing>"), stored == "<none>" ? "<missing>" : inDir(stored));
        documents.StoreLastFolder();
        QVERIFY(FlushSettings());
        QVERIFY(ReloadSettings());
        QCOMPARE(StoredSetting("LastDir", "<missing>"), inDir(lastFolder));
    }
};

QM_TEST_MAIN(tst_CodeDocuments)
#include "tst_CodeDocuments.moc"
