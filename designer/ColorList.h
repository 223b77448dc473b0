#pragma once
// The colour lists of the designer's dialogs: the colour table's 17 names in order, each with a
// small swatch of its colour.
#include <QString>

class QComboBox;
class QWidget;

namespace qm {

QComboBox* MakeColorList(QWidget* parent, const QString& name);
// Selects the entry named exactly `name` (letter case included); none when no entry has that name.
void SelectColorName(QComboBox* list, const QString& name);
// The selected entry's name; empty when none is selected.
QString SelectedColorName(const QComboBox* list);

} // namespace qm
