// Payment rows for tests and benchmarks: one builder per payment table and a bulk filler.
#include "platform/db/Database.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "testsupport/Fixtures.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>

namespace Fixtures {

namespace {

// INSERT of the map's columns, the key read back from the database.
qint64 insertReturning(db::Database &db, const QString &table, const QString &key, QVariantMap cols)
{
    // Year follows the date unless the caller gave one: "1403/05/10" yields 1403. A missing Date
    // reads as an empty string, fails the length test and adds no Year. HavalehPay is left out, so
    // its rows go in without that column.
    const QString date = cols.value(QStringLiteral("Date")).toString();
    if (!cols.contains(QStringLiteral("Year")) && date.size() >= 4 && table != QStringLiteral("HavalehPay"))
        cols.insert(QStringLiteral("Year"), date.left(4).toInt());
    QStringList names, marks;
    QVariantList values;
    // One pass fills all three lists, so the nth mark, name and value belong together. Names
    // become part of the statement's text, where no placeholder can stand, hence requireIdentifier
    // on each of them and on the table and key below; values are bound.
    for (auto it = cols.cbegin(); it != cols.cend(); ++it) {
        db::requireIdentifier(it.key());
        names << it.key();
        marks << QStringLiteral("?");
        values << it.value();
    }
    db::requireIdentifier(table);
    db::requireIdentifier(key);
    // RETURNING hands back the new key from the INSERT itself, so no second query has to find the
    // row.
    return db
        .scalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING %4")
                    .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), key),
                values)
        .toLongLong();
}

// The caller's columns go in last and win. Keys match by exact case, so a default is replaced only
// when spelt as in the builder: HesabId here, though addOrder writes HesabID.
QVariantMap merged(QVariantMap defaults, const QVariantMap &columns)
{
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        defaults.insert(it.key(), it.value());
    return defaults;
}

// bulkPayments draws an index with bounded(8), so that bound must change with the number of
// titles. The bytes are UTF-8 and are converted with fromUtf8 there.
const char *const Titles[] = {"کمک هزینه درمان", "کمک معیشتی ماهانه", "کمک هزینه تحصیل", "سبد غذایی", "کمک اجاره مسکن",
                              "جهیزیه",          "کمک هزینه دارو",    "پوشاک زمستانی"};

} // namespace

qint64 addRemittance(db::Database &db, qint64 personCode, const QVariantMap &columns)
{
    // Read before the merge so that RemainAmount follows an amount the caller gives: Amount 300000
    // alone also makes RemainAmount 300000. A RemainAmount in columns still wins.
    const qint64 amount = columns.value(QStringLiteral("Amount"), 1000000).toLongLong();
    return insertReturning(db, QStringLiteral("Havaleh"), QStringLiteral("HavalehId"),
                           merged({{QStringLiteral("Person_Code"), personCode},
                                   {QStringLiteral("KhadamatTypeId"), 1001},
                                   {QStringLiteral("HesabId"), 1},
                                   {QStringLiteral("Date"), QStringLiteral("1403/05/10")},
                                   {QStringLiteral("PaymentTypeID"), 1},
                                   {QStringLiteral("HavalehTypeID"), 1},
                                   {QStringLiteral("Amount"), amount},
                                   {QStringLiteral("RemainAmount"), amount},
                                   {QStringLiteral("Paid"), 0},
                                   {QStringLiteral("Active"), 1},
                                   {QStringLiteral("HavalehTitle"), QStringLiteral("کمک معیشتی ماهانه")}},
                                  columns));
}

// The default date is two days after addRemittance's, so the payment follows its remittance.
qint64 addRemittancePayment(db::Database &db, qint64 remittanceId, const QVariantMap &columns)
{
    return insertReturning(db, QStringLiteral("HavalehPay"), QStringLiteral("HavalehPayID"),
                           merged({{QStringLiteral("HavalehId"), remittanceId},
                                   {QStringLiteral("Date"), QStringLiteral("1403/05/12")},
                                   {QStringLiteral("Amount"), 500000},
                                   {QStringLiteral("HavalehType"), QStringLiteral("پرداخت نقدی")},
                                   {QStringLiteral("Cheque"), 0}},
                                  columns));
}

// For a withdrawal pass both a negative Amount and Bestankar 0, the pairing bulkPayments writes;
// neither is derived from the other.
qint64 addCredit(db::Database &db, qint64 personCode, const QVariantMap &columns)
{
    return insertReturning(db, QStringLiteral("Variz"), QStringLiteral("VarizID"),
                           merged({{QStringLiteral("Person_Code"), personCode},
                                   {QStringLiteral("KhadamatTypeId"), 110},
                                   {QStringLiteral("HesabId"), 1},
                                   {QStringLiteral("Date"), QStringLiteral("1403/05/10")},
                                   {QStringLiteral("Amount"), 1000000},
                                   {QStringLiteral("Bestankar"), 1},
                                   {QStringLiteral("VarizTitle"), QStringLiteral("واریز به حساب اعتباری")}},
                                  columns));
}

qint64 addDirectPayment(db::Database &db, qint64 personCode, const QVariantMap &columns)
{
    // The case file is looked up from the person, so that the two columns agree; store the person
    // first. A FolderId in columns replaces the result.
    const QVariant folder =
        db.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {personCode});
    return insertReturning(db, QStringLiteral("DirectPayment"), QStringLiteral("DirectPaymentId"),
                           merged({{QStringLiteral("Person_Code"), personCode},
                                   {QStringLiteral("FolderId"), folder},
                                   {QStringLiteral("KhadamatTypeId"), 1001},
                                   {QStringLiteral("HesabId"), 1},
                                   {QStringLiteral("Date"), QStringLiteral("1403/05/10")},
                                   {QStringLiteral("PaymentTypeID"), 1},
                                   {QStringLiteral("Amount"), 1000000},
                                   {QStringLiteral("DirectpaymentTitle"), QStringLiteral("پرداخت مستقیم نقدی")}},
                                  columns));
}

// Sizes each share, draws the remittances, derives their payments in SQL, then draws the credit
// lines and direct payments. For 1000 rows the shares are 400 remittances, an estimated 266
// payments, 150 credit lines and 184 direct payments. All draws come from one generator, so
// adding, removing or moving one changes the rows that follow for the same seed.
qint64 bulkPayments(db::Database &db, qint64 rows, quint32 seed)
{
    QRandomGenerator rnd(seed);
    db::Transaction tx(db);
    QList<QPair<qint64, qint64>> persons; // Person_Code, FolderId
    {
        // The fixed order matters: persons are picked by index, so another order would give other
        // rows for the same seed.
        QSqlQuery q = db.exec(QStringLiteral("SELECT Person_Code, FolderId FROM Person ORDER BY Person_Code"));
        while (q.next())
            persons.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    }
    // Nothing has been written yet, so leaving without a commit loses nothing. Past this point
    // persons.at() has an entry to pick.
    if (persons.isEmpty() || rows <= 0)
        return 0;
    const qint64 remittances = rows * 4 / 10;
    const qint64 paid = remittances * 2 / 3;
    const qint64 credits = rows * 15 / 100;
    const qint64 directs = std::max<qint64>(0, rows - remittances - paid - credits);
    // Marks where the new remittances begin, so that the two statements below leave older rows
    // alone. COALESCE gives 0 for an empty table; comparing with NULL would match no row.
    const QVariant before = db.scalar(QStringLiteral("SELECT COALESCE(MAX(HavalehId), 0) FROM Havaleh"));

    // Days run from 1 to 29, which every month of the Persian calendar has, so no leap year check
    // is needed. Zero padding keeps the text in date order: year 1402 with draws 4 and 8 gives
    // 1402/05/09.
    auto date = [&rnd](int year) {
        return QStringLiteral("%1/%2/%3")
            .arg(year)
            .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
            .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0'));
    };
    auto person = [&]() -> const QPair<qint64, qint64> & { return persons.at(rnd.bounded(int(persons.size()))); };
    // kind: payment type, remittance type
    const int kinds[][2] = {{1, 1}, {1, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 4}};
    {
        db::BatchInsert h(db, QStringLiteral("Havaleh"),
                          {QStringLiteral("Person_Code"), QStringLiteral("KhadamatTypeId"), QStringLiteral("HesabId"),
                           QStringLiteral("Date"), QStringLiteral("Year"), QStringLiteral("PaymentTypeID"),
                           QStringLiteral("HavalehTypeID"), QStringLiteral("Amount"), QStringLiteral("RemainAmount"),
                           QStringLiteral("Paid"), QStringLiteral("Active"), QStringLiteral("HavalehTitle")});
        for (qint64 i = 0; i < remittances; ++i) {
            // The year is drawn once and used for both Date and Year; batch rows do not pass
            // through insertReturning, which would derive it.
            const int year = 1400 + rnd.bounded(5);
            // Repeated pairs set the weights: {1, 1} comes up in half the draws, each other pair
            // in a sixth. The bound 6 is the number of pairs.
            const auto &k = kinds[rnd.bounded(6)];
            // Multiples of 50,000 up to 10,000,000, never zero, so that halving leaves a whole
            // amount: 50,000 gives 25,000.
            const qint64 amount = qint64(1 + rnd.bounded(200)) * 50000;
            h.add({person().first, k[0] == 2 ? 130 : 1001, 1, date(year), year, k[0], k[1], amount, amount, 0, 1,
                   QString::fromUtf8(Titles[rnd.bounded(8)])});
        }
        // The remittances must be in the table before the next statement selects from it.
        h.flush();
    }
    // Two in three of the new remittances get one payment of half their amount.
    const qint64 paidRows =
        db.exec(QStringLiteral(
                    "INSERT INTO HavalehPay (HavalehId, Date, Amount, HavalehType, Cheque) "
                    "SELECT HavalehId, Date, Amount / 2, ?, 0 FROM Havaleh WHERE HavalehId > ? AND HavalehId % 3 <> 0"),
                {QStringLiteral("پرداخت نقدی"), before})
            .numRowsAffected();
    // The filter must stay the same as in the INSERT above, or remittances and payments would
    // disagree. An amount of 150,000 has 75,000 paid and 75,000 remaining, so it is marked Paid
    // yet stays Active.
    db.exec(QStringLiteral("UPDATE Havaleh SET RemainAmount = Amount - Amount / 2, Paid = 1, "
                           "Active = CASE WHEN Amount - Amount / 2 = 0 THEN 0 ELSE 1 END "
                           "WHERE HavalehId > ? AND HavalehId % 3 <> 0"),
            {before});
    {
        db::BatchInsert v(db, QStringLiteral("Variz"),
                          {QStringLiteral("Person_Code"), QStringLiteral("KhadamatTypeId"), QStringLiteral("HesabId"),
                           QStringLiteral("Date"), QStringLiteral("Year"), QStringLiteral("Amount"),
                           QStringLiteral("Bestankar"), QStringLiteral("VarizTitle")});
        for (qint64 i = 0; i < credits; ++i) {
            const int year = 1400 + rnd.bounded(5);
            // Two in three lines are credits; the others are withdrawals with a negative amount
            // and Bestankar 0, so summing Amount nets them. Draws are independent, so a person's
            // sum can fall below zero.
            const bool credit = rnd.bounded(3) != 0;
            const qint64 amount = qint64(1 + rnd.bounded(100)) * 100000;
            v.add({person().first, 110, 1, date(year), year, credit ? amount : -amount, credit ? 1 : 0,
                   credit ? QStringLiteral("واریز به حساب اعتباری") : QStringLiteral("برداشت از حساب اعتباری")});
        }
        v.flush();
    }
    {
        db::BatchInsert dp(db, QStringLiteral("DirectPayment"),
                           {QStringLiteral("Person_Code"), QStringLiteral("FolderId"), QStringLiteral("KhadamatTypeId"),
                            QStringLiteral("HesabId"), QStringLiteral("Date"), QStringLiteral("Year"),
                            QStringLiteral("PaymentTypeID"), QStringLiteral("Amount"),
                            QStringLiteral("DirectpaymentTitle")});
        for (qint64 i = 0; i < directs; ++i) {
            const int year = 1400 + rnd.bounded(5);
            const bool cash = rnd.bounded(4) != 0;
            // Held for the row, so that the person and the case file come from the same draw;
            // calling person() twice could mix two households.
            const auto &p = person();
            dp.add({p.first, p.second, cash ? 1001 : 130, 1, date(year), year, cash ? 1 : 2,
                    qint64(1 + rnd.bounded(100)) * 100000,
                    cash ? QStringLiteral("پرداخت مستقیم نقدی") : QStringLiteral("پرداخت مستقیم غیرنقدی")});
        }
        dp.flush();
    }
    tx.commit();
    // Counts the payments really inserted, not the estimate in paid, because the keys decide which
    // remittances get one. With new keys 1 to 400, 267 are not multiples of 3, so asking for 1000
    // rows returns 1001.
    return remittances + paidRows + credits + directs;
}

} // namespace Fixtures
