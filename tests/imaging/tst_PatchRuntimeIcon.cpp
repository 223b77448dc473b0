// Patching an icon image into copies of the run-time engine, compared byte for byte.
#include "TestEnv.h"
#include "imaging/PatchRuntimeIcon.h"
#include "platform/safewrite/OpenRefusal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace qm;

namespace {

// Writes the low `size` bytes of `value` least significant first, starting at `offset`; the array
// must already reach offset + size, as SampleIcon makes sure by sizing it to 766 first.
void PutLE(QByteArray& bytes, int offset, quint32 value, int size)
{
    for (int i = 0; i < size; ++i)
        bytes[offset + i] = char((value >> (8 * i)) & 0xFF);
}

// A 766-byte 32x32 16-colour icon in the icon editor's layout, with a recognisable image.
QByteArray SampleIcon()
{
    // The directory says one image of 744 bytes starting at byte 22, and 22 + 744 = 766, the whole
    // array; the header at byte 22 gives a 32-wide, 64-high, one-plane, 4-bit image.
    QByteArray icon(766, '\0');
    PutLE(icon, 2, 1, 2);
    PutLE(icon, 4, 1, 2);
    icon[6] = 32;
    icon[7] = 32;
    icon[8] = 16;
    PutLE(icon, 14, 744, 4);
    PutLE(icon, 18, 22, 4);
    PutLE(icon, 22, 40, 4);
    PutLE(icon, 26, 32, 4);
    PutLE(icon, 30, 64, 4);
    PutLE(icon, 34, 1, 2);
    PutLE(icon, 36, 4, 2);
    // Each byte's value follows its position (byte 62 is (62 x 37 + 11) & 0xFF = 1), so a copy
    // placed one byte off does not match.
    for (int i = 62; i < 766; ++i)
        icon[i] = char((i * 37 + 11) & 0xFF);
    return icon;
}

// Engine bytes that differ from both zero and the icon's bytes at every place we look.
QByteArray FakeEngine(qint64 length)
{
    QByteArray engine(length, '\0');
    // The values run 0x80 to 0xBC and are never zero, so zero padding in the expected result
    // cannot be mistaken for untouched engine bytes.
    for (qint64 i = 0; i < length; ++i)
        engine[i] = char(0x80 | (i % 61));
    return engine;
}

} // namespace

// One temporary folder serves every test; each data row names its engine file after its data tag,
// so rows do not share files.
class tst_PatchRuntimeIcon : public QObject {
    Q_OBJECT
    QTemporaryDir dir;

    QString Path(const QString& name) const { return dir.filePath(name); }

private slots:
    // The icon goes at 21663 when the engine is at most 1048064 bytes and at 21735 above that.
    // Shorter or absent engines are expected to grow to hold it, and two passes must give the same
    // bytes as one.
    void patchesAtThePlaceForTheEngineLength_data()
    {
        QTest::addColumn<qint64>("engineLength");  // -1: no engine file yet
        QTest::addColumn<qint64>("offset");
        QTest::addColumn<int>("passes");
        QTest::newRow("small engine") << qint64(30000) << qint64(21663) << 1;
        QTest::newRow("at the threshold") << qint64(1048064) << qint64(21663) << 1;
        QTest::newRow("one byte past the threshold") << qint64(1048065) << qint64(21735) << 1;
        QTest::newRow("shorter than the icon's end") << qint64(1000) << qint64(21663) << 1;
        QTest::newRow("empty engine") << qint64(0) << qint64(21663) << 1;
        QTest::newRow("missing engine") << qint64(-1) << qint64(21663) << 1;
        QTest::newRow("patched twice") << qint64(30000) << qint64(21663) << 2;
        QTest::newRow("long engine patched twice") << qint64(1100000) << qint64(21735) << 2;
    }
    void patchesAtThePlaceForTheEngineLength()
    {
        QFETCH(qint64, engineLength);
        QFETCH(qint64, offset);
        QFETCH(int, passes);
        const QString iconPath = Path("icon.ico");
        const QString enginePath = Path(QStringLiteral("engine%1.exe").arg(QTest::currentDataTag()));
        QVERIFY(test::WriteFile(iconPath, SampleIcon()));
        const QByteArray original = engineLength < 0 ? QByteArray() : FakeEngine(engineLength);
        if (engineLength >= 0)
            QVERIFY(test::WriteFile(enginePath, original));

        for (int i = 0; i < passes; ++i)
            QVERIFY(PatchRuntimeIcon(iconPath, enginePath));

        // The expected bytes come from the unpatched engine, so a second pass must leave the file
        // exactly as the first did.
        QByteArray expected = original;
        // leftJustified pads with zeros but never shortens, so a 1000-byte engine is expected to
        // grow with zeros up to 21663, then hold the icon.
        if (expected.size() < offset + RuntimeIconBytes)
            expected = expected.leftJustified(offset + RuntimeIconBytes, '\0');
        // The patch holds the icon from byte 21 on; byte 21 is the last byte of the little-endian
        // image offset 22, which is zero.
        expected.replace(offset, RuntimeIconBytes, SampleIcon().mid(21));
        const QByteArray patched = test::ReadFile(enginePath);
        QCOMPARE(patched.size(), expected.size());
        QCOMPARE(patched[offset], '\0');  // the high byte of the image offset goes in first
        QVERIFY(patched == expected);
    }

    // The 300-byte icon gives 279 bytes from byte 21 on; the rest of the patch is zeros, and the
    // engine keeps its 30000 bytes.
    void shortIconFileGivesZerosForWhatItLacks()
    {
        const QString iconPath = Path("short.ico");
        const QString enginePath = Path("short.exe");
        const QByteArray icon = SampleIcon().left(300);
        QVERIFY(test::WriteFile(iconPath, icon));
        QVERIFY(test::WriteFile(enginePath, FakeEngine(30000)));
        QVERIFY(PatchRuntimeIcon(iconPath, enginePath));
        QByteArray expected = FakeEngine(30000);
        expected.replace(21663, RuntimeIconBytes, icon.mid(21).leftJustified(RuntimeIconBytes, '\0'));
        QVERIFY(test::ReadFile(enginePath) == expected);
    }

    void failuresLeaveTheEngineAlone_data()
    {
        QTest::addColumn<bool>("iconExists");
        QTest::addColumn<QString>("engineName");
        QTest::addColumn<bool>("engineReadOnly");
        QTest::newRow("missing icon") << false << "e1.exe" << false;
        QTest::newRow("missing icon, no engine yet") << false << "e2.exe" << false;
        QTest::newRow("read-only engine") << true << "e3.exe" << true;
        QTest::newRow("engine in a missing folder") << true << "nowhere/e4.exe" << false;
        QTest::newRow("engine path is a folder") << true << "folder.exe" << false;
    }
    void failuresLeaveTheEngineAlone()
    {
        QFETCH(bool, iconExists);
        QFETCH(QString, engineName);
        QFETCH(bool, engineReadOnly);
        const QString iconPath = Path(iconExists ? "fail.ico" : "absent.ico");
        if (iconExists)
            QVERIFY(test::WriteFile(iconPath, SampleIcon()));
        const QString enginePath = Path(engineName);
        const bool isFolder = engineName == "folder.exe";
        // Only e1 and e3 have an engine file; e2, the path into a missing folder and the folder
        // itself start with none.
        const bool engineExists = engineName != "e2.exe" && !engineName.contains('/') && !isFolder;
        if (isFolder)
            QVERIFY(QDir(dir.path()).mkdir(engineName));
        if (engineExists) {
            QVERIFY(test::WriteFile(enginePath, FakeEngine(30000)));
            if (engineReadOnly) {
                QVERIFY(QFile::setPermissions(enginePath, QFile::ReadOwner));
                // A user who may write any file is refused it by the stand-in, as others are.
                SetOpenRefusal([enginePath](const QString& path, FileAccess access) {
                    return access == FileAccess::Write && path == enginePath;
                });
            }
        }

        const FileResult<> patched = PatchRuntimeIcon(iconPath, enginePath);
        SetOpenRefusal({});
        QVERIFY(!patched);

        // A failed patch must neither create an engine file nor change one that exists.
        QCOMPARE(QFileInfo(enginePath).isFile(), engineExists);
        if (engineExists)
            QVERIFY(test::ReadFile(enginePath) == FakeEngine(30000));
    }
};

QM_TEST_MAIN(tst_PatchRuntimeIcon)
#include "tst_PatchRuntimeIcon.moc"
