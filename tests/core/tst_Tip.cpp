// The tip of the day: the start-up choice and its setting, stepping through the tips, the random
// start, and how the main window shows it.
#include "core/OptionsTestSupport.h"

#include "core/Tips.h"
#include "core/frmTip.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

using namespace qm;
using namespace qm::test;

// All tests share one main window, shown once over the temporary folder `data`; before each test
// the options are reset into that folder.
class tst_Tip : public QObject {
    Q_OBJECT
    QTemporaryDir data;

    // Only visible top-level tips count, so a tip hidden by OK is left out even while it still
    // exists; tests poll this until it is empty.
    static QList<frmTip*> OpenTips()
    {
        QList<frmTip*> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* tip = qobject_cast<frmTip*>(w); tip && tip->isVisible())
                found << tip;
        return found;
    }

private slots:
    void initTestCase() { ShowMainWindow(data.path()); }
    void init() { ResetOptions(data.path()); }

    // Constructing the tip, without showing it, already checks the start-up box, sets ShowTips and
    // stores True over the False saved here.
    void openingTurnsTheTipsOnAgain()
    {
        ShowTips = false;
        SaveSetting(AppTitle, SettingsSection, "ShowTips", "False");
        // The stored False is flushed first, so the True read back below can only come from
        // opening the tip.
        QVERIFY(FlushSettings());
        frmTip tip;
        QCOMPARE(tip.windowTitle(), QString("Tip of the Day"));
        QVERIFY(!(tip.windowFlags() & Qt::WindowCloseButtonHint));
        QVERIFY(tip.chkLoadTipsAtStartup->isChecked());
        QVERIFY(ShowTips);
        QCOMPARE(StoredSetting("ShowTips"), QString("True"));
        QVERIFY(TipTexts().contains(tip.lblTipText->text()));
    }

    // The tip writes its own key alone: the recent-files list as the load left it, a file that is
    // gone dropped and the empty places filled, waits for the program's save of the settings.
    void theTipWritesItsKeyAlone()
    {
        QVERIFY(ReloadSettings());
        const QString file = SettingsFilePath(AppTitle);
        QVERIFY(test::WriteFile(file, "[Settings]\nMRU1=/nowhere/gone.bas\nShowTips=False\n"));
        QVERIFY(ReloadSettings());
        MainForm->Windows().Documents().Load();
        frmTip tip;
        tip.show();
        QTest::mouseClick(tip.cmdOK, Qt::LeftButton);
        const QByteArray written = test::ReadFile(file);
        // MRU1 still naming the gone file, and no MRU2 line, show that the click wrote ShowTips
        // alone.
        QVERIFY2(written.contains("MRU1=/nowhere/gone.bas\n"), written.constData());
        QVERIFY2(!written.contains("MRU2"), written.constData());
        QVERIFY2(written.contains("ShowTips=True\n"), written.constData());
    }

    void clearingTheBoxSavesAtOnce()
    {
        frmTip tip;
        tip.show();
        // A click on the box while the tip stays open changes the option and the stored text
        // before any closing.
        QTest::mouseClick(tip.chkLoadTipsAtStartup, Qt::LeftButton);
        QVERIFY(tip.isVisible());
        QVERIFY(!ShowTips);
        QCOMPARE(StoredSetting("ShowTips"), QString("False"));
    }

    void closingFollowsTheBox_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("checked");
        QTest::newRow("OK, cleared") << "ok" << false;
        QTest::newRow("Enter, cleared") << "enter" << false;
        QTest::newRow("Escape, cleared") << "escape" << false;
        // Escape with the box checked shows that Escape applies the box just as OK does, rather
        // than leaving the option alone.
        QTest::newRow("Escape, checked") << "escape" << true;
    }
    void closingFollowsTheBox()
    {
        QFETCH(QString, how);
        QFETCH(bool, checked);
        frmTip tip;
        tip.show();
        tip.chkLoadTipsAtStartup->setChecked(checked);
        // Whatever the option says meanwhile, closing sets it from the box.
        ShowTips = !checked;
        // Both the option and the stored text start opposite to the box, so the comparisons after
        // closing pass only if closing wrote them.
        SaveSetting(AppTitle, SettingsSection, "ShowTips", BooleanText(!checked));
        if (how == "ok")
            QTest::mouseClick(tip.cmdOK, Qt::LeftButton);
        else
            QTest::keyClick(&tip, how == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        QVERIFY(!tip.isVisible());
        QCOMPARE(ShowTips, checked);
        QCOMPARE(StoredSetting("ShowTips"), BooleanText(checked));
    }

    void nextTipWrapsAroundToTheFirst()
    {
        const QStringList& tips = TipTexts();
        frmTip tip;
        tip.show();
        // The first tip is random, so stepping is measured from wherever it started.
        const qsizetype start = tips.indexOf(tip.lblTipText->text());
        QVERIFY(start >= 0);
        for (qsizetype step = 1; step <= tips.size(); ++step) {
            QTest::mouseClick(tip.cmdNextTip, Qt::LeftButton);
            // Index (start + step) % size wraps past the last tip: with four tips and a start of
            // 2, the clicks show 3, 0, 1, 2 and end back at the start.
            QCOMPARE(tip.lblTipText->text(), tips[(start + step) % tips.size()]);
        }
    }

    void everyTipCanComeFirst()
    {
        const QStringList& tips = TipTexts();
        QVector<int> firsts(tips.size());
        const int openings = 1200;
        for (int i = 0; i < openings; ++i) {
            frmTip tip;
            ++firsts[tips.indexOf(tip.lblTipText->text())];
        }
        // Even odds give each tip about twenty; none may be missing or hog the start.
        for (qsizetype n = 0; n < tips.size(); ++n) {
            QVERIFY2(firsts[n] > 0, qPrintable(QString("tip %1 never came first").arg(n + 1)));
            // The bound is four times the even share, in integer division: 4 * 1200 / size, for
            // example 80 with sixty tips.
            QVERIFY2(firsts[n] < 4 * openings / tips.size(), qPrintable(QString("tip %1 too often first").arg(n + 1)));
        }
    }

    void tipAtLoad_data()
    {
        QTest::addColumn<bool>("showTips");
        QTest::newRow("on") << true;
        QTest::newRow("off") << false;
    }
    void tipAtLoad()
    {
        QFETCH(bool, showTips);
        ShowTips = showTips;
        QString seen;
        QWidget* owner = nullptr;
        if (showTips) {
            // The handler records the dialog's name and owner, then clicks OK so that the modal
            // tip closes and ShowTipAtLoad can return.
            OnNextModal([&](QWidget* modal) {
                seen = modal->objectName();
                owner = modal->parentWidget();
                QTest::mouseClick(static_cast<frmTip*>(modal)->cmdOK, Qt::LeftButton);
            });
        }
        ShowTipAtLoad(MainForm);
        // With ShowTips off no handler is queued, so an empty name and a null owner show that no
        // dialog was handled.
        QCOMPARE(seen, showTips ? QString("frmTip") : QString());
        QCOMPARE(owner, showTips ? MainForm : nullptr);
        QTRY_VERIFY(OpenTips().isEmpty());
    }

    void showTipMenuOpensOneModelessTip()
    {
        ShowTips = false;
        MainForm->Action("mnuOptionShowTip")->trigger();
        MainForm->Action("mnuOptionShowTip")->trigger();
        const QList<frmTip*> open = OpenTips();
        // Two triggers leave one visible tip, and opening it from the menu turns ShowTips on.
        QCOMPARE(open.size(), 1);
        QVERIFY(!open[0]->isModal());
        QCOMPARE(open[0]->parentWidget(), MainForm);
        QVERIFY(ShowTips);
        QTest::mouseClick(open[0]->cmdOK, Qt::LeftButton);
        QTRY_VERIFY(OpenTips().isEmpty());
    }
};

QM_TEST_MAIN(tst_Tip)
#include "tst_Tip.moc"
