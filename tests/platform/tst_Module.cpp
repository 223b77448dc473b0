// The plug-in libraries: the program starts without the large outside libraries they hold, loads
// them on first use, and names what is missing when a library or its entry is not there.
#include "TestEnv.h"

#include "media/FilmEncoder.h"
#include "media/MidiSequencer.h"
#include "media/PlaybackDevice.h"
#include "packaging/ZipWriter.h"
#include "platform/Module.h"

#include <QDir>
#include <QFile>
#include <memory>

using namespace qm;

namespace {
bool Mapped(const QByteArray& library)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(library);
}
} // namespace

class tst_Module : public QObject {
    Q_OBJECT

private slots:
    void outsideLibrariesLoadOnFirstUse()
    {
        // This test links everything the program links.
        QVERIFY(!Mapped("libavcodec"));
        QVERIFY(!Mapped("libfluidsynth"));
        QVERIFY(!Mapped("libQt6Multimedia"));
        QVERIFY(!Mapped("libzip"));
        const auto film = ModuleFunction<MakeFilmEncoder>(QStringLiteral("qm_film"), "qm_MakeFilmEncoder");
        QVERIFY2(film, qPrintable(film.error()));
        std::unique_ptr<FilmEncoder>((*film)()).reset();
        QVERIFY(Mapped("libavcodec"));
        const auto synth = ModuleFunction<MakeMidiSequencer>(QStringLiteral("qm_synth"), "qm_MakeMidiSequencer");
        QVERIFY2(synth, qPrintable(synth.error()));
        QVERIFY(Mapped("libfluidsynth"));
        const auto player = ModuleFunction<MakePlaybackDevice>(QStringLiteral("qm_playback"), "qm_MakePlaybackDevice");
        QVERIFY2(player, qPrintable(player.error()));
        QVERIFY(Mapped("libQt6Multimedia.so"));
        QVERIFY(Mapped("libQt6MultimediaWidgets.so"));
        const auto zip = ModuleFunction<WriteZipArchive>(QStringLiteral("qm_zip"), "qm_WriteZipArchive");
        QVERIFY2(zip, qPrintable(zip.error()));
        QVERIFY(Mapped("libzip"));
    }

    void missingLibraryOrEntryIsNamed()
    {
        const auto library = ModuleEntry(QStringLiteral("qm_nothing"), "qm_MakeFilmEncoder");
        QVERIFY(!library);
        QVERIFY2(library.error().contains("libqm_nothing.so"), qPrintable(library.error()));
        const auto entry = ModuleEntry(QStringLiteral("qm_film"), "qm_NoSuchEntry");
        QVERIFY(!entry);
        QVERIFY2(entry.error().contains("qm_NoSuchEntry"), qPrintable(entry.error()));
    }

    void libraryOfAnotherInterfaceCountsAsMissing()
    {
        const auto stale = ModuleEntry(QStringLiteral("qm_stale"), "qm_StaleEntry");
        QVERIFY(!stale);
        const QString& error = stale.error();
        QVERIFY2(error.contains("libqm_stale.so") && error.contains("is missing"), qPrintable(error));
        QVERIFY(!Mapped("libqm_stale.so"));
    }

    void installedProgramLooksOnlyBesideItself()
    {
        // Only a run from the build tree is told the build's folder; without it the libraries
        // are looked for in the install layout beside the program, never in the build.
        const QByteArray fromBuild = qgetenv(ModuleFolderVariable);
        QVERIFY(!fromBuild.isEmpty());
        qunsetenv(ModuleFolderVariable);
        const auto entry = ModuleEntry(QStringLiteral("qm_zip"), "qm_WriteZipArchive");
        const bool found = bool(entry);
        const QString& error = entry.error();
        const QString folder = ModuleFolder();
        qputenv(ModuleFolderVariable, fromBuild);
        QVERIFY(!found);
        QVERIFY2(error.contains("libqm_zip.so"), qPrintable(error));
        QVERIFY(folder.startsWith(QDir::cleanPath(QCoreApplication::applicationDirPath() + "/..")));
        QVERIFY(!folder.startsWith(QString::fromLocal8Bit(fromBuild)));
    }
};

QM_TEST_MAIN(tst_Module)
#include "tst_Module.moc"
