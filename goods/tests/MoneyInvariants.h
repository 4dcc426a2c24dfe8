/*
 * Recomputes stored money figures from the rows beneath them and returns a readable line for each
 * mismatch. Most checks run in one of two ways: both figures are read side by side and compared as
 * text through rowsOf(), or a query counts the offending rows and the count must be 0. broken()
 * gathers the failures of both kinds in one list and goes on after a mismatch, so one call reports
 * them together. The queries written here are SELECTs that expect finished work: an operation
 * stopped between its sale, ledger and aid rows shows up as a mismatch.
 */
#pragma once
// The money invariants of a day's work, on either engine: every sale total, paid sale, stock
// figure, dowry balance and pledge, transfer and discount row, statement sum, delivered voucher
// and its aid row, credit, deposit row, bank-file line and remittance remainder equal to the rows
// it stands for. broken() names each one that does not hold; empty when all hold.

#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/tests/ShopTestData.h"
#include "money/data/BankDeposit.h"
#include "money/kit/BankFiles.h"
#include "platform/db/Database.h"
#include "testsupport/ListRows.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <cmath>

namespace moneyinvariants {

// Takes one value, so it suits counts, single fields and sums; the callers wrap their sums in
// COALESCE so that a file without rows gives 0 and not NULL.
inline qint64 number(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Reads the first column to the end before returning, so the caller can run further queries for
// each key without a result set still open.
inline QList<qint64> numbers(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    QList<qint64> out;
    QSqlQuery q = d.exec(sql, binds);
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// Rows of a query as "a|b|c" texts, for comparing two ways of reading one figure.
inline QStringList rowsOf(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    QStringList out;
    QSqlQuery q = d.exec(sql, binds);
    while (q.next()) {
        QStringList row;
        // The column count comes from the result itself, so a query of any width works; a NULL
        // still takes its place between the bars and later fields keep their positions.
        for (int i = 0; i < q.record().count(); ++i) {
            // sums come back as integers, decimals or doubles depending on the engine
            bool isNumber = false;
            // Whole values are written without a fraction: 1500, 1500.0 and the text 1500.00 all
            // become "1500", while 2.5 and a date such as 1403/05/10 keep their own text. Without
            // this, equal sums could differ as strings. Values pass through a double, so whole
            // numbers are exact up to 2^53.
            const double value = q.value(i).toDouble(&isNumber);
            row << (isNumber && value == std::floor(value) ? QString::number(qint64(value)) : q.value(i).toString());
        }
        out << row.join(QLatin1Char('|'));
    }
    return out;
}

// Every invariant, each failure as a line naming what disagrees.
inline QStringList broken(db::Database &d)
{
    QStringList out;
    // Records and carries on. The message is an argument, so it is built even when the check
    // holds.
    const auto expect = [&](bool holds, const QString &what) {
        if (!holds)
            out << what;
    };
    // A query counting the rows that break an invariant.
    const auto none = [&](const QString &sql, const QString &what, const QVariantList &binds = {}) {
        expect(number(d, sql, binds) == 0, what);
    };
    // Sales: a total is its lines, a paid sale's payment is its total less its discounts.
    for (const QString &row :
         rowsOf(d, QStringLiteral("SELECT s.SaleNo, s.SumFaktor, COALESCE((SELECT SUM(l.SumPrice) FROM SaleDetails l "
                                  "WHERE l.SaleNo = s.SaleNo), 0) FROM Sale s WHERE s.SaleStateId <> 3")))
        expect(row.section(QLatin1Char('|'), 1, 1) == row.section(QLatin1Char('|'), 2, 2),
               QStringLiteral("sale total is not its lines: ") + row);
    // Field 1 is the kept payment and field 2 the recomputed one; field 0 only identifies the sale
    // in the message. A total of 500 with discounts of 120 and 30 needs a PayFaktor of 350.
    // COALESCE lets a sale without discounts compare with its full total.
    for (const QString &row :
         rowsOf(d, QStringLiteral("SELECT s.SaleNo, s.PayFaktor, s.SumFaktor - COALESCE((SELECT SUM(o.Amount) FROM "
                                  "SaleOff o WHERE o.SaleNo = s.SaleNo), 0) FROM Sale s WHERE s.SaleStateId = 4")))
        expect(row.section(QLatin1Char('|'), 1, 1) == row.section(QLatin1Char('|'), 2, 2),
               QStringLiteral("paid sale's payment is not its total less its discounts: ") + row);
    // Stock: the kept figure is the recount.
    const QStringList off = shoptest::offRecount(d);
    // offRecount() reads an empty stock as 0, so a good without a stock figure passes when its
    // recount is 0 too.
    expect(off.isEmpty(), QStringLiteral("stock off its recount: ") + off.join(QStringLiteral(", ")));
    // Dowry: never below zero; every pledge, transfer and shop discount has its one row; a
    // completed file's aid is its debits.
    for (const qint64 f : numbers(d, QStringLiteral("SELECT JahiziehId FROM Jahizieh ORDER BY 1"))) {
        expect(goods::DowryLedger::balance(d, f) >= 0,
               QStringLiteral("dowry file %1 below zero: %2").arg(f).arg(goods::DowryLedger::balance(d, f)));
        // Only completed files are compared with their aid; for a file in another state the debits
        // may stand without any.
        if (number(d, QStringLiteral("SELECT JahiziehStateId FROM Jahizieh WHERE JahiziehId = ?"), {f}) ==
            goods::DowryData::kCompletedState) {
            // Debits are stored as negative amounts, so the sum is negated: rows of -300 and -200
            // give 500.
            const qint64 debits =
                -number(d,
                        QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JahiziehAcc WHERE JahiziehId = ? "
                                       "AND BedOrBes = 1"),
                        {f});
            // The aid is found by its title, which must end in this wording, two spaces and the
            // file number. With no wildcard after the number and the spaces right before it, file
            // 12 matches neither 112 nor 123. A change to the title's wording or spacing where it
            // is written must be made here too.
            const qint64 aid = number(d,
                                      QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM DirectPayment "
                                                     "WHERE KhadamatTypeId = 131 AND DirectpaymentTitle LIKE ?"),
                                      {QString(QStringLiteral("%تحویل جهیزیه  ") + QString::number(f))});
            expect(debits == aid,
                   QStringLiteral("completed file %1 booked %2 of %3 debits").arg(f).arg(aid).arg(debits));
        }
    }
    // The count looks at credit rows on any file, the sum only at those on the pledge's own file.
    // A credit booked on the wrong file therefore counts as 1 but adds nothing to the sum.
    const QStringList pledgeRows = rowsOf(
        d, QStringLiteral("SELECT p.JahiziehHamyId, p.Amount, (SELECT COUNT(*) FROM JahiziehAcc a WHERE a.TableName = "
                          "'JahiziehHamy' AND a.TableID = p.JahiziehHamyId), (SELECT SUM(a.Amount) FROM JahiziehAcc a "
                          "WHERE a.TableName = 'JahiziehHamy' AND a.TableID = p.JahiziehHamyId AND a.JahiziehId = "
                          "p.JahiziehId) FROM JahiziehHamy p"));
    for (const QString &row : pledgeRows) {
        // Fields are the pledge, its amount, the number of credit rows and their sum; split()
        // keeps empty fields, so index 3 exists even when the sum is NULL.
        const QStringList v = row.split(QLatin1Char('|'));
        expect(v.at(2) == QLatin1String("1") && v.at(1) == v.at(3),
               QStringLiteral("pledge without its one credit row on its file: ") + row);
    }
    // The loop above asks for one row per pledge, so any surplus here belongs to no pledge: 3
    // pledges and 4 rows leave one stray.
    expect(number(d, QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc WHERE TableName = 'JahiziehHamy'")) ==
               pledgeRows.size(),
           QStringLiteral("a credit row of no pledge"));
    // Only the part taken from the file's credit is debited: a transfer of 900 with an
    // EtebarAmount of 600 needs a row of -600. An EtebarAmount of 0 still needs its row, of amount
    // 0.
    none(QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh t WHERE NOT EXISTS (SELECT 1 FROM "
                        "JahiziehAcc a WHERE a.TableName = 'JahiziehHavaleh' AND a.TableID = "
                        "t.JahiziehHavalehId AND a.Amount = -t.EtebarAmount)"),
         QStringLiteral("a transfer without its debit row"));
    // The link is checked both ways: the discount's RefrenceId names the ledger row, and that
    // row's TableID names the sale. A discount of 250 on sale 8 needs a row of -250 pointing back
    // to sale 8.
    none(QStringLiteral("SELECT COUNT(*) FROM SaleOff o WHERE o.OffTypeId = 5 AND NOT EXISTS (SELECT 1 "
                        "FROM JahiziehAcc a WHERE a.JahiziehAccId = o.RefrenceId AND a.Amount = -o.Amount "
                        "AND a.TableName = 'Sale' AND a.TableID = o.SaleNo)"),
         QStringLiteral("a dowry discount without its debit row"));
    // The reverse direction finds a debit that stayed behind after its discount was removed; the
    // amounts are already compared above.
    none(QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc a WHERE a.TableName = 'Sale' AND NOT EXISTS "
                        "(SELECT 1 FROM SaleOff o WHERE o.RefrenceId = a.JahiziehAccId AND o.OffTypeId = 5)"),
         QStringLiteral("a dowry debit of no discount"));
    // Statements: the kept sums are the sums of the lines.
    const QString byLines = QStringLiteral(
        "SELECT fd.FaktorId, dp.HesabId, SUM(dp.FaktorAmount), SUM(dp.Amount) FROM FaktorDetails fd "
        "JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId GROUP BY fd.FaktorId, dp.HesabId "
        "ORDER BY 1, 2");
    // Columns and order must match those of byLines, because the two lists are compared position
    // by position. A kept sum without lines, or lines without a kept sum, fails as well.
    const QString kept =
        QStringLiteral("SELECT FaktorId, HesabId, SumFaktorAmount, SumAmount FROM FaktorSum ORDER BY 1, 2");
    expect(rowsOf(d, byLines) == rowsOf(d, kept),
           QStringLiteral("statement sums: kept ") + rowsOf(d, kept).join(QLatin1Char(' ')) +
               QStringLiteral(", lines ") + rowsOf(d, byLines).join(QLatin1Char(' ')));
    // Vouchers: delivered once, with one aid row of the amount its discount took.
    expect(number(d, QStringLiteral("SELECT COUNT(*) FROM Bon WHERE Spend = 1")) ==
               number(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment WHERE KhadamatTypeId = 130")),
           QStringLiteral("vouchers delivered and their aid rows differ in number"));
    // Equal counts alone would let a voucher without aid and a spare aid row cancel out, so each
    // link is followed too.
    none(QStringLiteral("SELECT COUNT(*) FROM Bon b WHERE b.Spend = 1 AND NOT EXISTS (SELECT 1 FROM "
                        "DirectPayment p WHERE p.DirectPaymentId = b.DirectPaymentId AND p.KhadamatTypeId = 130)"),
         QStringLiteral("a delivered voucher without its aid row"));
    none(QStringLiteral("SELECT COUNT(*) FROM SaleOff WHERE Amount = 0 AND OffTypeId = 1"),
         QStringLiteral("a voucher of no worth gave a discount"));
    // For OffTypeId 1 RefrenceId holds a BonId, whereas for type 5 it holds a ledger row's id.
    none(QStringLiteral("SELECT COUNT(*) FROM SaleOff o WHERE o.OffTypeId = 1 AND NOT EXISTS (SELECT 1 "
                        "FROM Bon b JOIN DirectPayment p ON p.DirectPaymentId = b.DirectPaymentId WHERE "
                        "b.BonId = o.RefrenceId AND b.Spend = 1 AND p.Amount = o.Amount)"),
         QStringLiteral("a voucher discount unlike its aid row"));
    // Two discounts of one voucher would both find the same aid row and pass the check above, so
    // repeats are looked for separately.
    none(QStringLiteral("SELECT COUNT(*) FROM (SELECT RefrenceId FROM SaleOff WHERE OffTypeId = 1 "
                        "GROUP BY RefrenceId HAVING COUNT(*) > 1) x"),
         QStringLiteral("a voucher discounted twice"));
    // Credit: never paid below zero; each deposit row is the run's debits of its member and date.
    none(QStringLiteral("SELECT COUNT(*) FROM (SELECT Person_Code FROM Variz WHERE Year = 1403 "
                        "GROUP BY Person_Code HAVING SUM(Amount) < 0) x"),
         QStringLiteral("a credit paid below zero"));
    const QString deposits = QStringLiteral("SELECT Person_Code, Date, SUM(Amount) FROM tmpVariz "
                                            "GROUP BY Person_Code, Date ORDER BY 1, 2");
    // The debits are negative, hence the minus: -300 and -200 for one member and date must meet a
    // deposit of 500.
    const QString debits = QStringLiteral("SELECT Person_Code, Date, -SUM(Amount) FROM Variz WHERE KhadamatTypeId = "
                                          "110 AND Bestankar = 0 GROUP BY Person_Code, Date ORDER BY 1, 2");
    expect(rowsOf(d, deposits) == rowsOf(d, debits),
           QStringLiteral("deposit rows ") + rowsOf(d, deposits).join(QLatin1Char(' ')) +
               QStringLiteral(" unlike the deposit debits ") + rowsOf(d, debits).join(QLatin1Char(' ')));
    // The comparison above sums by member and date, so separate rows of 300 and 200 would pass
    // there as 500; this check catches them.
    none(QStringLiteral("SELECT COUNT(*) FROM (SELECT Person_Code FROM tmpVariz GROUP BY Person_Code, "
                        "Date HAVING COUNT(*) > 1) x"),
         QStringLiteral("a member twice in one deposit list"));
    // Bank files: one line per deposit row of the date, with its amount.
    QStringList depositDates;
    for (const QString &row : rowsOf(d, QStringLiteral("SELECT DISTINCT Date FROM tmpVariz ORDER BY 1")))
        depositDates << row;
    for (const QString &date : depositDates) {
        QList<money::DepositRow> rows;
        // The values fill DepositRow by position, so their order here must follow the order that
        // type expects.
        for (const QVariantMap &r : listRows(d, money::DepositList::rows(date)))
            rows.append(
                {r.value(QStringLiteral("banknumber")).toString(), r.value(QStringLiteral("banksheba")).toString(),
                 r.value(QStringLiteral("amount")).toLongLong(), r.value(QStringLiteral("name")).toString(),
                 r.value(QStringLiteral("family")).toString(), r.value(QStringLiteral("person_code")).toLongLong(),
                 r.value(QStringLiteral("natcode")).toString(), r.value(QStringLiteral("folderid")).toString()});
        const QList<QByteArray> lines = money::BankFiles::transfer(money::Bank::Melli, rows).split('\n');
        // A line end after the last line leaves one empty piece when split, so 3 deposit rows must
        // give 4 pieces.
        expect(lines.size() == rows.size() + 1, QStringLiteral("bank file of %1: %2 lines for %3 deposit rows")
                                                    .arg(date)
                                                    .arg(lines.size() - 1)
                                                    .arg(rows.size()));
        // Both sizes bound the loop because a wrong line count above is only recorded, and a short
        // file must not be read past its end. Line i is held against row i, with the amount as the
        // first comma-separated field.
        for (int i = 0; i < rows.size() && i < lines.size(); ++i)
            expect(lines.at(i).split(',').value(0).toLongLong() == rows.at(i).amount,
                   QStringLiteral("bank file line unlike its deposit row: ") + QString::fromLatin1(lines.at(i)));
    }
    // Remittances: what remains is the amount less the payments.
    for (const QString &row :
         rowsOf(d, QStringLiteral("SELECT h.HavalehId, h.RemainAmount, h.Amount - COALESCE((SELECT SUM(p.Amount) FROM "
                                  "HavalehPay p WHERE p.HavalehId = h.HavalehId), 0) FROM Havaleh h")))
        expect(row.section(QLatin1Char('|'), 1, 1) == row.section(QLatin1Char('|'), 2, 2) &&
                   row.section(QLatin1Char('|'), 1, 1).toLongLong() >= 0,
               QStringLiteral("remittance remainder unlike its payments: ") + row);
    return out;
}

} // namespace moneyinvariants
