// Tool windows: made once, centred on their owner by the size they show with.
#include "TestEnv.h"

#include "core/ToolWindows.h"

#include <QDialog>
#include <QVBoxLayout>

using namespace qm;

namespace {
// A tool whose size comes from its layout alone.
class LaidOutTool : public QDialog {
public:
    explicit LaidOutTool(QWidget* owner) : QDialog(owner, Qt::Tool)
    {
        auto* content = new QWidget(this);
        content->setFixedSize(300, 200);
        (new QVBoxLayout(this))->addWidget(content);
    }
};
} // namespace

class tst_ToolWindows : public QObject {
    Q_OBJECT

private slots:
    void laidOutToolIsCentredOnItsOwnerBySizeItShowsWith()
    {
        QWidget owner;
        owner.setGeometry(100, 100, 800, 600);
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        QPointer<LaidOutTool> open;
        ShowToolWindow(open, &owner);
        QVERIFY(open);
        const QSize shown = open->size();
        QVERIFY(shown.width() >= 300 && shown.height() >= 200);
        QVERIFY((open->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 4);
        // Asked for again, the same tool comes to the front, where it is.
        const QPoint at = open->pos();
        QPointer<LaidOutTool> again = open;
        ShowToolWindow(open, &owner);
        QCOMPARE(open, again);
        QCOMPARE(open->pos(), at);
        QCOMPARE(open->size(), shown);
        delete open;
    }
};

QM_TEST_MAIN(tst_ToolWindows)
#include "tst_ToolWindows.moc"
