/*
 * Runs the icon editor window over an IconEditModel: the menus, the toolbar and the picture boxes
 * each call a handler, which changes the model and then calls RefreshGrid and ShowState to redraw
 * the magnified view, the actual-size icon, the button states and the swatch frames. Icons come in
 * three ways: through IconLibrary, whose icons are browsed in picOrig until OK copies one in;
 * through a bitmap shown in picBmp, where a dragged area is stretched into picOrig; or by
 * painting. Each accepted icon is reduced to 16 colours and written to temp.ico in the data
 * folder. Save As, the runtime-engine patch and closing the window all work from that icon, and
 * closing deletes temp.ico.
 */
#include "imaging/frmIcon.h"
#include "imaging/PictureReader.h"

#include "core/Controls.h"
#include "core/FileHelpers.h"
#include "core/ToolWindows.h"
#include "core/Twips.h"
#include "imaging/IconFile.h"
#include "imaging/PatchRuntimeIcon.h"
#include "imaging/PictureBox.h"
#include "imaging/dlgBmp.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>

namespace qm {

namespace {

// Height of the toolbar in twips; the layout coordinates below count from the window's top edge,
// so this is taken off each top to place controls in the client area.
constexpr int kToolbarTwips = 360;
const char* const kRuntimeDone = "Current Icon has been included in copy of runtime engine named ";

// The toolbar's 16 buttons by number; keys are empty for the separators.
struct ToolButton {
    const char* key;
    const char* tooltip;
};
// Indexed 1 to 16 to match Buttons; entry 0 is unused, so BuildToolbar starts at 1 and puts a null
// pointer at Buttons[0].
const ToolButton kToolButtons[17] = {
    {"", ""},
    {"open", "Open Icon"},    {"bmp", "Open Bitmap"},  {"save", "Save Icon"},     {"", ""},
    {"fill", "Clear Icon"},   {"paint", "Single Pixel"}, {"change", "Change All"}, {"undo", "Undo"},
    {"", ""},                 {"up", "Move Up"},       {"down", "Move Down"},     {"right", "Move Right"},
    {"left", "Move Left"},    {"rotate", "Rotate"},    {"", ""},                  {"runtime", "Add to Runtime Engine"},
};

// The swatches stand in two rows of eight, each bright colour above its dark partner.
const int kSwatchRows[2][8] = {{15, 7, 12, 14, 10, 9, 11, 13}, {0, 8, 4, 6, 2, 1, 3, 5}};

// A 16-by-16 picture for a toolbar button.
QIcon ButtonPicture(QWidget* w, const QString& key)
{
    // Keys with a standard style icon return it at once; the four keys without one get a small
    // drawing on a transparent pixmap, and any other key gets the pixmap left blank.
    const QStyle* style = w->style();
    if (key == "open")
        return style->standardIcon(QStyle::SP_DialogOpenButton);
    if (key == "save")
        return style->standardIcon(QStyle::SP_DialogSaveButton);
    if (key == "up")
        return style->standardIcon(QStyle::SP_ArrowUp);
    if (key == "down")
        return style->standardIcon(QStyle::SP_ArrowDown);
    if (key == "right")
        return style->standardIcon(QStyle::SP_ArrowRight);
    if (key == "left")
        return style->standardIcon(QStyle::SP_ArrowLeft);
    if (key == "rotate")
        return style->standardIcon(QStyle::SP_BrowserReload);
    if (key == "undo")
        return style->standardIcon(QStyle::SP_ArrowBack);
    if (key == "runtime")
        return style->standardIcon(QStyle::SP_ComputerIcon);
    QPixmap picture(16, 16);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    if (key == "bmp") {
        p.fillRect(2, 3, 12, 10, QColor(0, 128, 128));
        p.fillRect(4, 8, 4, 4, QColor(255, 255, 0));
    } else if (key == "fill") {
        p.fillRect(2, 2, 12, 12, QColor(TransparentColor));
        // Outlines the 12-by-12 fill: a one-pixel pen on an 11-by-11 rectangle covers pixels 2 to
        // 13.
        p.drawRect(2, 2, 11, 11);
    } else if (key == "paint") {
        p.fillRect(6, 6, 4, 4, Qt::black);
    } else if (key == "change") {
        p.fillRect(2, 2, 5, 5, Qt::red);
        p.fillRect(9, 9, 5, 5, Qt::red);
        p.fillRect(9, 2, 5, 5, Qt::blue);
    }
    return QIcon(picture);
}

// The window's own icon: a 32-by-32 picture in the 16 colours.
QIcon WindowPicture()
{
    // Cuts the picture into a 4-by-4 grid of 8-pixel cells, with palette colour 8 on every eighth
    // row and column as grid lines. Each cell takes colour x/8 + 4*(y/8); the pixel at (10, 20)
    // lies in cell (1, 2) and takes colour 9.
    QImage picture(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            picture.setPixel(x, y, x % 8 == 0 || y % 8 == 0 ? IconPalette[8] : IconPalette[(x / 8 + 4 * (y / 8)) % 16]);
    return QIcon(QPixmap::fromImage(picture));
}

QString InstructionsText()
{
    return QStringLiteral(
               "Choose an icon file, or extract an icon from an exe, dll or icl.  You may also create an icon from "
               "scratch.  If there are multiple icons in a file, use the arrow buttons to scroll through the "
               "available icons.  Click the 'choose' button to select one.\r\n\r\n"
               "You may also choose a bitmap or jpg to make into an icon.  When the bitmap appears onscreen, click "
               "and drag with the mouse to select the desired area.  When you like the result, click the right "
               "mouse button.\r\n\r\n"
               "Note that all images are reduced to 16 colors to be compatible with the Razoraz EVOZE runtime "
               "engine.\r\n\r\n"
               "Click on a color from the palette, then draw with the mouse to modify the icon.  You can choose to "
               "draw a pixel at a time, or to change all instances of a color.  You can flip or mirror the image, "
               "or rotate it.\r\n\r\n"
               "You can save the icon to disk as an icon or bitmap file.  You can include the icon in a copy of the "
               "Razoraz EVOZE runtime engine.");
}

} // namespace

// Builds the menus, the toolbar and the controls before the first RefreshGrid and ShowState, since
// both of these use the picture boxes and toolbar buttons. The fixed size comes from the finished
// layout's size hint.
frmIcon::frmIcon(IconEditorServices services, QWidget* parent)
    // A dialog window, so the window manager keeps it above its owner and hides it with it.
    : QMainWindow(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      services(std::move(services))
{
    setObjectName("frmIcon");
    setWindowTitle("Icon Quillmere");
    setWindowIcon(WindowPicture());
    BuildMenus();
    BuildToolbar();
    BuildControls();
    RefreshGrid();
    ShowState();
    setFixedSize(sizeHint());
}

void frmIcon::BuildMenus()
{
    // The handler may be a member function or a lambda; each menu item gets the object name it is
    // found by.
    const auto item = [this](QMenu* menu, const char* name, const char* text, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(name);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    QMenu* file = menuBar()->addMenu("&File");
    mnuFileNew = item(file, "mnuFileNew", "&New", &frmIcon::mnuFileNew_Click);
    op = item(file, "op", "&Open or Extract Icon", &frmIcon::op_Click);
    openBitmap = item(file, "openBitmap", "Open &Bitmap", &frmIcon::openBitmap_Click);
    sva = item(file, "sva", "&Save As", [this] { sva_Click(); });
    runtimeicon = item(file, "runtimeicon", "&Runtime Icon", &frmIcon::runtimeicon_Click);
    file->addSeparator();
    // Goes through closeEvent, so an unsaved icon is still offered for saving.
    ex = item(file, "ex", "E&xit", &QWidget::close);

    QMenu* edit = menuBar()->addMenu("E&dit");
    und = item(edit, "und", "&Undo", &frmIcon::und_Click);
    // Clear and New do the same thing.
    mnuEditClear = item(edit, "mnuEditClear", "Clear", &frmIcon::mnuFileNew_Click);
    edit->addSeparator();
    flHor = item(edit, "flHor", "&Mirror", [this] { Transform(IconEditModel::Transform::Mirror); });
    flVer = item(edit, "flVer", "&Flip", [this] { Transform(IconEditModel::Transform::Flip); });
    Rotat = item(edit, "Rotat", "&Rotate", [this] { Transform(IconEditModel::Transform::Rotate); });
    mnuPaint = item(edit, "mnuPaint", "&Paint Pixel", [this] { ChooseTool(IconEditModel::Tool::SinglePixel); });
    chCol = item(edit, "chCol", "Change &All", [this] { ChooseTool(IconEditModel::Tool::ChangeAll); });
    // Painting and Change All stay reachable through toolbar buttons 6 and 7 while these menu
    // items are hidden.
    mnuPaint->setVisible(false);
    chCol->setVisible(false);

    QMenu* help = menuBar()->addMenu("&Help");
    abo = item(help, "abo", "&Instructions", &frmIcon::abo_Click);
}

void frmIcon::BuildToolbar()
{
    Toolbar1 = MakeControl<QToolBar>(this, "Toolbar1");
    Toolbar1->setMovable(false);
    Toolbar1->setFloatable(false);
    Toolbar1->setIconSize(QSize(16, 16));
    Toolbar1->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, Toolbar1);
    // Buttons is filled so that its index is the button's number; separators are stored as well,
    // since addSeparator returns an action, and this keeps the numbers after them in line.
    Buttons.append(nullptr);
    for (int n = 1; n <= 16; ++n) {
        const QString key = kToolButtons[n].key;
        if (key.isEmpty()) {
            Buttons.append(Toolbar1->addSeparator());
            continue;
        }
        QAction* button = Toolbar1->addAction(ButtonPicture(this, key), kToolButtons[n].tooltip);
        button->setObjectName(key);
        button->setToolTip(kToolButtons[n].tooltip);
        // The key is captured by value, so each button dispatches on its own key through
        // Toolbar1_ButtonClick.
        connect(button, &QAction::triggered, this, [this, key] { Toolbar1_ButtonClick(key); });
        Buttons.append(button);
    }
    // Button 6 is Single Pixel and button 7 Change All; ShowState checks exactly one of them.
    Buttons[6]->setCheckable(true);
    Buttons[7]->setCheckable(true);
}

void frmIcon::BuildControls()
{
    auto* client = MakeControl<QWidget>(this, "client");
    setCentralWidget(client);
    // Places in twips from the top of the window's client area, below the toolbar.
    const auto place = [](QWidget* w, double left, double top) {
        // Example: a top of 600 twips becomes 240 twips inside the client area.
        w->move(FormPixelsX(w, left), FormPixelsY(w, top - kToolbarTwips));
    };
    const auto picture = [&](const QString& name, double left, double top, int width, int height) {
        auto* box = MakeControl<PictureBox>(client, name);
        box->resize(width, height);
        place(box, left, top);
        return box;
    };

    const char* labels[3] = {"Color:", "New:", "Original:"};
    const double labelLefts[3] = {2400, 1560, 120};
    for (int i = 0; i < 3; ++i) {
        lblColor.append(MakeControl<QLabel>(client, QString("lblColor(%1)").arg(i), labels[i]));
        lblColor[i]->adjustSize();
        place(lblColor[i], labelLefts[i], 360);
    }
    lblTrans = MakeControl<QLabel>(client, "lblTrans", "transprt:");
    lblTrans->adjustSize();
    place(lblTrans, 4200, 600);

    // The browsed icon, shown at actual size; op_Click, cmdIcon_Click and picBmp_MouseUp set its
    // picture.
    picOrig = picture("picOrig", 120, 600, IconImage::Size, IconImage::Size);
    picOrig->SetBackground(QColor(TransparentColor));
    const char* arrows[2] = {"<", ">"};
    const char* arrowTips[2] = {"Previous Icon", "Next Icon"};
    for (int i = 0; i < 2; ++i) {
        auto* button = MakeControl<QPushButton>(client, QString("cmdIcon(%1)").arg(i), arrows[i]);
        button->setToolTip(arrowTips[i]);
        // The arrows are 255-twip squares beside picOrig. They stay hidden until a file with two
        // or more icons is opened.
        PlaceTwips(button, i == 0 ? 840 : 1080, 600 - kToolbarTwips, 255, 255);
        button->hide();
        connect(button, &QPushButton::clicked, this, [this, i] { cmdIcon_Click(i); });
        cmdIcon.append(button);
    }
    cmdChoose = MakeControl<QPushButton>(client, "cmdChoose", "OK");
    cmdChoose->setToolTip("Choose this Icon.");
    PlaceTwips(cmdChoose, 840, 840 - kToolbarTwips, 495, 255);
    cmdChoose->hide();
    connect(cmdChoose, &QPushButton::clicked, this, &frmIcon::cmdChoose_Click);

    Picture1 = picture("Picture1", 1560, 600, IconImage::Size, IconImage::Size);
    Picture1->SetBackground(QColor(TransparentColor));
    Picture5 = picture("Picture5", 3000, 360, FormPixelsX(client, 840), FormPixelsY(client, 225));
    Picture5->setToolTip("Current color");

    // Sized first so that each swatch is stored at its palette number, not at its place on the
    // screen.
    Picture2.resize(16);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 8; ++column) {
            const int n = kSwatchRows[row][column];
            // Example: row 1, column 2 holds colour 4, placed at left 2640 and top 840 twips.
            Picture2[n] = picture(QString("Picture2(%1)").arg(n), 2160 + 240 * column, row == 0 ? 600 : 840,
                                  FormPixelsX(client, 240), FormPixelsY(client, 240));
            Picture2[n]->SetBackground(QColor(IconPalette[n]));
            connect(Picture2[n], &PictureBox::MouseDown, this, [this, n] { Picture2_MouseDown(n); });
        }
    Picture4 = picture("Picture4", 4200, 840, FormPixelsX(client, 600), FormPixelsY(client, 240));
    Picture4->setToolTip("Transparent color");
    Picture4->SetBackground(QColor(TransparentColor));
    // A click: the left button pressed and let go over the swatch. The other buttons choose
    // nothing here, where a press of any button on a palette swatch chooses its colour.
    connect(Picture4, &PictureBox::MouseUp, this, [this](Qt::MouseButton button, QPoint at) {
        if (button == Qt::LeftButton && Picture4->rect().contains(at))
            Picture4_Click();
    });

    // The magnified editing view. Presses, drags and releases on it go to the model, and a drag
    // paints only while the model reports Painting.
    Picture3 = picture("Picture3", 120, 1200, IconEditModel::ViewSize, IconEditModel::ViewSize);
    Picture3->SetBackground(QColor(TransparentColor));
    connect(Picture3, &PictureBox::MouseDown, this, &frmIcon::Picture3_MouseDown);
    connect(Picture3, &PictureBox::MouseMove, this, [this](Qt::MouseButtons, QPoint at) { Picture3_MouseMove(at); });
    connect(Picture3, &PictureBox::MouseUp, this, [this](Qt::MouseButton button, QPoint) { Picture3_MouseUp(button); });

    // Same geometry as Picture3. It stays hidden until a bitmap is opened, and then it is laid
    // over the view to pick an area.
    picBmp = picture("picBmp", 120, 1200, IconEditModel::ViewSize, IconEditModel::ViewSize);
    picBmp->setCursor(Qt::CrossCursor);
    picBmp->hide();
    connect(picBmp, &PictureBox::MouseDown, this, &frmIcon::picBmp_MouseDown);
    connect(picBmp, &PictureBox::MouseMove, this, &frmIcon::picBmp_MouseMove);
    connect(picBmp, &PictureBox::MouseUp, this, [this](Qt::MouseButton button, QPoint) { picBmp_MouseUp(button); });

    const int margin = FormPixelsX(client, 120);
    // The client area reaches past whichever of the view and the transparent swatch lies further
    // right, plus a 120-twip margin; the window's fixed size is later taken from this.
    client->setMinimumSize(std::max(Picture3->geometry().right(), Picture4->geometry().right()) + margin,
                           Picture3->geometry().bottom() + margin);
}

void frmIcon::Toolbar1_ButtonClick(const QString& key)
{
    using T = IconEditModel::Transform;
    if (key == "open")
        op_Click();
    else if (key == "bmp")
        openBitmap_Click();
    else if (key == "save")
        sva_Click();
    else if (key == "fill")
        mnuFileNew_Click();
    else if (key == "paint")
        ChooseTool(IconEditModel::Tool::SinglePixel);
    else if (key == "change")
        ChooseTool(IconEditModel::Tool::ChangeAll);
    else if (key == "undo")
        und_Click();
    else if (key == "up")
        Transform(T::ShiftUp);
    else if (key == "down")
        Transform(T::ShiftDown);
    else if (key == "right")
        Transform(T::ShiftRight);
    else if (key == "left")
        Transform(T::ShiftLeft);
    else if (key == "rotate")
        Transform(T::Rotate);
    else if (key == "runtime")
        runtimeicon_Click();
}

void frmIcon::RefreshGrid()
{
    // The magnified view comes from the model and the actual-size preview from the icon itself, so
    // both always show the same icon.
    Picture3->SetPicture(m.View());
    Picture1->SetPicture(m.Icon.ToImage());
}

void frmIcon::ShowState()
{
    und->setEnabled(m.UndoEnabled);
    // Button 8 is Undo and button 16 Add to Runtime Engine; both follow the model's flags, as the
    // Undo menu item does.
    Buttons[8]->setEnabled(m.UndoEnabled);
    Buttons[16]->setEnabled(m.RuntimeEnabled);
    const bool single = m.CurrentTool == IconEditModel::Tool::SinglePixel;
    Buttons[6]->setChecked(single);
    Buttons[7]->setChecked(!single);
    // The up-arrow cursor marks the Change All tool over the view.
    Picture3->setCursor(single ? Qt::ArrowCursor : Qt::UpArrowCursor);
    Picture5->SetBackground(QColor(m.ShownColor));
    for (int n = 0; n < 16; ++n)
        Picture2[n]->SetFramed(m.ShownColor == IconPalette[n]);
    Picture4->SetFramed(m.ShownColor == TransparentColor);
}

void frmIcon::mnuFileNew_Click()
{
    m.ClearIcon();
    RefreshGrid();
    ShowState();
}

void frmIcon::und_Click()
{
    m.Undo();
    RefreshGrid();
    ShowState();
}

void frmIcon::Transform(IconEditModel::Transform t)
{
    m.Apply(t);
    RefreshGrid();
    ShowState();
}

void frmIcon::ChooseTool(IconEditModel::Tool tool)
{
    m.CurrentTool = tool;
    ShowState();
}

void frmIcon::abo_Click()
{
    MsgBox(InstructionsText(), vbInformation, "Icon Quillmere");
}

void frmIcon::Picture2_MouseDown(int index)
{
    m.ChooseSwatch(index);
    ShowState();
}

void frmIcon::Picture4_Click()
{
    m.ChooseTransparent();
    ShowState();
}

void frmIcon::Picture3_MouseDown(Qt::MouseButton button, QPoint at)
{
    m.PressView(button, at.x(), at.y());
    RefreshGrid();
    ShowState();
}

void frmIcon::Picture3_MouseMove(QPoint at)
{
    // Moves with no press in progress change nothing and do not redraw.
    if (!m.Painting)
        return;
    m.MoveView(at.x(), at.y());
    RefreshGrid();
}

void frmIcon::Picture3_MouseUp(Qt::MouseButton button)
{
    m.ReleaseView(button);
}

QString frmIcon::TempIconPath() const
{
    // Empty when the services give no data-folder function or it returns an empty folder; callers
    // treat an empty path as "no temp file".
    const QString folder = services.DataFolder ? services.DataFolder() : QString();
    return folder.isEmpty() ? QString() : QDir(folder).filePath("temp.ico");
}

bool frmIcon::WriteTempIcon()
{
    // The icon is reduced before it is written and the grid is redrawn, so the editor shows the
    // same 16 colours the file keeps.
    m.Icon = m.Icon.ReducedTo16Colours();
    RefreshGrid();
    const QString path = TempIconPath();
    // A missing data folder is reported as a failure with its own message, like a failed write.
    const FileResult<> written =
        path.isEmpty() ? FileFailure{QStringLiteral("There is no data folder.")} : WriteIconFile(path, m.Icon);
    if (written)
        return true;
    MsgBox(written.error(), vbCritical);
    return false;
}

bool frmIcon::WriteTempBmpIcon()
{
    // Replaces the icon with the picked bitmap area now in picOrig, then writes it out as any
    // other icon.
    m.Icon = IconImage::DrawnOver(picOrig->Picture());
    return WriteTempIcon();
}

void frmIcon::op_Click()
{
    // The filter's description and pattern are separated and ended by NUL characters.
    const QString path = ChosenFile(ShowOpenDialog(QString("Icons (*.ico)(*.icl)(*.exe)(*.dll)") + QChar(0) +
                                                       "*.ICO;*.ICL;*.EXE;*.DLL" + QChar(0),
                                                   services.CurrentFolder(), true, false, "ICO"));
    if (path.isEmpty())
        return;
    FileResult<IconLibrary> opened = IconLibrary::Open(path);
    QImage first;
    if (opened && opened->Count() > 0) {
        first = opened->Icon(0);
        // A file that opens but whose first icon cannot be decoded is treated as unreadable.
        if (first.isNull())
            opened = FileFailure{"The file's first icon holds no image that can be read."};
    }
    // A file that cannot be read leaves the editor as it was.
    if (!opened) {
        MsgBox("Icons could not be read from " + path + "\r\n\r\n" + opened.error(), vbCritical);
        return;
    }
    // Only a file that was read replaces the browsing state: the path, the library, the count, and
    // the preview of the first icon.
    IconFile = path;
    library = *opened;
    IconCount = opened->Count();
    IconIndex = 0;
    PreviewIcon = first;
    picOrig->SetPicture(first);

    // The icon is filled with transparent before BeginChange and replaced by the first icon after
    // it; IconModified and SaveRedo follow once the grid is redrawn.
    m.Icon.Fill(TransparentColor);
    m.BeginChange();
    m.Icon = IconImage::DrawnOver(first);
    RefreshGrid();
    m.IconModified = true;
    m.SaveRedo();
    ShowState();

    // The arrows and OK are shown only when there is more than one icon to choose from; browsing
    // starts at icon 0, so Previous starts disabled.
    const bool browse = IconCount >= 2;
    for (QPushButton* b : {cmdIcon[0], cmdIcon[1], cmdChoose})
        b->setVisible(browse);
    cmdIcon[0]->setEnabled(false);
    cmdIcon[1]->setEnabled(true);
    WriteTempIcon();
}

void frmIcon::cmdIcon_Click(int index)
{
    if (!library)
        return;
    // Index 1 steps forward and 0 steps back, each clamped to the library's range: with 3 icons at
    // index 2, Next stays at 2 and is disabled. Only the preview changes; the icon being edited is
    // not touched until OK.
    IconIndex = index == 1 ? std::min(IconIndex + 1, IconCount - 1) : std::max(IconIndex - 1, 0);
    cmdIcon[0]->setEnabled(IconIndex > 0);
    cmdIcon[1]->setEnabled(IconIndex < IconCount - 1);
    PreviewIcon = library->Icon(IconIndex);
    picOrig->SetPicture(PreviewIcon);
}

void frmIcon::cmdChoose_Click()
{
    // Saves an undo state before the browsed icon replaces the edited one, then a redo state once
    // it is written out.
    m.UndoShowsBefore = false;
    m.SaveUndo();
    m.Icon = IconImage::DrawnOver(PreviewIcon);
    RefreshGrid();
    WriteTempIcon();
    m.SaveRedo();
    ShowState();
}

void frmIcon::openBitmap_Click()
{
    // Records whether the editor is closed while the modal open dialog is up; ToolClosed is
    // checked once the dialog returns.
    const ToolCommand opening(this);
    // The filter's label names only bitmaps, but the pattern also takes JPG and WMF files.
    const QString path = ChosenFile(ShowOpenDialog(QString("Images (*.bmp)") + QChar(0) + "*.BMP;*.JPG;*.WMF;" + QChar(0),
                                                   services.CurrentFolder(), true, false, "BMP"));
    // An editor closed under its dialog loads nothing.
    if (path.isEmpty() || opening.ToolClosed())
        return;
    const QImage picture = ReadPicture(path);
    if (picture.isNull()) {
        MsgBox("The picture " + path + " could not be loaded.", vbCritical);
        return;
    }
    // The instructions dialog is shown before each bitmap unless NoBmpInstructions is set.
    if (!NoBmpInstructions) {
        dlgBmp instructions(this);
        instructions.exec();
    }
    picOrig->SetPicture(QImage());
    m.BeginChange();
    ShowState();

    // The bitmap at its natural size from its top-left corner, over the magnified view.
    bitmapSurface = QImage(IconEditModel::ViewSize, IconEditModel::ViewSize, QImage::Format_RGB32);
    bitmapSurface.fill(TransparentColor);
    QPainter(&bitmapSurface).drawImage(0, 0, picture);
    picBmp->SetPicture(bitmapSurface);
    picBmp->SetOutline({});
    // Laid over Picture3 and raised, so the mouse now reaches picBmp instead of the view.
    picBmp->setGeometry(Picture3->geometry());
    picBmp->show();
    picBmp->raise();
}

void frmIcon::picBmp_MouseDown(Qt::MouseButton button, QPoint at)
{
    // A right press ends the picking: the overlay goes away and the icon already built from the
    // last picked area counts as a modified, redoable change.
    if (button == Qt::RightButton) {
        // The area is accepted.
        picBmp->hide();
        m.IconModified = true;
        m.SaveRedo();
        ShowState();
        return;
    }
    if (button == Qt::LeftButton) {
        SelStartX = at.x();
        SelStartY = at.y();
    }
}

void frmIcon::picBmp_MouseMove(Qt::MouseButtons buttons, QPoint at)
{
    // The outline follows only a left-button drag; the end point is recorded only then too.
    if (!(buttons & Qt::LeftButton))
        return;
    // Normalised, so dragging up or to the left still draws a rectangle with positive size.
    picBmp->SetOutline(QRect(QPoint(SelStartX, SelStartY), at).normalized());
    SelEndX = at.x();
    SelEndY = at.y();
}

void frmIcon::picBmp_MouseUp(Qt::MouseButton button)
{
    if (button == Qt::RightButton)
        return;
    // Stretches the dragged area into picOrig, filling with the transparent colour. Example: from
    // (10, 20) to (50, 60) takes a 40-by-40 area. Each left release rebuilds the icon from the new
    // area, and the tool goes back to Single Pixel.
    picOrig->SetPicture(
        StretchArea(bitmapSurface, SelStartX, SelStartY, SelEndX - SelStartX, SelEndY - SelStartY, TransparentColor));
    WriteTempBmpIcon();
    m.CurrentTool = IconEditModel::Tool::SinglePixel;
    ShowState();
}

bool frmIcon::sva_Click()
{
    FileDialogRequest request = SaveFileRequest("Save As", "Icons (*.ico)|*.ico|Bitmaps (*.bmp)|*.bmp");
    const FileDialogAnswer answer = AskFileDialog(request);
    const QString& path = answer.path;
    // Set even when the dialog is cancelled, so each later runtime-engine dialog asks before
    // replacing a file.
    saveAsPrompts = true;
    if (path.isEmpty())
        return false;
    // The chosen filter decides the file's type; the name is used as typed.
    const bool bitmap = answer.filterIndex == 2;
    setCursor(Qt::WaitCursor);
    const FileResult<> written = bitmap ? WriteIconBitmap(path, m.Icon) : WriteIconFile(path, m.Icon);
    unsetCursor();
    // A failed write ends the save as a cancel does, without a message: the icon stays unsaved,
    // so closing the window still asks.
    if (!written)
        return false;
    // Only a successful write clears the modified flag; closeEvent relies on the returned value.
    m.IconModified = false;
    return true;
}

void frmIcon::runtimeicon_Click()
{
    FileDialogRequest request = SaveFileRequest("Save As", "Runtime engine|*.exe");
    // Asks before replacing an engine file only after Save As has been used once.
    request.overwritePrompt = saveAsPrompts;
    const QString engine = RunFileDialog(request);
    if (engine.isEmpty())
        return;
    // The engine is patched from temp.ico, so the current icon is written there first; a failed
    // write has already shown its message.
    if (!WriteTempIcon())
        return;
    if (const FileResult<> patched = PatchRuntimeIcon(TempIconPath(), engine); !patched) {
        MsgBox(patched.error(), vbCritical);
        return;
    }
    MsgBox(kRuntimeDone + engine, vbOKOnly);
}

void frmIcon::closeEvent(QCloseEvent* event)
{
    if (m.IconModified) {
        const int answer = MsgBox("Save icon?", vbYesNoCancel + vbExclamation);
        // Cancel keeps the window open, and so does Yes when the save is cancelled or fails. No
        // closes without saving.
        if (answer == vbCancel || (answer == vbYes && !sva_Click())) {
            event->ignore();
            return;
        }
    }
    // The temporary icon is removed on every close that goes ahead.
    const QString temp = TempIconPath();
    if (!temp.isEmpty() && QFile::exists(temp))
        QFile::remove(temp);
    event->accept();
}

} // namespace qm
