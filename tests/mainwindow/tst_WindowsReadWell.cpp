// Every window the menus open reads well at 96 dots per inch with the default font: each label's,
// button's and check box's text fits its control, every control can be named by a screen reader
// (its caption, else its tooltip), and every top-level window says it is a window or a dialog.
#include "editor/CodeWindowSupport.h"
#include "packaging/LanguageFolder.h"
#include "packaging/frmPackage.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <functional>

using namespace qm;

namespace {

QString Shown(QString text)
{
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove('&');
    text.replace('\x01', '&');
    return text;
}

QString Describe(const QWidget* w)
{
    return QStringLiteral("%1 '%2' in %3").arg(w->metaObject()->className(), w->objectName(), w->window()->objectName());
}

// Where a control's text is cut: each line wider than the room for it, or more lines than fit.
bool TextFits(QWidget* w, QString* why)
{
    QString text;
    int room = 0;
    int height = w->height();
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (!label->pixmap().isNull() || Qt::mightBeRichText(label->text()))
            return true;
        text = label->text();
        const int margins = 2 * label->margin() + std::max(0, label->indent());
        room = label->contentsRect().width() - margins;
        height = label->contentsRect().height();
        if (label->wordWrap()) {
            if (label->heightForWidth(label->width()) <= label->height())
                return true;
            *why = "wrapped text is cut at the bottom";
            return false;
        }
    } else if (auto* check = qobject_cast<QCheckBox*>(w)) {
        text = check->text();
        room = w->width() - (check->sizeHint().width() - check->fontMetrics().horizontalAdvance(Shown(text)));
    } else if (auto* radio = qobject_cast<QRadioButton*>(w)) {
        text = radio->text();
        room = w->width() - (radio->sizeHint().width() - radio->fontMetrics().horizontalAdvance(Shown(text)));
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    }
    text = Shown(text);
    if (text.isEmpty())
        return true;
    // A line is cut when neither the room the font gives its letters nor their ink fits.
    const QStringList lines = text.split('\n');
    for (const QString& line : lines)
        if (const int needs = std::min(w->fontMetrics().horizontalAdvance(line), w->fontMetrics().boundingRect(line).width());
            needs > room) {
            *why = QStringLiteral("\"%1\" needs %2 pixels, has %3").arg(line).arg(needs).arg(room);
            return false;
        }
    if (w->fontMetrics().height() * lines.size() > height + 2) {
        *why = QStringLiteral("%1 lines need %2 pixels, have %3").arg(lines.size()).arg(w->fontMetrics().height() * lines.size()).arg(height);
        return false;
    }
    return true;
}

QString AccessibleName(QWidget* w)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// What does not read well in `window`, one line each.
QStringList Problems(QWidget* window)
{
    QStringList found;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(window);
        !face || (face->role() != QAccessible::Window && face->role() != QAccessible::Dialog))
        found << QStringLiteral("%1 is not a window to a screen reader").arg(window->objectName());
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisibleTo(window) || w->objectName().startsWith("qt_"))  // the toolkit's own parts
            continue;
        QString why;
        if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && !TextFits(w, &why))
            found << Describe(w) + ": " + why;
        // A button that shows only a picture is named by its tooltip, not by a label beside it.
        if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            const QString name = AccessibleName(w);
            if (name.isEmpty() || (button->text().isEmpty() && !w->toolTip().isEmpty() && name != w->toolTip()))
                found << Describe(w) + ": accessible name \"" + name + '"';
        }
    }
    return found;
}

// A window of the program's, not a pop-up list or tip of the editing component.
bool IsForm(const QWidget* w)
{
    return w->windowType() != Qt::Popup && w->windowType() != Qt::ToolTip;
}

} // namespace

class tst_WindowsReadWell : public QObject {
    Q_OBJECT

    QStringList problems;

    // Runs the command; a modal window it opens is looked at and closed, and so is every new
    // top-level window it leaves open.
    void Visit(const std::function<void()>& command)
    {
        const QWidgetList before = QApplication::topLevelWidgets();
        bool modalSeen = false;
        QTimer poll;
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modalSeen)
                return;
            modalSeen = true;
            problems << Problems(modal);
            modal->close();
        });
        poll.start(20);
        command();
        QApplication::processEvents();
        poll.stop();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !before.contains(w) && IsForm(w)) {
                problems << Problems(w);
                w->close();
            }
        for (QWidget* w : MainForm->findChildren<QWidget*>())
            if (w->isWindow() && w->isVisible() && w != MainForm && !before.contains(w) && IsForm(w)) {
                problems << Problems(w);
                w->close();
            }
    }

private slots:
    void initTestCase()
    {
        test::StartProgram();
        QVERIFY(test::NewCodeWindow("Print \"hello\"\n"));
    }

    void everyWindow_data()
    {
        QTest::addColumn<QString>("command");
        for (const char* command :
             {"mnuEditFind", "mnuEditInsert", "mnuEditSyntax", "mnuSyntaxViewer", "mnuShowOptions", "mnuOptionShowTip",
              "mnuOptionsKeywords", "mnuToolGame", "mnuToolArray", "mnuMaker", "mnuToolMB", "mnuToolSnipWork",
              "mnuToolSnippet", "mnuToolMask", "mnuToolAVI", "mnuToolbar", "mnuToolStylebit", "mnuToolWav",
              "mnuToolBitmap", "mnuToolMedia", "mnuToolRGB", "mnuColorNames", "mnuToolKeyCode", "mnuToolAscii",
              "mnuGui", "mnuToolIcon", "mnuToolShowVar", "mnuFileExplore", "mnuHelpAbout"})
            QTest::newRow(command) << QString(command);
    }
    void everyWindow()
    {
        QFETCH(QString, command);
        problems.clear();
        Visit([&] { MainForm->Action(command)->trigger(); });
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // Windows that other windows open.
    void batchMasker()
    {
        MainForm->Action("mnuToolMask")->trigger();
        auto* maker = MainForm->findChild<QWidget*>("frmMask");
        QVERIFY(maker);
        problems.clear();
        Visit([maker] { maker->findChild<QPushButton*>("cmdBatch")->click(); });
        maker->close();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }
    void packagingWizard()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath("prog.tkn");
        QVERIFY(test::WriteFile(program, "tokens"));
        test::MakeFiles(dir.filePath("lang"), test::RuntimeFiles(2) << "zudadiv.exe");
        const QString interpreter = CurrentOptions.EvPath;
        CurrentOptions.EvPath = dir.filePath("lang/zudadiv.exe");
        problems.clear();
        Visit([&program] { frmPackage::ShowPackagingWizard(program, &QDir::currentPath, MainForm, {}); });
        CurrentOptions.EvPath = interpreter;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The main window itself, with its toolbars and the designer's palette shown.
    void mainWindow()
    {
        MainForm->resize(1024, 768);
        MainForm->Action("mnuGui")->trigger();
        const QStringList found = Problems(MainForm);
        QVERIFY2(found.isEmpty(), qPrintable(found.join('\n')));
    }
};

QM_TEST_MAIN(tst_WindowsReadWell)
#include "tst_WindowsReadWell.moc"
