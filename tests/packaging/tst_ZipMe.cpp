// Zipping a package folder: the archive beside the files, and a failure shown with the zip
// writer's messages in a plain box instead of being taken for success.
#include "TestEnv.h"

#include "ArchiveReader.h"
#include "packaging/ZipMe.h"
#include "platform/ProgramTitle.h"

using namespace qm;

class tst_ZipMe : public QObject {
    Q_OBJECT

private slots:
    void zipsTheFolder()
    {
        QTemporaryDir tmp;
        const QString folder = tmp.filePath("Package");
        QDir().mkpath(folder + "/sub");
        for (const char* name : {"a.tkn", "run.exe", "sub/x.txt"}) {
            QVERIFY(test::WriteFile(folder + "/" + name, name));
        }
        test::ScriptedMsgBox boxes;
        QVERIFY(ZipMe(folder + "/a", folder));
        QVERIFY(boxes.shown.isEmpty());
        QCOMPARE(test::ReadArchive(folder + "/a.zip").keys(), QStringList({"a.tkn", "run.exe"}));
    }

    void failureIsShown()
    {
        QTemporaryDir tmp;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        QVERIFY(!ZipMe(tmp.filePath("a"), tmp.path()));
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].style, int(vbOKOnly));
        QCOMPARE(boxes.shown[0].title, AppTitle);
        QCOMPARE(boxes.shown[0].text, "Nothing to zip: no file matches " + tmp.path() + "/*");
        QVERIFY(!QFileInfo::exists(tmp.filePath("a.zip")));
    }
};

QM_TEST_MAIN(tst_ZipMe)
#include "tst_ZipMe.moc"
