#include "packaging/InstallerPrograms.h"

#include <QFile>

// The program's resources live in a static library; register them before they are looked up.
static void InitProgramResources()
{
    static const bool done = [] { Q_INIT_RESOURCE(quillmere); return true; }();
    (void)done;
}

namespace qm {

namespace {
InstallerProgramSource& Source()
{
    static InstallerProgramSource source;
    return source;
}
} // namespace

std::optional<QByteArray> InstallerProgram(int id)
{
    if (Source())
        return Source()(id);
    InitProgramResources();
    QFile resource(QStringLiteral(":/CUSTOM/%1").arg(id));
    if (!resource.open(QIODevice::ReadOnly))
        return std::nullopt;
    return resource.readAll();
}

void SetInstallerProgramSource(InstallerProgramSource source)
{
    Source() = std::move(source);
}

} // namespace qm
