#pragma once
// What a standing order books and when: the checks that make an order runnable, the kind of row
// it books and its pending periods. No database work here; the run reads the order and asks.

#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace foundation {

namespace OrderSchedule {

// The Orders columns the run needs, as read (NULL stays an invalid or null QVariant).
struct Order
{
    qint64 orderId = 0;
    QVariant orderTypeId, personCode, nationalCode, hasCondition;
    QVariant paymentTypeId, khadamatTypeId, hesabId, creditOrHavaleh, havalehTypeId, amount;
    QVariant kalaCode, kalaCount, paymentDescription;
    QVariant periodTypeId, dorehTypeId, runDate, startDate, endDate;
    QVariant runNo, lastRunDate;
    QString orderTitle;
    // Looked up with the order: its service type and account exist, its person exists, the
    // name of the person without a case file its national code names (empty when none).
    bool serviceAndAccountExist = false;
    bool personExists = false;
    QString otherPersonName;
};

enum class Booking { Havaleh, Variz, DirectPayment };

// The row kind of the order's payment columns; none for a combination no screen writes.
std::optional<Booking> bookingOf(const Order &o);
// True for a goods remittance (non-cash kind 4).
bool isGoods(const Order &o);

struct Period
{
    int number = 0; // 1-based among all the order's periods
    int count = 0;  // all the order's periods
    QString due;    // solar "yyyy/mm/dd"
    bool periodic = false;
};

// Periods of the order due by today and not yet processed, ascending. Expects a runnable
// order (reasonOf empty).
QList<Period> pending(const Order &o, const QString &today);
// The due date of the order's first period not yet processed, whatever today is; empty when
// none is left. Expects a runnable order.
QString nextDue(const Order &o);

// The months between two periods of a periodic order.
int intervalMonths(const QVariant &dorehTypeId);

// The years an order may name (the order editor's year fields take the same). An order dated
// outside them is not run: it would book a row for every month since then.
inline constexpr int FirstYear = 1395;
inline constexpr int LastYear = 1450;
bool yearInRange(int year);

// The reason the order cannot run, the first that applies; empty when it can.
QString reasonOf(const Order &o);

// "دستور شماره " + id + " قابل اجرا نیست: " + reason
QString notRunnable(qint64 orderId, const QString &reason);

inline const QString ReasonType = QStringLiteral("نوع دستور نامعتبر است.");
inline const QString ReasonPayment = QStringLiteral("نحوه پرداخت دستور نامعتبر است.");
inline const QString ReasonAmount = QStringLiteral("مبلغ دستور نامعتبر است.");
inline const QString ReasonServiceAccount = QStringLiteral("بابت یا حساب دستور وجود ندارد.");
inline const QString ReasonGoods = QStringLiteral("کالا یا تعداد دستور نامعتبر است.");
inline const QString ReasonPerson = QStringLiteral("شخص دستور وجود ندارد.");
inline const QString ReasonDates = QStringLiteral("تاریخ یا دوره دستور نامعتبر است.");
inline const QString ReasonYears = QStringLiteral("سال دستور باید بین 1395 و 1450 باشد.");

} // namespace OrderSchedule

} // namespace foundation
