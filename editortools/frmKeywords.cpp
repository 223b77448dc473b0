#include "editortools/frmKeywords.h"

#include "core/Controls.h"
#include "platform/safewrite/AtomicFile.h"
#include "core/Ansi.h"
#include "core/CodeFiles.h"
#include "editor/CodeWindows.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "editortools/BoxText.h"
#include "editor/KeywordTables.h"
#include "editor/frmDocument.h"
#include "platform/MsgBox.h"
#include "platform/safewrite/UserFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace qm {

const QString frmKeywords::Placeholder = QStringLiteral("no custom keywords found");

namespace {

QString KeywordsPath()
{
    return QDir(DataFolder).filePath(kKeywordsFile);
}

} // namespace

frmKeywords::frmKeywords(CodeWindows* windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      windows(windows)
{
    setObjectName("frmKeywords");
    setWindowTitle("Edit Custom Keywords");
    setFixedSize(FormPixelsX(this, 5280), FormPixelsY(this, 3420));

    Label1 = MakeControl<QLabel>(this, "Label1", "Custom keywords to add to list for syntax coloring:");
    PlaceTwips(Label1, 120, 120, 5040, 255);

    Label2 = MakeControl<QLabel>(this, "Label2", "Type desired words, separated by spaces.");
    PlaceTwips(Label2, 120, 390, 5040, 255);

    txtDisplay = MakeControl<QPlainTextEdit>(this, "txtDisplay");
    txtDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    PlaceTwips(txtDisplay, 120, 720, 5040, 1920);

    cmdOkay = MakeControl<QPushButton>(this, "cmdOkay", "Okay");
    cmdOkay->setDefault(true);
    PlaceTwips(cmdOkay, 120, 2850, 1095, 375);

    cmdCancel = MakeControl<QPushButton>(this, "cmdCancel", "Cancel");
    cmdCancel->setAutoDefault(false);
    PlaceTwips(cmdCancel, 1335, 2850, 1095, 375);

    // Drawn in the colour of the main window's workspace and larger, to stand apart from the others.
    cmdDelete = MakeControl<QPushButton>(this, "cmdDelete", "Delete Custom Keywords");
    cmdDelete->setAutoDefault(false);
    QPalette workspace = cmdDelete->palette();
    workspace.setColor(QPalette::Button, palette().color(QPalette::Dark));
    cmdDelete->setPalette(workspace);
    cmdDelete->setAutoFillBackground(true);
    PlaceTwips(cmdDelete, 2760, 2760, 2400, 555);
    WidenToFit(cmdDelete);

    connect(cmdOkay, &QPushButton::clicked, this, &frmKeywords::cmdOkay_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmKeywords::cmdCancel_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmKeywords::cmdDelete_Click);

    Form_Load();
}

void frmKeywords::Form_Load()
{
    // A keywords.txt left in the program folder by an older copy moves into the data folder once.
    MoveOnceIntoDataFolder(kKeywordsFile);

    if (!QFileInfo::exists(KeywordsPath())) {
        // Selected, so that the first key typed replaces it.
        txtDisplay->setPlainText(Placeholder);
        txtDisplay->selectAll();
        return;
    }
    const FileResult<QByteArray> bytes = ReadUserFile(KeywordsPath(), MaxKeywordsFileSize);
    if (!bytes) {
        MsgBox("The custom keywords could not be read from " + QDir::toNativeSeparators(KeywordsPath()) + ".\r\n"
                   + bytes.error(),
               vbCritical);
        return;
    }
    txtDisplay->setPlainText(FromAnsi(*bytes));
}

void frmKeywords::cmdOkay_Click()
{
    const QString words = BoxText(txtDisplay).toLower();
    if (words == Placeholder) {
        const int answer = MsgBox("No keywords to add to custom keyword file.\r\n"
                                  "Choose OK to close this dialog, or\r\n"
                                  "CANCEL to return and edit the keywords further.",
                                  vbCritical | vbOKCancel, "Error.");
        if (answer == vbOK)
            reject();
        return;
    }

    if (const FileResult<> written = WriteFileAtomically(KeywordsPath(), ToAnsi(words + "\r\n")); !written)
        MsgBox("The custom keywords could not be written to " + QDir::toNativeSeparators(KeywordsPath()) + ".\r\n"
                   + written.error(),
               vbCritical);
    accept();

    // The words join the colouring list; a word taken out of the box stays coloured until Delete
    // or the next start. A blank keeps them apart from words appended before without a line end.
    if (!words.isEmpty() && !LexerKeywords.isEmpty() && !LexerKeywords.back().isSpace())
        LexerKeywords += ' ';
    LexerKeywords += words;
    RefreshCodeWindows(windows);
}

void frmKeywords::cmdCancel_Click()
{
    reject();
}

void frmKeywords::cmdDelete_Click()
{
    // A file that cannot be deleted ends the command here, without a word: the dialog stays up.
    QFile file(KeywordsPath());
    if (file.exists() && !file.remove())
        return;
    accept();
    BuildKeywordLists();
    RefreshCodeWindows(windows);
}

} // namespace qm
