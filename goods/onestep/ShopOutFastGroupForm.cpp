/*
 * Hands the same goods to a list of recipients in two steps: the goods, date and terms are entered
 * first, then recipients are looked up and collected as rows in memory. setGoodsFixed switches
 * between the steps, so that just one half of the screen is usable at a time. Registering copies
 * price, total, count, date and comment from the goods panel into the row, while payment and share
 * are read from the panel at the final save. That save works from the top of the table and removes
 * a row once its sale is written, so the table holds what is still to be written.
 */
#include "goods/onestep/ShopOutFastGroupForm.h"

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/onestep/FastGoodsPanel.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

// Shown in the name label before the first lookup, and again when the number box does not hold a
// readable number.
const QString kNoName = QStringLiteral("نام و نام خانوادگي مددجو");

// The order matters: aRegisterExecute appends its values by position, while aSavePrintExecute
// reads them back by name. A field added or moved here needs the same change in the appendRow
// list. The grid shows four of them; the others only travel with the row to the save.
QStringList personFields()
{
    return {QStringLiteral("FolderId"),     QStringLiteral("Name"),     QStringLiteral("Family"),
            QStringLiteral("NationalCode"), QStringLiteral("KalaCode"), QStringLiteral("UnitPrice"),
            QStringLiteral("SumPrice"),     QStringLiteral("Number"),   QStringLiteral("SaleDate"),
            QStringLiteral("Year"),         QStringLiteral("UserId"),   QStringLiteral("Cmnt"),
            QStringLiteral("CreateInfo")};
}

} // namespace

TShopOutFastGroupForm::TShopOutFastGroupForm(const ShopOutFastGroupInput &input, QWidget *parent)
    : QWidget(parent), m_shop(int(input.ShopOutFastGroupShopId))
{
    setObjectName(screens::ShopOutFastGroup.name());
    setWindowTitle(QStringLiteral("تحویل سریع کالا گروهی"));
    setLayoutDirection(Qt::RightToLeft);

    m_goodsPanel = new QGroupBox(this);
    m_panel = new FastGoodsPanel(m_shop, QStringLiteral("پرداختی ممدجو :"), m_goodsPanel);
    m_panel->setShareEditable(true);
    QAction *aStepOne = TLib::addScreenAction(this, QStringLiteral("aStepOne"), QStringLiteral("تاييد"), {},
                                              [this] { aStepOneExecute(); });
    auto *goodsLayout = new QVBoxLayout(m_goodsPanel);
    goodsLayout->addWidget(m_panel);
    goodsLayout->addStretch();
    auto *stepRow = new QHBoxLayout;
    stepRow->addStretch();
    stepRow->addWidget(TLib::actionButton(aStepOne, m_goodsPanel));
    goodsLayout->addLayout(stepRow);

    m_personsPanel = new QGroupBox(this);
    m_number = FieldControls::lineEdit(m_personsPanel, IMEditType::Number, 12);
    m_number->setObjectName(QStringLiteral("edtFolderId"));
    // Lets eventFilter see Enter in the number box, so that numbers can be entered one after
    // another without the mouse.
    m_number->installEventFilter(this);
    m_name = new QLabel(kNoName, m_personsPanel);
    m_name->setObjectName(QStringLiteral("lblName"));
    m_persons = new MemoryTableModel(this);
    m_persons->setTable(personFields(), {});
    m_grid = new DBGrid(m_personsPanel);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_persons);
    m_grid->setColumns({{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 90},
                        {QStringLiteral("Name"), QStringLiteral("نام"), 140},
                        {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 160},
                        {QStringLiteral("NationalCode"), QStringLiteral("کد ملی"), 110}});
    QAction *aRegister = TLib::addScreenAction(this, QStringLiteral("aRegister"), QStringLiteral("ثبت"), {},
                                               [this] { aRegisterExecute(); });
    QAction *aDelete =
        TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), {}, [this] { aDeleteExecute(); });
    auto *personsLayout = new QVBoxLayout(m_personsPanel);
    auto *numberRow = new QHBoxLayout;
    auto *numberCaption = new QLabel(QStringLiteral("شماره پرونده :"), m_personsPanel);
    numberCaption->setBuddy(m_number);
    numberRow->addWidget(numberCaption);
    numberRow->addWidget(m_number);
    numberRow->addWidget(TLib::actionButton(aRegister, m_personsPanel));
    numberRow->addWidget(TLib::actionButton(aDelete, m_personsPanel));
    numberRow->addSpacing(16);
    numberRow->addWidget(m_name, 1);
    personsLayout->addLayout(numberRow);
    personsLayout->addWidget(m_grid, 1);

    m_final = TLib::addScreenAction(this, QStringLiteral("aSavePrint"), QStringLiteral("تاييد نهايي "), {},
                                    [this] { aSavePrintExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {},
                                          [this] { aReturnExecute(); });

    auto *columns = new QHBoxLayout;
    columns->addWidget(m_goodsPanel);
    columns->addWidget(m_personsPanel, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("تحویل سریع کالا گروهی"), this));
    layout->addLayout(columns, 1);
    auto *buttons = new QHBoxLayout;
    m_status = statusLabel(this);
    buttons->addLayout(new ButtonRow(this, {m_final}, back, m_status));
    layout->addLayout(buttons);

    // Starts in the goods step. This has to follow the creation of both panels and m_final, since
    // setGoodsFixed uses all three.
    setGoodsFixed(false);
    m_panel->groupBox()->setFocus();
}

// True locks the goods and opens the persons side, false does the reverse. The lock also protects
// the values that rows do not carry: payment and share are read from the panel at the final save,
// so they must still be what they were when the persons were registered.
void TShopOutFastGroupForm::setGoodsFixed(bool fixed)
{
    m_personsPanel->setEnabled(fixed);
    // The final button sits outside both panels, so disabling a panel does not reach it and its
    // action is switched separately.
    TLib::setActionAvailable(m_final, fixed);
    m_goodsPanel->setEnabled(!fixed);
}

// Enter in the number box acts like the register button. Returning true consumes the key, so the
// line edit does not handle it as well.
bool TShopOutFastGroupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_number && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            aRegisterExecute();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TShopOutFastGroupForm::aStepOneExecute()
{
    // a count of 0 would write sales of nothing
    const bool complete = m_panel->hasGoods() && !m_panel->saleDate().trimmed().isEmpty() && m_panel->goods().count > 0;
    // Called for both outcomes: an incomplete entry keeps the goods side open for correction, a
    // complete one locks it.
    setGoodsFixed(complete);
    if (!complete) {
        TLib::Message(FastSaleData::incompleteText(), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    // Must come after setGoodsFixed, because Qt ignores setFocus on a disabled widget.
    m_number->setFocus();
}

// Turns the typed case-file number into a row. An unreadable number, a failed lookup, an unknown
// folder or a cancelled person choice each end the method before anything is appended.
void TShopOutFastGroupForm::aRegisterExecute()
{
    const std::optional<qint64> number = FieldControls::number(m_number->text());
    if (!number) {
        m_name->setText(kNoName);
        return;
    }
    std::optional<RegisteredFolder> folder;
    try {
        folder = FastSaleData::folder(SQLConn(), *number);
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return;
    }
    if (!folder)
        return;
    QString name = folder->Name;
    QString family = folder->Family;
    QString nationalCode;
    m_name->setText(name + QLatin1Char(' ') + family);
    // The general folder is shared by recipients without a case file of their own, so its number
    // alone does not tell who receives the goods. A person is picked and the national code goes
    // into the row; for an ordinary folder the code stays empty.
    if (folder->FolderId == organisation().GeneralFolderId) {
        const std::optional<casefiles::OtherPersonSelectResult> picked =
            TLib::ShowDialog(casefiles::screens::OtherPersonSelect, casefiles::OtherPersonSelectInput{});
        if (!picked || picked->SelectedOtherNationalCode.trimmed().isEmpty())
            return;
        nationalCode = picked->SelectedOtherNationalCode.trimmed();
        m_name->setText(picked->SelectedOtherPersonName);
        name = picked->SelectedOtherPersonName;
        // The picked name arrives as one text, so it goes whole into the name column and the
        // folder's own family name is dropped. If the lookup below finds the person, the two
        // separate parts replace it.
        family.clear();
        if (const auto person = FastSaleData::otherPersonName(SQLConn(), nationalCode)) {
            name = person->first;
            family = person->second;
        }
    }
    const FastGoods goods = m_panel->goods();
    // A package has no single goods code, so its KalaCode stays empty, and the save reads that
    // column only for a single good. User id and creation info are taken now, at registration, and
    // not at the final save.
    m_persons->appendRow({folder->FolderId, name, family, nationalCode,
                          goods.package ? QVariant() : QVariant(goods.code), m_panel->goods().unitPrice,
                          m_panel->total(), goods.count, m_panel->saleDate(), todayDate().ShamsiYear.toInt(),
                          session().CurrentUserId, m_panel->comment(), TLib::UserInfo()});
    m_number->clear();
    m_number->setFocus();
}

// Takes a person off the list in memory; no sale exists for a listed row yet, so there is nothing
// to undo in the database.
void TShopOutFastGroupForm::aDeleteExecute()
{
    const int row = m_grid->currentRow();
    if (row >= 0)
        m_persons->removeRows(row, 1);
}

void TShopOutFastGroupForm::aSavePrintExecute()
{
    if (!TLib::Message(QStringLiteral("آیا از ثبت فاکتورها اطمینان دارید؟"), IMsgType::Information, IMsgButton::YesNo))
        return;
    const FastGoods onScreen = m_panel->goods();
    // Row 0 is the next one to write, and the loop ends when the table is empty. With five rows
    // and a refusal on the third, two are written and gone, and three remain. An empty list goes
    // straight back to the sales list.
    while (m_persons->rowCount() > 0) {
        const auto value = [&](const char *field) { return m_persons->value(0, QString::fromLatin1(field)); };
        // Starts from the panel's goods to get the fields that a row does not store, such as the
        // package flag, then puts the row's own count, price and total over them.
        FastGoods goods = onScreen;
        goods.count = value("Number").toDouble();
        goods.unitPrice = value("UnitPrice").toLongLong();
        goods.total = value("SumPrice").toLongLong();
        if (!goods.package)
            goods.code = value("KalaCode").toLongLong();
        const FastSale sale{value("FolderId").toLongLong(),
                            value("NationalCode").toString(),
                            goods,
                            goods.total,
                            m_panel->payment(),
                            m_panel->share(),
                            value("Cmnt").toString(),
                            value("SaleDate").toString(),
                            value("UserId").toLongLong()};
        try {
            FastSaleData::writePaid(SQLConn(), sale, m_shop, value("Year").toInt(), value("CreateInfo").toString());
        } catch (const Refusal &r) {
            // this one and those after stay listed; a retry writes them once
            TLib::Message(r.text() + QStringLiteral(" (") + QString::number(sale.FolderId) + QLatin1Char(')'),
                          IMsgType::Error, IMsgButton::Ok);
            return;
        } catch (const std::exception &e) {
            m_failures.reportError(e);
            return;
        }
        // Only reached after a successful write. Removing the row earlier would lose a recipient
        // on failure, and leaving it would write the same sale again.
        m_persons->removeRows(0, 1);
    }
    backToSales();
}

// Leaves without a question: rows still listed have not been written, and sales already written
// stay.
void TShopOutFastGroupForm::aReturnExecute()
{
    backToSales();
}

// Passes the shop on, so that the list opens for the shop this screen worked on.
void TShopOutFastGroupForm::backToSales()
{
    TLib::show(screens::ShopOutList, ShopOutListInput{m_shop});
}

} // namespace goods
