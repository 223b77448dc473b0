#include "editortools/frmCodeExplorer.h"

#include "core/Controls.h"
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
#include <QSignalBlocker>
#include <QStorageInfo>
#include <QStyle>

namespace qm {

namespace {
const QStringList kCodePatterns = {QStringLiteral("*.bas"), QStringLiteral("*.bak")};
constexpr qint64 kPreviewLimit = 2000;

QLabel* FieldLabel(QWidget* parent, const char* name, const QString& text, double left, double top)
{
    auto* label = MakeControl<QLabel>(parent, name, text);
    PlaceTwips(label, left, top, 2895, 255);
    WidenToFit(label);
    return label;
}

// Whether the folder's entries can be read.
bool CanList(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

QListWidgetItem* FolderItem(QListWidget* list, const QString& path, const QString& name, int depth, QStyle::StandardPixmap icon)
{
    auto* item = new QListWidgetItem(list->style()->standardIcon(icon), QString(depth * 2, ' ') + name, list);
    item->setData(Qt::UserRole, path);
    return item;
}
} // namespace

frmCodeExplorer::frmCodeExplorer(const QString& folder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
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

    connect(Drive1, &QComboBox::activated, this, &frmCodeExplorer::Drive1_Change);
    connect(Dir1, &QListWidget::itemDoubleClicked, this, &frmCodeExplorer::Dir1_DblClick);
    connect(Fil, &QListWidget::itemSelectionChanged, this, &frmCodeExplorer::Fil_Click);
    connect(cmdOpen, &QPushButton::clicked, this, &frmCodeExplorer::cmdOpen_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCodeExplorer::cmdExit_Click);
    Form_Load(folder);
}

void frmCodeExplorer::Form_Load(const QString& folder)
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath()))
            roots.append(volume.rootPath());
    if (const QString root = QStorageInfo(folder).rootPath(); !root.isEmpty() && !roots.contains(root))
        roots.append(root);
    roots.sort();
    for (const QString& root : roots)
        Drive1->addItem(root, root);
    OpenFolder(folder);
}

void frmCodeExplorer::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        RefreshFiles();
}

bool frmCodeExplorer::OpenFolder(const QString& path)
{
    if (!CanList(path))
        return false;
    const QDir folder(path);
    const QString folderPath = folder.absolutePath();
    Dir1->clear();
    // The folder's parents from the top down, the folder itself, then its subfolders.
    QStringList chain;
    for (QDir up(folderPath);;) {
        chain.prepend(up.absolutePath());
        if (!up.cdUp())
            break;
    }
    for (int depth = 0; depth < chain.size(); ++depth) {
        const QString name = depth == 0 ? chain[0] : QFileInfo(chain[depth]).fileName();
        FolderItem(Dir1, chain[depth], name, depth, QStyle::SP_DirOpenIcon);
    }
    Dir1->setCurrentRow(int(chain.size()) - 1);
    const QStringList subfolders = folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString& name : subfolders)
        FolderItem(Dir1, folder.filePath(name), name, int(chain.size()), QStyle::SP_DirClosedIcon);
    SelectDriveOf(folderPath);
    filePath = folderPath;
    {
        // A new folder starts with no file chosen.
        const QSignalBlocker quiet(Fil);
        Fil->clear();
    }
    RefreshFiles();
    return true;
}

void frmCodeExplorer::SelectDriveOf(const QString& path)
{
    const int index = Drive1->findData(QStorageInfo(path).rootPath());
    if (index >= 0)
        Drive1->setCurrentIndex(index);
}

void frmCodeExplorer::RefreshFiles()
{
    if (!CanList(filePath))
        return;
    const QString chosen = ChosenName();
    const QSignalBlocker quiet(Fil);
    Fil->clear();
    Fil->addItems(QDir(filePath).entryList(kCodePatterns, QDir::Files, QDir::Name | QDir::IgnoreCase));
    if (chosen.isEmpty())
        return;
    for (int row = 0; row < Fil->count(); ++row)
        if (Fil->item(row)->text() == chosen)
            Fil->setCurrentRow(row);
}

QString frmCodeExplorer::ChosenName() const
{
    const QList<QListWidgetItem*> selected = Fil->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->text();
}

void frmCodeExplorer::Drive1_Change(int index)
{
    // A drive that cannot be read leaves everything as it was, the drive list included.
    if (!OpenFolder(Drive1->itemData(index).toString()))
        SelectDriveOf(filePath);
}

void frmCodeExplorer::Dir1_DblClick(QListWidgetItem* item)
{
    OpenFolder(item->data(Qt::UserRole).toString());
}

void frmCodeExplorer::Fil_Click()
{
    const QString name = ChosenName();
    if (name.isEmpty())
        return;
    Text1->setText(name);
    const QString path = QDir(filePath).filePath(name);
    if (!QFileInfo(path).isFile())
        return;
    QFile file(path);
    txtDisplay->setPlainText(file.open(QIODevice::ReadOnly) ? FromAnsi(file.read(kPreviewLimit)) : QString());
    RefreshFiles();
}

void frmCodeExplorer::cmdOpen_Click()
{
    const QString name = ChosenName();
    const QString path = QDir(filePath).filePath(name);
    if (name.isEmpty() || !QFileInfo(path).isFile()) {
        MsgBox("File not found.", vbCritical, "Error.");
        reject();
        return;
    }
    opened = path;
    accept();
}

void frmCodeExplorer::cmdExit_Click()
{
    reject();
}

} // namespace qm
