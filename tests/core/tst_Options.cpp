// The options dialog: loading from the options in force, the copy it edits, Apply, OK and Cancel,
// the pickers, the colour samples, the pages and the first-run question.
#include "core/OptionsTestSupport.h"

#include "editor/CodeWindowProbe.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentFiles.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/frmOptions.h"
#include "editor/frmDocument.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <Qsci/qsciscintilla.h>

using namespace qm;
using namespace qm::test;

namespace {
// Maps a stored colour key to the matching long member of Options and returns a reference into
// CurrentOptions, so a data row can name a colour by its settings key and the test can both read
// the colour in force and compare it after Apply. The name must be one of the ten keys in the
// table.
long& ColorGlobal(const QString& name)
{
    // Built once, on the first call, from pointers to members; each later call only looks up the
    // key.
    static const QHash<QString, long Options::*> colors = {
        {"TextColor", &Options::TextColor},           {"TextBackColor", &Options::TextBackColor},
        {"CommentColor", &Options::CommentColor},     {"CommentBackColor", &Options::CommentBackColor},
        {"HighlightColor", &Options::HighlightColor}, {"KeywordColor", &Options::KeywordColor},
        {"QuoteColor", &Options::QuoteColor},         {"BranchColor", &Options::BranchColor},
        {"HandleColor", &Options::HandleColor},       {"NumberColor", &Options::NumberColor}};
    return CurrentOptions.*colors.value(name);
}

// Works like ColorGlobal, but for the five path options, so pathPickers can clear a path before
// opening the dialog and check it after Apply.
QString& PathGlobal(const QString& name)
{
    static const QHash<QString, QString Options::*> paths = {{"EvPath", &Options::EvPath},
                                                            {"EvRuntimePath", &Options::EvRuntimePath},
                                                            {"EvHelpPath", &Options::EvHelpPath},
                                                            {"EvTessaformPath", &Options::EvTessaformPath},
                                                            {"OptionalHelpPath", &Options::OptionalHelpPath}};
    return CurrentOptions.*paths.value(name);
}

// Reads the label's background (Window role) or its text colour (WindowText role) and converts it
// with RGBOf into the same long form the Options colours use. This is why the result can be
// compared directly with CurrentOptions members and RGBValue results.
long LabelColor(const QLabel* label, bool back)
{
    return RGBOf(label->palette().color(back ? QPalette::Window : QPalette::WindowText));
}

// The exact text expected in the first-run box, with CRLF line breaks and trailing blanks kept.
// firstRunQuestion compares it whole, so any change of wording or spacing must be made here as
// well.
const QString kWelcome = "Welcome to Quillmere.\r\n\r\nSince this is the first time you've used this program,\r\n"
                         "would you like to view the Options Dialog to set up your \r\nworking environment? \r\n\r\n"
                         "Click 'yes' to view the Options Dialog and 'no' to start\r\nthe program with the default "
                         "options.";
} // namespace

// Each private slot is one test. init resets the options before each test, and cleanup deletes any
// dialog still open and closes every code window. Most tests open the dialog with Open, act on its
// controls, press Apply or close it, and then compare CurrentOptions and the stored settings.
class tst_Options : public QObject {
    Q_OBJECT
    QTemporaryDir data;
    // A QPointer, so it becomes null once the dialog deletes itself after OK, Cancel or close.
    // Tests wait on dlg.isNull(), and cleanup's delete is harmless when it is already null.
    QPointer<frmOptions> dlg;

    // Builds the dialog over MainForm and shows it modeless. Because of WA_DeleteOnClose, closing
    // it destroys it, and only then does dlg turn null. Each call replaces what dlg tracks.
    frmOptions* Open()
    {
        dlg = new frmOptions(*MainForm, MainForm);
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        dlg->show();
        return dlg;
    }
    template <typename T>
    T* Find(const QString& name) const
    {
        // Searches all of the dialog's descendants by objectName. qFatal aborts the whole run
        // rather than failing one test, because the callers would otherwise use a null pointer.
        T* w = dlg->findChild<T*>(name);
        if (!w)
            qFatal("no control %s", qPrintable(name));
        return w;
    }
    // The one page in place and enabled (the others out of sight and disabled); -1 otherwise.
    int ShownPage() const
    {
        // A page counts as in place when x >= 0 and it is enabled, and as away when its right edge
        // is left of 0 and it is disabled. For example, with pages at x 0, -9000, -9000 and -9000
        // and only the first enabled, the result is 0. Any page that is both or neither, or a
        // second page in place, gives -1.
        int shown = -1;
        for (int n = 0; n < dlg->picOptions.size(); ++n) {
            const QWidget* page = dlg->picOptions[n];
            const bool inPlace = page->x() >= 0 && page->isEnabled();
            const bool away = page->x() + page->width() < 0 && !page->isEnabled();
            if (inPlace == away || (inPlace && shown != -1))
                return -1;
            if (inPlace)
                shown = n;
        }
        return shown;
    }
    // A store as on the first run.
    static void ForgetSettings()
    {
        // The store is reloaded before its file is deleted. A QVERIFY failing here returns only
        // from this helper, so the test that called it goes on running.
        const QString file = SettingsFilePath(AppTitle);
        QVERIFY(ReloadSettings());
        QFile::remove(file);
    }
    // The settings file as it stands on disk.
    static QByteArray StoreBytes() { return test::ReadFile(SettingsFilePath(AppTitle)); }
    // The comment text lives in comments.txt in the temporary data folder: the dialog's comment
    // box shows it, and Apply writes it.
    QString CommentsFile() const { return data.filePath("comments.txt"); }
    QByteArray CommentsBytes() const { return test::ReadFile(CommentsFile()); }
    // As with ForgetSettings, a failed write returns only from this helper.
    void WriteComments(const QByteArray& bytes) { QVERIFY(test::WriteFile(CommentsFile(), bytes)); }

private slots:
    // The main window is shown once for the whole run, with the temporary folder as its data path.
    void initTestCase() { ShowMainWindow(data.path()); }
    void init()
    {
        // Removing the comments file means every test starts without one; the "no file" row of
        // commentsFile depends on this.
        ResetOptions(data.path());
        QFile::remove(CommentsFile());
    }
    void cleanup()
    {
        // QuitQuery is the switch behind the save-question box. It is turned off before the code
        // windows are closed so that closing them asks nothing.
        delete dlg;
        CurrentOptions.QuitQuery = false;
        MainForm->WindowArea().closeAllSubWindows();
    }

    // Sets options away from what ResetOptions gives, then checks that every box, sample and
    // caption shows them. Line numbers and indent guides are not set here, so they show the reset
    // values.
    void loadShowsTheOptions()
    {
        CurrentOptions.FontName = "DejaVu Sans Mono";
        CurrentOptions.FontHeight = 14;
        CurrentOptions.FontBold = true;
        CurrentOptions.TabSize = 8;
        CurrentOptions.SyntaxColor = 0;
        CurrentOptions.QuitQuery = false;
        CurrentOptions.AutoIndent = CurrentOptions.HighlightOn = false;
        CurrentOptions.AddComments = CurrentOptions.UpdateSave = true;
        CurrentOptions.EvPath = data.filePath("zudadiv.exe");
        WriteComments("' by me\r\n' today\r\n");
        Open();
        QCOMPARE(dlg->windowTitle(), QString("Options"));
        QCOMPARE(dlg->txtFontName->text(), QString("DejaVu Sans Mono"));
        // The font size text carries a leading blank, as " 14", and the later tests expect the
        // same form.
        QCOMPARE(dlg->txtFontSize->text(), QString(" 14"));
        QVERIFY(dlg->chkBold->isChecked());
        QCOMPARE(dlg->lblSample[0]->font().pointSize(), 14);
        QVERIFY(dlg->lblSample[1]->font().bold());
        QCOMPARE(dlg->txtTabSize->text(), QString("8"));
        QVERIFY(dlg->optColorOff->isChecked());
        QVERIFY(!dlg->chkQuery->isChecked());
        QVERIFY(!dlg->chkIndent->isChecked());
        QVERIFY(!dlg->chkHighlight->isChecked());
        QVERIFY(dlg->chkLinenums->isChecked());
        QVERIFY(dlg->chkIndentGuides->isChecked());
        QVERIFY(dlg->chkComments->isChecked());
        QVERIFY(dlg->chkUpdateSave->isChecked());
        QCOMPARE(dlg->txtEvexe->text(), CurrentOptions.EvPath);
        // The optional help path left by ResetOptions is shown as the words "no path".
        QCOMPARE(dlg->txtOptionalHelp->text(), QString("no path"));
        // CRLF line ends on disk become LF in the box, and the final line end is dropped.
        QCOMPARE(dlg->txtComments->toPlainText(), QString("' by me\n' today"));
        QCOMPARE(LabelColor(dlg->lblKeywords, false), CurrentOptions.KeywordColor);
        QCOMPARE(LabelColor(dlg->lblKeywords, true), CurrentOptions.TextBackColor);
        QCOMPARE(LabelColor(dlg->lblHighlight, true), CurrentOptions.HighlightColor);
        // The wrapped caption belongs to the save question's box.
        dlg->tbsOptions->setCurrentIndex(3);
        auto* caption = Find<QLabel>("chkQueryCaption");
        QVERIFY(caption->text().startsWith("Query programmer to save unsaved work"));
        QTest::mouseClick(caption, Qt::LeftButton);
        QVERIFY(dlg->chkQuery->isChecked());
    }

    // A switch the settings hold as neither 1 nor 0 selects neither button, and Apply keeps it.
    void syntaxColourNeitherOnNorOff()
    {
        // A value other than 1 or 0 selects neither radio button. Apply must then leave the value
        // untouched rather than turn it into 0.
        CurrentOptions.SyntaxColor = -3;
        Open();
        QVERIFY(!dlg->optColorOn->isChecked());
        QVERIFY(!dlg->optColorOff->isChecked());
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(CurrentOptions.SyntaxColor, -3);
        QCOMPARE(StoredSetting("SyntaxColor"), QString("-3"));
        // Page 2 holds the colour controls. Choosing On there and applying replaces -3 with 1.
        dlg->tbsOptions->setCurrentIndex(2);
        QTest::mouseClick(dlg->optColorOn, Qt::LeftButton);
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(CurrentOptions.SyntaxColor, 1);
    }

    void startUpChoices_data()
    {
        // The first two columns give the start-up switches in force. The other four give the
        // expected state of the two boxes: choosing the last file disables the new-file box, and
        // the reverse is also true.
        QTest::addColumn<bool>("openFile");
        QTest::addColumn<bool>("newFile");
        QTest::addColumn<bool>("fileChecked");
        QTest::addColumn<bool>("fileEnabled");
        QTest::addColumn<bool>("newChecked");
        QTest::addColumn<bool>("newEnabled");
        QTest::newRow("neither") << false << false << false << true << false << true;
        QTest::newRow("last file") << true << false << true << true << false << false;
        QTest::newRow("new file") << false << true << false << false << true << true;
        QTest::newRow("both: only the last file stays") << true << true << true << true << false << false;
    }
    void startUpChoices()
    {
        // In the "both" row, opening the dialog alone clears NewFileOn in CurrentOptions, with no
        // Apply.
        QFETCH(bool, openFile);
        QFETCH(bool, newFile);
        CurrentOptions.OpenFileOn = openFile;
        CurrentOptions.NewFileOn = newFile;
        Open();
        QTEST(dlg->chkFile->isChecked(), "fileChecked");
        QTEST(dlg->chkFile->isEnabled(), "fileEnabled");
        QTEST(dlg->chkNew->isChecked(), "newChecked");
        QTEST(dlg->chkNew->isEnabled(), "newEnabled");
        // With the last file chosen, opening the dialog turns the new file off in force as well.
        QCOMPARE(CurrentOptions.NewFileOn, newFile && !openFile);
        QCOMPARE(CurrentOptions.OpenFileOn, openFile);
    }

    // Each start-up box disables the other while it is checked and enables it again when
    // unchecked. Apply then commits the one left checked.
    void startUpChoicesExcludeEachOther()
    {
        Open();
        QTest::mouseClick(dlg->chkFile, Qt::LeftButton);
        QVERIFY(!dlg->chkNew->isEnabled());
        QTest::mouseClick(dlg->chkFile, Qt::LeftButton);
        QVERIFY(dlg->chkNew->isEnabled());
        QTest::mouseClick(dlg->chkNew, Qt::LeftButton);
        QVERIFY(!dlg->chkFile->isEnabled());
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QVERIFY(CurrentOptions.NewFileOn);
        QVERIFY(!CurrentOptions.OpenFileOn);
    }

    void tabSizeBox_data()
    {
        // The box keeps values from 1 to 12. Typed text goes through the box key by key, while
        // pasted text is set whole. For example, typing "1" and then "3" gives 13, above the top,
        // so 12 is shown. "2.5" and "3.5" round half to even, to 2 and 4.
        QTest::addColumn<QString>("input");
        QTest::addColumn<bool>("typed");  // typed key by key, else pasted whole
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("committed");
        QTest::newRow("zero") << "0" << true << "1" << 1;
        QTest::newRow("minus") << "-" << true << "1" << 1;
        QTest::newRow("letter") << "a" << true << "1" << 1;
        QTest::newRow("thirteen") << "13" << true << "12" << 12;
        QTest::newRow("digit then letter") << "7x" << true << "7" << 7;
        QTest::newRow("half rounds to even, down") << "2.5" << false << "2" << 2;
        QTest::newRow("half rounds to even, up") << "3.5" << false << "4" << 4;
        QTest::newRow("leading blank") << " 6" << false << "6" << 6;
        QTest::newRow("huge") << "99999999999" << false << "12" << 12;
        // The box may be left empty, but Apply commits 1, and the box still shows nothing
        // afterwards.
        QTest::newRow("cleared: stays empty, Apply takes 1") << "" << false << "" << 1;
    }
    void tabSizeBox()
    {
        QFETCH(QString, input);
        QFETCH(bool, typed);
        QFETCH(QString, shown);
        Open();
        QCOMPARE(dlg->txtTabSize->text(), QString("4"));
        // The box is cleared first, so typed keys start from nothing rather than from the loaded
        // "4".
        dlg->txtTabSize->clear();
        if (typed)
            QTest::keyClicks(dlg->txtTabSize, input);
        else
            dlg->txtTabSize->setText(input);
        QCOMPARE(dlg->txtTabSize->text(), shown);
        // Editing the box leaves the tab size in force at 4 until Apply.
        QCOMPARE(CurrentOptions.TabSize, 4);
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QTEST(CurrentOptions.TabSize, "committed");
        QCOMPARE(dlg->txtTabSize->text(), shown);
    }

    void fontChoiceStartsFromTheCommittedFont()
    {
        // The scripted picker answers in order: a choice, a cancel (nullopt), and a second choice.
        // Each time, it records the font and flags it was opened with.
        ScriptedFontDialog fonts;
        fonts.answers << FontChoice{"DejaVu Sans Mono", 9.75, true} << std::nullopt << FontChoice{"DejaVu Sans", 15.5, false};
        Open();
        QTest::mouseClick(dlg->cmdFont, Qt::LeftButton);
        // The picker starts from the committed font (Courier New, 12, not bold), not from anything
        // chosen earlier in the dialog.
        QCOMPARE(fonts.shown.last().font.name, QString("Courier New"));
        QCOMPARE(fonts.shown.last().font.size, 12.0);
        QCOMPARE(fonts.shown.last().font.bold, false);
        QCOMPARE(fonts.shown.last().flags, CF_SCREENFONTS);
        QCOMPARE(dlg->txtFontName->text(), QString("DejaVu Sans Mono"));
        // 9.75 points is shown rounded, as " 10".
        QCOMPARE(dlg->txtFontSize->text(), QString(" 10"));
        QVERIFY(dlg->chkBold->isChecked());

        // Cancel brings back the committed font, not the one chosen before.
        QTest::mouseClick(dlg->cmdFont, Qt::LeftButton);
        QCOMPARE(fonts.shown.last().font.name, QString("Courier New"));
        QCOMPARE(dlg->txtFontName->text(), QString("Courier New"));
        QCOMPARE(dlg->txtFontSize->text(), QString(" 12"));
        QVERIFY(!dlg->chkBold->isChecked());

        QTest::mouseClick(dlg->cmdFont, Qt::LeftButton);
        // A choice stays inside the dialog until Apply.
        QCOMPARE(CurrentOptions.FontName, QString("Courier New"));
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(CurrentOptions.FontName, QString("DejaVu Sans"));
        // 15.5 is committed as 16, and the stored text keeps the leading blank, as " 16".
        QCOMPARE(CurrentOptions.FontHeight, 16);
        QCOMPARE(CurrentOptions.FontBold, false);
        QCOMPARE(StoredSetting("FontHeight"), QString(" 16"));
    }

    void colourSamples_data()
    {
        // takers lists which label colours take the chosen colour. The text background feeds seven
        // samples' backgrounds. The comment foreground and background are each mirrored on both
        // comment labels.
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("global");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QStringList>("takers");  // the samples' colours that take the choice
        QTest::newRow("text") << "lblTextColor" << "TextColor" << false
                              << QStringList{"lblTextColor.fore", "lblTextBackgroundColor.fore"};
        QTest::newRow("text back") << "lblTextBackgroundColor" << "TextBackColor" << true
                                   << QStringList{"lblTextBackgroundColor.back", "lblBranch.back", "lblKeywords.back",
                                                  "lblQuote.back", "lblHandle.back", "lblTextColor.back",
                                                  "lblNumber.back"};
        QTest::newRow("comment") << "lblComments" << "CommentColor" << false
                                 << QStringList{"lblComments.fore", "lblCommentback.fore"};
        QTest::newRow("comment back") << "lblCommentback" << "CommentBackColor" << true
                                      << QStringList{"lblCommentback.back", "lblComments.back"};
        QTest::newRow("highlight") << "lblHighlight" << "HighlightColor" << true << QStringList{"lblHighlight.back"};
        QTest::newRow("keyword") << "lblKeywords" << "KeywordColor" << false << QStringList{"lblKeywords.fore"};
        QTest::newRow("quote") << "lblQuote" << "QuoteColor" << false << QStringList{"lblQuote.fore"};
        QTest::newRow("branch") << "lblBranch" << "BranchColor" << false << QStringList{"lblBranch.fore"};
        QTest::newRow("handle") << "lblHandle" << "HandleColor" << false << QStringList{"lblHandle.fore"};
        QTest::newRow("number") << "lblNumber" << "NumberColor" << false << QStringList{"lblNumber.fore"};
    }
    void colourSamples()
    {
        QFETCH(QString, label);
        QFETCH(QString, global);
        QFETCH(bool, back);
        QFETCH(QStringList, takers);
        // The colour in force before the dialog opens. The picker must open with it, and it must
        // stay in force until Apply.
        const long before = ColorGlobal(global);
        const long chosen = RGBValue(18, 52, 86);
        ScriptedColorDialog colors;
        // The scripted picker first returns the chosen colour, then cancels.
        colors.answers << chosen << std::nullopt;
        Open();
        dlg->tbsOptions->setCurrentIndex(2);
        const QStringList samples = {"lblTextColor", "lblTextBackgroundColor", "lblComments", "lblCommentback",
                                     "lblHighlight", "lblKeywords", "lblQuote", "lblBranch", "lblHandle", "lblNumber"};
        // Records all 20 colours shown (ten labels, each with .fore and .back) before the click,
        // keyed "label.fore" or "label.back", so any change outside takers can be caught.
        QMap<QString, long> shown;
        for (const QString& name : samples)
            for (const bool b : {false, true})
                shown[name + (b ? ".back" : ".fore")] = LabelColor(Find<QLabel>(name), b);
        auto* sample = Find<QLabel>(label);
        QTest::mouseClick(sample, Qt::LeftButton);
        QCOMPARE(colors.shown.size(), 1);
        QCOMPARE(colors.shown[0].color, before);
        QCOMPARE(colors.shown[0].title, QString("Color Previewer"));
        QCOMPARE(colors.shown[0].flags, CC_RGBINIT | CC_FULLOPEN);
        // The sample and those that mirror it take the colour; every other colour shown stays.
        for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
            // The key splits into the label name and its part. Comparing pairs puts the key into a
            // failure message.
            const QStringList part = it.key().split('.');
            QCOMPARE(qMakePair(it.key(), LabelColor(Find<QLabel>(part[0]), part[1] == "back")),
                     qMakePair(it.key(), takers.contains(it.key()) ? chosen : it.value()));
        }
        // Choosing a colour changes only the dialog's copy; the colour in force is unchanged.
        QCOMPARE(ColorGlobal(global), before);

        // Cancel keeps the sample's colour.
        QTest::mouseClick(sample, Qt::LeftButton);
        // The second picker opens with the colour chosen in the dialog, not the committed one. Its
        // cancel leaves the sample as chosen.
        QCOMPARE(colors.shown[1].color, chosen);
        QCOMPARE(LabelColor(sample, back), chosen);

        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(ColorGlobal(global), chosen);
        // The stored value is the colour's long form written as a decimal number.
        QCOMPARE(StoredSetting(global), QString::number(chosen));
    }

    void restoreDefaultColorsSetsTheColoursInForce()
    {
        // The colours are flushed to the store, and a code window opens with them, so the test can
        // show that the default colours change neither.
        CurrentOptions.CommentColor = RGBValue(255, 0, 0);
        CurrentOptions.KeywordColor = 1;
        QVERIFY(FlushSettings());
        MainForm->Windows().Open();
        frmDocument* doc = MainForm->ActiveDocument();
        ScriptedColorDialog colors;
        colors.answers << RGBValue(9, 9, 9);
        Open();
        // The store is snapshotted after the dialog opens, so only what the box does is measured.
        const QByteArray storeBefore = StoreBytes();
        QCOMPARE(LabelColor(dlg->lblComments, false), RGBValue(255, 0, 0));
        dlg->tbsOptions->setCurrentIndex(2);
        QTest::mouseClick(dlg->chkDefaultColors, Qt::LeftButton);
        // The defaults shown are (0,100,0) for comments and (0,0,200) for keywords.
        QCOMPARE(LabelColor(dlg->lblComments, false), RGBValue(0, 100, 0));
        QCOMPARE(LabelColor(dlg->lblKeywords, false), RGBValue(0, 0, 200));
        // The colours in force change at once; nothing is written and no window recoloured.
        QCOMPARE(CurrentOptions.CommentColor, RGBValue(0, 100, 0));
        QCOMPARE(CurrentOptions.KeywordColor, RGBValue(0, 0, 200));
        QCOMPARE(StoreBytes(), storeBefore);
        // Style 1 of the code view still has the old comment colour, red.
        QCOMPARE(Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 1UL), RGBValue(255, 0, 0));
        // Clearing the box restores them again; its state means nothing.
        QTest::mouseClick(dlg->lblKeywords, Qt::LeftButton);
        QCOMPARE(LabelColor(dlg->lblKeywords, false), RGBValue(9, 9, 9));
        QCOMPARE(CurrentOptions.KeywordColor, RGBValue(0, 0, 200));
        // A second click unchecks the box, yet it still restores the defaults over the (9,9,9)
        // sample.
        QTest::mouseClick(dlg->chkDefaultColors, Qt::LeftButton);
        QCOMPARE(LabelColor(dlg->lblKeywords, false), RGBValue(0, 0, 200));
        // Cancel keeps the defaults, which the next save of the settings writes.
        QTest::mouseClick(dlg->cmdCancel, Qt::LeftButton);
        // WA_DeleteOnClose destroys the dialog later, so the test waits for the pointer to clear.
        QTRY_VERIFY(dlg.isNull());
        QCOMPARE(CurrentOptions.CommentColor, RGBValue(0, 100, 0));
        QCOMPARE(CurrentOptions.KeywordColor, RGBValue(0, 0, 200));
        // Writing the settings now stores the defaults, even though the dialog was cancelled.
        QVERIFY(SaveSettings());
        QCOMPARE(StoredSetting("CommentColor"), QString::number(RGBValue(0, 100, 0)));
    }

    void applyRecoloursOpenCodeWindows()
    {
        // Two code windows are opened and the first is closed, so Apply must recolour the one
        // still open without touching the closed one.
        MainForm->Windows().Open();
        QPointer<frmDocument> closed = MainForm->ActiveDocument();
        MainForm->Windows().Open();
        frmDocument* doc = MainForm->ActiveDocument();
        QVERIFY(closed && doc && closed != doc);
        QVERIFY(closed->close());
        // The closed window may have been destroyed or only hidden.
        QTRY_VERIFY(closed.isNull() || !closed->isVisible());

        ScriptedColorDialog colors;
        const long keyword = RGBValue(1, 2, 3);
        colors.answers << keyword;
        Open();
        dlg->tbsOptions->setCurrentIndex(2);
        // (1,2,3) goes to the keyword sample on page 2. Then, on page 0, line numbers are switched
        // off.
        QTest::mouseClick(dlg->lblKeywords, Qt::LeftButton);
        dlg->tbsOptions->setCurrentIndex(0);
        QTest::mouseClick(dlg->chkLinenums, Qt::LeftButton);
        // Before Apply, the code view's margin 0 still shows line numbers.
        QVERIFY(Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL) > 0);
        CodeDocuments& documents = MainForm->Windows().Documents();
        const QString lastFolder = documents.LastFolder();
        // A marker folder set on the documents shows that Apply stores the last folder with the
        // other settings. The real folder is put back afterwards.
        documents.SetLastFolder("/applied/");  // stored with the other settings
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        documents.SetLastFolder(lastFolder);

        // Apply commits without closing the dialog.
        QVERIFY(dlg->isVisible());
        QCOMPARE(CurrentOptions.LineNums, false);
        // Both the main view and the split view take the new keyword colour as style 3's
        // foreground.
        for (QsciScintilla* view : {Probe(doc).sci(), Probe(doc).sciSplit()})
            QCOMPARE(view->SendScintilla(QsciScintillaBase::SCI_STYLEGETFORE, 3UL), keyword);
        QCOMPARE(Probe(doc).sci()->SendScintilla(QsciScintillaBase::SCI_GETMARGINWIDTHN, 0UL), 0L);
        QCOMPARE(StoredSetting("LineNums"), QString("False"));
        QCOMPARE(StoredSetting("KeywordColor"), QString::number(keyword));
        QCOMPARE(StoredSetting("LastDir"), QString("/applied/"));
    }

    void pathPickers_data()
    {
        // Each row gives a browse button, its box, the option key, the filter expected in the file
        // dialog, and the message shown when nothing has been chosen. The icon is 0 for four
        // pickers and vbCritical for the optional help.
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("global");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("missing");
        QTest::addColumn<int>("icon");
        QTest::addColumn<bool>("quietOnCancel");  // Cancel keeps a chosen path without a message
        // This suffix, beginning with two blanks, ends the message of each of the four pickers
        // other than the optional help.
        const QString specify = "  Be sure to specify the path to Razoraz EVOZE in Options!";
        QTest::newRow("interpreter") << "cmdEvexe" << "txtEvexe" << "EvPath" << "Razoraz EVOZE |zudadiv.exe;*.exe;"
                                     << "Razoraz EVOZE was not found." + specify << 0 << true;
        QTest::newRow("runtime") << "cmdEvRuntime" << "txtEvRuntime" << "EvRuntimePath" << "Runtime Engine |run.exe;*.exe;"
                                 << "Razoraz EVOZE Runtime Engine was not found." + specify << 0 << true;
        QTest::newRow("help") << "cmdEvHelp" << "txtEvHelp" << "EvHelpPath"
                              << "Razoraz EVOZE Help|zudadiv.hlp;*.hlp;*.chm;"
                              << "Razoraz EVOZE help was not found." + specify << 0 << true;
        QTest::newRow("tessaform") << "cmdEvTessaform" << "txtEvTessaform" << "EvTessaformPath"
                                   << "Tessaform (*.bas)(*.bak)(*.tkn)|*.tkn;*.bak;*.bas"
                                   << "Tessaform was not found." + specify << 0 << true;
        QTest::newRow("optional help") << "cmdOptionalHelp" << "txtOptionalHelp" << "OptionalHelpPath"
                                       << "Programming Help|*.hlp;*.chm;" << "The chosen Helpfile was not found."
                                       << int(vbCritical) << false;
    }
    void pathPickers()
    {
        // Runs three browses in turn: a cancel with nothing chosen, a choice, and a cancel with a
        // choice. Between them it checks the messages, the box text and the file dialog request.
        QFETCH(QString, button);
        QFETCH(QString, box);
        QFETCH(QString, global);
        QFETCH(QString, filter);
        QFETCH(QString, missing);
        QFETCH(int, icon);
        QFETCH(bool, quietOnCancel);
        const QString file = data.filePath("chosen.chm");
        // An empty file is created so the chosen path exists; Apply takes only existing files.
        QFile(file).open(QIODevice::WriteOnly);
        // The path in force is cleared, so the first cancel finds nothing chosen and shows the
        // message.
        PathGlobal(global) = QString();
        ScriptedFileDialog files;
        ScriptedMsgBox boxes;
        Open();
        dlg->tbsOptions->setCurrentIndex(1);
        auto* browse = Find<QPushButton>(button);
        auto* shown = Find<QLineEdit>(box);

        // An empty answer stands for Cancel in the scripted file dialog.
        files.answer(QString());
        QTest::mouseClick(browse, Qt::LeftButton);
        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].text, missing);
        QCOMPARE(boxes.shown[0].icon(), icon);
        QCOMPARE(boxes.shown[0].title, AppTitle);
        QCOMPARE(shown->text(), QString());

        files.answer(file);
        QTest::mouseClick(browse, Qt::LeftButton);
        // files.shown[1] is the second request; the first, cancelled browse was files.shown[0].
        QCOMPARE(files.shown[1].title, QString("Open"));
        QCOMPARE(files.shown[1].filter, filter);
        QCOMPARE(files.shown[1].kind, FileDialogRequest::Open);
        QCOMPARE(shown->text(), file);

        files.answer(QString());
        QTest::mouseClick(browse, Qt::LeftButton);
        // On the third browse, four pickers open the file dialog with the chosen path and stay
        // silent on Cancel. The optional help opens it empty and shows its message again. Either
        // way, the box keeps the path.
        QCOMPARE(files.shown[2].fileName, quietOnCancel ? file : QString());
        QCOMPARE(boxes.shown.size(), quietOnCancel ? 1 : 2);
        QCOMPARE(shown->text(), file);

        // A chosen path reaches the options and the store only through Apply.
        QCOMPARE(PathGlobal(global), QString());
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(PathGlobal(global), file);
        QCOMPARE(StoredSetting(global), file);
    }

    void applyTakesOnlyExistingFiles_data()
    {
        // Only an existing regular file is taken. A folder, a missing file or the literal "no
        // path" leaves EvPath at old.exe, though the box shows what was chosen.
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a file") << "new.exe" << true;
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("a missing file") << "gone.exe" << false;
        QTest::newRow("no path") << "no path" << false;
    }
    void applyTakesOnlyExistingFiles()
    {
        QFETCH(QString, chosen);
        QFETCH(bool, taken);
        QFile(data.filePath("old.exe")).open(QIODevice::WriteOnly);
        QFile(data.filePath("new.exe")).open(QIODevice::WriteOnly);
        QDir(data.path()).mkdir("folder");
        // "no path" is used as it stands, not joined to the data folder.
        const QString path = chosen == "no path" ? chosen : data.filePath(chosen);
        CurrentOptions.EvPath = data.filePath("old.exe");
        ScriptedFileDialog files;
        files.answer(path);
        Open();
        dlg->tbsOptions->setCurrentIndex(1);
        QTest::mouseClick(dlg->cmdEvexe, Qt::LeftButton);
        QCOMPARE(dlg->txtEvexe->text(), path);
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(CurrentOptions.EvPath, taken ? path : data.filePath("old.exe"));
    }

    void commentsFile_data()
    {
        // Apply writes each line of the box ending in CRLF, including the last one. A null text
        // leaves the box as loaded, while an empty text clears it.
        QTest::addColumn<bool>("fileBefore");
        QTest::addColumn<QString>("text");  // null: left as loaded
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("two lines") << true << "' first\n' second" << QByteArray("' first\r\n' second\r\n");
        // é is written as the single byte 0xE9, not as two UTF-8 bytes.
        QTest::newRow("accented") << true << "' caf\u00e9" << QByteArray("' caf\xe9\r\n");
        // An emptied box leaves the file as it was.
        QTest::newRow("emptied: file kept") << true << "" << QByteArray("' old\r\n");
        QTest::newRow("no file: the default text is written") << false << QString()
                                                               << QByteArray("'no programmer's comments on file\r\n");
    }
    void commentsFile()
    {
        QFETCH(bool, fileBefore);
        QFETCH(QString, text);
        if (fileBefore)
            WriteComments("' old\r\n");
        Open();
        // A null QString and an empty one are told apart here, so "emptied" really clears the box.
        if (!text.isNull())
            dlg->txtComments->setPlainText(text);
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QTEST(CommentsBytes(), "bytes");
    }

    void pagesAndCtrlTab()
    {
        Open();
        // Page widgets are named in the form "picOptions(n)".
        QCOMPARE(dlg->picOptions[3]->objectName(), QString("picOptions(3)"));
        QCOMPARE(ShownPage(), 0);
        // The click lands at the centre of tab 3's rectangle, as a user's would.
        QTest::mouseClick(dlg->tbsOptions, Qt::LeftButton, {}, dlg->tbsOptions->tabRect(3).center());
        QCOMPARE(ShownPage(), 3);
        QCOMPARE(dlg->tbsOptions->tabToolTip(3), QString("Customize Options"));

        // From the last page to the first, once, whatever control has the focus.
        dlg->txtComments->setFocus();
        QTest::keyClick(dlg->txtComments, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(ShownPage(), 0);
        dlg->txtTabSize->setFocus();
        // Ctrl+Shift with Backtab or Tab must not move the page; it stays on 0.
        QTest::keyClick(dlg->txtTabSize, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(dlg->txtTabSize, Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
        // Lets any queued page switch run before the check, so a wrong move would show.
        QCoreApplication::processEvents();
        QCOMPARE(ShownPage(), 0);
        QTest::keyClick(dlg->txtTabSize, Qt::Key_Tab, Qt::ControlModifier);
        QTRY_COMPARE(ShownPage(), 1);
        // A further pass of events must not take Ctrl+Tab a second step beyond page 1.
        QCoreApplication::processEvents();
        QCOMPARE(ShownPage(), 1);
    }

    void closing_data()
    {
        // Only OK applies. Cancel, Escape and the close box all discard the dialog's edits.
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("applied");
        QTest::newRow("OK") << "cmdOK" << true;
        QTest::newRow("Cancel") << "cmdCancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close box") << "close" << false;
    }
    void closing()
    {
        QFETCH(QString, how);
        QFETCH(bool, applied);
        // The comment colour is set to red and flushed, so restoring the defaults makes a change
        // that is visible in the comparison.
        CurrentOptions.CommentColor = RGBValue(255, 0, 0);
        QVERIFY(FlushSettings());
        // A copy of every option, later compared whole with operator==.
        const Options before = CurrentOptions;
        const QByteArray storeBefore = StoreBytes();
        ScriptedColorDialog colors;
        colors.answers << RGBValue(9, 9, 9);
        ScriptedFontDialog fonts;
        fonts.answers << FontChoice{"DejaVu Sans", 20, true};
        Open();
        QTest::mouseClick(dlg->chkLinenums, Qt::LeftButton);
        QTest::mouseClick(dlg->cmdFont, Qt::LeftButton);
        dlg->txtTabSize->setText("9");
        dlg->tbsOptions->setCurrentIndex(2);
        // The defaults are restored before the keyword is picked, so the keyword's (9,9,9)
        // survives in the dialog.
        QTest::mouseClick(dlg->chkDefaultColors, Qt::LeftButton);
        QTest::mouseClick(dlg->lblKeywords, Qt::LeftButton);
        QTest::mouseClick(dlg->optColorOff, Qt::LeftButton);
        dlg->tbsOptions->setCurrentIndex(3);
        // This click turns AddComments on, as the expected options below show.
        QTest::mouseClick(dlg->chkComments, Qt::LeftButton);
        // Nothing reaches the options or the store before Apply or OK but the restored colours.
        Options restored = before;
        // The restored defaults are the only thing in force before Apply. The store is still
        // unchanged, because restoring writes nothing.
        SetDefaultColors(restored);
        QCOMPARE(CurrentOptions, restored);
        QCOMPARE(StoreBytes(), storeBefore);
        if (how == "escape")
            QTest::keyClick(dlg, Qt::Key_Escape);
        else if (how == "close")
            dlg->close();
        else
            QTest::mouseClick(Find<QPushButton>(how), Qt::LeftButton);
        // Every way of closing destroys the dialog.
        QTRY_VERIFY(dlg.isNull());
        if (!applied) {
            QCOMPARE(CurrentOptions, restored);
            QCOMPARE(StoreBytes(), storeBefore);
            return;
        }
        // The options as OK commits them: the defaults, then the keyword chosen after them, with
        // syntax colouring off.
        Options expected = before;
        expected.LineNums = false;
        expected.FontName = "DejaVu Sans";
        expected.FontHeight = 20;
        expected.FontBold = true;
        expected.TabSize = 9;
        SetDefaultColors(expected);
        expected.KeywordColor = RGBValue(9, 9, 9);
        expected.SyntaxColor = 0;
        expected.AddComments = true;
        QCOMPARE(CurrentOptions, expected);
        QCOMPARE(StoredSetting("LineNums"), QString("False"));
        QCOMPARE(StoredSetting("KeywordColor"), QString::number(RGBValue(9, 9, 9)));
    }

    // Apply saves every setting, the toolbars' as they show among them, not only what the dialog edits.
    void applySavesTheToolbarSwitches()
    {
        // Starts from a first-run store, so the toolbar keys are written only by this Apply.
        // Triggering the menu action flips the top toolbar, and a second trigger puts it back.
        ForgetSettings();
        MainForm->Action("mnuOptionsToolbar")->trigger();
        const bool toolbarOn = MainForm->ToolbarOn();
        Open();
        QTest::mouseClick(dlg->cmdApply, Qt::LeftButton);
        QCOMPARE(StoredSetting("TopToolbarOn"), BooleanText(toolbarOn));
        // The side toolbar's switch comes from the palette's state, as the main window shows it.
        QCOMPARE(StoredSetting("SideToolbarOn"), BooleanText(MainForm->findChild<DesignerCommands*>()->PaletteOn()));
        MainForm->Action("mnuOptionsToolbar")->trigger();
    }

    void enterPressesNothing()
    {
        // After line numbers are unchecked, Return must neither close the dialog nor apply.
        // LineNums stays true.
        Open();
        QTest::mouseClick(dlg->chkLinenums, Qt::LeftButton);
        QTest::keyClick(dlg, Qt::Key_Return);
        QVERIFY(dlg && dlg->isVisible());
        QCOMPARE(CurrentOptions.LineNums, true);
    }

    void preferencesOpenOneModelessDialog()
    {
        // Collects every visible options dialog among the top-level widgets.
        const auto openDialogs = [] {
            QList<frmOptions*> found;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* o = qobject_cast<frmOptions*>(w); o && o->isVisible())
                    found << o;
            return found;
        };
        MainForm->Action("mnuShowOptions")->trigger();
        QCOMPARE(openDialogs().size(), 1);
        frmOptions* first = openDialogs().first();
        QVERIFY(!first->isModal());
        QCOMPARE(first->parentWidget(), MainForm);
        // A second trigger of the menu, and one of the toolbar item, bring back the same dialog
        // rather than a second one.
        MainForm->Action("mnuShowOptions")->trigger();
        MainForm->ToolbarItem("Options")->trigger();
        QCOMPARE(openDialogs(), QList<frmOptions*>{first});
        // Handing the dialog to dlg lets cleanup delete it.
        dlg = first;
    }

    void firstRunQuestion()
    {
        // With no store, the welcome question appears. Answering No starts the program without the
        // dialog.
        ForgetSettings();
        {
            ScriptedMsgBox boxes;
            boxes.answer(vbNo);
            AskFirstRun(*MainForm);
            QCOMPARE(boxes.shown.size(), 1);
            QCOMPARE(boxes.shown[0].text, kWelcome);
            QCOMPARE(boxes.shown[0].title, QString("Welcome!"));
            QCOMPARE(boxes.shown[0].style, vbQuestion | vbYesNo);
            // Asked once only, also in later runs.
            QVERIFY(ReloadSettings());
            AskFirstRun(*MainForm);
            QCOMPARE(boxes.shown.size(), 1);
        }
        // The store is forgotten again, so the question comes back for the Yes case.
        ForgetSettings();
        ScriptedMsgBox boxes;
        boxes.answer(vbYes);
        QString seen;
        QWidget* owner = nullptr;
        // The hook sees the next modal widget, records its name and owner, and rejects it so that
        // AskFirstRun can return.
        OnNextModal([&](QWidget* modal) {
            seen = modal->objectName();
            owner = modal->parentWidget();
            static_cast<QDialog*>(modal)->reject();
        });
        AskFirstRun(*MainForm);
        QCOMPARE(seen, QString("frmOptions"));
        QCOMPARE(owner, MainForm);
        // No message box appeared beyond the one that was scripted.
        QVERIFY(boxes.unexpected.isEmpty());
    }
};

QM_TEST_MAIN(tst_Options)
#include "tst_Options.moc"
