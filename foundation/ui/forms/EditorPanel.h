#pragma once
// The fields of one record as a widget: a table describes each field once; the panel builds the
// labelled grid, owns the controls (reached by the record's member, never by object name), shows
// a record in them and collects them into one, runs the field checks and tells a failed write in
// one way. RecordEditor is this panel in a dialog with save and return buttons; a tab that edits
// in place puts a RecordPanel in its own layout (casefiles/ui/OtherDocsTab.cpp).
//
//   m_fields = new RecordPanel<OtherDoc>({.form = this, .failure = FailureShown::Status}, docFields(), this);
//   m_fields->setStatus(m_status);
//   m_fields->showRecord(doc);
//   if (const auto stored = m_fields->save([&] { return OtherDocsData::save(SQLConn(), m_fields->collect(), ...); }))
//       ...

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QString>
#include <QWidget>
#include <exception>
#include <functional>
#include <optional>
#include <variant>

class QAction;
class QGridLayout;
class QHBoxLayout;
class QLabel;

namespace foundation {

class FieldChecks;

// Check: a box with the caption on it, held as a bool; it takes the label's cell too.
// Password: a one-line field shown masked; its text is kept as typed (blanks count), never trimmed.
// Spin: a whole number stepped within the range the screen gives it; it always holds a value.
enum class FieldControl { Edit, Date, Choice, Memo, Check, Password, Spin };

// The field's required switch: always, never, or the name of a Setting row (EditorSetup::switchOn).
inline constexpr const char *kAlways = "always";
inline constexpr const char *kNever = "";

// What a field holds in the record: a text (edits, dates, memos, an editable choice's typed
// text) or a number (money, digits typed as a number, a choice's key), none when empty; or a
// check box's state.
template <class Record>
using FieldColumn = std::variant<QString Record::*, std::optional<qint64> Record::*, bool Record::*>;

template <class Record> struct EditorField
{
    const char *caption;  // the label: "نام :"
    const char *name;     // the control's object name
    FieldControl control; //
    int width;            // the column's width in characters (money: digits); 0: none
    IMEditType rule;      // what an edit or memo accepts, checked when left and on save
    const char *require;  // kAlways, kNever or a Setting switch's name
    FieldColumn<Record> column;
};

// How a failed write is shown: in the error box (the Persian sentence, the database's words
// below it), red on the status line, or both.
enum class FailureShown { MessageBox, Status, BoxAndStatus };

// The one way a screen tells a failed write: written to the error log under the screen's name,
// shown as the screen shows failures, always with its Persian sentence first. A screen without
// fields of its own (a list that deletes) keeps one of these.
class FailureReport
{
public:
    FailureReport(const QObject *form, const QString &primaryText, FailureShown shown, QLabel *status = nullptr)
        : m_form(form), m_primaryText(primaryText), m_shown(shown), m_status(status)
    {
    }
    void setStatus(QLabel *status) { m_status = status; }
    QLabel *status() const { return m_status; }

    // Shows the outcome of a failed save (already in the error log).
    void reportFailure(const SaveOutcome &outcome) const { reportFailure(outcome, m_shown); }
    // The same, shown as `shown` says: a command of the screen that tells its failures otherwise.
    void reportFailure(const SaveOutcome &outcome, FailureShown shown) const;
    // A failure thrown outside RecordSave: written to the error log, its outcome returned.
    // `primaryText` names what a duplicate or a refused delete concerns, when not the screen's own.
    SaveOutcome failureOf(const std::exception &error) const { return failureOf(error, m_primaryText); }
    SaveOutcome failureOf(const std::exception &error, const QString &primaryText) const;
    // A write of the screen's own that threw (a delete, a toggle): logged and told as above.
    void reportError(const std::exception &error) const { reportFailure(failureOf(error)); }
    void reportError(const std::exception &error, const QString &primaryText) const
    {
        reportFailure(failureOf(error, primaryText));
    }

private:
    const QObject *m_form;
    QString m_primaryText;
    FailureShown m_shown;
    QLabel *m_status;
};

struct PanelSetup
{
    const QObject *form = nullptr; // the screen the error log names
    QString primaryText;           // what a duplicate key names
    FailureShown failure = FailureShown::Status;
    int pairsPerRow = 1;   // label-control pairs side by side; memos take a whole row
    int rowsPerColumn = 0; // > 0: the pairs fill a column of that many rows, then the next (no memos)
    std::function<bool(const QString &)> switchOn = {}; // the Setting switches named by `require`
    int memoHeight = 60;                                // the memos' height in pixels
    bool margins = false;                               // the grid keeps the style's margins
    // False for a screen whose own save checks tell the user (messages in a fixed order): its
    // fields get no frames and no check of their own.
    bool checkFields = true;
    QAction *save = nullptr; // the save action the field checks enable while editing
};

// The part of the panel that knows no record type.
class EditorPanel : public QWidget
{
    Q_OBJECT
public:
    struct FieldShape
    {
        const char *caption;
        const char *name;
        FieldControl control;
        int width;
        IMEditType rule;
        const char *require;
    };
    EditorPanel(const PanelSetup &setup, const QList<FieldShape> &fields, QWidget *parent);

    // The labelled grid: a screen may place a widget of its own in a free cell.
    QGridLayout *grid() const;
    const QList<QWidget *> &controls() const { return m_controls; }
    FieldChecks *checks() const { return m_checks; }

    // Where the checks' refusal and a failure in red are shown.
    void setStatus(QLabel *status) { m_report.setStatus(status); }
    QLabel *status() const { return m_report.status(); }

    // Checks the fields, then stores; a failure (returned or thrown) is told and what was typed
    // stays. The outcome when stored, none when refused or failed.
    std::optional<SaveOutcome> save(const std::function<SaveOutcome()> &store);
    void reportFailure(const SaveOutcome &outcome) const { m_report.reportFailure(outcome); }
    void reportFailure(const SaveOutcome &outcome, FailureShown shown) const { m_report.reportFailure(outcome, shown); }
    SaveOutcome failureOf(const std::exception &error) const { return m_report.failureOf(error); }
    SaveOutcome failureOf(const std::exception &error, const QString &primaryText) const
    {
        return m_report.failureOf(error, primaryText);
    }
    void reportError(const std::exception &error, const QString &primaryText) const
    {
        m_report.reportError(error, primaryText);
    }

    // Shows a unit ("نفر در ماه") after a field, in the field's own cell of the grid.
    void addUnit(QWidget *field, const QString &unit);
    // Shows `beside` (a button of the field's own) after a field, in the field's cell.
    void addBeside(QWidget *field, QWidget *beside);
    // The field's required switch (kAlways, kNever or a Setting's name) is on.
    bool required(const char *require) const;

protected:
    QWidget *control(int index) const { return m_controls.at(index); }
    FieldControl kindOf(int index) const { return m_fields.at(index).control; }
    QString textOf(int index) const;
    void showText(int index, const QString &text);
    std::optional<qint64> numberOf(int index) const;
    void showNumber(int index, std::optional<qint64> value);
    bool flagOf(int index) const;
    void showFlag(int index, bool on);
    [[noreturn]] static void noSuchField();

    void checkOnSave(const QList<int> &order);
    void replaceCheck(int index, std::function<int(int)> check);
    void addAfter(int index, std::function<void()> after);

private:
    // The field's grid cell made a row that later widgets join after it; none when not in the grid.
    QHBoxLayout *cellOf(QWidget *field);

    PanelSetup m_setup;
    QList<FieldShape> m_fields;
    QList<QWidget *> m_controls;
    FieldChecks *m_checks = nullptr;
    FailureReport m_report;
};

template <class Record> class RecordPanel : public EditorPanel
{
public:
    RecordPanel(const PanelSetup &setup, const QList<EditorField<Record>> &fields, QWidget *parent = nullptr)
        : EditorPanel(setup, shapes(fields), parent), m_columns(columns(fields))
    {
    }

    // Shows the record; later saves start from it (keys and members without a field stay).
    void showRecord(const Record &record)
    {
        m_shown = record;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (auto text = std::get_if<QString Record::*>(&m_columns[i]))
                showText(i, record.**text);
            else if (auto flag = std::get_if<bool Record::*>(&m_columns[i]))
                showFlag(i, record.**flag);
            else
                showNumber(i, record.*std::get<std::optional<qint64> Record::*>(m_columns[i]));
        }
    }
    // The record shown, with what the fields hold now.
    Record collect() const
    {
        Record r = m_shown;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (auto text = std::get_if<QString Record::*>(&m_columns[i]))
                r.**text = textOf(i);
            else if (auto flag = std::get_if<bool Record::*>(&m_columns[i]))
                r.**flag = flagOf(i);
            else
                r.*std::get<std::optional<qint64> Record::*>(m_columns[i]) = numberOf(i);
        }
        return r;
    }
    const Record &shown() const { return m_shown; }

    // The control of a column of the record, whatever its kind.
    template <class Column> QWidget *field(Column column) const { return control(indexOf(column)); }

    // The control of a column of the record.
    QLineEdit *edit(QString Record::*column) const { return lineEdit(column); }
    QLineEdit *edit(std::optional<qint64> Record::*column) const { return lineEdit(column); }
    QComboBox *combo(std::optional<qint64> Record::*column) const
    {
        return as<QComboBox>(column, FieldControl::Choice);
    }
    TSolarDatePicker *date(QString Record::*column) const { return as<TSolarDatePicker>(column, FieldControl::Date); }
    QPlainTextEdit *memo(QString Record::*column) const { return as<QPlainTextEdit>(column, FieldControl::Memo); }
    QCheckBox *check(bool Record::*column) const { return as<QCheckBox>(column, FieldControl::Check); }
    QSpinBox *spin(std::optional<qint64> Record::*column) const { return as<QSpinBox>(column, FieldControl::Spin); }
    // An editable choice: its typed text is the column's (the choices only offer texts).
    QComboBox *combo(QString Record::*column) const { return as<QComboBox>(column, FieldControl::Choice); }

    // The save checks these columns' fields in this order; the others only when they are left.
    void checkOnSave(std::initializer_list<FieldColumn<Record>> order)
    {
        QList<int> indexes;
        for (const auto &column : order)
            indexes.append(indexOf(column));
        EditorPanel::checkOnSave(indexes);
    }
    // The check of a column's field made the screen's own (error counter in, counter out).
    template <class Column> void replaceCheck(Column column, std::function<int(int)> check)
    {
        EditorPanel::replaceCheck(indexOf(column), std::move(check));
    }
    // After the check of a column's field, `after` runs too (a look-up of duplicates).
    template <class Column> void afterCheck(Column column, std::function<void()> after)
    {
        EditorPanel::addAfter(indexOf(column), std::move(after));
    }

private:
    static QList<FieldShape> shapes(const QList<EditorField<Record>> &fields)
    {
        QList<FieldShape> out;
        for (const auto &f : fields)
            out.append({f.caption, f.name, f.control, f.width, f.rule, f.require});
        return out;
    }
    static QList<FieldColumn<Record>> columns(const QList<EditorField<Record>> &fields)
    {
        QList<FieldColumn<Record>> out;
        for (const auto &f : fields)
            out.append(f.column);
        return out;
    }
    template <class Column> int indexOf(Column column) const
    {
        const int i = m_columns.indexOf(FieldColumn<Record>(column));
        if (i < 0)
            noSuchField();
        return i;
    }
    // An edit or a masked edit.
    template <class Column> QLineEdit *lineEdit(Column column) const
    {
        const int i = indexOf(column);
        auto *w = qobject_cast<QLineEdit *>(control(i));
        if (!w || (kindOf(i) != FieldControl::Edit && kindOf(i) != FieldControl::Password))
            noSuchField();
        return w;
    }
    template <class W, class Column> W *as(Column column, FieldControl kind) const
    {
        const int i = indexOf(column);
        W *w = qobject_cast<W *>(control(i));
        if (!w || kindOf(i) != kind)
            noSuchField(); // the screen's own table lacks this field: a fault in the screen
        return w;
    }

    QList<FieldColumn<Record>> m_columns;
    Record m_shown{};
};

} // namespace foundation
