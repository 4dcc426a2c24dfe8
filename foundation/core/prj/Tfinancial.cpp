/*
 * Builds key-and-text lists for the money screens and posts goods issues to the outside accounting
 * program. Queries run on one of two connections: SQLConn() for the program's own tables, and the
 * accounting link through parsianQuery. The warehouse switch decides which of them kalaGroupRows
 * and kalaRows read. Posting checks the ledger codes in the program's database first, then writes
 * the invoice and document on the link inside one LinkTransaction. The catalogue copy runs the
 * other way, from the link into the program's tables, and is started by kalaGroupRows while the
 * switch is on.
 */
#include "foundation/core/prj/Tfinancial.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Rows.h"
#include "platform/db/TextOrder.h"
#include "platform/db/Transaction.h"

#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace foundation {

namespace {

// Asked on each call rather than kept here, so a changed setting takes effect at the next list.
bool warehouseOn()
{
    return accountingLink().ParsianAnbarActive;
}

// The link's counterpart of lookupRows: sql must select the key first and the shown text second.
// Link errors pass through to the caller.
QList<LookupItem> linkRows(const QString &sql, const QVariantList &binds = {})
{
    QSqlQuery q = TPrjLib::parsianQuery(sql, binds);
    QList<LookupItem> rows;
    while (q.next())
        rows.append({q.value(0), q.value(1).toString()});
    return rows;
}

} // namespace

QList<LookupItem> Tfinancial::hesabRows()
{
    return lookupRows(QStringLiteral("SELECT HesabId, Text FROM Hesab ORDER BY HesabId"));
}

QList<LookupItem> Tfinancial::jahiziehShopRows()
{
    return lookupRows(
        QStringLiteral("SELECT JahiziehShopId, ShopName FROM JahiziehShop ORDER BY ShopName COLLATE persian"));
}

QList<LookupItem> Tfinancial::kalaGroupRows()
{
    if (!warehouseOn())
        return lookupRows(
            QStringLiteral("SELECT KalaGroup_Code, KalaGroupName FROM KalaGroup ORDER BY KalaGroup_Code"));
    // Copying first means that a group picked from this list also has a row in the program's
    // KalaGroup. It also means that filling the combo writes to the program's database, and that
    // an error in the copy leaves no list.
    SyncKalaGroupANDKalaWithParsian();
    return linkRows(QStringLiteral("SELECT Code, CName FROM tbl_GoodsGroup ORDER BY Code"));
}

QList<LookupItem> Tfinancial::kalaRows(const QString &kalaGroupCode)
{
    // Blank and invalid codes part ways here: "" or spaces list every goods, "12" lists group 12,
    // and "abc" returns no rows instead of falling back to all.
    const bool all = kalaGroupCode.trimmed().isEmpty();
    const std::optional<qlonglong> group = idOf(kalaGroupCode);
    if (!all && !group)
        return {};
    // Dereferencing group is valid because the return above leaves it empty only when all is true.
    // The binds must match the optional WHERE in both statements below.
    const QVariantList binds = all ? QVariantList() : QVariantList{*group};
    if (warehouseOn()) {
        // The outside server orders by its own collation: put in Persian order here.
        QList<LookupItem> rows =
            linkRows(QStringLiteral("SELECT Code, CName FROM tbl_Goods") +
                         (all ? QString() : QStringLiteral(" WHERE GroupCode = ?")) + QStringLiteral(" ORDER BY Code"),
                     binds);
        // Stable, so goods with equal names keep the Code order that the query gave them.
        std::stable_sort(rows.begin(), rows.end(),
                         [](const LookupItem &a, const LookupItem &b) { return db::compareText(a.text, b.text) < 0; });
        return rows;
    }
    return lookupRows(QStringLiteral("SELECT Kala_Code, Text FROM Kala") +
                          (all ? QString() : QStringLiteral(" WHERE KalaGroup_Code = ?")) +
                          QStringLiteral(" ORDER BY Text COLLATE persian"),
                      binds);
}

QList<LookupItem> Tfinancial::catalogueGroupRows()
{
    return lookupRows(
        QStringLiteral("SELECT KalaGroup_Code, KalaGroupName FROM KalaGroup ORDER BY KalaGroupName COLLATE persian"));
}

QList<LookupItem> Tfinancial::catalogueKalaRows(const QString &kalaGroupCode)
{
    // Unlike kalaRows, an empty code gives no rows here, since idOf finds no number in it.
    const std::optional<qlonglong> group = idOf(kalaGroupCode);
    if (!group)
        return {};
    return lookupRows(
        QStringLiteral("SELECT Kala_Code, Text FROM Kala WHERE KalaGroup_Code = ? ORDER BY Text COLLATE persian"),
        {*group});
}

QList<LookupItem> Tfinancial::khadamatTypeRows(const QString &khadamatGroupId, std::optional<bool> cash)
{
    const std::optional<qlonglong> group = idOf(khadamatGroupId);
    if (!group)
        return {};
    QString sql =
        QStringLiteral("SELECT KhadamatTypeId, Text FROM KhadamatType WHERE Active = 1 AND KhadamatGroupID = ?");
    QVariantList binds{*group};
    // Three cases: unset adds no condition, true asks for Cash = 1 and false for Cash = 0. Test
    // the optional itself, not its value, or false would be taken for unset. The bind is appended
    // after the group's to match the order of the placeholders.
    if (cash) {
        sql += QStringLiteral(" AND Cash = ?");
        binds << (*cash ? 1 : 0);
    }
    return lookupRows(sql + QStringLiteral(" ORDER BY Text COLLATE persian"), binds);
}

// The join yields one row per matching service type, and GROUP BY folds them into one per group: a
// group with three active cash types appears once. A paymentType of 1 binds 1; 0, 2 or any other
// value binds 0.
QList<LookupItem> Tfinancial::khadamatGroupRows(int paymentType)
{
    return lookupRows(
        QStringLiteral("SELECT g.KhadamatGroupID, g.KhadamatGroup FROM KhadamatType t "
                       "JOIN KhadamatGroup g ON g.KhadamatGroupID = t.KhadamatGroupID "
                       "WHERE g.Active = 1 AND t.Active = 1 AND t.Cash = ? "
                       "GROUP BY g.KhadamatGroupID, g.KhadamatGroup ORDER BY g.KhadamatGroup COLLATE persian"),
        {paymentType == 1 ? 1 : 0});
}

// Active is not tested, so a type that khadamatTypeRows no longer lists still resolves to its
// group, for example in an old record.
QString Tfinancial::KhadamatTypeIDToKhadamatGroupID(const QString &khadamatTypeId)
{
    return idLookup(QStringLiteral("SELECT KhadamatGroupID FROM KhadamatType WHERE KhadamatTypeId = ?"),
                    khadamatTypeId);
}

QString Tfinancial::KalaIDToKalagroupID(const QString &kalaCode)
{
    return idLookup(QStringLiteral("SELECT KalaGroup_Code FROM Kala WHERE Kala_Code = ?"), kalaCode);
}

// idLookup answers an empty text for a bad code, a missing row or a NULL price, and toLongLong
// turns that into 0. A caller cannot tell these cases from a real price of 0.
qint64 Tfinancial::GetKalaPrice(const QString &kalaCode)
{
    return idLookup(QStringLiteral("SELECT Price FROM Kala WHERE Kala_Code = ?"), kalaCode).toLongLong();
}

double Tfinancial::ParsianKalaPrice(const QString &kalaCode)
{
    return double(GetKalaPrice(kalaCode));
}

const QString Tfinancial::MsgSanadNoLedger =
    QStringLiteral("کالای وارد شده معتبر نیست ، امکان ثبت در حسابداری وجود ندارد");
const QString Tfinancial::MsgSanadFailed =
    QStringLiteral("ذخیره در دیتابیس پارسیان انجام نشد با پشتیبانی سیستم تماس بگیرید.");

namespace {

struct LedgerCodes
{
    QVariant kol, moien, tafsily;
    // Only Kol decides: NULL, no row and 0 all count as not given. Moien and Tafsily may be empty
    // and are passed on as read.
    bool given() const { return !kol.isNull() && kol.isValid() && kol.toLongLong() != 0; }
};

// Reads from the program's own database, not the link. sql must select Kol, Moien and Tafsily in
// that order; with no row all three stay invalid, so given() is false.
LedgerCodes ledgerOf(const QString &sql, const QVariant &key)
{
    QSqlQuery q = SQLConn().exec(sql, {key});
    if (!q.next())
        return {};
    return {q.isNull(0) ? QVariant() : q.value(0), q.value(1), q.value(2)};
}

// The link's own transaction: SQL Server through the driver, the SQLite stand-in taking its
// write lock at the start so the number reads below hold until the commit.
class LinkTransaction
{
public:
    // Takes the link as it stands and does not connect by itself, so CheckParsianConn has to run
    // before one is constructed. A transaction that cannot start throws, and the caller writes
    // nothing.
    LinkTransaction() : m_link(TPrjLib::ParsianCon()), m_sqlite(m_link.driverName() == QLatin1String("QSQLITE"))
    {
        if (m_sqlite)
            TPrjLib::parsianQuery(QStringLiteral("BEGIN IMMEDIATE"));
        else if (!m_link.transaction())
            throw db::DbError(db::ErrorKind::Other, QString(), m_link.lastError().text());
    }
    ~LinkTransaction()
    {
        if (m_done)
            return;
        // Runs directly on the connection, not through parsianQuery, which throws on failure: an
        // exception leaving a destructor during unwinding would end the program.
        if (m_sqlite)
            QSqlQuery(m_link).exec(QStringLiteral("ROLLBACK"));
        else
            m_link.rollback();
    }
    void commit()
    {
        if (m_sqlite)
            TPrjLib::parsianQuery(QStringLiteral("COMMIT"));
        else if (!m_link.commit())
            throw db::DbError(db::ErrorKind::Other, QString(), m_link.lastError().text());
        // Set only once the commit has succeeded; a commit that throws leaves it false, so the
        // destructor still rolls back.
        m_done = true;
    }
    // Locks what a number read sees until the commit (SQL Server).
    QString lockHint() const { return m_sqlite ? QString() : QStringLiteral(" WITH (UPDLOCK, HOLDLOCK)"); }

private:
    // Must stay declared before m_sqlite: members are initialised in declaration order, and
    // m_sqlite is worked out from this connection's driver.
    QSqlDatabase m_link;
    bool m_sqlite;
    bool m_done = false;
};

// MAX over no rows still returns one row, holding NULL, which counts as 0, so the first number is
// 1; a greatest number of 41 gives 42. Call it inside a LinkTransaction with the lock hint in sql,
// or two postings could both read 41 and both take 42.
qint64 nextNumber(const QString &sql)
{
    QSqlQuery q = TPrjLib::parsianQuery(sql);
    return (q.next() && !q.isNull(0) ? q.value(0).toLongLong() : 0) + 1;
}

} // namespace

SanadOutcome Tfinancial::ParsianCreateSanad(const QString &kalaCode, qint64 unitPrice, qint64 count, qint64 hesabId,
                                            std::optional<qint64> lineTotal)
{
    SanadOutcome out;
    try {
        const std::optional<qlonglong> code = idOf(kalaCode);
        const LedgerCodes goods =
            code ? ledgerOf(QStringLiteral("SELECT Kol, Moien, Tafsily FROM Kala WHERE Kala_Code = ?"), *code)
                 : LedgerCodes{};
        const LedgerCodes account =
            ledgerOf(QStringLiteral("SELECT Kol, Moien, Tafsily FROM Hesab WHERE HesabId = ?"), hesabId);
        // Checked before the link is touched, so this outcome needs no rollback. Past this point
        // code surely holds a value, because goods can only be given when it did.
        if (!goods.given() || !account.given()) {
            out.result = SanadOutcome::NoLedger;
            message(MsgSanadNoLedger);
            return out;
        }
        // past the widest amount the product would wrap and post a wrong total
        const qint64 total = lineTotal ? *lineTotal : ValueGuard::mulMoney(unitPrice, count);
        // Read once, so that the invoice and both document rows carry the same date even when
        // midnight passes during the posting.
        const QString today = todayDate().ShamsiToday;
        CheckParsianConn();
        LinkTransaction tx;
        // The hint has to stand between the table name and WHERE. Numbers are counted within
        // FactorKind 1 only, which is why the later UPDATE also names the kind.
        out.factorNum = nextNumber(QStringLiteral("SELECT MAX(Factor_Num) FROM tbl_Factor") + tx.lockHint() +
                                   QStringLiteral(" WHERE FactorKind = 1"));
        // Sanad_Num starts as NULL because the document's number is not taken yet. I/O is 2, the
        // value ParsianKalaRemain subtracts, so this row lowers the stock by count. Price holds
        // the unit price while Bed holds the total: 3 pieces at 33333 with 100000 paid store 33333
        // and 100000.
        parsianQuery(
            QStringLiteral(
                "INSERT INTO tbl_Factor (Factor_Num, Factor_Date, TitleCode, [I/O], FactorKind, [Number], [Sanad_Num], "
                "[Acc_K], [Acc_M], [Acc_T], [Taraf_K], [Taraf_M], [Taraf_T], [Dealer_K], [Dealer_M], [Dealer_T], "
                "[DealerPercent], [Driver_K], [Driver_M], [Driver_T], [TruckNum], [StrhCode], [StrhCodeDest], "
                "GoodsCode, Tedad, Price, [Pocket], [Discont], [FactorComment], [GoodsComment], [F1], [F2], [F3], "
                "[F4], [F5], [F6], [F7], [F8], [F9], [F10], [IsHesab], [Remain], [Bed], [SarResid_Date], "
                "[ConsumFkCode], [GoodsDiscont]) VALUES (?, ?, 1, 2, 1, 0, NULL, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 1, 1, ?, ?, ?, 0, 0, '', '', '', '', '', '', '', '', '', '', '', '', 0, NULL, ?, '', 0, "
                "NULL)"),
            {out.factorNum, today, goods.kol, goods.moien, goods.tafsily, *code, count, unitPrice, total});
        out.sanadNum = nextNumber(QStringLiteral("SELECT MAX(Sanad_Num) FROM tbl_Document") + tx.lockHint());
        const QString comment = QStringLiteral(" فاکتور فروش ") + QString::number(out.factorNum);
        const QString document = QStringLiteral(
            "INSERT INTO tbl_Document ([Sanad_Num], [SanadDate], [KolCode], [MoeenCode], [TafsiliCode], [Comment], "
            "[Bed], [Bes], [IsNote], [Factor_Num], [Remain], [Tick], [SanadComment], [ChkNum], [IsRecPayChk], "
            "[CostCenterCode]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, 0, NULL, NULL, NULL, 0)");
        // The two rows balance: the goods' ledger codes get total in Bes, the account's get the
        // same total in Bed. With a total of 100000 they are 0/100000 and 100000/0, so a change to
        // one amount must be made to both.
        parsianQuery(document, {out.sanadNum, today, goods.kol, goods.moien, goods.tafsily, comment, 0, total, 10});
        parsianQuery(document,
                     {out.sanadNum, today, account.kol, account.moien, account.tafsily, comment, total, 0, 0});
        // Links the invoice to its document. The IS NULL test keeps the update away from an
        // invoice that already has a document number.
        parsianQuery(QStringLiteral("UPDATE tbl_Factor SET Sanad_Num = ? WHERE Factor_Num = ? AND FactorKind = 1 "
                                    "AND Sanad_Num IS NULL"),
                     {out.sanadNum, out.factorNum});
        tx.commit();
        out.result = SanadOutcome::Posted;
    } catch (const std::exception &e) {
        // The transaction object is already destroyed here, so the rollback comes before the
        // messages and no lock is held while a message box waits. Replacing out also clears
        // numbers taken before the failure, since they were never committed.
        out = SanadOutcome{SanadOutcome::Failed, QString::fromUtf8(e.what()), 0, 0};
        if (const auto *dbError = dynamic_cast<const db::DbError *>(&e))
            out.error = dbError->text();
        message(out.error);
        message(MsgSanadFailed);
    }
    return out;
}

double Tfinancial::ParsianKalaRemain(const QString &kalaCode)
{
    const std::optional<qlonglong> code = idOf(kalaCode);
    if (!code)
        return 0;
    // Each COALESCE turns the NULL sum of goods without movements into 0. Receipts of 10 and 5 and
    // an issue of 4 give 11; issues beyond the receipts give a negative stock.
    QSqlQuery q = parsianQuery(QStringLiteral("SELECT COALESCE(SUM(CASE WHEN [I/O] = 1 THEN Tedad ELSE 0 END), 0) - "
                                              "COALESCE(SUM(CASE WHEN [I/O] = 2 THEN Tedad ELSE 0 END), 0) "
                                              "FROM tbl_Factor WHERE GoodsCode = ?"),
                               {*code});
    return q.next() ? q.value(0).toDouble() : 0;
}

void Tfinancial::SyncKalaGroupANDKalaWithParsian()
{
    // Read the outside catalogue first: the program's transaction is not held open while the
    // link answers.
    struct Goods
    {
        QVariant code, name, group, active;
    };
    QList<LookupItem> groups = linkRows(QStringLiteral("SELECT Code, CName FROM tbl_GoodsGroup ORDER BY Code"));
    QList<Goods> goods;
    {
        // The inner block ends this query before the program's transaction begins.
        QSqlQuery q =
            parsianQuery(QStringLiteral("SELECT Code, CName, GroupCode, IsActive FROM tbl_Goods ORDER BY Code"));
        while (q.next())
            goods.append({q.value(0), q.value(1), q.value(2), q.value(3)});
    }
    db::Database &d = SQLConn();
    db::Transaction tx(d);
    // The present keys are loaded once, so each outside row is checked in memory without a query
    // of its own.
    QSet<qlonglong> haveGroups, haveGoods;
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT KalaGroup_Code FROM KalaGroup")); q.next();)
        haveGroups.insert(q.value(0).toLongLong());
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT Kala_Code FROM Kala")); q.next();)
        haveGoods.insert(q.value(0).toLongLong());
    // Many rows per statement: a first copy brings the whole outside catalogue.
    db::BatchInsert newGroups(d, QStringLiteral("KalaGroup"),
                              {QStringLiteral("KalaGroup_Code"), QStringLiteral("KalaGroupName"),
                               QStringLiteral("Active"), QStringLiteral("CreateInfo"), QStringLiteral("EditInfo")});
    db::BatchInsert newGoods(d, QStringLiteral("Kala"),
                             {QStringLiteral("Kala_Code"), QStringLiteral("Text"), QStringLiteral("KalaGroup_Code"),
                              QStringLiteral("Active"), QStringLiteral("CreateInfo"), QStringLiteral("EditInfo")},
                             &newGroups);
    const QString groupStamp = QStringLiteral("Sync"), goodsStamp = QStringLiteral("sync");
    for (const LookupItem &g : groups) {
        if (g.key.isNull() || haveGroups.contains(g.key.toLongLong()))
            continue;
        // Remembering the key also skips a code that the outside list repeats, which would
        // otherwise be inserted twice.
        haveGroups.insert(g.key.toLongLong());
        newGroups.add({g.key.toLongLong(), g.text.left(100), 1, groupStamp, groupStamp});
    }
    for (const Goods &k : goods) {
        if (k.code.isNull() || haveGoods.contains(k.code.toLongLong()))
            continue;
        haveGoods.insert(k.code.toLongLong());
        // Names are cut to 50 characters here and to 100 for groups. A NULL group or active flag
        // stays NULL rather than becoming 0.
        newGoods.add({k.code.toLongLong(), k.name.toString().left(50),
                      k.group.isNull() ? QVariant() : QVariant(k.group.toLongLong()),
                      k.active.isNull() ? QVariant() : QVariant(k.active.toBool() ? 1 : 0), goodsStamp, goodsStamp});
    }
    // Groups are written before goods, so that a new goods row finds its new group in place. Both
    // flushes must come before the commit, or rows still waiting in a batch would miss the
    // transaction.
    newGroups.flush();
    newGoods.flush();
    tx.commit();
}

} // namespace foundation
