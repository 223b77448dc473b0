#include "core/frmAbout.h"

#include "core/Globals.h"
#include "core/HelpFiles.h"
#include "core/ProgramIcon.h"
#include "core/Twips.h"
#include "core/Version.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTextLayout>
#include <QUrl>
#include <QtEndian>
#include <algorithm>

namespace qm {

namespace {
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");

QLabel* BlackLabel(QWidget* parent, const char* name)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(p);
    return label;
}

QFrame* Line(QWidget* parent, int index, const QColor& color, double x1, double x2, double y, int thickness)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Line1(%1)").arg(index));
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, color);
    line->setPalette(p);
    line->setGeometry(FormPixelsX(line, x1), FormPixelsY(line, y), FormPixelsX(line, x2 - x1), thickness);
    return line;
}

// The program has no web site of its own yet: its home page is the front page of its help, written
// out so that the address leads to it (where that cannot be written, the address still names the
// place).
QString HomePage()
{
    const QString page = QStringLiteral("index.html");
    const FileResult<QString> written = WriteHelp(page);
    return QUrl::fromLocalFile(written ? *written : HelpFolder() + '/' + page).toString();
}

// `text` as a label of `width` pixels in `font` shows it: unchanged where it breaks between words
// to fit, otherwise broken anywhere a line must end (a line break put there), so that a long
// address takes more lines rather than more width.
QString BrokenToFit(const QString& text, const QFont& font, int width)
{
    const auto layOut = [&](QTextOption::WrapMode mode, QStringList* lines) {
        QTextLayout layout(text, font);
        QTextOption option;
        option.setWrapMode(mode);
        layout.setTextOption(option);
        bool fits = true;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            fits = fits && line.naturalTextWidth() <= width;
            if (lines)
                *lines << text.mid(line.textStart(), line.textLength());
        }
        layout.endLayout();
        return fits;
    };
    if (layOut(QTextOption::WordWrap, nullptr))
        return text;
    QStringList lines;
    layOut(QTextOption::WrapAtWordBoundaryOrAnywhere, &lines);
    return lines.join('\n');
}

// Starts the program at `path`; false when there is none to start.
bool StartProgram(const QString& path)
{
    return QFileInfo(path).isFile() && ShellStart(path);
}

// The desktops' own system information programs, tried in this order when the registry names
// none: the first one on the search path is started.
struct SysInfoTool {
    const char* program;
    QStringList arguments;
};
const SysInfoTool kSysInfoTools[] = {
    {"kinfocenter", {}},
    {"hardinfo2", {}},
    {"hardinfo", {}},
    {"gnome-control-center", {"info-overview"}},
    {"lshw-gtk", {}},
};

// Starts the first desktop tool that is installed; false when none is or it would not start.
bool StartDesktopSysInfo()
{
    for (const SysInfoTool& tool : kSysInfoTools) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(tool.program));
        if (!path.isEmpty())
            return bool(ShellStart(path, tool.arguments));
    }
    return false;
}
} // namespace

frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName("frmAbout");
    setWindowIcon(ProgramIcon());
    setFixedSize(FormPixelsX(this, 5730), FormPixelsY(this, 3150));

    picIcon = new QLabel(this);
    picIcon->setObjectName("picIcon");
    picIcon->setPixmap(ProgramIcon().pixmap(32, 32));
    PlaceTwips(picIcon, 240, 240, 540, 540);
    picIcon->resize(picIcon->sizeHint());

    lblTitle = BlackLabel(this, "lblTitle");
    QFont big = lblTitle->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    lblTitle->setFont(big);
    PlaceTwips(lblTitle, 1050, 240, 4485, 480);

    lblVersion = new QLabel(this);
    lblVersion->setObjectName("lblVersion");
    PlaceTwips(lblVersion, 1050, 780, 4485, 225);

    lblDescription = BlackLabel(this, "lblDescription");
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    PlaceTwips(lblDescription, 1050, 1125, 4485, 690);

    lblDisclaimer = BlackLabel(this, "lblDisclaimer");
    lblDisclaimer->setWordWrap(true);
    lblDisclaimer->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblDisclaimer->setTextInteractionFlags(Qt::TextSelectableByMouse);
    PlaceTwips(lblDisclaimer, 1050, 1920, 4485, 465);

    Line1 = {Line(this, 0, Qt::white, 105, 5654, 2460, 2), Line(this, 1, QColor(128, 128, 128), 90, 5654, 2445, 1)};

    cmdSysInfo = new QPushButton("&System Info...", this);
    cmdSysInfo->setObjectName("cmdSysInfo");
    cmdSysInfo->setAutoDefault(false);
    PlaceTwips(cmdSysInfo, 2880, 2625, 1245, 345);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 4245, 2625, 1260, 345);

    connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::cmdSysInfo_Click);
    Form_Load();
    FitDisclaimer();
}

// The home page's address grows with the home folder's path, and is broken into lines to fit the
// disclaimer's width. The disclaimer takes the height its lines need; the box grows by as much, the
// separator and the buttons keeping their places below it.
void frmAbout::FitDisclaimer()
{
    const int grow = std::max(0, lblDisclaimer->heightForWidth(lblDisclaimer->width()) - lblDisclaimer->height());
    lblDisclaimer->resize(lblDisclaimer->width(), lblDisclaimer->height() + grow);
    for (QFrame* line : Line1)
        line->move(line->pos() + QPoint(0, grow));
    for (QPushButton* button : {cmdSysInfo, cmdOK})
        button->move(button->pos() + QPoint(0, grow));
    setFixedSize(width(), height() + grow);
}

void frmAbout::Form_Load()
{
    setWindowTitle("About " + AppTitle);
    lblVersion->setText(QStringLiteral("Version %1.%2.%3").arg(QM_VERSION_MAJOR).arg(QM_VERSION_MINOR).arg(QM_VERSION_PATCH));
    lblTitle->setText(AppTitle);
    lblDisclaimer->setText(BrokenToFit("Visit the Quillmere Homepage at " + HomePage(), lblDisclaimer->font(),
                                       lblDisclaimer->contentsRect().width()));
    lblDescription->setText("A complete Integrated Development Environment for Razoraz EVOZE programmers, "
                            "including code editing, GUI design tools and much more!");
}

void frmAbout::cmdOK_Click()
{
    accept();
}

void frmAbout::cmdSysInfo_Click()
{
    StartSysInfo();
}

bool frmAbout::GetKeyValue(RegistryRoot keyRoot, const QString& keyName, const QString& subKeyRef, QString& keyVal)
{
    // The key is opened with the rights to query, set, create and list (0x2003F): a user who may
    // not change the key cannot read it this way either.
    constexpr quint32 kQuerySetCreateList = 0x2003F;
    RegKey key;
    quint32 type = 0;
    quint32 size = 0;
    QByteArray buffer;
    if (RegOpenKeyEx(keyRoot, keyName, kQuerySetCreateList, &key) != ERROR_SUCCESS ||
        RegQueryValueEx(key, subKeyRef, &type, &buffer, 1024, &size) != ERROR_SUCCESS) {
        keyVal.clear();
        RegCloseKey(&key);
        return false;
    }
    if (type == REG_SZ) {
        QByteArray text = buffer.left(size);
        if (text.endsWith('\0'))
            text.chop(1);
        keyVal = QString::fromUtf8(text);
    } else if (type == REG_DWORD && size == 4) {
        // All eight digits, so the text is the value's true hexadecimal form.
        const quint32 value = qFromLittleEndian<quint32>(buffer.constData());
        keyVal += "&h" + QStringLiteral("%1").arg(value, 8, 16, QChar('0')).toUpper();
    }
    RegCloseKey(&key);
    return true;
}

void frmAbout::StartSysInfo()
{
    QString path;
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO", "PATH", path)) {
        if (!StartProgram(path))
            MsgBox(kUnavailable, vbOKOnly);
        return;
    }
    if (GetKeyValue(HKEY_LOCAL_MACHINE, "SOFTWARE\\Microsoft\\Shared Tools Location", "MSINFO", path)) {
        path += "/MSINFO32.EXE";
        if (QFileInfo(path).isFile()) {
            if (!StartProgram(path))
                MsgBox(kUnavailable, vbOKOnly);
            return;
        }
    }
    if (!StartDesktopSysInfo())
        MsgBox(kUnavailable, vbOKOnly);
}

} // namespace qm
