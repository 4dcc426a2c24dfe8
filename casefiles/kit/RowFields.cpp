/*
 * Carries one row between a QVariantMap and the controls that edit it, with the field's name as
 * the key on both sides. read() and show() go by the widget's real class, while addChecks() goes
 * by the field's declared control kind, so the two must agree for each field.
 */
#include "casefiles/kit/RowFields.h"

#include "casefiles/kit/FieldForm.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/lib/TLibCheck.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace casefiles {

using FolderNewFields::Control;
using FolderNewFields::Field;

namespace RowFields {

QVariantMap read(const QList<Field> &fields, const QHash<QString, QWidget *> &controls)
{
    QVariantMap row;
    for (const Field &f : fields) {
        // Each field needs its control in `controls`, and one that is neither a list nor a memo
        // must be a QLineEdit, because the last two branches cast without testing.
        QWidget *w = controls.value(QLatin1String(f.name));
        QVariant v;
        if (auto *c = qobject_cast<QComboBox *>(w))
            v = FieldForm::choice(c);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            v = FieldForm::textValue(m->toPlainText());
        else if (f.type == IMEditType::Price)
            v = FieldForm::numberValue(static_cast<QLineEdit *>(w)->text());
        else
            v = FieldForm::textValue(static_cast<QLineEdit *>(w)->text());
        row.insert(QLatin1String(f.name), v);
    }
    return row;
}

void show(const QList<Field> &fields, const QHash<QString, QWidget *> &controls, const QVariantMap &row)
{
    for (const Field &f : fields) {
        QWidget *w = controls.value(QLatin1String(f.name));
        const QVariant v = row.value(QLatin1String(f.name));
        if (auto *c = qobject_cast<QComboBox *>(w)) {
            FieldForm::selectKey(c, v);
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(w)) {
            m->setPlainText(v.toString());
        } else if (auto *e = qobject_cast<QLineEdit *>(w)) {
            // Blanks around the stored value are dropped, and a null shows as empty text.
            e->setText(v.isNull() ? QString() : v.toString().trimmed());
            // A price gets its text first and then goes through PriceEdit; read() takes it back
            // with numberValue() instead of textValue().
            if (f.type == IMEditType::Price)
                TLib::PriceEdit(e);
        }
    }
}

// Checks are added in the sequence of `order`, not of `fields`. A field missing from `order` gets
// no check, and a name that matches no field is passed over.
void addChecks(FieldChecks *checks, const QList<Field> &fields, const QHash<QString, QWidget *> &controls,
               const QStringList &order)
{
    for (const QString &name : order) {
        for (const Field &f : fields) {
            if (name != QLatin1String(f.name))
                continue;
            QWidget *w = controls.value(name);
            // Only "always" makes a field required here; one that names a Setting is added as not
            // required.
            const bool required = QLatin1String(f.require) == QLatin1String("always");
            if (f.control == Control::Combo)
                checks->addCombo(static_cast<QComboBox *>(w), required);
            else if (f.control == Control::Memo)
                checks->addMemo(w, f.type, required);
            else
                checks->addEdit(w, f.type, required);
        }
    }
}

QStringList columns(const QList<Field> &fields)
{
    QStringList names;
    for (const Field &f : fields)
        names << QLatin1String(f.name);
    return names;
}

} // namespace RowFields

} // namespace casefiles
