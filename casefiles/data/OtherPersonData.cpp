/*
 * Reads, lists and writes persons keyed by national code, and builds the payment query and the
 * direct payment delete that go with them. The three writes hand a lambda to saveInTransaction,
 * which gives the caller a SaveOutcome. The list and payments functions touch no database: they
 * return SQL text with its bound values for the caller to run. The only shared state is the
 * payment delete guard, which has to be set before a delete for it to have a say.
 */
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/data/OtherPaymentReportData.h"
#include "casefiles/data/ReportConditions.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Database.h"
#include "platform/db/TextFold.h"

#include <QStringList>

namespace casefiles {

namespace {

// The columns read asks for. A column that read picks out below but that is missing here would
// come back as an empty value, not as an error.
const QStringList kColumns = {QStringLiteral("NationalCode"), QStringLiteral("Name"),    QStringLiteral("Family"),
                              QStringLiteral("Mobile"),       QStringLiteral("Comment"), QStringLiteral("Sayyed")};

QVariant orNull(const QString &text)
{
    // A null QVariant of string type binds as NULL, so an emptied field is stored as NULL and not
    // as ''.
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariantList values(const OtherPersonRow &r)
{
    // The order matches the placeholders of both INSERT and UPDATE, which put NationalCode last so
    // that the callers can append it. A descent not chosen is stored as 0, the same as "not
    // sayyed".
    return {orNull(r.Name), orNull(r.Family), orNull(r.Mobile), orNull(r.Comment), r.isSayyed() ? 1 : 0};
}

} // namespace

namespace OtherPersonData {

std::optional<OtherPersonRow> read(db::Database &database, const QString &nationalCode)
{
    const QVariantMap m = RowAccess::read(database, QStringLiteral("OtherPerson"), QStringLiteral("NationalCode"),
                                          nationalCode, kColumns);
    if (m.isEmpty())
        return std::nullopt;
    // Filled by position, so the order must follow the members of OtherPersonRow. A stored NULL or
    // any number but 1 gives Sayyed 0, so a row read from here never has the choice empty.
    return OtherPersonRow{m.value(QStringLiteral("NationalCode")).toString().trimmed(),
                          m.value(QStringLiteral("Name")).toString(),
                          m.value(QStringLiteral("Family")).toString(),
                          m.value(QStringLiteral("Mobile")).toString(),
                          m.value(QStringLiteral("Comment")).toString(),
                          m.value(QStringLiteral("Sayyed")).toInt() == 1 ? 1 : 0};
}

bool exists(db::Database &database, const QString &nationalCode)
{
    return database
        .scalar(QStringLiteral("SELECT NationalCode FROM OtherPerson WHERE NationalCode = ?"), {nationalCode})
        .isValid();
}

SaveOutcome insert(db::Database &database, const OtherPersonRow &row, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("کد ملی"), [&](db::Database &d) {
        d.exec(QStringLiteral("INSERT INTO OtherPerson (Name, Family, Mobile, Comment, Sayyed, NationalCode) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               values(row) << row.NationalCode);
        // The key is the code the caller already holds; no number is generated, so 0 stands in the
        // outcome.
        return qint64(0);
    });
}

SaveOutcome update(db::Database &database, const OtherPersonRow &row, const QObject *form)
{
    return saveInTransaction(database, form, QStringLiteral("کد ملی"), [&](db::Database &d) {
        updateShownRow(
            d,
            QStringLiteral("UPDATE OtherPerson SET Name = ?, Family = ?, Mobile = ?, Comment = ?, Sayyed = ? "
                           "WHERE NationalCode = ?"),
            values(row) << row.NationalCode);
        return qint64(0);
    });
}

ListQuery list(const OtherPersonFilter &filter)
{
    // The condition on NationalCode also gives the statement its WHERE, so each filter below can
    // simply append " AND ...".
    ListQuery q{QStringLiteral("SELECT NationalCode, Name, Family, CASE WHEN Sayyed = 1 THEN 'سید' ELSE 'عام' END "
                               "AS SayyedStr, Mobile, Comment FROM OtherPerson WHERE NationalCode IS NOT NULL"),
                {},
                QStringLiteral("NationalCode")};
    auto contains = [&q](const QString &column, const QString &typed, bool fold) {
        if (typed.isEmpty())
            return;
        // The parameter is named after its column, as ":Name", so a second filter on the same
        // column would overwrite the first one's value.
        const QString param = QLatin1Char(':') + column;
        const QString expr = QStringLiteral("COALESCE(%1, '')").arg(column);
        // With fold set, the column and the typed text go through the same folding; folding one
        // side alone would miss matches. Codes and mobile numbers are compared as stored.
        q.sql += QStringLiteral(" AND ") + (fold ? db::foldSql(expr, db::foldText(typed)) : expr) +
                 QStringLiteral(" LIKE ") + param + db::likeEscape();
        q.params.insert(param, db::likeContains(fold ? db::foldText(typed) : typed));
    };
    contains(QStringLiteral("NationalCode"), filter.nationalCode.trimmed(), false);
    contains(QStringLiteral("Name"), filter.name, true);
    contains(QStringLiteral("Family"), filter.family, true);
    contains(QStringLiteral("Mobile"), filter.mobile.trimmed(), false);
    // Has to come after the last filter, since conditions cannot follow ORDER BY.
    q.sql += QStringLiteral(" ORDER BY NationalCode");
    return q;
}

ListQuery payments(const QString &nationalCode, qint64 generalFolderId)
{
    return OtherPaymentReportData::paymentUnion([&](ReportConditions &c, const OtherPaymentReportData::PartColumns &p) {
        // Runs once for each part of the union. The "p." inside the text is the SQL alias of the
        // joined Person row, while p.code is the part's own column, such as h.NationalCode for
        // remittances.
        c.add(QStringLiteral("p.FolderId = ?"), {generalFolderId});
        c.add(p.code + QStringLiteral(" = ?"), {nationalCode});
    });
}

QString folderName(qint64 folderId)
{
    const QVariantMap m = RowAccess::read(SQLConn(), QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                                          {QStringLiteral("Name"), QStringLiteral("Family")});
    if (m.isEmpty())
        return {};
    const QString name =
        m.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') + m.value(QStringLiteral("Family")).toString();
    // Drops the joining blank when one half is missing: no name and family "X" gives "X", not "
    // X".
    return name.trimmed();
}

namespace {
PaymentDeleteGuard &deleteGuard()
{
    // Created on first use, so it can be set during start-up whatever the order of initialisation.
    // It stays empty until set, which deleteDirectPayment tests before calling it.
    static PaymentDeleteGuard guard;
    return guard;
}
} // namespace

void setPaymentDeleteGuard(PaymentDeleteGuard guard)
{
    deleteGuard() = std::move(guard);
}

SaveOutcome deleteDirectPayment(qint64 paymentId, const QString &title, qint64 amount, qint64 folderId,
                                const QObject *form, const QString &actionName)
{
    return saveInTransaction(form, QStringLiteral("پرداخت مستقیم"), [&](db::Database &d) {
        // The guard gets the transaction's own connection and runs before the DELETE; throwing
        // here leaves the lambda with nothing deleted or logged.
        if (deleteGuard())
            if (const auto reason = deleteGuard()(d, paymentId))
                throw TLib::SaveRefusal(*reason);
        d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {paymentId});
        // Title, amount and case file number come from the caller, not from the deleted row, so
        // they must describe the payment that paymentId names.
        LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف پرداخت مستقیم ") + title +
                                                    QStringLiteral(" به مبلغ ") + QString::number(amount) +
                                                    QStringLiteral(" در پرونده به شماره ") + QString::number(folderId),
                                            .Cmnt = QString::number(paymentId),
                                            .ActionName = actionName});
        return paymentId;
    });
}

} // namespace OtherPersonData

} // namespace casefiles
