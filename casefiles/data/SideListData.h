#pragma once
// The queries of the case-file window's side lists, each keyed by the case file. Texts the
// lists show are computed by the queries themselves: Gender, Married, deletedStr and Expr3 of a
// member, SumPaid of a loan (its paid instalments), AsarGozarStr of an income row, Shakhs (the
// member's names) of an instruction or a comment.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideRecordData.h"
#include "foundation/core/data/ListQuery.h"

#include <QVariantMap>

namespace casefiles {

namespace SideListData {

ListQuery members(qint64 folderId);    // Person_Code
ListQuery relatives(qint64 folderId);  // PersonFamilyId
ListQuery reminders(qint64 folderId);  // ReminderId
ListQuery comments(qint64 folderId);   // CommentId
ListQuery medical(qint64 folderId);    // MedicineDataId
ListQuery loans(qint64 folderId);      // VamId
ListQuery income(qint64 folderId);     // DaramadId
ListQuery statements(qint64 folderId); // SorateHesabId
ListQuery supporters(qint64 folderId); // KheiriehHelpId

// The guardian's or introducer's row with its relation (Text) and job (Job); empty when none.
QVariantMap sidePerson(db::Database &database, SideKind kind, qint64 folderId);

} // namespace SideListData

} // namespace casefiles
