// The settings reader under settings files grown from a stored one: the file is read afresh into
// the options (whose default colours come from the desktop) and the other settings, and read and
// written again by the store's own INI rules, and nothing may fault.
#include "FuzzSupport.h"
#include "core/Settings.h"
#include "platform/ProgramTitle.h"
#include "platform/SettingsIni.h"
#include "platform/SettingsStore.h"

#include <QGuiApplication>

using namespace qm;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The store's file goes into the run folder, never into the user's own configuration.
    qputenv("XDG_CONFIG_HOME", fuzz::RunFolder().path().toLocal8Bit());
    fuzz::StartApplication<QGuiApplication>(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const QString path = [] {
        const QString file = SettingsFilePath(AppTitle);
        QDir().mkpath(QFileInfo(file).path());
        return file;
    }();
    static_cast<void>(ReloadSettings());  // the last input's values, written or not, are not looked at
    fuzz::WriteInput(path, data, size);
    ReadOptions();
    WriteIni(ReadIni(fuzz::Bytes(data, size)));
    return 0;
}
