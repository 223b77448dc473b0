#include "mainwindow/frmMain.h"

#include "core/FileHelpers.h"
#include "core/CodeFiles.h"
#include "core/Globals.h"
#include "core/Options.h"
#include "core/ProgramIcon.h"
#include "core/RecentFiles.h"
#include "core/Settings.h"
#include "core/frmTip.h"
#include "mainwindow/UserApps.h"
#include "editor/CodeWindows.h"
#include "mainwindow/ColorToolCommands.h"
#include "mainwindow/DesignerCommands.h"
#include "mainwindow/EditCommands.h"
#include "mainwindow/EditorToolCommands.h"
#include "mainwindow/ExplorerCommands.h"
#include "mainwindow/FileCommands.h"
#include "mainwindow/HelpCommands.h"
#include "run/Includes.h"
#include "mainwindow/KeyStatePanels.h"
#include "mainwindow/MakerCommands.h"
#include "mainwindow/OptionsCommands.h"
#include "mainwindow/PrintCommands.h"
#include "mainwindow/RunCommands.h"
#include "mainwindow/StylebitsKeyCommands.h"
#include "mainwindow/ToolCommands.h"
#include "mainwindow/WindowCommands.h"
#include "editor/frmDocument.h"
#include "mainwindow/ErrorReports.h"
#include "mainwindow/MenuTable.h"
#include "platform/MsgBox.h"
#include "platform/SettingsStore.h"

#include <optional>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QScreen>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <Qsci/qsciscintilla.h>
#include <algorithm>
#include <cmath>

namespace qm {

namespace {
// True when `name` names an existing file; a name that cannot be opened for its encoding is
// reported, any other skipped without a word.
bool NamesAFile(const QString& name)
{
    if (const FileResult<> decodable = CheckNameEncoding(name); !decodable) {
        MsgBox(decodable.error(), vbCritical, "Error Loading File");
        return false;
    }
    return !name.isEmpty() && QFileInfo(name).isFile();
}
} // namespace

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName("frmMain");
    setWindowTitle(AppTitle);
    setWindowIcon(ProgramIcon());
    setAcceptDrops(true);
    mdiArea = new QMdiArea(this);
    mdiArea->setObjectName("mdiArea");
    mdiArea->setBackground(palette().brush(QPalette::Dark));
    setCentralWidget(mdiArea);
    codeWindows = new CodeWindows(mdiArea, this);
    connect(codeWindows, &CodeWindows::commandStateChanged, this, &frmMain::ServeCommands);
    areas = std::make_unique<CommandAreas>(*this);
    BuildMenus();
    connect(Menu("mnuWindow"), &QMenu::aboutToShow, &areas->Get<WindowCommands>(), &WindowCommands::ListWindows);
    connect(&areas->Get<DesignerCommands>(), &DesignerCommands::surfaceClosed, this, &frmMain::ServeCommands);
    BuildToolbar();
    ServeCommands();
    BuildStatusBar();
    connect(&codeWindows->Documents().Recent(), &RecentFileList::changed, this, &frmMain::ShowRecentFiles);
    connect(codeWindows, &CodeWindows::statusText, this, &frmMain::SetStatusText);
    setGeometry(int(std::lround(1185 / TwipsPerPixelX)), int(std::lround(1740 / TwipsPerPixelY)),
                int(std::lround(7905 / TwipsPerPixelX)), int(std::lround(5445 / TwipsPerPixelY)));
}

void frmMain::BuildMenus()
{
    for (int i = 0; i < kMenuRowCount; ++i) {
        const MenuRow& row = kMenuRows[i];
        QMenu* parent = *row.parent ? menus.value(row.parent) : nullptr;
        if (*row.parent && !parent)
            qFatal("The menu row %s is under %s, which is no menu above it.", row.name, row.parent);
        if (row.kind == MenuRow::Menu) {
            QMenu* menu = parent ? parent->addMenu(row.caption) : menuBar()->addMenu(row.caption);
            menu->setObjectName(row.name);
            menu->menuAction()->setObjectName(QString::fromLatin1(row.name) + "Action");
            menus.insert(row.name, menu);
            continue;
        }
        QAction* action = row.kind == MenuRow::Separator ? parent->addSeparator() : parent->addAction(row.caption);
        action->setObjectName(row.name);
        if (*row.shortcut)
            action->setShortcut(QKeySequence(QString::fromLatin1(row.shortcut)));
        if (row.checked) {
            action->setCheckable(true);
            action->setChecked(true);
        }
        actions.insert(row.name, action);
        if (row.kind == MenuRow::Item)
            connect(action, &QAction::triggered, this, [this, &row] { row.handler.Run(*areas); });
    }
    mnuRecentList = menus["mnuRecentList"];

    // The recent files: item 1 shown with an empty caption, the others hidden until filled.
    mnuFileMRU.resize(13);
    for (int i = 1; i <= 12; ++i) {
        QAction* item = mnuRecentList->addAction(QString());
        item->setObjectName(QStringLiteral("mnuFileMRU(%1)").arg(i));
        item->setVisible(i == 1);
        item->setEnabled(i != 4);
        connect(item, &QAction::triggered, this, [this, i] { areas->Get<FileCommands>().mnuFileMRU_Click(i); });
        mnuFileMRU[i] = item;
    }

}

void frmMain::BuildStatusBar()
{
    sbStatusBar = statusBar();
    sbStatusBar->setObjectName("sbStatusBar");
    panels.resize(7);
    const QString texts[] = {QString(), AppTitle, "NUM", "CAPS", "INS", QString(), QString()};
    for (int i = 1; i <= 6; ++i) {
        panels[i] = new QLabel(texts[i], sbStatusBar);
        panels[i]->setObjectName(QStringLiteral("sbStatusBarPanel(%1)").arg(i));
        if (i == 1)
            sbStatusBar->addWidget(panels[i], 1);
        else
            sbStatusBar->addPermanentWidget(panels[i]);
    }
    auto* keyStates = new KeyStatePanels(panels[2], panels[3], panels[4], [this]() -> std::optional<bool> {
        const frmDocument* doc = ActiveDocument();
        if (!doc)
            return std::nullopt;
        // Each view keeps its own mode; the Insert key toggles the one with the focus.
        const QsciScintilla* view = doc->SplitView() && doc->SplitView()->hasFocus() ? doc->SplitView() : doc->MainView();
        return !view->overwriteMode();
    }, this);
    connect(codeWindows, &CodeWindows::activeChanged, keyStates, &KeyStatePanels::Refresh);
    auto* clock = new QTimer(this);
    auto tick = [this] {
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale;
        panels[5]->setText(locale.toString(now.date(), QLocale::ShortFormat));
        panels[6]->setText(locale.toString(now.time(), QLocale::ShortFormat));
    };
    tick();
    connect(clock, &QTimer::timeout, this, tick);
    clock->start(1000);
}

void frmMain::SetPanelText(int panel, const QString& text)
{
    panels[panel]->setText(text);
}

QString frmMain::PanelText(int panel) const
{
    return panels[panel]->text();
}

QMdiSubWindow* frmMain::ActiveForm() const
{
    return codeWindows->ActiveChild();
}

frmDocument* frmMain::ActiveDocument() const
{
    return codeWindows->Active();
}

QMdiSubWindow* frmMain::DesignSurface() const
{
    return areas->Get<DesignerCommands>().Surface();
}

bool frmMain::CompileDesignIfActive()
{
    return areas->Get<DesignerCommands>().CompileIfActive();
}

void frmMain::NewCodeWindow()
{
    areas->Get<FileCommands>().mnuFileNew_Click();
}

void frmMain::StoreFrameSettings() const
{
    SaveToolbarSwitches();
    codeWindows->Documents().StoreLastFolder();
}

// Held by the code documents' owner: the process's working folder stays where the program started.
QString frmMain::CurrentFolder() const
{
    return codeWindows->Documents().CurrentFolder();
}

void frmMain::SetCurrentFolder(const QString& folder)
{
    codeWindows->Documents().SetCurrentFolder(folder);
}

void frmMain::AddPalette(QDockWidget* dock)
{
    addDockWidget(Qt::LeftDockWidgetArea, dock);
}

void frmMain::ServeCommands()
{
    // The child last activated stays the active one while the area holds it deactivated.
    const QMdiSubWindow* active = codeWindows->Activated();
    if (!active && !codeWindows->ChildrenActiveFirst().isEmpty())
        active = codeWindows->ChildrenActiveFirst().first();
    CommandState state;
    if (qobject_cast<const frmDocument*>(active))
        state.active = ActiveChild::CodeWindow;
    else if (active && active == DesignSurface())
        state.active = ActiveChild::DesignSurface;
    state.editingHeld = codeWindows->AskingToClose() || !codeWindows->Activated();
    state.designOpen = DesignSurface() != nullptr;

    for (int i = 0; i < kMenuRowCount; ++i) {
        const MenuRow& row = kMenuRows[i];
        if (row.context == CommandContext::Always)
            continue;
        const bool on = CommandsOn(row.context, state);
        if (row.kind == MenuRow::Menu)
            Menu(row.name)->menuAction()->setEnabled(on);
        else
            Action(row.name)->setEnabled(on);
    }
    for (const RowCopy& copy : rowCopies)
        copy.item->setEnabled(CommandsOn(copy.context, state));
}

void frmMain::ReadPlacement()
{
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    const char* defaults[] = {"1000", "1000", "6500", "6500"};
    // A damaged or hand-edited store may hold any number: a place stays within what a window can
    // take (KeepOnScreen then brings it back) and a size within the desktop.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize desktop = screen ? screen->availableVirtualSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    const double lowest[] = {-QWIDGETSIZE_MAX, -QWIDGETSIZE_MAX, 1, 1};
    const double highest[] = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX, double(desktop.width()), double(desktop.height())};
    QRect r = geometry();
    for (int i = 0; i < 4; ++i) {
        const auto twips = ReadSingle(GetSetting(AppTitle, SettingsSection, keys[i], defaults[i]));
        if (!twips)
            continue;
        const double pixels = std::round(*twips / (i % 2 == 0 ? TwipsPerPixelX : TwipsPerPixelY));
        const int px = int(std::clamp(pixels, lowest[i], std::max(highest[i], lowest[i])));
        switch (i) {
        case 0: r.moveLeft(px); break;
        case 1: r.moveTop(px); break;
        case 2: r.setWidth(px); break;
        default: r.setHeight(px); break;
        }
    }
    // The place is the frame's, as the store keeps it; the size the inside's.
    resize(r.size());
    move(r.topLeft());
    KeepOnScreen();
}

void frmMain::FitFirstRunSize()
{
    // The first run's size comes from twips, which this platform's fonts and toolbar pictures
    // outgrow: the menu bar and the toolbar would hide their last entries behind a chevron. Only the
    // width grows, as far as the screen has room right of the window; the place stays.
    if (HasSetting(AppTitle, SettingsSection, "MainWidth"))
        return;
    int wanted = std::max(menuBar()->sizeHint().width(), tbToolBar->sizeHint().width());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        wanted = std::min(wanted, screen->availableGeometry().right() + 1 - x());
    if (wanted > width())
        resize(wanted, height());
}

void frmMain::KeepOnScreen()
{
    // A stored placement from another screen layout must not leave the window out of reach.
    const QRect r = geometry();
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().intersects(r.adjusted(0, 0, 0, -r.height() + 30)))
            return;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (!primary)
        return;
    const QRect avail = primary->availableGeometry();
    resize(r.size().boundedTo(avail.size()));
    move(avail.topLeft());
}

void frmMain::SavePlacement()
{
    if (isMinimized())
        return;
    const QRect r(pos(), size());  // the frame's place
    const double values[] = {r.left() * TwipsPerPixelX, r.top() * TwipsPerPixelY, r.width() * TwipsPerPixelX,
                             r.height() * TwipsPerPixelY};
    const char* keys[] = {"MainLeft", "MainTop", "MainWidth", "MainHeight"};
    for (int i = 0; i < 4; ++i)
        SaveSetting(AppTitle, SettingsSection, keys[i], QString::number(values[i]));
}

void frmMain::MDIForm_Load()
{
    codeWindows->ResetSlots();
    ReadPlacement();
    FitFirstRunSize();
    codeWindows->Documents().Load();
    ReadOptions();
    RefreshUserApps(*this);
    // The frame is shown and laid out, its toolbar and palette in place, before its first window
    // opens: a window area still hidden has no size to place that window in.
    show();
    InitToolbars();
    layout()->activate();
    FillRecentMenu();
    OpenStartupWindow();
    ShowTipAtLoad(this);
}

void frmMain::ShowRecentFiles()
{
    const RecentFileList& recent = codeWindows->Documents().Recent();
    for (int i = 1; i <= 12; ++i)
        mnuFileMRU[i]->setText(recent.At(i - 1));
    for (int i = 1; i <= recent.Shown(); ++i) {
        mnuFileMRU[i]->setEnabled(true);
        mnuFileMRU[i]->setVisible(true);
    }
}

void frmMain::FillRecentMenu()
{
    RecentFileList& recent = codeWindows->Documents().Recent();
    recent.SetShown(0);
    if (recent.At(0).compare("untitled", Qt::CaseInsensitive) == 0) {
        mnuFileMRU[1]->setText("no files");
        NewCodeWindow();
        return;
    }
    for (int i = 1; i <= 12; ++i) {
        if (!QFileInfo(recent.At(i - 1)).isFile())
            continue;
        mnuFileMRU[i]->setText(recent.At(i - 1));
        mnuFileMRU[i]->setEnabled(true);
        mnuFileMRU[i]->setVisible(true);
        recent.SetShown(recent.Shown() + 1);
    }
}

void frmMain::OpenStartupWindow()
{
    const QString& last = codeWindows->Documents().Recent().At(0);
    if (QFileInfo(last).isFile() && CurrentOptions.OpenFileOn)
        static_cast<void>(codeWindows->OpenFile(last, OpenOrigin::StartUp));  // it reports its own failure
    else if (CurrentOptions.NewFileOn)
        NewCodeWindow();
}

FileResult<QByteArray> frmMain::CheckIncludes(const QString& folder, const QString& program) const
{
    frmDocument* doc = ActiveDocument();
    return doc ? GatherIncludes(doc->Text(), folder, program) : QByteArray();
}

void frmMain::OpenFiles(const QStringList& paths, OpenOrigin origin)
{
    for (const QString& name : paths) {
        if (!NamesAFile(name))
            continue;
        if (name.right(3).toLower() == "evf")
            areas->Get<DesignerCommands>().ReadGuiForm(QFileInfo(name).absoluteFilePath());
        else
            static_cast<void>(codeWindows->OpenFile(name, origin));  // it reports its own failure
    }
}

void frmMain::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void frmMain::dropEvent(QDropEvent* event)
{
    if (!event->mimeData()->hasUrls())
        return;
    event->acceptProposedAction();
    MDIForm_OLEDragDrop(event->mimeData()->urls());
}

void frmMain::MDIForm_OLEDragDrop(const QList<QUrl>& files)
{
    for (const QUrl& url : files) {
        const QString path = url.toLocalFile();
        if (!NamesAFile(path))
            continue;
        const QString type = path.right(3).toLower();
        if (type == "evf") {
            areas->Get<DesignerCommands>().ReadGuiForm(path);  // a form file ends the drop
            return;
        }
        if (type != "bas") {
            MsgBox(path + ": This file type cannot be loaded into Quillmere", vbCritical, "Error Loading File");
            continue;
        }
        if (!codeWindows->OpenFile(path, OpenOrigin::Drop))
            return;  // a file that could not be opened ends the drop
    }
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // Every child closes first. A child that stays open (the designer's Cancel, work that could
    // not be saved) keeps the program open.
    for (QMdiSubWindow* child : codeWindows->ChildrenActiveFirst()) {
        if (!child->close()) {
            event->ignore();
            return;
        }
    }
    // Then every other window: the tool windows, those a tool opened without an owner and a film's
    // playback window, but not the frame's own toolbars and palette, which the settings read. One
    // that stays open (the icon editor's Cancel) keeps the program open too.
    QList<QPointer<QWidget>> others;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != this && window->isVisible() && !qobject_cast<QToolBar*>(window)
            && !qobject_cast<QDockWidget*>(window))
            others << window;
    for (const QPointer<QWidget>& window : others) {
        if (window && window->isVisible() && !window->close()) {
            event->ignore();
            return;
        }
    }
    SavePlacement();
    StoreFrameSettings();
    if (const FileResult<> saved = SaveSettings(); !saved)
        ReportUnexpected(75, saved.error(), "frmMain", "MDIForm_Unload");
    event->accept();
}

} // namespace qm
