/*
 * Keeps the dowry files (table Jahizieh) with the rows that hang on them in JahiziehHamy,
 * JahiziehHavaleh and the ledger JahiziehAcc, and the shop and Hamy lists. Functions that return a
 * ListQuery only build SQL, bindings and the key column; the rest run on the Database passed in.
 * The writes go through saveInTransaction with a lambda that returns a key, and they refuse by
 * throwing TLib::SaveRefusal, so no step after a refusal runs. Removals from a file lock it first,
 * and those that check coverage read the balance before they delete. complete() closes a file and
 * books its payment in a single transaction.
 */
#include "goods/data/DowryData.h"

#include "goods/data/DowryLedger.h"
#include "goods/data/GoodsWrite.h"

#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "goods/data/FoundationNamespaces.h"
#include "money/data/DirectPaymentData.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace goods::DowryData {

namespace {

// duplicateOf() skips this code, so files that share it are not reported as duplicates of one
// another.
const QString kNoCode = QStringLiteral("0000000000");

// Binds an empty string as a typed NULL, so a cleared field is stored as NULL and not as ''.
// textAt() turns that NULL back into an empty string on reading.
QVariant text(const QString &t)
{
    return t.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(t);
}

// Only an unset value becomes NULL; a 0 is a real value and is stored as 0. The NULL carries the
// 64-bit type that a set value would have.
QVariant number(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<qlonglong>());
}

// Reads by column name, so the order of the SELECT does not matter. NULL gives nullopt, which
// keeps "not entered" apart from a stored 0; a column the query does not select also ends up as
// nullopt, without an error from here. The query must already stand on a row.
std::optional<qint64> numberAt(const QSqlQuery &q, const char *column)
{
    const QVariant v = q.value(QString::fromLatin1(column));
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// NULL and '' both come back as an empty string; callers cannot tell them apart.
QString textAt(const QSqlQuery &q, const char *column)
{
    return q.value(QString::fromLatin1(column)).toString();
}

// Locks the file row for the rest of the transaction and refuses a completed (or gone) file:
// a completion at another workstation is waited for and then seen.
void requireOpen(db::Database &d, qint64 fileId, const QString &refusal)
{
    // Callers run this before their first write, so a refused file has had nothing changed by
    // them. It has to be called inside the transaction, because the lock lasts only as long as
    // that does.
    if (!DowryLedger::lockOpen(d, fileId))
        throw TLib::SaveRefusal(refusal);
}

// The file's columns in the order of the bound values below (key last).
const QStringList kFileColumns{
    QStringLiteral("FolderId"),
    QStringLiteral("AroosName"),
    QStringLiteral("AroosFamily"),
    QStringLiteral("AroosFatherName"),
    QStringLiteral("AroosSayyed"),
    QStringLiteral("AroosNationalCode"),
    QStringLiteral("AroosBirthDate"),
    QStringLiteral("AroosMobile"),
    QStringLiteral("AroosYatim"),
    QStringLiteral("Comment"),
    QStringLiteral("DamadName"),
    QStringLiteral("DamadFamily"),
    QStringLiteral("DamadFatherName"),
    QStringLiteral("DamadNationalCode"),
    QStringLiteral("DamadBirthDate"),
    QStringLiteral("DamadSayyed"),
    QStringLiteral("GhabalehSerial"),
    QStringLiteral("AghdDate"),
    QStringLiteral("CartexSerial"),
    QStringLiteral("jahiziehKheiriehId"),
    QStringLiteral("GhabalehCmnt"),
    QStringLiteral("SarparastName"),
    QStringLiteral("SarparastFamily"),
    QStringLiteral("SarparastSayyed"),
    QStringLiteral("SarparastNationalCode"),
    QStringLiteral("FamilyTypeId"),
    QStringLiteral("SarparastBirthDate"),
    QStringLiteral("JahiziehSarparastStateId"),
    QStringLiteral("SarparastJob"),
    QStringLiteral("SarparastMobile"),
    QStringLiteral("SarparastPhone"),
    QStringLiteral("SarparastAddress"),
    QStringLiteral("HomestateId"),
    QStringLiteral("SarparastCmnt"),
    QStringLiteral("JahiziehStateId"),
};

// The values are bound by position, so entry n here must belong to entry n of kFileColumns; two
// swapped text fields would be stored in each other's column without any error. A new column goes
// into the same place in both lists and into fileFrom(). JahiziehId is left out because save()
// puts it first for an INSERT and last for an UPDATE.
QVariantList fileValues(const DowryFile &f)
{
    return {number(f.FolderId),
            text(f.AroosName),
            text(f.AroosFamily),
            text(f.AroosFatherName),
            number(f.AroosSayyed),
            text(f.AroosNationalCode),
            text(f.AroosBirthDate),
            text(f.AroosMobile),
            number(f.AroosYatim),
            text(f.Comment),
            text(f.DamadName),
            text(f.DamadFamily),
            text(f.DamadFatherName),
            text(f.DamadNationalCode),
            text(f.DamadBirthDate),
            number(f.DamadSayyed),
            text(f.GhabalehSerial),
            text(f.AghdDate),
            text(f.CartexSerial),
            number(f.jahiziehKheiriehId),
            text(f.GhabalehCmnt),
            text(f.SarparastName),
            text(f.SarparastFamily),
            number(f.SarparastSayyed),
            text(f.SarparastNationalCode),
            number(f.FamilyTypeId),
            text(f.SarparastBirthDate),
            number(f.JahiziehSarparastStateId),
            text(f.SarparastJob),
            text(f.SarparastMobile),
            text(f.SarparastPhone),
            text(f.SarparastAddress),
            number(f.HomestateId),
            text(f.SarparastCmnt),
            number(f.JahiziehStateId)};
}

// The reverse of fileValues(), but matched by name instead of position. Unset numbers stay
// nullopt, so a file that is read and saved again keeps its NULLs.
DowryFile fileFrom(const QSqlQuery &q)
{
    DowryFile f;
    f.JahiziehId = numberAt(q, "JahiziehId");
    f.FolderId = numberAt(q, "FolderId");
    f.AroosName = textAt(q, "AroosName");
    f.AroosFamily = textAt(q, "AroosFamily");
    f.AroosFatherName = textAt(q, "AroosFatherName");
    f.AroosSayyed = numberAt(q, "AroosSayyed");
    f.AroosNationalCode = textAt(q, "AroosNationalCode");
    f.AroosBirthDate = textAt(q, "AroosBirthDate");
    f.AroosMobile = textAt(q, "AroosMobile");
    f.AroosYatim = numberAt(q, "AroosYatim");
    f.Comment = textAt(q, "Comment");
    f.DamadName = textAt(q, "DamadName");
    f.DamadFamily = textAt(q, "DamadFamily");
    f.DamadFatherName = textAt(q, "DamadFatherName");
    f.DamadNationalCode = textAt(q, "DamadNationalCode");
    f.DamadBirthDate = textAt(q, "DamadBirthDate");
    f.DamadSayyed = numberAt(q, "DamadSayyed");
    f.GhabalehSerial = textAt(q, "GhabalehSerial");
    f.AghdDate = textAt(q, "AghdDate");
    f.CartexSerial = textAt(q, "CartexSerial");
    f.jahiziehKheiriehId = numberAt(q, "jahiziehKheiriehId");
    f.GhabalehCmnt = textAt(q, "GhabalehCmnt");
    f.SarparastName = textAt(q, "SarparastName");
    f.SarparastFamily = textAt(q, "SarparastFamily");
    f.SarparastSayyed = numberAt(q, "SarparastSayyed");
    f.SarparastNationalCode = textAt(q, "SarparastNationalCode");
    f.FamilyTypeId = numberAt(q, "FamilyTypeId");
    f.SarparastBirthDate = textAt(q, "SarparastBirthDate");
    f.JahiziehSarparastStateId = numberAt(q, "JahiziehSarparastStateId");
    f.SarparastJob = textAt(q, "SarparastJob");
    f.SarparastMobile = textAt(q, "SarparastMobile");
    f.SarparastPhone = textAt(q, "SarparastPhone");
    f.SarparastAddress = textAt(q, "SarparastAddress");
    f.HomestateId = numberAt(q, "HomestateId");
    f.SarparastCmnt = textAt(q, "SarparastCmnt");
    f.JahiziehStateId = numberAt(q, "JahiziehStateId");
    return f;
}

// A list table's row; a key that names no row adds the next one.
qint64 upsert(db::Database &d, const QString &table, const QString &key, const QStringList &columns,
              const QVariantList &values, std::optional<qint64> id)
{
    return writeRow(d, table, key, columns, values, id, MissingKey::AddNext);
}

// `usedBy` names what must go first when the database refuses the delete.
SaveOutcome removeRow(db::Database &d, const QString &table, const QString &key, qint64 id, const QObject *form,
                      const QString &usedBy)
{
    // Table and key names cannot be bound and are joined into the SQL, so callers pass fixed
    // names; only the id is a parameter. A delete that matches no row gives key 0 and is not a
    // refusal.
    return saveInTransaction(d, form, usedBy, [&](db::Database &conn) {
        return deleteListedRow(conn,
                               QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + key +
                                   QStringLiteral(" = ?"),
                               {id})
                   ? id
                   : qint64(0);
    });
}

// A file's row that matched nothing: another file's row is refused; a row gone altogether
// (deleted meanwhile) deletes nothing and gives key 0.
qint64 goneFromFile(db::Database &conn, const QString &table, const QString &key, qint64 id)
{
    // The callers' delete filters on the file as well as the key; this looks for the key alone to
    // tell the two cases apart. Example: pledge 7 belongs to file 12 and is removed under file 10.
    // The delete matches nothing, this SELECT finds 7, and the removal is refused. Had 7 been
    // deleted already, the result would be 0.
    if (conn.scalar(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE ") + key + QStringLiteral(" = ?"),
                    {id})
            .isValid())
        throw TLib::SaveRefusal(rowGoneText());
    return 0;
}

} // namespace

// The refusal of save() and of the three removals when requireOpen() does not get an open file.
QString closedText()
{
    return QStringLiteral("چهیزیه در وضعیت تکمیل شده است و قابل ویرایش نیست");
}
// Used both when a caller asks for the completed state directly and when a state UPDATE finds no
// open row to change.
QString stateFixedText()
{
    return QStringLiteral("وضعیت جهیزیه قابل تغییر نیست");
}
// Raised by complete() when there is an amount to book but the file's folder has no MainPersonId.
QString noMainPersonText()
{
    return QStringLiteral("خطا : رابط پرونده مشخص نشده است  عملیات قابل انجام نیست");
}
// Raised by save() when the folder number is unset or names no Folder row.
QString unknownFolderText()
{
    return QStringLiteral("شماره پرونده وارد شده نامعتبر است");
}
// Raised by removeLedgerRow() for a row whose TableName is filled in.
QString bookedElsewhereText()
{
    return QStringLiteral("این ردیف از حامی، حواله یا فروشگاه ثبت شده است و فقط همراه آن حذف می شود.");
}

// ---- the five lists ----

ListQuery shopList()
{
    // The LEFT JOIN keeps a shop that has no group, or whose group code names no row; its group
    // name is then NULL.
    return {QStringLiteral("SELECT s.JahiziehShopId, s.ShopName, g.KalaGroupName, s.Phone, s.Mobile, s.Address "
                           "FROM JahiziehShop s LEFT JOIN KalaGroup g ON g.KalaGroup_Code = s.KalaGroup_Code"),
            {},
            QStringLiteral("JahiziehShopId")};
}

ListQuery hamyList()
{
    return {QStringLiteral("SELECT HamyId, HamyName, HamyFamily, HamyMobile, HamyPhone, HamyAddress FROM Hamy"),
            {},
            QStringLiteral("HamyId")};
}

// Gives nullopt when the shop is gone. Columns are read by name but handed to Shop by position, so
// the order in the braces must follow Shop, whatever the SELECT order is.
std::optional<Shop> readShop(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT JahiziehShopId, ShopName, Phone, Mobile, Address, KalaGroup_Code "
                                        "FROM JahiziehShop WHERE JahiziehShopId = ?"),
                         {id});
    if (!q.next())
        return std::nullopt;
    return Shop{numberAt(q, "JahiziehShopId"), textAt(q, "ShopName"), textAt(q, "Phone"),
                textAt(q, "Mobile"),           textAt(q, "Address"),  numberAt(q, "KalaGroup_Code")};
}

// As in readShop(), the order in the braces has to follow the fields of Hamy.
std::optional<Hamy> readHamy(db::Database &d, qint64 id)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT HamyId, HamyName, HamyFamily, HamyMobile, HamyPhone, HamyAddress "
                                        "FROM Hamy WHERE HamyId = ?"),
                         {id});
    if (!q.next())
        return std::nullopt;
    return Hamy{numberAt(q, "HamyId"),   textAt(q, "HamyName"),  textAt(q, "HamyFamily"),
                textAt(q, "HamyMobile"), textAt(q, "HamyPhone"), textAt(q, "HamyAddress")};
}

// Columns and values pair up by position, and blank fields or a missing group are stored as NULL.
SaveOutcome saveShop(db::Database &d, const Shop &s, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره"), [&](db::Database &conn) {
        return upsert(conn, QStringLiteral("JahiziehShop"), QStringLiteral("JahiziehShopId"),
                      {QStringLiteral("ShopName"), QStringLiteral("Phone"), QStringLiteral("Mobile"),
                       QStringLiteral("Address"), QStringLiteral("KalaGroup_Code")},
                      {text(s.ShopName), text(s.Phone), text(s.Mobile), text(s.Address), number(s.KalaGroup_Code)},
                      s.JahiziehShopId);
    });
}

SaveOutcome saveHamy(db::Database &d, const Hamy &h, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره"), [&](db::Database &conn) {
        // Both names are checked before the row is written. The checks return nothing that is used
        // here, so they can stop the save only by throwing.
        ValueGuard::name(h.HamyName, QStringLiteral("HamyName"));
        ValueGuard::name(h.HamyFamily, QStringLiteral("HamyFamily"));
        return upsert(
            conn, QStringLiteral("Hamy"), QStringLiteral("HamyId"),
            {QStringLiteral("HamyName"), QStringLiteral("HamyFamily"), QStringLiteral("HamyMobile"),
             QStringLiteral("HamyPhone"), QStringLiteral("HamyAddress")},
            {text(h.HamyName), text(h.HamyFamily), text(h.HamyMobile), text(h.HamyPhone), text(h.HamyAddress)},
            h.HamyId);
    });
}

SaveOutcome removeShop(db::Database &d, qint64 id, const QObject *form)
{
    return removeRow(d, QStringLiteral("JahiziehShop"), QStringLiteral("JahiziehShopId"), id, form,
                     QStringLiteral("حواله های این فروشگاه"));
}

SaveOutcome removeHamy(db::Database &d, qint64 id, const QObject *form)
{
    return removeRow(d, QStringLiteral("Hamy"), QStringLiteral("HamyId"), id, form, QStringLiteral("سوابق این حامی"));
}

// ---- dowry files ----

std::optional<DowryFile> read(db::Database &d, qint64 id)
{
    // The column list is the same one save() writes, so a column added to kFileColumns is read
    // here too; fileFrom() must still pick it up. JahiziehId is not in that list and is therefore
    // selected separately.
    QSqlQuery q = d.exec(QStringLiteral("SELECT JahiziehId, ") + kFileColumns.join(QStringLiteral(", ")) +
                             QStringLiteral(" FROM Jahizieh WHERE JahiziehId = ?"),
                         {id});
    if (!q.next())
        return std::nullopt;
    return fileFrom(q);
}

// Reserves nothing: two workstations can be given the same number. A number is taken only when
// save() inserts the row.
qint64 nextNumber(db::Database &d)
{
    return db::maxPlusOne(d, QStringLiteral("JahiziehId"), QStringLiteral("Jahizieh"));
}

// nullopt means that there is no such folder. A folder with both names empty still gives a string,
// a single space, so save() can use the result as a test of existence.
std::optional<QString> folderName(db::Database &d, qint64 folderId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT Name, Family FROM Folder WHERE FolderId = ?"), {folderId});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
}

// Finds the lowest-numbered other file with the same bride's code. If files 12 and 30 share a
// code, exceptId 30 gives 12 and exceptId 12 gives 30, so a file never matches itself. Trimming
// serves only the blank test; the comparison uses the code as passed.
std::optional<qint64> duplicateOf(db::Database &d, const QString &nationalCode, qint64 exceptId)
{
    if (nationalCode.trimmed().isEmpty() || nationalCode == kNoCode)
        return std::nullopt;
    const QVariant v = d.scalar(QStringLiteral("SELECT MIN(JahiziehId) FROM Jahizieh "
                                               "WHERE AroosNationalCode = ? AND JahiziehId <> ?"),
                                {nationalCode, exceptId});
    // MIN over no rows still returns one row holding NULL, so "no duplicate" has to be recognised
    // by the null test and not by a missing row.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// originalId 0 inserts a new file; any other value updates that row and returns the same key. On
// an update file.JahiziehId is not used, so a file cannot be renumbered this way.
SaveOutcome save(db::Database &d, const DowryFile &file, qint64 originalId, qint64 generalFolderId, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره جهیزیه"), [&](db::Database &conn) -> qint64 {
        // The unset test must come first, because the folder number is dereferenced in the lookup
        // here and again further down.
        if (!file.FolderId || !folderName(conn, *file.FolderId))
            throw TLib::SaveRefusal(unknownFolderText());
        DowryFile f = file;
        // An existing file is locked before anything is written. The completed state is refused
        // here because closing a file also books its payment, which only complete() does.
        if (originalId != 0) {
            requireOpen(conn, originalId, closedText());
            if (f.JahiziehStateId == kCompletedState)
                throw TLib::SaveRefusal(stateFixedText());
        } else {
            // A new file starts in kNewState whatever state the caller filled in.
            f.JahiziehStateId = kNewState;
        }
        // A bride in the general folder is also entered in OtherPerson, unless her code is there
        // already; an existing row is left as it is. An unset AroosSayyed is written there as 0,
        // while the file itself keeps NULL.
        if (*f.FolderId == generalFolderId && !f.AroosNationalCode.isEmpty() &&
            !conn.scalar(QStringLiteral("SELECT 1 FROM OtherPerson WHERE NationalCode = ?"), {f.AroosNationalCode})
                 .isValid())
            conn.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family, Mobile, Comment, Sayyed) "
                                     "VALUES (?, ?, ?, ?, ?, ?)"),
                      {f.AroosNationalCode, text(f.AroosName), text(f.AroosFamily), text(f.AroosMobile),
                       QStringLiteral("جهیزیه"), f.AroosSayyed == 1 ? 1 : 0});
        // Taken only now, after the state has been settled on the copy; built earlier, the list
        // would carry the caller's state into a new file.
        const QVariantList values = fileValues(f);
        if (originalId != 0) {
            // The separator supplies " = ?" for every column but the last, and the tail adds that
            // one: columns A and B join to "A = ?, B" and end as "A = ?, B = ? WHERE JahiziehId =
            // ?". The key is therefore appended after the values.
            conn.exec(QStringLiteral("UPDATE Jahizieh SET ") + kFileColumns.join(QStringLiteral(" = ?, ")) +
                          QStringLiteral(" = ? WHERE JahiziehId = ?"),
                      QVariantList(values) << originalId);
            return originalId;
        }
        // One "?" for the key and one ", ?" for each column: the 35 columns give 36 placeholders,
        // with the key bound first.
        const QString insert = QStringLiteral("INSERT INTO Jahizieh (JahiziehId, ") +
                               kFileColumns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?") +
                               QStringLiteral(", ?").repeated(kFileColumns.size()) + QStringLiteral(")");
        // A positive number from the caller is inserted exactly as given. Unset, zero or negative
        // numbers fall through to a generated key.
        if (f.JahiziehId && *f.JahiziehId > 0) {
            conn.exec(insert, QVariantList{*f.JahiziehId} << values);
            return *f.JahiziehId;
        }
        // The lambda receives the chosen key and puts it in front of the unchanged values, so the
        // statement is the same in both insert paths.
        return db::insertWithNewKey(conn, QStringLiteral("JahiziehId"), QStringLiteral("Jahizieh"),
                                    [&](qint64 key) { conn.exec(insert, QVariantList{key} << values); });
    });
}

// Starts from a condition that holds for every stored file, so each filter can simply add its own
// " AND ...". With no filter set, all files are listed.
ListQuery search(const Search &filter)
{
    ListQuery q;
    q.keyField = QStringLiteral("JahiziehId");
    // Each flag has three outcomes: 1, 0 and, for NULL or another value, an empty text. Both CASE
    // expressions have their own pair of placeholders for the same two words.
    q.sql = QStringLiteral(
        "SELECT JahiziehId, FolderId, AroosName, AroosFamily, AroosSayyed, "
        "CASE WHEN AroosSayyed = 1 THEN :sayyed WHEN AroosSayyed = 0 THEN :notSayyed ELSE '' END AS AroosSayyedStr, "
        "AroosNationalCode, AroosMobile, SarparastName, SarparastFamily, "
        "CASE WHEN SarparastSayyed = 1 THEN :sayyed2 WHEN SarparastSayyed = 0 THEN :notSayyed2 ELSE '' END "
        "AS SarparastSayyedStr FROM Jahizieh WHERE JahiziehId IS NOT NULL");
    q.params.insert(QStringLiteral(":sayyed"), QStringLiteral("سید"));
    q.params.insert(QStringLiteral(":notSayyed"), QStringLiteral("غیرسید"));
    q.params.insert(QStringLiteral(":sayyed2"), QStringLiteral("سید"));
    q.params.insert(QStringLiteral(":notSayyed2"), QStringLiteral("غیرسید"));
    // A set state is applied even when it is 0; only an unset one leaves the condition out. The
    // folder filter works the same way.
    if (filter.state) {
        q.sql += QStringLiteral(" AND JahiziehStateId = :state");
        q.params.insert(QStringLiteral(":state"), *filter.state);
    }
    if (filter.folderId) {
        q.sql += QStringLiteral(" AND FolderId = :folder");
        q.params.insert(QStringLiteral(":folder"), *filter.folderId);
    }
    // The column name doubles as the placeholder name, so it must be a plain column and may be
    // used once per query. "ali" for AroosName adds " AND AroosName LIKE :AroosName" bound to
    // "%ali%"; an empty value adds nothing. The QString() wrapper makes a real string of the
    // concatenation, which may be a builder type when QStringBuilder is enabled.
    const auto like = [&q](const QString &column, const QString &value) {
        if (value.isEmpty())
            return;
        const QString name = QStringLiteral(":") + column;
        q.sql += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ") + name;
        q.params.insert(name, QString(QStringLiteral("%") + value + QStringLiteral("%")));
    };
    like(QStringLiteral("AroosName"), filter.aroosName);
    like(QStringLiteral("AroosFamily"), filter.aroosFamily);
    like(QStringLiteral("SarparastName"), filter.sarparastName);
    like(QStringLiteral("SarparastFamily"), filter.sarparastFamily);
    like(QStringLiteral("AroosNationalCode"), filter.aroosNationalCode);
    return q;
}

// ---- the view's grids ----

ListQuery pledges(qint64 fileId)
{
    // The LEFT JOINs keep a pledge that names no good; its good and group names are then NULL. The
    // group is reached through the good, so it is NULL whenever the good is. Price 1 and 0 select
    // the two texts, and NULL shows as empty.
    return {QStringLiteral("SELECT p.JahiziehHamyId, h.HamyName, h.HamyFamily, p.Date, p.Amount, "
                           "CASE WHEN p.Price = 1 THEN :cash WHEN p.Price = 0 THEN :goods ELSE '' END AS PriceStr, "
                           "g.KalaGroupName, k.Text AS KalaName, p.Number FROM JahiziehHamy p "
                           "LEFT JOIN Hamy h ON h.HamyId = p.HamyId LEFT JOIN Kala k ON k.Kala_Code = p.Kala_Code "
                           "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code WHERE p.JahiziehId = :file "
                           "ORDER BY p.JahiziehHamyId"),
            {{QStringLiteral(":file"), fileId},
             {QStringLiteral(":cash"), QStringLiteral("نقدی")},
             {QStringLiteral(":goods"), QStringLiteral("غیر نقدی")}},
            QStringLiteral("JahiziehHamyId")};
}

ListQuery transfers(qint64 fileId)
{
    // The group shown is that of the transferred good, not the one the shop is listed under. A
    // transfer whose shop or good is missing still appears.
    return {QStringLiteral("SELECT t.JahiziehHavalehId, s.ShopName, g.KalaGroupName, k.Text AS KalaName, t.Number, "
                           "t.Amount, t.EtebarAmount, t.PayAmount FROM JahiziehHavaleh t "
                           "LEFT JOIN JahiziehShop s ON s.JahiziehShopId = t.JahiziehShopId "
                           "LEFT JOIN Kala k ON k.Kala_Code = t.Kala_Code "
                           "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                           "WHERE t.JahiziehId = :file ORDER BY t.JahiziehHavalehId"),
            {{QStringLiteral(":file"), fileId}},
            QStringLiteral("JahiziehHavalehId")};
}

ListQuery shopLines(qint64 fileId)
{
    // A sale number repeats on each of its lines, so the key joins sale and good: sale 51 with
    // goods 7 and 9 gives '51-7' and '51-9'. For these sales s.ID holds the dowry file's number,
    // and the ShopId condition must stay with it so that IDs of other shops do not match.
    return {QStringLiteral("SELECT CAST(s.SaleNo AS VARCHAR(20)) || '-' || CAST(l.Kala_Code AS VARCHAR(20)) AS RowKey, "
                           "s.SaleNo, g.KalaGroupName, k.Text AS KalaName, l.Number, s.SaleDate, st.SaleStateName, "
                           "l.SumPrice FROM Sale s JOIN SaleDetails l ON l.SaleNo = s.SaleNo "
                           "LEFT JOIN Kala k ON k.Kala_Code = l.Kala_Code "
                           "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                           "LEFT JOIN SaleState st ON st.SaleStateId = s.SaleStateId "
                           "WHERE s.ShopId = 3 AND s.ID = :file AND s.SaleStateId = 4 ORDER BY s.SaleNo, l.RowNo"),
            {{QStringLiteral(":file"), fileId}},
            QStringLiteral("RowKey")};
}

ListQuery received(qint64 fileId)
{
    // Joins the file's transfers and its shop sale lines into one list. The prefixes keep the keys
    // of the two halves apart: transfer 15 is 'H15', good 7 of sale 15 is 'S15-7'. UNION matches
    // columns by position and takes the names from the first half, so a new column has to go into
    // both at the same place. Folder and national code come from the file in the first half but
    // from the sale in the second.
    return {QStringLiteral(
                "SELECT 'H' || CAST(t.JahiziehHavalehId AS VARCHAR(20)) AS RowKey, s.ShopName, t.Date, t.Kala_Code, "
                "k.Text AS KalaName, g.KalaGroupName, t.Number, t.Amount, j.FolderId, j.AroosNationalCode AS "
                "NationalCode FROM JahiziehHavaleh t JOIN Jahizieh j ON j.JahiziehId = t.JahiziehId "
                "LEFT JOIN JahiziehShop s ON s.JahiziehShopId = t.JahiziehShopId "
                "LEFT JOIN Kala k ON k.Kala_Code = t.Kala_Code "
                "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code WHERE t.JahiziehId = :file "
                "UNION ALL "
                "SELECT 'S' || CAST(sa.SaleNo AS VARCHAR(20)) || '-' || CAST(l.Kala_Code AS VARCHAR(20)), "
                "CAST(:charity AS VARCHAR(50)), sa.SaleDate, l.Kala_Code, k.Text, g.KalaGroupName, l.Number, "
                "l.SumPrice, sa.FolderId, sa.NationalCode FROM Sale sa JOIN SaleDetails l ON l.SaleNo = sa.SaleNo "
                "LEFT JOIN Kala k ON k.Kala_Code = l.Kala_Code "
                "LEFT JOIN KalaGroup g ON g.KalaGroup_Code = k.KalaGroup_Code "
                "WHERE sa.ShopId = 3 AND sa.ID = :file2 AND sa.SaleStateId = 4"),
            {{QStringLiteral(":file"), fileId},
             {QStringLiteral(":file2"), fileId},
             {QStringLiteral(":charity"), QStringLiteral("فروشگاه خیریه")}},
            QStringLiteral("RowKey")};
}

// ---- the view's writes ----

SaveOutcome setState(db::Database &d, qint64 fileId, qint64 state, const QObject *form)
{
    // Moves a file between open states only. The test for completion sits in the UPDATE itself, so
    // no other workstation can complete the file between a check and the write. A completed file
    // and a missing one both match no row and get the same refusal.
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) {
        if (state == kCompletedState)
            throw TLib::SaveRefusal(stateFixedText());
        if (conn.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = ? "
                                     "WHERE JahiziehId = ? AND JahiziehStateId <> 4"),
                      {state, fileId})
                .numRowsAffected() < 1)
            throw TLib::SaveRefusal(stateFixedText());
        return fileId;
    });
}

// Returns the key that bookFixed() gives, not the file's number, and 0 when there was nothing to
// book.
SaveOutcome complete(db::Database &d, qint64 fileId, qint64 generalFolderId, const QObject *form)
{
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) -> qint64 {
        // The state first: a second workstation completing the same file waits here and then
        // finds it completed.
        if (conn.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = 4 "
                                     "WHERE JahiziehId = ? AND JahiziehStateId <> 4"),
                      {fileId})
                .numRowsAffected() < 1)
            throw TLib::SaveRefusal(stateFixedText());
        // The LEFT JOIN still gives a row when the folder is missing, with MainPersonId NULL. The
        // UPDATE above has just matched this file, so a row is expected from next().
        QSqlQuery file = conn.exec(QStringLiteral("SELECT j.FolderId, j.AroosNationalCode, f.MainPersonId "
                                                  "FROM Jahizieh j LEFT JOIN Folder f ON f.FolderId = j.FolderId "
                                                  "WHERE j.JahiziehId = ?"),
                                   {fileId});
        file.next();
        const qint64 folderId = file.value(0).toLongLong();
        // Only a file in the general folder passes the bride's code to the booking; for other
        // folders it stays empty. find() follows the same rule for saleNationalCode.
        const QString code = folderId == generalFolderId ? file.value(1).toString() : QString();
        const QVariant main = file.value(2);
        // The sign is turned so that negative ledger amounts give a positive payment: -300 and
        // -200 become 500. Without any debit row SUM gives NULL, not 0.
        const QVariant debits = conn.scalar(QStringLiteral("SELECT SUM(Amount) * -1 FROM JahiziehAcc "
                                                           "WHERE JahiziehId = ? AND BedOrBes = 1"),
                                            {fileId});
        // No debits means nothing to book, so this leaves normally and the file counts as
        // completed. It comes before the main person check, so such a file can be completed
        // without a main person.
        if (debits.isNull() || !debits.isValid())
            return 0;
        // The state has already been changed above, so this must leave by throwing: the
        // transaction then takes the change back. A plain return would leave the file closed with
        // no payment booked.
        if (main.isNull() || !main.isValid())
            throw TLib::SaveRefusal(noMainPersonText());
        return money::DirectPaymentData::bookFixed(
            conn, money::DirectPaymentData::FixedKind::DowryCompletion, folderId, debits.toLongLong(),
            QStringLiteral("  تحویل جهیزیه  ") + QString::number(fileId), QString(), code);
    });
}

// The order matters: lock the file, read the balance, delete the pledge and its ledger rows, then
// check coverage against the earlier balance. Read after the deletes, `before` would already lack
// the pledge.
SaveOutcome removePledge(db::Database &d, qint64 fileId, qint64 pledgeId, const QObject *form)
{
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) {
        requireOpen(conn, fileId, closedText());
        const qint64 before = DowryLedger::balance(conn, fileId);
        // The file number in the condition keeps a pledge of another file from being deleted under
        // this file's lock; goneFromFile() then sorts out why nothing matched.
        if (!deleteListedRow(conn,
                             QStringLiteral("DELETE FROM JahiziehHamy WHERE JahiziehHamyId = ? AND JahiziehId = ?"),
                             {pledgeId, fileId}))
            return goneFromFile(conn, QStringLiteral("JahiziehHamy"), QStringLiteral("JahiziehHamyId"), pledgeId);
        // Ledger rows point to their source by table name and id. They have to go together with
        // the pledge, or the balance would go on counting it.
        conn.exec(QStringLiteral("DELETE FROM JahiziehAcc WHERE JahiziehId = ? AND TableName = 'JahiziehHamy' "
                                 "AND TableID = ?"),
                  {fileId, pledgeId});
        DowryLedger::requireCovered(conn, fileId, before);
        return pledgeId;
    });
}

// Same lock and same pair of deletes as removePledge(), but no balance is read or checked. The
// ledger rows must go too, since complete() adds up whatever debits remain for the file.
SaveOutcome removeTransfer(db::Database &d, qint64 fileId, qint64 transferId, const QObject *form)
{
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) {
        requireOpen(conn, fileId, closedText());
        if (!deleteListedRow(
                conn, QStringLiteral("DELETE FROM JahiziehHavaleh WHERE JahiziehHavalehId = ? AND JahiziehId = ?"),
                {transferId, fileId}))
            return goneFromFile(conn, QStringLiteral("JahiziehHavaleh"), QStringLiteral("JahiziehHavalehId"),
                                transferId);
        conn.exec(QStringLiteral("DELETE FROM JahiziehAcc WHERE JahiziehId = ? AND TableName = 'JahiziehHavaleh' "
                                 "AND TableID = ?"),
                  {fileId, transferId});
        return transferId;
    });
}

// Removes only rows that stand on their own in the ledger. A row booked for a pledge or a transfer
// goes through removePledge() or removeTransfer(), which delete the source along with it.
SaveOutcome removeLedgerRow(db::Database &d, qint64 fileId, qint64 accId, const QObject *form)
{
    return saveInTransaction(d, form, QString(), [&](db::Database &conn) {
        requireOpen(conn, fileId, closedText());
        QSqlQuery row =
            conn.exec(QStringLiteral("SELECT TableName FROM JahiziehAcc WHERE JahiziehAccId = ? AND JahiziehId = ?"),
                      {accId, fileId});
        if (!row.next())
            return goneFromFile(conn, QStringLiteral("JahiziehAcc"), QStringLiteral("JahiziehAccId"), accId);
        // NULL, empty and all-space table names count alike as having no source row.
        if (!row.value(0).toString().trimmed().isEmpty())
            throw TLib::SaveRefusal(bookedElsewhereText());
        const qint64 before = DowryLedger::balance(conn, fileId);
        // The key alone is enough here, because the SELECT above has confirmed that the row
        // belongs to this file. If nothing is deleted the balance is unchanged and the coverage
        // check is not needed.
        if (!deleteListedRow(conn, QStringLiteral("DELETE FROM JahiziehAcc WHERE JahiziehAccId = ?"), {accId}))
            return qint64(0);
        DowryLedger::requireCovered(conn, fileId, before);
        return accId;
    });
}

// ---- the lookup ----

std::optional<Found> find(db::Database &d, qint64 fileId, qint64 generalFolderId)
{
    // The inner JOIN means that a file whose state is unset or has no JahiziehState row is
    // reported as not found.
    QSqlQuery q = d.exec(QStringLiteral("SELECT j.JahiziehId, j.FolderId, j.AroosName, j.AroosFamily, "
                                        "j.AroosNationalCode, s.JahiziehStateName FROM Jahizieh j "
                                        "JOIN JahiziehState s ON s.JahiziehStateId = j.JahiziehStateId "
                                        "WHERE j.JahiziehId = ?"),
                         {fileId});
    if (!q.next())
        return std::nullopt;
    Found f;
    f.JahiziehId = q.value(0).toLongLong();
    // A NULL folder becomes 0 here, unlike in read(), where it stays unset.
    f.FolderId = q.value(1).toLongLong();
    f.bride = q.value(2).toString() + QLatin1Char(' ') + q.value(3).toString();
    f.AroosNationalCode = q.value(4).toString();
    f.stateName = q.value(5).toString();
    // With general folder 1, a file in folder 1 gets the bride's code here, while a file in folder
    // 20 leaves saleNationalCode as Found initialises it.
    if (f.FolderId == generalFolderId)
        f.saleNationalCode = f.AroosNationalCode;
    return f;
}

} // namespace goods::DowryData
