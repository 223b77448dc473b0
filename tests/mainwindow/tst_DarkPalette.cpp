// Under a dark desktop palette the code windows' line numbers follow the palette, so they read;
// the colours the options fix stay as they are.
#include "editor/CodeWindowSupport.h"

using namespace qm;

namespace {
int Lightness(long bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)).lightness();
}
} // namespace

class tst_DarkPalette : public QObject {
    Q_OBJECT
private slots:
    void marginsFollowThePalette()
    {
        QPalette dark(QColor(50, 50, 50), QColor(40, 40, 40));
        dark.setColor(QPalette::Base, QColor(30, 30, 30));
        dark.setColor(QPalette::Text, QColor(230, 230, 230));
        QApplication::setPalette(dark);
        test::StartProgram();
        QsciScintilla* view = test::Probe(test::NewCodeWindow("a\nb\n")).sci();
        const long numbers = test::Send(view, test::Sci::SCI_STYLEGETFORE, 33);
        const long margin = test::Send(view, test::Sci::SCI_STYLEGETBACK, 33);
        QCOMPARE(QColor(int(margin & 0xFF), int((margin >> 8) & 0xFF), int((margin >> 16) & 0xFF)), QColor(30, 30, 30));
        QVERIFY2(Lightness(numbers) - Lightness(margin) > 120, "the numbers stand out from the margin");
        QCOMPARE(test::Send(view, test::Sci::SCI_STYLEGETFORE, 3), CurrentOptions.KeywordColor);
    }
};

QM_TEST_MAIN(tst_DarkPalette)
#include "tst_DarkPalette.moc"
