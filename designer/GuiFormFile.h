#pragma once
// GUI form files (.evf): a designed window as Windows-1252 text, one record a line, the fields of
// a record separated by character 160.
#include "designer/GuiDesign.h"
#include "platform/FileResult.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qm {

// Title of the message box that reports a form file that cannot be loaded.
inline const QString FormLoadErrorTitle = QStringLiteral("Error loading form.");

// Limits on what the reader accepts, each beyond what a file the designer wrote can hold, so they
// turn away only a file made to harm the surface: millions of controls or panels, each a widget,
// would keep it busy for hours, and a place beyond the screen's coordinates cannot be shown. A
// control is drawn by hand, a form file holds at most 10 panels, and a dialog gives places and
// sizes of at most 32767 pixels (under 500,000 twips at 15 twips a pixel).
inline constexpr qint64 MaxFormFileBytes = 8 * 1024 * 1024;
inline constexpr int MaxFormControls = 10000;
inline constexpr int MaxFormPanels = 10000;
inline constexpr float MaxFormTwips = 1000000;

// The marks at which a field is split further: every "*" ends a menu item, and the first " *"
// ends the window font's face, before its size.
inline const QString MenuItemMark = QStringLiteral("*");
inline const QString FontSizeMark = QStringLiteral(" *");

// What in `text` a form file cannot hold ("a line break", "character 160", a character
// Windows-1252 lacks, or `mark` in quotes when the field is split at it); empty when it can hold
// all of it.
QString FormTextFault(const QString& text, const QString& mark = {});

struct GuiFormWriteResult {
    QByteArray bytes; // the whole file
    QString error;    // why the design cannot be written; empty on success
};

// The visible controls of `design` in the order a form file lists them: kind by kind, each kind's
// by rising index.
std::vector<GuiElementRef> FileOrder(const GuiDesign& design);

// The form file of `design`. First checks that every text can be written (no character 160, no line
// break, no "*" in a menu item, only Windows-1252 characters); a design that fails the check is left
// exactly as it was. Otherwise it completes the design as saving does: an empty handle name becomes
// "main", every visible control without handle extension gets the kind word and its index, and every
// control of a kind with a branch gets "<kind><index>.click" when it has none and its branch trimmed
// of blanks. A status bar of more than 10 panels then fails, the design keeping those defaults.
// guiChanged is not touched.
GuiFormWriteResult GuiFormBytes(GuiDesign& design);

// Saves `design` to `path` through a temporary file, so that a failed write leaves an existing file
// whole. Fails with the error text; on success guiChanged is cleared.
FileResult<> WriteGuiForm(GuiDesign& design, const QString& path);

// The status-line text after a save: "Form saved as " and the file's name without its folder.
QString FormSavedText(const QString& path);

// A design as a form file gives it, and the order in which the file gives its controls.
struct GuiFormRead {
    GuiDesign design;
    std::vector<GuiElementRef> order;
};

// Kinds that a reading sends behind the controls read before them: group boxes and graphic boxes.
bool ReadToBack(GuiKind kind);

// Reads the form file `bytes` (current or older "|" form) record by record into `read`, whose design
// starts fresh (GuiDesign::Fresh of the design it replaces). The first record that fails ends the
// reading with its reason, naming the file (`name`), line, record and field; what was read before it
// stays in `read`. A bitmap button's bitmap is loaded as its record is read: one that cannot be
// loaded is such a failure.
FileResult<> ReadGuiFormBytes(const QByteArray& bytes, const QString& name, GuiFormRead& read);

// Reads the form file at `path` likewise: only a regular file of at most MaxFormFileBytes.
FileResult<> ReadGuiForm(const QString& path, GuiFormRead& read);

} // namespace qm
