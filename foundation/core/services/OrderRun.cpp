#include "foundation/core/services/OrderRun.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/services/ActivePersons.h"
#include "foundation/core/services/OrderSchedule.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QDate>
#include <QDateTime>
#include <QMap>
#include <algorithm>

namespace foundation {

using namespace OrderSchedule;

namespace OrderRun {

NotRunnable::NotRunnable(const QString &message) : std::runtime_error(message.toStdString()), m_message(message) {}

namespace {

// Orders.NextRunDate of an order with no period left.
const QString kNothingMore = QStringLiteral("9999/99/99");
// PostgreSQL's statistics of Orders are taken again after a run that wrote this many next run
// dates.
constexpr int kAnalyzeAfter = 500;

// The orders read, or written, by key: so many per statement.
constexpr int kChunk = 200;

// "column IN (?, ...)" for `count` keys.
QString keyIn(const QString &column, qsizetype count)
{
    return column + QStringLiteral(" IN (") + QStringList(count, QStringLiteral("?")).join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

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
    QString nextRun; // as stored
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
               "CASE WHEN P.Person_Code IS NOT NULL THEN 1 ELSE 0 END, OP.NationalCode, OP.Name, OP.Family, "
               "O.NextRunDate") +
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
    o.nextRun = q.value(i++).toString();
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
    }

    QList<RunOrder> orders(const QString &where, const QVariantList &binds)
    {
        QList<RunOrder> found;
        // On PostgreSQL the orders read stay locked until the commit: an edit saved meanwhile
        // waits, so the next run date written is that of the order as run.
        const QString lock =
            m_ctx.db.engine() == db::Engine::PostgreSQL ? QStringLiteral(" FOR UPDATE OF O") : QString();
        QSqlQuery q = m_ctx.db.exec(
            orderSelect() + QStringLiteral("WHERE ") + where + QStringLiteral(" ORDER BY O.OrderId") + lock, binds);
        while (q.next())
            found.append(readOrder(q));
        return found;
    }

    // Books the order's pending periods and keeps its next run date; the order must be runnable.
    void run(const RunOrder &o)
    {
        const QList<Period> periods = pending(o, m_ctx.today);
        if (periods.isEmpty()) {
            keep(o, nextRunOf(o));
            return;
        }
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
        Order after = o;
        after.runNo = (o.runNo.isNull() ? 0 : o.runNo.toInt()) + int(periods.size());
        after.lastRunDate = m_ctx.today;
        m_moved[{int(periods.size()), nextRunOf(after)}].append(o.orderId);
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

    // The order's next run date, as stored, when it books nothing now.
    void keep(const RunOrder &o, const QString &nextRun)
    {
        if (o.nextRun != nextRun)
            m_kept[nextRun].append(o.orderId);
    }

    // Stores what is still collected; before the commit. Returns the orders whose next run date
    // was written.
    int flush()
    {
        int changed = 0;
        // Orders that processed the same number of periods and run next on the same day move
        // together.
        for (auto it = m_moved.cbegin(); it != m_moved.cend(); ++it) {
            changed += int(it.value().size());
            updateEach(QStringLiteral("UPDATE Orders SET RunNo = COALESCE(RunNo, 0) + ?, LastRunDate = ?, "
                                      "MiladiLastRunDate = ?, NextRunDate = ?"),
                       {it.key().first, m_ctx.today, m_gregorianToday, it.key().second}, it.value());
        }
        m_moved.clear();
        for (auto it = m_kept.cbegin(); it != m_kept.cend(); ++it) {
            changed += int(it.value().size());
            updateEach(QStringLiteral("UPDATE Orders SET NextRunDate = ?"), {it.key()}, it.value());
        }
        m_kept.clear();
        m_havaleh.flush();
        m_variz.flush();
        m_direct.flush();
        if (m_log)
            m_log->flush();
        return changed;
    }

    OrderRunResult result;

private:
    // The general case file; read when a group order first needs it.
    qint64 generalFolder()
    {
        if (!m_generalFolder) {
            bool ok = false;
            const qint64 g = m_ctx.db
                                 .scalar(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                         {QStringLiteral("OtherPersonFolderId")})
                                 .toString()
                                 .trimmed()
                                 .toLongLong(&ok);
            m_generalFolder = ok ? g : 0;
        }
        return *m_generalFolder;
    }

    // The first day the run has anything to do for a runnable order.
    static QString nextRunOf(const Order &o)
    {
        const QString due = nextDue(o);
        return due.isEmpty() ? kNothingMore : due;
    }

    // Runs `set` (its binds first) on the orders given, a chunk per statement.
    void updateEach(const QString &set, const QVariantList &setBinds, const QList<qint64> &orderIds)
    {
        for (qsizetype at = 0; at < orderIds.size(); at += kChunk) {
            const QList<qint64> ids = orderIds.mid(at, kChunk);
            QVariantList binds = setBinds;
            for (qint64 id : ids)
                binds << id;
            m_ctx.db.exec(set + QStringLiteral(" WHERE ") + keyIn(QStringLiteral("OrderId"), ids.size()), binds);
        }
    }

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
            // Read as a value: a kept statement left on its row would hold SQLite's snapshot open.
            const QVariant folder = m_ctx.db.scalar(
                QStringLiteral("SELECT P.FolderId FROM Person P JOIN Folder F ON F.FolderId = P.FolderId "
                               "WHERE P.Person_Code = ? AND COALESCE(P.Deleted, 0) = 0 AND ") +
                    *filter,
                binds);
            if (folder.isValid())
                found.append({o.personCode.toLongLong(), folder.toLongLong()});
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
        if (generalFolder() != 0) {
            sql += QStringLiteral(" AND F.FolderId <> ?");
            binds << generalFolder();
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
    std::optional<qint64> m_generalFolder;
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
    QMap<std::pair<int, QString>, QList<qint64>> m_moved; // (periods processed, next run date) -> orders
    QMap<QString, QList<qint64>> m_kept;                  // next run date -> orders that booked nothing
};

// The active orders the daily run must look at: those whose next run date has come or is not
// known (new, changed since the last run, or not runnable). Binds: today.
const QString kMayActToday = QStringLiteral("O.Active = 1 AND O.NextRunDate <= ?");

} // namespace

QString dailyCandidatesSql()
{
    return QStringLiteral("SELECT O.OrderId FROM Orders O WHERE ") + kMayActToday;
}

OrderRunResult daily(ServiceContext &ctx)
{
    db::Transaction tx(ctx.db);
    tx.lock(ServiceLocks::Orders);
    Runner runner(ctx, true);
    // The keys first, from the index alone: read whole with the order's joins, the choice may
    // walk every order in key order instead.
    QList<qint64> ids;
    for (QSqlQuery q = ctx.db.exec(dailyCandidatesSql(), {ctx.today}); q.next();)
        ids << q.value(0).toLongLong();
    std::sort(ids.begin(), ids.end());
    // PostgreSQL estimates the reads of many orders and their case files dear and compiles them,
    // which takes longer than running them.
    const bool postgres = ctx.db.engine() == db::Engine::PostgreSQL;
    if (postgres && !ids.isEmpty())
        ctx.db.exec(QStringLiteral("SET LOCAL jit = off"));
    // An order that cannot run is reported and passed over, so one bad order never blocks a login.
    for (qsizetype at = 0; at < ids.size(); at += kChunk) {
        const QList<qint64> chunk = ids.mid(at, kChunk);
        QVariantList binds;
        for (qint64 id : chunk)
            binds << id;
        binds << ctx.today;
        const QString where = keyIn(QStringLiteral("O.OrderId"), chunk.size()) + QStringLiteral(" AND ") + kMayActToday;
        for (const RunOrder &o : runner.orders(where, binds)) {
            const QString reason = reasonOf(o);
            if (reason.isEmpty()) {
                runner.run(o);
            } else {
                runner.keep(o, {}); // read again at every run until it is mended
                runner.result.skipped.append({o.orderId, notRunnable(o.orderId, reason)});
            }
        }
    }
    const int changed = runner.flush();
    tx.commit();
    // The statistics taken before most orders had their next run date would have the next run
    // walk every order; taken again now, it reads only those due. A statistic is only a hint,
    // not worth failing a caller's own transaction for.
    if (postgres && changed >= kAnalyzeAfter && ctx.db.transactionDepth() == 0) {
        try {
            ctx.db.exec(QStringLiteral("ANALYZE Orders"));
        } catch (const db::DbError &) {
        }
    }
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

} // namespace foundation
