/*
 * Makes the controls of a filter tab, places them on a grid and reads a list's choice back.
 * addField() keeps count on the grid itself, so the order of the calls decides the layout.
 * choices() builds on combo(), and keepChoice() takes back the emptying that combo() switched on.
 */
#include "casefiles/kit/ReportFilterKit.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibLists.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace casefiles {

namespace ReportFilterKit {

void addField(QGridLayout *grid, int columns, const QString &caption, QWidget *field)
{
    // The count lives in a property of the grid and reads as 0 before the first field. With 3
    // columns the fifth field has count 4: row 1, caption in grid column 2, control in column 3.
    int count = grid->property("fieldCount").toInt();
    const int row = count / columns;
    const int column = (count % columns) * 2;
    grid->addWidget(new QLabel(caption, field->parentWidget()), row, column, Qt::AlignTrailing | Qt::AlignVCenter);
    grid->addWidget(field, row, column + 1);
    grid->setProperty("fieldCount", count + 1);
}

QComboBox *combo(QWidget *parent, const QString &name)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumWidth(140);
    c->setCurrentIndex(-1);
    TLib::setEmptiedByDelete(c, true);
    return c;
}

void keepChoice(QComboBox *combo)
{
    TLib::setEmptiedByDelete(combo, false);
}

QComboBox *choices(QWidget *parent, const QString &name, const QList<std::pair<QString, QVariant>> &items)
{
    QComboBox *c = combo(parent, name);
    for (const auto &[text, value] : items)
        c->addItem(text, value);
    // QComboBox selects the first item added to an empty list by itself, so the choice is taken
    // back once the items are in.
    c->setCurrentIndex(-1);
    return c;
}

TSolarDatePicker *datePicker(QWidget *parent, const QString &name)
{
    return FieldControls::datePicker(parent, name);
}

QLineEdit *lineEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    return e;
}

QVariant chosen(const QComboBox *combo)
{
    if (combo->currentIndex() < 0)
        return {};
    return combo->currentData();
}

QList<GridColumn> countedColumns(const QList<std::pair<const char *, const char *>> &columns)
{
    QList<GridColumn> out;
    for (const auto &[field, caption] : columns)
        out.append(GridColumn(QString::fromUtf8(field), QString::fromUtf8(caption), 100));
    // Needs at least one column, since first() may not be called on an empty list.
    out.first().footer = FooterKind::Count;
    return out;
}

QPushButton *orAndSwitch(QWidget *parent, const QString &name)
{
    auto *b = new QPushButton(QStringLiteral("OR"), parent);
    b->setObjectName(name);
    b->setCheckable(true);
    b->setChecked(true);
    // In a dialog a push button is an auto-default one, and Enter could then flip the switch.
    b->setAutoDefault(false);
    // The caption follows the checked state from here on; the text given above already matches the
    // initial one.
    QObject::connect(b, &QPushButton::toggled, b,
                     [b](bool on) { b->setText(on ? QStringLiteral("OR") : QStringLiteral("AND")); });
    return b;
}

} // namespace ReportFilterKit

} // namespace casefiles
