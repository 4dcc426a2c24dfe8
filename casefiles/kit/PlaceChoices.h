#pragma once
// The province → city → area lists of every case-file screen. A place is chosen or not; there is
// no "none" item or key of its own: the list below an unchosen place is empty.

#include <QVariant>

class QComboBox;

namespace casefiles {

namespace PlaceChoices {

// A changed province refills the cities of it (nothing chosen), a changed city the areas of it.
void chain(QComboBox *province, QComboBox *city, QComboBox *area);
// The provinces, nothing chosen; no city and no area.
void fill(QComboBox *province, QComboBox *city, QComboBox *area);
// Chooses a stored place on chained lists. A stored area names its city and province, which win
// over the stored ones; an unknown key leaves its list and those below unchosen.
void show(QComboBox *province, QComboBox *city, QComboBox *area, const QVariant &provinceId, const QVariant &cityId,
          const QVariant &areaId);

} // namespace PlaceChoices

} // namespace casefiles
