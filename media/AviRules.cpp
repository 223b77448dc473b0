#include "media/AviRules.h"

#include "core/Settings.h"
#include "tools/cDIB.h"

#include <algorithm>
#include <cmath>

namespace qm {

int AviFrameRate(const QString& text)
{
    const double asked = std::clamp(LeadingNumber(text), 1.0, 30.0);
    return std::clamp(int(std::nearbyint(asked)), 1, 30);
}

DIBFormat FormatOf(const cDIB& dib)
{
    return {dib.Width(), dib.Height(), dib.BitCount()};
}

} // namespace qm
