/*
 * Writes the program text for a GuiDesign. GenerateGuiCode sets up a GenContext with the font
 * text, window handle, outline mode and graphics flag. It then calls the section writers in a
 * fixed order; each appends lines to named sections through Put. The sections are finally joined
 * in a fixed order into Program. The call order decides the order of lines within each section,
 * for instance which routines the Outline section gets first.
 */
#include "designer/GuiGenerator.h"

#include "core/ColorTable.h"
#include "designer/GenContext.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

namespace qm {

using namespace gen;

namespace {

// The number that the leading numeric part of `text` gives (0 when there is none), in its
// shortest decimal form.
QString LeadingNumberValueText(const QString& text)
{
    const double value = LeadingNumberText(text).toDouble();
    // "12.50" gives "12.5"; the zero test turns -0 into "0".
    return QString::number(value == 0 ? 0.0 : value, 'g', 15);
}

QString FontDescription(const GuiDesign& d)
{
    // "Courier New" with size "10" gives "courier_new 10".
    QString face = d.guiFont.toLower();
    return face.replace(u' ', u'_') + u' ' + LeadingNumberValueText(d.guiFontSize);
}

bool HasVisibleTextEditor(const GuiDesign& d)
{
    // Index 0 is skipped here, as in FileOrder.
    for (int i = 1; i < d.Count(GuiKind::TextEditor); ++i)
        if (d.Element(GuiKind::TextEditor, i).Visible)
            return true;
    return false;
}

void Header(GenContext& c)
{
    QString& h = c.s().Header;
    if (c.options.AddComments) {
        Put(h, c.options.Comments);
        Put(h);
    }
    // A Clock given in the options supplies the stamp in place of the current time.
    Put(h, "'** Created by Quillmere - " + (c.options.Clock ? c.options.Clock() : CreatedStamp()));
    Put(h, "'** " + c.design.Caption);
    Put(h);
}

void InitColors(GenContext& c)
{
    QString& m = c.s().MainBody;
    Put(m);
    Put(m, "[InitColors]");
    // The colour assignments are written commented out.
    Put(m, "    'Please use default colors when possible.");
    Put(m, "    'ForegroundColor$ = " + Quoted(c.design.guiForeColorName));
    Put(m, "    'BackgroundColor$ = " + Quoted(c.design.guiBackColorName));
    Put(m);
}

void WindowSetup(GenContext& c)
{
    QString& m = c.s().MainBody;
    Put(m, "[WindowSetup]");
    Put(m, "    NOMAINWIN");
    // Only the size is converted from twips; the window is placed centred by the two lines that
    // follow.
    Put(m, "    WindowWidth = " + QString::number(TwipsToPixels(c.design.Width, c.options.TwipsPerPixelX)) +
               " : WindowHeight = " + QString::number(TwipsToPixels(c.design.Height, c.options.TwipsPerPixelY)));
    Put(m, "    UpperLeftX = INT((DisplayWidth-WindowWidth)/2)");
    Put(m, "    UpperLeftY = INT((DisplayHeight-WindowHeight)/2)");
    Put(m);
}

void OpenWindow(GenContext& c)
{
    QString& m = c.s().MainBody;
    Put(m);
    Put(m, "Open " + Quoted(c.design.Caption) + " for " + c.design.guiWindowType + " as #" + c.handle);
    Put(m, "    #" + c.handle + ' ' + Quoted("trapclose [quit]"));
}

void WindowCommands(GenContext& c)
{
    const QString window = "    #" + c.handle + ' ';
    // Only a graphics window in outline mode gets the fill, the mouse handler and its stub
    // routine; any other window gets just the font command after opening.
    if (c.graphics && c.outline) {
        QString& m = c.s().MainBody;
        Put(m, window + Quoted("down; fill " + RGBToColorName(c.design.BaseBackColor()) + "; flush"));
        Put(m, window + Quoted("font " + c.font));
        Put(m, window + Quoted("setfocus; when mouseMove [MouseChange]"));
        QString& o = c.s().Outline;
        Put(o, "[MouseChange]");
        Put(o, "    'MouseX and MouseY contain mouse coordinates");
        Put(o, "    wait");
        Put(o);
    } else {
        Put(c.s().AfterOpen, window + Quoted("font " + c.font));
        Put(c.s().AfterOpen);
    }
}

// Timer, wait loop and quit routine, which follow the after-open commands.
QString Ending(GenContext& c)
{
    QString text;
    if (c.design.guiTimer) {
        Put(text, "    TIMER 500, [activateTimer]    'initialize the timer");
        Put(text);
        // The timer's stub routine is written only in outline mode; the TIMER line itself always
        // is.
        if (c.outline) {
            QString& o = c.s().Outline;
            Put(o, "[activateTimer]");
            Put(o, "    'place code here");
            Put(o, "    wait");
            Put(o);
        }
    }
    Put(text, "[loop]");
    Put(text, "    Wait");
    Put(text);
    Put(text, "[quit]");
    Put(text, "    close #" + c.handle + " : END");
    Put(text);
    return text;
}

} // namespace

GuiCode GenerateGuiCode(GuiDesign& design, const GuiCodeOptions& options)
{
    GuiCode code;
    GenContext c{design, options, code, {}, {}};
    const bool textEditor = HasVisibleTextEditor(design);
    c.font = FontDescription(design);
    // Defaulted and then trimmed in the design itself before any section uses c.handle.
    if (design.guiHandle.isEmpty())
        design.guiHandle = QStringLiteral("main");
    design.guiHandle = TrimBlanks(design.guiHandle);
    c.handle = design.guiHandle;
    // Outline mode is on only for the option value -1.
    c.outline = options.Outline == -1;
    // Case-sensitive test on the window type word.
    c.graphics = design.guiWindowType.contains(QLatin1String("Graphics"));

    Header(c);
    InitColors(c);
    GenApiDeclarations(c);
    Put(c.s().MainBody, "    True = 1 : False = 0");
    Put(c.s().MainBody);
    GenTooltipHead(c);
    GenStatusRoutines(c);
    WindowSetup(c);
    Put(c.s().MainBody, "[ControlSetup]");
    GenMenus(c, textEditor);
    GenApiRoutines(c);
    GenStatements(c);
    OpenWindow(c);
    WindowCommands(c);
    GenTooltipCall(c);
    GenStatusAfterOpen(c);
    GenApiCalls(c);

    // Ending is kept apart from the sections and joined in after AfterOpen. It runs before
    // GenTooltipEnd, so its timer stub comes first in Outline.
    const QString ending = Ending(c);
    GenTooltipEnd(c);
    // The joins: the program text (the first four sections, then the ending), then the rest.
    const GuiCodeSections& s = code.Sections;
    const QString* parts[] = {&s.Header,  &s.Declarations, &s.MainBody,  &s.AfterOpen,  &ending,
                              &s.Outline, &s.Tooltips,     &s.StatusBar, &s.ApiRoutines};
    // The total length is reserved first, so the joins below need no reallocation.
    qsizetype size = 0;
    for (const QString* part : parts)
        size += part->size();
    code.Program.reserve(size);
    for (const QString* part : parts)
        code.Program += *part;
    return code;
}

QString MissingBitmapWarning()
{
    return QStringLiteral("Code contains at least one bmpbutton that has no valid bitmap file associated.  "
                          "Please correct this in the code generated.");
}

QString CreatedStamp()
{
    return QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

bool BitmapFileExists(const QString& path)
{
    // An empty path is treated as missing without touching the file system.
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // Hidden files count as missing.
    return info.isFile() && !info.isHidden();
}

} // namespace qm
