// Every writer of the program on a disk that refuses its bytes, both cut short during the write
// and full before it: each one reports the failure (never "saved"), leaves the file it would
// have replaced as it was and leaves nothing else behind.
#include "DiskLimits.h"
#include "TestEnv.h"

#include "app/Startup.h"
#include "core/CodeFiles.h"
#include "core/Options.h"
#include "designer/GuiFormFile.h"
#include "gamegen/frmGQS.h"
#include "imaging/IconFile.h"
#include "imaging/PatchRuntimeIcon.h"
#include "imaging/SavePic256.h"
#include "imaging/cDIBSection.h"
#include "imaging/cPalette.h"
#include "imaging/frmBitmap.h"
#include "mainwindow/frmMain.h"
#include "media/AviWriter.h"
#include "packaging/InstallerPrograms.h"
#include "packaging/dlgSetup.h"
#include "platform/ProgramTitle.h"
#include "tools/cDIB.h"

#include <QAction>
#include <QBuffer>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <map>

using namespace qm;

namespace {

QByteArray Bitmap(int side)
{
    QImage image(side, side, QImage::Format_RGB888);
    image.fill(qRgb(200, 40, 90));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// The old file of the writers that read it first; a few bytes of text for the others.
QByteArray OldBytesFor(const QString& writer)
{
    if (writer == "256-colour rewrite")
        return Bitmap(2);
    if (writer == "settings") {  // a store of some size, as a user's is
        QByteArray file = "[Settings]\nShowTips=False\nFirstRunDone=True\n";
        for (int i = 1; i <= 12; ++i)
            file += "MRU" + QByteArray::number(i) + "=/home/user/" + QByteArray(200, 'p') + ".bas\n";
        return file;
    }
    return "old bytes of " + writer.toLatin1() + "\r\n";
}

// A writer made ready outside the refusing disk (what it needs written is written then); run, it
// writes over `path` and says whether the writer reported success.
using Run = std::function<bool()>;
using Writer = std::function<Run(const QString& path)>;

// Whether a message told of a save. The tool windows' writers are driven through the windows
// themselves, so their messages count.
bool SaidSaved(const test::ScriptedMsgBox& boxes)
{
    return std::any_of(boxes.shown.begin(), boxes.shown.end(),
                       [](const MsgBoxCall& c) { return c.text.contains("saved", Qt::CaseInsensitive); });
}

// The game wizard's new game written into `path` by one of its buttons.
bool SavedByWizard(const QString& path, QPushButton* frmGQS::*button)
{
    GameWizardLinks links;
    links.currentFolder = &QDir::currentPath;
    frmGQS wizard{links};
    wizard.show();
    test::ScriptedFileDialog dialogs;
    dialogs.answer(path);
    (wizard.*button)->click();
    return false;  // its only report is its message
}

const std::map<QString, Writer>& Writers()
{
    static const std::map<QString, Writer> writers = {
        {"form", [](const QString& path) -> Run {
             return [path] {
                 GuiDesign design;
                 return bool(WriteGuiForm(design, path));
             };
         }},
        {"game script", [](const QString& path) -> Run {
             return [path] { return SavedByWizard(path, &frmGQS::cmdSave); };
         }},
        {"game program", [](const QString& path) -> Run {
             return [path] { return SavedByWizard(path, &frmGQS::cmdOkay); };
         }},
        {"icon file", [](const QString& path) -> Run {
             return [path] { return bool(WriteIconFile(path, IconImage())); };
         }},
        {"icon bitmap", [](const QString& path) -> Run {
             return [path] { return bool(WriteIconBitmap(path, IconImage())); };
         }},
        {"small bitmap", [](const QString& path) -> Run {
             return [path] {
                 cDIBSection dib;
                 return dib.Create(8, 8) && bool(dib.SavePicture(path));
             };
         }},
        {"256-colour rewrite", [](const QString& path) -> Run {
             return [path] { return bool(RewriteAs256Colours(path)); };
         }},
        {"binary palette", [](const QString& path) -> Run {
             return [path] {
                 cPalette palette;
                 palette.CreateHalfTone();
                 return bool(palette.Save(path, 0));
             };
         }},
        {"text palette", [](const QString& path) -> Run {
             return [path] {
                 cPalette palette;
                 palette.CreateHalfTone();
                 return bool(palette.SaveToJASCFile(path));
             };
         }},
        {"engine icon", [](const QString& path) -> Run {
             auto icons = std::make_shared<QTemporaryDir>();
             if (!WriteIconFile(icons->filePath("a.ico"), IconImage()))
                 qFatal("The icon to patch in could not be written.");
             return [path, icons] { return bool(PatchRuntimeIcon(icons->filePath("a.ico"), path)); };
         }},
        {"setup.lst", [](const QString& path) -> Run {
             return [path] {
                 SetInstallerProgramSource([](int) { return std::optional<QByteArray>("PROGRAM"); });
                 PackagePlan plan;
                 plan.PackageDir = QFileInfo(path).absolutePath();
                 plan.Tkn = plan.PackageDir + "/game.tkn";
                 plan.ExeName = "game.exe";
                 dlgSetup setup(plan);
                 setup.findChild<QLineEdit*>("txtName")->setText("Game");
                 setup.findChild<QPlainTextEdit*>("txtDescription")->setPlainText("A game.");
                 setup.OKButton->click();
                 SetInstallerProgramSource({});
                 return setup.result() == QDialog::Accepted;
             };
         }},
        {"bitmap previewer copy", [](const QString& path) -> Run {
             auto pictures = std::make_shared<QTemporaryDir>();
             test::WriteFile(pictures->filePath("sky.bmp"), Bitmap(8));
             return [path, pictures] {
                 QDir::setCurrent(pictures->path());
                 frmBitmap previewer(BitmapPreviewerServices{[](const QString&) {}, {}, &QDir::currentPath});
                 test::ScriptedFileDialog dialogs;
                 dialogs.answer(path);
                 previewer.cmdCopy->click();
                 return false;  // its only report is its message
             };
         }},
        {"image library", [](const QString& path) -> Run {
             return [path] {
                 MainForm->Action("mnuToolBitmap")->trigger();
                 auto* previewer = MainForm->findChild<frmBitmap*>("frmBitmap");
                 test::ScriptedFileDialog dialogs;
                 dialogs.answer(QFileInfo(path).absolutePath());
                 previewer->cmdJpg->click();
                 previewer->close();
                 return false;  // its only report is its message
             };
         }},
        {"film", [](const QString& path) -> Run {
             QTemporaryDir frames;
             test::WriteFile(frames.filePath("f.bmp"), Bitmap(16));
             auto frame = std::make_shared<cDIB>();
             frame->CreateFromFile(frames.filePath("f.bmp"));
             return [path, frame] {
                 AviWriter writer;
                 return writer.Open(path, *frame, 5, AviCompressor::Uncompressed) && writer.WriteFrame(*frame) &&
                        writer.WriteFrame(*frame) && writer.Finish();
             };
         }},
        {"settings", [](const QString&) -> Run {
             return [] {
                 SaveSetting(AppTitle, "Settings", "MRU1", QString(300, 'm'));
                 return bool(FlushSettings());
             };
         }},
    };
    return writers;
}

// Where each writer writes: the settings into their own file, the others into a folder of the
// test's, under the name they give it.
QString TargetOf(const QString& writer, const QString& folder)
{
    static const std::map<QString, QString> names = {
        {"form", "prog.evf"}, {"game script", "a.gqs"}, {"game program", "a.bas"}, {"icon file", "a.ico"},
        {"icon bitmap", "a.bmp"}, {"small bitmap", "s.bmp"}, {"256-colour rewrite", "p.bmp"},
        {"binary palette", "a.pal"}, {"text palette", "b.pal"}, {"setup.lst", "setup.lst"},
        {"bitmap previewer copy", "copy.bmp"}, {"image library", "jpeg.dll"}, {"film", "film.avi"},
        {"engine icon", "game.exe"}, {"appended includes", "prog.bas"}};
    return writer == "settings" ? SettingsFilePath(AppTitle) : folder + '/' + names.at(writer);
}

// The writers that tell the user of their failure themselves.
bool Tells(const QString& writer)
{
    static const QStringList telling = {"game script", "game program", "setup.lst", "bitmap previewer copy",
                                        "image library"};
    return telling.contains(writer);
}

QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

class tst_FullDisk : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(Main({})); }

    void writerKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("writer");
        QTest::addColumn<bool>("full");  // full before the write; otherwise cut short during it
        for (const auto& [writer, run] : Writers()) {
            QTest::newRow(qPrintable(writer + ", cut short")) << writer << false;
            QTest::newRow(qPrintable(writer + ", full disk")) << writer << true;
        }
    }
    void writerKeepsTheOldFile()
    {
        QFETCH(QString, writer);
        QFETCH(bool, full);
        QTemporaryDir dir;
        const QString path = TargetOf(writer, dir.path());
        const QString folder = QFileInfo(path).absolutePath();
        std::optional<test::SmallDisk> disk;
        if (full) {
            disk.emplace(folder);
            if (!disk->mounted)
                QSKIP("No file system of its own can be mounted here.");
        }
        const QByteArray old = OldBytesFor(writer);
        QVERIFY(test::WriteFile(path, old));
        QVERIFY(ReloadSettings());
        const Run run = Writers().at(writer)(path);
        QVERIFY(!full || disk->Fill());
        const QStringList before = Entries(folder);

        test::ScriptedMsgBox boxes;
        for (int i = 0; i < 4; ++i)
            boxes.answer(vbOK);
        bool saved;
        {
            std::optional<test::FileSizeLimit> limit;
            if (!full)
                limit.emplace(old.size() + 16);
            saved = run();
        }
        QVERIFY(!saved);
        QVERIFY2(!SaidSaved(boxes), qPrintable(boxes.lastText()));
        QCOMPARE(!boxes.shown.isEmpty(), Tells(writer));
        QCOMPARE(test::ReadFile(path), old);
        QCOMPARE(Entries(folder), before);
        static_cast<void>(ReloadSettings());  // the settings given go, written where there is room
    }
};

QM_TEST_MAIN(tst_FullDisk)
#include "tst_FullDisk.moc"
