#pragma once
// The seam for the colour and font dialogs. Tests install a responder that answers with a choice
// (no result for Cancel) and records what was asked.
#include <QString>
#include <functional>
#include <optional>

namespace qm {

// Colour dialog flags.
constexpr int CC_RGBINIT = 1;    // start from the given colour
constexpr int CC_FULLOPEN = 2;   // show the custom-colour part at once
// Font dialog flags.
constexpr int CF_SCREENFONTS = 1;

struct ColorDialogRequest {
    long color = 0;  // red + 256 x green + 65536 x blue
    QString title;
    int flags = 0;
};

struct FontChoice {
    QString name;
    double size = 0;  // points
    bool bold = false;
};

struct FontDialogRequest {
    FontChoice font;  // the font it starts from
    int flags = 0;
};

using ColorDialogResponder = std::function<std::optional<long>(const ColorDialogRequest&)>;
using FontDialogResponder = std::function<std::optional<FontChoice>(const FontDialogRequest&)>;

// Shows the colour dialog; the chosen colour, or no result when cancelled.
std::optional<long> RunColorDialog(const ColorDialogRequest& request);
// Shows the font dialog; the chosen font, or no result when cancelled.
std::optional<FontChoice> RunFontDialog(const FontDialogRequest& request);
void SetColorDialogResponder(ColorDialogResponder responder);
void SetFontDialogResponder(FontDialogResponder responder);

} // namespace qm
