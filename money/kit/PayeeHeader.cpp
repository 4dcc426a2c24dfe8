/*
 * Puts a row of two captioned labels into a dialog's layout, returned so the caller can reach
 * them, and registers a field check that frames a number red below 1.
 */
#include "money/kit/PayeeHeader.h"

#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "money/data/FoundationNamespaces.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace money {

PayeeHeader addPayeeHeader(QWidget *dialog, QVBoxLayout *body)
{
    PayeeHeader h;
    h.folder = new QLabel(QStringLiteral("شماره پرونده : "), dialog);
    h.folder->setObjectName(QStringLiteral("lblFolderId"));
    h.person = new QLabel(QStringLiteral("مشخصات مددجو : "), dialog);
    h.person->setObjectName(QStringLiteral("lblName"));
    auto *row = new QHBoxLayout;
    row->addWidget(h.folder);
    row->addStretch();
    row->addWidget(h.person, 2);
    // With three items in the body the index is 2, just ahead of the last one; an empty body gives
    // -1, which Qt takes as append.
    body->insertLayout(body->count() - 1, row);
    return h;
}

void requireAtLeastOne(FieldChecks *checks, QLineEdit *field)
{
    checks->setRefusal(QStringLiteral("مواردی که قرمز شده است را اصلاح کنید."), false);
    checks->addCheck(field, [field](int errors) {
        // Text that gives no number counts as 0 and so turns red.
        const qint64 value = FieldControls::number(field->text()).value_or(0);
        return TLib::setFrame(field, value >= 1 ? TLib::FieldFrame::Green : TLib::FieldFrame::Red, errors);
    });
}

} // namespace money
