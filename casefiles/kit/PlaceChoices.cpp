#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/data/TClient.h"
#include "foundation/core/prj/TPrjLib.h"

#include <QComboBox>

namespace casefiles {

namespace PlaceChoices {

namespace {

void select(QComboBox *combo, const QVariant &key)
{
    int found = -1;
    for (int i = 0; key.isValid() && !key.toString().isEmpty() && i < combo->count() && found < 0; ++i) {
        if (combo->itemData(i).toString() == key.toString())
            found = i;
    }
    combo->setCurrentIndex(found);
}

QVariant chosen(const QComboBox *combo)
{
    const QVariant key = combo->currentIndex() < 0 ? QVariant() : combo->currentData();
    return key.isValid() && !key.toString().isEmpty() ? key : QVariant();
}

} // namespace

void chain(QComboBox *province, QComboBox *city, QComboBox *area)
{
    QObject::connect(province, &QComboBox::currentIndexChanged, city, [province, city] {
        const QVariant key = chosen(province);
        if (key.isValid())
            TPrjLib::CreateCityCombo(city, key.toString());
        else
            city->clear();
        city->setCurrentIndex(-1);
    });
    QObject::connect(city, &QComboBox::currentIndexChanged, area, [city, area] {
        const QVariant key = chosen(city);
        if (key.isValid())
            TClient::CreateAreaCombo(area, key.toString());
        else
            area->clear();
        area->setCurrentIndex(-1);
    });
}

void fill(QComboBox *province, QComboBox *city, QComboBox *area)
{
    TPrjLib::CreateProvinceCombo(province, QString());
    city->clear();
    area->clear();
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
    select(province, provinceKey);
    select(city, cityKey);
    select(area, areaId);
}

} // namespace PlaceChoices

} // namespace casefiles
