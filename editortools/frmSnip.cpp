#include "editortools/frmSnip.h"

#include "core/Controls.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "editortools/BoxText.h"
#include "editortools/SnippetStore.h"
#include "platform/FileDialog.h"
#include "platform/MsgBox.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

namespace {
QPushButton* MakeButton(QWidget* form, const char* name, const QString& caption, const QString& tip, double left)
{
    auto* button = MakeControl<QPushButton>(form, name, caption);
    button->setToolTip(tip);
    button->setAutoDefault(false);  // Enter in the name box saves nothing
    PlaceTwips(button, left, 4560, 1035, 375);
    return button;
}

QFont SnippetFont()
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(9.75);
    return font;
}
} // namespace

frmSnip::frmSnip(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint
                          | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName("frmSnip");
    setWindowTitle("Snippet Quillmere");
    setFixedSize(FormPixelsX(this, 7890), FormPixelsY(this, 5055));

    Label1 = MakeControl<QLabel>(this, "Label1", "Existing Snippets. Click to select one.");
    PlaceTwips(Label1, 120, 120, 2655, 255);
    WidenToFit(Label1);

    lstSnip = MakeControl<QListWidget>(this, "lstSnip");
    PlaceTwips(lstSnip, 120, 420, 2655, 3960);

    Label2 = MakeControl<QLabel>(this, "Label2", "Snippet Name:");
    PlaceTwips(Label2, 2940, 150, 1140, 255);

    txtName = MakeControl<QLineEdit>(this, "txtName", "Snippet Name");
    txtName->setFont(SnippetFont());
    PlaceTwips(txtName, 4140, 90, 3630, 330);

    txtSnipDisplay = MakeControl<QPlainTextEdit>(this, "txtSnipDisplay");
    txtSnipDisplay->setFont(SnippetFont());
    txtSnipDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtSnipDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSnipDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtSnipDisplay->setToolTip("Create and edit snippets here.");
    PlaceTwips(txtSnipDisplay, 2940, 540, 4830, 3840);

    cmdNew = MakeButton(this, "cmdNew", "&New", QString(), 120);
    cmdSave = MakeButton(this, "cmdSave", "&Save", "Save this snippet to disk.", 1230);
    cmdDelete = MakeButton(this, "cmdDelete", "&Delete", "Delete this snippet.", 2340);
    cmdCopy = MakeButton(this, "cmdCopy", "&Copy", "Copy this snippet to the clipboard.", 3450);
    cmdPaste = MakeButton(this, "cmdPaste", "&Insert", "Paste clipboard contents at cursor position.", 4560);
    cmdPasteNew = MakeButton(this, "cmdPasteNew", "&Paste", "Paste new snippet from clipboard.", 5670);
    cmdExit = MakeButton(this, "cmdExit", "E&xit", QString(), 6735);

    // A snippet is chosen by selecting it, with the mouse or the keys, and chosen again by a
    // click on it, which reads the file anew.
    connect(lstSnip, &QListWidget::itemSelectionChanged, this, &frmSnip::lstSnip_Click);
    connect(lstSnip, &QListWidget::itemClicked, this, [this] {
        if (clickRereads)
            lstSnip_Click();
    });
    lstSnip->viewport()->installEventFilter(this);
    connect(cmdNew, &QPushButton::clicked, this, &frmSnip::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmSnip::cmdSave_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmSnip::cmdDelete_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSnip::cmdCopy_Click);
    connect(cmdPaste, &QPushButton::clicked, this, &frmSnip::cmdPaste_Click);
    connect(cmdPasteNew, &QPushButton::clicked, this, &frmSnip::cmdPasteNew_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
}

bool frmSnip::eventFilter(QObject* watched, QEvent* event)
{
    // A press on another file chooses it, and the choice has read it already: only a click on the
    // file already chosen reads it again, so a file that cannot be read is reported once.
    if (watched == lstSnip->viewport() && event->type() == QEvent::MouseButtonPress) {
        const QListWidgetItem* pressed = lstSnip->itemAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        clickRereads = pressed && pressed->isSelected();
    }
    return QDialog::eventFilter(watched, event);
}

void frmSnip::Form_Load()
{
    if (const FileResult<> prepared = PrepareSnippetsFolder(QCoreApplication::applicationDirPath(), DataFolder);
        !prepared)
        MsgBox(prepared.error(), vbCritical);

    folder = SnippetsFolder(DataFolder);
    RefreshList();
    if (lstSnip->count() > 0)
        lstSnip->setCurrentRow(0);
}

// Lists the folder's files again, with none chosen.
void frmSnip::RefreshList()
{
    const QSignalBlocker quiet(lstSnip);
    lstSnip->clear();
    lstSnip->addItems(SnippetFiles(folder));
}

QString frmSnip::ChosenFile() const
{
    const QList<QListWidgetItem*> chosen = lstSnip->selectedItems();
    return chosen.isEmpty() ? QString() : chosen.first()->text();
}

void frmSnip::lstSnip_Click()
{
    const QString name = ChosenFile();
    if (name.isEmpty())
        return;
    txtName->setText(name);
    const FileResult<QString> text = ReadSnippet(QDir(folder).filePath(name));
    // A file that cannot be read shows nothing, so that no other snippet's text stands under its
    // name to be saved over it, and the user is told why.
    txtSnipDisplay->setPlainText(text ? *text : QString());
    if (!text)
        MsgBox(text.error(), vbExclamation);
}

void frmSnip::cmdNew_Click()
{
    txtSnipDisplay->clear();
    txtName->clear();
}

void frmSnip::cmdSave_Click()
{
    if (txtName->text().isEmpty())
        txtName->setText("Untitled Snippet");

    FileDialogRequest request = SaveFileRequest("Save As", "Snippet Files (*.snip)|*.snip", folder);
    request.fileName = QDir(folder).filePath(txtName->text());
    const QString path = RunFileDialog(request);
    if (path.isEmpty())
        return;

    if (!WriteSnippet(path, BoxText(txtSnipDisplay))) {
        MsgBox("Error saving file!", vbCritical);
        return;
    }
    RefreshList();
    txtName->setText(QFileInfo(path).fileName());
}

void frmSnip::cmdDelete_Click()
{
    // With no file chosen the question names the folder, and OK deletes nothing. A file that
    // cannot be deleted is passed over without a word; the list shows it still there.
    const QString name = ChosenFile();
    const QString path = folder + '/' + name;
    if (MsgBox("Delete " + QDir::toNativeSeparators(path) + " ?", vbQuestion | vbOKCancel, "Confirm") != vbOK)
        return;
    if (!name.isEmpty())
        QFile::remove(path);
    RefreshList();
    txtName->clear();
    txtSnipDisplay->clear();
}

void frmSnip::cmdCopy_Click()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(BoxText(txtSnipDisplay));
    MsgBox("This snippet has been copied to the clipboard. Paste it into your code.", vbOKOnly, "Okay");
}

std::optional<QString> frmSnip::ClipboardText()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}

void frmSnip::cmdPaste_Click()
{
    // Replaces the selection, if any; the box takes any line ends.
    if (const std::optional<QString> text = ClipboardText())
        txtSnipDisplay->insertPlainText(*text);
}

void frmSnip::cmdPasteNew_Click()
{
    if (const std::optional<QString> text = ClipboardText()) {
        txtSnipDisplay->setPlainText(*text);
        txtName->clear();
    }
}

} // namespace qm
