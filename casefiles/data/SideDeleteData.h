#pragma once
// Deletions of the case-file window's side lists. Each one is a single transaction: the row,
// the rows that belong only to it (pictures, instalments) and its audit row, so the audit row
// exists exactly when the row is gone; stored picture files go after the commit. A refusal
// (the database's, or the rules below) throws and changes nothing: db::DbError for the
// database, SideDeleteData::Refused for a rule, both with a text for the user.

#include "casefiles/data/FoundationNamespaces.h"

#include <QString>
#include <stdexcept>

namespace db {
class Database;
}

namespace casefiles {

namespace SideDeleteData {

class Refused : public std::runtime_error
{
public:
    explicit Refused(const QString &why) : std::runtime_error(why.toStdString()), m_why(why) {}
    QString why() const { return m_why; }

private:
    QString m_why;
};

// What the audit row names besides its text: the screen and its action.
struct Origin
{
    QString formName;
    QString actionName;
};

// One side list's rows and what goes with them.
enum class Kind {
    Reminder,      // audit "حذف دستور مدیریت " + key; ReminderPics
    Comment,       // audit "حذف توضیحات پرونده" + key; CommentPics
    Medical,       // audit "حذف اطلاعات پزشکی پرونده" + key; the row's Pic1 to Pic5
    SupporterHelp, // KheiriehHelpPics
    Relative,      // PersonFamily
    Statement,     // SorateHesabPic (Pic1 to Pic3)
    Loan,          // its Ghest rows; refused while one is paid
    Income,        // Folder.AmountMonth recounted (IncomeData)
};

// Deletes the row `key` of the case file `folderId` (the audit row's comment).
void remove(db::Database &database, Kind kind, qint64 key, qint64 folderId, const Origin &origin);

// The refusal of a loan with a paid instalment.
QString paidLoanText();

// A member: the Person row with its two audit rows ("حذف شخص از پرونده" with "FolderId,Person_Code",
// and "حذف مددجو name family " on the case file's history). A refused delete writes nothing
// but the failure row ("حذف شخص از پرونده موفق نبود"), after the rollback, and throws: Refused
// with mainPersonText() when the person is the case file's main person, else the database's
// error.
void removeMember(db::Database &database, qint64 folderId, qint64 personCode, const Origin &origin);
QString mainPersonText();

} // namespace SideDeleteData

} // namespace casefiles
