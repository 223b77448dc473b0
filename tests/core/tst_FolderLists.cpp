// The drive, folder and file lists that every browsing window shares: what they show, opening a
// folder or a drive, and a folder or drive that cannot be listed.
#include "TestEnv.h"

#include "core/FolderLists.h"

#include <QComboBox>
#include <QDialog>
#include <QListWidget>
#include <QSignalSpy>
#include <QStorageInfo>
#include <QTemporaryDir>

using namespace qm;

namespace {

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text().trimmed();
    return texts;
}

// The item that shows `text` after its indent. A folder of the chain may end in the same letters,
// the temporary folder's random name among them.
QListWidgetItem* ItemOf(QListWidget* list, const QString& text)
{
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->text().trimmed() == text)
            return list->item(i);
    return nullptr;
}

// A window holding the three lists, as a browsing window makes them.
struct Browser {
    explicit Browser(const QString& folder, const QStringList& patterns = {"*.bas", "*.bak"})
    {
        drives = new QComboBox(&window);
        folders = new QListWidget(&window);
        files = new QListWidget(&window);
        folders->setGeometry(0, 0, 300, 400);
        files->setGeometry(300, 0, 300, 400);
        lists = new FolderLists(drives, folders, files, patterns, folder, &window);
    }
    void DoubleClick(const QString& name)
    {
        QListWidgetItem* item = ItemOf(folders, name);
        QVERIFY2(item, qPrintable(name));
        const QPoint at = folders->visualItemRect(item).center();
        QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, at);
    }

    QDialog window;
    QComboBox* drives;
    QListWidget* folders;
    QListWidget* files;
    FolderLists* lists;
};

} // namespace

class tst_FolderLists : public QObject {
    Q_OBJECT

    QTemporaryDir root;
    QString P(const QString& name) const { return root.filePath(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir(root.path()).mkpath("sub/deeper"));
        QVERIFY(QDir(root.path()).mkpath("Other"));
        for (const char* name : {"one.bas", "Two.BAS", "three.Bak", "notes.txt", "sub/inner.bas"})
            QVERIFY(test::WriteFile(P(name), "print 1"));
    }

    void showsTheStartFolder()
    {
        Browser b(root.path());
        QCOMPARE(b.lists->Path(), QDir(root.path()).absolutePath());
        // The mounted volumes and the start folder's, sorted, the start folder's chosen. Where the
        // folder's volume is not among the mounted ones this process sees (inside a changed root),
        // it is added.
        QStringList volumes{QStorageInfo(root.path()).rootPath()};
        for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
            if (volume.isValid() && volume.isReady())
                volumes << volume.rootPath();
        volumes.removeDuplicates();
        volumes.sort();
        QStringList drives;
        for (int i = 0; i < b.drives->count(); ++i)
            drives << b.drives->itemData(i).toString();
        QCOMPARE(drives, volumes);
        QCOMPARE(b.drives->currentData().toString(), QStorageInfo(root.path()).rootPath());
        // The parents from the top, the folder highlighted, then its subfolders.
        QStringList chain = QDir(root.path()).absolutePath().split('/', Qt::SkipEmptyParts);
        chain.prepend("/");
        QCOMPARE(Texts(b.folders), chain + QStringList({"Other", "sub"}));
        QCOMPARE(b.folders->currentRow(), chain.size() - 1);
        QCOMPARE(b.lists->HighlightedFolder(), b.lists->Path());
        QCOMPARE(b.folders->item(chain.size())->data(Qt::UserRole).toString(), P("Other"));
        // Matching files whatever the case of their endings, none chosen.
        QCOMPARE(Texts(b.files), (QStringList{"one.bas", "three.Bak", "Two.BAS"}));
        QCOMPARE(b.files->selectedItems().size(), 0);
        QCOMPARE(b.lists->FilePath(2), P("Two.BAS"));
        QCOMPARE(b.lists->FilePath(3), QString());
    }

    void onlyADoubleClickOpensAFolder()
    {
        Browser b(root.path());
        b.window.show();
        QSignalSpy changed(b.lists, &FolderLists::FolderChanged);
        QTest::mouseClick(b.folders->viewport(), Qt::LeftButton, {},
                          b.folders->visualItemRect(ItemOf(b.folders, "sub")).center());
        QCOMPARE(b.lists->HighlightedFolder(), P("sub"));
        QCOMPARE(b.lists->Path(), QDir(root.path()).absolutePath());
        QTest::keyClick(b.folders, Qt::Key_Return);
        QCOMPARE(b.lists->Path(), QDir(root.path()).absolutePath());
        QCOMPARE(changed.size(), 0);

        b.DoubleClick("sub");
        QCOMPARE(b.lists->Path(), P("sub"));
        QCOMPARE(Texts(b.files), QStringList{"inner.bas"});
        QCOMPARE(Texts(b.folders).last(), QString("deeper"));
        QCOMPARE(changed.size(), 1);
    }

    void whatCannotBeListedChangesNothing()
    {
        QTemporaryDir gone;
        QVERIFY(QDir(gone.path()).mkpath("soon gone"));
        QVERIFY(test::WriteFile(gone.filePath("kept.bas"), ""));
        Browser b(gone.path());
        b.window.show();
        QSignalSpy refused(b.lists, &FolderLists::OpenRefused);
        const QStringList folders = Texts(b.folders);
        QVERIFY(QDir(gone.filePath("soon gone")).removeRecursively());
        b.DoubleClick("soon gone");
        // A drive that is not ready, as the system would list one.
        const int drive = b.drives->currentIndex();
        b.drives->addItem("/not ready", gone.filePath("not ready"));
        b.drives->setCurrentIndex(b.drives->count() - 1);
        emit b.drives->activated(b.drives->count() - 1);
        QCOMPARE(refused.size(), 2);
        QCOMPARE(refused[0][0].toBool(), false);
        QCOMPARE(refused[1][0].toBool(), true);
        QCOMPARE(b.drives->currentIndex(), drive);
        QCOMPARE(b.lists->Path(), QDir(gone.path()).absolutePath());
        QCOMPARE(Texts(b.folders), folders);
        QCOMPARE(Texts(b.files), QStringList{"kept.bas"});
    }

    void aRefreshKeepsTheChosenFileAndNewPatternsChooseNone()
    {
        QTemporaryDir folder;
        for (const char* name : {"a.bas", "b.bas", "c.wav"})
            QVERIFY(test::WriteFile(folder.filePath(name), ""));
        Browser b(folder.path());
        b.files->setCurrentRow(1);
        QVERIFY(test::WriteFile(folder.filePath("0.bas"), ""));
        b.lists->RefreshFiles();
        QCOMPARE(Texts(b.files), (QStringList{"0.bas", "a.bas", "b.bas"}));
        QCOMPARE(b.files->selectedItems().value(0)->text(), QString("b.bas"));

        QVERIFY(QFile::remove(folder.filePath("b.bas")));
        b.lists->RefreshFiles();
        QCOMPARE(b.files->selectedItems().size(), 0);

        b.files->setCurrentRow(0);
        b.lists->SetPatterns({"*.bas", "*.WAV"});
        QCOMPARE(Texts(b.files), (QStringList{"0.bas", "a.bas", "c.wav"}));
        QCOMPARE(b.files->selectedItems().size(), 0);
    }
};

QM_TEST_MAIN(tst_FolderLists)
#include "tst_FolderLists.moc"
