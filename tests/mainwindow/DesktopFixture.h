#pragma once
// A desktop of the tests' own for finding default programs: its type database and association
// lists live in temporary folders, so the machine's programs and associations never take part.
#include "TestEnv.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qm::test {

struct FixtureDesktop {
    QTemporaryDir root;

    QString UserConfig() const { return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation); }
    QString UserApplications() const { return QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation); }
    QString SystemConfig() const { return root.filePath("etc"); }
    QString SystemApplications() const { return root.filePath("share/applications"); }

    // Points the system folders here; call before anything asks for a file's type.
    FixtureDesktop()
    {
        QDir(root.path()).mkpath("share/mime/packages");
        QDir(root.path()).mkpath("share/applications");
        QDir(root.path()).mkpath("etc");
        QFile::copy(QStringLiteral(QM_FIXTURES "/mime/packages/quillmere-test-types.xml"),
                    root.filePath("share/mime/packages/quillmere-test-types.xml"));
        qputenv("XDG_DATA_DIRS", root.filePath("share").toLocal8Bit());
        qputenv("XDG_CONFIG_DIRS", SystemConfig().toLocal8Bit());
        qunsetenv("XDG_CURRENT_DESKTOP");
        QDir().mkpath(UserConfig());
        QDir().mkpath(UserApplications());
    }

    static void Write(const QString& path, const QByteArray& text)
    {
        test::WriteFile(path, text);
    }
    // Installs the desktop entry `id` in `folder` with the given body (after its group line).
    static void Entry(const QString& folder, const QString& id, const QByteArray& body)
    {
        Write(folder + '/' + id, "[Desktop Entry]\nType=Application\n" + body + "\n");
    }
    // Removes every association list and cache.
    void ClearAssociations() const
    {
        for (const QString& folder : {UserConfig(), UserApplications(), SystemConfig(), SystemApplications()})
            for (const QString& name : QDir(folder).entryList({"*mimeapps.list", "mimeinfo.cache"}, QDir::Files))
                QFile::remove(folder + '/' + name);
    }
};

} // namespace qm::test
