// Menu commands pressed as assistive technology presses them, through the menu items' accessible
// actions, which reach a window's menus whatever modal dialog is up: a window closed that way
// under a dialog or question of its own goes only once that has returned, and the command that
// showed it goes on without it.
#include "TestEnv.h"
#include "editor/CodeWindowSupport.h"

#include "app/Startup.h"
#include "core/Options.h"
#include "editor/frmDocument.h"
#include "editortools/frmFind.h"
#include "imaging/dlgBmp.h"
#include "imaging/dlgToolbar.h"
#include "imaging/frmIcon.h"
#include "mainwindow/frmMain.h"

#include <QAccessible>
#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>
#include <Qsci/qsciscintilla.h>

using namespace qm;

namespace {
// Presses the item `path` (captions without their "&") of the menu bar `bar` through its
// accessible action; false when there is no such item.
bool Press(QMenuBar* bar, const QStringList& path)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(bar);
    for (const QString& caption : path) {
        // An item that opens a menu holds that menu as its one child.
        if (face->role() == QAccessible::MenuItem && face->childCount() == 1)
            face = face->child(0);
        QAccessibleInterface* found = nullptr;
        for (int i = 0; !found && i < face->childCount(); ++i)
            if (QAccessibleInterface* item = face->child(i); item && item->text(QAccessible::Name).remove('&') == caption)
                found = item;
        if (!found)
            return false;
        face = found;
    }
    if (!face->actionInterface())
        return false;
    face->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    return true;
}

// Runs `then` after a while of the dialog `up`'s loop: the dialog stays up a while first.
void Later(QWidget* up, const std::function<void()>& then)
{
    QTimer::singleShot(50, up, then);
}

// Once the next real file dialog is up in its modal loop, presses `close` of the menu bar `bar`
// under it and, a while later, chooses `file` there; `closedWhileUp` tells whether `window` was
// hidden by then.
void CloseUnderTheFileDialog(QMenuBar* bar, const QStringList& close, const QPointer<QWidget>& window,
                             const QString& file, bool& closedWhileUp)
{
    closedWhileUp = false;
    test::OnModal<QFileDialog>([=, &closedWhileUp](QFileDialog* dialog) {
        QVERIFY(Press(bar, close));
        Later(dialog, [=, &closedWhileUp] {
            closedWhileUp = window && window->isHidden();
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file);
            static_cast<QDialog*>(dialog)->accept();
        });
    });
}
} // namespace

class tst_AccessibleMenus : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    frmDocument* NewCodeWindow(const QByteArray& text)
    {
        MainForm->Action("mnuFileNew")->trigger();
        frmDocument* doc = MainForm->ActiveDocument();
        doc->Document().AddText(text);
        return doc;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(Main({}));
        CurrentOptions.QuitQuery = false;
        CurrentOptions.UpdateSave = false;
    }
    void cleanup() { test::CloseAllWindows(); }

    // File > Close, answered No, under the window's own Save As dialog; then Save.
    void codeWindowClosedUnderItsSaveAs()
    {
        QPointer<frmDocument> doc = NewCodeWindow("a = 1");
        CurrentOptions.QuitQuery = true;
        const auto noQuestions = qScopeGuard([] { CurrentOptions.QuitQuery = false; });
        test::ScriptedMsgBox boxes;
        boxes.answer(vbNo);
        SetFileDialogResponder({});  // the real dialog, in its modal loop
        const auto scripted = qScopeGuard([] { test::FailUnscriptedFileDialog(); });
        bool closedWhileUp = false;
        CloseUnderTheFileDialog(MainForm->menuBar(), {"File", "Close"}, doc.data(), dir.filePath("closed.bas"),
                                closedWhileUp);
        QVERIFY(Press(MainForm->menuBar(), {"File", "Save As..."}));
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(closedWhileUp);
        QVERIFY(!QFile::exists(dir.filePath("closed.bas")));
        QTRY_VERIFY(!doc);
    }

    // File > Close under Replace's "Replace?", then No.
    void codeWindowClosedUnderTheReplaceQuestion()
    {
        QPointer<frmDocument> doc = NewCodeWindow("ab cd ab");
        doc->MainView()->SendScintilla(QsciScintillaBase::SCI_DOCUMENTSTART);
        QVERIFY(Press(MainForm->menuBar(), {"Edit", "Find"}));
        auto* find = MainForm->findChild<frmFind*>();
        QVERIFY(find && find->isVisible());
        find->cboFind->setEditText("ab");
        find->Text2->setText("x");
        QStringList asked;
        bool closedWhileUp = false;
        SetMsgBoxResponder([&](const MsgBoxCall& call) {
            asked << call.text;
            QDialog question;  // the box's own modal loop
            test::OnModal<QDialog>([&](QDialog* up) {
                QVERIFY(Press(MainForm->menuBar(), {"File", "Close"}));
                Later(up, [&, up] {
                    closedWhileUp = doc && doc->isHidden();
                    up->reject();
                });
            });
            question.exec();
            return int(vbNo);
        });
        const auto scripted = qScopeGuard([] { test::FailUnscriptedMsgBox(); });
        find->cmdReplace->click();
        QCOMPARE(asked, QStringList{"Replace?"});
        QVERIFY(closedWhileUp);
        QTRY_VERIFY(!doc);
        find->close();
    }

    // The icon editor opened from the main menu while the Toolbar Maker is up, the maker closed,
    // then the editor's File > Open Bitmap and, under its dialog, its File > Exit: the closed editor
    // loads nothing.
    void iconEditorMadeUnderTheToolbarMakerExitsUnderItsDialog()
    {
        QPointer<frmIcon> icon;
        test::OnModal<dlgToolbar>([&](dlgToolbar* maker) {
            QVERIFY(Press(MainForm->menuBar(), {"Tools", "Icon Editor"}));
            icon = MainForm->findChild<frmIcon*>("frmIcon");
            maker->reject();
        });
        QVERIFY(Press(MainForm->menuBar(), {"Tools", "Construction Tools", "Toolbar Maker"}));
        QVERIFY(icon);
        const QString bitmap = dir.filePath("chosen.bmp");
        QImage picture(32, 32, QImage::Format_RGB888);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(bitmap, "BMP"));
        test::ScriptedMsgBox boxes;
        SetFileDialogResponder({});
        const auto scripted = qScopeGuard([] { test::FailUnscriptedFileDialog(); });
        bool closedWhileUp = false;
        CloseUnderTheFileDialog(icon->menuBar(), {"File", "Exit"}, icon.data(), bitmap, closedWhileUp);
        bool loaded = false;  // the bitmap's instructions show as it is loaded
        test::OnModal<dlgBmp>([&](dlgBmp* instructions) {
            loaded = true;
            instructions->reject();
        });
        QVERIFY(Press(icon->menuBar(), {"File", "Open Bitmap"}));
        QVERIFY(closedWhileUp);
        QVERIFY(!loaded);
        QTRY_VERIFY(!icon);
    }
};

QM_TEST_MAIN(tst_AccessibleMenus)
#include "tst_AccessibleMenus.moc"
