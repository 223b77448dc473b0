// The program's entry.
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmere");
    QApplication::setOrganizationName("Quillmere");
    return qm::RunProgram(app.arguments().mid(1));
}
