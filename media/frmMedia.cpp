/*
 * Runs the media previewer window. lblFile's text serves as the record of the open file: opening
 * puts the chosen path there, fills the code box from it through WriteCodeMedia, enables the file
 * buttons and starts playing. Play, stop and the 100 ms watch timer are handed to the modMedia
 * functions, which are chosen by the file's extension. Editing the code box or clicking the path
 * box regenerates the code from the open file, so the box keeps matching it. Saving copies the
 * file and confirms it only when the copy compares equal to the source.
 */
#include "media/frmMedia.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/Hourglass.h"
#include "core/ToolWindows.h"
#include "core/Twips.h"
#include "media/MediaCode.h"
#include "media/PlaybackDevice.h"
#include "media/frmAVI.h"
#include "media/modMedia.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace qm {

namespace {

// Compares the files byte for byte in 1 MiB chunks. The result is false if either file cannot be
// opened, if the sizes differ, or if any chunk differs. For example, two 3 MiB files take three
// reads each.
bool SameContent(const QString& a, const QString& b)
{
    QFile one(a), two(b);
    if (!one.open(QIODevice::ReadOnly) || !two.open(QIODevice::ReadOnly) || one.size() != two.size())
        return false;
    while (!one.atEnd())
        if (one.read(1 << 20) != two.read(1 << 20))
            return false;
    // Reads that both fail may return equal data, so errors on either file count against a match.
    return one.error() == QFile::NoError && two.error() == QFile::NoError;
}

} // namespace

frmMedia::frmMedia(std::function<QString()> currentFolder, QWidget* parent)
    // A dialog window, so the window manager keeps it above its owner and hides it with it.
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , currentFolder(std::move(currentFolder))
{
    InstallPlaybackDevice();
    setObjectName("frmMedia");
    setWindowTitle("Media Preview");
    setFixedSize(FormPixelsX(this, 6255), FormPixelsY(this, 3735));

    lblNow = MakeControl<QLabel>(this, "lblNow", "Now Playing:");
    QFont bold = lblNow->font();
    bold.setBold(true);
    lblNow->setFont(bold);
    PlaceTwips(lblNow, 120, 120);
    lblFile = MakeControl<QLabel>(this, "lblFile", "No MIDI File or AVI File Selected");
    lblFile->setWordWrap(true);
    lblFile->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblFile, 120, 360, 4455, 855);
    txtCode = MakeControl<QPlainTextEdit>(this, "txtCode");
    txtCode->setPlainText("Razoraz EVOZE code to play file will go here.\n");
    txtCode->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtCode, 120, 1320, 4455, 1815);
    cmdCode = MakeControl<QPushButton>(this, "cmdCode", "Copy Code to Clipboard");
    PlaceTwips(cmdCode, 120, 3240, 2775, 375);
    chkPath = MakeControl<QCheckBox>(this, "chkPath", "Include Path");
    PlaceTwips(chkPath, 3240, 3240, 1335, 375);
    WidenToFit(chkPath);

    // The six side buttons share one column and size and differ only in their top.
    const struct { QPushButton** button; const char* name; const char* text; double top; } buttons[] = {
        {&cmdOpen, "cmdOpen", "Open File", 120},       {&cmdPlay, "cmdPlay", "Play Again", 600},
        {&cmdStop, "cmdStop", "Stop Play", 1080},      {&cmdCopy, "cmdCopy", "Save File As...", 1560},
        {&cmdExit, "cmdExit", "Exit", 2040},           {&cmdAVI, "cmdAVI", "Create AVI", 2760},
    };
    for (const auto& b : buttons) {
        *b.button = MakeControl<QPushButton>(this, b.name, b.text);
        PlaceTwips(*b.button, 4800, b.top, 1335, 375);
    }
    // Play, Save and Stop stay disabled until a file opens.
    EnableFileButtons(false);

    tmrPlay = new QTimer(this);
    tmrPlay->setObjectName("tmrPlay");
    // Each timeout lets MediaWatch follow playback every 100 ms.
    tmrPlay->setInterval(100);

    connect(cmdOpen, &QPushButton::clicked, this, [this] { cmdOpen_Click(); });
    connect(cmdPlay, &QPushButton::clicked, this, [this] { cmdPlay_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdCode, &QPushButton::clicked, this, [this] { cmdCode_Click(); });
    connect(cmdAVI, &QPushButton::clicked, this, [this] { cmdAVI_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    connect(chkPath, &QCheckBox::clicked, this, [this] { RegenerateCode(); });
    // Any edit of the box starts a regeneration, which puts back the open file's code.
    // WriteCodeMedia resets the text only when it differs, so the textChanged from that reset ends
    // the chain after one round.
    connect(txtCode, &QPlainTextEdit::textChanged, this, [this] { RegenerateCode(); });
    connect(tmrPlay, &QTimer::timeout, this, [this] { tmrPlay_Timer(); });
}

bool frmMedia::FileIsOpen() const
{
    // Counts only while lblFile names an existing file, so the placeholder texts leave no file
    // open.
    return !lblFile->text().isEmpty() && QFileInfo(lblFile->text()).isFile();
}

void frmMedia::EnableFileButtons(bool enabled)
{
    cmdPlay->setEnabled(enabled);
    cmdCopy->setEnabled(enabled);
    cmdStop->setEnabled(enabled);
}

QString frmMedia::CodeText() const
{
    // The box holds plain LF line ends; each becomes CR LF.
    return txtCode->toPlainText().replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
}

bool frmMedia::WriteCodeMedia(const QString& fName, const QString& ext)
{
    if (!QFileInfo(fName).isFile())
        return false;
    // With Include Path checked the code names the file by its short path, otherwise by its bare
    // file name.
    const QString name = chkPath->isChecked() ? GetShortPath(fName) : QFileInfo(fName).fileName();
    const std::optional<QString> code = MediaPlayingCode(name, ext);
    // No code for this kind leaves the box untouched.
    if (!code)
        return false;
    if (CodeText() != *code)  // setting the same text again would regenerate forever
        txtCode->setPlainText(QString(*code).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    repaint();
    return true;
}

// While a file is open, the code box always shows that file's code.
void frmMedia::RegenerateCode()
{
    if (FileIsOpen())
        WriteCodeMedia(lblFile->text(), MediaKind(lblFile->text()));
}

void frmMedia::cmdOpen_Click()
{
    const QString path = ChosenFile(ShowOpenDialog(QStringLiteral("Media Files") + QChar(0)
                                                       + "*.MID;*.AVI;*.MPG;*.MPEG;*.MP3" + QChar(0),
                                                   currentFolder(), true, true, "MID"));
    // Cancelled, several files, or a name of three characters or fewer, too short for a media file's.
    if (path.size() <= 3)
        return;
    const ToolCommand running(this);
    lblFile->setText(path);
    if (WriteCodeMedia(path, MediaKind(path))) {
        EnableFileButtons(true);
        // The file counts as open once its code is written, and it plays at once.
        cmdPlay_Click();
    } else {
        // The placeholder is not an existing file, so FileIsOpen turns false and regeneration
        // stops.
        lblFile->setText("No File");
        EnableFileButtons(false);
    }
    QCoreApplication::processEvents();
}

void frmMedia::cmdPlay_Click()
{
    if (!FileIsOpen())
        return;
    const ToolCommand running(this);
    // Pending events run before playing; one of them may close the previewer, which ToolClosed
    // then reports.
    QCoreApplication::processEvents();
    if (running.ToolClosed())  // a previewer closed meanwhile plays nothing
        return;
    const QString path = lblFile->text();
    // Lowercased, so MID and mid choose the same player.
    const QString kind = MediaKind(path).toLower();
    Hourglass wait;
    FileResult<> played;
    if (kind == QLatin1String("avi"))
        played = MediaPlayAVI(path, tmrPlay);
    else if (kind == QLatin1String("mid"))
        played = MediaPlayMIDI(path, tmrPlay);
    else if (kind == QLatin1String("mpg") || kind == QLatin1String("mpeg") || kind == QLatin1String("mp3"))
        played = MediaPlayMPEG(path, tmrPlay);
    else
        played = FileFailure{QStringLiteral("File does not appear to be a valid media file.")};
    // A failure with an empty message shows no box.
    if (!played && !played.error().isEmpty())
        MsgBox(played.error(), vbCritical);
}

void frmMedia::cmdStop_Click()
{
    MediaStop(tmrPlay);
}

void frmMedia::cmdCopy_Click()
{
    if (!FileIsOpen()) {
        MsgBox("No file to save!", vbExclamation);
        return;
    }
    const QString source = lblFile->text();
    const QString kind = MediaKind(source).toLower();
    // The save filter follows the kind; anything not MIDI, AVI or MPG/MPEG falls to the MP3
    // filter.
    const QString filter = kind == QLatin1String("mid")   ? "MIDI Files (*.mid)| *.mid"
        : kind == QLatin1String("avi")                    ? "AVI Files (*.avi)| *.avi"
        : kind == QLatin1String("mpg") || kind == QLatin1String("mpeg") ? "Movie Files (*.mpg)| *.mpg"
                                                                        : "Music Files (*.mp3)| *.mp3";
    const QString target = RunFileDialog(SaveFileRequest("Save As...", filter));
    // An empty name, which a cancelled dialog also gives, is reported as a save error.
    if (target.isEmpty()) {
        MsgBox("Error saving file!", vbCritical);
        return;
    }
    const ToolCommand running(this);
    QCoreApplication::processEvents();
    FileResult<> copied;
    {
        Hourglass wait;
        copied = CopyAFile(source, target);
    }
    // A failed copy shows its reason, and the comparison below still runs.
    if (!copied)
        MsgBox(copied.error(), vbInformation, "Error");
    // Only a copy that arrived whole is announced as saved.
    if (SameContent(source, target))
        MsgBox("File has been saved as " + target);
}

void frmMedia::cmdCode_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Cleared first, then set to the code with CR LF line ends.
    clipboard->clear();
    clipboard->setText(CodeText());
    MsgBox("Code has been copied to the clipboard.  Please paste into your program.");
}

void frmMedia::cmdAVI_Click()
{
    // Modal: exec blocks until the maker closes, and the maker is destroyed when this method
    // returns.
    frmAVI maker;
    maker.exec();
}

void frmMedia::cmdExit_Click()
{
    close();
}

void frmMedia::tmrPlay_Timer()
{
    // Each 100 ms tick hands the timer to MediaWatch.
    MediaWatch(tmrPlay);
}

void frmMedia::Form_Unload()
{
    // Closing the window by any route hands the timer to MediaStop, as Stop does.
    MediaStop(tmrPlay);
}

void frmMedia::closeEvent(QCloseEvent* event)
{
    Form_Unload();
    event->accept();
}

void frmMedia::keyPressEvent(QKeyEvent* event)
{
    // Escape with no modifier acts as Exit; all other keys go to the default handling.
    if (PlainEscape(event)) {
        cmdExit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qm
