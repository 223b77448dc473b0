// The command line's files read ahead during start-up into documents of the editing component:
// handed out once, never stale, and never kept past the start-up.
#include "TestEnv.h"

#include "editor/DocumentPreload.h"

#include <QFile>
#include <Qsci/qsciscintillabase.h>

using namespace qm;

class tst_DocumentPreload : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return path;
    }

    // The text a view shows once it takes the document.
    static QByteArray Shown(const LoadedDocument& document)
    {
        QsciScintillaBase view;
        view.SendScintilla(QsciScintillaBase::SCI_SETDOCPOINTER, 0UL, document.Document());
        const long length = view.SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
        QByteArray text(length + 1, Qt::Uninitialized);
        view.SendScintilla(QsciScintillaBase::SCI_GETTEXT, static_cast<unsigned long>(length + 1), text.data());
        text.chop(1);
        return text;
    }

private slots:
    void handedOutOnceWithTheStampItWasReadAt()
    {
        // The file's closing line end is not part of the text, as on any load.
        const QString path = Write("one.bas", "print 1\r\nprint 2\r\n");
        PreloadDocuments({path});
        auto file = TakePreloadedDocument(path);
        QVERIFY(file);
        QCOMPARE(Shown(file->document), QByteArray("print 1\r\nprint 2"));
        QVERIFY(file->stamp == DiskStamp::Of(path));
        QVERIFY(!TakePreloadedDocument(path));

        // A name relative to the current folder is the same file as its full path.
        Write("two.bas", "print 3\r\n");
        QVERIFY(QDir::setCurrent(dir.path()));
        PreloadDocuments({"two.bas"});
        const auto two = TakePreloadedDocument(dir.filePath("two.bas"));
        QVERIFY(two);
        QCOMPARE(Shown(two->document), QByteArray("print 3"));
        DropPreloadedDocuments();
    }

    void changedOrDroppedFilesAreReadAfresh()
    {
        const QString changed = Write("changed.bas", "old\r\n");
        const QString dropped = Write("dropped.bas", "x\r\n");
        PreloadDocuments({changed, dropped, dir.filePath("missing.bas"), dir.path()});
        QTest::qWait(100);  // the reads are done by now; had one not started, it reads the new bytes
        Write("changed.bas", "new and longer\r\n");
        const auto file = TakePreloadedDocument(changed);
        QVERIFY(!file || Shown(file->document) == "new and longer");
        DropPreloadedDocuments();
        QVERIFY(!TakePreloadedDocument(dropped));
        QVERIFY(!TakePreloadedDocument(dir.filePath("missing.bas")));
    }
};

QM_TEST_MAIN(tst_DocumentPreload)
#include "tst_DocumentPreload.moc"
