/*
 * Settles the payee of a direct payment and the two header lines of its dialog in a fixed order:
 * the case file's person first, then, on the general case file alone, an outsider found by
 * national code or picked by the user. A later step overwrites the header lines of an earlier one.
 */
#include "money/kit/DirectPayee.h"

#include "casefiles/data/OtherPersonData.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"

#include <QWidget>

namespace money {

DirectPayee directPayee(qint64 folderId, qint64 personCode, const QString &nationalCode)
{
    db::Database &d = SQLConn();
    DirectPayee out;
    out.personCode = personCode;
    out.nationalCode = nationalCode.trimmed();
    if (out.personCode == -1) {
        out.personCode = casefiles::PersonRules::head(d, folderId);
        // without a head nobody could be paid: the dialog closes instead of saving payee -1
        if (out.personCode == 0) {
            out.usable = false;
            out.refusal = DirectPaymentData::noHeadText();
            return out;
        }
    }
    // When no payee is found, the lines keep the bare captions that DirectPayee sets as defaults.
    if (const auto payee = DirectPaymentData::payee(d, out.personCode)) {
        out.folderLine = QStringLiteral("شماره پرونده : ") + QString::number(payee->FolderId);
        out.personLine = QStringLiteral("مشخصات مددجو : ") + payee->name;
    }
    const qint64 general = organisation().GeneralFolderId;
    // Zero is tested on its own, so a general folder id of 0 never matches a case file id of 0.
    if (folderId == 0 || folderId != general)
        return out;
    if (!out.nationalCode.isEmpty()) {
        if (const auto other = casefiles::OtherPersonData::read(d, out.nationalCode)) {
            out.folderLine = QStringLiteral("کدملی : ") + out.nationalCode;
            out.personLine = QStringLiteral("مشخصات : ") + other->Name + QLatin1Char(' ') + other->Family;
        }
        // A code that is not on record is still returned as the payee's; just the header lines
        // stay as they were.
        return out;
    }
    const auto picked = TLib::ShowDialog(casefiles::screens::OtherPersonSelect, casefiles::OtherPersonSelectInput{});
    if (!picked || picked->SelectedOtherNationalCode.trimmed().isEmpty()) {
        out.nationalCode.clear();
        out.usable = false;
        out.pickerCancelled = true;
        return out;
    }
    out.nationalCode = picked->SelectedOtherNationalCode.trimmed();
    out.folderLine = QStringLiteral("کدملی : ") + out.nationalCode;
    out.personLine = QStringLiteral("مشخصات : ") + picked->SelectedOtherPersonName;
    return out;
}

} // namespace money
