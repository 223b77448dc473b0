// The real message box behind the seam: what Escape and the close box answer for each button set,
// and its text, which may quote what the user typed, shown as it stands.
#include "TestEnv.h"

#include <QLabel>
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

    // The message's label draws what a plain label of the same text beside it draws.
    void textShowsAsTyped()
    {
        const QString text = "Remove menu named <b>Edit</b> ?";
        QImage drawn;
        QImage asTyped;
        test::OnModal<QMessageBox>([&](QMessageBox* box) {
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            QVERIFY(label);
            QLabel plain(box);
            plain.setTextFormat(Qt::PlainText);
            plain.setText(text);
            plain.setAlignment(label->alignment());
            plain.setWordWrap(label->wordWrap());
            plain.setGeometry(label->geometry());
            drawn = label->grab().toImage();
            asTyped = plain.grab().toImage();
            box->button(QMessageBox::Yes)->click();
        });
        QCOMPARE(MsgBox(text, vbYesNo), int(vbYes));
        QVERIFY(!asTyped.isNull());
        QCOMPARE(drawn, asTyped);
    }
};

QM_TEST_MAIN(tst_MsgBox)
#include "tst_MsgBox.moc"
