// The 32-bit Windows programs and library Quillmere carries, checked as files: i386 images for the
// graphical subsystem, the system libraries they import and no others, their exports and version
// resources, and that Quillmere embeds them byte for byte.
#include "TestEnv.h"
#include "PeImage.h"

#include "installer/EmbeddedPrograms.h"

#include <QFile>
#include <QTest>

using namespace qm;
using namespace qm::test;

using Strings = QMap<QString, QString>;
// Registering the map lets the expected version strings travel through QTest's data table as one
// column.
Q_DECLARE_METATYPE(Strings)

namespace {

// Reads a program as the build produced it, from the folder named at build time.
QByteArray Built(const QString& name)
{
    return test::ReadFile(QStringLiteral(QM_WINDOWS_PROGRAMS "/%1").arg(name));
}

} // namespace

class tst_WindowsPrograms : public QObject {
    Q_OBJECT

private slots:
    void areGuiProgramsForI386_data()
    {
        QTest::addColumn<QString>("file");
        // Compared as a whole list, so an extra import library fails as surely as a missing one;
        // each list is written in alphabetical order.
        QTest::addColumn<QStringList>("libraries");  // every library imported
        QTest::addColumn<QStringList>("functions");  // some of the functions that must be among the imports
        QTest::addColumn<QStringList>("exports");
        QTest::addColumn<QString>("version");
        QTest::addColumn<Strings>("strings");
        QTest::newRow("setup") << "setup.exe"
                               << QStringList{"gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "shell32.dll", "user32.dll"}
                               << QStringList{"CopyFileA", "GetSystemDirectoryA", "SHBrowseForFolderA", "CoCreateInstance",
                                              "ShellExecuteA", "LoadImageA", "SetClassLongA", "CreateFontA"}
                               << QStringList{} << "4.9.5.0"
                               << Strings{{"FileDescription", "Installer"}, {"OriginalFilename", "setup.exe"},
                                          {"InternalName", "setup"}, {"FileVersion", "4.9.5"}};
        QTest::newRow("uninstall") << "uninstall.exe"
                                   << QStringList{"kernel32.dll", "msvcrt.dll", "ole32.dll", "shell32.dll", "user32.dll"}
                                   << QStringList{"DeleteFileA", "RemoveDirectoryA", "GetSystemDirectoryA",
                                                  "DialogBoxIndirectParamA", "EndDialog", "ShellExecuteA"}
                                   << QStringList{} << "4.9.5.0"
                                   << Strings{{"FileDescription", "Uninstaller"}, {"OriginalFilename", "uninstall.exe"},
                                              {"InternalName", "uninstall"}, {"FileVersion", "4.9.5"}};
        QTest::newRow("jpeg") << "jpeg.dll"
                              << QStringList{"gdi32.dll", "kernel32.dll", "msvcrt.dll", "ole32.dll", "oleaut32.dll", "user32.dll"}
                              << QStringList{"OleLoadPicture", "CreateStreamOnHGlobal", "CreateDIBSection", "GetDC",
                                             "CreateFileA", "GlobalAlloc", "MulDiv", "GetObjectA"}
                              << QStringList{"ImageHeight", "ImageWidth", "LoadImageFile"} << "1.0.0.1"
                              << Strings{{"FileVersion", "1, 0, 0, 1"}, {"ProductVersion", "1, 0, 0, 1"},
                                         {"FileDescription", "jpeg DLL"}, {"InternalName", "jpeg"},
                                         {"OriginalFilename", "jpeg.DLL"}, {"ProductName", "jpeg Dynamic Link Library"}};
    }
    void areGuiProgramsForI386()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, libraries);
        QFETCH(QStringList, functions);
        QFETCH(QStringList, exports);
        QFETCH(QString, version);
        QFETCH(Strings, strings);
        const auto image = PeImage::Read(Built(file));
        QVERIFY2(image, qPrintable(file));
        // All three images must share these header values; the characteristics bit below is the
        // only one that differs, set exactly when the file name ends in .dll.
        QCOMPARE(image->Machine, 0x14c);
        QCOMPARE(image->Magic, 0x10b);
        QCOMPARE(image->Subsystem, 2);
        QCOMPARE(bool(image->Characteristics & 0x2000), file.endsWith(".dll"));
        QCOMPARE(image->Imports.keys(), libraries);
        QStringList imported;
        // Merges every library's imported names into one list, so a required function passes
        // whichever library supplies it.
        for (const auto& list : image->Imports)
            imported += list;
        for (const auto& function : functions)
            QVERIFY2(imported.contains(function), qPrintable(function));
        QStringList exported = image->Exports;
        // Export order in the image is not relied on: the names are sorted before comparing, and
        // the expected lists are sorted too.
        exported.sort();
        QCOMPARE(exported, exports);
        // Both numeric versions must equal the same four-part value, while the string FileVersion
        // may differ from it, as setup's "4.9.5" does. Only the listed strings are checked, and a
        // missing one reads as empty.
        QCOMPARE(image->FileVersion, version);
        QCOMPARE(image->ProductVersion, version);
        for (auto it = strings.begin(); it != strings.end(); ++it)
            QCOMPARE(image->VersionStrings.value(it.key()), it.value());
    }

    void areEmbeddedAsBuilt_data()
    {
        // Pairs each embedded program with the built file it must match byte for byte.
        QTest::addColumn<EmbeddedProgram>("program");
        QTest::addColumn<QString>("file");
        QTest::newRow("setup") << EmbeddedProgram::Setup << "setup.exe";
        QTest::newRow("uninstall") << EmbeddedProgram::Uninstall << "uninstall.exe";
        QTest::newRow("jpeg") << EmbeddedProgram::JpegLibrary << "jpeg.dll";
    }
    void areEmbeddedAsBuilt()
    {
        QFETCH(EmbeddedProgram, program);
        QFETCH(QString, file);
        const QByteArray bytes = Built(file);
        // The file must be non-empty, so a missing build cannot match an empty embedding.
        QVERIFY(!bytes.isEmpty());
        QCOMPARE(EmbeddedProgramBytes(program), bytes);
    }
};

// QTest runs every private slot in declaration order, with each _data table feeding its test.
QTEST_APPLESS_MAIN(tst_WindowsPrograms)
#include "tst_WindowsPrograms.moc"
