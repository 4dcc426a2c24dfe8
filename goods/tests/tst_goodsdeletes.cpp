// Every goods delete says what happened, driven through its screen: the row deleted as the screen
// always told it, or, when another workstation deleted the row between listing and delete, "این
// ردیف در این میان از پایگاه داده حذف شده بود؛ چیزی حذف نشد." with nothing else changed and no
// error-log line. A delete the database fails shows the Persian sentence and writes one error-log
// line. On both engines.
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/tests/ToldMessages.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/InvoiceStates.h"
#include "goods/data/PurchaseData.h"
#include "goods/data/SaleDiscounts.h"
#include "goods/data/SaleEditData.h"
#include "goods/dowry/DowryListForms.h"
#include "goods/dowry/JahiziehFolderForm.h"
#include "goods/onestep/ShopOutFastForm.h"
#include "goods/purchases/ShopInEditForm.h"
#include "goods/purchases/ShopInListForm.h"
#include "goods/sales/ShopOutDetailsForm.h"
#include "goods/sales/ShopOutEditForm.h"
#include "goods/tests/DowryTestData.h"
#include "goods/tests/GoodsTestData.h"
#include "goods/tests/ScreenTestKit.h"
#include "goods/tests/ShopTestData.h"
#include "goods/tests/VoucherTestData.h"
#include "goods/ui/KalaForm.h"
#include "goods/ui/KalaGroupForm.h"
#include "goods/ui/KalaListForm.h"
#include "goods/ui/KalaListGroupForm.h"
#include "goods/ui/ShopKalaGroupForm.h"
#include "goods/vouchers/BonGroupForms.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QLabel>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

using namespace foundation;
using namespace goods;

namespace {

const QString kAsk = QStringLiteral("آیا از حذف مطمئن هستید؟");
const QString kAskSure = QStringLiteral("از انجام این کار اطمینان دارید عملیات غیر قابل بازگشت است");

// One kind of delete: its rows, its screen with the row chosen, the command, what another
// workstation does meanwhile, and what the normal path tells.
struct DeleteCase
{
    std::function<void(db::Database &)> rows;
    std::function<std::unique_ptr<QWidget>()> open;
    std::function<void(QWidget *)> remove;
    std::function<void(db::Database &)> elsewhere; // deletes the row on another connection
    QString left;                                  // counts the row deleted
    QStringList state;                             // what must stay as it was when nothing is deleted
    QStringList asked;                             // the question before the delete
    QStringList told;                              // the messages after a delete
    std::function<QString(QWidget *)> status = {}; // the status line after a delete, when it tells one
    QString saidOnStatus = {};
};

template <class Form> Form *as(QWidget *w)
{
    return static_cast<Form *>(w);
}

void choose(DBGrid *grid, const QString &column, qint64 key)
{
    QVERIFY2(selectKey(grid, column, key), qPrintable(column));
}

// Groups 1 (rice 11, oil 12, sugar 13 never sold or bought, sold by shop 1) and 3 (no goods); a draft purchase 900 and
// a draft sale 7 of both goods on a household's case file.
qint64 addShop(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (1, 'خوراکی', 1), "
                          "(3, 'لوازم', 1)"));
    d.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, 1)"));
    shoptest::addGood(d, 11, 1, QStringLiteral("برنج"), 1000, 10.0);
    shoptest::addGood(d, 12, 1, QStringLiteral("روغن"), 2000, 20.0);
    shoptest::addGood(d, 13, 1, QStringLiteral("قند"), 500, 0.0);
    shoptest::addPurchase(d, 900, BuyDraft, {{11, 2, 1000}, {12, 1, 2000}});
    const qint64 folder = Fixtures::addFamily(d, 1);
    shoptest::addSale(d, 7, folder, SaleDraft, {{11, 3, 1000}, {12, 1, 2000}});
    return folder;
}

// Dowry file 8 of a household; supporter 1 and contracted shop 1 of the appliances (good 70).
void addDowry(db::Database &d)
{
    dowrytest::addAppliances(d);
    d.exec(QStringLiteral("INSERT INTO JahiziehShop (JahiziehShopId, ShopName, KalaGroup_Code) VALUES (1, 'نور', 7)"));
    d.exec(QStringLiteral("INSERT INTO Hamy (HamyId, HamyName, HamyFamily) VALUES (1, 'حسن', 'نیکو')"));
    dowrytest::addFile(d, 8, Fixtures::addFamily(d, 1), QStringLiteral("0012345678"));
}

DeleteCase deleteCase(const QString &kind)
{
    const auto sql = [](const QString &statement) {
        return [statement](db::Database &other) { other.exec(statement); };
    };
    if (kind == QLatin1String("good"))
        return {addShop,
                [] {
                    auto form = std::make_unique<TKalaForm>();
                    choose(form->groupGrid(), QStringLiteral("KalaGroup_Code"), 1);
                    choose(form->goodsGrid(), QStringLiteral("Kala_Code"), 13);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TKalaForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM Kala WHERE Kala_Code = 13")),
                QStringLiteral("SELECT COUNT(*) FROM Kala WHERE Kala_Code = 13"),
                {QStringLiteral("SELECT COUNT(*) FROM Kala")},
                {kAsk},
                {},
                [](QWidget *w) { return as<TKalaForm>(w)->status()->text(); },
                TLib::deletedText()};
    if (kind == QLatin1String("goods group"))
        return {addShop,
                [] {
                    auto form = std::make_unique<TKalaGroupForm>();
                    choose(form->grid(), QStringLiteral("KalaGroup_Code"), 3);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TKalaGroupForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM KalaGroup WHERE KalaGroup_Code = 3")),
                QStringLiteral("SELECT COUNT(*) FROM KalaGroup WHERE KalaGroup_Code = 3"),
                {QStringLiteral("SELECT COUNT(*) FROM KalaGroup")},
                {kAsk},
                {},
                [](QWidget *w) { return as<TKalaGroupForm>(w)->status()->text(); },
                TLib::deletedText()};
    const auto addPackage = [](db::Database &d) {
        addShop(d);
        d.exec(QStringLiteral("INSERT INTO KalaListGroup (KalaListGroupId, Text) VALUES (1, 'سبد')"));
        d.exec(
            QStringLiteral("INSERT INTO KalaList (KalaListId, KalaId, KalaListGroupId, Number) VALUES (1, 11, 1, 2), "
                           "(2, 12, 1, 1)"));
    };
    if (kind == QLatin1String("package"))
        return {addPackage,
                [] {
                    auto form = std::make_unique<TKalaListGroupForm>();
                    choose(form->grid(), QStringLiteral("KalaListGroupId"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TKalaListGroupForm>(w)->aDeleteExecute(); },
                [](db::Database &other) {
                    other.exec(QStringLiteral("DELETE FROM KalaList WHERE KalaListGroupId = 1"));
                    other.exec(QStringLiteral("DELETE FROM KalaListGroup WHERE KalaListGroupId = 1"));
                },
                QStringLiteral("SELECT COUNT(*) FROM KalaListGroup"),
                {QStringLiteral("SELECT COUNT(*) FROM KalaList")},
                {kAsk},
                {},
                [](QWidget *w) { return as<TKalaListGroupForm>(w)->status()->text(); },
                TLib::deletedText()};
    if (kind == QLatin1String("package line"))
        return {addPackage,
                [] {
                    auto form = std::make_unique<TKalaListForm>();
                    choose(form->lineGrid(), QStringLiteral("KalaListId"), 2);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TKalaListForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM KalaList WHERE KalaListId = 2")),
                QStringLiteral("SELECT COUNT(*) FROM KalaList WHERE KalaListId = 2"),
                {QStringLiteral("SELECT COUNT(*) FROM KalaList")},
                {kAsk},
                {},
                [](QWidget *w) { return as<TKalaListForm>(w)->status()->text(); },
                QStringLiteral("یک ردیف حذف شد")};
    if (kind == QLatin1String("shop's group"))
        return {addShop,
                [] {
                    auto form = std::make_unique<TShopKalaGroupForm>(ShopKalaGroupInput{1});
                    choose(form->grid(), QStringLiteral("KalaGroup_Code"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TShopKalaGroupForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM ShopKalaGroup WHERE ShopId = 1 AND KalaGroup_Code = 1")),
                QStringLiteral("SELECT COUNT(*) FROM ShopKalaGroup WHERE ShopId = 1"),
                {QStringLiteral("SELECT COUNT(*) FROM ShopKalaGroup")},
                {QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟")},
                {QStringLiteral("ردیف مورد نظر حذف شد")}};
    const QStringList purchase{
        QStringLiteral("SELECT COUNT(*) FROM Buy"), QStringLiteral("SELECT COUNT(*) FROM BuyDetails"),
        QStringLiteral("SELECT COALESCE(SUM(SumFaktor), 0) FROM Buy"), QStringLiteral("SELECT SUM(Number) FROM Kala")};
    if (kind == QLatin1String("purchase"))
        return {addShop,
                [] {
                    auto form = std::make_unique<TShopInListForm>(ShopInListInput{1});
                    return form->locate(900) ? std::unique_ptr<QWidget>(std::move(form)) : nullptr;
                },
                [](QWidget *w) { as<TShopInListForm>(w)->aDeleteExecute(); },
                [](db::Database &other) { QVERIFY(PurchaseData::dropDraft(other, 900)); },
                QStringLiteral("SELECT COUNT(*) FROM Buy WHERE BuyNo = 900 AND BuyStateId <> 3"),
                purchase,
                {kAskSure},
                {QStringLiteral("فاکتور با موفقیت باطل شد")}};
    if (kind == QLatin1String("purchase line"))
        return {addShop,
                [] {
                    auto form = std::make_unique<TShopInEditForm>(ShopInEditInput{900, 1, false, false});
                    form->grid()->setCurrentRow(0); // rice
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TShopInEditForm>(w)->aDeleteExecute(); },
                [](db::Database &other) { QVERIFY(PurchaseData::removeLine(other, 900, 11)); },
                QStringLiteral("SELECT COUNT(*) FROM BuyDetails WHERE BuyNo = 900 AND Kala_Code = 11"),
                purchase,
                {},
                {}};
    const QStringList sale{QStringLiteral("SELECT COUNT(*) FROM Sale"),
                           QStringLiteral("SELECT COUNT(*) FROM SaleDetails"),
                           QStringLiteral("SELECT COALESCE(SUM(SumFaktor), 0) FROM Sale"),
                           QStringLiteral("SELECT COALESCE(SUM(PayFaktor), 0) FROM Sale"),
                           QStringLiteral("SELECT COUNT(*) FROM SaleOff"),
                           QStringLiteral("SELECT COUNT(*) FROM DirectPayment"),
                           QStringLiteral("SELECT SUM(Number) FROM Kala")};
    // A new invoice is a draft from the moment its editor opens; leaving it deletes the draft.
    const QString askDrop = QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟");
    if (kind == QLatin1String("new purchase"))
        return {
            addShop,
            [] {
                return std::unique_ptr<QWidget>(std::make_unique<TShopInEditForm>(ShopInEditInput{0, 1, true, false}));
            },
            [](QWidget *w) { as<TShopInEditForm>(w)->aReturnExecute(); },
            sql(QStringLiteral("DELETE FROM Buy WHERE BuyNo > 900")),
            QStringLiteral("SELECT COUNT(*) FROM Buy WHERE BuyNo > 900"),
            purchase,
            {askDrop},
            {}};
    if (kind == QLatin1String("sale"))
        return {
            addShop,
            [] {
                return std::unique_ptr<QWidget>(std::make_unique<TShopOutDetailsForm>(ShopOutDetailsInput{7, 1, 0}));
            },
            [](QWidget *w) { as<TShopOutDetailsForm>(w)->aDeleteExecute(); },
            [](db::Database &other) { QVERIFY(SaleEditData::dropDraft(other, 7)); },
            QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleNo = 7 AND SaleStateId <> 3"),
            sale,
            {kAskSure},
            {QStringLiteral("فاکتور با موفقیت ابطال شد")}};
    if (kind == QLatin1String("sale line"))
        return {addShop,
                [] {
                    const qint64 folder =
                        SQLConn().scalar(QStringLiteral("SELECT FolderId FROM Sale WHERE SaleNo = 7")).toLongLong();
                    auto form = std::make_unique<TShopOutEditForm>(ShopOutEditInput{.ShopOutEditFolderId = folder,
                                                                                    .ShopOutEditShopId = 1,
                                                                                    .ShopOutEditSaleNo = 7,
                                                                                    .ShopOutEditNationalCode = {},
                                                                                    .ShopOutEditJahiziehId = 0,
                                                                                    .ShopOutEditIsNew = false,
                                                                                    .ShopOutEditViewOnly = false});
                    choose(form->grid(), QStringLiteral("Kala_Code"), 11);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TShopOutEditForm>(w)->aDeleteExecute(); },
                [](db::Database &other) { QVERIFY(SaleEditData::removeLine(other, 7, 11) == LineRemoved::Removed); },
                QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE SaleNo = 7 AND Kala_Code = 11"),
                sale,
                {},
                {}};
    const auto newSale = [](bool oneStep) {
        const qint64 folder =
            SQLConn().scalar(QStringLiteral("SELECT FolderId FROM Sale WHERE SaleNo = 7")).toLongLong();
        if (oneStep)
            return std::unique_ptr<QWidget>(
                std::make_unique<TShopOutFastForm>(ShopOutFastInput{folder, 1, 0, {}, 0, true}));
        return std::unique_ptr<QWidget>(
            std::make_unique<TShopOutEditForm>(ShopOutEditInput{.ShopOutEditFolderId = folder,
                                                                .ShopOutEditShopId = 1,
                                                                .ShopOutEditSaleNo = 0,
                                                                .ShopOutEditNationalCode = {},
                                                                .ShopOutEditJahiziehId = 0,
                                                                .ShopOutEditIsNew = true,
                                                                .ShopOutEditViewOnly = false}));
    };
    if (kind == QLatin1String("new sale") || kind == QLatin1String("new one-step sale")) {
        const bool oneStep = kind == QLatin1String("new one-step sale");
        return {addShop,
                [newSale, oneStep] { return newSale(oneStep); },
                [oneStep](QWidget *w) {
                    if (oneStep)
                        as<TShopOutFastForm>(w)->aReturnExecute();
                    else
                        as<TShopOutEditForm>(w)->reject();
                },
                sql(QStringLiteral("DELETE FROM Sale WHERE SaleNo > 7")),
                QStringLiteral("SELECT COUNT(*) FROM Sale WHERE SaleNo > 7"),
                sale,
                {askDrop},
                {}};
    }
    if (kind == QLatin1String("sale's discount"))
        return {
            [](db::Database &d) {
                addShop(d);
                d.exec(QStringLiteral("UPDATE Sale SET SaleStateId = 2 WHERE SaleNo = 7"));
                QVERIFY(SaleDiscounts::add(d, *discountKind(OffDirectPayment), 7, 1200, {}).change.done);
            },
            [] {
                return std::unique_ptr<QWidget>(std::make_unique<TShopOutDetailsForm>(ShopOutDetailsInput{7, 1, 0}));
            },
            [](QWidget *w) { as<TShopOutDetailsForm>(w)->aDeletePayExecute(); },
            [](db::Database &other) {
                QVERIFY(SaleDiscounts::remove(
                    other, other.scalar(QStringLiteral("SELECT SaleOffId FROM SaleOff")).toLongLong()));
            },
            QStringLiteral("SELECT COUNT(*) FROM SaleOff"),
            sale,
            {},
            {QStringLiteral("تخفیف با موفقیت حذف شد")}};
    if (kind == QLatin1String("voucher group"))
        return {[](db::Database &d) { vouchertest::addGroup(d, 1); },
                [] {
                    auto form = std::make_unique<TBonGroupForm>();
                    choose(form->grid(), QStringLiteral("BonGroupId"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TBonGroupForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM BonGroup WHERE BonGroupId = 1")),
                QStringLiteral("SELECT COUNT(*) FROM BonGroup"),
                {QStringLiteral("SELECT COUNT(*) FROM Bon")},
                {QStringLiteral("از حذف اطمینان کافی دارید؟")},
                {},
                [](QWidget *w) { return as<TBonGroupForm>(w)->status()->text(); },
                TLib::deletedText()};
    if (kind == QLatin1String("dowry file state"))
        return {[](db::Database &d) { d.exec(QStringLiteral("INSERT INTO JahiziehState VALUES (2, 'در جریان')")); },
                [] {
                    auto form = std::make_unique<TJahiziehStateForm>();
                    choose(form->Grid(), QStringLiteral("JahiziehStateId"), 2);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TJahiziehStateForm>(w)->Delete(); },
                sql(QStringLiteral("DELETE FROM JahiziehState WHERE JahiziehStateId = 2")),
                QStringLiteral("SELECT COUNT(*) FROM JahiziehState WHERE JahiziehStateId = 2"),
                {QStringLiteral("SELECT COUNT(*) FROM JahiziehState")},
                {kAsk},
                {},
                [](QWidget *w) { return as<TJahiziehStateForm>(w)->statusLabel()->text(); },
                TLib::deletedText()};
    const QString askList = QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟");
    if (kind == QLatin1String("dowry shop"))
        return {addDowry,
                [] {
                    auto form = std::make_unique<TJahiziehShopForm>();
                    choose(form->grid(), QStringLiteral("JahiziehShopId"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TJahiziehShopForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM JahiziehShop WHERE JahiziehShopId = 1")),
                QStringLiteral("SELECT COUNT(*) FROM JahiziehShop"),
                {QStringLiteral("SELECT COUNT(*) FROM Hamy")},
                {askList},
                {}};
    if (kind == QLatin1String("dowry supporter"))
        return {addDowry,
                [] {
                    auto form = std::make_unique<THamyListForm>();
                    choose(form->grid(), QStringLiteral("HamyId"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<THamyListForm>(w)->aDeleteExecute(); },
                sql(QStringLiteral("DELETE FROM Hamy WHERE HamyId = 1")),
                QStringLiteral("SELECT COUNT(*) FROM Hamy"),
                {QStringLiteral("SELECT COUNT(*) FROM JahiziehShop")},
                {askList},
                {}};
    const QStringList dowry{QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy"),
                            QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh"),
                            QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc"),
                            QStringLiteral("SELECT COALESCE(SUM(Amount), 0) FROM JahiziehAcc")};
    const auto folder = [] {
        auto form = std::make_unique<TJahiziehFolderForm>(8, nullptr);
        return form;
    };
    if (kind == QLatin1String("dowry pledge"))
        return {[](db::Database &d) {
                    addDowry(d);
                    dowrytest::addPledge(d, 1, 8, 1, 5000000);
                    dowrytest::addLedger(d, 1, 8, 5000000, false, QStringLiteral("JahiziehHamy"), 1);
                },
                [folder] {
                    auto form = folder();
                    choose(form->pledgeGrid(), QStringLiteral("JahiziehHamyId"), 1);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TJahiziehFolderForm>(w)->aDeletePledgeExecute(); },
                [](db::Database &other) { QVERIFY(DowryData::removePledge(other, 8, 1, nullptr).ok()); },
                QStringLiteral("SELECT COUNT(*) FROM JahiziehHamy"),
                dowry,
                {QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟")},
                {},
                [](QWidget *w) { return as<TJahiziehFolderForm>(w)->statusLabel()->text(); },
                QStringLiteral("ردیف مورد نظر حذف شد.")};
    if (kind == QLatin1String("dowry transfer"))
        return {[](db::Database &d) {
                    addDowry(d);
                    dowrytest::addLedger(d, 1, 8, 5000000, false);
                    dowrytest::addTransfer(d, 2, 8, 1, 70, 1, 3000000, 3000000);
                    dowrytest::addLedger(d, 2, 8, -3000000, true, QStringLiteral("JahiziehHavaleh"), 2);
                },
                [folder] {
                    auto form = folder();
                    choose(form->transferGrid(), QStringLiteral("JahiziehHavalehId"), 2);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TJahiziehFolderForm>(w)->aDeleteTransferExecute(); },
                [](db::Database &other) { QVERIFY(DowryData::removeTransfer(other, 8, 2, nullptr).ok()); },
                QStringLiteral("SELECT COUNT(*) FROM JahiziehHavaleh"),
                dowry,
                {},
                {}};
    if (kind == QLatin1String("dowry credit"))
        return {[](db::Database &d) {
                    addDowry(d);
                    dowrytest::addLedger(d, 3, 8, 1000000, false);
                },
                [folder] {
                    auto form = folder();
                    choose(form->ledgerGrid(), QStringLiteral("JahiziehAccId"), 3);
                    return std::unique_ptr<QWidget>(std::move(form));
                },
                [](QWidget *w) { as<TJahiziehFolderForm>(w)->aDeleteAccExecute(); },
                [](db::Database &other) { QVERIFY(DowryData::removeLedgerRow(other, 8, 3, nullptr).ok()); },
                QStringLiteral("SELECT COUNT(*) FROM JahiziehAcc"),
                dowry,
                {},
                {}};
    return {};
}

const QStringList kKinds{QStringLiteral("good"),
                         QStringLiteral("goods group"),
                         QStringLiteral("package"),
                         QStringLiteral("package line"),
                         QStringLiteral("shop's group"),
                         QStringLiteral("purchase"),
                         QStringLiteral("purchase line"),
                         QStringLiteral("new purchase"),
                         QStringLiteral("sale"),
                         QStringLiteral("new sale"),
                         QStringLiteral("new one-step sale"),
                         QStringLiteral("sale line"),
                         QStringLiteral("sale's discount"),
                         QStringLiteral("voucher group"),
                         QStringLiteral("dowry file state"),
                         QStringLiteral("dowry shop"),
                         QStringLiteral("dowry supporter"),
                         QStringLiteral("dowry pledge"),
                         QStringLiteral("dowry transfer"),
                         QStringLiteral("dowry credit")};

qint64 scalar(db::Database &d, const QString &sql)
{
    return d.scalar(sql).toLongLong();
}

QList<qint64> snapshot(db::Database &d, const QStringList &state)
{
    QList<qint64> values{scalar(d, QStringLiteral("SELECT COUNT(*) FROM Log"))};
    for (const QString &sql : state)
        values << scalar(d, sql);
    return values;
}

int lines(const ErrorLogFixture &log)
{
    return int(log.text().count(QLatin1Char('\n')));
}

} // namespace

class TestGoodsDeletes : public QObject
{
    Q_OBJECT
    std::optional<ToldMessages> m_told;

    void prepare(db::Database &d)
    {
        loginTestUser(-1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().KafoYeFlag = false;
        if (!d.scalar(QStringLiteral("SELECT 1 FROM FamilyType WHERE FamilyTypeId = 1")).isValid())
            d.exec(QStringLiteral("INSERT INTO FamilyType (FamilyTypeId, FamilyTypeName) VALUES (1, 'پدر')"));
        organisation().GeneralFolderId = Fixtures::addFamily(d, 1);
    }

private Q_SLOTS:
    void init() { m_told.emplace(ToldMessages::BoxesAmongMessages); }
    void cleanup() { m_told.reset(); }

    // Listed, then deleted at another workstation: the screen's delete says so and changes
    // nothing; else it deletes and tells what it always told.
    void deleteSaysWhatHappened_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("goneMeanwhile");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const QString &kind : kKinds)
                for (const bool gone : {false, true})
                    QTest::newRow(qPrintable(engine + QLatin1Char(' ') + kind +
                                             (gone ? QStringLiteral(", gone meanwhile") : QString())))
                        << engine << kind << gone;
    }
    void deleteSaysWhatHappened()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(bool, goneMeanwhile);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        prepare(d);
        const DeleteCase c = deleteCase(kind);
        QVERIFY(c.rows);
        c.rows(d);
        ErrorLogFixture errorLog;
        std::unique_ptr<QWidget> screen = c.open();
        QVERIFY(screen);
        QVERIFY2(scalar(d, c.left) > 0, qPrintable(m_told->messages.join(QLatin1Char('|'))));
        m_told->messages.clear();
        if (goneMeanwhile) {
            const std::unique_ptr<db::Database> other = tdb.openAnother();
            c.elsewhere(*other);
            QCOMPARE(scalar(d, c.left), 0);
            const QList<qint64> before = snapshot(d, c.state);
            c.remove(screen.get());
            QCOMPARE(m_told->messages, c.asked + QStringList{alreadyDeletedText()});
            QCOMPARE(snapshot(d, c.state), before);
            if (c.status)
                QVERIFY(c.status(screen.get()) != c.saidOnStatus);
        } else {
            c.remove(screen.get());
            QCOMPARE(m_told->messages, c.asked + c.told);
            QCOMPARE(scalar(d, c.left), 0);
            if (c.status)
                QCOMPARE(c.status(screen.get()), c.saidOnStatus);
        }
        QCOMPARE(lines(errorLog), 0);
    }

    // A goods group whose delete fails in the database (the goods table it reads is gone, standing
    // for any failure): the Persian sentence in the box and red on the status line, one error-log
    // line, the group kept.
    void failedDeleteLogsOnce_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedDeleteLogsOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        prepare(d);
        addShop(d);
        ErrorLogFixture errorLog;
        TKalaGroupForm form;
        form.show();
        choose(form.grid(), QStringLiteral("KalaGroup_Code"), 3);
        d.exec(QStringLiteral("ALTER TABLE Kala RENAME TO KalaGone"));
        const qint64 logRows = scalar(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        m_told->messages.clear();
        goodstest::trigger(&form, "aDelete");
        QCOMPARE(m_told->messages.size(), 2);
        QCOMPARE(m_told->messages.first(), kAsk);
        QVERIFY2(m_told->messages.last().startsWith(TLib::saveImpossibleText() + QStringLiteral("\n\n")),
                 qPrintable(m_told->messages.last()));
        QVERIFY2(m_told->messages.last().contains(QStringLiteral("kala"), Qt::CaseInsensitive),
                 qPrintable(m_told->messages.last()));
        QCOMPARE(form.status()->text(), TLib::saveImpossibleText());
        QCOMPARE(lines(errorLog), 1);
        QVERIFY(errorLog.text().contains(QStringLiteral("/KalaGroupForm/")));
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM KalaGroup WHERE KalaGroup_Code = 3")), 1);
        QCOMPARE(scalar(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logRows);
    }
};

QTEST_MAIN(TestGoodsDeletes)
#include "tst_goodsdeletes.moc"
