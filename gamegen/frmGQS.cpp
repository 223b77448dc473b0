/*
 * Builds and runs the sprite game wizard: the constructor lays out every control in form units,
 * wires each edit straight into the member `game`, and then calls Form_Load, so the game always
 * holds what the controls show. The three combo lists are never edited in place; each command
 * changes `game` and then refills its list from it through Fill. Load Script reads a file into a
 * fresh game and refills the lists as each is read, while Save Script and Create Game! write the
 * game out. Sprites are edited in a modal dlgSprite whose rename callback refills the sprite list.
 * Closing runs done, which clears `loaded`, so the next show starts a new game.
 */
#include "gamegen/frmGQS.h"

#include "core/CaptionFit.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "gamegen/GameCode.h"
#include "gamegen/GameFiles.h"
#include "gamegen/GameControls.h"
#include "gamegen/dlgSprite.h"
#include "platform/FileDialog.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {
// Filter text in the description|pattern form these platform file dialogs take; Load Script and
// Save Script both use it.
const QString ScriptFilter = QStringLiteral("Game Quillmere Script (*.gqs)|*.GQS");

// A drop-down list with a text field, which shows `tip` as its tool tip.
QComboBox* TextList(QWidget* parent, const QString& name, const QString& tip, double left, double top, double width)
{
    // Editable but with NoInsert, so typed text never becomes an entry; it stays as edit text
    // only, which SelectedIndex then reads as no selection.
    auto* box = Placed(MakeControl<QComboBox>(parent, name), left, top, width, 315);
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setToolTip(tip);
    return box;
}

QPushButton* Button(QWidget* parent, const QString& name, const QString& text, const QString& tip, double left,
                    double top, double width)
{
    // Without auto-default, a focused button does not take over Enter, so Enter stays with
    // cmdOkay, the one default button.
    auto* button = Placed(MakeControl<QPushButton>(parent, name, text), left, top, width, 375);
    button->setAutoDefault(false);
    button->setToolTip(tip);
    return button;
}

// The entry the list's text shows; -1 when nothing is selected or the text was typed over.
int SelectedIndex(const QComboBox* box)
{
    // Example: entries "a" and "b" with index 1 selected, but the user typed "bx": the current
    // text "bx" differs from "b", so -1 is returned and no edit or remove acts on "b".
    const int i = box->currentIndex();
    return i >= 0 && box->itemText(i) == box->currentText() ? i : -1;
}

void Fill(QComboBox* box, const QStringList& entries)
{
    // The edit text is cleared as well, so typed text or a hint left from before does not stay
    // over the new entries.
    box->clear();
    box->clearEditText();
    box->addItems(entries);
    // Selects the last entry, so a newly added item is the one shown; with no entries the index is
    // -1 and nothing is selected.
    box->setCurrentIndex(int(entries.size()) - 1);
}

QStringList Names(const QVector<GameBitmap>& bitmaps)
{
    QStringList names;
    for (const GameBitmap& b : bitmaps)
        names << b.Name;
    return names;
}

QPixmap DottedLine(int width, const QColor& colour)
{
    // A one-pixel-high transparent strip with every other pixel painted: for width 6, pixels 0, 2
    // and 4 are coloured.
    QPixmap line(width, 1);
    line.fill(Qt::transparent);
    QPainter painter(&line);
    for (int x = 0; x < width; x += 2)
        painter.fillRect(x, 0, 1, 1, colour);
    return line;
}

bool Usable(const QString& program)
{
    // A setting reading "no path" in any case counts as unset, the same as empty; otherwise the
    // path must name an existing file.
    return !program.isEmpty() && program.compare("no path", Qt::CaseInsensitive) != 0 && QFileInfo(program).isFile();
}
} // namespace

// The parameter `links` shadows the member and is moved from here, so code below must go through
// this->links.
frmGQS::frmGQS(GameWizardLinks links, QWidget* owner)
    // A dialog window, so the window manager keeps it above its owner and hides it with it.
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      links(std::move(links))
{
    setObjectName("frmGQS");
    setWindowTitle("Game Quillmere");

    menuBar = MakeControl<QMenuBar>(this, "menuBar");
    mnuFile = menuBar->addMenu("&File");
    mnuFile->setObjectName("mnuFile");
    const auto item = [this](const QString& name, const QString& text) {
        QAction* action = mnuFile->addAction(text);
        action->setObjectName(name);
        return action;
    };
    mnuFileNew = item("mnuFileNew", "&New");
    mnuFileCreate = item("mnuFileCreate", "&Create Game");
    mnuFileLoadScript = item("mnuFileLoadScript", "&Load Script");
    mnuFileSaveScript = item("mnuFileSaveScript", "&Save Script");
    mnuFileBar = mnuFile->addSeparator();
    mnuFileBar->setObjectName("mnuFileBar");
    mnuFileExit = item("mnuFileExit", "E&xit");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The menu bar sits above the client area; with SetFixedSize the dialog takes the client's
    // fixed size and cannot be resized.
    layout->setMenuBar(menuBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    auto* client = new QWidget(this);
    layout->addWidget(client);
    // The client size is given in the same form units as every Placed call and turned into pixels
    // for this window.
    client->setFixedSize(FormPixelsX(this, 6960), FormPixelsY(this, 4575));

    grpWindow = Placed(MakeControl<QGroupBox>(client, "grpWindow", "Window Attributes"), 120, 120, 3015, 4335);
    for (int i = 0; i < 2; ++i)
        optStyle << Placed(MakeControl<QRadioButton>(grpWindow, QStringLiteral("optStyle(%1)").arg(i),
                                                     i == 0 ? "Plain Window" : "Popup Window"),
                           120, 240 + 240 * i, 2295, 255);
    txtHandle = Placed(MakeControl<QLineEdit>(grpWindow, "txtHandle"), 120, 720, 1455, 285);
    lblHandle = Placed(MakeControl<QLabel>(grpWindow, "lblHandle", "Window Handle"), 1680, 720, 1215, 255);
    txtTitle = Placed(MakeControl<QLineEdit>(grpWindow, "txtTitle"), 120, 1080, 1455, 285);
    lblTitle = Placed(MakeControl<QLabel>(grpWindow, "lblTitle", "Window Title"), 1680, 1080, 1215, 255);
    txtDim << Placed(MakeControl<QLineEdit>(grpWindow, "txtDim(0)"), 120, 1440, 735, 285);
    Label3 = Placed(MakeControl<QLabel>(grpWindow, "Label3", "width"), 960, 1440);
    txtDim << Placed(MakeControl<QLineEdit>(grpWindow, "txtDim(1)"), 1560, 1440, 735, 285);
    Label4 = Placed(MakeControl<QLabel>(grpWindow, "Label4", "height"), 2400, 1440);
    // Indexed in step with chkScoreBar and chkControl; the order must match the settings paired
    // with these boxes in `ticks` below.
    const char* bars[] = {"Top -  StaticText for Score Bar", "Bottom - Static Text for Status"};
    const char* traps[] = {"Trap Keyboard Input", "Trap Mouse Input"};
    for (int i = 0; i < 2; ++i) {
        chkScoreBar << Placed(MakeControl<QCheckBox>(grpWindow, QStringLiteral("chkScoreBar(%1)").arg(i), bars[i]),
                              120, 1800 + 240 * i, 2775, 255);
        chkControl << Placed(MakeControl<QCheckBox>(grpWindow, QStringLiteral("chkControl(%1)").arg(i), traps[i]),
                             120, 2400 + 240 * i, 2775, 255);
    }
    lblBackground = Placed(MakeControl<QLabel>(grpWindow, "lblBackground", "Background Bitmaps:"), 120, 3000, 2775, 255);
    cboBackground = TextList(grpWindow, "cboBackground", "List of background bitmaps", 120, 3240, 2175);
    QFont signs("Courier New");
    signs.setPointSizeF(14.25);
    signs.setBold(true);
    cmdAddBackground = Placed(MakeControl<QPushButton>(grpWindow, "cmdAddBackground", "+"), 2360, 3240, 255, 315);
    cmdAddBackground->setToolTip("Add background bitmaps to the list.");
    cmdRemoveBackground = Placed(MakeControl<QPushButton>(grpWindow, "cmdRemoveBackground", "-"), 2640, 3240, 255, 315);
    cmdRemoveBackground->setToolTip("Remove this background bitmap from the list.");
    for (QPushButton* sign : {cmdAddBackground, cmdRemoveBackground}) {
        sign->setFont(signs);
        ShrinkFontToFit(sign);  // where the desktop puts a taller face in for the signs' font
        sign->setAutoDefault(false);
    }
    chkScroll = Placed(MakeControl<QCheckBox>(grpWindow, "chkScroll", "Scroll Background"), 120, 3600, 1815, 255);
    for (int i = 0; i < 2; ++i) {
        auto* steps = Placed(MakeControl<QComboBox>(grpWindow, QStringLiteral("cboScroll(%1)").arg(i)),
                             i == 0 ? 120 : 1560, 3840, 1095, 315);
        // With no index chosen, a list shows its placeholder; Form_Load sets both scroll settings
        // to -1 to get that.
        steps->addItems(ScrollSteps);
        steps->setPlaceholderText(i == 0 ? "scroll X" : "scroll Y");
        cboScroll << steps;
        Label2 << Placed(MakeControl<QLabel>(grpWindow, QStringLiteral("Label2(%1)").arg(i), i == 0 ? "X" : "Y"),
                         i == 0 ? 1320 : 2760, 3960);
    }

    Frame1 = Placed(MakeControl<QGroupBox>(client, "Frame1", "Sprites"), 3240, 120, 2175, 2535);
    Label1 << Placed(MakeControl<QLabel>(Frame1, "Label1(0)", "Sprite List:"), 120, 240, 1695, 255);
    cboSprites = TextList(Frame1, "cboSprites", "List of current sprites.", 120, 480, 1935);
    cmdSprite = Button(Frame1, "cmdSprite", "Add", "Add a sprite.", 120, 840, 495);
    cmdEditSprite = Button(Frame1, "cmdEditSprite", "Edit", "Edit this sprite.", 660, 840, 495);
    cmdRemoveSprite = Button(Frame1, "cmdRemoveSprite", "Remove ", "Remove this sprite.", 1200, 840, 855);
    Line1 = MakeControl<QLabel>(Frame1, "Line1");
    // The height stays a literal 1 pixel, and the geometry is set before the pixmap so that
    // Line1->width() already holds the converted width.
    Line1->setGeometry(FormPixelsX(Line1, 120), FormPixelsY(Line1, 1320), FormPixelsX(Line1, 1920), 1);
    Line1->setPixmap(DottedLine(Line1->width(), palette().color(QPalette::Dark)));
    Label1 << Placed(MakeControl<QLabel>(Frame1, "Label1(1)", "Load Bitmap List:"), 120, 1440, 1695, 255);
    cboBmps = TextList(Frame1, "cboBmps", "List of loaded bitmaps.", 120, 1680, 1935);
    cmdBmps = Button(Frame1, "cmdBmps", "Add Bmp", "Add bitmaps - single or multiple.", 120, 2040, 975);
    cmdRemoveBmp = Button(Frame1, "cmdRemoveBmp", "Remove ", "Remove this bitmap from list.", 1200, 2040, 855);

    Frame2 = Placed(MakeControl<QGroupBox>(client, "Frame2", "Tools"), 3240, 2760, 2175, 1695);
    const char* tools[] = {"Bitmap Preview", "Sprite Masker", "Wav Preview"};
    // The addresses point into the member, not the moved-from parameter; the order must match
    // tools[] and the index mapping in cmdTools_Click.
    const std::function<void()>* launchers[] = {&this->links.bitmapPreviewer, &this->links.maskMaker,
                                                    &this->links.soundPreviewer};
    for (int i = 0; i < 3; ++i) {
        cmdTools << Button(Frame2, QStringLiteral("cmdTools(%1)").arg(i), tools[i], QString(), 240, 240 + 480 * i, 1695);
        // A tool button is enabled only when its launcher is set.
        cmdTools[i]->setEnabled(bool(*launchers[i]));
        connect(cmdTools[i], &QPushButton::clicked, this, [this, i] { cmdTools_Click(i); });
    }

    cmdNew = Button(client, "cmdNew", "New Game", "Game Quillmere help.", 5520, 240, 1335);
    cmdLoad = Button(client, "cmdLoad", "Load Script", "Load a previously saved game script.", 5520, 720, 1335);
    cmdSave = Button(client, "cmdSave", "Save Script", "Save the current values as a game script.", 5520, 1200, 1335);
    cmdOkay = Button(client, "cmdOkay", "Create Game!", "Create source code for this game.", 5520, 1680, 1335);
    cmdOkay->setDefault(true);
    cmdCancel = Button(client, "cmdCancel", "Cancel and Exit", "Quit now.", 5520, 2160, 1335);

    // The window settings follow what the user changes in the controls.
    WatchText(txtHandle, &GameWindow::Handle);
    WatchText(txtTitle, &GameWindow::Title);
    WatchText(txtDim[0], &GameWindow::Width);
    WatchText(txtDim[1], &GameWindow::Height);
    // Only the Plain button is watched: choosing Popup unchecks Plain, whose toggled(false) sets
    // Plain to false.
    connect(optStyle[0], &QRadioButton::toggled, this, [this](bool on) { game.Window.Plain = on; });
    // Each checkbox is paired with the int setting it writes. clicked fires only on user clicks,
    // not on SetTickValue, so showing settings never writes them back.
    const std::pair<QCheckBox*, int GameWindow::*> ticks[] = {{chkScoreBar[0], &GameWindow::ScoreBar},
                                                              {chkScoreBar[1], &GameWindow::StatusBar},
                                                              {chkControl[0], &GameWindow::Keyboard},
                                                              {chkControl[1], &GameWindow::Mouse},
                                                              {chkScroll, &GameWindow::Scroll}};
    for (const auto& tick : ticks)
        connect(tick.first, &QCheckBox::clicked, this,
                [this, box = tick.first, setting = tick.second] { game.Window.*setting = TickValue(box); });
    // activated fires only on a user choice, so setCurrentIndex in ShowWindowSettings does not
    // write back here.
    connect(cboScroll[0], &QComboBox::activated, this, [this](int i) { game.Window.ScrollX = i; });
    connect(cboScroll[1], &QComboBox::activated, this, [this](int i) { game.Window.ScrollY = i; });

    // chkScroll has two connections, the tick lambda above and this one; slots run in the order
    // they were connected.
    connect(chkScroll, &QCheckBox::clicked, this, &frmGQS::chkScroll_Click);
    connect(cmdAddBackground, &QPushButton::clicked, this, &frmGQS::cmdAddBackground_Click);
    connect(cmdRemoveBackground, &QPushButton::clicked, this, &frmGQS::cmdRemoveBackground_Click);
    connect(cmdSprite, &QPushButton::clicked, this, &frmGQS::cmdSprite_Click);
    connect(cmdEditSprite, &QPushButton::clicked, this, &frmGQS::cmdEditSprite_Click);
    connect(cmdRemoveSprite, &QPushButton::clicked, this, &frmGQS::cmdRemoveSprite_Click);
    connect(cmdBmps, &QPushButton::clicked, this, &frmGQS::cmdBmps_Click);
    connect(cmdRemoveBmp, &QPushButton::clicked, this, &frmGQS::cmdRemoveBmp_Click);
    // Each button and its File menu item share one handler.
    connect(cmdNew, &QPushButton::clicked, this, &frmGQS::mnuFileNew_Click);
    connect(mnuFileNew, &QAction::triggered, this, &frmGQS::mnuFileNew_Click);
    connect(cmdLoad, &QPushButton::clicked, this, &frmGQS::cmdLoad_Click);
    connect(mnuFileLoadScript, &QAction::triggered, this, &frmGQS::cmdLoad_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmGQS::cmdSave_Click);
    connect(mnuFileSaveScript, &QAction::triggered, this, &frmGQS::cmdSave_Click);
    connect(cmdOkay, &QPushButton::clicked, this, &frmGQS::cmdOkay_Click);
    connect(mnuFileCreate, &QAction::triggered, this, &frmGQS::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
    connect(mnuFileExit, &QAction::triggered, this, &QDialog::close);

    // Form_Load sets `loaded`, so showEvent skips it on the first show; after done clears the
    // flag, the next show loads a fresh game.
    Form_Load();
    // Applies the fixed size before the first show.
    layout->activate();
}

void frmGQS::WatchText(QLineEdit* box, QString GameWindow::*setting)
{
    // textEdited fires only on typing, not on setText, so restoring the old value below does not
    // run this handler again.
    connect(box, &QLineEdit::textEdited, this, [this, box, setting](const QString& text) {
        // Text accepted here is stored at once; refused text puts back the last accepted value and
        // warns, so the setting always passes FitsGameScript.
        if (FitsGameScript(text)) {
            game.Window.*setting = text;
            return;
        }
        box->setText(game.Window.*setting);
        MsgBox(GameScriptRefusal, vbExclamation);
    });
}

void frmGQS::showEvent(QShowEvent* event)
{
    if (!loaded)
        Form_Load();
    QDialog::showEvent(event);
}

void frmGQS::done(int result)
{
    // Reached by OK, reject or close alike (closing a dialog rejects it), so unloading runs on
    // every way out.
    Form_Unload();
    QDialog::done(result);
}

void frmGQS::Form_Load()
{
    loaded = true;
    NewGame(game);
    // Both scroll settings are -1, so the scroll lists show no step and display their
    // placeholders.
    game.Window.ScrollX = game.Window.ScrollY = -1;
    ShowGame();
    // Set after ShowGame because Fill clears the edit text; these hints are not entries, so
    // SelectedIndex reads them as no selection.
    cboBackground->setEditText("no background bitmaps");
    cboSprites->setEditText("no sprites yet");
    cboBmps->setEditText("no bitmaps yet");
}

void frmGQS::Form_Unload()
{
    loaded = false;
    // Sprite dialogs are children of this window (see ShowSpriteDialog), so each open one is found
    // here and its exec returns.
    for (dlgSprite* dialog : findChildren<dlgSprite*>())
        dialog->reject();
    // The link is optional; without it, tool windows are left as they are.
    if (links.closeToolWindows)
        links.closeToolWindows();
}

void frmGQS::ShowWindowSettings()
{
    const GameWindow& w = game.Window;
    // setChecked emits toggled, so the Plain connection writes the same value back into the game.
    optStyle[w.Plain ? 0 : 1]->setChecked(true);
    txtHandle->setText(w.Handle);
    txtTitle->setText(w.Title);
    txtDim[0]->setText(w.Width);
    txtDim[1]->setText(w.Height);
    SetTickValue(chkScoreBar[0], w.ScoreBar);
    SetTickValue(chkScoreBar[1], w.StatusBar);
    SetTickValue(chkControl[0], w.Keyboard);
    SetTickValue(chkControl[1], w.Mouse);
    SetTickValue(chkScroll, w.Scroll);
    // -1 clears the list to its placeholder.
    cboScroll[0]->setCurrentIndex(w.ScrollX);
    cboScroll[1]->setCurrentIndex(w.ScrollY);
    // Called directly because SetTickValue emits no clicked, and the scroll lists must still be
    // enabled to match the tick.
    chkScroll_Click();
}

void frmGQS::ShowGame()
{
    // Window settings first, then the three lists, each rebuilt from the game.
    ShowWindowSettings();
    FillBackgroundList();
    FillBmpList();
    FillSpriteList();
}

void frmGQS::FillSpriteList()
{
    QStringList names;
    for (const SpriteInfo& sprite : game.Sprites)
        names << sprite.Name;
    Fill(cboSprites, names);
}

void frmGQS::FillBmpList()
{
    Fill(cboBmps, Names(game.Bmps));
}

void frmGQS::FillBackgroundList()
{
    Fill(cboBackground, Names(game.Backgrounds));
}

void frmGQS::mnuFileNew_Click()
{
    NewGame(game);
    ShowGame();
    cboBackground->setEditText("no backgound bitmaps");
    cboSprites->setEditText("no sprites yet");
    cboBmps->setEditText("no bitmaps yet");
}

void frmGQS::cmdLoad_Click()
{
    const QString path = ShowOpenDialog(ScriptFilter, links.currentFolder(), false, true, "GQS");
    if (path.isEmpty())
        return;
    // The game is read into a new game as the window shows it; what a failing script held before
    // the fault stays, and the lists show it, as Save Script and Create Game! write it: each
    // bitmap list as its field is read, the sprite list at the end.
    mnuFileNew_Click();
    QStringList notices;
    // The callback runs as each bitmap list field is read; any list other than Backgrounds refills
    // the game bitmap list.
    const FileResult<> read = LoadGameScript(path, game, &notices, [this](GameList list) {
        if (list == GameList::Backgrounds)
            FillBackgroundList();
        else
            FillBmpList();
    });
    // Notices are shown first, then any read error after the window settings have been shown.
    for (const QString& notice : std::as_const(notices))
        MsgBox(notice, vbOKOnly);
    ShowWindowSettings();
    if (!read)
        MsgBox(read.error(), vbCritical);
    // A failed read refills the sprite list only when it got as far as adding sprites.
    if (read || !game.Sprites.isEmpty())
        FillSpriteList();
}

void frmGQS::cmdSave_Click()
{
    const QString path = ShowSaveDialog(ScriptFilter, links.currentFolder(), "GQS");
    if (path.isEmpty())
        return;
    // A failure shows the error only; on success just the file name is shown, not the folder.
    if (const FileResult<> saved = SaveGameScript(path, game); !saved)
        MsgBox(saved.error(), vbCritical);
    else
        MsgBox("Script saved as " + QFileInfo(path).fileName(), vbInformation | vbOKOnly);
}

void frmGQS::cmdOkay_Click()
{
    const QString path = ShowSaveDialog("VUVAR Code (*.bas)|*.BAS", links.currentFolder(), "BAS");
    if (path.isEmpty())
        return;
    if (const FileResult<> created = CreateGameCode(path, game); !created) {
        MsgBox(created.error(), vbCritical | vbOKOnly);
        return;
    }
    if (HasSpriteWithoutBitmaps(game))
        MsgBox("One or more sprites in this game does not have a bitmap list!", vbCritical | vbOKOnly);
    // Example: a short path "C:\GAMES\X.BAS" gives "C:\GAMES\", up to and including the last slash
    // of either kind; with no slash both searches give -1, so the folder is empty.
    const QString shortPath = GetShortPath(path);
    const QString folder = shortPath.left(std::max(shortPath.lastIndexOf('/'), shortPath.lastIndexOf('\\')) + 1);
    const QString saved = "Game saved as " + QFileInfo(path).fileName() +
                          ".  Be sure that you copy all needed bitmaps into the same directory as the source code.  "
                          "That directory is:  " +
                          folder;
    // Without a usable interpreter the user is told where to set it; nothing is asked here.
    const QString program = links.interpreterPath ? links.interpreterPath() : QString();
    // The program is usable when it is not empty, does not read "no path", and names an existing
    // file.
    if (!Usable(program)) {
        MsgBox(saved +
                   "\r\n\r\nGame Quillmere cannot find your copy of Razoraz EVOZE to run this program.  Set the path "
                   "in the Options dialog of Quillmere.",
               vbInformation | vbOKOnly);
        return;
    }
    MsgBox(saved, vbInformation | vbOKOnly);
    // An interpreter that cannot be started is not reported: the game is written and said so.
    (void)ShellStart(program, {"-R", shortPath}, QFileInfo(shortPath).absolutePath(), PathForm::Short);
}

void frmGQS::cmdTools_Click(int index)
{
    // Index 0 is the bitmap previewer, 1 the mask maker, any other the sound previewer, in the
    // same order as the buttons.
    const std::function<void()>& launch =
        index == 0 ? links.bitmapPreviewer : index == 1 ? links.maskMaker : links.soundPreviewer;
    if (launch)
        launch();
}

void frmGQS::chkScroll_Click()
{
    // A partly checked box counts as on.
    const bool on = chkScroll->checkState() != Qt::Unchecked;
    for (QComboBox* steps : cboScroll)
        steps->setEnabled(on);
}

void frmGQS::cmdAddBackground_Click()
{
    if (AddBitmaps(game.Backgrounds, MaxBackgrounds, "Background Bitmap list is limited to 20 bitmaps."))
        FillBackgroundList();
}

void frmGQS::cmdBmps_Click()
{
    if (AddBitmaps(game.Bmps, MaxBmps, "Bitmap list is limited to 200 bitmaps."))
        FillBmpList();
}

bool frmGQS::AddBitmaps(QVector<GameBitmap>& list, int limit, const QString& limitMessage)
{
    // Several files may be chosen at once; ChosenFiles splits the dialog's result into one path
    // each.
    FileDialogRequest request = OpenFileRequest("Open File...", "Bitmaps (*.bmp)|*.BMP", links.currentFolder());
    request.defaultExt = "BMP";
    request.multiSelect = request.severalFiles = true;
    const QString chosen = RunFileDialog(request);
    if (chosen.isEmpty())
        return false;
    // A full list refuses the whole choice with the message and returns false.
    if (list.size() >= limit) {
        MsgBox(limitMessage, vbCritical);
        return false;
    }
    const QStringList files = ChosenFiles(chosen);
    for (const QString& file : files) {
        // The limit can stop part way: with a limit of 20, a list of 18 and three files chosen,
        // two are added and the third is dropped without a word.
        if (list.size() >= limit)
            break;
        // A file name without a dot gives a bitmap without a name, after a word on why.
        const FileResult<QString> name = BmpNameFromPath(file);
        if (!name)
            MsgBox(name.error(), vbOKOnly);
        const QString fileName = FileNameFromPath(file);
        // A refused file is skipped with a warning and the rest of the choice still goes on.
        if (fileName.contains(' ') || !FitsGameScript(fileName)) {
            MsgBox("The bitmap file name " + fileName +
                       " holds a blank or the character \"|\", which a game script cannot keep.  Rename the file "
                       "and add it again.",
                   vbExclamation);
            continue;
        }
        // Each entry keeps the file name and the bitmap name, or an empty name when none could be
        // taken from the file.
        list.append({fileName, name ? *name : QString()});
    }
    // True even when every file was skipped, so the caller refills the list either way.
    return true;
}

bool frmGQS::RemoveBitmap(QComboBox* box, void (*remove)(Game&, int))
{
    // Only an entry whose text still shows in the box is removed, after a Yes.
    const int i = SelectedIndex(box);
    if (i < 0)
        return false;
    if (MsgBox("Remove " + box->itemText(i) + " from list?", vbQuestion | vbYesNo) == vbNo)
        return false;
    // The caller's remove function takes the game and the entry's index.
    remove(game, i);
    return true;
}

void frmGQS::cmdRemoveBackground_Click()
{
    if (RemoveBitmap(cboBackground, RemoveBackground))
        FillBackgroundList();
}

void frmGQS::cmdRemoveBmp_Click()
{
    if (RemoveBitmap(cboBmps, RemoveBmp))
        FillBmpList();
}

void frmGQS::cmdSprite_Click()
{
    if (game.Sprites.size() >= MaxSprites) {
        MsgBox("You have reached the limit of  50 per game.  You cannot add more sprites!", vbOKOnly);
        return;
    }
    // An empty result, whether from Cancel or a cleared box, adds nothing.
    const QString name = InputBox("Please type a name for this sprite.", "Add a Sprite", "SpriteName");
    // A wizard closed while the box was up opens no properties for a sprite of its own.
    if (name.isEmpty() || !loaded)
        return;
    if (!FitsGameScript(name)) {
        MsgBox(GameScriptRefusal, vbExclamation);
        return;
    }
    SpriteInfo sprite;
    sprite.Name = name;
    // The sprite is added and listed before its dialog opens, so the dialog edits the last slot,
    // and Cancel still leaves the sprite in the game.
    game.Sprites.append(sprite);
    FillSpriteList();
    ShowSpriteDialog(int(game.Sprites.size()) - 1);
}

void frmGQS::cmdEditSprite_Click()
{
    // Edits only an entry whose text is still shown; typed text opens nothing.
    const int i = SelectedIndex(cboSprites);
    if (i >= 0)
        ShowSpriteDialog(i);
}

void frmGQS::cmdRemoveSprite_Click()
{
    const int i = SelectedIndex(cboSprites);
    if (i < 0)
        return;
    // Removed at once, without the Yes/No asked before removing a bitmap.
    RemoveSprite(game, i);
    FillSpriteList();
}

void frmGQS::ShowSpriteDialog(int slot)
{
    // On the stack with this window as parent, so Form_Unload can find and reject it. The callback
    // refills the sprite list after each rename; the title keeps the name the sprite had when
    // opened.
    dlgSprite dialog(game, slot, [this] { FillSpriteList(); }, this);
    dialog.setWindowTitle("Sprite Properties - " + game.Sprites[slot].Name);
    // Modal: returns after OK or Cancel, or after Form_Unload rejects it.
    dialog.exec();
}

} // namespace qm
