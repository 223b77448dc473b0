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

// The options in force. The options dialog edits a copy and hands it to ApplyOptions.
inline Options CurrentOptions;

// The options of a fresh store: the values above, the text colours from the desktop's palette.
Options DefaultOptions();
// Sets the ten syntax colours of `options` to their defaults.
void SetDefaultColors(Options& options);

// The options as they stand before the store is first read: numbers 0, switches off, but for the
// save question, which is on.
Options OptionsBeforeRead();
// Reads every option key over `base` by the store's read rules: a missing key gives its default,
// a value that cannot be read keeps base's value (the colours': their defaults); a syntax colour
// switch above 1 reads as 1.
Options ReadOptionsFrom(const Options& base);
// Writes every option key in its stored form (the caller flushes the store).
void WriteOptions(const Options& options);

// Makes `edited` the options in force and saves the settings; a path is taken only when it names
// an existing file, otherwise the one in force stays. False when the store could not be written.
bool ApplyOptions(const Options& edited);

} // namespace qm
