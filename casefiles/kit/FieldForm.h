#pragma once
// What the case-file editors share: the grid of labelled controls built from a field table
// (FolderNewFields::Field), the buttons row, and the conversions between controls and column
// values.

#include "casefiles/kit/FolderNewFields.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QVariant>

class QAction;
class QComboBox;
class QScrollArea;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TSolarDatePicker;
class QPushButton;
class QWidget;

namespace casefiles {

namespace FieldForm {

// An editor's controls by object name, with typed access (nullptr casts never checked: the
// names come from the editor's own field table).
class Controls
{
protected:
    QLineEdit *edit(const char *name) const;
    QComboBox *combo(const char *name) const;
    TSolarDatePicker *date(const char *name) const;
    QPlainTextEdit *memo(const char *name) const;

    QHash<QString, QWidget *> m_fields;
};

// The controls and conversions every editor shares.
using FieldControls::addChoices;
using FieldControls::choice;
using FieldControls::datePicker;
using FieldControls::digits;
using FieldControls::enterMovesOn;
using FieldControls::numberValue;
using FieldControls::selectKey;
using FieldControls::textValue;

using FieldControls::scrolling;
using FieldControls::scrollingPanel;

// Builds each field's label and control on `page` in a grid of `pairsPerRow` label-control
// pairs (memos take a whole row), sets the tab order (Enter moves on as Tab does) and the live
// formatters, and files the controls in `controls` by object name. Returns the last control.
QWidget *buildGrid(QWidget *page, const QList<FolderNewFields::Field> &fields, QHash<QString, QWidget *> &controls,
                   int pairsPerRow = 3);

// The status label (stretching) and one button per action ("btn" + the action's name without
// its "a"), in tab order after `previous`.
QHBoxLayout *buttonRow(QWidget *form, QLabel *status, const QList<QAction *> &actions, QWidget *previous);

// True when the field's switch ("always", a Setting name or "") is on.
template <class Switches> bool required(const Switches &switches, const char *require)
{
    const QString name = QLatin1String(require);
    return name == QLatin1String("always") || (!name.isEmpty() && switches.on(name));
}

} // namespace FieldForm

} // namespace casefiles
