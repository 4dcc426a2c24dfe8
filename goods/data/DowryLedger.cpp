/*
 * Keeps a dowry file's account as signed rows whose sum is the balance, and stores the pledges,
 * transfers, typed credits and sale discounts that change it. The save functions open a
 * transaction, lock the dowry file, read the balance, store the source row and then bring its
 * ledger row in line through write(). Debits are checked against the balance before they are
 * written, while lowered or moved credits are checked afterwards with requireCovered(). The sale
 * functions run in the caller's transaction instead and throw Refusal, not TLib::SaveRefusal.
 * Balances used for a decision must be read after lockOpen(), otherwise another workstation could
 * change them in between.
 */
#include "goods/data/DowryLedger.h"

#include "foundation/core/data/ValueGuard.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "goods/data/DowryData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QSqlQuery>

namespace goods::DowryLedger {

namespace {

// Binds a missing number as a typed NULL, so that "no supporter" or "no goods" is not stored as 0.
QVariant orNull(const std::optional<qint64> &v)
{
    return v ? QVariant(*v) : QVariant(QMetaType::fromType<qlonglong>());
}

// The reverse of orNull(): NULL comes back as none, and a stored 0 stays a number.
std::optional<qint64> numberAt(const QSqlQuery &q, int column)
{
    const QVariant v = q.value(column);
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

// The Year column follows the day of writing, not the entry's Date: a row dated last year but
// saved today gets this year.
int currentYear()
{
    return todayDate().ShamsiYear.toInt();
}

// For the saves run by saveInTransaction. A file that no longer exists gets the closed text too,
// since lockOpen() does not tell the two cases apart.
void requireOpen(db::Database &d, qint64 fileId)
{
    if (!lockOpen(d, fileId))
        throw TLib::SaveRefusal(DowryData::closedText());
}

// A pledge's or transfer's row; a typed number that names no row is added under that number.
qint64 upsert(db::Database &d, const QString &table, const QString &key, const QStringList &columns,
              const QVariantList &values, std::optional<qint64> id)
{
    return writeRow(d, table, key, columns, values, id, MissingKey::KeepGiven);
}

} // namespace

QString pledgeTitle()
{
    return QStringLiteral("اعتبار حامی جهیزیه");
}
QString transferTitle()
{
    return QStringLiteral("تحویل حواله خارجی");
}
QString creditTitle()
{
    return QStringLiteral("اعتبار تحویل جهیزیه");
}
// The trailing space is part of the title stored in the ledger; trimming it would make new rows
// differ from those already stored.
QString saleTitle()
{
    return QStringLiteral("ثبت تخفیف از اعتبار ");
}
QString overCreditText()
{
    return QStringLiteral("اعتبار وارد شده نمی تواند از اعتبار کل بیشتر باشد");
}
QString noCreditText()
{
    return QStringLiteral("اعتباری وجود ندارد");
}
QString aboveBalanceText()
{
    return QStringLiteral("اعتبار درخواستی بیشتر از اعتبار موجود است");
}
QString goodsCountText()
{
    return QStringLiteral("برای حمایت غیر نقدی کالا و تعداد (دست کم یک) لازم است");
}
QString belowSpentText()
{
    return QStringLiteral("اعتبار این جهیزیه کمتر از مبلغی می شود که از آن برداشت شده است");
}
QString notHandTypedText()
{
    return QStringLiteral("این ردیف از حامی، حواله یا فروشگاه ثبت شده است و اینجا ویرایش نمی شود.");
}

// Debits are stored negative and shown positive: Amount -500 with BedOrBes 1 gives BedAmount 500
// and BesAmount 0. Any other BedOrBes, NULL included, is shown as a credit.
ListQuery rows(qint64 fileId)
{
    return {QStringLiteral("SELECT JahiziehAccId, Date, Title, Cmnt, Amount, "
                           "CASE WHEN BedOrBes = 1 THEN -Amount ELSE 0 END AS BedAmount, "
                           "CASE WHEN BedOrBes = 1 THEN 0 ELSE Amount END AS BesAmount, "
                           "CASE WHEN BedOrBes = 1 THEN :bed ELSE :bes END AS BedOrBesStr, TableName "
                           "FROM JahiziehAcc WHERE JahiziehId = :file ORDER BY JahiziehAccId"),
            {{QStringLiteral(":file"), fileId},
             {QStringLiteral(":bed"), QStringLiteral("بدهکار")},
             {QStringLiteral(":bes"), QStringLiteral("بستانکار")}},
            QStringLiteral("JahiziehAccId")};
}

// SUM over no rows is NULL, which keeps an account never used apart from one that is spent: rows
// of 500 and -500 give 0, no rows give none. check() relies on this to choose between NoCredit and
// AboveBalance.
std::optional<qint64> balanceIfAny(db::Database &d, qint64 fileId)
{
    const QVariant v = d.scalar(QStringLiteral("SELECT SUM(Amount) FROM JahiziehAcc WHERE JahiziehId = ?"), {fileId});
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toLongLong();
}

qint64 balance(db::Database &d, qint64 fileId)
{
    return balanceIfAny(d, fileId).value_or(0);
}

// Setting the state to itself changes no data but makes the database take the row's write lock and
// test the state in one statement. A separate SELECT would leave a gap in which the file could be
// completed. A NULL state fails the <> test as well, so such a file counts as closed.
bool lockOpen(db::Database &d, qint64 fileId)
{
    return d.exec(QStringLiteral("UPDATE Jahizieh SET JahiziehStateId = JahiziehStateId "
                                 "WHERE JahiziehId = ? AND JahiziehStateId <> ?"),
                  {fileId, DowryData::kCompletedState})
               .numRowsAffected() > 0;
}

// Call it after the write, with a balance read under the lock before it. Both conditions are
// needed: 200 falling to -100 is refused, but an account already at -300 may be raised to -100,
// which a plain test for below zero would block.
void requireCovered(db::Database &d, qint64 fileId, qint64 balanceBefore)
{
    const qint64 after = balance(d, fileId);
    if (after < 0 && after < balanceBefore)
        throw TLib::SaveRefusal(belowSpentText());
}

namespace {

// A new row with every column of the entry.
qint64 append(db::Database &d, qint64 fileId, const Entry &e)
{
    // One stamp serves CreateInfo and EditInfo, so both are equal on a new row; later rewrites
    // touch EditInfo alone.
    const QString stamp = TLib::UserInfo();
    return db::insertWithNewKey(d, QStringLiteral("JahiziehAccId"), QStringLiteral("JahiziehAcc"), [&](qint64 key) {
        // A row without a TableName gets a NULL TableID, so the 0 default of Entry is not stored
        // as if it were a source's key.
        d.exec(QStringLiteral("INSERT INTO JahiziehAcc (JahiziehAccId, JahiziehId, Title, Date, Amount, BedOrBes, "
                              "Cmnt, Year, CreateInfo, EditInfo, TableID, TableName) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {key, fileId, e.Title, e.Date, e.Amount, e.debit ? 1 : 0,
                e.Cmnt.isNull() ? QVariant(QMetaType::fromType<QString>()) : QVariant(e.Cmnt), currentYear(), stamp,
                stamp, e.TableName.isEmpty() ? QVariant(QMetaType::fromType<qlonglong>()) : QVariant(e.TableID),
                e.TableName.isEmpty() ? QVariant(QStringLiteral("")) : QVariant(e.TableName)});
    });
}

} // namespace

// Saving the same source twice keeps one row and its key: pledge 12 saved with 500 and then 700
// leaves a single row of 700. An entry without TableName has nothing to be found by and is
// appended.
qint64 write(db::Database &d, qint64 fileId, const Entry &e)
{
    if (!e.TableName.isEmpty()) {
        // MIN yields one value even when nothing matches, then NULL, which is why the result is
        // tested for NULL rather than for a missing row.
        const QVariant found = d.scalar(QStringLiteral("SELECT MIN(JahiziehAccId) FROM JahiziehAcc "
                                                       "WHERE JahiziehId = ? AND TableName = ? AND TableID = ?"),
                                        {fileId, e.TableName, e.TableID});
        if (found.isValid() && !found.isNull()) {
            // Title and CreateInfo stay as first written.
            d.exec(QStringLiteral("UPDATE JahiziehAcc SET Amount = ?, Date = ?, BedOrBes = ?, Year = ?, EditInfo = ?, "
                                  "Cmnt = ? WHERE JahiziehAccId = ?"),
                   {e.Amount, e.Date, e.debit ? 1 : 0, currentYear(), TLib::UserInfo(), e.Cmnt, found.toLongLong()});
            return found.toLongLong();
        }
    }
    return append(d, fileId, e);
}

// ---- pledges ----

std::optional<Pledge> readPledge(db::Database &d, qint64 pledgeId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT JahiziehHamyId, JahiziehId, HamyId, Date, Price, Kala_Code, Number, "
                                        "Amount, Comment FROM JahiziehHamy WHERE JahiziehHamyId = ?"),
                         {pledgeId});
    if (!q.next())
        return std::nullopt;
    Pledge p;
    p.JahiziehHamyId = q.value(0).toLongLong();
    p.JahiziehId = q.value(1).toLongLong();
    p.HamyId = numberAt(q, 2);
    p.Date = q.value(3).toString();
    // Price is the cash flag here; the money value of the pledge is in Amount.
    p.cash = q.value(4).toInt() != 0;
    p.Kala_Code = numberAt(q, 5);
    p.Number = numberAt(q, 6);
    p.Amount = q.value(7).toLongLong();
    p.Comment = q.value(8).toString();
    return p;
}

// The order matters: lock the files, note their balances, store the pledge, move and rewrite its
// credit, then compare the balances. A refusal in the last step has to undo rows already written,
// so it must stay inside the transaction.
SaveOutcome savePledge(db::Database &d, const Pledge &pledge, const QString &cmnt, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره"), [&](db::Database &conn) -> qint64 {
        // the editors take 0 in a money field; less, or past the limit, no screen does
        ValueGuard::amount(pledge.Amount, true);
        Pledge p = pledge;
        // The file the pledge's credit stands on now, when it is moved to another: both files
        // are held, in key order so two workstations moving pledges between them take turns.
        const auto fileOf = [&]() -> std::optional<qint64> {
            // Read afresh at each call, because the stored file can change while this save waits
            // for a lock. None for a new pledge or for a typed number that names no row yet.
            if (!p.JahiziehHamyId)
                return std::nullopt;
            const QVariant v = conn.scalar(
                QStringLiteral("SELECT JahiziehId FROM JahiziehHamy WHERE JahiziehHamyId = ?"), {*p.JahiziehHamyId});
            if (!v.isValid() || v.isNull())
                return std::nullopt;
            return v.toLongLong();
        };
        // Lists each locked file once; the balances in `before` match it by index.
        QList<qint64> held;
        const auto hold = [&](qint64 fileId) {
            if (!held.contains(fileId)) {
                requireOpen(conn, fileId);
                held.append(fileId);
            }
        };
        std::optional<qint64> was = fileOf();
        // Moving a pledge from file 7 to file 3 locks 3 and then 7, and so does a move from 3 to
        // 7, so neither waits for a lock while holding the one the other needs. Without a move
        // both lines name the same file and the second does nothing.
        hold(was ? std::min(*was, p.JahiziehId) : p.JahiziehId);
        hold(was ? std::max(*was, p.JahiziehId) : p.JahiziehId);
        // Moved by another workstation while this one waited: that file is held too.
        for (std::optional<qint64> now = fileOf(); now != was; now = fileOf()) {
            // The loop ends when the stored file equals the one last locked. If file 5 was read
            // first and the pledge was moved to 9 during the wait, 9 is locked, read again and
            // found unchanged.
            was = now;
            if (was)
                hold(*was);
        }
        // Read only now that all the locks are held, so a difference found later comes from this
        // save alone.
        QList<qint64> before;
        for (qint64 fileId : held)
            before.append(balance(conn, fileId));

        // Goods and count are cleared rather than refused, so a pledge switched from goods to cash
        // keeps no leftovers.
        if (p.cash) {
            p.Kala_Code.reset();
            p.Number.reset();
        } else if (!p.Kala_Code || !p.Number || *p.Number < 1 || *p.Number > ValueGuard::MaxCount) {
            // One text covers missing goods, a missing count, a count below one and a count above
            // the limit.
            throw TLib::SaveRefusal(goodsCountText());
        }
        // The key is needed below as the ledger row's TableID; for a new pledge it is known only
        // after this insert.
        const qint64 id = upsert(conn, QStringLiteral("JahiziehHamy"), QStringLiteral("JahiziehHamyId"),
                                 {QStringLiteral("JahiziehId"), QStringLiteral("HamyId"), QStringLiteral("Date"),
                                  QStringLiteral("Price"), QStringLiteral("Kala_Code"), QStringLiteral("Number"),
                                  QStringLiteral("Amount"), QStringLiteral("Comment")},
                                 {p.JahiziehId, orNull(p.HamyId), p.Date, p.cash ? 1 : 0, orNull(p.Kala_Code),
                                  orNull(p.Number), p.Amount, p.Comment},
                                 p.JahiziehHamyId);
        // The credit row goes with the pledge: left behind it would count on both files.
        if (was && *was != p.JahiziehId)
            conn.exec(QStringLiteral("UPDATE JahiziehAcc SET JahiziehId = ? "
                                     "WHERE JahiziehId = ? AND TableName = ? AND TableID = ?"),
                      {p.JahiziehId, *was, QString::fromLatin1(kPledgeTable), id});
        // Must follow the move above: write() searches under the new file, and a credit row still
        // on the old one would be missed and a second one appended.
        write(conn, p.JahiziehId,
              {pledgeTitle(), p.Date, p.Amount, false, cmnt, QString::fromLatin1(kPledgeTable), id});
        // The file a pledge leaves is checked as well: taking a credit of 500 from a file with a
        // balance of 200 would leave it at -300, so the move is refused.
        for (int i = 0; i < held.size(); ++i)
            requireCovered(conn, held.at(i), before.at(i));
        return id;
    });
}

// ---- transfers ----

std::optional<Transfer> readTransfer(db::Database &d, qint64 transferId)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT JahiziehHavalehId, JahiziehId, JahiziehShopId, Kala_Code, Number, "
                                        "Amount, EtebarAmount, PayAmount, Date, Comment FROM JahiziehHavaleh "
                                        "WHERE JahiziehHavalehId = ?"),
                         {transferId});
    if (!q.next())
        return std::nullopt;
    Transfer t;
    t.JahiziehHavalehId = q.value(0).toLongLong();
    t.JahiziehId = q.value(1).toLongLong();
    t.JahiziehShopId = numberAt(q, 2);
    t.Kala_Code = numberAt(q, 3);
    // Unlike the shop and goods keys, a NULL count or sum reads as 0.
    t.Number = q.value(4).toLongLong();
    t.Amount = q.value(5).toLongLong();
    t.EtebarAmount = q.value(6).toLongLong();
    t.PayAmount = q.value(7).toLongLong();
    t.Date = q.value(8).toString();
    t.Comment = q.value(9).toString();
    return t;
}

std::optional<qint64> availableFor(db::Database &d, qint64 fileId, qint64 transferId)
{
    const std::optional<qint64> all = balanceIfAny(d, fileId);
    if (!all)
        return std::nullopt;
    // 0 stands for a transfer not yet stored, which has no debit to give back.
    if (transferId == 0)
        return all;
    // The transfer's own debit is given back before it is written again.
    const qint64 own = d.scalar(QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JahiziehAcc WHERE JahiziehId = ? "
                                               "AND TableName = ? AND TableID = ?"),
                                {fileId, QString::fromLatin1(kTransferTable), transferId})
                           .toLongLong();
    // `own` is negative, so subtracting it adds the debit back: credits of 1000 and an own debit
    // of -300 give a balance of 700, and 700 - (-300) = 1000 is available.
    return *all - own;
}

SaveOutcome saveTransfer(db::Database &d, const Transfer &transfer, const QString &cmnt, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره"), [&](db::Database &conn) -> qint64 {
        ValueGuard::count(transfer.Number);
        ValueGuard::amount(transfer.Amount, true);
        ValueGuard::amount(transfer.EtebarAmount, true);
        requireOpen(conn, transfer.JahiziehId);
        Transfer t = transfer;
        // With a price of 800, a requested credit of 1000 becomes 800. The inner max keeps the
        // upper bound from falling below 0, which std::clamp requires.
        t.EtebarAmount = std::clamp<qint64>(t.EtebarAmount, 0, std::max<qint64>(t.Amount, 0));
        // Worked out here whatever the caller passed, so the two parts always add up to the price:
        // 800 with 300 from credit leaves 500 to pay.
        t.PayAmount = t.Amount - t.EtebarAmount;
        // Without any ledger row nothing is available, so only a transfer that uses no credit gets
        // through.
        const qint64 available = availableFor(conn, t.JahiziehId, t.JahiziehHavalehId.value_or(0)).value_or(0);
        if (t.EtebarAmount > available)
            throw TLib::SaveRefusal(overCreditText());
        const qint64 id =
            upsert(conn, QStringLiteral("JahiziehHavaleh"), QStringLiteral("JahiziehHavalehId"),
                   {QStringLiteral("JahiziehId"), QStringLiteral("JahiziehShopId"), QStringLiteral("Kala_Code"),
                    QStringLiteral("Number"), QStringLiteral("Amount"), QStringLiteral("EtebarAmount"),
                    QStringLiteral("PayAmount"), QStringLiteral("Date"), QStringLiteral("Comment")},
                   {t.JahiziehId, orNull(t.JahiziehShopId), orNull(t.Kala_Code), t.Number, t.Amount, t.EtebarAmount,
                    t.PayAmount, t.Date, t.Comment},
                   t.JahiziehHavalehId);
        // The credit used is negated to make a debit. A transfer paid wholly otherwise still gets
        // its row, with amount 0.
        write(conn, t.JahiziehId,
              {transferTitle(), t.Date, -t.EtebarAmount, true, cmnt, QString::fromLatin1(kTransferTable), id});
        return id;
    });
}

// ---- typed credits ----

std::optional<Credit> readCredit(db::Database &d, qint64 fileId, qint64 accId)
{
    // The file is part of the condition, so a row number belonging to another file finds nothing.
    // Rows written by other sources are returned too; the caller has to look at TableName.
    QSqlQuery q = d.exec(QStringLiteral("SELECT Amount, TableName FROM JahiziehAcc "
                                        "WHERE JahiziehAccId = ? AND JahiziehId = ?"),
                         {accId, fileId});
    if (!q.next())
        return std::nullopt;
    // Trimmed so that a name of blanks alone counts as empty, that is, as typed by hand.
    return Credit{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
}

SaveOutcome saveCredit(db::Database &d, qint64 fileId, qint64 accId, qint64 amount, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("شماره"), [&](db::Database &conn) -> qint64 {
        ValueGuard::amount(amount, true);
        requireOpen(conn, fileId);
        const qint64 before = balance(conn, fileId);
        const QString today = todayDate().ShamsiToday;
        // An existing credit is updated by its key here, because write() finds rows by their
        // source and would append a second one.
        if (accId != 0) {
            const std::optional<Credit> row = readCredit(conn, fileId, accId);
            if (!row)
                throw TLib::SaveRefusal(rowGoneText());
            if (!row->TableName.isEmpty())
                throw TLib::SaveRefusal(notHandTypedText());
            // A rewritten credit also takes today's date and the current year, not those of its
            // first entry.
            conn.exec(QStringLiteral("UPDATE JahiziehAcc SET Title = ?, Amount = ?, Date = ?, BedOrBes = 0, Year = ?, "
                                     "EditInfo = ? WHERE JahiziehAccId = ?"),
                      {creditTitle(), amount, today, currentYear(), TLib::UserInfo(), accId});
            // With a credit of 1000 and 700 spent, the balance is 300. Lowering the credit to 700
            // leaves 0 and passes; lowering it to 600 leaves -100 and is refused.
            requireCovered(conn, fileId, before);
            return accId;
        }
        // A new credit cannot lower the balance, so no cover check follows.
        return write(conn, fileId, {creditTitle(), today, amount, false, QString(), QString(), 0});
    });
}

// ---- the picker and the shop ----

Pick check(db::Database &d, qint64 fileId, qint64 amount)
{
    // Takes no lock, so the answer holds only for the moment unless the caller already holds the
    // file, as debitSale() does.
    const std::optional<qint64> all = balanceIfAny(d, fileId);
    if (!all)
        return Pick::NoCredit;
    // The whole balance may be used: 500 asked of 500 is Taken and leaves 0.
    return *all < amount ? Pick::AboveBalance : Pick::Taken;
}

qint64 debitSale(db::Database &d, qint64 fileId, qint64 saleNo, qint64 amount)
{
    checkedAmount(amount); // a negative debit would be credit
    // The lock comes before the check so that two sales cannot spend the same credit: if each
    // wants 400 of 500, the second waits, sees 100 and is refused.
    if (!lockOpen(d, fileId))
        throw Refusal(DowryData::closedText());
    switch (check(d, fileId, amount)) {
    case Pick::NoCredit:
        throw Refusal(noCreditText());
    case Pick::AboveBalance:
        throw Refusal(aboveBalanceText());
    case Pick::Taken:
        break;
    }
    // Always a row of its own: a sale may take credit more than once.
    return append(d, fileId,
                  {saleTitle(), todayDate().ShamsiToday, -amount, true, QString::number(saleNo),
                   QString::fromLatin1(kSaleTable), saleNo});
}

void removeSaleDebit(db::Database &d, qint64 accId, qint64 saleNo)
{
    // Key, source and sale number must all match, so a key that belongs to a pledge or to another
    // sale finds no file and nothing is removed.
    const QVariant file =
        d.scalar(QStringLiteral("SELECT JahiziehId FROM JahiziehAcc WHERE JahiziehAccId = ? AND TableName = ? "
                                "AND TableID = ?"),
                 {accId, QString::fromLatin1(kSaleTable), saleNo});
    if (!file.isValid() || file.isNull())
        return;
    // A completed file's debits are its delivered dowry, already booked as aid.
    if (!lockOpen(d, file.toLongLong()))
        throw Refusal(DowryData::closedText());
    // Removing a debit raises the balance, so requireCovered() is not needed.
    d.exec(QStringLiteral("DELETE FROM JahiziehAcc WHERE JahiziehAccId = ? AND TableName = ? AND TableID = ?"),
           {accId, QString::fromLatin1(kSaleTable), saleNo});
}

// ---- the report ----

ListQuery pledgeReport(const PledgeFilter &filter)
{
    ListQuery q;
    q.keyField = QStringLiteral("JahiziehHamyId");
    // The left joins keep a pledge whose file, supporter or goods is missing. COALESCE is needed
    // because joining text with NULL gives NULL, which would blank the full name when one half is
    // missing. The condition on the key excludes no stored pledge; it lets each filter below
    // simply add its own AND.
    q.sql = QStringLiteral(
        "SELECT p.JahiziehHamyId, p.HamyId, h.HamyName, h.HamyFamily, "
        "COALESCE(h.HamyName, '') || ' ' || COALESCE(h.HamyFamily, '') AS HamyFullName, p.JahiziehId, j.AroosName, "
        "j.AroosFamily, COALESCE(j.AroosName, '') || ' ' || COALESCE(j.AroosFamily, '') AS AroosFullName, "
        "j.AroosNationalCode, j.FolderId, p.Date, k.Text AS KalaName, p.Number, p.Amount, p.Comment "
        "FROM JahiziehHamy p LEFT JOIN Jahizieh j ON j.JahiziehId = p.JahiziehId "
        "LEFT JOIN Hamy h ON h.HamyId = p.HamyId LEFT JOIN Kala k ON k.Kala_Code = p.Kala_Code "
        "WHERE p.JahiziehHamyId IS NOT NULL");
    // The condition and its value are added together, so the text never names a parameter that has
    // no value.
    if (filter.fileId) {
        q.sql += QStringLiteral(" AND p.JahiziehId = :file");
        q.params.insert(QStringLiteral(":file"), *filter.fileId);
    }
    if (filter.hamyId) {
        q.sql += QStringLiteral(" AND p.HamyId = :hamy");
        q.params.insert(QStringLiteral(":hamy"), *filter.hamyId);
    }
    // Dates are compared as text, which follows the calendar only because they are year first and
    // zero-padded: "1402/09/30" sorts before "1402/10/01". Both ends of the range are included.
    if (!filter.fromDate.isEmpty()) {
        q.sql += QStringLiteral(" AND p.Date >= :from");
        q.params.insert(QStringLiteral(":from"), filter.fromDate);
    }
    if (!filter.toDate.isEmpty()) {
        q.sql += QStringLiteral(" AND p.Date <= :to");
        q.params.insert(QStringLiteral(":to"), filter.toDate);
    }
    q.sql += QStringLiteral(" ORDER BY p.JahiziehHamyId");
    return q;
}

} // namespace goods::DowryLedger
