/*
 * Edits one sprite of the game in a tool dialog. The constructor builds the controls at twip
 * positions, Form_Load fills them from the sprite in slot curSprite, and OK writes them back and
 * moves the user-controlled mark through SetUserControlled. Cancel stores nothing, but a rename
 * through Command1 is already stored when it is made. Frames are edited by dragging names between
 * the two lists: eventFilter on both viewports turns a press and move into a drag that carries the
 * source list's object name, and turns a drop into one of the two DragDrop handlers.
 */
#include "core/Settings.h"
#include "gamegen/dlgSprite.h"

#include "core/Blanks.h"
#include "core/Twips.h"
#include "gamegen/GameControls.h"
#include "platform/InputBox.h"
#include "platform/MsgBox.h"

#include <QApplication>
#include <QCheckBox>
#include <QDrag>
#include <QDropEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace qm {

namespace {
// Indexed by the cycle option's position, so Form_Load maps a sprite's Cycle to an option and OK
// maps the chosen option back to a Cycle value.
const int CycleValues[] = {0, 1, -1, 2};  // of optCycle(0) to optCycle(3)

// One radio button per caption inside the group box, stacked 240 twips apart from 240 below its
// top, each named like name(0), name(1).
QVector<QRadioButton*> Options(QGroupBox* frame, const QString& name, const QStringList& captions, double left,
                               double width)
{
    QVector<QRadioButton*> options;
    for (int i = 0; i < captions.size(); ++i)
        options << Placed(MakeControl<QRadioButton>(frame, QStringLiteral("%1(%2)").arg(name).arg(i), captions[i]),
                          left, 240 + 240 * i, width, 255);
    return options;
}

// When no option is checked, the first counts as chosen.
int Chosen(const QVector<QRadioButton*>& options)
{
    for (int i = 0; i < options.size(); ++i)
        if (options[i]->isChecked())
            return i;
    return 0;
}

// The number at the start of a box's text into a 16-bit field; a number that does not fit
// leaves the field as it was.
void StoreNumber(const QLineEdit* box, qint16& field)
{
    // "12abc" stores 12; "40000" does not fit 16 bits and keeps the old value.
    if (const std::optional<qint16> v = RoundToInteger(LeadingNumber(box->text())))
        field = *v;
}

int SelectedRow(const QListWidget* list)
{
    const QListWidgetItem* item = list->currentItem();
    // A current item that is not selected counts as no row, so a drop then changes nothing.
    return item && item->isSelected() ? list->row(item) : -1;
}
} // namespace

dlgSprite::dlgSprite(Game& game, int curSprite, std::function<void()> renamed, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      game(game), curSprite(curSprite), renamed(std::move(renamed))
{
    setObjectName("dlgSprite");
    setWindowTitle("Sprite Properties");
    setFixedSize(FormPixelsX(this, 5400), FormPixelsY(this, 4635));

    Frame1 = Placed(MakeControl<QGroupBox>(this, "Frame1", "Orientation"), 120, 120, 1455, 1335);
    optOrient = Options(Frame1, "optOrient", {"Normal", "Mirror", "Flip", "Rotate180"}, 120, 1095);
    Frame2 = Placed(MakeControl<QGroupBox>(this, "Frame2", "Scale"), 1680, 120, 1455, 1335);
    optScale = Options(Frame2, "optScale", {"75%", "100%", "150%", "200%"}, 240, 1095);
    Frame3 = Placed(MakeControl<QGroupBox>(this, "Frame3", "Cycle"), 3240, 120, 2055, 1335);
    optCycle = Options(Frame3, "optCycle", {"No Cycle", "Cycle Forward", "Cycle Reverse", "Cycle Forward Once"}, 120,
                       1815);

    lblBmps = Placed(MakeControl<QLabel>(this, "lblBmps", "Loaded Bitmaps:"), 120, 1560, 1410, 195);
    lstBmps = Placed(MakeControl<QListWidget>(this, "lstBmps"), 120, 1800, 1455, 2205);
    // The game list is sorted, so its rows need not follow game.Bmps; the handlers use only a
    // row's text.
    lstBmps->setSortingEnabled(true);
    lstBmps->setToolTip("Game bitmap list.");
    Label1 = Placed(MakeControl<QLabel>(this, "Label1", "Sprite Bitmaps"), 1680, 1560, 1410, 195);
    lstSpriteBmps = Placed(MakeControl<QListWidget>(this, "lstSpriteBmps"), 1680, 1800, 1455, 2205);
    lstSpriteBmps->setToolTip("Ordered list of bitmaps for this sprite.");
    for (QListWidget* list : {lstBmps, lstSpriteBmps}) {
        // Mouse and drop events reach the viewport, not the list widget, so the filter is
        // installed there.
        list->viewport()->setAcceptDrops(true);
        list->viewport()->installEventFilter(this);
    }

    chkVisible = Placed(MakeControl<QCheckBox>(this, "chkVisible", "Visible"), 3240, 1800, 975, 195);
    chkUser = Placed(MakeControl<QCheckBox>(this, "chkUser", "User-Controlled Sprite"), 3240, 2040, 2055, 195);
    const char* labels[] = {"X start pos:", "Y start pos:", "X auto move:", "Y auto move:"};
    // Even i goes in the left column at 3240 and odd i at 4320; i 0 and 1 go on the upper row, 2
    // and 3 on the lower; with no size given, each label takes what its text needs.
    for (int i = 0; i < 4; ++i)
        Label2 << Placed(MakeControl<QLabel>(this, QStringLiteral("Label2(%1)").arg(i), labels[i]),
                         i % 2 ? 4320 : 3240, i < 2 ? 2400 : 3000);
    txtX = Placed(MakeControl<QLineEdit>(this, "txtX"), 3240, 2640, 975, 285);
    txtY = Placed(MakeControl<QLineEdit>(this, "txtY"), 4320, 2640, 975, 285);
    txtAutoX = Placed(MakeControl<QLineEdit>(this, "txtAutoX"), 3240, 3240, 975, 285);
    txtAutoY = Placed(MakeControl<QLineEdit>(this, "txtAutoY"), 4320, 3240, 975, 285);
    Command1 = Placed(MakeControl<QPushButton>(this, "Command1", "Change Sprite Name"), 3240, 3600, 2055, 375);
    Label3 = Placed(MakeControl<QLabel>(
                        this, "Label3", "Drag and drop bitmap names to or from sprite bitmap list to add or remove."),
                    120, 4080, 2940, 435);
    Label3->setWordWrap(true);
    CancelButton = Placed(MakeControl<QPushButton>(this, "CancelButton", "Cancel"), 3240, 4200, 975, 375);
    OKButton = Placed(MakeControl<QPushButton>(this, "OKButton", "OK"), 4320, 4200, 975, 375);
    // Starts far off the left edge; StartDrag moves it over the dragged row and grabs it as the
    // drag's picture.
    DragLabel = Placed(MakeControl<QLabel>(this, "DragLabel"), -20000, 2520, 2775, 255);
    DragLabel->setFrameShape(QFrame::Box);
    // Only OK is the default button, so Enter in a text box accepts the dialog rather than
    // renaming or cancelling.
    for (QPushButton* button : {Command1, CancelButton})
        button->setAutoDefault(false);
    OKButton->setDefault(true);

    connect(chkUser, &QCheckBox::clicked, this, &dlgSprite::chkUser_Click);
    connect(Command1, &QPushButton::clicked, this, &dlgSprite::Command1_Click);
    connect(OKButton, &QPushButton::clicked, this, &dlgSprite::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

void dlgSprite::Form_Load()
{
    // value() gives a default sprite when curSprite is out of range, so the controls then show a
    // new sprite's defaults.
    const SpriteInfo sprite = game.Sprites.value(curSprite);
    // The first option is checked before the search, so an Orient matching no caption shows
    // Normal; the match ignores case.
    optOrient[0]->setChecked(true);
    for (QRadioButton* option : optOrient)
        if (option->text().compare(sprite.Orient, Qt::CaseInsensitive) == 0) {
            option->setChecked(true);
            break;
        }
    optScale[1]->setChecked(true);
    for (QRadioButton* option : optScale)
        if (LeadingNumber(option->text()) == sprite.Scale) {
            option->setChecked(true);
            break;
        }
    optCycle[1]->setChecked(true);
    // There is no break, but the values are distinct, so at most one option matches; a Cycle
    // matching none leaves Cycle Forward.
    for (int i = 0; i < optCycle.size(); ++i)
        if (CycleValues[i] == sprite.Cycle)
            optCycle[i]->setChecked(true);
    txtX->setText(QString::number(sprite.X));
    txtY->setText(QString::number(sprite.Y));
    txtAutoX->setText(QString::number(sprite.AutoX));
    txtAutoY->setText(QString::number(sprite.AutoY));
    // Set first because SetTickValue leaves the box alone outside 0 to 2: a Visible of 5 shows
    // ticked.
    chkVisible->setCheckState(Qt::Checked);
    SetTickValue(chkVisible, sprite.Visible);
    chkUser->setCheckState(Qt::Unchecked);
    // A User of 2 shows greyed, and EnableAutoMove treats that as not user-controlled.
    SetTickValue(chkUser, sprite.User);
    EnableAutoMove();
    lstSpriteBmps->clear();
    // Split on single blanks, so a doubled blank in the list gives an empty row.
    if (!sprite.BmpList.isEmpty())
        lstSpriteBmps->addItems(sprite.BmpList.split(' '));
    // A bitmap without a name (its file had no extension) can be no frame: a sprite names its
    // frames. The named ones after it are listed all the same.
    lstBmps->clear();
    for (const GameBitmap& bitmap : game.Bmps)
        if (!bitmap.Name.isEmpty())
            lstBmps->addItem(bitmap.Name);
}

void dlgSprite::chkUser_Click()
{
    EnableAutoMove();
}

void dlgSprite::EnableAutoMove()
{
    // Only a full tick disables the auto-move boxes; a greyed box leaves them enabled.
    const bool free = chkUser->checkState() != Qt::Checked;
    for (QWidget* w : std::initializer_list<QWidget*>{Label2[2], Label2[3], txtAutoX, txtAutoY})
        w->setEnabled(free);
}

void dlgSprite::Command1_Click()
{
    QString name = InputBox("Please type a new name for this sprite.", "Add a Sprite", "SpriteName");
    // An answer of only blanks keeps the old name.
    if (TrimBlanks(name).isEmpty())
        return;
    // A name with a semicolon, quote, tab, blank or line break is stored as "InvalidName". Line
    // breaks are caught here, so FitsGameScript below can only refuse a "|".
    if (name.contains(QRegularExpression("[;\"\r\t\n ]")))
        name = "InvalidName";
    else if (!FitsGameScript(name)) {
        MsgBox(GameScriptRefusal, vbExclamation);
        return;
    }
    setWindowTitle("Sprite Properties - " + name);
    // Stored at once, so Cancel does not undo a rename; renamed lets the caller refresh what shows
    // the name.
    game.Sprites[curSprite].Name = name;
    if (renamed)
        renamed();
}

void dlgSprite::lstSpriteBmps_DragDrop(const QString& source)
{
    // Appends a copy of the row selected in the game list, only when the drag came from that list;
    // the same name can be added more than once.
    const int row = SelectedRow(lstBmps);
    if (source.compare(lstBmps->objectName(), Qt::CaseInsensitive) == 0 && row >= 0)
        lstSpriteBmps->addItem(lstBmps->item(row)->text());
}

void dlgSprite::lstBmps_DragDrop(const QString& source)
{
    // Removes the selected sprite row, only when the drag came from the sprite list; the game list
    // itself never changes.
    const int row = SelectedRow(lstSpriteBmps);
    if (source.compare(lstSpriteBmps->objectName(), Qt::CaseInsensitive) == 0 && row >= 0)
        delete lstSpriteBmps->takeItem(row);
}

void dlgSprite::OKButton_Click()
{
    SpriteInfo& sprite = game.Sprites[curSprite];
    // The caption is stored, so Orient takes the option's spelling: "mirror" read in is saved as
    // "Mirror".
    sprite.Orient = optOrient[Chosen(optOrient)]->text();
    sprite.Scale = qint16(LeadingNumber(optScale[Chosen(optScale)]->text()));
    StoreNumber(txtX, sprite.X);
    StoreNumber(txtY, sprite.Y);
    StoreNumber(txtAutoX, sprite.AutoX);
    StoreNumber(txtAutoY, sprite.AutoY);
    // A greyed Visible box stores 2.
    sprite.Visible = qint16(TickValue(chkVisible));
    sprite.Cycle = qint16(CycleValues[Chosen(optCycle)]);
    QStringList frames;
    // The sprite list is not sorted, so the order of the rows as dropped is the frame order.
    for (int i = 0; i < lstSpriteBmps->count(); ++i)
        frames << lstSpriteBmps->item(i)->text();
    sprite.BmpList = frames.join(' ');

    const int user = game.UserSprite;
    // The question comes only when another existing slot holds the mark and this box is fully
    // ticked. Answering No clears the box, so SetUserControlled below takes the mark only from
    // this sprite and the other keeps it.
    if (user > -1 && user != curSprite && chkUser->checkState() == Qt::Checked && user < game.Sprites.size()) {
        const QString question = "This game already has a user-controlled sprite:  " + game.Sprites[user].Name +
                                 ".  Would you like to change the user-controlled sprite to be this sprite:  " +
                                 sprite.Name + "?";
        if (MsgBox(question, vbQuestion | vbYesNo) == vbNo)
            chkUser->setCheckState(Qt::Unchecked);
    }
    // A greyed user box counts as off, so this sprite loses the mark.
    SetUserControlled(game, curSprite, chkUser->checkState() == Qt::Checked);
    accept();
}

bool dlgSprite::eventFilter(QObject* watched, QEvent* event)
{
    // Only the two viewports are handled; events for other objects go to the base filter.
    QListWidget* list = watched == lstBmps->viewport()         ? lstBmps
                        : watched == lstSpriteBmps->viewport() ? lstSpriteBmps
                                                               : nullptr;
    if (!list)
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // A press remembers the list and the point. A later move on the same list, at least the
        // system drag distance away, starts a drag; pressedList is then cleared, so one press
        // starts at most one drag.
        pressedList = list;
        pressedAt = static_cast<QMouseEvent*>(event)->position().toPoint();
        break;
    case QEvent::MouseButtonRelease:
        pressedList = nullptr;
        break;
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (pressedList == list && (at - pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
            pressedList = nullptr;
            StartDrag(list, pressedAt.y());
            // Consumed, so the list does not also handle this move.
            return true;
        }
        break;
    }
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto* drag = static_cast<QDropEvent*>(event);
        // Only drags carrying DragFormat are accepted, so drags from outside this dialog are
        // refused.
        if (drag->mimeData()->hasFormat(DragFormat)) {
            drag->acceptProposedAction();
            return true;
        }
        break;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!drop->mimeData()->hasFormat(DragFormat))
            break;
        // The payload is the source list's object name. Each handler checks it against the other
        // list, so a drop onto the list it came from does nothing.
        const QString source = QString::fromUtf8(drop->mimeData()->data(DragFormat));
        if (list == lstSpriteBmps)
            lstSpriteBmps_DragDrop(source);
        else
            lstBmps_DragDrop(source);
        drop->acceptProposedAction();
        return true;
    }
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

// Drags one text row of the list's width from where the button went down.
void dlgSprite::StartDrag(QListWidget* list, int y)
{
    // One text row's height in the dialog's font; the label is placed over the list at the press
    // height, centred on that row.
    const int h = fontMetrics().boundingRect('A').height();
    DragLabel->setGeometry(list->x(), list->y() + y - h / 2, list->width(), h);
    auto* data = new QMimeData;
    data->setData(DragFormat, list->objectName().toUtf8());
    auto* drag = new QDrag(list);
    drag->setMimeData(data);
    drag->setPixmap(DragLabel->grab());
    drag->setHotSpot(QPoint(0, h / 2));
    // Only a copy is offered, so the source list loses nothing through the drag itself; removal
    // happens in lstBmps_DragDrop, reached through eventFilter.
    drag->exec(Qt::CopyAction);
}

} // namespace qm
