/*
 * Stores loans with their monthly instalments and records the payment of an instalment. insertLoan
 * works out the schedule with loanSchedule, then writes the loan, its log entry and the
 * instalments inside one transaction. updateLoan changes the loan row and logs it without making a
 * new schedule. payInstalment relies on the Paid flag in the database, not on what a screen read
 * earlier, to settle who pays first. Optional amounts pass through number and bound, so that null
 * stays distinct from 0 in both directions.
 */
#include "money/data/LoanData.h"

#include "calendar/core/SolarUtl.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QDate>
#include <QDateTime>
#include <QSqlQuery>

namespace money {

namespace {

// Without the null test, toLongLong would turn an amount that was never entered into 0.
std::optional<qint64> number(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// An absent value is bound as a null that still has the 64-bit integer type, instead of as an
// untyped QVariant.
QVariant bound(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::LongLong));
}

const QString kPrimary = QStringLiteral("شماره وام");

// The folder number is appended to the work text, so callers pass the phrase without it. Cmnt
// repeats that number alone, while TableIdValue points at the loan.
LogData::LogEntry loanLog(const QString &work, qint64 folderId, qint64 vamId)
{
    return {.Work = work + QString::number(folderId),
            .Cmnt = QString::number(folderId),
            .TableName = QStringLiteral("Vam"),
            .TableIdName = QStringLiteral("VamId"),
            .TableIdValue = vamId,
            .FormName = QStringLiteral("SickVamForm"),
            .ActionName = QStringLiteral("aSave")};
}

} // namespace

QString instalmentNotPositiveText()
{
    return QStringLiteral("مبلغ قسط باید بیشتر از صفر باشد.");
}

QList<ScheduledInstalment> loanSchedule(qint64 loanAmount, qint64 instalmentAmount, const QString &startDate)
{
    QList<ScheduledInstalment> out;
    // This returns before the start date is parsed, so a loan without an amount may have an empty
    // or unreadable date.
    if (loanAmount <= 0)
        return out;
    // The loop below ends only because each step takes something off; an instalment of 0 or less
    // would never bring left down to 0.
    if (instalmentAmount <= 0)
        throw LoanRefused(instalmentNotPositiveText());
    // Due dates are stepped as a QDate, which counts Gregorian months, and only their text is
    // solar. A start on 31 January is followed by 28 February in a common year and then by 28
    // March.
    QDate due = SolarUtl::SolarStrToDateTime(startDate).date(); // EConvertError for no solar date
    // The first instalment keeps the start date as it was typed, apart from outer spaces; later
    // ones get the text DateTimeToSolarStr makes.
    QString text = startDate.trimmed();
    qint64 left = loanAmount;
    while (left > 0) {
        // The smaller value makes the last instalment the rest: a loan of 1000 by 300 gives 300,
        // 300, 300 and 100.
        const qint64 amount = std::min(left, instalmentAmount);
        out.append({amount, text});
        left -= amount;
        // addMonths keeps the day where the month has it, else takes the month's last day; the
        // next step starts from that day.
        due = due.addMonths(1);
        text = SolarUtl::DateTimeToSolarStr(due);
    }
    return out;
}

namespace LoanData {

std::optional<VamRow> readLoan(db::Database &database, qint64 folderId, qint64 vamId)
{
    // Both keys are in the WHERE, so a loan is found only under its own case file.
    const QVariantMap m = casefiles::RowAccess::firstRow(
        database,
        QStringLiteral("SELECT VamId, FolderId, VamDahande, VamAmount, GhestAmount, StartDate, EndDate, VamCmnt "
                       "FROM Vam WHERE FolderId = ? AND VamId = ?"),
        {folderId, vamId},
        {QStringLiteral("VamId"), QStringLiteral("FolderId"), QStringLiteral("VamDahande"), QStringLiteral("VamAmount"),
         QStringLiteral("GhestAmount"), QStringLiteral("StartDate"), QStringLiteral("EndDate"),
         QStringLiteral("VamCmnt")});
    if (m.isEmpty())
        return std::nullopt;
    // A name the map does not hold gives an invalid QVariant, so a misspelled column reads as
    // none, 0 or empty instead of failing.
    auto v = [&](const char *c) { return m.value(QLatin1String(c)); };
    return VamRow{number(v("VamId")),
                  v("FolderId").toLongLong(),
                  v("VamDahande").toString(),
                  number(v("VamAmount")),
                  number(v("GhestAmount")),
                  v("StartDate").toString().trimmed(),
                  v("EndDate").toString().trimmed(),
                  v("VamCmnt").toString()};
}

namespace {

// The loan's and the instalment's amounts, when given, as the money fields take them.
void checkAmounts(const VamRow &row)
{
    for (const std::optional<qint64> &amount : {row.VamAmount, row.GhestAmount})
        if (amount)
            ValueGuard::amount(*amount, true);
}

} // namespace

SaveOutcome insertLoan(db::Database &database, const VamRow &row, const QObject *form)
{
    return saveInTransaction(database, form, kPrimary, [&](db::Database &d) -> qint64 {
        // Absent amounts count as 0 in the schedule that follows: without a loan amount the loan
        // is stored with no instalments, while a positive loan without an instalment amount is
        // refused.
        checkAmounts(row);
        // The schedule is made first: a refused instalment or start date writes nothing.
        const QList<ScheduledInstalment> schedule =
            loanSchedule(row.VamAmount.value_or(0), row.GhestAmount.value_or(0), row.StartDate);
        const QString stamp = TLib::UserInfo();
        // The loan row goes first because its key is needed by the log entry and by every
        // instalment.
        const qint64 vamId = db::insertWithNewKey(d, QStringLiteral("VamId"), QStringLiteral("Vam"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO Vam (VamId, FolderId, VamDahande, VamAmount, GhestAmount, StartDate, "
                                  "EndDate, VamCmnt, CreateInfo, EditInfo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                   {key, row.FolderId, row.VamDahande, bound(row.VamAmount), bound(row.GhestAmount), row.StartDate,
                    row.EndDate, row.VamCmnt, stamp, stamp});
        });
        LogData::write(d, loanLog(QStringLiteral("ثبت جزئیات وام مددجو"), row.FolderId, vamId));
        // Each instalment draws a key of its own and starts with Paid at 0, the value
        // payInstalment looks for; its payment columns are not set here.
        for (const ScheduledInstalment &g : schedule)
            db::insertWithNewKey(d, QStringLiteral("GhestId"), QStringLiteral("Ghest"), [&](qint64 key) {
                d.exec(QStringLiteral("INSERT INTO Ghest (GhestId, VamId, Amount, GhestDate, Paid, CreateInfo) "
                                      "VALUES (?, ?, ?, ?, 0, ?)"),
                       {key, vamId, g.Amount, g.GhestDate, stamp});
            });
        return vamId;
    });
}

SaveOutcome updateLoan(db::Database &database, const VamRow &row, const QObject *form)
{
    // The key exists beforehand, so the log entry can be handed to saveRowChange ready made,
    // whereas insertLoan has to write its own once the key is drawn.
    const qint64 vamId = row.VamId.value_or(0);
    return saveRowChange(
        database, vamId, form, kPrimary,
        [&](db::Database &d) {
            checkAmounts(row);
            // FolderId is matched as well, so a loan key paired with another case file's number
            // changes no row.
            updateShownRow(d,
                           QStringLiteral("UPDATE Vam SET VamDahande = ?, VamAmount = ?, GhestAmount = ?, "
                                          "StartDate = ?, EndDate = ?, VamCmnt = ?, EditInfo = ? "
                                          "WHERE VamId = ? AND FolderId = ?"),
                           {row.VamDahande, bound(row.VamAmount), bound(row.GhestAmount), row.StartDate, row.EndDate,
                            row.VamCmnt, TLib::UserInfo(), vamId, row.FolderId});
        },
        loanLog(QStringLiteral("ویرایش اطلاعات وام"), row.FolderId, vamId));
}

ListQuery instalments(qint64 vamId)
{
    // State is worked out in the SQL, where the ELSE branch also covers a null Paid, so the column
    // is never null.
    return {QStringLiteral("SELECT GhestId, VamId, Amount, GhestDate, PayDate, AmountPay, PayCmnt, Paid, "
                           "CASE WHEN Paid = 1 THEN 'پرداخت شده' ELSE '' END AS State "
                           "FROM Ghest WHERE VamId = :VamId"),
            {{QStringLiteral(":VamId"), vamId}},
            QStringLiteral("GhestId")};
}

std::optional<GhestRow> readInstalment(db::Database &database, qint64 ghestId)
{
    QSqlQuery q = database.exec(QStringLiteral("SELECT GhestId, VamId, Amount, GhestDate, Paid, PayDate, AmountPay, "
                                               "PayCmnt FROM Ghest WHERE GhestId = ?"),
                                {ghestId});
    if (!q.next())
        return std::nullopt;
    // Only a stored 1 counts as paid, and number keeps an AmountPay that was never entered apart
    // from a payment of 0.
    return GhestRow{q.value(0).toLongLong(), q.value(1).toLongLong(),
                    q.value(2).toLongLong(), q.value(3).toString().trimmed(),
                    q.value(4).toInt() == 1, q.value(5).toString().trimmed(),
                    number(q.value(6)),      q.value(7).toString()};
}

QString alreadyPaidText()
{
    return QStringLiteral("این قسط قبلا پرداخت شده است");
}

SaveOutcome payInstalment(db::Database &database, qint64 ghestId, const QString &payDate, qint64 amountPay,
                          const QString &payCmnt, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("شماره قسط"), [&](db::Database &d) -> qint64 {
        // The amount paid is checked by itself and not compared with the instalment's scheduled
        // Amount, so the two may differ.
        ValueGuard::amount(amountPay, true);
        // Written only while unpaid: a second workstation paying meanwhile is refused, not overwritten.
        QSqlQuery q = d.exec(QStringLiteral("UPDATE Ghest SET PayDate = ?, AmountPay = ?, PayCmnt = ?, Paid = 1, "
                                            "EditInfo = ? WHERE GhestId = ? AND Paid = 0"),
                             {payDate, amountPay, payCmnt, TLib::UserInfo(), ghestId});
        // No changed row can mean two things, and the count tells them apart: 0 means the
        // instalment is gone, otherwise it is reported as already paid.
        if (q.numRowsAffected() != 1) {
            if (d.scalar(QStringLiteral("SELECT COUNT(*) FROM Ghest WHERE GhestId = ?"), {ghestId}).toLongLong() == 0)
                throw TLib::SaveRefusal(rowGoneText());
            throw TLib::SaveRefusal(alreadyPaidText());
        }
        return ghestId;
    });
}

} // namespace LoanData

} // namespace money
