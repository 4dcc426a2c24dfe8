#pragma once
// Standing orders turned into the rows the desks pay: remittances, credit lines and direct
// payments, for every due period not yet processed, with the order's run count and last run
// date moved in the same transaction. daily() brings every active order up to date at login;
// one() runs a single order now ("run now", after the order editor's save). Both keep
// Orders.NextRunDate of the orders they read, the first day each has anything to do, so daily()
// reads only the orders whose day has come; any change of what decides it empties it (database
// triggers), and an empty one is read at every run.

#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QList>
#include <QString>
#include <stdexcept>

namespace foundation {

struct ServiceContext;

struct SkippedOrder
{
    qint64 orderId = 0;
    QString message; // "دستور شماره ... قابل اجرا نیست: ..."
};

struct OrderRunResult
{
    int orders = 0;              // orders that processed at least one period
    int periods = 0;             // periods processed, with or without a payee
    int rows = 0;                // payment rows written
    QList<SkippedOrder> skipped; // daily(): orders that cannot run, nothing written for them
};

namespace OrderRun {

// An order that does not exist or cannot run; nothing was written. message() is for the user.
class NotRunnable : public std::runtime_error
{
public:
    explicit NotRunnable(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// One transaction holding the orders' lock before anything is read. Throws db::DbError with
// nothing written when the database fails.
OrderRunResult daily(ServiceContext &ctx);
// The statement choosing the orders daily() reads (binds: today), for the benchmark.
QString dailyCandidatesSql();
// The same for one order; an inactive order does nothing. Throws NotRunnable (nothing written)
// for an order that does not exist or cannot run.
OrderRunResult one(ServiceContext &ctx, qint64 orderId);

} // namespace OrderRun

} // namespace foundation
