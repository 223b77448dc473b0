// The real message box behind the seam: what Escape and the close box answer for each button set.
#include "TestEnv.h"

#include <QMessageBox>
#include <QPushButton>

using namespace qm;

class tst_MsgBox : public QObject {
    Q_OBJECT

private slots:
    void init() { SetMsgBoxResponder({}); }
    void cleanup() { test::FailUnscriptedMsgBox(); }

    void escapeAndCloseBox_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<bool>("closeBox"); // false: Escape
        QTest::addColumn<int>("answer");    // 0: the box stays up until a button is pressed
        const struct {
            const char* name;
            int buttons;
            int answer;
        } sets[] = {
            {"OK", vbOKOnly, vbOK},
            {"OK/Cancel", vbOKCancel, vbCancel},
            {"Abort/Retry/Ignore", vbAbortRetryIgnore, 0},
            {"Yes/No/Cancel", vbYesNoCancel, vbCancel},
            {"Yes/No", vbYesNo, 0},
            {"Retry/Cancel", vbRetryCancel, vbCancel},
        };
        for (const auto& set : sets) {
            QTest::addRow("%s, Escape", set.name) << set.buttons << false << set.answer;
            QTest::addRow("%s, close box", set.name) << set.buttons << true << set.answer;
        }
    }
    void escapeAndCloseBox()
    {
        QFETCH(int, buttons);
        QFETCH(bool, closeBox);
        QFETCH(int, answer);
        bool stayedUp = false;
        test::OnModal<QMessageBox>([&](QMessageBox* box) {
            if (closeBox)
                box->close();
            else
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            stayedUp = box->isVisible();
            if (stayedUp)
                box->buttons().last()->click();
        });
        const int result = MsgBox("Save a.bas before closing?", buttons | vbQuestion);
        QCOMPARE(stayedUp, answer == 0);
        if (answer != 0)
            QCOMPARE(result, answer);
    }
};

QM_TEST_MAIN(tst_MsgBox)
#include "tst_MsgBox.moc"
