#pragma once
// The one base of an editing dialog. A table describes each field once; the base builds the
// labelled grid, the save and return buttons and the status line, owns the controls (reached by
// the record's member, never by object name), shows a record in them and collects them into one,
// runs the field checks, stores through the screen's data class and reports a failure in one
// way. The fields are a RecordPanel (EditorPanel.h), which a tab editing in place uses on its
// own. A screen that needs more adds it to this dialog (body(), its own checks) and keeps the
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

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/EditorPanel.h"

#include <QDialog>
#include <QString>
#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace foundation {

class FieldChecks;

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
    QString returnCaption = QStringLiteral("بازگشت");
    std::function<bool(const QString &)> switchOn = {}; // the Setting switches named by `require`
    bool scrolls = false;     // the fields scroll on a low screen (a long form), the buttons stay
    int memoHeight = 60;      // the memos' height in pixels
    bool statusFirst = false; // the status line before the buttons instead of between them
    bool saveInRow = true;    // false: the screen places the save button (a wizard's last step)
    // False: the screen's own save checks tell the user (a password dialog's boxes); the fields
    // get no frames and no check of their own.
    bool checkFields = true;
};

// The part of the editor that knows no record type.
class EditorBase : public QDialog
{
    Q_OBJECT
public:
    QLabel *status() const { return m_status; }
    QAction *saveAction() const { return m_aSave; }
    // The buttons of the save and return actions (no save button when the screen places it).
    QPushButton *saveButton() const { return m_saveButton; }
    QPushButton *returnButton() const { return m_returnButton; }
    FieldChecks *checks() const { return m_panel->checks(); }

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
    using MakePanel = std::function<EditorPanel *(const PanelSetup &, QWidget *parent)>;
    EditorBase(const EditorSetup &setup, const MakePanel &makePanel, QWidget *parent);

    // Title, the fields, what the screen adds; the buttons row stays below.
    QVBoxLayout *body() const { return m_body; }
    QWidget *fieldsPage() const { return m_panel; }
    // The fields as placed in body(): the page, or the scroll area around it.
    QWidget *fieldsArea() const { return m_area; }
    // Shows a unit ("نفر در ماه") after a field, in the field's own cell of the grid.
    void addUnit(QWidget *field, const QString &unit);
    // Shows `beside` (a button of the field's own) after a field, in the field's cell.
    void addBeside(QWidget *field, QWidget *beside);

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

    EditorPanel *panel() const { return m_panel; }

    const EditorSetup m_setup;

private:
    EditorPanel *m_panel = nullptr;
    QWidget *m_area = nullptr;
    QVBoxLayout *m_body = nullptr;
    QLabel *m_status = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QAction *m_aSave = nullptr;
    QPushButton *m_saveButton = nullptr;
    QPushButton *m_returnButton = nullptr;
};

// An editing dialog of one record: its fields are a RecordPanel.
template <class Record> class RecordEditor : public EditorBase
{
public:
    RecordEditor(const EditorSetup &setup, const QList<EditorField<Record>> &fields, QWidget *parent = nullptr)
        : EditorBase(
              setup,
              [&fields](const PanelSetup &panelSetup, QWidget *owner) {
                  return new RecordPanel<Record>(panelSetup, fields, owner);
              },
              parent),
          m_fields(static_cast<RecordPanel<Record> *>(panel()))
    {
    }

    // Shows the record; later saves start from it (keys and members without a field stay).
    void showRecord(const Record &record) { m_fields->showRecord(record); }
    // The record shown, with what the fields hold now.
    Record collect() const { return m_fields->collect(); }
    const Record &shown() const { return m_fields->shown(); }

    // The control of a column of the record, whatever its kind.
    template <class Column> QWidget *field(Column column) const { return m_fields->field(column); }

    // The control of a column of the record.
    QLineEdit *edit(QString Record::*column) const { return m_fields->edit(column); }
    QLineEdit *edit(std::optional<qint64> Record::*column) const { return m_fields->edit(column); }
    QComboBox *combo(std::optional<qint64> Record::*column) const { return m_fields->combo(column); }
    QComboBox *combo(QString Record::*column) const { return m_fields->combo(column); }
    TSolarDatePicker *date(QString Record::*column) const { return m_fields->date(column); }
    QPlainTextEdit *memo(QString Record::*column) const { return m_fields->memo(column); }
    QCheckBox *check(bool Record::*column) const { return m_fields->check(column); }
    QSpinBox *spin(std::optional<qint64> Record::*column) const { return m_fields->spin(column); }

protected:
    // The save checks these columns' fields in this order; the others only when they are left.
    void checkOnSave(std::initializer_list<FieldColumn<Record>> order) { m_fields->checkOnSave(order); }
    // The check of a column's field made the screen's own (error counter in, counter out).
    template <class Column> void replaceCheck(Column column, std::function<int(int)> check)
    {
        m_fields->replaceCheck(column, std::move(check));
    }

    // After the check of a column's field, `after` runs too (a look-up of duplicates).
    template <class Column> void afterCheck(Column column, std::function<void()> after)
    {
        m_fields->afterCheck(column, std::move(after));
    }

    // Stores the record: a data class's save returning SaveOutcome (a thrown error is reported too).
    virtual SaveOutcome store(const Record &record) = 0;
    SaveOutcome storeShown() override { return store(collect()); }

private:
    RecordPanel<Record> *m_fields;
};

} // namespace foundation
