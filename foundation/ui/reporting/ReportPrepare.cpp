/*
 * Fills a loaded report with values of the current session and gives report designs the fonts and
 * functions they rely on. prepareReport copies the session values at the moment of the call, so it
 * runs after the design is loaded and before the preview. installReportSupport runs once at
 * start-up, and its functions read their data whenever a report calls them.
 */
#include "foundation/ui/reporting/ReportPrepare.h"

#include "calendar/core/SolarUtl.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/text/NumberToString.h"
#include "platform/fonts/PersianFonts.h"
#include "platform/report/Report.h"
#include "platform/report/core/ReportFunctions.h"

#include <QDate>
#include <cmath>

namespace foundation {

void prepareReport(rpt::Report &report, const QString &title)
{
    const TodayDate &t = todayDate();
    const Organisation &o = organisation();
    report.setMemoText(QStringLiteral("MMDate"), t.ShamsiToday);
    if (!title.isEmpty())
        report.setMemoText(QStringLiteral("Memo1"), title);
    report.setMemoText(QStringLiteral("IM"), prjVars::ReportCreditLine);
    // Without a logo the design keeps its own picture.
    if (!o.CompanyLogoImage.isNull())
        report.setPicture(QStringLiteral("Picture1"), o.CompanyLogoImage);
    report.setVariable(QStringLiteral("CompanyName"), o.OrganisationName);
}

QString reportDesignPath(const QString &area, const QString &fileName)
{
    return rpt::designPath(programSettings().ProgramFolder, area, fileName);
}

void installReportSupport()
{
    fonts::installFontSubstitutions();
    // Falls back to the system clock while the session has no solar date.
    rpt::registerFunction(QStringLiteral("SolarToday"), [](const QVariantList &) -> QVariant {
        const QString today = todayDate().ShamsiToday;
        return today.isEmpty() ? SolarUtl::DateTimeToSolarStr(QDate::currentDate()) : today;
    });
    rpt::registerFunction(QStringLiteral("NumberToWords"), [](const QVariantList &args) -> QVariant {
        if (args.isEmpty() || args[0].isNull())
            return QString();
        bool ok = false;
        const double value = args[0].toDouble(&ok);
        // Text that is no number goes to NumberToWords trimmed, without rounding or sign handling.
        if (!ok)
            return NumberToWords(args[0].toString().trimmed()).trimmed();
        // Rounds halves away from zero: -2.5 gives the minus word and the words of 3, while -0.4
        // gives 0 without a minus word.
        const qlonglong whole = std::llround(std::fabs(value));
        const QString words = NumberToWords(QString::number(whole)).trimmed();
        return value < 0 && whole != 0 ? QStringLiteral("منفی ") + words : words;
    });
}

} // namespace foundation
