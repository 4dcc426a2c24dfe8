#pragma once
// Six vouchers for the voucher report tests, each differing from the others in what one filter
// looks at:
//   1 group 1, account 1, paper, undelivered
//   2 group 1, account 2, paper delivered to case file 101 (علی محمدی), printed 1403/02/01,
//     delivered 1403/03/05
//   3 group 2, account 1, SMS sent, case file 102 (type "بی سرپرست", main person زهرا نو'ری%)
//   4 group 2, account 1, SMS not sent, delivered 1403/06/10 to case file 103 (رضا نوری صادق,
//     membership reason 2)
//   5 group 1, account 1, paper delivered 1403/04/01 on the general case file 104 to a person
//     without a case file (سید, national code 0012345679), printed 1403/02/01
//   6 group 2, account 2, paper, undelivered, printed 1403/05/01
// Group 1: 2,000,000 rials, 1403/01/01 .. 1403/12/29; group 2: 5,000,000, 1403/06/01 .. 1403/06/30.

#include "goods/tests/VoucherTestData.h"
#include "testsupport/Fixtures.h"

namespace reporttest {

inline qint64 barcodeOf(qint64 bonId)
{
    return 1000000000 + bonId * 7;
}

// `reason` 0: none.
inline void addCaseFile(db::Database &d, qint64 folderId, int type, int reason, const QString &name,
                        const QString &family, int sayyed, const QString &natCode)
{
    Fixtures::Household h;
    h.folderId = folderId;
    h.folderTypeId = type;
    h.extra = {{QStringLiteral("Name"), name},
               {QStringLiteral("Family"), family},
               {QStringLiteral("FolderMobile"), QStringLiteral("09121234567")}};
    if (reason > 0)
        h.extra.insert(QStringLiteral("DalileOzviatId"), reason);
    Fixtures::addHousehold(d, h);
    Fixtures::PersonSpec p;
    p.name = name;
    p.family = family;
    p.sarparast = 1;
    p.extra = {{QStringLiteral("Sayyed"), sayyed}, {QStringLiteral("NatCode"), natCode}};
    const qint64 person = Fixtures::addPerson(d, folderId, p);
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {person, folderId});
}

struct VoucherRow
{
    qint64 id, group, hesab;
    int spend;
    QVariant folder, sms, printDate, tahvilDate, nationalCode;
};

inline void addVoucher(db::Database &d, const VoucherRow &v)
{
    d.exec(
        QStringLiteral("INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, FolderId, SMSSend, PrintDate, "
                       "TahvilDate, NationalCode) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {v.id, v.group, barcodeOf(v.id), v.spend, v.hesab, v.folder, v.sms, v.printDate, v.tahvilDate, v.nationalCode});
}

inline void addSixVouchers(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (2, 'بی سرپرست')"));
    d.exec(QStringLiteral("INSERT INTO DalileOzviat (DalileOzviatId, Text) VALUES (1, 'فقر'), (2, 'بیماری')"));
    d.exec(QStringLiteral("INSERT INTO Hesab (HesabId, Text, Active) VALUES (2, 'حساب نذورات', 1)"));
    addCaseFile(d, 101, 1, 1, QStringLiteral("علی"), QStringLiteral("محمدی"), 0, QStringLiteral("0011111111"));
    addCaseFile(d, 102, 2, 1, QStringLiteral("زهرا"), QStringLiteral("نو'ری%"), 1, QStringLiteral("0022222222"));
    addCaseFile(d, 103, 1, 2, QStringLiteral("رضا"), QStringLiteral("نوری صادق"), 0, QStringLiteral("0033333333"));
    addCaseFile(d, 104, 1, 1, QStringLiteral("پرونده"), QStringLiteral("عمومی"), 0, QString());
    d.exec(QStringLiteral("INSERT INTO OtherPerson (NationalCode, Name, Family, Sayyed) VALUES ('0012345679', "
                          "'مریم', 'حسینی', 1)"));
    vouchertest::addGroup(d, 1, 2000000);
    vouchertest::addGroup(d, 2, 5000000, QStringLiteral("1403/06/30"));
    d.exec(QStringLiteral("UPDATE BonGroup SET StartDate = '1403/06/01' WHERE BonGroupId = 2"));
    const QVariant none;
    addVoucher(d, {1, 1, 1, 0, none, none, none, none, none});
    addVoucher(d, {2, 1, 2, 1, 101, none, QStringLiteral("1403/02/01"), QStringLiteral("1403/03/05"), none});
    addVoucher(d, {3, 2, 1, 0, 102, 1, none, none, none});
    addVoucher(d, {4, 2, 1, 1, 103, 0, none, QStringLiteral("1403/06/10"), none});
    addVoucher(d, {5, 1, 1, 1, 104, none, QStringLiteral("1403/02/01"), QStringLiteral("1403/04/01"),
                   QStringLiteral("0012345679")});
    addVoucher(d, {6, 2, 2, 0, none, none, QStringLiteral("1403/05/01"), none, none});
}

} // namespace reporttest
