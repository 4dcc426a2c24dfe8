/*
 * Deletes rows of a case file's side lists together with what depends on them. remove looks up the
 * tables, audit text and picture columns in ruleOf and runs one common sequence: audit row,
 * picture rows, the row itself, then the stored files once the commit is through. Loans add a
 * check and a step of their own, and income goes to IncomeData. removeMember has a separate path
 * because its failure is logged too.
 */
#include "casefiles/data/SideDeleteData.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/IncomeData.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/session/Product.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace casefiles {

namespace SideDeleteData {

namespace {

// What remove needs to know about one Kind. The same key column name is used for table and
// picTable, so a separate picture table must have a column of that name.
struct DeleteRule
{
    QString table;
    QString key;
    QString logWork;  // empty: no audit row
    QString picTable; // the pictures' table (the row's own, another keyed alike, or none)
    QStringList picColumns;
};

// With no default label, a compiler can warn when a Kind is added without a case. Income gets the
// empty rule, which remove does not use because it returns before asking.
DeleteRule ruleOf(Kind kind)
{
    const QStringList pic = {QStringLiteral("Pic")};
    switch (kind) {
    case Kind::Reminder:
        return {QStringLiteral("Reminder"), QStringLiteral("ReminderId"), QStringLiteral("حذف دستور مدیریت "),
                QStringLiteral("ReminderPics"), pic};
    case Kind::Comment:
        return {QStringLiteral("Comment"), QStringLiteral("CommentId"), QStringLiteral("حذف توضیحات پرونده"),
                QStringLiteral("CommentPics"), pic};
    case Kind::Medical:
        return {QStringLiteral("MedicineData"),
                QStringLiteral("MedicineDataId"),
                QStringLiteral("حذف اطلاعات پزشکی پرونده"),
                QStringLiteral("MedicineData"),
                {QStringLiteral("Pic1"), QStringLiteral("Pic2"), QStringLiteral("Pic3"), QStringLiteral("Pic4"),
                 QStringLiteral("Pic5")}};
    case Kind::SupporterHelp:
        return {QStringLiteral("KheiriehHelp"),
                QStringLiteral("KheiriehHelpId"),
                {},
                QStringLiteral("KheiriehHelpPics"),
                pic};
    case Kind::Relative:
        return {QStringLiteral("PersonFamily"), QStringLiteral("PersonFamilyId"), {}, {}, {}};
    case Kind::Statement:
        return {QStringLiteral("SorateHesab"),
                QStringLiteral("SorateHesabId"),
                {},
                QStringLiteral("SorateHesabPic"),
                {QStringLiteral("Pic1"), QStringLiteral("Pic2"), QStringLiteral("Pic3")}};
    case Kind::Loan:
        return {QStringLiteral("Vam"), QStringLiteral("VamId"), {}, {}, {}};
    case Kind::Income:
        break;
    }
    return {};
}

// Leaves the table fields at their defaults; removeMember fills them itself for the row that
// belongs to the case file.
LogData::LogEntry entry(const QString &work, const QString &cmnt, const Origin &origin)
{
    return {.Work = work, .Cmnt = cmnt, .FormName = origin.formName, .ActionName = origin.actionName};
}

} // namespace

QString paidLoanText()
{
    return QStringLiteral("بخشی از اقساط این وام پرداخت شده است.");
}

QString mainPersonText()
{
    return QStringLiteral("این شخص رابط پرونده است؛ ابتدا شخص دیگری را به عنوان رابط پرونده انتخاب و ذخیره کنید.");
}

void remove(db::Database &database, Kind kind, qint64 key, qint64 folderId, const Origin &origin)
{
    // Handled before the transaction below is opened, so IncomeData::remove does not run inside
    // it.
    if (kind == Kind::Income) {
        IncomeData::remove(database, folderId, key);
        return;
    }
    const DeleteRule s = ruleOf(kind);
    db::Transaction tx(database);
    if (kind == Kind::Loan) {
        // Asked before anything is deleted. One paid instalment is enough: a loan with 1 of 12
        // paid is refused, one with 0 paid goes on.
        if (database.scalar(QStringLiteral("SELECT COUNT(*) FROM Ghest WHERE VamId = ? AND Paid = 1"), {key})
                .toLongLong() > 0)
            throw Refused(paidLoanText());
        database.exec(QStringLiteral("DELETE FROM Ghest WHERE VamId = ?"), {key});
    }
    // Deleting comment 57 of case file 1200 logs the text ending in 57, with "1200" as the audit
    // row's comment.
    if (!s.logWork.isEmpty())
        LogData::write(database, entry(s.logWork + QString::number(key), QString::number(folderId), origin));
    // For Medical both names are MedicineData: the picture columns disappear with the row itself,
    // and no second DELETE is needed.
    if (!s.picTable.isEmpty() && s.picTable != s.table)
        database.exec(QStringLiteral("DELETE FROM ") + s.picTable + QStringLiteral(" WHERE ") + s.key +
                          QStringLiteral(" = ?"),
                      {key});
    database.exec(QStringLiteral("DELETE FROM ") + s.table + QStringLiteral(" WHERE ") + s.key + QStringLiteral(" = ?"),
                  {key});
    // One stored file per picture column: five for Medical, three for Statement, one for Reminder.
    // Kinds without pictures have an empty list and skip the loop.
    for (const QString &column : s.picColumns)
        TLib::deleteStoredFileAfterCommit(s.picTable, column, {{s.key, key}}, prjVars::PicExtension);
    tx.commit();
}

void removeMember(db::Database &database, qint64 folderId, qint64 personCode, const Origin &origin)
{
    // Case file 1200 and person 35 give "1200,35". The success and failure rows share this text,
    // so it is built outside the try block.
    const QString cmnt = QString::number(folderId) + QLatin1Char(',') + QString::number(personCode);
    try {
        db::Transaction tx(database);
        // Read before the DELETE, because the second audit row still needs the names. They stay
        // empty when no such person exists.
        QSqlQuery q =
            database.exec(QStringLiteral("SELECT Name, Family FROM Person WHERE Person_Code = ?"), {personCode});
        const QString names = q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
        LogData::write(database, entry(QStringLiteral("حذف شخص از پرونده"), cmnt, origin));
        database.exec(QStringLiteral("DELETE FROM Person WHERE Person_Code = ?"), {personCode});
        LogData::write(database, {.Work = QStringLiteral("حذف مددجو ") + names + QLatin1Char(' '),
                                  .TableName = QStringLiteral("Folder"),
                                  .TableIdName = QStringLiteral("FolderId"),
                                  .TableIdValue = folderId,
                                  .FormName = origin.formName,
                                  .ActionName = origin.actionName});
        tx.commit(); // the case file's main person is refused here, by its deferred reference
    } catch (const std::exception &) {
        // tx has gone out of scope by now and its audit rows were rolled back with it, so this row
        // is written outside that transaction and remains.
        LogData::write(database, entry(QStringLiteral("حذف شخص از پرونده موفق نبود"), cmnt, origin));
        // The caught error does not say which rule was broken, so the Folder row is asked whether
        // this person is still its main person.
        if (database
                .scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = ? AND MainPersonId = ?"),
                        {folderId, personCode})
                .toLongLong() > 0)
            throw Refused(mainPersonText());
        // Passes on the original exception with its type, so a db::DbError reaches the caller as
        // one.
        throw;
    }
}

} // namespace SideDeleteData

} // namespace casefiles
