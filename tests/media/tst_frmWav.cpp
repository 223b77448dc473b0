// The sound previewer: choosing and playing files through the device seam, stopping, and saving
// copies.
#include "MediaTestSupport.h"
#include "TestEnv.h"
#include "media/PlaybackDevice.h"
#include "media/frmWav.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>

using namespace qm;

// m_status gathers each text the form passes to its status callback; it is cleared whenever a form
// is made, so a test sees only its own form's reports.
class tst_frmWav : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QStringList m_status;

    std::unique_ptr<frmWav> Open()
    {
        m_status.clear();
        // The form opens on m_dir, whose files are made once in initTestCase.
        return std::make_unique<frmWav>(m_dir.path(), [this](const QString& text) { m_status << text; });
    }
    static void Click(QListWidget* list, const QString& text)
    {
        // MatchEndsWith finds the entry whatever comes before the name in its text; the item is
        // made current before the mouse click at the centre of its rectangle, on the viewport,
        // where clicks on list items arrive.
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchEndsWith);
        QVERIFY(!found.isEmpty());
        list->setCurrentItem(found[0]);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found[0]).center());
    }

private slots:
    void initTestCase()
    {
        // The files are made once for every test and each holds "RIFF"; sub/deep.mid gives the
        // folder list a second entry and stays out of the top folder's file list.
        for (const char* name : {"tone.WAV", "song.mid", "notes.txt", "sub/deep.mid"}) {
            QDir(m_dir.path()).mkpath("sub");
            QVERIFY(test::WriteFile(m_dir.filePath(name), "RIFF"));
        }
    }

    void listsWaveAndMidiFiles()
    {
        auto form = Open();
        QStringList names;
        for (int i = 0; i < form->Fil->count(); ++i)
            names << form->Fil->item(i)->text();
        // Only wave and MIDI files are listed, in name order, and the capital extension of
        // tone.WAV still counts; notes.txt is left out.
        QCOMPARE(names, QStringList({"song.mid", "tone.WAV"}));
        // Each folder entry keeps its absolute path under Qt::UserRole, and the opened folder is
        // the highlighted one.
        QCOMPARE(form->Dir1->currentItem()->data(Qt::UserRole).toString(), QDir(m_dir.path()).absolutePath());
    }

    void clickingAFilePlaysIt_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("device");
        QTest::newRow("wave in capitals") << "tone.WAV" << "waveaudio";
        QTest::newRow("midi") << "song.mid" << "sequencer";
    }
    void clickingAFilePlaysIt()
    {
        QFETCH(QString, file);
        QFETCH(QString, device);
        test::InstalledRecorder recorder;
        auto form = Open();
        form->show();
        Click(form->Fil, file);
        QCOMPARE(form->Text1->text(), file);
        const QString path = QDir(m_dir.path()).filePath(file);
        // A click closes all twice before it opens the file by its full path and plays it, and the
        // status line gets that path once.
        QCOMPARE(recorder->calls, QStringList({"close all", "close all", "open " + device + " " + path, "play"}));
        QCOMPARE(m_status, QStringList{path});
    }

    // A typed name plays in the highlighted folder, even one not opened, joined to it by a
    // separator whatever the folder ends in; anything but a wave file goes to the MIDI sequencer.
    // The device's refusal (here of a file that is not there) passes without a word, and the
    // status line still shows the path.
    void aTypedNamePlaysInTheHighlightedFolder_data()
    {
        QTest::addColumn<bool>("atPlay");
        QTest::addColumn<QString>("folder");  // the folder list's entry highlighted
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        // The expected path always joins folder and name with one added "/", so the root gives
        // "//notes.txt" and a name starting with "/" gives a doubled separator.
        const QString sub = QDir(m_dir.path()).absoluteFilePath("sub");
        QTest::newRow("open refused") << false << sub << "notes.txt" << sub + "/notes.txt";
        QTest::newRow("play refused") << true << sub << "notes.txt" << sub + "/notes.txt";
        QTest::newRow("root") << false << "/" << "notes.txt" << "//notes.txt";
        QTest::newRow("typed name starting with a separator") << false << sub << "/notes.txt" << sub + "//notes.txt";
    }
    void aTypedNamePlaysInTheHighlightedFolder()
    {
        QFETCH(bool, atPlay);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, path);
        test::InstalledRecorder recorder;
        (atPlay ? recorder->refusePlay : recorder->refuseOpen) = "The file does not exist";
        // No answers are scripted, since no box should be shown.
        test::ScriptedMsgBox boxes;
        auto form = Open();
        form->show();
        QListWidgetItem* entry = nullptr;
        for (int row = 0; row < form->Dir1->count(); ++row)
            if (form->Dir1->item(row)->data(Qt::UserRole).toString() == folder)
                entry = form->Dir1->item(row);
        QVERIFY(entry);
        form->Dir1->setCurrentItem(entry);
        // Highlighting a folder does not reload the file list, which still holds the two files of
        // the opened folder.
        QCOMPARE(form->Fil->count(), 2);  // the file list still shows the open folder
        form->Text1->setText(name);
        form->Text1->setFocus();
        QTest::keyClick(form->Text1, Qt::Key_Return);
        QVERIFY(recorder->calls.contains("open sequencer " + path));
        // After either refusal the device is closed again.
        QCOMPARE(recorder->calls.last(), QStringLiteral("close all"));
        QCOMPARE(boxes.shown.size(), 0);
        QCOMPARE(m_status, QStringList{path});
    }

    // Without the player's library the window cannot play at all, and says so.
    void aPlayerThatCannotLoadIsReported()
    {
        // The device is loaded from a library name that does not load, and the scope guard removes
        // it after the test, even if a check fails.
        SetMediaDevice(LoadPlaybackDevice(QStringLiteral("qm_nothing")));
        const auto uninstall = qScopeGuard([] { SetMediaDevice(nullptr); });
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        auto form = Open();
        form->show();
        Click(form->Fil, "tone.WAV");
        QCOMPARE(boxes.lastText(), QStringLiteral("Error playing sound."));
        QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
    }

    void playAndSaveNeedAName_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("text");
        // Both buttons refuse while the name box is empty, with a warning icon and no device
        // command.
        QTest::newRow("play") << "cmdPlay" << "Please choose a music file from the file box!";
        QTest::newRow("save") << "cmdCopy" << "No file is chosen!";
    }
    void playAndSaveNeedAName()
    {
        QFETCH(QString, button);
        QFETCH(QString, text);
        test::InstalledRecorder recorder;
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        auto form = Open();
        form->findChild<QPushButton*>(button)->click();
        QCOMPARE(boxes.lastText(), text);
        QCOMPARE(boxes.shown[0].icon(), int(vbExclamation));
        QVERIFY(recorder->calls.isEmpty());
    }

    void stopAndCloseCloseTheDevice()
    {
        test::InstalledRecorder recorder;
        auto form = Open();
        form->show();
        form->cmdStop->click();
        // Stop and the Escape key each close every device, and Escape also hides the window.
        QCOMPARE(recorder->calls, QStringList{"close all"});
        QTest::keyClick(form.get(), Qt::Key_Escape);
        QCOMPARE(recorder->calls, QStringList({"close all", "close all"}));
        QVERIFY(!form->isVisible());
    }

    void saveAsOffersAFilterByKind_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("filter");
        QTest::newRow("wave") << "tone.WAV" << "Wav file (*.wav)|*.wav";
        QTest::newRow("midi") << "song.mid" << "MIDI file (*.mid)|*.mid";
        // The filter follows the extension regardless of case, so ".midi" still gets the MIDI
        // filter while ".rmi" gets all files.
        QTest::newRow("long midi ending") << "song.midi" << "MIDI file (*.mid)|*.mid";
        QTest::newRow("other") << "song.rmi" << "All files (*.*)|*.*";
    }
    void saveAsOffersAFilterByKind()
    {
        QFETCH(QString, name);
        QFETCH(QString, filter);
        test::ScriptedFileDialog dialogs;
        dialogs.answer("");  // cancelled: nothing happens, nothing is shown
        auto form = Open();
        form->Text1->setText(name);
        form->cmdCopy->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].filter, filter);
        QCOMPARE(dialogs.shown[0].title, QStringLiteral("Save As..."));
        // The dialog is asked to confirm before overwriting an existing file.
        QVERIFY(dialogs.shown[0].overwritePrompt);
    }

    void saveAsCopiesTheFile()
    {
        test::ScriptedFileDialog dialogs;
        const QString target = m_dir.filePath("copy.mid");
        dialogs.answer(target);
        auto form = Open();
        // The bare name is resolved in the opened folder, so song.mid is copied from m_dir to the
        // target.
        form->Text1->setText("song.mid");
        form->cmdCopy->click();
        QCOMPARE(test::ReadFile(target), QByteArray("RIFF"));
    }
};

QM_TEST_MAIN(tst_frmWav)
#include "tst_frmWav.moc"
