// The registry stand-in's file under inputs grown from a small registry export: a key's values are
// read from it, a value is set (which writes the file back whole), and the other values must read
// the same afterwards, the one set must read as set, and writing again must give the same bytes.
#include "FuzzSupport.h"
#include "platform/Registry.h"

#include <QStringList>
#include <vector>

using namespace qm;

namespace {

// A value as read: the status, its type and its bytes.
struct Read {
    long status = ERROR_FILE_NOT_FOUND;
    quint32 type = 0;
    QByteArray data;
    bool operator==(const Read&) const = default;
};

Read Query(const RegKey& key, const QString& name)
{
    Read read;
    quint32 size = 0;
    read.status = RegQueryValueEx(key, name, &read.type, &read.data, 1 << 20, &size);
    return read;
}

// The values the target reads: the default one and those of the seed.
const QStringList kNames{QString(), QStringLiteral("Name"), QStringLiteral("Count"), QStringLiteral("Data")};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // The registry's file goes into the run folder, never into the user's own configuration.
    qputenv("XDG_CONFIG_HOME", fuzz::RunFolder().path().toLocal8Bit());
    fuzz::StartApplication(argc, argv);
    QDir().mkpath(QFileInfo(RegistryFilePath()).path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::WriteInput(RegistryFilePath(), data, size);
    RegKey key;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz\\Key"), KEY_ALL_ACCESS, &key) != ERROR_SUCCESS)
        return 0;
    std::vector<Read> before;
    for (const QString& name : kNames)
        before.push_back(Query(key, name));
    const QString set = QStringLiteral("set \"here\" \\ there");
    fuzz::Require(RegSetValue(key, QStringLiteral("Sub"), set) == ERROR_SUCCESS, "a value is set");
    for (qsizetype i = 0; i < kNames.size(); ++i)
        fuzz::Require(Query(key, kNames[i]) == before[size_t(i)], "the values of a key read the same after the file is written");
    RegKey sub;
    fuzz::Require(RegOpenKeyEx(HKEY_CURRENT_USER, QStringLiteral("Software\\Fuzz\\Key\\Sub"), KEY_READ, &sub) == ERROR_SUCCESS,
                  "a key a value was set in opens");
    fuzz::Require(Query(sub, QString()) == Read{ERROR_SUCCESS, REG_SZ, set.toUtf8() + '\0'}, "a value set reads as set");
    QFile file(RegistryFilePath());
    fuzz::Require(file.open(QIODevice::ReadOnly), "the file written reads");
    const QByteArray written = file.readAll();
    file.close();
    fuzz::Require(RegSetValue(key, QStringLiteral("Sub"), set) == ERROR_SUCCESS && file.open(QIODevice::ReadOnly) &&
                      file.readAll() == written,
                  "the file written reads back as the same file");
    return 0;
}
