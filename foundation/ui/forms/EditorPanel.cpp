/*
 * Builds an entry form from a table of field shapes and then reads, fills, checks and saves it.
 * The constructor creates one control per shape in table order, so a field's index in the table is
 * also its index in m_controls, and the accessors rely on that. Fields that can be checked are
 * registered with FieldChecks, which save consults before it runs the caller's store function.
 * Failures, whether returned or thrown, become a SaveOutcome and are shown through reportFailure.
 */
#include "foundation/ui/forms/EditorPanel.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <stdexcept>

namespace foundation {

// The detail reaches the user only in the two forms with a message box; the status line alone has
// just the error text.
void FailureReport::reportFailure(const SaveOutcome &outcome, FailureShown shown) const
{
    switch (shown) {
    case FailureShown::MessageBox:
        TLib::showError({outcome.errorText, outcome.detail});
        break;
    case FailureShown::Status:
        TLib::showStatus(m_status, TLib::Status::Refused, outcome.errorText);
        break;
    case FailureShown::BoxAndStatus:
        TLib::showFailure(m_status, {outcome.errorText, outcome.detail});
        break;
    }
}

SaveOutcome FailureReport::failureOf(const std::exception &error, const QString &primaryText) const
{
    return failedSave(error, m_form, primaryText);
}

EditorPanel::EditorPanel(const PanelSetup &setup, const QList<FieldShape> &fields, QWidget *parent)
    : QWidget(parent), m_setup(setup), m_fields(fields),
      m_report(setup.form ? setup.form : this, setup.primaryText, setup.failure)
{
    m_checks = new FieldChecks(setup.save, this);
    auto *grid = new QGridLayout(this);
    if (!setup.margins)
        grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(8);
    // At least 1, because slot is divided by it below.
    const int pairs = std::max(1, setup.pairsPerRow);
    int slot = 0;
    int columns = pairs; // label-control pairs across
    QWidget *previous = nullptr;
    for (const FieldShape &f : fields) {
        QWidget *w = nullptr;
        // A new FieldControl needs its own case here: w is used right after the switch.
        switch (f.control) {
        case FieldControl::Edit:
            w = FieldControls::lineEdit(this, f.rule, f.width);
            break;
        case FieldControl::Password:
            w = FieldControls::passwordEdit(this, f.width);
            break;
        case FieldControl::Date:
            w = FieldControls::datePicker(this);
            break;
        case FieldControl::Choice:
            w = new QComboBox(this);
            break;
        case FieldControl::Memo: {
            auto *m = FieldControls::memo(new QPlainTextEdit(this));
            m->setFixedHeight(setup.memoHeight);
            if (f.width > 0)
                TLib::limitMemo(m, f.width);
            w = m;
            break;
        }
        case FieldControl::Check:
            w = new QCheckBox(QString::fromUtf8(f.caption), this);
            break;
        case FieldControl::Spin:
            w = new QSpinBox(this);
            break;
        }
        w->setObjectName(QLatin1String(f.name));
        m_controls.append(w);
        QLabel *label = nullptr;
        // A check box carries its caption itself, so it gets no label and later spans both columns
        // of its pair.
        if (f.control != FieldControl::Check) {
            label = new QLabel(QString::fromUtf8(f.caption), this);
            label->setBuddy(w);
        }
        if (f.control == FieldControl::Memo) {
            // A memo starts on a row of its own. With 2 pairs and slot 3, slot moves to 4, the
            // memo fills row 2 across grid columns 1 to 3, and the next field starts at slot 6,
            // row 3.
            if (slot % pairs)
                slot += pairs - slot % pairs;
            grid->addWidget(label, slot / pairs, 0);
            grid->addWidget(w, slot / pairs, 1, 1, pairs * 2 - 1);
            slot += pairs;
        } else {
            int row = slot / pairs, column = slot % pairs;
            // Fills downwards instead of across: with 4 rows per column, slot 5 goes to row 1 of
            // the second pair column, and columns grows to 2.
            if (setup.rowsPerColumn > 0) {
                row = slot % setup.rowsPerColumn;
                column = slot / setup.rowsPerColumn;
                columns = std::max(columns, column + 1);
            }
            if (label) {
                grid->addWidget(label, row, column * 2);
                grid->addWidget(w, row, column * 2 + 1);
            } else {
                grid->addWidget(w, row, column * 2, 1, 2);
            }
            ++slot;
            // Left out for memos, where Enter has to start a new line.
            FieldControls::enterMovesOn(w);
        }
        // Tab follows the order of the table, whatever the layout. This stands before the continue
        // below, so fields without a check stay in the chain.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;

        if (!setup.checkFields || f.control == FieldControl::Check || f.control == FieldControl::Spin)
            continue; // a spin holds a number of its range, nothing to check
        // Asked once, while the panel is built; a switch changed later does not alter this
        // registration.
        const bool must = required(f.require);
        if (f.control == FieldControl::Choice)
            m_checks->addCombo(static_cast<QComboBox *>(w), must);
        else if (f.control == FieldControl::Memo)
            m_checks->addMemo(w, f.rule, must);
        else
            m_checks->addEdit(w, f.rule, must);
    }
    // Odd grid columns hold the controls and take the spare width; label columns keep their
    // natural size.
    for (int c = 1; c < columns * 2; c += 2)
        grid->setColumnStretch(c, 1);
}

QGridLayout *EditorPanel::grid() const
{
    // The cast relies on the grid the constructor installed; the panel must not be given another
    // kind of layout.
    return static_cast<QGridLayout *>(layout());
}

// An empty or null name means optional, kAlways means required, and another name is a switch
// looked up through switchOn. Without a switchOn function such a field is optional.
bool EditorPanel::required(const char *require) const
{
    const QString name = QString::fromUtf8(require);
    return name == QLatin1String(kAlways) || (!name.isEmpty() && m_setup.switchOn && m_setup.switchOn(name));
}

// Store runs only after the checks pass. A result is returned only for a successful save; refused
// checks and failed saves both give nullopt, so a caller just stops on it. Exceptions not derived
// from std::exception pass through.
std::optional<SaveOutcome> EditorPanel::save(const std::function<SaveOutcome()> &store)
{
    if (!m_checks->passes(status()))
        return std::nullopt;
    SaveOutcome outcome;
    try {
        outcome = store();
    } catch (const std::exception &e) {
        outcome = failureOf(e);
    }
    if (!outcome.ok()) {
        reportFailure(outcome);
        return std::nullopt;
    }
    return outcome;
}

// Takes table indexes, which must be in range, and keeps their order for the checks.
void EditorPanel::checkOnSave(const QList<int> &order)
{
    QList<QWidget *> fields;
    for (int i : order)
        fields.append(m_controls.at(i));
    m_checks->checkOnSave(fields);
}

void EditorPanel::replaceCheck(int index, std::function<int(int)> check)
{
    m_checks->replaceCheck(m_controls.at(index), std::move(check));
}

void EditorPanel::addAfter(int index, std::function<void()> after)
{
    m_checks->addAfter(m_controls.at(index), std::move(after));
}

void EditorPanel::addUnit(QWidget *field, const QString &unit)
{
    // No cell means the field isn't directly in the grid, and then nothing is added.
    if (QHBoxLayout *line = cellOf(field)) {
        auto *label = new QLabel(unit, line->parentWidget());
        label->setObjectName(field->objectName() + QStringLiteral("Unit"));
        line->addWidget(label);
    }
}

void EditorPanel::addBeside(QWidget *field, QWidget *beside)
{
    if (QHBoxLayout *line = cellOf(field))
        line->addWidget(beside);
}

// Puts a box with a horizontal line in the field's place, so that something can stand beside it.
// The field moves into the box and is then no longer an item of the grid itself.
QHBoxLayout *EditorPanel::cellOf(QWidget *field)
{
    QGridLayout *grid = this->grid();
    const int at = grid->indexOf(field);
    if (at < 0)
        return nullptr;
    int row = 0, column = 0, rows = 0, columns = 0;
    // Position and span are read before the field is removed, as the grid forgets them then; the
    // box takes over both, so a memo keeps its width.
    grid->getItemPosition(at, &row, &column, &rows, &columns);
    grid->removeWidget(field);
    auto *cell = new QWidget(this);
    cell->setSizePolicy(field->sizePolicy()); // as tall as the field, not a share of the page
    auto *line = new QHBoxLayout(cell);
    line->setContentsMargins(0, 0, 0, 0);
    // The stretch gives the field the spare width; what is added beside it keeps its own size.
    line->addWidget(field, 1);
    grid->addWidget(cell, row, column, rows, columns);
    return line;
}

QString EditorPanel::textOf(int index) const
{
    QWidget *w = m_controls.at(index);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        return m->toPlainText().trimmed();
    // An editable combo gives what was typed, a fixed one the key of the chosen entry, not its
    // caption.
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->isEditable() ? c->currentText().trimmed() : FieldControls::choice(c).toString();
    // Not trimmed: blanks can be part of a password. showText keeps them as well.
    if (m_fields.at(index).control == FieldControl::Password)
        return w->property("text").toString();
    // Read by property name, so controls of different classes share this path.
    const QString text = w->property("text").toString().trimmed();
    // Digits typed in Persian are stored as Latin digits, as the checks read them.
    return m_fields.at(index).rule == IMEditType::AllText || m_fields.at(index).rule == IMEditType::TextFarsi
               ? text
               : FieldControls::digits(text);
}

void EditorPanel::showText(int index, const QString &text)
{
    QWidget *w = m_controls.at(index);
    auto *c = qobject_cast<QComboBox *>(w);
    if (auto *m = qobject_cast<QPlainTextEdit *>(w))
        m->setPlainText(text);
    else if (c && c->isEditable())
        c->setEditText(text);
    else if (c)
        FieldControls::selectKey(c, text);
    else if (m_fields.at(index).control == FieldControl::Password)
        w->setProperty("text", text);
    else
        w->setProperty("text", text.trimmed());
}

// Empty means no value was chosen or read; a spin box has a number in every case.
std::optional<qint64> EditorPanel::numberOf(int index) const
{
    QWidget *w = m_controls.at(index);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        const QVariant key = FieldControls::choice(c);
        return key.isValid() ? std::optional<qint64>(key.toLongLong()) : std::nullopt;
    }
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return s->value();
    return FieldControls::number(w->property("text").toString());
}

void EditorPanel::showNumber(int index, std::optional<qint64> value)
{
    QWidget *w = m_controls.at(index);
    if (auto *c = qobject_cast<QComboBox *>(w)) {
        FieldControls::selectKey(c, value ? QVariant(qlonglong(*value)) : QVariant());
        return;
    }
    if (auto *s = qobject_cast<QSpinBox *>(w)) {
        // A spin box can't be empty, so a missing value shows as its minimum and numberOf then
        // reads that minimum back.
        s->setValue(value ? int(*value) : s->minimum());
        return;
    }
    auto *e = qobject_cast<QLineEdit *>(w);
    if (!e)
        return;
    e->setText(value ? QString::number(*value) : QString());
    // Runs after setText because it reworks the text already in the field.
    if (m_fields.at(index).rule == IMEditType::Price)
        TLib::PriceEdit(e);
}

// False also for a field that is no check box; showFlag ignores such a field.
bool EditorPanel::flagOf(int index) const
{
    auto *box = qobject_cast<QCheckBox *>(m_controls.at(index));
    return box && box->isChecked();
}

void EditorPanel::showFlag(int index, bool on)
{
    if (auto *box = qobject_cast<QCheckBox *>(m_controls.at(index)))
        box->setChecked(on);
}

// A logic_error, since the mistake lies in the screen's table and not in what the user typed.
// Thrown inside save's store function, it is caught there and shown as a failed save.
void EditorPanel::noSuchField()
{
    throw std::logic_error("RecordEditor: the column has no field of that kind in the screen's table");
}

} // namespace foundation
