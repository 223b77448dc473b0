// The program's entry.
#include "app/Startup.h"
#include "core/ProgramIcon.h"
#include "editor/DocumentPreload.h"

#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <thread>

int main(int argc, char** argv)
{
    // The files named on the command line are read while the toolkit starts.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    qm::PreloadDocuments(qm::CommandLineNames(arguments));
    // So is the desktop's font configuration, which the first window would otherwise wait for.
    std::thread fonts([] { FcInit(); });
    QApplication app(argc, argv);
    qm::PreloadProgramIcon();
    fonts.join();
    qm::GivePreloadsTheirDocuments();
    QApplication::setApplicationName("Quillmere");
    QApplication::setOrganizationName("Quillmere");
    return qm::RunProgram(app.arguments().mid(1));
}
