// The real input box behind the seam: its prompt, which may quote what the user typed, shows as it
// stands, and it gives back the text on OK and an empty text on Cancel.
#include "TestEnv.h"

#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>

using namespace qm;

class tst_InputBox : public QObject {
    Q_OBJECT

private slots:
    void init() { SetInputBoxResponder({}); }
    void cleanup() { test::FailUnscriptedInputBox(); }

    void promptShowsAsTyped_data()
    {
        QTest::addColumn<QString>("prompt");
        QTest::newRow("ampersand") << "Please type a new name for &File";
        QTest::newRow("tag") << "Please type a new name for <b>Edit</b>";
    }
    // The prompt's label draws what a plain label of the same text beside it draws.
    void promptShowsAsTyped()
    {
        QFETCH(QString, prompt);
        QImage drawn;
        QImage asTyped;
        test::OnModal<QInputDialog>([&](QInputDialog* box) {
            auto* label = box->findChild<QLabel*>();
            QVERIFY(label);
            QLabel plain(box);
            plain.setTextFormat(Qt::PlainText);
            plain.setText(prompt);
            plain.setAlignment(label->alignment());
            plain.setGeometry(label->geometry());
            drawn = label->grab().toImage();
            asTyped = plain.grab().toImage();
            box->findChild<QLineEdit*>()->setText("New");
            box->accept();
        });
        QCOMPARE(InputBox(prompt, QString(), "&File"), QString("New"));
        QVERIFY(!asTyped.isNull());
        QCOMPARE(drawn, asTyped);
    }

    void answers_data()
    {
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("result");
        QTest::newRow("OK gives the text") << true << "&File";
        QTest::newRow("Cancel gives nothing") << false << "";
    }
    void answers()
    {
        QFETCH(bool, ok);
        QFETCH(QString, result);
        QString title;
        test::OnModal<QInputDialog>([&](QInputDialog* box) {
            title = box->windowTitle();
            QCOMPARE(box->findChild<QLineEdit*>()->text(), QString("&File"));
            ok ? box->accept() : box->reject();
        });
        QCOMPARE(InputBox("Please type a new name for &File", "Menu", "&File"), result);
        QCOMPARE(title, QString("Menu"));
    }
};

QM_TEST_MAIN(tst_InputBox)
#include "tst_InputBox.moc"
