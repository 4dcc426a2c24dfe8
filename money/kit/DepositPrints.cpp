/*
 * Keeps the deposit, group payment and ration list prints as design files that exist on disk
 * before they are used. Three functions describe the built-in lists column by column;
 * ensuredDesign() picks the one that belongs to a file name, has it written if the file is missing
 * and returns the path. Rows have to be bound under the dataset name that the chosen design fixes.
 */
#include "money/kit/DepositPrints.h"

#include "foundation/core/session/ProgramSettings.h"
#include "money/data/FoundationNamespaces.h"
#include "platform/report/DefaultDesign.h"

#include <QDir>
#include <QFileInfo>

namespace money::DepositPrints {

rpt::ReportDesign varizListDesign()
{
    // Each entry gives the field name, caption, width and number format; the widths add up to 170.
    // Only the amount has a format, which shows 1500000 as 1,500,000.
    return rpt::makeListDesign(QStringLiteral("frxDBDataset1"),
                               {{QStringLiteral("FolderId"), QStringLiteral("شماره پرونده"), 22, {}},
                                {QStringLiteral("Name"), QStringLiteral("نام"), 28, {}},
                                {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 36, {}},
                                {QStringLiteral("NatCode"), QStringLiteral("کد ملی"), 24, {}},
                                {QStringLiteral("BankNumber"), QStringLiteral("شماره حساب"), 32, {}},
                                {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 28, QStringLiteral("#,##0")}},
                               QStringLiteral("لیست واریز به حساب بانکی"));
}

rpt::ReportDesign groupPaymentDesign()
{
    // The fields are spelled name and family here, against Name and Family in the other two lists;
    // keep each spelling in step with the rows bound to it.
    return rpt::makeListDesign(QStringLiteral("frxDBDataset1"),
                               {{QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 18, {}},
                                {QStringLiteral("name"), QStringLiteral("نام"), 24, {}},
                                {QStringLiteral("family"), QStringLiteral("نام خانوادگی"), 30, {}},
                                {QStringLiteral("Title"), QStringLiteral("عنوان"), 50, {}},
                                {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 24, QStringLiteral("#,##0")},
                                {QStringLiteral("SickState"), QStringLiteral("نوع پرونده"), 24, {}}},
                               QStringLiteral("لیست پرداخت مستقیم گروهی"));
}

rpt::ReportDesign rationListDesign()
{
    // This list reads frxDBDataset2, not frxDBDataset1 as the other two do, so its rows have to be
    // bound under that name.
    return rpt::makeListDesign(QStringLiteral("frxDBDataset2"),
                               {{QStringLiteral("FolderId"), QStringLiteral("ش. پرونده"), 18, {}},
                                {QStringLiteral("Name"), QStringLiteral("نام"), 24, {}},
                                {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 30, {}},
                                {QStringLiteral("Title"), QStringLiteral("عنوان"), 40, {}},
                                {QStringLiteral("Kala_Name"), QStringLiteral("کالا"), 28, {}},
                                {QStringLiteral("KalaCount"), QStringLiteral("تعداد"), 14, {}},
                                {QStringLiteral("Date"), QStringLiteral("تاریخ"), 26, {}}},
                               QStringLiteral("لیست ارزاق"));
}

QString ensuredDesign(const char *fileName, QString *error)
{
    const QString name = QString::fromLatin1(fileName);
    const QString path =
        QDir(programSettings().ProgramFolder).filePath(QStringLiteral("Files/Reports/Financial/") + name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // Names are compared by text, not by pointer, and a name that is neither kVarizList nor
    // kGroupPayment gets the ration list's design.
    const rpt::ReportDesign design = name == QLatin1String(kVarizList)      ? varizListDesign()
                                     : name == QLatin1String(kGroupPayment) ? groupPaymentDesign()
                                                                            : rationListDesign();
    if (!rpt::ensureDesignFile(path, design, error))
        return {};
    return path;
}

} // namespace money::DepositPrints
