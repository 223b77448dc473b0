#pragma once
// The about box: the program's name, version and home page, and a button that starts the system
// information tool.
#include "platform/Registry.h"

#include <QDialog>
#include <QVector>

class QFrame;
class QLabel;
class QPushButton;

namespace qm {

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QLabel* lblDisclaimer = nullptr;
    QVector<QFrame*> Line1;  // the etched separator: 0 the white line, 1 the grey one
    QPushButton* cmdSysInfo = nullptr;
    QPushButton* cmdOK = nullptr;

    // Starts the system information tool named in the registry, else the first desktop one that
    // is installed, or says it is unavailable.
    void StartSysInfo();
    // Reads one registry value as text into `keyVal`; false (and `keyVal` empty) when it could
    // not be read.
    static bool GetKeyValue(RegistryRoot keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal);

private:
    void Form_Load();
    void FitDisclaimer();
    void cmdOK_Click();
    void cmdSysInfo_Click();
};

} // namespace qm
