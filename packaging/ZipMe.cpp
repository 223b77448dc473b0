#include "packaging/ZipMe.h"

#include "packaging/ZipFiles.h"
#include "packaging/dlgProcess.h"
#include "packaging/zipModule.h"
#include "platform/MsgBox.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>

namespace qm {

bool ZipMe(const QString& filename, const QString& PathName, const ZipProgress& progress, const QStringList& leaveOut)
{
    ZipFiles zip;
    zip.setZipFileName(filename);
    zip.setUpdatingZip(false);
    zip.setProgress(progress);
    zip.setLeftOut(leaveOut);
    zip.AddFile(PathName + "/*");  // the first name of a new list is never refused
    const qint32 result = zip.MakeZipFile();
    if (result == ZipOk)
        return true;
    // The writer's messages say what went wrong; the callers say nothing of success after them.
    MsgBox(zip.GetLastMessage());
    return false;
}

bool ZipPackageFolder(const QString& archiveBase, const QString& packageDir, const QStringList& leaveOut)
{
    dlgProcess progress;
    progress.CancelButton->hide();
    progress.Label1->setText("Creating Zip File");
    progress.show();
    QFile::remove(ZipArchivePath(archiveBase));
    const bool zipped = ZipMe(archiveBase, packageDir, [&](double done) { progress.ShowProgress(done); }, leaveOut);
    progress.hide();
    return zipped;
}

} // namespace qm
