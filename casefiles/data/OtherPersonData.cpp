#include "casefiles/data/OtherPersonData.h"

#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Database.h"
#include "platform/db/TextFold.h"

#include <QStringList>

namespace {

const QStringList kColumns = {QStringLiteral("NationalCode"), QStringLiteral("Name"),    QStringLiteral("Family"),
                              QStringLiteral("Mobile"),       QStringLiteral("Comment"), QStringLiteral("Sayyed")};

QVariant orNull(const QString &text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

QVariantList values(const OtherPersonRow &r)
{
    return {orNull(r.Name), orNull(r.Family), orNull(r.Mobile), orNull(r.Comment), r.Sayyed ? 1 : 0};
}

// One part of the payments: the same columns, named after the first part.
QString paymentPart(int kind, const QString &kindText, const QString &from, const QString &id, const QString &amount,
                    const QString &comment, const QString &title, const QString &year, const QString &date,
                    const QString &account, const QString &service, const QString &code, const QString &where,
                    int param)
{
    const QString n = QString::number(param);
    return QStringLiteral("SELECT p.Person_Code, f.Name, f.Family, %1 AS HavalehType, kt.Text AS KhadamatType, "
                          "hs.Text AS Hesab, %2 AS Year, %3 AS Date, %4 AS Amount, kt.Cash, %5 AS NationalCode, "
                          "%6 AS Comment, %7 AS HavalehTitle, %8 AS HavalehPayID, p.FolderId, %9 AS PayKind, "
                          "'%9-' || CAST(%8 AS VARCHAR(20)) AS RowKey FROM ")
               .arg(kindText, year, date, amount, code, comment, title, id, QString::number(kind)) +
           from +
           QStringLiteral(" JOIN Person p ON p.Person_Code = x.Person_Code"
                          " LEFT JOIN Folder f ON f.FolderId = p.FolderId"
                          " LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = %1"
                          " LEFT JOIN Hesab hs ON hs.HesabId = %2"
                          " WHERE p.FolderId = :folder%3 AND %4 = :code%3")
               .arg(service, account, n, code) +
           where;
}

} // namespace

namespace OtherPersonData {

std::optional<OtherPersonRow> read(const QString &nationalCode)
{
    const QVariantMap m = RowAccess::read(SQLConn(), QStringLiteral("OtherPerson"), QStringLiteral("NationalCode"),
                                          nationalCode, kColumns);
    if (m.isEmpty())
        return std::nullopt;
    return OtherPersonRow{m.value(QStringLiteral("NationalCode")).toString().trimmed(),
                          m.value(QStringLiteral("Name")).toString(),
                          m.value(QStringLiteral("Family")).toString(),
                          m.value(QStringLiteral("Mobile")).toString(),
                          m.value(QStringLiteral("Comment")).toString(),
                          m.value(QStringLiteral("Sayyed")).toInt() == 1};
}

bool exists(const QString &nationalCode)
{
    return SQLConn()
        .scalar(QStringLiteral("SELECT NationalCode FROM OtherPerson WHERE NationalCode = ?"), {nationalCode})
        .isValid();
}

SaveOutcome insert(const OtherPersonRow &row, const QObject *form)
{
    return saveInTransaction(form, QStringLiteral("کد ملی"), [&](db::Database &d) {
        d.exec(QStringLiteral("INSERT INTO OtherPerson (Name, Family, Mobile, Comment, Sayyed, NationalCode) "
                              "VALUES (?, ?, ?, ?, ?, ?)"),
               values(row) << row.NationalCode);
        return qint64(0);
    });
}

SaveOutcome update(const OtherPersonRow &row, const QObject *form)
{
    return saveInTransaction(form, QStringLiteral("کد ملی"), [&](db::Database &d) {
        d.exec(QStringLiteral("UPDATE OtherPerson SET Name = ?, Family = ?, Mobile = ?, Comment = ?, Sayyed = ? "
                              "WHERE NationalCode = ?"),
               values(row) << row.NationalCode);
        return qint64(0);
    });
}

ListQuery list(const OtherPersonFilter &filter)
{
    ListQuery q{QStringLiteral("SELECT NationalCode, Name, Family, CASE WHEN Sayyed = 1 THEN 'سید' ELSE 'عام' END "
                               "AS SayyedStr, Mobile, Comment FROM OtherPerson WHERE NationalCode IS NOT NULL"),
                {},
                QStringLiteral("NationalCode")};
    auto contains = [&q](const QString &column, const QString &typed, bool fold) {
        if (typed.isEmpty())
            return;
        const QString param = QLatin1Char(':') + column;
        const QString expr = QStringLiteral("COALESCE(%1, '')").arg(column);
        q.sql += QStringLiteral(" AND ") + (fold ? db::foldSql(expr, db::foldText(typed)) : expr) +
                 QStringLiteral(" LIKE ") + param + db::likeEscape();
        q.params.insert(param, db::likeContains(fold ? db::foldText(typed) : typed));
    };
    contains(QStringLiteral("NationalCode"), filter.nationalCode.trimmed(), false);
    contains(QStringLiteral("Name"), filter.name, true);
    contains(QStringLiteral("Family"), filter.family, true);
    contains(QStringLiteral("Mobile"), filter.mobile.trimmed(), false);
    q.sql += QStringLiteral(" ORDER BY NationalCode");
    return q;
}

ListQuery payments(const QString &nationalCode, qint64 generalFolderId)
{
    const QString remittances = paymentPart(
        int(OtherPaymentKind::RemittancePayment), QStringLiteral("x.HavalehType"),
        QStringLiteral(
            "(SELECT hp.HavalehPayID, hp.Date, hp.Amount, hp.HavalehType, hp.Comment, h.Person_Code, "
            " h.KhadamatTypeId, h.HesabId, h.Year, h.HavalehTitle, "
            "h.NationalCode AS OwnerCode FROM HavalehPay hp JOIN Havaleh h ON h.HavalehId = hp.HavalehId) x"),
        QStringLiteral("x.HavalehPayID"), QStringLiteral("x.Amount"), QStringLiteral("x.Comment"),
        QStringLiteral("x.HavalehTitle"), QStringLiteral("x.Year"), QStringLiteral("x.Date"),
        QStringLiteral("x.HesabId"), QStringLiteral("x.KhadamatTypeId"), QStringLiteral("x.OwnerCode"),
        QStringLiteral(" AND x.HavalehPayID IS NOT NULL"), 1);
    const QString credits =
        paymentPart(int(OtherPaymentKind::CreditPayment), QStringLiteral("'واریز به بانک'"), QStringLiteral("Variz x"),
                    QStringLiteral("x.VarizID"), QStringLiteral("ABS(x.Amount)"), QStringLiteral("x.Cmnt"),
                    QStringLiteral("x.VarizTitle"), QStringLiteral("x.Year"), QStringLiteral("x.Date"),
                    QStringLiteral("x.HesabId"), QStringLiteral("x.KhadamatTypeId"), QStringLiteral("x.NationalCode"),
                    QStringLiteral(" AND x.Bestankar = 0"), 2);
    const QString direct = paymentPart(
        int(OtherPaymentKind::DirectPayment), QStringLiteral("'پرداخت مستقیم'"), QStringLiteral("DirectPayment x"),
        QStringLiteral("x.DirectPaymentId"), QStringLiteral("x.Amount"), QStringLiteral("x.Cmnt"),
        QStringLiteral("x.DirectpaymentTitle"), QStringLiteral("x.Year"), QStringLiteral("x.Date"),
        QStringLiteral("x.HesabId"), QStringLiteral("x.KhadamatTypeId"), QStringLiteral("x.NationalCode"), {}, 3);
    ListQuery q{remittances + QStringLiteral(" UNION ") + credits + QStringLiteral(" UNION ") + direct,
                {},
                QStringLiteral("RowKey")};
    for (int i = 1; i <= 3; ++i) {
        q.params.insert(QStringLiteral(":folder") + QString::number(i), generalFolderId);
        q.params.insert(QStringLiteral(":code") + QString::number(i), nationalCode);
    }
    return q;
}

QString folderName(qint64 folderId)
{
    const QVariantMap m = RowAccess::read(SQLConn(), QStringLiteral("Folder"), QStringLiteral("FolderId"), folderId,
                                          {QStringLiteral("Name"), QStringLiteral("Family")});
    if (m.isEmpty())
        return {};
    const QString name =
        m.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') + m.value(QStringLiteral("Family")).toString();
    return name.trimmed();
}

SaveOutcome deleteDirectPayment(qint64 paymentId, const QString &title, qint64 amount, qint64 folderId,
                                const QObject *form, const QString &actionName)
{
    return saveInTransaction(form, QStringLiteral("پرداخت مستقیم"), [&](db::Database &d) {
        d.exec(QStringLiteral("DELETE FROM DirectPayment WHERE DirectPaymentId = ?"), {paymentId});
        LogData::write(d, LogData::LogEntry{.Work = QStringLiteral("حذف پرداخت مستقیم ") + title +
                                                    QStringLiteral(" به مبلغ ") + QString::number(amount) +
                                                    QStringLiteral(" در پرونده به شماره ") + QString::number(folderId),
                                            .Cmnt = QString::number(paymentId),
                                            .ActionName = actionName});
        return paymentId;
    });
}

} // namespace OtherPersonData
