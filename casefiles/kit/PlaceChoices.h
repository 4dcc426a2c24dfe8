#pragma once
// The province → city → area lists of every case-file screen. A place is chosen or not; there is
// no "none" item or key of its own: the list below an unchosen place is empty. Lists that may be
// left at "any place" (an order's conditions) end with that item instead, and the list below it
// holds every place.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>

class QComboBox;

namespace casefiles {

namespace PlaceChoices {

// The item meaning "any place": last in each list, chosen after every fill.
struct AnyPlace
{
    QString caption;
    QVariant key;
};

// A changed province refills the cities of it (nothing chosen), a changed city the areas of it;
// each list is read once per change.
void chain(QComboBox *province, QComboBox *city, QComboBox *area);
void chain(QComboBox *province, QComboBox *city, QComboBox *area, const AnyPlace &any);
// The reports' filters: a changed province refills the cities of it and leaves the areas as they
// are, so the areas listed before still offer themselves; a changed city refills the areas of it.
void chainKeepingAreas(QComboBox *province, QComboBox *city, QComboBox *area);
// The provinces, nothing chosen; no city and no area.
void fill(QComboBox *province, QComboBox *city, QComboBox *area);
// Every province, city and area, each list with `any` chosen.
void fill(QComboBox *province, QComboBox *city, QComboBox *area, const AnyPlace &any);
// Chooses a stored place on chained lists. A stored area names its city and province, which win
// over the stored ones; an unknown key leaves its list and those below unchosen.
void show(QComboBox *province, QComboBox *city, QComboBox *area, const QVariant &provinceId, const QVariant &cityId,
          const QVariant &areaId);

} // namespace PlaceChoices

} // namespace casefiles
