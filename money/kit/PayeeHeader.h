#include "money/data/FoundationNamespaces.h"
#pragma once
// What the payment dialogs put above their fields and check first: the case-file and payee header
// ("شماره پرونده : ", "مشخصات مددجو : "), and an amount or count of at least 1 (nothing is paid
// out without it), marked red with the dialog's refusal text.

namespace foundation {
class FieldChecks;
} // namespace foundation
class QLabel;
class QLineEdit;
class QVBoxLayout;
class QWidget;

namespace money {

struct PayeeHeader
{
    QLabel *folder = nullptr; // "lblFolderId"
    QLabel *person = nullptr; // "lblName"
};

// The header, placed before the last item of `body` (the editor's status and buttons follow).
PayeeHeader addPayeeHeader(QWidget *dialog, QVBoxLayout *body);

void requireAtLeastOne(FieldChecks *checks, QLineEdit *field);

} // namespace money
