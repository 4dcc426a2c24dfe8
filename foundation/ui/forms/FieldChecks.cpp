#include "foundation/ui/forms/FieldChecks.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

namespace foundation {

FieldChecks::FieldChecks(QAction *save, QObject *parent) : QObject(parent), m_save(save) {}

void FieldChecks::add(QWidget *w, std::function<int(int)> check, bool onSave)
{
    m_fields.append({w, std::move(check), onSave});
    w->installEventFilter(this);
    w->setEnabled(m_editing);
}

namespace {
constexpr int kWholeDigits = 18;        // every number of this many digits fits in 64 bits
constexpr int kUnlimitedLength = 32767; // QLineEdit's own maxLength: no width was given
} // namespace

void FieldChecks::addEdit(QWidget *edit, IMEditType type, bool required, qint64 min, qint64 max)
{
    // A number field wider than a 64-bit number holds a code of digits (Sheba, relief numbers),
    // kept to digits as typed: it is checked as a text, or a required one could never pass.
    const auto *line = qobject_cast<const QLineEdit *>(edit);
    if (type == IMEditType::Number && line && line->maxLength() > kWholeDigits && line->maxLength() < kUnlimitedLength)
        type = IMEditType::AllText;
    add(edit, [=](int n) { return TLib::CheckEdit(edit, type, required, n, min, max); });
}

void FieldChecks::addCombo(QComboBox *combo, bool required)
{
    // An optional value chosen by mistake can be taken back; a required one stays.
    if (!required)
        TLib::setEmptiedByDelete(combo, true);
    add(combo, [=](int n) { return TLib::CheckCombo(combo, required, n); });
}

void FieldChecks::addMemo(QWidget *memo, IMEditType type, bool required)
{
    add(memo, [=](int n) { return TLib::CheckMemo(memo, type, required, n); });
}

void FieldChecks::addCheck(QWidget *field, std::function<int(int)> check, bool onSave)
{
    add(field, std::move(check), onSave);
}

void FieldChecks::replaceCheck(QWidget *field, std::function<int(int)> check)
{
    for (Field &f : m_fields)
        if (f.widget == field) {
            f.check = std::move(check);
            return;
        }
}

void FieldChecks::addAfter(QWidget *field, std::function<void()> after)
{
    for (Field &f : m_fields) {
        if (f.widget == field) {
            f.check = [check = std::move(f.check), after = std::move(after)](int n) {
                n = check(n);
                after();
                return n;
            };
            return;
        }
    }
}

void FieldChecks::checkOnSave(const QList<QWidget *> &order)
{
    QList<Field> sorted;
    for (QWidget *w : order)
        for (const Field &f : std::as_const(m_fields))
            if (f.widget == w)
                sorted.append(f);
    for (Field f : std::as_const(m_fields)) {
        if (order.contains(f.widget))
            continue;
        f.onSave = false;
        sorted.append(f);
    }
    m_fields = sorted;
}

void FieldChecks::runCheck(const Field &f)
{
    // A check that shows a message or a list moves the focus meanwhile: that is no leaving.
    if (m_running)
        return;
    m_running = true;
    m_errors = f.check(m_errors);
    m_running = false;
}

bool FieldChecks::eventFilter(QObject *watched, QEvent *event)
{
    // A window or drop-down taking the focus (a message box, a combo's list) is no leaving either.
    const auto reason = [event] { return static_cast<QFocusEvent *>(event)->reason(); };
    // Under some window managers the focus leaves for a drop-down with no popup reason: the open popup tells.
    if (event->type() == QEvent::FocusOut && m_editing && reason() != Qt::ActiveWindowFocusReason &&
        reason() != Qt::PopupFocusReason && !QApplication::activePopupWidget()) {
        for (const Field &f : std::as_const(m_fields))
            if (f.widget == watched)
                runCheck(f);
    }
    return false;
}

QString FieldChecks::refusedText()
{
    return QStringLiteral("موارد قرمز شده را اصلاح کنید.");
}

void FieldChecks::setRefusal(const QString &text, bool blink)
{
    m_refusal = text;
    m_blink = blink;
}

bool FieldChecks::passes(QLabel *status)
{
    for (const Field &f : std::as_const(m_fields))
        if (f.onSave)
            runCheck(f);
    if (m_errors == 0)
        return true;
    refuse(status);
    return false;
}

bool FieldChecks::passes(QLabel *status, const QList<QWidget *> &fields)
{
    bool red = false;
    for (const Field &f : std::as_const(m_fields)) {
        if (!fields.contains(f.widget))
            continue;
        runCheck(f);
        red = red || TLib::frameOf(f.widget) == TLib::FieldFrame::Red;
    }
    if (!red)
        return true;
    refuse(status);
    return false;
}

void FieldChecks::refuse(QLabel *status) const
{
    if (m_refusal.isEmpty())
        TLib::InformationLabel(status, refusedText(), TLib::clRed, 3000);
    else if (m_blink)
        TLib::InformationLabel(status, m_refusal, TLib::clRed, true);
    else
        TLib::InformationLabel(status, m_refusal, TLib::clRed, 3000);
}

void FieldChecks::setEditing(bool editing)
{
    m_editing = editing;
    for (const Field &f : std::as_const(m_fields)) {
        f.widget->setEnabled(editing);
        // Leaving the row: no frame is kept, the counter starts again at 0.
        if (!editing)
            TLib::clearFrame(f.widget);
    }
    if (!editing)
        m_errors = 0;
    if (m_save)
        TLib::setActionAvailable(m_save, editing);
}

} // namespace foundation
