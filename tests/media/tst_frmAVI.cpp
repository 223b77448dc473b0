// The AVI maker: the list's one-format rule, the dialogs it shows, and films written from the list
// and read back through the demuxer, also when a listed bitmap has gone.
#include "AviProbe.h"
#include "MediaTestSupport.h"
#include "TestEnv.h"
#include "media/frmAVI.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmapCache>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardPaths>

using namespace qm;

class tst_frmAVI : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    QString Bitmap(const QString& name, int width, int height, int seed = 0)
    {
        const QString path = m_dir.filePath(name);
        test::WriteBmp24(path, width, height, seed);
        return path;
    }
    // Adds the bitmaps through the Add button; returns the dialogs shown.
    static QVector<FileDialogRequest> Add(frmAVI& form, const QStringList& paths)
    {
        test::ScriptedFileDialog dialogs;
        for (const QString& path : paths) {
            dialogs.answer(path);
            form.cmdFileOpen->click();
        }
        return dialogs.shown;
    }
    static std::unique_ptr<frmAVI> Maker(std::optional<AviCompressor> compressor = AviCompressor::Uncompressed)
    {
        auto form = std::make_unique<frmAVI>();
        form->chooseCompressor = [compressor](QWidget*) { return compressor; };
        return form;
    }
    static QStringList Entries(const QListWidget* list)
    {
        QStringList entries;
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
        return entries;
    }

private slots:
    void theListHoldsOneSizeAndDepth()
    {
        auto form = Maker();
        QVERIFY(!form->cmdWriteAVI->isEnabled() && !form->cmdClearList->isEnabled());
        const QString first = Bitmap("a.bmp", 8, 6);
        const QString wider = Bitmap("wide.bmp", 9, 6);
        const QString deeper = m_dir.filePath("deep.bmp");
        QVERIFY(test::WriteBmp8(deeper, 8, 6));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        const QVector<FileDialogRequest> dialogs = Add(*form, {first, wider, deeper, first});
        QCOMPARE(Entries(form->lstDIBList), QStringList({first, first}));
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.lastText(), QStringLiteral("Chosen bitmap file is a different format!"));
        QCOMPARE(boxes.shown[0].icon(), int(vbInformation));
        QVERIFY(form->cmdWriteAVI->isEnabled() && form->cmdClearList->isEnabled());
        QCOMPARE(dialogs[0].title, QStringLiteral("Choose BMP file to add to video stream"));
        QCOMPARE(dialogs[1].initialDir, first);  // the last dialog's choice

        form->cmdClearList->click();
        QVERIFY(Entries(form->lstDIBList).isEmpty());
        QVERIFY(!form->cmdWriteAVI->isEnabled());
        Add(*form, {wider});
        QCOMPARE(Entries(form->lstDIBList), QStringList{wider});
    }

    // The Add dialog opens where the last one ended, with its name box empty every time, also in
    // a maker opened anew: Open at once adds nothing twice.
    void theAddDialogStartsWithAnEmptyName()
    {
        const QString chosen = Bitmap("named.bmp", 8, 6);
        SetFileDialogResponder({});  // the real dialog
        const auto scripted = qScopeGuard([] { test::FailUnscriptedFileDialog(); });
        QStringList names;
        QStringList folders;
        for (int round = 0; round < 3; ++round) {
            auto form = Maker();
            for (int add = 0; add < (round == 0 ? 2 : 1); ++add) {
                const bool choose = round == 0 && add == 0;
                test::OnModal<QFileDialog>([&](QFileDialog* dialog) {
                    names << dialog->findChild<QLineEdit*>("fileNameEdit")->text();
                    folders << dialog->directory().absolutePath();
                    if (choose) {
                        // Typed into the name box: a selection made in code races the dialog's
                        // folder listing, which may put its first entry there as it comes.
                        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(chosen);
                        static_cast<QDialog*>(dialog)->accept();
                    } else {
                        dialog->reject();
                    }
                });
                form->cmdFileOpen->click();
            }
            if (round == 0)
                QCOMPARE(Entries(form->lstDIBList), QStringList{chosen});
        }
        QCOMPARE(names, QStringList({"", "", "", ""}));
        QCOMPARE(folders.mid(1), QStringList(3, QFileInfo(chosen).absolutePath()));
    }

    // An 8-bit list makes a film of 8-bit frames: its stream format is the first bitmap's
    // information header with its colour table, each frame its bitmap's pixel block as it is, and
    // the suggested buffer the bitmap's image size.
    void anEightBitListKeepsItsColourTable()
    {
        auto form = Maker();
        QStringList frames;
        for (int i = 0; i < 2; ++i) {
            frames << m_dir.filePath(QStringLiteral("eight%1.bmp").arg(i));
            QVERIFY(test::WriteBmp8(frames.last(), 40, 30));
        }
        Add(*form, frames);
        const QString film = m_dir.filePath("eight.avi");
        test::ScriptedFileDialog dialogs;
        dialogs.answer(film);
        form->cmdWriteAVI->click();
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Finished!"));
        const QByteArray bitmap = test::ReadFile(frames[0]);
        const quint32 bitsAt = qFromLittleEndian<quint32>(bitmap.constData() + 10);
        const QByteArray format = bitmap.mid(14, bitsAt - 14);
        QCOMPARE(format.size(), 40 + 1024);
        QCOMPARE(test::AviChunk(film, "strf"), format);
        QCOMPARE(qFromLittleEndian<quint32>(test::AviChunk(film, "strh").constData() + 36), 1200u);
        const test::AviFacts facts = test::ProbeAvi(film);
        QCOMPARE(facts.frames.size(), 2);
        for (const QByteArray& frame : facts.frames)
            QCOMPARE(frame, bitmap.mid(bitsAt));
    }

    void writesOneKeyFramePerBitmap()
    {
        auto form = Maker();
        form->show();
        QStringList frames;
        for (int i = 0; i < 3; ++i)
            frames << Bitmap(QStringLiteral("frame%1.bmp").arg(i), 8, 6, i);
        Add(*form, frames);
        form->txtFPS->setText("12.5");
        const QString film = m_dir.filePath("film.avi");
        for (int round = 0; round < 2; ++round) {  // the same list writes a second whole film
            QFile::remove(film);
            test::ScriptedFileDialog dialogs;
            dialogs.answer(film);
            form->cmdWriteAVI->click();
            QCOMPARE(dialogs.shown[0].fileName, QStringLiteral("MyAVI.avi"));
            QCOMPARE(dialogs.shown[0].title, QStringLiteral("Choose a filename to save AVI to..."));
            QCOMPARE(dialogs.shown[0].defaultExt, QStringLiteral("avi"));
            QCOMPARE(dialogs.shown[0].owner, quintptr(form->winId()));
            QCOMPARE(dialogs.shown[0].initialDir, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
            QCOMPARE(form->lblStatus->text(), QStringLiteral("Finished!"));
            QCOMPARE(form->lstDIBList->currentRow(), 2);
            const test::AviFacts facts = test::ProbeAvi(film);
            QCOMPARE(facts.frames.size(), 3);
            QCOMPARE(facts.declaredFrames, 3);
            QCOMPARE(av_q2d(facts.rate), 12.0);
            QCOMPARE(facts.frames[2], test::Pixels24(8, 6, 2));
        }
    }

    // Writing a film reads each listed bitmap once: the preview shows the frame already read.
    void eachBitmapIsReadOnce()
    {
        const auto bytesRead = [] {
            QFile io("/proc/self/io");
            io.open(QIODevice::ReadOnly);
            for (const QByteArray& line : io.readAll().split('\n'))
                if (line.startsWith("rchar:"))
                    return line.mid(6).trimmed().toLongLong();
            return -1LL;
        };
        auto form = Maker();
        form->show();
        QStringList frames;
        qint64 listed = 0;
        for (int i = 0; i < 3; ++i) {
            frames << Bitmap(QStringLiteral("once%1.bmp").arg(i), 320, 240, i);
            listed += QFileInfo(frames.last()).size();
        }
        Add(*form, frames);
        const auto write = [&form, this] {
            test::ScriptedFileDialog dialogs;
            dialogs.answer(m_dir.filePath("once.avi"));
            form->cmdWriteAVI->click();
        };
        write();  // the film encoder's library is loaded by the first film
        QPixmapCache::clear();  // as when the list holds more pictures than the cache
        const qint64 before = bytesRead();
        write();
        const qint64 read = bytesRead() - before;
        QCOMPARE(form->lblStatus->text(), QStringLiteral("Finished!"));
        QVERIFY2(before >= 0 && read >= listed && read < listed + listed / 6,  // not one read twice
                 qPrintable(QStringLiteral("%1 bytes read for %2 listed").arg(read).arg(listed)));
        QCOMPARE(form->imgPreview->pixmap().size(), form->imgPreview->contentsRect().size());
    }

    void cancellingLeavesNoFilm_data()
    {
        QTest::addColumn<bool>("cancelSave");
        QTest::newRow("save dialog") << true;
        QTest::newRow("compressor choice") << false;
    }
    void cancellingLeavesNoFilm()
    {
        QFETCH(bool, cancelSave);
        auto form = Maker(std::nullopt);
        Add(*form, {Bitmap("a.bmp", 8, 6)});
        test::ScriptedFileDialog dialogs;
        dialogs.answer(cancelSave ? QString() : m_dir.filePath("cancelled.avi"));
        form->cmdWriteAVI->click();
        QVERIFY(!QFileInfo::exists(m_dir.filePath("cancelled.avi")));
        QCOMPARE(form->lblStatus->text(), QStringLiteral("AVI Status"));
    }

    // A listed bitmap that has gone by the time the film is written stops the film: its reader
    // names it and no film is left, not even a partial one.
    void aVanishedBitmapStopsTheFilm_data()
    {
        QTest::addColumn<int>("gone");
        QTest::addColumn<QString>("last");
        QTest::newRow("first") << 0 << "Could not load first bitmap file in list!";
        QTest::newRow("second") << 1 << "There was an error writing the file.";
    }
    void aVanishedBitmapStopsTheFilm()
    {
        QFETCH(int, gone);
        QFETCH(QString, last);
        QTemporaryDir out;
        auto form = Maker();
        const QStringList frames = {Bitmap("v0.bmp", 8, 6, 0), Bitmap("v1.bmp", 8, 6, 1), Bitmap("v2.bmp", 8, 6, 2)};
        Add(*form, frames);
        QFile::remove(frames[gone]);
        test::ScriptedFileDialog dialogs;
        dialogs.answer(out.filePath("film.avi"));
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        form->cmdWriteAVI->click();
        QCOMPARE(boxes.shown.size(), 2);
        QCOMPARE(boxes.shown[0].text, "File does not exist:\r\n" + frames[gone]);
        QCOMPARE(boxes.shown[1].text, last);
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
    }
};

QM_TEST_MAIN(tst_frmAVI)
#include "tst_frmAVI.moc"
