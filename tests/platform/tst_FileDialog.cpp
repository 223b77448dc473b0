// Every filter the program's file dialogs use, turned into the dialog's name filters: the dialog
// shows each by its description alone, and the patterns it reads from them are working globs that
// find the files they are meant for; and the files a dialog's answer names.
#include "TestEnv.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace qm;

namespace {
const QChar Nul(0);

// A name filter as the toolkit's own dialog takes it apart: the text before its last brackets,
// which it shows, and the space-separated patterns in them.
QRegularExpressionMatch DialogParts(const QString& nameFilter)
{
    static const QRegularExpression last(
        QStringLiteral("^(.*)\\(([a-zA-Z0-9_.,*? +;#\\-\\[\\]@\\{\\}/!<>\\$%&=^~:\\|]*)\\)$"));
    return last.match(nameFilter);
}
QStringList DialogPatterns(const QString& nameFilter)
{
    const QRegularExpressionMatch m = DialogParts(nameFilter);
    return m.hasMatch() ? m.captured(2).split(' ', Qt::SkipEmptyParts) : QStringList{nameFilter};
}

bool Matches(const QString& pattern, const QString& name)
{
    const QRegularExpression glob(QRegularExpression::wildcardToRegularExpression(pattern),
                                  QRegularExpression::CaseInsensitiveOption);
    return glob.match(name).hasMatch();
}
} // namespace

class tst_FileDialog : public QObject {
    Q_OBJECT

private slots:
    void filtersGiveWorkingPatterns_data()
    {
        QTest::addColumn<QString>("filter");
        // For each description and pattern pair, the names it is meant to find, one for each of
        // its patterns.
        QTest::addColumn<QStringList>("samples");
        const QStringList bas{"prog.bas"}, bmp{"pic.BMP"}, all{"launcher"};
        auto row = [](const char* name, const QString& filter, const QStringList& samples) {
            QTest::newRow(name) << filter << samples;
        };
        row("close question", "VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)", {"prog.bas a.bak"});
        row("save as", "VUVAR code (*.bas),(*.bak)|*.bas;*.bak|All Files (*.*)| *.*", {"a.bas a.BAK", "README"});
        row("open code", "VUVAR Code (*.bas)(*.eva)(*.bak)|*.BAS;*.EVA;*.BAK", {"a.bas b.eva c.bak"});
        row("insert file", "VUVAR code |*.bas;*.bak;*.rtf;", {"a.bas a.bak notes.rtf"});
        row("snippet", "Snippet Files (*.snip)|*.snip", {"loop.snip"});
        row("interpreter", "Razoraz EVOZE |zudadiv.exe;*.exe;|All Files|*", {"ZUDADIV.EXE other.exe", "launcher"});
        row("runtime, finder", "Runtime Engine (run.exe))|*.EXE;RUN.EXE|All Files|*", {"x.exe run.exe", "run"});
        row("runtime, options", "Runtime Engine |run.exe;*.exe;|All Files|*", {"run.exe x.exe", "run"});
        row("tessaform, finder", "Tessaform |*tf*.bas;*.bas;*.bak|All Files|*", {"mytf1.bas a.bas a.bak", "tf"});
        row("tessaform, options", "Tessaform (*.bas)(*.bak)(*.tkn)|*.tkn;*.bak;*.bas|All Files|*",
            {"a.tkn a.bak a.bas", "tf"});
        row("help, finder", "Programming Help|*.hlp;", {"lang.hlp"});
        row("help, options", "Programming Help|*.hlp;*.chm;", {"lang.hlp lang.chm"});
        row("user program", "Executables (*.exe)|*.EXE|All Files (*)|*", {"tool.exe", "tool"});
        row("run TKN", "EVOZE Token (*.tkn)|*.tkn", {"game.tkn"});
        row("choose TKN", "Razoraz EVOZE TKN (*.tkn)|*.tkn", {"game.TKN"});
        row("open GUI form", "Gui Form (*.evf)|*.EVF", {"main.evf"});
        row("save GUI form", "Gui Form (*.evf)|*.evf", {"main.EVF"});
        row("control picture", "Bitmap Files |*.bmp;*.bmp;", {"pic.bmp pic.bmp"});
        row("toolbar images", QString("Images (*.bmp)(*.ico)") + Nul + "*.BMP;*.ICO" + Nul, {"a.bmp b.ico"});
        row("toolbar save", "Bitmap (*.bmp)|*.bmp", bmp);
        row("bitmap previewer", "Image Files |*.bmp;*.jpg;*.gif;*.emf;*.wmf;", {"a.bmp b.jpg c.gif d.emf e.wmf"});
        row("mask open", QString("Sprite Image (*.bmp)") + Nul + "*.BMP" + Nul, bmp);
        row("mask save", "Bitmap |*.bmp", bmp);
        row("icon open", QString("Icons (*.ico)(*.icl)(*.exe)(*.dll)") + Nul + "*.ICO;*.ICL;*.EXE;*.DLL" + Nul,
            {"a.ico b.icl c.exe d.dll"});
        row("icon image", QString("Images (*.bmp)") + Nul + "*.BMP;*.JPG;*.WMF;" + Nul, {"a.bmp b.jpg c.wmf"});
        row("icon save", "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp", {"a.ico", "a.bmp"});
        row("icon in engine", "Runtime engine|*.exe", {"game.exe"});
        row("game script", "Game Quillmere Script (*.gqs)|*.GQS", {"level.gqs"});
        row("game program", "VUVAR Code (*.bas)|*.BAS", bas);
        row("sprite", "Bitmaps (*.bmp)|*.BMP", bmp);
        row("media open", QString("Media Files") + Nul + "*.MID;*.AVI;*.MPG;*.MPEG;*.MP3" + Nul,
            {"a.mid b.avi c.mpg d.mpeg e.mp3"});
        row("media save MIDI", "MIDI Files (*.mid)| *.mid", {"a.mid"});
        row("media save AVI", "AVI Files (*.avi)| *.avi", {"a.avi"});
        row("media save film", "Movie Files (*.mpg)| *.mpg", {"a.mpg"});
        row("media save music", "Music Files (*.mp3)| *.mp3", {"a.mp3"});
        row("wave save", "Wav file (*.wav)|*.wav", {"a.wav"});
        row("wave save MIDI", "MIDI file (*.mid)|*.mid", {"a.mid"});
        row("wave save other", "All files (*.*)|*.*", all);
        row("AVI bitmaps", QString("BMP Files") + Nul + "*.bmp" + Nul + "DIB Files" + Nul + "*.dib", {"a.bmp", "a.dib"});
        row("AVI save", "AVI Files|*.avi", {"film.avi"});
    }
    void filtersGiveWorkingPatterns()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, samples);
        const QStringList nameFilters = QtNameFilters(filter);
        const QStringList pairs = QString(filter).replace(Nul, '|').split('|');
        QCOMPARE(nameFilters.size(), samples.size());
        for (qsizetype i = 0; i < nameFilters.size(); ++i) {
            // The dialog shows the description, the text before the "|", and nothing more.
            QCOMPARE(DialogParts(nameFilters[i]).captured(1).trimmed(), pairs[2 * i].trimmed());
            const QStringList patterns = DialogPatterns(nameFilters[i]);
            const QStringList names = samples[i].split(' ');
            QVERIFY2(!patterns.isEmpty(), qPrintable(nameFilters[i]));
            for (const QString& pattern : patterns) {
                QVERIFY2(!pattern.contains('(') && !pattern.contains(')'), qPrintable(nameFilters[i]));
                QVERIFY2(std::any_of(names.begin(), names.end(), [&](const QString& n) { return Matches(pattern, n); }),
                         qPrintable(pattern + " finds none of " + samples[i]));
            }
            for (const QString& name : names)
                QVERIFY2(std::any_of(patterns.begin(), patterns.end(), [&](const QString& p) { return Matches(p, name); }),
                         qPrintable(nameFilters[i] + " does not find " + name));
        }
    }

    // The real dialog shows each filter by its description, the text before its "|", and tells
    // which one the name was chosen under.
    void dialogShowsEachFilterByItsDescription_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("snippet") << "Snippet Files (*.snip)|*.snip" << QStringList{"Snippet Files (*.snip)"};
        QTest::newRow("close question") << "VUVAR Code (*.bas)(*.bak)|*.bas;(*.bak)"
                                        << QStringList{"VUVAR Code (*.bas)(*.bak)"};
        QTest::newRow("save as") << "VUVAR code (*.bas),(*.bak)|*.bas;*.bak|All Files (*.*)| *.*"
                                 << QStringList{"VUVAR code (*.bas),(*.bak)", "All Files (*.*)"};
        QTest::newRow("NUL separators") << QString("BMP Files") + Nul + "*.bmp" + Nul + "DIB Files" + Nul + "*.dib"
                                        << QStringList{"BMP Files", "DIB Files"};
    }
    void dialogShowsEachFilterByItsDescription()
    {
        QFETCH(QString, filter);
        QFETCH(QStringList, shown);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        FileDialogRequest request = SaveFileRequest("Save As", filter, folder.path());
        request.filterIndex = int(shown.size());
        QStringList items;
        QString current;
        test::OnModal<QFileDialog>([&](QFileDialog* d) {
            const auto* types = d->findChild<QComboBox*>("fileTypeCombo");
            for (int i = 0; i < types->count(); ++i)
                items << types->itemText(i);
            current = types->currentText();
            // Typed into the name box: selectFile races the dialog's folder listing offscreen.
            d->findChild<QLineEdit*>("fileNameEdit")->setText("chosen");
            static_cast<QDialog*>(d)->accept();  // the dialog's own, which checks the name
        });
        SetFileDialogResponder({});  // the real dialog
        const FileDialogAnswer answer = AskFileDialog(request);
        test::FailUnscriptedFileDialog();
        QCOMPARE(items, shown);
        QCOMPARE(current, shown.last());
        QCOMPARE(answer.path, folder.filePath("chosen"));
        QCOMPARE(answer.filterIndex, int(shown.size()));
    }

    // The dialog tells a file's type by its name, never by reading it: a read of some files (of
    // /proc, say) waits for ever.
    void filesAreNotReadForTheirType()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(test::WriteFile(folder.filePath("noname"), "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n"));
        QString shown;
        test::OnModal<QFileDialog>([&](QFileDialog* d) {
            auto* model = d->findChild<QFileSystemModel*>();
            QVERIFY(model);
            const QModelIndex file = model->index(folder.filePath("noname"));
            QTRY_VERIFY(!model->type(file).isEmpty());
            shown = model->type(file);
            // The system's own files as a user's typing lists them: the dialog stays answering.
            if (QFileInfo::exists("/proc/version")) {
                d->findChild<QLineEdit*>("fileNameEdit")->setText("/proc/");
                const QModelIndex version = model->index("/proc/version");
                QTRY_VERIFY(!model->type(version).isEmpty());
            }
            static_cast<QDialog*>(d)->reject();
        });
        SetFileDialogResponder({});  // the real dialog
        static_cast<void>(AskFileDialog(OpenFileRequest("Open", "All Files|*.*", folder.path())));  // cancelled
        test::FailUnscriptedFileDialog();
        QCOMPARE(shown, QMimeDatabase().mimeTypeForFile("noname", QMimeDatabase::MatchExtension).comment());
        QVERIFY(shown != QMimeDatabase().mimeTypeForFile(folder.filePath("noname")).comment());
    }

    // Several names are the dialog's folder's files, wherever the process's working folder is;
    // one path stays as it came.
    void chosenFilesLieInTheDialogsFolder()
    {
        QTemporaryDir process, chosen;
        QVERIFY(process.isValid() && chosen.isValid());
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(process.path()));
        const QStringList several = ChosenFiles(chosen.path() + Nul + "a.bmp" + Nul + "b c.BMP");
        const QStringList one = ChosenFiles(chosen.filePath("d.bmp"));
        QVERIFY(QDir::setCurrent(started));
        QCOMPARE(several, (QStringList{chosen.filePath("a.bmp"), chosen.filePath("b c.BMP")}));
        QCOMPARE(one, QStringList{chosen.filePath("d.bmp")});
    }
};

QM_TEST_MAIN(tst_FileDialog)
#include "tst_FileDialog.moc"
