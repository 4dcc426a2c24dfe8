#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/FieldControls.h"

#include <QComboBox>
#include <QSignalBlocker>

#include <functional>
#include <optional>

namespace casefiles {

namespace PlaceChoices {

namespace {

using Any = std::optional<AnyPlace>;

// The chosen place's key; none for no choice or "any place".
QVariant chosen(const QComboBox *combo, const Any &any)
{
    const QVariant key = combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    if (!key.isValid() || key.toString().isEmpty() || (any && key.toString() == any->key.toString()))
        return {};
    return key;
}

// A list filled quietly: the list below is refilled once, by the caller, not at each step of it.
void refill(QComboBox *list, const Any &any, const std::function<void(QComboBox *)> &rows)
{
    const QSignalBlocker quiet(list);
    rows(list);
    if (any) {
        list->addItem(any->caption, any->key);
        list->setCurrentIndex(list->count() - 1);
    } else {
        list->setCurrentIndex(-1);
    }
}

// The areas of the chosen city; without one none, or every area when "any place" may be chosen.
void fillAreas(QComboBox *city, QComboBox *area, const Any &any)
{
    const QVariant key = chosen(city, any);
    refill(area, any, [&](QComboBox *list) {
        if (key.isValid() || any)
            TClient::CreateAreaCombo(list, key.toString());
        else
            list->clear();
    });
}

void fillCities(QComboBox *province, QComboBox *city, const Any &any)
{
    const QVariant key = chosen(province, any);
    refill(city, any, [&](QComboBox *list) {
        if (key.isValid() || any)
            TPrjLib::CreateCityCombo(list, key.toString());
        else
            list->clear();
    });
}

// A changed city refills the areas of it.
void chainAreas(QComboBox *city, QComboBox *area, const Any &any)
{
    QObject::connect(city, &QComboBox::currentIndexChanged, area, [city, area, any] { fillAreas(city, area, any); });
}

// A changed province refills the cities of it and then the areas, a changed city the areas.
void chainLists(QComboBox *province, QComboBox *city, QComboBox *area, const Any &any)
{
    QObject::connect(province, &QComboBox::currentIndexChanged, city, [province, city, area, any] {
        fillCities(province, city, any);
        fillAreas(city, area, any);
    });
    chainAreas(city, area, any);
}

void fillLists(QComboBox *province, QComboBox *city, QComboBox *area, const Any &any)
{
    refill(province, any, [](QComboBox *list) { TPrjLib::CreateProvinceCombo(list, QString()); });
    fillCities(province, city, any);
    fillAreas(city, area, any);
}

} // namespace

void chain(QComboBox *province, QComboBox *city, QComboBox *area)
{
    chainLists(province, city, area, std::nullopt);
}

void chain(QComboBox *province, QComboBox *city, QComboBox *area, const AnyPlace &any)
{
    chainLists(province, city, area, any);
}

void chainKeepingAreas(QComboBox *province, QComboBox *city, QComboBox *area)
{
    QObject::connect(province, &QComboBox::currentIndexChanged, city,
                     [province, city] { fillCities(province, city, std::nullopt); });
    chainAreas(city, area, std::nullopt);
}

void fill(QComboBox *province, QComboBox *city, QComboBox *area)
{
    fillLists(province, city, area, std::nullopt);
}

void fill(QComboBox *province, QComboBox *city, QComboBox *area, const AnyPlace &any)
{
    fillLists(province, city, area, any);
}

void show(QComboBox *province, QComboBox *city, QComboBox *area, const QVariant &provinceId, const QVariant &cityId,
          const QVariant &areaId)
{
    QVariant cityKey = cityId;
    QVariant provinceKey = provinceId;
    if (areaId.isValid() && !areaId.toString().isEmpty()) {
        cityKey = TClient::AreaIdToCityId(areaId.toString());
        provinceKey = TClient::CityIdToProvinceId(cityKey.toString());
    }
    FieldControls::selectKey(province, provinceKey);
    FieldControls::selectKey(city, cityKey);
    FieldControls::selectKey(area, areaId);
}

} // namespace PlaceChoices

} // namespace casefiles
