#pragma once
// The program's options: what the options dialog edits, as one value with its defaults, how it is
// read from and written to the settings store, and how an edited copy is applied.
#include "core/Globals.h"
#include "platform/Rgb.h"

#include <QString>

namespace qm {

struct Options {
    // Paths of the language's programs; "no path" when unset
    QString EvPath = NoPath;
    QString EvHelpPath = NoPath;
    QString OptionalHelpPath = NoPath;
    QString EvTessaformPath = NoPath;
    QString EvRuntimePath = NoPath;

    // Editor font and behaviour
    QString FontName = QStringLiteral("Courier New");
    int FontHeight = 12;
    bool FontBold = false;
    int TabSize = 4;
    int SyntaxColor = 1;
    bool AutoIndent = true;
    bool LineNums = true;
    bool HighlightOn = true;
    bool IndentGuidesOn = true;

    // Start-up and closing
    bool QuitQuery = true;
    bool OpenFileOn = false;
    bool NewFileOn = false;
    bool AddComments = false;
    bool UpdateSave = false;

    // The ten syntax colours, held as red + 256 x green + 65536 x blue. The text colours follow
    // the desktop's palette (see DefaultOptions); a plain value holds black on white.
    long CommentColor = RGBValue(0, 100, 0);
    long BranchColor = RGBValue(200, 0, 0);
    long KeywordColor = RGBValue(0, 0, 200);
    long QuoteColor = RGBValue(100, 0, 100);
    long HighlightColor = RGBValue(255, 240, 200);
    long NumberColor = RGBValue(100, 100, 0);
    long HandleColor = RGBValue(0, 100, 100);
    long CommentBackColor = RGBValue(240, 240, 240);
    long TextColor = RGBValue(0, 0, 0);
    long TextBackColor = RGBValue(255, 255, 255);

    bool operator==(const Options&) const = default;
};

// What the options dialog allows; numbers read from the store are brought within these too.
constexpr int MinTabSize = 1;
constexpr int MaxTabSize = 12;
constexpr int MaxFontHeight = 512;           // the largest size the font dialog takes
constexpr long MaxColorValue = 0xFFFFFF;     // white: the colour dialog gives 0 to this

// A whole number `n` held to MinTabSize..MaxTabSize.
int BoundedTabSize(double n);

// The options in force. The options dialog edits a copy and hands it to ApplyOptions.
inline Options CurrentOptions;

// The options of a fresh store: the values above, the text colours from the desktop's palette.
Options DefaultOptions();
// Sets the ten syntax colours of `options` to their defaults.
void SetDefaultColors(Options& options);

// Reads every option key over `base` by the store's read rules: a bad value keeps base's value,
// a missing key the default; a missing colour key keeps the default colour. Numbers are held to
// what the dialog allows: a tab size to 1..12, a font size to at most MaxFontHeight, the syntax
// colour switch to 0 or 1; a colour outside 0..MaxColorValue is a bad value.
Options ReadOptionsFrom(const Options& base);
// Writes every option key in its stored form (the caller flushes the store).
void WriteOptions(const Options& options);

// Makes `edited` the options in force and saves the settings; a path is taken only when it names
// an existing file, otherwise the one in force stays. False when the store could not be written.
bool ApplyOptions(const Options& edited);

} // namespace qm
