#pragma once
// Who a direct payment dialog pays and what its header says: payee -1 is the case file's head of
// household; on the general case file the person without a case file is the one whose national
// code was handed in, or the one chosen in the picker.

#include "money/data/FoundationNamespaces.h"

#include <QString>

namespace money {

struct DirectPayee
{
    bool usable = true;
    QString refusal;              // said (Error) when not usable; empty: the dialog just closes
    bool pickerCancelled = false; // the person picker was left without a choice
    qint64 personCode = 0;
    QString nationalCode;
    QString folderLine = QStringLiteral("شماره پرونده : ");
    QString personLine = QStringLiteral("مشخصات مددجو : ");
};

DirectPayee directPayee(qint64 folderId, qint64 personCode, const QString &nationalCode);

} // namespace money
