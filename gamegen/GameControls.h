#pragma once
// Small helpers for the game wizard's forms: making and placing a control in one statement, and
// tick boxes read and set by the game's tick values (0 clear, 1 ticked, 2 greyed).
#include "core/Controls.h"
#include "core/Twips.h"

#include <QCheckBox>

namespace qm {

// Places `w` at left,top in twips of its form with the size width by height, or with the size
// its contents need when no size is given, and hands it back.
template <class W>
W* Placed(W* w, double left, double top, double width = 0, double height = 0)
{
    if (width > 0)
        PlaceTwips(w, left, top, width, height);
    else
        PlaceTwips(w, left, top);
    return w;
}

inline int TickValue(const QCheckBox* box)
{
    switch (box->checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}

// A value other than 0, 1 or 2 leaves the box as it is.
inline void SetTickValue(QCheckBox* box, int value)
{
    static const Qt::CheckState states[] = {Qt::Unchecked, Qt::Checked, Qt::PartiallyChecked};
    if (value < 0 || value > 2)
        return;
    box->setTristate(value == 2);
    box->setCheckState(states[value]);
}

} // namespace qm
