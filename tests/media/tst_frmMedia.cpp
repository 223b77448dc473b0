// The media previewer: opening files, the playing code and its regeneration, the clipboard,
// saving copies and the end-of-play watch, all through the device seam.
#include "MediaTestSupport.h"
#include "TestEnv.h"
#include "core/ToolWindows.h"
#include "media/MediaCode.h"
#include "media/frmMedia.h"

#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace qm;

// Each test drives a real frmMedia with its buttons and watches the device through a
// test::InstalledRecorder, whose `calls` list holds every device command as a string; scripted
// file dialogs and message boxes stand in for the user. The form is given `&QDir::currentPath` as
// the function that yields the current folder, and m_dir holds the sample files until the test
// object goes.
class tst_frmMedia : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Writes a small file with text that differs by name and is no real media, so only the name's
    // extension decides which device the previewer picks.
    QString Sample(const QString& name)
    {
        const QString path = m_dir.filePath(name);
        test::WriteFile(path, "MThd sample of " + name.toLatin1());
        return path;
    }
    // Opens `path` through the Open File button.
    static void OpenFile(frmMedia& form, const QString& path)
    {
        // One answer is scripted and one dialog is checked, so a second dialog from a single click
        // fails here; the filter is the pair of description and semicolon-separated patterns, each
        // ended by a NUL character.
        test::ScriptedFileDialog dialogs;
        dialogs.answer(path);
        form.cmdOpen->click();
        QCOMPARE(dialogs.shown.size(), 1);
        QCOMPARE(dialogs.shown[0].filter, QStringLiteral("Media Files") + QChar(0) + "*.MID;*.AVI;*.MPG;*.MPEG;*.MP3" + QChar(0));
    }

private slots:
    void openingAFilePlaysItAndShowsItsCode_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("device");
        // The point in the folder name and the extra point in the file name check that the kind
        // comes from the last extension only; the capital "MID" still maps to the sequencer.
        QTest::newRow("midi in a folder with a point") << "My.Music/song.final.MID" << "sequencer";
        QTest::newRow("avi") << "film.avi" << "avivideo";
        QTest::newRow("mp3") << "tune.mp3" << "mpegvideo";
    }
    void openingAFilePlaysItAndShowsItsCode()
    {
        QFETCH(QString, name);
        QFETCH(QString, device);
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        const QString path = Sample(name);
        OpenFile(form, path);
        QCOMPARE(form.lblFile->text(), path);
        // With the path box unchecked, the expected code names only the file, not its folder, and
        // takes its kind from MediaKind on the full path.
        QCOMPARE(form.CodeText(), *MediaPlayingCode(QFileInfo(path).fileName(), MediaKind(path)));
        QVERIFY(form.cmdPlay->isEnabled() && form.cmdStop->isEnabled() && form.cmdCopy->isEnabled());
        // The first two recorded calls, which come before the open, are skipped; the open names
        // the device and the full path, and play follows it at once.
        QCOMPARE(recorder->calls.mid(2), QStringList({"open " + device + " " + path, "play"}));
        // A running tmrPlay means the end-of-play watch was started by the open.
        QVERIFY(form.tmrPlay->isActive());
    }

    void includePathAndEditsRegenerateTheCode()
    {
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        const QString path = Sample("song.mid");
        OpenFile(form, path);
        // Clicking at x = 5, halfway down, lands on the box's indicator, so the tick comes from a
        // real click rather than from setChecked.
        QTest::mouseClick(form.chkPath, Qt::LeftButton, {}, QPoint(5, form.chkPath->height() / 2));
        QVERIFY(form.chkPath->isChecked());
        QCOMPARE(form.CodeText(), *MediaPlayingCode(path, "mid"));
        // An edit in the code box regenerates the code, so the typed "x" does not survive while a
        // file is open.
        form.txtCode->setFocus();
        QTest::keyClicks(form.txtCode, "x");
        QCOMPARE(form.CodeText(), *MediaPlayingCode(path, "mid"));

        const QString second = Sample("film.avi");  // a second file replaces the code
        OpenFile(form, second);
        QCOMPARE(form.CodeText(), *MediaPlayingCode(second, "avi"));
    }

    // A .wav file has no media kind here: the label, buttons and code stay as they were, and the
    // device gets no command at all.
    void anUnknownKindIsRefused()
    {
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        const QString before = form.CodeText();
        OpenFile(form, Sample("tone.wav"));
        QCOMPARE(form.lblFile->text(), QStringLiteral("No File"));
        QVERIFY(!form.cmdPlay->isEnabled() && !form.cmdStop->isEnabled() && !form.cmdCopy->isEnabled());
        QCOMPARE(form.CodeText(), before);
        QVERIFY(recorder->calls.isEmpty());
    }

    // A name of three characters or fewer opens nothing: the file already open stays. A longer one
    // is tried, and one of no media kind closes the open file.
    void aShortNameOpensNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("keepsTheOpenFile");
        QTest::newRow("two characters") << "ab" << true;
        QTest::newRow("three characters") << "abc" << true;
        QTest::newRow("four characters") << "abcd" << false;
    }
    // The current folder is switched to m_dir so that the bare name, which is opened as a relative
    // path, resolves to the sample; it is switched back before the checks.
    void aShortNameOpensNothing()
    {
        QFETCH(QString, name);
        QFETCH(bool, keepsTheOpenFile);
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        const QString path = Sample("song.mid");
        OpenFile(form, path);
        const QString folder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        Sample(name);
        OpenFile(form, name);
        QVERIFY(QDir::setCurrent(folder));
        // For "abcd" the name is tried, has no media kind, and so the open file is closed and the
        // label falls back to "No File".
        QCOMPARE(form.lblFile->text(), keepsTheOpenFile ? path : QStringLiteral("No File"));
        QCOMPARE(form.cmdPlay->isEnabled(), keepsTheOpenFile);
    }

    // With no file open the box keeps what is typed, and the clipboard gets whatever it holds.
    void copyCodePutsTheBoxOnTheClipboard()
    {
        // Each Copy click shows one box, so two answers are scripted; the first click copies the
        // box's starting text, the second what was typed into it.
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        boxes.answer(vbOK);
        form.cmdCode->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("Razoraz EVOZE code to play file will go here.\r\n"));
        form.txtCode->setPlainText("my own");
        form.cmdCode->click();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("my own"));
        QCOMPARE(boxes.lastText(), QStringLiteral("Code has been copied to the clipboard.  Please paste into your program."));
        // Icon 0 means the copy message is shown with no icon.
        QCOMPARE(boxes.shown[0].icon(), 0);
    }

    void saveFileAs_data()
    {
        QTest::addColumn<QString>("target");  // "" cancels; "missing/" puts it in a missing folder
        QTest::addColumn<QStringList>("texts");
        // In each row %1 is replaced by the chosen target and %2 by the source file; a cancelled
        // dialog reports an error rather than nothing.
        QTest::newRow("saved") << "copy.mid" << QStringList{"File has been saved as %1"};
        QTest::newRow("cancelled") << "" << QStringList{"Error saving file!"};
        QTest::newRow("copy fails") << "missing/copy.mid" << QStringList{"Error occurred copying file.\r\n%2"};
    }
    void saveFileAs()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, texts);
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        const QString source = Sample("song.mid");
        OpenFile(form, source);
        // An empty row gives a null answer, which the scripted dialog returns as a cancel.
        const QString chosen = target.isEmpty() ? QString() : m_dir.filePath(target);
        test::ScriptedFileDialog dialogs;
        dialogs.answer(chosen);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        form.cmdCopy->click();
        // The save dialog takes a pipe-separated filter, unlike the NUL-separated filter of the
        // Open dialog.
        QCOMPARE(dialogs.shown[0].filter, QStringLiteral("MIDI Files (*.mid)| *.mid"));
        QStringList shown;
        for (const MsgBoxCall& c : boxes.shown)
            shown << c.text;
        for (QString& text : texts)
            text = text.replace("%1", chosen).replace("%2", source);
        QCOMPARE(shown, texts);
        if (texts[0].startsWith("File has been saved"))
            QCOMPARE(QFileInfo(chosen).size(), QFileInfo(source).size());
    }

    // The window shows a refusal in its own words alone; an open another command ended shows nothing.
    void aRefusalIsShownInTheWindowsWords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("text");
        // The device's own refusal text never reaches the user; each media kind has its own fixed
        // message.
        QTest::newRow("avi") << "film.avi" << "no video device" << "Error playing AVI.";
        QTest::newRow("midi") << "song.mid" << "no video device" << "Error playing MIDI.";
        QTest::newRow("mpeg") << "clip.mpg" << "no video device" << "Error playing MPG.";
        // With no refusal and endOpen set, the open is ended by another command, and no box
        // appears.
        QTest::newRow("open ended") << "song.mid" << "" << "";
    }
    void aRefusalIsShownInTheWindowsWords()
    {
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        QFETCH(QString, text);
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        OpenFile(form, Sample(name));
        // The refusal is set only after the file is open, so the first open succeeds and only the
        // Play click meets it.
        recorder->refuseOpen = refusal;
        recorder->endOpen = refusal.isEmpty();
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        form.cmdPlay->click();
        QCOMPARE(boxes.shown.size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            QCOMPARE(boxes.lastText(), text);
            QCOMPARE(boxes.shown[0].icon(), int(vbCritical));
        }
        // A failed Play leaves the end-of-play watch off.
        QVERIFY(!form.tmrPlay->isActive());
    }

    // Closed while Play lets window events run (its Exit pressed meanwhile), the previewer plays
    // nothing and goes once Play has ended.
    void closedDuringPlayGoesAfterIt()
    {
        test::InstalledRecorder recorder;
        // The QPointer turns null once the form is deleted, and DeleteOnClose makes closing it
        // delete it.
        QPointer<frmMedia> form = new frmMedia(&QDir::currentPath);
        DeleteOnClose(form);
        form->show();
        OpenFile(*form, Sample("song.mid"));
        recorder->calls.clear();
        // The queued click of Exit runs only while Play lets window events run, so the form is
        // closed during Play.
        QMetaObject::invokeMethod(form->cmdExit, &QPushButton::click, Qt::QueuedConnection);
        form->cmdPlay->click();
        // Right after Play returns the form is hidden but still alive, because deleting it is put
        // off until Play has ended.
        QVERIFY(form);
        QVERIFY(!form->isVisible());
        QVERIFY2(!recorder->calls.contains("play"), qPrintable(recorder->calls.join(", ")));
        // QTRY_VERIFY lets the event loop run until the put-off deletion has happened.
        QTRY_VERIFY(!form);
    }

    void saveWithoutAFileSaysSo()
    {
        frmMedia form(&QDir::currentPath);
        test::ScriptedMsgBox boxes;
        boxes.answer(vbOK);
        // Copy is disabled while no file is open, so it is enabled by hand to reach the no-file
        // message.
        form.cmdCopy->setEnabled(true);
        form.cmdCopy->click();
        QCOMPARE(boxes.lastText(), QStringLiteral("No file to save!"));
    }

    // A device that does not know its length plays on until it reports the end.
    void theWatchClosesTheDeviceAtTheEnd()
    {
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        OpenFile(form, Sample("song.mid"));
        // While the recorder reports playing, the watch keeps running however long it polls.
        QTest::qWait(350);
        QVERIFY(form.tmrPlay->isActive());
        QCOMPARE(recorder->calls.last(), QStringLiteral("play"));
        // Once the recorder reports no longer playing, the watch closes every device and stops
        // itself within the second.
        recorder->playing = false;
        QTRY_VERIFY_WITH_TIMEOUT(!form.tmrPlay->isActive(), 1000);
        QCOMPARE(recorder->calls.last(), QStringLiteral("close all"));
    }

    void stopAndExitCloseTheDevice()
    {
        test::InstalledRecorder recorder;
        frmMedia form(&QDir::currentPath);
        form.show();
        OpenFile(form, Sample("song.mid"));
        // Stop closes every device and turns the watch off; a later Play sends play again, and
        // Exit closes the device and hides the window.
        form.cmdStop->click();
        QVERIFY(!form.tmrPlay->isActive());
        QCOMPARE(recorder->calls.last(), QStringLiteral("close all"));
        form.cmdPlay->click();
        QCOMPARE(recorder->calls.last(), QStringLiteral("play"));
        form.cmdExit->click();
        QVERIFY(!form.isVisible());
        QCOMPARE(recorder->calls.last(), QStringLiteral("close all"));
    }
};

QM_TEST_MAIN(tst_frmMedia)
#include "tst_frmMedia.moc"
