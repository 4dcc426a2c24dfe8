#pragma once
// Small pieces of the report filter tabs: captioned fields in columns, lists that start with
// nothing chosen and can be emptied again, the chosen value (invalid when none), and the OR / AND switch.

#include "casefiles/data/FoundationNamespaces.h"
#include "platform/grid/GridTypes.h"

#include <QString>
#include <QVariant>

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar

namespace casefiles {

namespace ReportFilterKit {

// Adds "caption field" at the next place of a grid of `columns` caption-field pairs.
void addField(QGridLayout *grid, int columns, const QString &caption, QWidget *field);
// A list named `name`, nothing chosen; Delete or Backspace empties it again.
QComboBox *combo(QWidget *parent, const QString &name);
// A list of fixed items "text" -> value, nothing chosen; Delete or Backspace empties it again.
QComboBox *choices(QWidget *parent, const QString &name, const QList<std::pair<QString, QVariant>> &items);
// For a list that always holds a choice: Delete and Backspace no longer empty it.
void keepChoice(QComboBox *combo);
TSolarDatePicker *datePicker(QWidget *parent, const QString &name);
QLineEdit *lineEdit(QWidget *parent, const QString &name);
// The chosen item's value; invalid when nothing is chosen.
QVariant chosen(const QComboBox *combo);
// The result grid's columns (field, caption), of one width, with the row count under the first.
QList<GridColumn> countedColumns(const QList<std::pair<const char *, const char *>> &columns);
// A switch showing "OR" while on (the default) and "AND" while off.
QPushButton *orAndSwitch(QWidget *parent, const QString &name);

} // namespace ReportFilterKit

} // namespace casefiles
