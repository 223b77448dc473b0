/*
 * Runs the wave and MIDI previewer dialog. FolderLists ties the drive box, folder list and file
 * list together, showing only .wav and .mid files. Clicking a file copies its name into Text1 and
 * plays it. Playing joins the highlighted folder with Text1's name and sends it to the wave or
 * sequencer device according to the name's last three letters. Stop and Close both close
 * everything open on the shared media device, and Save As copies the joined path to a new name.
 */
#include "media/frmWav.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/FolderLists.h"
#include "core/Twips.h"
#include "media/MediaDevice.h"
#include "media/PlaybackDevice.h"
#include "media/modMedia.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>

namespace qm {

namespace {

// The device's refusals (a missing or unplayable file, no device for its kind) pass without a
// word, and nothing is heard; only a player that is not there at all is reported.
void PlaySound(MediaType type, const QString& path, const QString& failure)
{
    // Whether a failure is reported depends on its message and on whether a player is present, as
    // the next line tests.
    const FileResult<> played = PlayOnMediaDevice(type, path, failure, &frmWav::CloseSound);
    if (!played && !played.error().isEmpty() && !MediaPlayerPresent())
        MsgBox(played.error(), vbCritical);
}

} // namespace

frmWav::frmWav(const QString& folder, std::function<void(const QString&)> setStatusText, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowCloseButtonHint)
    , m_setStatusText(std::move(setStatusText))
{
    InstallPlaybackDevice();
    setObjectName("frmWav");
    setWindowTitle("Wav and MIDI Preview");
    setFixedSize(FormPixelsX(this, 6795), FormPixelsY(this, 3975));

    Label1 = MakeControl<QLabel>(this, "Label1", "Files:");
    PlaceTwips(Label1, 120, 0);
    Text1 = MakeControl<QLineEdit>(this, "Text1");
    Text1->setToolTip("Wav File");
    PlaceTwips(Text1, 120, 240, 2535, 285);
    Fil = MakeControl<QListWidget>(this, "Fil");
    PlaceTwips(Fil, 120, 600, 2535, 3210);
    Label3 = MakeControl<QLabel>(this, "Label3", "Directories:");
    PlaceTwips(Label3, 2760, 0);
    Dir1 = MakeControl<QListWidget>(this, "Dir1");
    PlaceTwips(Dir1, 2760, 240, 2535, 2790);
    Label2 = MakeControl<QLabel>(this, "Label2", "Drives:");
    PlaceTwips(Label2, 2760, 3240);
    Drive1 = MakeControl<QComboBox>(this, "Drive1");
    PlaceTwips(Drive1, 2760, 3480, 2535, 315);

    // The four buttons share one column, each 855 twips tall and placed 960 twips apart.
    const struct { QPushButton** button; const char* name; const char* text; const char* tip; double top; } buttons[] = {
        {&cmdPlay, "cmdPlay", "Play", "Play Current Wav", 120},
        {&cmdStop, "cmdStop", "Stop", "Stop Wav Play", 1080},
        {&cmdCopy, "cmdCopy", "Save As...", "Save this wav as...", 2040},
        {&cmdExit, "cmdExit", "Close", "Close Wav Previewer", 3000},
    };
    for (const auto& b : buttons) {
        *b.button = MakeControl<QPushButton>(this, b.name, b.text);
        (*b.button)->setToolTip(b.tip);
        PlaceTwips(*b.button, 5400, b.top, 1215, 855);
    }
    cmdPlay->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    cmdStop->setIcon(style()->standardIcon(QStyle::SP_MediaStop));
    cmdCopy->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    cmdExit->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    // Enter plays the current name.
    cmdPlay->setDefault(true);

    connect(Fil, &QListWidget::itemClicked, this, [this] { Fil_Click(); });
    connect(cmdPlay, &QPushButton::clicked, this, [this] { cmdPlay_Click(); });
    connect(cmdStop, &QPushButton::clicked, this, [this] { cmdStop_Click(); });
    connect(cmdCopy, &QPushButton::clicked, this, [this] { cmdCopy_Click(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { cmdExit_Click(); });
    // Form_Load
    lists = new FolderLists(Drive1, Dir1, Fil, {"*.wav", "*.mid"}, folder, this);
}

void frmWav::Fil_Click()
{
    // With no current item, Text1 keeps its text and that name plays.
    if (QListWidgetItem* item = Fil->currentItem())
        Text1->setText(item->text());
    cmdPlay_Click();
}

// The highlighted folder (the open one unless another was clicked since), a separator and the
// typed name, joined as they stand: a root folder gives a doubled separator.
QString frmWav::SoundPath() const
{
    return lists->HighlightedFolder() + u'/' + Text1->text();
}

void frmWav::cmdPlay_Click()
{
    // An empty name has no file to play; the user is told to pick one.
    if (Text1->text().isEmpty()) {
        MsgBox("Please choose a music file from the file box!", vbExclamation);
        return;
    }
    const QString path = SoundPath();
    const QPointer<frmWav> alive(this);  // a close handled while the file opens may delete the window
    // Only a name ending in "wav", in any case, goes to the wave device; every other name goes to
    // the sequencer, so "tune.WAV" plays as wave and "x.mp3" as MIDI.
    if (path.right(3).toLower() == QLatin1String("wav"))
        PlayWAV(path);
    else
        PlayMID(path);
    // The status hook runs only if the window survived the open and a hook was given.
    if (alive && m_setStatusText)
        m_setStatusText(path);
}

void frmWav::PlayMID(const QString& midiName)
{
    PlaySound(MediaType::Sequencer, midiName, QStringLiteral("Error playing MIDI."));
}

void frmWav::CloseSound()
{
    // CloseAll acts on the shared device, so it closes whatever file is open there, whichever
    // window opened it.
    TheMediaDevice().CloseAll();
}

void frmWav::PlayWAV(const QString& wavName)
{
    PlaySound(MediaType::WaveAudio, wavName, QStringLiteral("Error playing sound."));
}

void frmWav::cmdStop_Click()
{
    CloseSound();
}

void frmWav::cmdCopy_Click()
{
    const QString name = Text1->text();
    if (name.isEmpty()) {
        MsgBox("No file is chosen!", vbExclamation);
        return;
    }
    // The last three letters pick the filter; "idi" lets a .midi name get the MIDI filter.
    const QString kind = name.right(3).toLower();
    const QString filter = kind == QLatin1String("wav")                                ? "Wav file (*.wav)|*.wav"
        : kind == QLatin1String("mid") || kind == QLatin1String("idi") ? "MIDI file (*.mid)|*.mid"
                                                                       : "All files (*.*)|*.*";
    FileDialogRequest request = SaveFileRequest("Save As...", filter);
    const QString target = RunFileDialog(request);
    // A cancelled save dialog ends the command without a message.
    if (target.isEmpty())
        return;
    // The source path is joined again now, so it uses the folder highlighted at save time, which
    // may not be the folder the file was played from.
    if (const FileResult<> copied = CopyAFile(SoundPath(), target); !copied)
        MsgBox(copied.error(), vbInformation, "Error");
}

void frmWav::cmdExit_Click()
{
    // The sound is closed before the window, so it stops when the previewer closes.
    CloseSound();
    close();
}

void frmWav::keyPressEvent(QKeyEvent* event)
{
    // Escape with no modifier acts as Close; all other keys go to the default handling.
    if (PlainEscape(event)) {
        cmdExit_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace qm
