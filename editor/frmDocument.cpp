#include "editor/frmDocument.h"

#include "core/Ansi.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/ProgramIcon.h"
#include "core/ToolWindows.h"
#include "editor/BranchLabels.h"
#include "core/Options.h"
#include "editor/EditorHook.h"
#include "editor/KeywordTables.h"
#include "editor/VuvarLexer.h"
#include "editor/CodeWindows.h"
#include "editor/DocumentToolRow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciscintilla.h>

namespace qm {

namespace {
using Sci = QsciScintillaBase;

// Keys the main window's menus own; the editor gives up its own bindings of them.
const QKeyCombination kMenuKeys[] = {Qt::CTRL | Qt::Key_L, Qt::CTRL | Qt::Key_D, Qt::CTRL | Qt::Key_R,
                                     Qt::CTRL | Qt::Key_B, Qt::CTRL | Qt::Key_N, Qt::CTRL | Qt::Key_O,
                                     Qt::CTRL | Qt::Key_S, Qt::CTRL | Qt::Key_P, Qt::CTRL | Qt::Key_F,
                                     Qt::CTRL | Qt::Key_F4};
} // namespace

frmDocument::frmDocument(std::unique_ptr<CodeDocument> shown, CodeWindows& manager, QWidget* parent)
    : QMdiSubWindow(parent), document(std::move(shown)), windows(manager)
{
    setObjectName("frmDocument");
    // Closed under a command or dialog of its own, the window goes once that has ended.
    DeleteOnClose(this);
    setWindowTitle(document->Caption());
    setWindowIcon(ProgramIcon());
    body = new QWidget(this);
    body->setObjectName("frmDocumentBody");
    body->setMouseTracking(true);
    body->installEventFilter(this);
    setWidget(body);
    resize(TwipsToPixelsX(7005), TwipsToPixelsY(3435));

    row = new DocumentToolRow(body);
    row->setObjectName("toolRow");
    // A move over the tool row, its controls or the bare strip between them, is a move over the
    // window; without tracking the pointer they would keep it from the window.
    QList<QWidget*> rowWidgets = row->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    rowWidgets << row;
    for (QWidget* w : rowWidgets) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }

    // Both views show one document.
    sci = document->NewView(body, [this](QsciScintilla* view) { InitScintilla(view, "sci"); });
    sciSplit = document->NewView(body, [this](QsciScintilla* view) { InitScintilla(view, "sciSplit"); });
    connect(document.get(), &CodeDocument::captionChanged, this, &QWidget::setWindowTitle);
    connect(document.get(), &CodeDocument::loaded, this, &frmDocument::ShowLoadedText);
    hook = new EditorHook(this);
    SetSciColors(sci);
    SetSciColors(sciSplit);
    splitOn = false;

    connect(row->cmdSplit, &QPushButton::clicked, this, &frmDocument::cmdSplit_Click);
    connect(row->cmdZoomSmall, &QPushButton::clicked, this, &frmDocument::cmdZoomSmall_Click);
    connect(row->cmdZoomDefault, &QPushButton::clicked, this, &frmDocument::cmdZoomDefault_Click);
    connect(row->cmdZoomBig, &QPushButton::clicked, this, &frmDocument::cmdZoomBig_Click);
    connect(row->chkWrap, &QCheckBox::clicked, this, &frmDocument::chkWrap_Click);
    connect(row->cmdToggle, &QToolButton::clicked, this, &frmDocument::cmdToggle_Click);
    connect(row->cmdNext, &QToolButton::clicked, this, &frmDocument::cmdNext_Click);
    connect(row->cmdPrev, &QToolButton::clicked, this, &frmDocument::cmdPrev_Click);
    connect(row->cmdClear, &QToolButton::clicked, this, &frmDocument::cmdClear_Click);
    connect(row->cboLabels, &QComboBox::activated, this, &frmDocument::cboLabels_Click);
    connect(row->cboSorted, &QComboBox::activated, this, &frmDocument::cboSorted_Click);
    connect(row->cmdBranch, &QPushButton::clicked, this, &frmDocument::FillBranchBox);
    connect(row->cmdSort, &QPushButton::clicked, this, &frmDocument::cmdSort_Click);

    Layout();
    sci->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
}

void frmDocument::InitScintilla(QsciScintilla* view, const QString& name)
{
    view->setObjectName(name);
    auto* lexer = new VuvarLexer(view);
    lexer->setKeywords(LexerKeywords);
    view->setLexer(lexer);
    lexers.append(lexer);
    // The editing component copies the text of every change into each text-change notification,
    // and hands it to its accessibility layer as a string. The views ask for no text-change
    // notifications (nor the flags that come with them); the code window reads changes from the
    // document itself (SCI_GETMODIFY, the save point).
    view->SendScintilla(Sci::SCI_SETMODEVENTMASK,
                        static_cast<unsigned long>(Sci::SC_MODEVENTMASKALL &
                                                   ~(Sci::SC_MOD_INSERTTEXT | Sci::SC_MOD_DELETETEXT |
                                                     Sci::SC_PERFORMED_USER | Sci::SC_PERFORMED_UNDO |
                                                     Sci::SC_PERFORMED_REDO | Sci::SC_MULTISTEPUNDOREDO |
                                                     Sci::SC_LASTSTEPINUNDOREDO | Sci::SC_MULTILINEUNDOREDO |
                                                     Sci::SC_STARTACTION)));
    // Text is coloured as it comes into view, and only then: opening a long file never waits for
    // its colours, and a key typed near its top recolours the lines shown, not all the text below
    // them. Whatever reads colours further on (printing) has the component colour it first.
    view->SendScintilla(Sci::SCI_SETIDLESTYLING, static_cast<unsigned long>(Sci::SC_IDLESTYLING_NONE));
    // Code windows show no annotations; with them shown, the component walks every line of a
    // document a view takes, and of every insertion, for annotation heights.
    view->SendScintilla(Sci::SCI_ANNOTATIONSETVISIBLE, static_cast<unsigned long>(Sci::ANNOTATION_HIDDEN));
    // A scroll bar fills its own background, whatever the style draws over it: a change of its
    // range or position then repaints it alone, not the window's frame, title and panes beneath it.
    for (QScrollBar* bar : {view->verticalScrollBar(), view->horizontalScrollBar()})
        bar->setAutoFillBackground(true);
    view->SendScintilla(Sci::SCI_SETMARGINTYPEN, 0UL, long(Sci::SC_MARGIN_NUMBER));
    view->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 1UL, name == "sci" ? 10L : 0L);
    view->SendScintilla(Sci::SCI_SETMARGINSENSITIVEN, 1UL, 1L);
    const auto bookmark = static_cast<unsigned long>(BookmarkMarker);
    view->SendScintilla(Sci::SCI_MARKERDEFINE, bookmark, long(Sci::SC_MARK_ROUNDRECT));
    view->SendScintilla(Sci::SCI_MARKERSETBACK, bookmark, RGBValue(255, 255, 0));
    view->SendScintilla(Sci::SCI_STYLESETFORE, 33UL, RGBValue(92, 92, 92));
    view->SendScintilla(Sci::SCI_STYLESETBACK, 33UL, RGBValue(234, 234, 234));
    for (const QKeyCombination combination : kMenuKeys)
        if (const int key = combination.toCombined(); QsciCommand* c = view->standardCommands()->boundTo(key))
            c->key() == key ? c->setKey(0) : c->setAlternateKey(0);
}

void frmDocument::SetSciColors(QsciScintilla* view)
{
    const Options& o = CurrentOptions;
    const QPalette pal = QApplication::palette();
    auto style = [view](unsigned int msg, unsigned long s, long v) { view->SendScintilla(msg, s, v); };
    const long windowBack = RGBOf(pal.color(QPalette::Active, QPalette::Base));
    style(Sci::SCI_STYLESETFORE, 32, RGBOf(pal.color(QPalette::Active, QPalette::Text)));
    style(Sci::SCI_STYLESETBACK, 32, windowBack);
    style(Sci::SCI_SETSELBACK, 32, o.TextColor);
    style(Sci::SCI_SETSELFORE, 32, o.TextBackColor);
    style(Sci::SCI_STYLESETSIZE, 32, o.FontHeight);
    // A face this system lacks is replaced by its nearest fixed-pitch match, so the editor never
    // falls back to a proportional font; the option keeps the name the user chose.
    QFont wanted(o.FontName);
    wanted.setStyleHint(QFont::TypeWriter);
    view->SendScintilla(Sci::SCI_STYLESETFONT, 32UL, ToAnsi(QFontInfo(wanted).family()).constData());
    style(Sci::SCI_STYLESETBOLD, 32, o.FontBold ? 1 : 0);
    // Every style takes the default style. The line numbers too, but for their back, which the
    // component's clear makes its own chrome grey: it is given the default style's.
    view->SendScintilla(Sci::SCI_STYLECLEARALL);
    style(Sci::SCI_STYLESETBACK, 33, windowBack);
    view->SendScintilla(Sci::SCI_SETCARETLINEBACK, static_cast<unsigned long>(o.HighlightColor));
    view->SendScintilla(Sci::SCI_SETCARETLINEVISIBLE, o.HighlightOn ? 1UL : 0UL);
    view->SendScintilla(Sci::SCI_SETINDENTATIONGUIDES, o.IndentGuidesOn ? 1UL : 0UL);
    if (o.SyntaxColor > 0) {
        struct StyleColor {
            int style;
            long fore;
            long back;  // -1: none
            bool italic;
        };
        const StyleColor table[] = {
            {0, o.TextColor, o.TextBackColor, false},    {32, o.TextColor, o.TextBackColor, false},
            {3, o.KeywordColor, o.TextBackColor, false}, {1, o.CommentColor, o.CommentBackColor, true},
            {4, o.QuoteColor, o.TextBackColor, false},   {2, o.NumberColor, o.TextBackColor, false},
            {6, o.NumberColor, o.TextBackColor, false},  {7, o.TextColor, o.TextBackColor, false},
            {5, o.HandleColor, o.TextBackColor, false},  {8, o.BranchColor, o.TextBackColor, false},
            {34, o.KeywordColor, -1, false},           {35, o.BranchColor, -1, false}};
        for (const StyleColor& s : table) {
            style(Sci::SCI_STYLESETFORE, s.style, s.fore);
            if (s.italic)
                style(Sci::SCI_STYLESETITALIC, s.style, 1);
            if (s.back >= 0)
                style(Sci::SCI_STYLESETBACK, s.style, s.back);
        }
    }
    document->ApplyOptions();
    view->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0UL, long(LineNumberWidth(view)));
}

int frmDocument::LineNumberWidth(QsciScintilla* view) const
{
    if (!CurrentOptions.LineNums)
        return 0;
    const long n = view->SendScintilla(Sci::SCI_GETLINECOUNT);
    const char* sample = n < 100 ? "_99" : n < 1000 ? "_999" : n < 10000 ? "_9999" : n < 100000 ? "_99999" : "_999999";
    return int(view->SendScintilla(Sci::SCI_TEXTWIDTH, 33UL, sample));
}

void frmDocument::SizeLineNumberMargin()
{
    const long width = LineNumberWidth(sci);
    sci->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0UL, width);
    sciSplit->SendScintilla(Sci::SCI_SETMARGINWIDTHN, 0UL, width);
}

void frmDocument::UpdateKeywords()
{
    for (VuvarLexer* lexer : lexers)
        lexer->setKeywords(LexerKeywords);
    SetSciColors(sci);
    SetSciColors(sciSplit);
}

void frmDocument::ShowLoadedText()
{
    SizeLineNumberMargin();
    // The first screenful is coloured before anything is laid out, so no line is laid out twice
    // (once plain, once coloured); the rest is coloured while the program is idle.
    const long firstScreen =
        sci->SendScintilla(Sci::SCI_POSITIONFROMLINE, sci->SendScintilla(Sci::SCI_LINESONSCREEN) + 1);
    sci->SendScintilla(Sci::SCI_COLOURISE, 0UL, firstScreen);
    sci->SendScintilla(Sci::SCI_GRABFOCUS);
    sci->SendScintilla(Sci::SCI_GOTOPOS, 0UL);
    show();
    FillBranchBoxSoon();
}

void frmDocument::Layout()
{
    const int W = body->width();
    const int H = body->height();
    if (!splitOn) {
        sci->setGeometry(1, 30, std::max(0, W - 4), std::max(0, H - 30));
        sciSplit->setGeometry(1, 0, 0, 0);
        sciSplit->hide();
    } else {
        const int half = std::max(0, H / 2 - 15);
        sci->setGeometry(1, 30, std::max(0, W - 4), half);
        sciSplit->setGeometry(1, H / 2 + 15, std::max(0, W - 4), half);
        sciSplit->show();
    }
    row->setGeometry(0, 0, W, 30);
    row->Layout();
}

void frmDocument::resizeEvent(QResizeEvent* event)
{
    QMdiSubWindow::resizeEvent(event);
    if (body)
        Layout();
}

void frmDocument::cmdSplit_Click()
{
    splitOn = !splitOn;
    Layout();
    (splitOn ? sciSplit : sci)->SendScintilla(Sci::SCI_GRABFOCUS);
    (splitOn ? sciSplit : sci)->setFocus();
}

void frmDocument::cmdZoomSmall_Click()
{
    sci->SendScintilla(Sci::SCI_ZOOMOUT);
    sciSplit->SendScintilla(Sci::SCI_ZOOMOUT);
}

void frmDocument::cmdZoomDefault_Click()
{
    sci->SendScintilla(Sci::SCI_SETZOOM, 0UL);
    sciSplit->SendScintilla(Sci::SCI_SETZOOM, 0UL);
}

void frmDocument::cmdZoomBig_Click()
{
    sci->SendScintilla(Sci::SCI_ZOOMIN);
    sciSplit->SendScintilla(Sci::SCI_ZOOMIN);
}

void frmDocument::chkWrap_Click()
{
    sci->SendScintilla(Sci::SCI_SETWRAPMODE, row->chkWrap->isChecked() ? 1UL : 0UL);
}

void frmDocument::Form_GotFocus()
{
    // The hook goes on afresh, ahead of any filter the view was given since.
    hook->Hook(false);
    hook->Hook(true);
    sci->SendScintilla(Sci::SCI_GRABFOCUS);
    sci->setFocus();
    sci->SendScintilla(Sci::SCI_SETFOCUS, 1UL);
}

void frmDocument::Form_QueryUnload(bool& cancel)
{
    emit queryUnload();
    cancel = !windows.AgreesToClose(*document);
    if (cancel)
        emit unloadCancelled();
}

void frmDocument::Form_Deactivate()
{
    hook->Hook(false);
}

void frmDocument::Form_Unload()
{
    hook->Hook(false);
    emit unloaded();
}

void frmDocument::closeEvent(QCloseEvent* event)
{
    // A window already agreed to close stays agreed; a second close while the questions are
    // showing waits for their answer.
    if (closing) {
        event->accept();
        return;
    }
    if (queryingClose) {
        event->ignore();
        return;
    }
    bool cancel = false;
    queryingClose = true;
    Form_QueryUnload(cancel);
    queryingClose = false;
    if (cancel) {
        event->ignore();
        return;
    }
    closing = true;
    Form_Unload();
    QMdiSubWindow::closeEvent(event);
}

bool frmDocument::eventFilter(QObject* watched, QEvent* event)
{
    // The pointer moving over the window (over the tool row, since the views cover the rest) has
    // the main view draw its caret as focused.
    const bool overWindow = watched == body || watched == row || watched->parent() == row;
    if (overWindow && event->type() == QEvent::MouseMove && QApplication::focusWidget() != sci)
        sci->SendScintilla(Sci::SCI_SETFOCUS, 1UL);
    return QMdiSubWindow::eventFilter(watched, event);
}

} // namespace qm
