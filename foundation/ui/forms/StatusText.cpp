/*
 * Turns the kind of an event into the text, colour and duration that InformationLabel gets. A
 * failure goes to the error box first and then through the same mapping as a refusal.
 */
#include "foundation/ui/forms/StatusText.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

namespace foundation::TLib {

QString savedText()
{
    return QStringLiteral("اطلاعات ذخیره شد.");
}

QString deletedText()
{
    return QStringLiteral("یک ردیف حذف شد.");
}

void showStatus(QLabel *status, Status kind, const QString &text)
{
    // Milliseconds: 2000 is the two-second moment of the passing kinds. The kinds that stay pass a
    // bool instead of a time, true to blink and false to stand still.
    constexpr int kMoment = 2000;
    constexpr int kRefusal = 3000;
    switch (kind) {
    case Status::Saved:
        InformationLabel(status, text.isEmpty() ? savedText() : text, clGreen, kMoment);
        break;
    case Status::Deleted:
        InformationLabel(status, text.isEmpty() ? deletedText() : text, clGreen, kMoment);
        break;
    case Status::Done:
        // From here on an empty text is passed on as it is; only Saved and Deleted have a sentence
        // of their own.
        InformationLabel(status, text, clGreen, kMoment);
        break;
    case Status::Lasting:
        InformationLabel(status, text, clGreen, true);
        break;
    case Status::Refused:
        InformationLabel(status, text, clRed, kRefusal);
        break;
    case Status::Alert:
        InformationLabel(status, text, clRed, true);
        break;
    case Status::Told:
        InformationLabel(status, text, clBlack, kMoment);
        break;
    case Status::Kept:
        InformationLabel(status, text, clBlack, false);
        break;
    }
}

void showFailure(QLabel *status, const RecordedError &error)
{
    showError(error);
    showStatus(status, Status::Refused, error.sentence);
}

} // namespace foundation::TLib
