#pragma once
// What the money screens hand each other (unit-variable names kept). The dialogs that pay a
// remittance, keep a payment's documents and pay from the credit account come with their own
// screens; until those names are registered the desks keep the actions that open them off.

#include <QtGlobal>

namespace money {

struct HavalehPayInput // THavalehPayForm
{
    qint64 HavalehPayPersonCode = 0;
    qint64 HavalehPayHavalehId = 0;
};

struct HavalehPayPicInput // THavalehPayPicForm
{
    qint64 HavalehPayPicPaymentId = 0;
};

struct PayOtherInput // TPayOtherForm
{
    qint64 PayOtherPersonCode = 0;
    int PayOtherYear = 0;
};

} // namespace money
