#pragma once
// A language installation, a tokenized program and a folder of the user's own files, made afresh
// for each test, and the ways a test drives the wizard's lists.
#include "LanguageFolder.h"
#include "TestEnv.h"

#include "core/FolderLists.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "packaging/dlgProcess.h"
#include "packaging/frmPackage.h"

#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>

namespace qm::test {

struct PackageFixture {
    QTemporaryDir tmp;
    QString L;  // the language's folder
    QString T;  // the program's folder
    QString U;  // the user's other files
    QString engine;

    // The run-time files of `generation` less `leftOut`; the engine is a stand-in with an icon image.
    explicit PackageFixture(int generation, const QStringList& leftOut = {}, const QString& tkn = "game.tkn")
        : L(tmp.filePath("lang") + "/"), T(tmp.filePath("my game") + "/"), U(tmp.filePath("extras") + "/")
    {
        QStringList files = RuntimeFiles(generation);
        engine = generation == 3 ? "Vrun31w.exe" : "run.exe";
        for (const QString& name : leftOut)
            files.removeAll(name);
        MakeFiles(L, files + QStringList{"zudadiv.exe"}, {engine}, StandInEngine());
        MakeFiles(T, {tkn});
        MakeFiles(U, {"readme.txt", "vwabort.dll", "game.exe", "runner.exe", "photo.png"});
        test::WriteFile(U + "game.ico", SampleIcon(7));
        test::WriteFile(U + "BIG.ICO", SampleIcon(7, 800));
        test::WriteFile(U + "small.ico", SampleIcon(7, 799));
        CurrentOptions.EvPath = L + "zudadiv.exe";
    }
    QString Package() const { return T + "Package"; }
    QStringList PackageFiles() const
    {
        return QDir(Package()).entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    }
};

// Points Dir1 at `folder` and selects `name` in FileList (or `row` of TEMPList) by clicking it.
inline void ClickItem(QListWidget* list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}
inline void SelectFile(frmPackage& w, const QString& folder, const QString& name)
{
    QVERIFY(w.findChild<FolderLists*>()->OpenFolder(folder));
    const auto found = w.FileList->findItems(name, Qt::MatchExactly);
    QVERIFY2(found.size() == 1, qPrintable(name));
    ClickItem(w.FileList, w.FileList->row(found[0]));
}

// Drops an entry dragged from `source` onto `target`, as the mouse would.
inline void Drop(QWidget* target, QWidget* source)
{
    QMimeData data;
    data.setData(frmPackage::DragFormat, source->objectName().toUtf8());
    auto* list = qobject_cast<QListWidget*>(target);
    QWidget* receiver = list ? list->viewport() : target;
    QDragEnterEvent enter(QPoint(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &enter);
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &drop);
}

inline void AddToPackage(frmPackage& w, const QString& folder, const QString& name)
{
    SelectFile(w, folder, name);
    Drop(w.TEMPList, w.FileList);
}

inline QStringList Items(const QListWidget* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->item(i)->text());
    return items;
}

// The progress box while it is up, else null.
inline dlgProcess* ProgressBox()
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<dlgProcess*>(top); progress && progress->isVisible())
            return progress;
    return nullptr;
}

} // namespace qm::test
