#include "foundation/core/services/OrderRun.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/services/ActivePersons.h"
#include "foundation/core/services/OrderSchedule.h"
#include "foundation/core/services/ServiceContext.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QMap>

using namespace OrderSchedule;

namespace OrderRun {

NotRunnable::NotRunnable(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

// Order columns compared with a case file's, for the orders with conditions.
struct Condition
{
    const char *orderColumn;
    const char *folderTest; // "?" is the order's value
};

const Condition kConditions[] = {
    {"FolderTypeID", "F.FolderTypeId = ?"},
    {"FinancialStateID", "F.FinancialSituationId = ?"},
    {"FolderGroupTitleID", "F.FolderGroupTitleId = ?"},
    {"DalileOzviatStateID", "F.DalileOzviatId = ?"},
    {"ZamaneMorajeeStateID", "F.ZamaneMorajeeId = ?"},
    {"HomeStateID", "F.HomeStateId = ?"},
    {"CountryStateID", "F.CountryId = ?"},
    {"AreaStateID", "F.AreaId = ?"},
    {"ProvinceStateID", "F.OstanId = ?"},
    {"CityStateID", "F.CityId = ?"},
    {"SayyedStateID", "COALESCE(F.Sayyed, 0) = ?"},
    {"MostamribegirID", "COALESCE(F.Mostamribegir, 0) = ?"},
    {"ActiveNoStart", nullptr}, // covered count, below
    {"ActiveNoEnd", nullptr},
    {"GroupId", "F.FolderId IN (SELECT FolderId FROM FolderGroup WHERE GroupId = ?)"},
    {"TagId", "F.FolderId IN (SELECT FolderId FROM FolderTag WHERE TagId = ?)"},
};
constexpr int kConditionCount = int(std::size(kConditions));

struct RunOrder : Order
{
    bool active = false;
    QVariant folderState;
    QVariant conditions[kConditionCount];
};

struct Payee
{
    qint64 personCode;
    qint64 folderId;
};

QString orderSelect()
{
    QString columns;
    for (const Condition &c : kConditions)
        columns += QStringLiteral(", O.") + QLatin1String(c.orderColumn);
    return QStringLiteral(
               "SELECT O.OrderId, O.OrderTypeID, O.Person_Code, O.NationalCode, O.HasCondition, O.PaymentTypeID, "
               "O.KhadamatTypeID, O.HesabID, O.CreditOrHavaleh, O.HavalehTypeID, O.Amount, O.Kala_Code, "
               "O.KalaCount, O.PaymentDescription, O.PaymentPeriodTypeID, O.DorehTypeID, O.RunDate, O.StartDate, "
               "O.EndDate, O.RunNo, O.LastRunDate, O.OrderTitle, O.Active, O.FolderStateID, "
               "CASE WHEN K.KhadamatTypeId IS NOT NULL AND H.HesabId IS NOT NULL THEN 1 ELSE 0 END, "
               "CASE WHEN P.Person_Code IS NOT NULL THEN 1 ELSE 0 END, OP.NationalCode, OP.Name, OP.Family") +
           columns +
           QStringLiteral(" FROM Orders O "
                          "LEFT JOIN KhadamatType K ON K.KhadamatTypeId = O.KhadamatTypeID "
                          "LEFT JOIN Hesab H ON H.HesabId = O.HesabID "
                          "LEFT JOIN Person P ON P.Person_Code = O.Person_Code "
                          "LEFT JOIN OtherPerson OP ON OP.NationalCode = O.NationalCode ");
}

RunOrder readOrder(const QSqlQuery &q)
{
    RunOrder o;
    int i = 0;
    o.orderId = q.value(i++).toLongLong();
    for (QVariant *v : {&o.orderTypeId,        &o.personCode,     &o.nationalCode, &o.hasCondition,
                        &o.paymentTypeId,      &o.khadamatTypeId, &o.hesabId,      &o.creditOrHavaleh,
                        &o.havalehTypeId,      &o.amount,         &o.kalaCode,     &o.kalaCount,
                        &o.paymentDescription, &o.periodTypeId,   &o.dorehTypeId,  &o.runDate,
                        &o.startDate,          &o.endDate,        &o.runNo,        &o.lastRunDate})
        *v = q.value(i++);
    o.orderTitle = q.value(i++).toString();
    o.active = q.value(i++).toInt() == 1;
    o.folderState = q.value(i++);
    o.serviceAndAccountExist = q.value(i++).toInt() == 1;
    o.personExists = q.value(i++).toInt() == 1;
    const bool known = !q.value(i++).isNull();
    const QString name =
        QString(q.value(i).toString().trimmed() + QLatin1Char(' ') + q.value(i + 1).toString().trimmed()).trimmed();
    i += 2;
    o.otherPersonName = known ? name : QString();
    for (QVariant &c : o.conditions)
        c = q.value(i++);
    return o;
}

class Runner
{
public:
    Runner(ServiceContext &ctx, bool daily) : m_ctx(ctx), m_daily(daily)
    {
        m_year = ctx.today.left(4).toInt();
        m_gregorianToday = SolarUtl::SolarStrToDateTime(ctx.today).date();
        bool ok = false;
        const qint64 g = ctx.db
                             .scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                     {QStringLiteral("OtherPersonFolderId")})
                             .toString()
                             .trimmed()
                             .toLongLong(&ok);
        m_generalFolder = ok ? g : 0;
    }

    QList<RunOrder> orders(const QString &where, const QVariantList &binds)
    {
        QList<RunOrder> found;
        QSqlQuery q = m_ctx.db.exec(
            orderSelect() + QStringLiteral("WHERE ") + where + QStringLiteral(" ORDER BY O.OrderId"), binds);
        while (q.next())
            found.append(readOrder(q));
        return found;
    }

    // Books the order's pending periods; the order must be runnable.
    void run(const RunOrder &o)
    {
        const QList<Period> periods = pending(o, m_ctx.today);
        if (periods.isEmpty())
            return;
        const QList<Payee> paid = payees(o);
        const Booking booking = *bookingOf(o);
        int rows = 0;
        for (const Period &p : periods) {
            const RowText text = rowText(o, booking, p);
            for (const Payee &payee : paid) {
                insert(o, booking, text, payee);
                ++rows;
            }
        }
        m_moved[int(periods.size())].append(o.orderId);
        const QString work = (m_daily ? QStringLiteral("اجرای خودکار دستور ") : QStringLiteral("اجرای دستور ")) +
                             QString::number(o.orderId);
        // The log's lock and maximum are taken once, by the first order that books anything.
        if (!m_log)
            m_log.emplace(m_ctx.db);
        m_log->write({.Work = work,
                      .Cmnt = QString::number(periods.size()) + QStringLiteral(" دوره - ") + QString::number(rows) +
                              QStringLiteral(" ردیف"),
                      .TableName = QStringLiteral("Orders"),
                      .TableIdName = QStringLiteral("OrderId"),
                      .TableIdValue = o.orderId,
                      .FormName = {},
                      .ActionName = {}});
        ++result.orders;
        result.periods += int(periods.size());
        result.rows += rows;
    }

    // Stores what is still collected; before the commit.
    void flush()
    {
        // Orders that processed the same number of periods move together, a chunk per statement.
        constexpr int kChunk = 200;
        for (auto it = m_moved.cbegin(); it != m_moved.cend(); ++it) {
            for (qsizetype at = 0; at < it.value().size(); at += kChunk) {
                const QList<qint64> ids = it.value().mid(at, kChunk);
                QVariantList binds{it.key(), m_ctx.today, m_gregorianToday};
                for (qint64 id : ids)
                    binds << id;
                m_ctx.db.exec(QStringLiteral("UPDATE Orders SET RunNo = COALESCE(RunNo, 0) + ?, LastRunDate = ?, "
                                             "MiladiLastRunDate = ? WHERE OrderId IN (") +
                                  QStringList(ids.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                                  QLatin1Char(')'),
                              binds);
            }
        }
        m_moved.clear();
        m_havaleh.flush();
        m_variz.flush();
        m_direct.flush();
        if (m_log)
            m_log->flush();
    }

    OrderRunResult result;

private:
    // The case files the order may pay, as a condition on Folder F; none when its state code
    // pays nobody.
    std::optional<QString> folderFilter(const RunOrder &o, QVariantList &binds) const
    {
        const bool conditioned = !o.hasCondition.isNull() && o.hasCondition.toInt() == 1;
        int active = 1;
        if (conditioned && !o.folderState.isNull()) {
            const int state = o.folderState.toInt();
            if (state != 0 && state != 1)
                return std::nullopt;
            active = state;
        }
        QString sql = QStringLiteral("COALESCE(F.Hazf, 0) = 0 AND F.Active = ?");
        binds << active;
        if (!conditioned)
            return sql;
        for (int i = 0; i < kConditionCount; ++i) {
            const QVariant &value = o.conditions[i];
            if (value.isNull())
                continue;
            const char *test = kConditions[i].folderTest;
            if (test) {
                sql += QStringLiteral(" AND ") + QLatin1String(test);
            } else {
                const bool start = qstrcmp(kConditions[i].orderColumn, "ActiveNoStart") == 0;
                sql += QStringLiteral(" AND (") + ActivePersons::countSql(QStringLiteral("F.FolderId")) +
                       (start ? QStringLiteral(") >= ?") : QStringLiteral(") <= ?"));
            }
            binds << value.toLongLong();
        }
        return sql;
    }

    QList<Payee> payees(const RunOrder &o)
    {
        QVariantList binds;
        QList<Payee> found;
        if (o.orderTypeId.toInt() == 1) {
            binds << o.personCode.toLongLong();
            const std::optional<QString> filter = folderFilter(o, binds);
            if (!filter)
                return found;
            QSqlQuery q = m_ctx.db.execPrepared(
                QStringLiteral("SELECT P.FolderId FROM Person P JOIN Folder F ON F.FolderId = P.FolderId "
                               "WHERE P.Person_Code = ? AND COALESCE(P.Deleted, 0) = 0 AND ") +
                    *filter,
                binds);
            if (q.next())
                found.append({o.personCode.toLongLong(), q.value(0).toLongLong()});
            return found;
        }
        const std::optional<QString> filter = folderFilter(o, binds);
        if (!filter)
            return found;
        QString sql = QStringLiteral("SELECT F.FolderId, COALESCE("
                                     "(SELECT P.Person_Code FROM Person P WHERE P.Person_Code = F.MainPersonId "
                                     "AND P.FolderId = F.FolderId AND COALESCE(P.Deleted, 0) = 0), "
                                     "(SELECT MIN(P.Person_Code) FROM Person P WHERE P.FolderId = F.FolderId "
                                     "AND COALESCE(P.Deleted, 0) = 0 AND P.Sarparast = 1), "
                                     "(SELECT MIN(P.Person_Code) FROM Person P WHERE P.FolderId = F.FolderId "
                                     "AND COALESCE(P.Deleted, 0) = 0)) FROM Folder F WHERE ") +
                      *filter;
        // The general case file only books persons without a case file.
        if (m_generalFolder != 0) {
            sql += QStringLiteral(" AND F.FolderId <> ?");
            binds << m_generalFolder;
        }
        QSqlQuery q = m_ctx.db.execPrepared(sql + QStringLiteral(" ORDER BY F.FolderId"), binds);
        while (q.next()) {
            if (!q.value(1).isNull())
                found.append({q.value(1).toLongLong(), q.value(0).toLongLong()});
        }
        return found;
    }

    // What every row of one period of an order shares, whoever it pays.
    struct RowText
    {
        QString cmnt;
        QVariant nationalCode;
    };

    static RowText rowText(const RunOrder &o, Booking booking, const Period &p)
    {
        const QString code = o.nationalCode.toString().trimmed();
        QStringList parts;
        if (booking == Booking::DirectPayment && !o.paymentDescription.toString().trimmed().isEmpty())
            parts << o.paymentDescription.toString().trimmed();
        if (p.periodic)
            parts << QStringLiteral("دوره %1 از %2 (%3)").arg(p.number).arg(p.count).arg(p.due.left(7));
        if (!code.isEmpty())
            parts << (o.otherPersonName.isEmpty() ? QStringLiteral("کدملی ") + code : o.otherPersonName);
        return {parts.join(QStringLiteral(" - ")).left(150),
                code.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(code)};
    }

    void insert(const RunOrder &o, Booking booking, const RowText &text, const Payee &payee)
    {
        const QString &cmnt = text.cmnt;
        const QVariant &nationalCode = text.nationalCode;
        const QVariant noNumber(QMetaType::fromType<qlonglong>());
        const QString title = o.orderTitle.left(100);
        const qint64 amount = o.amount.toLongLong();
        const QString &stamp = m_ctx.stamp;
        switch (booking) {
        case Booking::Havaleh: {
            const bool goods = isGoods(o);
            m_havaleh.add({o.orderId, payee.personCode, o.khadamatTypeId.toLongLong(), o.hesabId.toLongLong(),
                           m_ctx.today, m_year, goods ? 2 : 1, o.havalehTypeId.toInt(),
                           goods ? QVariant(o.kalaCode.toLongLong()) : noNumber,
                           goods ? QVariant(o.kalaCount.toLongLong()) : noNumber, amount, amount, 0, 1, title, cmnt,
                           stamp, stamp, nationalCode});
            break;
        }
        case Booking::Variz:
            m_variz.add({payee.personCode, o.orderId, o.khadamatTypeId.toLongLong(), o.hesabId.toLongLong(),
                         m_ctx.today, m_year, amount, 1, title, cmnt, stamp, stamp, nationalCode});
            break;
        case Booking::DirectPayment:
            m_direct.add({o.orderId, title, payee.folderId, payee.personCode, o.khadamatTypeId.toLongLong(),
                          o.hesabId.toLongLong(), m_ctx.today, o.paymentTypeId.toInt(), amount, cmnt, m_year, stamp,
                          stamp, nationalCode});
            break;
        }
    }

    static QStringList columns(const char *names) { return QString::fromLatin1(names).split(QLatin1Char(' ')); }

    ServiceContext &m_ctx;
    bool m_daily;
    int m_year = 0;
    QDate m_gregorianToday;
    qint64 m_generalFolder = 0;
    // Rows go to the database many per statement, all before the commit.
    db::BatchInsert m_havaleh{m_ctx.db, QStringLiteral("Havaleh"),
                              columns("OrderId Person_Code KhadamatTypeId HesabId Date Year PaymentTypeID "
                                      "HavalehTypeID Kala_Code KalaCount Amount RemainAmount Paid Active "
                                      "HavalehTitle Cmnt CreateInfo EditInfo NationalCode")};
    db::BatchInsert m_variz{m_ctx.db, QStringLiteral("Variz"),
                            columns("Person_Code OrderId KhadamatTypeId HesabId Date Year Amount Bestankar "
                                    "VarizTitle Cmnt CreateInfo EditInfo NationalCode")};
    db::BatchInsert m_direct{m_ctx.db, QStringLiteral("DirectPayment"),
                             columns("OrderId DirectpaymentTitle FolderId Person_Code KhadamatTypeId HesabId Date "
                                     "PaymentTypeID Amount Cmnt Year CreateInfo EditInfo NationalCode")};
    std::optional<LogData::Batch> m_log;
    QMap<int, QList<qint64>> m_moved; // periods processed -> orders
};

// A date column exactly in the stored form "yyyy/mm/dd" with Latin digits (for the dates the
// order runs on, in the years it may name and with days up to 29 only: a later day, like any
// other form, is left to the run's own check).
QString storedDate(db::Engine engine, const char *column, bool checkRange)
{
    const QString c = QStringLiteral("O.") + QLatin1String(column);
    QString sql = engine == db::Engine::PostgreSQL
                      ? QStringLiteral("LENGTH(%1) = 10 AND TRANSLATE(%1, '0123456789', '') = '//' AND "
                                       "SUBSTR(%1, 5, 1) = '/' AND SUBSTR(%1, 8, 1) = '/'")
                            .arg(c)
                      : c + QStringLiteral(" GLOB '[0-9][0-9][0-9][0-9]/[0-9][0-9]/[0-9][0-9]'");
    if (checkRange)
        sql += QStringLiteral(" AND %1 BETWEEN '%2/01/01' AND '%3/12/29' AND SUBSTR(%1, 6, 2) BETWEEN '01' AND '12' "
                              "AND SUBSTR(%1, 9, 2) BETWEEN '01' AND '29'")
                   .arg(c)
                   .arg(OrderSchedule::FirstYear)
                   .arg(OrderSchedule::LastYear);
    return QLatin1Char('(') + sql + QLatin1Char(')');
}

// The active orders the daily run must look at: those that may have a period due or may not be
// runnable. What is left out is, by its own columns, runnable with nothing due (each test
// below is at least as strict as reasonOf() and pending()), so a second run of the day reads
// only what it acts on or reports, not every order. Binds: today, today, today's month's first
// day.
QString mayActToday(db::Engine engine)
{
    const QString oneOffDone =
        QStringLiteral("(O.PaymentPeriodTypeID = 1 AND (COALESCE(O.RunNo, 0) <> 0 OR O.RunDate > ?) AND %1)")
            .arg(storedDate(engine, "RunDate", true));
    const QString periodicDone =
        QStringLiteral("(O.PaymentPeriodTypeID = 2 AND (SUBSTR(O.StartDate, 1, 7) || '/01' > ? OR (%3 AND "
                       "(O.LastRunDate >= ? OR O.LastRunDate >= SUBSTR(O.EndDate, 1, 7) || '/01'))) AND %1 AND %2)")
            .arg(storedDate(engine, "StartDate", true), storedDate(engine, "EndDate", true),
                 storedDate(engine, "LastRunDate", false));
    const QString sound = QStringLiteral(
        "O.OrderTypeID IN (1, 2) AND O.Amount > 0 "
        "AND ((O.PaymentTypeID = 1 AND O.CreditOrHavaleh = 1 AND O.HavalehTypeID BETWEEN 1 AND 3) "
        "OR (O.PaymentTypeID = 1 AND O.CreditOrHavaleh = 2) "
        "OR (O.PaymentTypeID IN (1, 2) AND O.CreditOrHavaleh = 3) "
        "OR (O.PaymentTypeID = 2 AND O.CreditOrHavaleh = 1 AND O.HavalehTypeID = 4 "
        "AND O.Kala_Code IS NOT NULL AND O.KalaCount >= 1)) "
        "AND EXISTS (SELECT 1 FROM KhadamatType K WHERE K.KhadamatTypeId = O.KhadamatTypeID) "
        "AND EXISTS (SELECT 1 FROM Hesab H WHERE H.HesabId = O.HesabID) "
        "AND (O.OrderTypeID = 2 OR EXISTS (SELECT 1 FROM Person P WHERE P.Person_Code = O.Person_Code))");
    return QStringLiteral("O.Active = 1 AND CASE WHEN (%1 OR %2) AND %3 THEN 1 ELSE 0 END = 0")
        .arg(oneOffDone, periodicDone, sound);
}

} // namespace

QString dailyCandidatesSql(db::Engine engine)
{
    return QStringLiteral("SELECT O.OrderId FROM Orders O WHERE ") + mayActToday(engine);
}

OrderRunResult daily(ServiceContext &ctx)
{
    db::Transaction tx(ctx.db);
    tx.lock(ServiceLocks::Orders);
    Runner runner(ctx, true);
    // An order that cannot run is reported and passed over, so one bad order never blocks a login.
    // PostgreSQL estimates the choice of orders dear and compiles it, which takes longer than
    // running it.
    if (ctx.db.engine() == db::Engine::PostgreSQL)
        ctx.db.exec(QStringLiteral("SET LOCAL jit = off"));
    const QString monthStart = ctx.today.left(8) + QStringLiteral("01");
    for (const RunOrder &o : runner.orders(mayActToday(ctx.db.engine()), {ctx.today, ctx.today, monthStart})) {
        const QString reason = reasonOf(o);
        if (reason.isEmpty())
            runner.run(o);
        else
            runner.result.skipped.append({o.orderId, notRunnable(o.orderId, reason)});
    }
    runner.flush();
    tx.commit();
    return runner.result;
}

OrderRunResult one(ServiceContext &ctx, qint64 orderId)
{
    db::Transaction tx(ctx.db);
    tx.lock(ServiceLocks::Orders);
    Runner runner(ctx, false);
    const QList<RunOrder> found = runner.orders(QStringLiteral("O.OrderId = ?"), {orderId});
    if (found.isEmpty())
        throw NotRunnable(QStringLiteral("دستور شماره ") + QString::number(orderId) + QStringLiteral(" وجود ندارد."));
    const RunOrder &o = found.first();
    if (!o.active)
        return {};
    const QString reason = reasonOf(o);
    if (!reason.isEmpty())
        throw NotRunnable(notRunnable(orderId, reason));
    runner.run(o);
    runner.flush();
    tx.commit();
    return runner.result;
}

} // namespace OrderRun
