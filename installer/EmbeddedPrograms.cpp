/*
 * Reads a carried program's bytes from the Qt resource path named by its number.
 */
#include "installer/EmbeddedPrograms.h"

#include <QFile>

namespace qm {

QByteArray EmbeddedProgramBytes(EmbeddedProgram program)
{
    QFile file(QStringLiteral(":/CUSTOM/%1").arg(static_cast<int>(program)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace qm
