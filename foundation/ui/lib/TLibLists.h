#pragma once
// TLib helpers for the widgets of a screen: the combo fillers, the grid refresh that keeps the
// user's place, and the spreadsheet export of a grid's rows. Database failures are thrown as
// db::DbError.

#include "foundation/text/FoundationNamespace.h"

#include <QString>
#include <functional>

class QAbstractItemModel;
class QAbstractItemView;
class QComboBox;

namespace foundation::TLib {

// Empties Combo and adds the visible rows of Types for PartName (text TypeName, data TypeID).
void CreateTypeList(QComboBox *Combo, const QString &PartName);
// Adds (without emptying) the groups with GroupUserId > 0 (text GroupName, data GroupUserId).
void CreateUserGroupList(QComboBox *Combo);
// With `emptied`, Delete or Backspace on the closed, non-editable combo empties it as the user's
// choice (activated(-1) follows), so a value chosen once can be taken back; false undoes it.
void setEmptiedByDelete(QComboBox *combo, bool emptied);

// Re-runs the grid's query (QSqlTableModel::select, or the QSqlQueryModel's query, or
// `reopen` when given) and puts the same row number back on the same visible row.
void Refresh_PreservePosition(QAbstractItemView *grid, const std::function<void()> &reopen = {});

// Writes the rows of Data (no header row) from cell A1 of the first sheet of a new .xlsx
// workbook at DestName. Numbers stay numbers. Throws std::runtime_error on failure.
void exportexcel(const QString &DestName, const QAbstractItemModel &Data);

} // namespace foundation::TLib
