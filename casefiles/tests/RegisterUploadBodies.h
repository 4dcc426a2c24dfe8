/*
 * Spells out, byte for byte, the requests expected for one household. Each entry is a path, one
 * space and a JSON body in UTF-8. The row ids come in through Ids and are put into raw-string
 * templates with arg(); the other values are literals. The order is part of the expectation: three
 * persons, two research rows, then six payments.
 */
#pragma once
// What the register upload test expects its household's rows to be sent as (kept out of the test's
// own file: moc misreads these raw strings).

#include "messaging/tests/RegisterTestSupport.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace registertest {

// The folder number fills the FolderId fields, and the other six ids become the FactorId of one
// payment each.
struct Ids
{
    qint64 folder, cash, goods, group, remittancePay, goodsPay, spent;
};

// The bodies of the household in bodies(), in the order they go.
inline QList<QByteArray> expectedBodies(const Ids &ids)
{
    // The names are bound by position and all members are qint64, so a changed order in Ids would
    // still compile and swap the ids silently.
    const auto [folder, cash, goods, group, remittancePay, goodsPay, spent] = ids;
    const QByteArray FolderApi = path(RegisterPaths::Folder);
    const QByteArray Payment = path(RegisterPaths::Payment);
    const QString F = QString::number(folder);
    const QString person1 =
        QStringLiteral(R"({"FolderId":"%1","KheiriehId":"77","Address":"تهران، خیابان \"آزادی\" \\ پلاک ۲",)"
                       R"("PhoneNumber":"02144556677","MobileNumber":"09121234567","IsActive":true,"Sarparast":true,)"
                       R"("NationalCode":"0012345678","Name":"علی\t\"رضا\"\u0001","Family":"محمدی",)"
                       R"("FatherName":"حسن","Gender":true,"Sayyed":false})")
            .arg(F);
    // Empty values are expected as "" and not left out, as with the mobile number and the father's
    // name here.
    const QString person2 =
        QStringLiteral(R"({"FolderId":"%1","KheiriehId":"77","Address":"تهران، خیابان \"آزادی\" \\ پلاک ۲",)"
                       R"("PhoneNumber":"02144556677","MobileNumber":"","IsActive":true,"Sarparast":false,)"
                       R"("NationalCode":"0011111111","Name":"فاطمه","Family":"محمدی","FatherName":"",)"
                       R"("Gender":false,"Sayyed":true})")
            .arg(F);
    // This person has no folder: FolderId is an empty string and there is no %1 to fill.
    const QString lonePerson = QStringLiteral(
        R"({"FolderId":"","KheiriehId":"77","Address":"","PhoneNumber":"","MobileNumber":"","IsActive":false,)"
        R"("Sarparast":false,"NationalCode":"0022222222","Name":"تنها","Family":"محمدی","FatherName":"",)"
        R"("Gender":true,"Sayyed":false})");
    const auto researchBody = [&](int id, const QString &text) {
        // Chained arg() calls fill the lowest marker left, so folder, id and text must come in
        // this order. The text goes last, so nothing in it can be taken for a marker.
        return QStringLiteral(R"({"FolderId":"%1","KheiriehId":"77","ResearchId":"%2","ResearchName":"زهرا احمدی",)"
                              R"("ResearchDate":"1403/02/11","ResearchResult":"%3"})")
            .arg(F)
            .arg(id)
            .arg(text);
    };
    const auto paymentBody = [&](const QString &group, const QString &type, const QString &cmnt, const QString &date,
                                 const QString &year, bool naghd, qint64 id, const QString &amount) {
        // The seven-string arg() fills %1 to %7 in one pass, and the two later calls take %8 and
        // %9. Naghd has no quotes and becomes a JSON boolean, while the id and amount are sent as
        // strings.
        return QStringLiteral(R"({"FolderId":"%1","KheiriehId":"77","KhadamatGroupName":"%2",)"
                              R"("KhadamatTypeName":"%3","Cmnt":"%4","Date":"%5","Year":"%6","Naghd":%7,)"
                              R"("FactorId":"%8","Amount":"%9"})")
            .arg(F, group, type, cmnt, date, year, naghd ? QStringLiteral("true") : QStringLiteral("false"))
            .arg(id)
            .arg(amount);
    };
    const QString medical = QStringLiteral("خدمات درمانی");
    const QString general = QStringLiteral("خدمات عمومی");
    const QString drug = QStringLiteral("دارو");
    // Naghd is false for the goods and goodsPay payments and true for the other four.
    const QList<QByteArray> expected = {
        FolderApi + ' ' + lonePerson.toUtf8(),
        FolderApi + ' ' + person1.toUtf8(),
        FolderApi + ' ' + person2.toUtf8(),
        path(RegisterPaths::Research) + ' ' + researchBody(1, QStringLiteral("خط اول خط دوم کمک ماهانه")).toUtf8(),
        path(RegisterPaths::Research) + ' ' + researchBody(2, QStringLiteral("الف ب ج کمک ماهانه")).toUtf8(),
        Payment + ' ' +
            paymentBody(medical, drug, QStringLiteral("ماهانه"), QStringLiteral("1403/05/10"), QStringLiteral("1403"),
                        true, cash, QStringLiteral("1000000"))
                .toUtf8(),
        Payment + ' ' +
            paymentBody(general, QStringLiteral("تخفیف فروشگاه"), {}, QStringLiteral("1403/05/10"),
                        QStringLiteral("1403"), false, goods, QStringLiteral("1000000"))
                .toUtf8(),
        Payment + ' ' +
            paymentBody(medical, drug, {}, QStringLiteral("1403/05/10"), QStringLiteral("1403"), true, group,
                        QStringLiteral("1000000"))
                .toUtf8(),
        Payment + ' ' +
            paymentBody(medical, drug, QStringLiteral("حواله دارو"), QStringLiteral("1403/01/15"),
                        QStringLiteral("1403"), true, remittancePay, QStringLiteral("500000"))
                .toUtf8(),
        Payment + ' ' +
            paymentBody(medical, drug, {}, QStringLiteral("1403/05/12"), QStringLiteral("1403"), false, goodsPay,
                        QStringLiteral("500000"))
                .toUtf8(),
        Payment + ' ' +
            paymentBody(general, QStringLiteral("واریز به بانک"), QStringLiteral("برداشت"),
                        QStringLiteral("1403/05/10"), QStringLiteral("1403"), true, spent, QStringLiteral("250000"))
                .toUtf8(),
    };
    return expected;
}

} // namespace registertest
