/*
 * Builds the Code Explorer. FolderLists ties the drive box, the folder list and the file list
 * together, showing *.bas and *.bak files from the starting folder on. Selecting a file puts its
 * name into the read-only field and up to its first 2000 bytes, converted from ANSI, into the
 * preview. Open checks that the file still exists and stores its full path for OpenedFile before
 * it accepts. The file list is refreshed each time the dialog becomes active and after each
 * preview, so files made or removed elsewhere show up.
 */
#include "editortools/frmCodeExplorer.h"

#include "core/Controls.h"
#include "core/FolderLists.h"
#include "core/Ansi.h"
#include "core/Twips.h"
#include "platform/MsgBox.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

namespace {
const QStringList kCodePatterns = {QStringLiteral("*.bas"), QStringLiteral("*.bak")};
// The number of bytes read for the preview; a shorter file is shown whole.
constexpr qint64 kPreviewLimit = 2000;

// Each label starts from the same box size at the given twips position, and WidenToFit is applied
// afterwards.
QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text, double left, double top)
{
    auto* label = MakeControl<QLabel>(parent, name, text);
    PlaceTwips(label, left, top, 2895, 255);
    WidenToFit(label);
    return label;
}
} // namespace

frmCodeExplorer::frmCodeExplorer(const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmCodeExplorer");
    setWindowTitle("Code Explorer");
    setFixedSize(FormPixelsX(this, 7365), FormPixelsY(this, 6420));

    Label2 = FieldLabel(this, "Label2", "Drives:", 120, 120);
    Drive1 = MakeControl<QComboBox>(this, "Drive1");
    PlaceTwips(Drive1, 120, 375, 2895, 315);

    Label3 = FieldLabel(this, "Label3", "Directories:", 120, 810);
    Dir1 = MakeControl<QListWidget>(this, "Dir1");
    PlaceTwips(Dir1, 120, 1065, 2895, 2160);

    Label1 = FieldLabel(this, "Label1", "Files:", 3135, 120);
    Fil = MakeControl<QListWidget>(this, "Fil");
    Fil->setSelectionMode(QAbstractItemView::SingleSelection);
    PlaceTwips(Fil, 3135, 375, 2895, 2850);

    cmdOpen = MakeControl<QPushButton>(this, "cmdOpen", "&Open");
    cmdOpen->setDefault(true);
    PlaceTwips(cmdOpen, 6135, 375, 1110, 375);

    cmdExit = MakeControl<QPushButton>(this, "cmdExit", "E&xit");
    cmdExit->setAutoDefault(false);
    PlaceTwips(cmdExit, 6135, 870, 1110, 375);

    Label4 = FieldLabel(this, "Label4", "Selected Filename:", 120, 3345);
    Text1 = MakeControl<QLineEdit>(this, "Text1");
    Text1->setReadOnly(true);
    PlaceTwips(Text1, 120, 3600, 7125, 315);

    Label5 = FieldLabel(this, "Label5", "Preview first 2000 bytes of code:", 120, 4035);
    txtDisplay = MakeControl<QPlainTextEdit>(this, "txtDisplay");
    txtDisplay->setReadOnly(true);
    txtDisplay->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    PlaceTwips(txtDisplay, 120, 4290, 7125, 2010);

    connect(Fil, &QListWidget::itemSelectionChanged, this, &frmCodeExplorer::Fil_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmCodeExplorer::cmdOpen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCodeExplorer::cmdExit_Click);
    // Form_Load
    lists = new FolderLists(Drive1, Dir1, Fil, kCodePatterns, folder, this);
}

void frmCodeExplorer::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Only gaining activation refreshes, not losing it, so files changed while another window was
    // in front appear on return.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        lists->RefreshFiles();
}

QString frmCodeExplorer::ChosenName() const
{
    const QList<QListWidgetItem*> selected = Fil->selectedItems();
    // The list allows a single selection, so the first selected item is the only one.
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmCodeExplorer::Fil_Click()
{
    const QString name = ChosenName();
    // A cleared selection leaves the name field and the preview as they were.
    if (name.isEmpty())
        return;
    Text1->setText(name);
    const QString path = QDir(lists->Path()).filePath(name);
    // A name that is no longer a regular file updates the name field but keeps the old preview.
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    // A file that cannot be opened empties the preview instead of leaving the previous file's text
    // in it.
    txtDisplay->setPlainText(file.open(QIODevice::ReadOnly) ? FromAnsi(file.read(kPreviewLimit)) : QString());
    lists->RefreshFiles();
}

void frmCodeExplorer::cmdOpen_Click()
{
    const QString name = ChosenName();
    const QString path = QDir(lists->Path()).filePath(name);
    // Checked again at Open because the file may have gone since it was chosen. The failure closes
    // the dialog as cancelled, so OpenedFile stays empty.
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        MsgBox("File not found.", vbCritical, "Error.");
        reject();
        return;
    }
    // The full path in whichever folder the lists show at this moment.
    opened = path;
    accept();
}

void frmCodeExplorer::cmdExit_Click()
{
    reject();
}

} // namespace qm
