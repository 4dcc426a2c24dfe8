/*
 * Builds the shared parts of a number-picker dialog but places none of them in the dialog's
 * layout: the caller lays out the fields and the returned row. The caller's accept runs when the
 * OK action is triggered, its lookup when Enter is pressed while that action is disabled. Nothing
 * here turns OK on, so the caller does that through the returned action once a lookup has a
 * result.
 */
#include "foundation/ui/forms/NumberPicker.h"

#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

namespace foundation {

namespace NumberPicker {

QLineEdit *numberEdit(QWidget *dialog, const QString &name)
{
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(name);
    edit->setAlignment(Qt::AlignCenter);
    edit->setFont(Look::headingFont(16));
    edit->setLayoutDirection(Qt::LeftToRight);
    TLib::attachFormatter(edit, TLib::LiveFormat::NumberDigitsOnly);
    return edit;
}

QLineEdit *shownField(QWidget *dialog, const QString &name)
{
    auto *edit = new QLineEdit(dialog);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMinimumWidth(260);
    return edit;
}

Buttons buttons(QDialog *dialog, QLineEdit *number, const QString &okName, const QString &backName,
                const std::function<void()> &accept, const std::function<void()> &lookup)
{
    Buttons b;
    b.ok = TLib::addScreenAction(dialog, okName, QStringLiteral("تایید"), {}, accept);
    QAction *back = TLib::addScreenAction(dialog, backName, QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [dialog] { dialog->reject(); });
    b.okButton = TLib::actionButton(b.ok, dialog);
    b.okButton->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogOkButton));
    b.backButton = TLib::actionButton(back, dialog);
    b.backButton->setIcon(dialog->style()->standardIcon(QStyle::SP_DialogCancelButton));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in the number
    // field could then press one of them as well.
    for (QPushButton *button : {b.okButton, b.backButton})
        button->setAutoDefault(false);
    TLib::setActionAvailable(b.ok, false);

    b.row = new QHBoxLayout;
    b.row->addStretch();
    b.row->addWidget(b.okButton);
    b.row->addWidget(b.backButton);
    b.row->addStretch();

    QAction *ok = b.ok;
    // The lookup is copied into the connection because the reference passed in may not outlive
    // this call. The state of OK is read at each press, so the same key first looks up and later
    // accepts.
    QObject::connect(number, &QLineEdit::returnPressed, dialog, [ok, lookup] {
        if (ok->isEnabled())
            ok->trigger();
        else
            lookup();
    });
    return b;
}

} // namespace NumberPicker

} // namespace foundation
