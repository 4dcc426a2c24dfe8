#pragma once
// The field checks of one editor: owns the error counter, paints the frames (TLib::CheckEdit /
// CheckCombo / CheckMemo rules) when a field is left, and holds the editing state: fields and
// the save action are enabled only while a row is being edited (the save also only when the
// group's permissions allow it).
//
//   m_checks = new FieldChecks(m_aSave, this);
//   m_checks->addEdit(m_name, IMEditType::TextFarsi, true);
//   ...in aSaveExecute: if (!m_checks->passes(m_status)) return;

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QList>
#include <QObject>
#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QWidget;

namespace foundation {

class FieldChecks : public QObject
{
    Q_OBJECT
public:
    // `save`: the editor's save action (may be nullptr); also the parent's lifetime.
    explicit FieldChecks(QAction *save, QObject *parent);

    // Checked when left and by passes(), in the order added.
    void addEdit(QWidget *edit, IMEditType type, bool required, qint64 min = TLib::MinInt64,
                 qint64 max = TLib::MaxInt64);
    // An optional combo is emptied by Delete or Backspace (TLib::setEmptiedByDelete).
    void addCombo(QComboBox *combo, bool required);
    void addMemo(QWidget *memo, IMEditType type, bool required);
    // A check of the screen's own (error counter in, counter out; paint with TLib::setFrame), for
    // fields whose rule goes beyond their kind. `onSave` false: run only when the field is left.
    void addCheck(QWidget *field, std::function<int(int)> check, bool onSave = true);
    // The field's check made the screen's own, in its place (a date that only tells, a field
    // whose check opens a list of look-alikes).
    void replaceCheck(QWidget *field, std::function<int(int)> check);
    // After the field's check, `after` runs too (a look-up of duplicates the field leads to).
    void addAfter(QWidget *field, std::function<void()> after);
    // The save checks these fields in this order; the others only when they are left.
    void checkOnSave(const QList<QWidget *> &order);

    int errorCount() const { return m_errors; }
    // Runs every check again; false (and "موارد قرمز شده را اصلاح کنید." in red for 3000 ms on
    // `status`) while a field is red.
    bool passes(QLabel *status);
    // Runs the checks of these fields only (a step of a wizard); false, with the same refusal,
    // while one of them is red.
    bool passes(QLabel *status, const QList<QWidget *> &fields);
    // A screen with its own refusal text: shown in red, blinking or for 3000 ms.
    void setRefusal(const QString &text, bool blink);

    // Editing: fields and save enabled; otherwise disabled, frames and counter cleared.
    void setEditing(bool editing);
    bool isEditing() const { return m_editing; }

    static QString refusedText();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QWidget *widget;
        std::function<int(int)> check; // counter in, counter out
        bool onSave = true;
    };
    void add(QWidget *w, std::function<int(int)> check, bool onSave = true);
    void runCheck(const Field &f);
    void refuse(QLabel *status) const;

    QAction *m_save;
    QList<Field> m_fields;
    int m_errors = 0;
    bool m_editing = true;
    bool m_running = false;
    QString m_refusal;
    bool m_blink = false;
};

} // namespace foundation
