#pragma once
// The controls of a field table (FieldForm::buildGrid) as one row of column values: the
// object names are the column names.

#include "casefiles/kit/FolderNewFields.h"

#include <QHash>
#include <QStringList>
#include <QVariantMap>

class FieldChecks;
class QWidget;

namespace casefiles {

namespace RowFields {

// The values of the controls: texts (empty: no value), chosen keys, money as a number.
QVariantMap read(const QList<FolderNewFields::Field> &fields, const QHash<QString, QWidget *> &controls);
// Shows the row in the controls; money grouped "#,##0".
void show(const QList<FolderNewFields::Field> &fields, const QHash<QString, QWidget *> &controls,
          const QVariantMap &row);
// Adds the checks of the named fields to `checks`, in the order named.
void addChecks(FieldChecks *checks, const QList<FolderNewFields::Field> &fields,
               const QHash<QString, QWidget *> &controls, const QStringList &order);
QStringList columns(const QList<FolderNewFields::Field> &fields);

} // namespace RowFields

} // namespace casefiles
