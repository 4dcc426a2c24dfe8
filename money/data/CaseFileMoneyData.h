#pragma once
// What the case-file window's money screens read of one case file: its payments of a year as one
// list, its row of the case-file report (the card and the cardex) and its persons' rows, and the
// portrait of its head of household.

#include "foundation/core/data/ListQuery.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <QVariant>

namespace db {
class Database;
}

namespace money::CaseFileMoneyData {

// The year's remittance payments, payments out of the credit account and direct payments of the
// case file's persons (the total-account union). Key RowKey; HavalehPayID, HavalehTitle,
// HavalehType, Date, KhadamatType, Hesab, Amount, Comment, Year, FolderId.
ListQuery yearlyPayments(qint64 folderId, int year);
// The case file's row of the case-file report (key FolderId).
ListQuery caseFileRow(qint64 folderId);
// The case file's persons as the beneficiary report lists them (key Person_Code).
ListQuery caseFilePersons(qint64 folderId);
// The cardex's case-file row: caseFileRow with the case file's UpdateDate, OstanId and CityId,
// the head's MainPersonJob and MainPersonBirthCity, and the introducer's MoarefName, MoarefFamily,
// MoarefTell and MoarefCell.
ListQuery cardexRow(qint64 folderId);
// The cardex's persons: caseFilePersons with Gender ("زن" / "مرد"), MainPersonSarparast, and the
// texts its designs print for the married, head and covered flags: MarriedText ("مجرد" /
// "متاهل"), SarparastText ("سرپرست " / "غیر سرپرست"), CoveredText ("بلی" / "خیر" for a person
// no longer covered).
ListQuery cardexPersons(qint64 folderId);
// The key of the stored portrait (picture type 8) of the case file's main person; invalid when none.
QVariant headPortraitPerson(db::Database &database, qint64 folderId);

} // namespace money::CaseFileMoneyData
