#include "editortools/frmSyntax.h"

#include "core/Controls.h"
#include "core/Twips.h"
#include "editortools/BoxText.h"
#include "editor/KeywordTables.h"
#include "editor/SyntaxLookup.h"

#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace qm {

const QString frmSyntax::Prompt = QStringLiteral("syntax for chosen keyword\r\nwill appear here");

void PauseResponsive(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

frmSyntax::frmSyntax(QWidget* parent, std::function<void(int)> pause)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      pause(std::move(pause))
{
    setObjectName("frmSyntax");
    setWindowTitle("Syntax Viewer");
    setFixedSize(FormPixelsX(this, 6120), FormPixelsY(this, 3540));

    Label1 = MakeControl<QLabel>(this, "Label1", "Keywords:");
    PlaceTwips(Label1, 120, 165, 900, 255);

    cmbList = MakeControl<QComboBox>(this, "cmbList");
    cmbList->setEditable(true);
    cmbList->setInsertPolicy(QComboBox::NoInsert);
    // A keyword is chosen from the list only: the edit field neither completes what is typed nor
    // chooses the key it names when Enter or a click elsewhere ends the typing.
    cmbList->setCompleter(nullptr);
    disconnect(cmbList->lineEdit(), &QLineEdit::editingFinished, cmbList, nullptr);
    cmbList->setToolTip("Keywords");
    PlaceTwips(cmbList, 1080, 120, 3000, 315);

    Text1 = MakeControl<QPlainTextEdit>(this, "Text1");
    Text1->setReadOnly(true);
    PlaceTwips(Text1, 120, 600, 5880, 2190);

    cmdCopy = MakeControl<QPushButton>(this, "cmdCopy", "Copy and Exit");
    cmdCopy->setDefault(true);
    PlaceTwips(cmdCopy, 3120, 2970, 1455, 375);

    CancelButton = MakeControl<QPushButton>(this, "CancelButton", "Cancel");
    CancelButton->setAutoDefault(false);
    PlaceTwips(CancelButton, 4680, 2970, 1320, 375);

    connect(cmbList, &QComboBox::activated, this, &frmSyntax::cmbList_Click);
    connect(cmdCopy, &QPushButton::clicked, this, &frmSyntax::cmdCopy_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    Form_Load();
    Form_Activate();
}

void frmSyntax::Form_Load()
{
    // The list is sorted by key, letter case ignored, and entries that share a key by their whole
    // text, so that item k always shows the key of entry k. An entry without a key is not listed.
    for (int i = 0; i <= SyntaxCount && i < SyntaxTable.size(); ++i)
        if (!SyntaxKey(SyntaxTable[i]).isEmpty())
            SortedEntries.append(SyntaxTable[i]);
    std::stable_sort(SortedEntries.begin(), SortedEntries.end(), [](const QString& a, const QString& b) {
        const int byKey = SyntaxKey(a).compare(SyntaxKey(b), Qt::CaseInsensitive);
        return byKey != 0 ? byKey < 0 : a.compare(b, Qt::CaseInsensitive) < 0;
    });
    for (const QString& entry : std::as_const(SortedEntries))
        cmbList->addItem(SyntaxKey(entry));
}

void frmSyntax::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void frmSyntax::Form_Activate()
{
    cmbList->setEditText("Keyword List");
    Text1->setPlainText(Prompt);
}

void frmSyntax::cmbList_Click()
{
    const int k = cmbList->currentIndex();
    Text1->setPlainText(k >= 0 && k < SortedEntries.size() ? SortedEntries[k] : QString());
}

void frmSyntax::cmdCopy_Click()
{
    if (confirming)  // a second click would copy the confirmation
        return;
    confirming = true;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(BoxText(Text1));

    QPalette red = Text1->palette();
    red.setColor(QPalette::Text, QColor(255, 0, 0));
    Text1->setPalette(red);
    Text1->setPlainText("Copied to clipboard.");

    // A second's pause for the confirmation to be read; the windows stay responsive meanwhile,
    // and the viewer may be closed before it ends.
    const QPointer<frmSyntax> self(this);
    const auto wait = pause;  // the viewer may be gone when it returns
    wait(1000);
    if (self)
        accept();
}

} // namespace qm
