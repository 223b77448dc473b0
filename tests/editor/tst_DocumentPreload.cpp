// The command line's files read ahead during start-up into documents of the editing component:
// handed out once, never stale, never another file's bytes, and never kept past the start-up.
#include "TestEnv.h"

#include "editor/DocumentPreload.h"

#include <QFile>
#include <Qsci/qsciscintillabase.h>
#include <cstdio>
#include <future>
#include <sys/stat.h>
#include <thread>

using namespace qm;

namespace {
// A read before the application object existed (see main): what it read, and what Qt said while
// the application object was made.
struct EarlyRead {
    std::optional<ReadAheadBytes> file;
    QStringList messages;
};
EarlyRead& BeforeTheApplication()
{
    static EarlyRead early;
    return early;
}
} // namespace

class tst_DocumentPreload : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString Write(const QString& name, const QByteArray& bytes)
    {
        const QString path = dir.filePath(name);
        test::WriteFile(path, bytes);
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
        {
            DocumentPreload preload({path});
            auto file = preload.Take(path);
            QVERIFY(file);
            QCOMPARE(Shown(file->document), QByteArray("print 1\r\nprint 2"));
            QVERIFY(file->stamp == DiskStamp::Of(path));
            QVERIFY(!preload.Take(path));
        }

        // A name relative to the current folder is the same file as its full path.
        Write("two.bas", "print 3\r\n");
        QVERIFY(QDir::setCurrent(dir.path()));
        DocumentPreload preload({"two.bas"});
        const auto two = preload.Take(dir.filePath("two.bas"));
        QVERIFY(two);
        QCOMPARE(Shown(two->document), QByteArray("print 3"));
    }

    // The document holds bytes as a code window does (code page 0): U+2028 and NEL end no line,
    // and each byte, a stray UTF-8 byte too, is a character.
    void holdsBytesAsTheyAre()
    {
        using Sci = QsciScintillaBase;
        const QByteArray text = "a\xe2\x80\xa8"
                                "b\xc2\x85"
                                "c\xff\r\nd";
        const QString path = Write("bytes.bas", text);
        DocumentPreload preload({path});
        const auto file = preload.Take(path);
        QVERIFY(file);
        Sci view;
        view.SendScintilla(Sci::SCI_SETDOCPOINTER, 0UL, file->document.Document());
        QCOMPARE(view.SendScintilla(Sci::SCI_GETCODEPAGE), 0L);
        QCOMPARE(view.SendScintilla(Sci::SCI_GETLINECOUNT), 2L);
        QCOMPARE(view.SendScintilla(Sci::SCI_COUNTCHARACTERS, 0UL, long(text.size())), long(text.size()));
    }

    // prog.bas in two folders, alike in size and time: started in B, the start-up moves to A (the
    // folder used last) while the read is still to come, and the window for B/prog.bas shows B's.
    void aChangeOfFolderNeverReadsAnotherFile()
    {
        const QString a = Write("A/prog.bas", "print \"A\"\r\n");
        const QString b = Write("B/prog.bas", "print \"B\"\r\n");
        const QDateTime time = QFileInfo(b).lastModified();
        {
            QFile f(a);
            QVERIFY(f.open(QIODevice::ReadWrite) && f.setFileTime(time, QFileDevice::FileModificationTime));
        }
        QVERIFY(DiskStamp::Of(a) == DiskStamp::Of(b));
        QVERIFY(QDir::setCurrent(dir.filePath("B")));
        std::promise<void> moved;
        const std::shared_future<void> folderChanged = moved.get_future().share();
        DocumentPreload preload({"prog.bas"}, [folderChanged] { folderChanged.wait(); });
        QVERIFY(QDir::setCurrent(dir.filePath("A")));
        moved.set_value();
        const auto file = preload.Take(b);
        QVERIFY(file);
        QCOMPARE(Shown(file->document), QByteArray("print \"B\""));
        QVERIFY(!preload.Take(a));
    }

    void changedOrDroppedFilesAreReadAfresh()
    {
        const QString changed = Write("changed.bas", "old\r\n");
        const QString dropped = Write("dropped.bas", "x\r\n");
        const QString fifo = dir.filePath("fifo.bas");
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Only regular files are read: a FIFO, a folder and a missing name give nothing, at once.
        DocumentPreload preload({changed, dropped, dir.filePath("missing.bas"), dir.path(), fifo});
        QTest::qWait(100);  // the reads are done by now; had one not started, it reads the new bytes
        Write("changed.bas", "new and longer\r\n");
        const auto file = preload.Take(changed);
        QVERIFY(!file || Shown(file->document) == "new and longer");
        QVERIFY(!preload.Take(fifo));
        QVERIFY(!preload.Take(dir.path()));
        QVERIFY(!preload.Take(dir.filePath("missing.bas")));
        preload.Drop();
        QVERIFY(!preload.Take(dropped));
    }

    // A read made no QObject before the application object existed, so Qt took the real main
    // thread for its main thread.
    void readsBeforeTheApplicationLeaveQtTheMainThread()
    {
        QVERIFY(BeforeTheApplication().file);
        QCOMPARE(BeforeTheApplication().file->bytes, QByteArray("print 1\r\n"));
        QCOMPARE(BeforeTheApplication().messages.filter("main() thread"), QStringList());
    }
};

namespace {
void RecordStartMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    BeforeTheApplication().messages << message;
}
} // namespace

int main(int argc, char** argv)
{
    const QTemporaryDir& home = qm::test::IsolateHome();
    // The file is written without Qt's file classes: a QFile made here would make this thread
    // Qt's main thread before the read could.
    const QByteArray early = QFile::encodeName(home.path() + "/early.bas");
    if (FILE* f = std::fopen(early.constData(), "wb")) {
        std::fputs("print 1\r\n", f);
        std::fclose(f);
    }
    // A read-ahead thread reads it and is still there, as it would wait for its document, while
    // the application object is made.
    std::promise<void> read, made;
    std::thread reader([&] {
        BeforeTheApplication().file = ReadAheadFile(QFile::decodeName(early));
        read.set_value();
        made.get_future().wait();
    });
    read.get_future().wait();
    qInstallMessageHandler(RecordStartMessage);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    made.set_value();
    reader.join();
    tst_DocumentPreload tc;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&tc, argc, argv);
}
#include "tst_DocumentPreload.moc"
