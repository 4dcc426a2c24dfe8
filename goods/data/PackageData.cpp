/*
 * Builds the SQL that lists, reads, stores and deletes ration packages and the goods in them. The
 * list functions hand back query text with its bound values, while the lookups and the single-line
 * read run at once. Each write passes a lambda to writeGoods, which supplies the database and
 * gives back the SaveOutcome; the lambda returns the key of the row it touched, or 0 when a delete
 * found nothing. No state is kept between calls.
 */
#include "goods/data/PackageData.h"

#include "foundation/core/data/ConnectionForm.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "platform/db/Keys.h"

#include <QSqlQuery>

namespace goods::PackageData {

namespace {

// An empty optional becomes a null QVariant, which binds as SQL NULL; a present 0 is still stored
// as 0.
QVariant orNull(const std::optional<qint64> &number)
{
    return number ? QVariant(*number) : QVariant();
}

} // namespace

ListQuery packages()
{
    return {QStringLiteral("SELECT KalaListGroupId, Text FROM KalaListGroup"), {}, QStringLiteral("KalaListGroupId")};
}

QList<LookupItem> packageRows()
{
    return TPrjLib::lookupRows(
        QStringLiteral("SELECT KalaListGroupId, Text FROM KalaListGroup ORDER BY KalaListGroupId"));
}

SaveOutcome insertPackage(const QString &name, const QObject *form)
{
    return writeGoods(form, QStringLiteral("بسته ارزاق"), [&](db::Database &d) {
        // The key is known only inside the callback, so the INSERT is issued there: with 7 as the
        // highest key, the row is written as 8.
        return db::insertWithNewKey(d, QStringLiteral("KalaListGroupId"), QStringLiteral("KalaListGroup"),
                                    [&](qint64 key) {
                                        d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) "
                                                              "VALUES (?, ?)"),
                                               {key, name});
                                    });
    });
}

SaveOutcome deletePackage(qint64 packageId, const QObject *form)
{
    return writeGoods(
        form, cannotDeleteText(),
        [&](db::Database &d) {
            // Its lines go with it: a later package taking the same key must start empty.
            d.exec(QStringLiteral("DELETE FROM KalaList WHERE KalaListGroupId = ?"), {packageId});
            // A package already gone gives key 0, not an error, so the caller can tell it from a
            // real deletion.
            if (!deleteListedRow(d, QStringLiteral("DELETE FROM KalaListGroup WHERE KalaListGroupId = ?"), {packageId}))
                return qint64(0);
            return packageId;
        },
        refusedByReference);
}

ListQuery lines(qint64 packageId)
{
    // Both joins are LEFT: a line whose KalaId matches no good still appears, with its name and
    // group null.
    return {QStringLiteral("SELECT KalaList.KalaListId, KalaList.KalaId, Kala.Text, KalaGroup.KalaGroupName, "
                           "KalaList.Number FROM KalaList "
                           "LEFT JOIN Kala ON Kala.Kala_Code = KalaList.KalaId "
                           "LEFT JOIN KalaGroup ON KalaGroup.KalaGroup_Code = Kala.KalaGroup_Code "
                           "WHERE KalaList.KalaListGroupId = :KalaListGroupId"),
            {{QStringLiteral(":KalaListGroupId"), packageId}},
            QStringLiteral("KalaListId")};
}

std::optional<Line> line(qint64 lineId)
{
    QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT KalaList.KalaListId, KalaList.KalaListGroupId, "
                                                "Kala.KalaGroup_Code, KalaList.KalaId, KalaList.Number FROM KalaList "
                                                "LEFT JOIN Kala ON Kala.Kala_Code = KalaList.KalaId "
                                                "WHERE KalaList.KalaListId = ?"),
                                 {lineId});
    if (!q.next())
        return std::nullopt;
    // Keeps SQL NULL apart from 0; toLongLong() alone would turn both into 0.
    const auto number = [&](int c) {
        return q.value(c).isNull() ? std::nullopt : std::optional<qint64>(q.value(c).toLongLong());
    };
    // Positions follow the SELECT: id, package, group, good, count. The group comes through the
    // join, so it is empty when the good is missing.
    return Line{q.value(0).toLongLong(), number(1), number(2), number(3), number(4)};
}

SaveOutcome saveLine(const Line &l, const QObject *form)
{
    return writeGoods(form, QStringLiteral("بسته ارزاق"), [&](db::Database &d) {
        if (l.count) // none counts as one
            checkedCount(*l.count);
        // Any id other than 0 rewrites that row. l.group is in neither statement because it
        // follows from the good. A line with good 12, package 3 and no count stores Number as
        // NULL.
        if (l.id != 0) {
            updateShownRow(d,
                           QStringLiteral("UPDATE KalaList SET KalaId = ?, KalaListGroupId = ?, Number = ? "
                                          "WHERE KalaListId = ?"),
                           {orNull(l.good), orNull(l.package), orNull(l.count), l.id});
            return l.id;
        }
        return db::insertWithNewKey(d, QStringLiteral("KalaListId"), QStringLiteral("KalaList"), [&](qint64 key) {
            d.exec(QStringLiteral("INSERT INTO KalaList (KalaListId, KalaId, KalaListGroupId, Number) "
                                  "VALUES (?, ?, ?, ?)"),
                   {key, orNull(l.good), orNull(l.package), orNull(l.count)});
        });
    });
}

SaveOutcome deleteLine(qint64 lineId, const QObject *form)
{
    return writeGoods(form, cannotDeleteText(), [&](db::Database &d) {
        return deleteListedRow(d, QStringLiteral("DELETE FROM KalaList WHERE KalaListId = ?"), {lineId}) ? lineId
                                                                                                         : qint64(0);
    });
}

QList<LookupItem> rationGroups()
{
    // IN only tests membership, so a group listed twice for the shop still comes back once.
    return TPrjLib::lookupRows(
        QStringLiteral("SELECT KalaGroup_Code, KalaGroupName FROM KalaGroup WHERE KalaGroup_Code IN "
                       "(SELECT KalaGroup_Code FROM ShopKalaGroup WHERE ShopId = 2) ORDER BY KalaGroup_Code"));
}

} // namespace goods::PackageData
