// The program's entry.
#include "app/Startup.h"
#include "core/ProgramIcon.h"
#include "editor/DocumentPreload.h"

#include <QApplication>

int main(int argc, char** argv)
{
    // The files named on the command line are read while the toolkit starts.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qm::PreloadDocuments(qm::CommandLineNames(arguments));
    QApplication app(argc, argv);
    qm::PreloadProgramIcon();
    qm::GivePreloadsTheirDocuments();
    QApplication::setApplicationName("Quillmere");
    QApplication::setOrganizationName("Quillmere");
    return qm::RunProgram(app.arguments().mid(1));
}
