#pragma once
// The one base of an editing dialog. A table describes each field once; the base builds the
// labelled grid, the save and return buttons and the status line, owns the controls (reached by
// the record's member, never by object name), shows a record in them and collects them into one,
// runs the field checks, stores through the screen's data class and reports a failure in one
// way. A screen that needs more adds it to this dialog (body(), its own checks) and keeps the
// rest. Copy casefiles/staff/StaffForms.cpp.
//
//   const QList<EditorField<Member>> &memberFields()
//   {
//       static const QList<EditorField<Member>> fields{
//           {"نام :", "Name", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &Member::name},
//           {"آدرس :", "Addr", FieldControl::Memo, 100, IMEditType::AllText, kNever, &Member::addr},
//       };
//       return fields;
//   }
//   class MemberEditForm : public RecordEditor<Member>
//   {
//       SaveOutcome store(const Member &m) override { return MemberData(SQLConn()).save(m, this); }
//   };

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/ui/lib/ImTypes.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QString>
#include <functional>
#include <optional>
#include <variant>

class FieldChecks;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

enum class FieldControl { Edit, Date, Choice, Memo };

// The field's required switch: always, never, or the name of a Setting row (EditorSetup::switchOn).
inline constexpr const char *kAlways = "always";
inline constexpr const char *kNever = "";

// What a field holds in the record: a text (edits, dates, memos) or a number (money, digits
// typed as a number, a choice's key); none when empty.
template <class Record> using FieldColumn = std::variant<QString Record::*, std::optional<qint64> Record::*>;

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

// How a failed save is shown: in the error box (the Persian sentence, the database's words
// below it), or red on the status line.
enum class FailureShown { MessageBox, Status };

struct EditorSetup
{
    QString formName;    // the screen's name (permission rows, the error log)
    QString caption;     // the window title
    QString primaryText; // what a duplicate key names: "شماره پرونده" → "شماره پرونده وارد شده تکراری است."
    FailureShown failure = FailureShown::Status;
    QString title;       // a title line above the fields; none when empty
    int pairsPerRow = 1; // label-control pairs side by side; memos take a whole row
    QString saveName = QStringLiteral("aSave");
    QString saveCaption = QStringLiteral("ذخیره");
    QString returnName = QStringLiteral("aReturn");
    std::function<bool(const QString &)> switchOn = {}; // the Setting switches named by `require`
    bool scrolls = false;     // the fields scroll on a low screen (a long form), the buttons stay
    int memoHeight = 60;      // the memos' height in pixels
    bool statusFirst = false; // the status line before the buttons instead of between them
};

// The part of the editor that knows no record type.
class EditorBase : public QDialog
{
    Q_OBJECT
public:
    QLabel *status() const { return m_status; }
    QAction *saveAction() const { return m_aSave; }
    FieldChecks *checks() const { return m_checks; }

    // Checks the fields, stores, then saved(); a failure is reported and what was typed stays.
    void aSaveExecute();

    // The one way a failed save is told: as the setup asks (box or red status line), always
    // with its Persian sentence. The outcome of a save is already in the error log.
    void reportFailure(const SaveOutcome &outcome);
    // The same, shown as `shown` says: a command of the screen that tells its failures otherwise.
    void reportFailure(const SaveOutcome &outcome, FailureShown shown);
    // A failure thrown outside RecordSave: written to the error log, its outcome returned.
    SaveOutcome failureOf(const std::exception &error) const;

protected:
    struct FieldShape
    {
        const char *caption;
        const char *name;
        FieldControl control;
        int width;
        IMEditType rule;
        const char *require;
    };
    EditorBase(const EditorSetup &setup, const QList<FieldShape> &fields, QWidget *parent);

    // Title, the fields, what the screen adds; the buttons row stays below.
    QVBoxLayout *body() const { return m_body; }
    QWidget *fieldsPage() const { return m_page; }
    // The fields as placed in body(): the page, or the scroll area around it.
    QWidget *fieldsArea() const { return m_area; }
    // Shows a unit ("نفر در ماه") after a field, in the field's own cell of the grid.
    void addUnit(QWidget *field, const QString &unit);
    // Shows `beside` (a button of the field's own) after a field, in the field's cell.
    void addBeside(QWidget *field, QWidget *beside);

    QWidget *control(int index) const { return m_controls.at(index); }
    FieldControl kindOf(int index) const { return m_fields.at(index).control; }
    QString textOf(int index) const;
    void showText(int index, const QString &text);
    std::optional<qint64> numberOf(int index) const;
    void showNumber(int index, std::optional<qint64> value);
    [[noreturn]] static void noSuchField();

    // The save checks these controls in this order, the others only when they are left.
    void checkOnSave(const QList<int> &order);
    void replaceCheck(int index, std::function<int(int)> check);
    void addAfter(int index, std::function<void()> after);

    // A button of the screen's own, after the save button.
    void addButton(QAction *action);

    // A refusal of the screen's own before the field checks (it tells the user itself); false
    // stops the save with what was typed kept.
    virtual bool readyToSave() { return true; }
    // Collects the record and stores it.
    virtual SaveOutcome storeShown() = 0;
    // After a successful save; closes the dialog unless overridden.
    virtual void saved(const SaveOutcome &outcome);

    // The field's required switch (kAlways, kNever or a Setting's name) is on.
    bool required(const char *require) const;

    const EditorSetup m_setup;

private:
    // The field's grid cell made a row that later widgets join after it; none when not in the grid.
    QHBoxLayout *cellOf(QWidget *field);

    QList<FieldShape> m_fields;
    QList<QWidget *> m_controls;
    QWidget *m_page = nullptr;
    QWidget *m_area = nullptr;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_status = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QAction *m_aSave = nullptr;
    FieldChecks *m_checks = nullptr;
};

template <class Record> class RecordEditor : public EditorBase
{
public:
    RecordEditor(const EditorSetup &setup, const QList<EditorField<Record>> &fields, QWidget *parent = nullptr)
        : EditorBase(setup, shapes(fields), parent), m_columns(columns(fields))
    {
    }

    // Shows the record; later saves start from it (keys and members without a field stay).
    void showRecord(const Record &record)
    {
        m_shown = record;
        for (int i = 0; i < m_columns.size(); ++i) {
            if (auto text = std::get_if<QString Record::*>(&m_columns[i]))
                showText(i, record.**text);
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
            else
                r.*std::get<std::optional<qint64> Record::*>(m_columns[i]) = numberOf(i);
        }
        return r;
    }
    const Record &shown() const { return m_shown; }

    // The control of a column of the record, whatever its kind.
    template <class Column> QWidget *field(Column column) const { return control(indexOf(column)); }

    // The control of a column of the record.
    QLineEdit *edit(QString Record::*column) const { return as<QLineEdit>(column, FieldControl::Edit); }
    QLineEdit *edit(std::optional<qint64> Record::*column) const { return as<QLineEdit>(column, FieldControl::Edit); }
    QComboBox *combo(std::optional<qint64> Record::*column) const
    {
        return as<QComboBox>(column, FieldControl::Choice);
    }
    TSolarDatePicker *date(QString Record::*column) const { return as<TSolarDatePicker>(column, FieldControl::Date); }
    QPlainTextEdit *memo(QString Record::*column) const { return as<QPlainTextEdit>(column, FieldControl::Memo); }

protected:
    // The save checks these columns' fields in this order; the others only when they are left.
    void checkOnSave(std::initializer_list<FieldColumn<Record>> order)
    {
        QList<int> indexes;
        for (const auto &column : order)
            indexes.append(indexOf(column));
        EditorBase::checkOnSave(indexes);
    }
    // The check of a column's field made the screen's own (error counter in, counter out).
    template <class Column> void replaceCheck(Column column, std::function<int(int)> check)
    {
        EditorBase::replaceCheck(indexOf(column), std::move(check));
    }

    // After the check of a column's field, `after` runs too (a look-up of duplicates).
    template <class Column> void afterCheck(Column column, std::function<void()> after)
    {
        EditorBase::addAfter(indexOf(column), std::move(after));
    }

    // Stores the record: a data class's save returning SaveOutcome (a thrown error is reported too).
    virtual SaveOutcome store(const Record &record) = 0;
    SaveOutcome storeShown() override { return store(collect()); }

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
