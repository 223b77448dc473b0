// Commands that open something outside the program: the program's help and the language's help
// files, the links, the desktop's own programs, and the colour and font dialog previewers.
#include "mainwindow/HelpCommands.h"

#include "mainwindow/IFrame.h"

#include "core/Globals.h"
#include "core/HelpFiles.h"
#include "core/Options.h"
#include "platform/DefaultProgram.h"
#include "run/Finders.h"
#include "run/RunFile.h"
#include "platform/ColorFontDialog.h"
#include "platform/MsgBox.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

namespace qm {

namespace {
// The pages of the program's help that the web links show until the program has a web site of
// its own, by the menu item that opens each: the page and the section on it.
struct Link {
    const char* item;
    const char* page;
    const char* section;
};
const Link kLinks[] = {
    {"mnuHelpForum", "support.html", "forum"},
    {"mnuEvHome", "language.html", "home"},
    {"mnuEvGroup", "language.html", "group"},
    {"mnuEvForum", "language.html", "forum"},
    {"mnuEvNews", "language.html", "newsletter"},
    {"mnuEvLinks", "language.html", "links"},
};

// Shows a page of the program's help (at `section` when one is given) in the desktop's browser;
// refused, saying why, when it could not be shown.
FileResult<> OpenHelpPage(const QString& page, const QString& section = {})
{
    const FileResult<QString> path = WriteHelp(page);
    if (!path)
        return FileFailure{path.error()};
    QUrl url = QUrl::fromLocalFile(*path);
    url.setFragment(section);
    if (!ShellOpen(section.isEmpty() ? *path : url.toString(QUrl::FullyEncoded)))
        return FileFailure{"No program was found to show " + QDir::toNativeSeparators(*path) + '.'};
    return {};
}

// Opens the page a link stands for; a link reports nothing, whether the page shows or not.
void OpenLink(const char* item)
{
    for (const Link& link : kLinks)
        if (qstrcmp(link.item, item) == 0)
            static_cast<void>(OpenHelpPage(QString::fromLatin1(link.page), QString::fromLatin1(link.section)));
}

// A new message to the author, in the desktop's mail program. The domain is one reserved for
// examples, so no message reaches a stranger before the program has an address of its own.
const QString kAuthorMail = QStringLiteral("mailto:author@quillmere.example");

// Calculators that desktops bring, the first one found on the search path is started.
const char* const kCalculators[] = {"gnome-calculator", "kcalc", "galculator", "mate-calc", "qalculate-gtk",
                                    "xcalc"};

// Shows one of the language's help files, which are Windows help files, in the Windows viewer
// that Wine brings for its kind: the HTML Help viewer for compiled HTML help ("chm" in any letter
// case), WinHelp for any other; refused, saying why, when the viewer could not be started.
FileResult<> OpenHelpFile(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return FileFailure{"File not found: " + QDir::toNativeSeparators(path)};
    const QString viewer = path.right(3).toLower() == "chm" ? QStringLiteral("hh.exe") : QStringLiteral("winhlp32.exe");
    if (const FileResult<> started = ShellStartWine(viewer, {file.absoluteFilePath()}); !started)
        return FileFailure{viewer + " could not be started: " + started.error()};
    return {};
}

// The language help and the optional help: `path` is the setting that `finder` asks the user
// for, which it does while the setting is unset or names no file.
void ShowHelp(const QString& path, void (*finder)())
{
    if (path.compare(NoPath, Qt::CaseInsensitive) == 0)
        finder();
    if (!path.isEmpty() && !UsablePath(path))
        finder();
    if (path.isEmpty() || path.compare(NoPath, Qt::CaseInsensitive) == 0) {
        MsgBox("No helpfile is designated.");
        return;
    }
    if (const FileResult<> shown = OpenHelpFile(path); !shown)
        MsgBox(shown.error());
}

// Starts the desktop's program for the kind of file `probe` (created in the data folder for the
// question and removed after it) on its own, in `folder`.
void StartDefaultProgram(const QString& folder, const QString& probe, const QString& missing)
{
    const QString path = DataFolder + '/' + probe;
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))  // without a probe no program is found, which is reported
        file.write("test\r\n");
    file.close();
    if (const auto program = DefaultProgramFor(path))
        static_cast<void>(ShellStart(program->first(), program->mid(1), folder));  // not checked
    else
        MsgBox(missing, vbCritical);
    QFile::remove(path);
}

// A number as the status line writes it: a blank before it unless it is negative.
QString Signed(long n)
{
    return (n >= 0 ? QStringLiteral(" ") : QString()) + QString::number(n);
}
} // namespace

HelpCommands::HelpCommands(IFrame& frame) : QObject(frame.Window()), frame(frame)
{
    setObjectName("HelpCommands");
}

void HelpCommands::mnuHelpInstruct_Click()
{
    if (const FileResult<> shown = OpenHelpPage("index.html"); !shown)
        MsgBox(shown.error());
}

void HelpCommands::mnuHelpTutorial_Click()
{
    static_cast<void>(OpenHelpPage("tutorial.html"));  // the tutorial reports nothing
}

void HelpCommands::mnuHelpContents_Click()
{
    ShowHelp(CurrentOptions.EvHelpPath, FindHelp);
}

void HelpCommands::mnuHelpOption_Click()
{
    ShowHelp(CurrentOptions.OptionalHelpPath, FindOptionalHelp);
}

void HelpCommands::mnuHelpForum_Click()
{
    OpenLink("mnuHelpForum");
}

void HelpCommands::mnuHelpEmail_Click()
{
    static_cast<void>(ShellOpen(kAuthorMail));  // a link reports nothing
}

void HelpCommands::mnuEvHome_Click()
{
    OpenLink("mnuEvHome");
}

void HelpCommands::mnuEvGroup_Click()
{
    OpenLink("mnuEvGroup");
}

void HelpCommands::mnuEvForum_Click()
{
    OpenLink("mnuEvForum");
}

void HelpCommands::mnuEvNews_Click()
{
    OpenLink("mnuEvNews");
}

void HelpCommands::mnuEvLinks_Click()
{
    OpenLink("mnuEvLinks");
}

void HelpCommands::mnuExplorer_Click()
{
    // The desktop's file manager, in the current folder.
    if (!ShellOpen(frame.CurrentFolder()))
        MsgBox("Explorer not found.", vbCritical);
}

void HelpCommands::mnuNotepad_Click()
{
    StartDefaultProgram(frame.CurrentFolder(), "test.txt", "Default texteditor not found.");
}

void HelpCommands::mnuWordpad_Click()
{
    StartDefaultProgram(frame.CurrentFolder(), "test.doc", "Default word processor not found.");
}

void HelpCommands::mnuPaint_Click()
{
    StartDefaultProgram(frame.CurrentFolder(), "test.bmp", "Default paint program not found.");
}

void HelpCommands::mnuSoundRec_Click()
{
    StartDefaultProgram(frame.CurrentFolder(), "test.wav", "Default WAV program not found.");
}

void HelpCommands::mnuCalculator_Click()
{
    for (const char* name : kCalculators) {
        const QString program = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!program.isEmpty()) {
            static_cast<void>(ShellStart(program, {}, frame.CurrentFolder()));  // not checked
            return;
        }
    }
    MsgBox("Calculator not found.", vbCritical);
}

void HelpCommands::mnuColorDialog_Click()
{
    // Starts from the colour chosen last; Cancel keeps it.
    const long start = PreviewRed + 256L * PreviewGreen + 65536L * PreviewBlue;
    const long color = RunColorDialog({start, "Color Previewer", CC_RGBINIT | CC_FULLOPEN}).value_or(start);
    PreviewRed = qint16(color & 0xFF);
    PreviewGreen = qint16((color >> 8) & 0xFF);
    PreviewBlue = qint16((color >> 16) & 0xFF);
    frame.SetStatusText("R-" + Signed(PreviewRed) + "     G-" + Signed(PreviewGreen) + "     B-" + Signed(PreviewBlue) +
                        "     Long-" + Signed(color));
}

void HelpCommands::mnuToolFont_Click()
{
    const FontChoice start{"MS Sans Serif", 10, false};
    const FontChoice chosen = RunFontDialog({start, CF_SCREENFONTS}).value_or(start);
    if (chosen.name.isEmpty())
        return;
    frame.SetStatusText("Font:  " + chosen.name + "     size:  " + QString::number(chosen.size));
}

} // namespace qm
