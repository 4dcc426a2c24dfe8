/*
 * Edits one purchase invoice: the constructor creates or opens it and decides whether it may be
 * changed, and after that the handlers write lines straight to the database and reload the grid
 * from there. m_no ties them together; while it is 0 there is no invoice, and adding, deleting and
 * saving do nothing. m_isNew marks a draft made by this dialog that has not been saved, which
 * decides whether leaving deletes it. m_result holds the number for the caller and is emptied when
 * the draft is dropped.
 */
#include "goods/purchases/ShopInEditForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/PurchaseData.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/MemoryTableModel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace goods {

namespace {

// The sum column is built apart so that it can carry a footer total. Kala_Code has to keep its
// name, because aDeleteExecute reads it from the grid to know which line to remove.
QList<GridColumn> lineColumns()
{
    GridColumn sum = moneyColumn(QStringLiteral("SumPrice"), QStringLiteral("مجموع"), 120);
    sum.footer = FooterKind::Sum;
    return {{QStringLiteral("RowNo"), QStringLiteral("ردیف"), 50},
            {QStringLiteral("Kala_Code"), QStringLiteral("ش کالا"), 70},
            {QStringLiteral("KalaName"), QStringLiteral("نام کالا"), 260},
            {QStringLiteral("Number"), QStringLiteral("تعداد"), 70},
            moneyColumn(QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 110),
            sum};
}

// Decodes the text as UTF-8, since the captions are passed as plain char literals with Persian
// text.
QLabel *caption(const char *text, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The flags are settled against each other first. A new invoice is not view-only, and an existing
// number outweighs the new flag: number 7 with the new flag set opens invoice 7 as an existing
// one, so leaving does not delete it. Only number 0 with the new flag creates a draft.
TShopInEditForm::TShopInEditForm(const ShopInEditInput &input, QWidget *parent)
    : QDialog(parent), m_shop(int(input.ShopInEditShopId)),
      m_viewOnly(input.ShopInEditViewOnly && !input.ShopInEditIsNew),
      m_isNew(input.ShopInEditIsNew && input.ShopInEditBuyNo == 0), m_no(input.ShopInEditBuyNo)
{
    setObjectName(screens::ShopInEdit.name());
    setWindowTitle(QStringLiteral("ثبت فاکتور ورودی به فروشگاه"));
    setLayoutDirection(Qt::RightToLeft);

    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lblBuyNo"));
    m_date = new TSolarDatePicker(this);
    m_date->setObjectName(QStringLiteral("edtBuyDate"));
    m_date->setMaximumWidth(130);
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("edtCmnt"));
    m_cmnt->setMaxLength(150);

    m_lines = new MemoryTableModel(this);
    m_lines->setTable(PurchaseData::lineFields(), {});
    m_grid = new DBGrid(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setModel(m_lines);
    m_grid->setColumns(lineColumns());

    // Holds the whole entry row, so that one setVisible call hides it when the invoice cannot be
    // edited.
    m_entry = new QWidget(this);
    m_code = FieldControls::lineEdit(m_entry, IMEditType::Number, 9);
    m_code->setObjectName(QStringLiteral("edtKalaCode"));
    m_code->setText(QStringLiteral("0"));
    m_goods = new QComboBox(m_entry);
    m_goods->setObjectName(QStringLiteral("cmbKala"));
    m_goods->setMinimumWidth(260);
    m_count = FieldControls::lineEdit(m_entry, IMEditType::Number, 9);
    m_count->setObjectName(QStringLiteral("edtNumber"));
    m_count->setText(QStringLiteral("0"));
    m_price = FieldControls::lineEdit(m_entry, IMEditType::Price, 15);
    m_price->setObjectName(QStringLiteral("edtPrice"));

    QAction *aSaveRecord = TLib::addScreenAction(this, QStringLiteral("aSaveRecord"), QStringLiteral("افزودن"), {},
                                                 [this] { aSaveRecordExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف کالا"),
                                             QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { aDeleteExecute(); });
    QAction *aNewKala =
        TLib::addScreenAction(this, QStringLiteral("aNewKala"), QStringLiteral("+"), {}, [this] { aNewKalaExecute(); });
    QAction *aSearchKala = TLib::addScreenAction(this, QStringLiteral("aSearchKala"), QStringLiteral("؟"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_F), [this] { aSearchKalaExecute(); });
    // Has no button and therefore no caption; it is reached by the Insert key, and
    // aSaveRecordExecute calls the same handler after adding a line.
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QString(), QKeySequence(Qt::Key_Insert),
                                          [this] { aNewExecute(); });
    QAction *aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره کردن (Ctrl+S)"),
                                           TLib::kSaveKey, [this] { aSaveExecute(); });
    QAction *aReturn = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"),
                                             QKeySequence(Qt::SHIFT | Qt::Key_Escape), [this] { aReturnExecute(); });

    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // Qt gives the position of a scroll area's context menu in viewport coordinates, so it is
    // mapped from the viewport and not from the view.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this, [this, aDelete](const QPoint &at) {
        QMenu menu(this);
        menu.addAction(aDelete);
        menu.exec(m_grid->view()->viewport()->mapToGlobal(at));
    });
    // The activated signal comes only from a choice by the user. Selecting from code, as
    // selectGood does, does not raise it, so selectGood sets the code box itself.
    connect(m_goods, &QComboBox::activated, this, [this](int index) {
        if (index >= 0)
            m_code->setText(m_goods->itemData(index).toString());
    });
    m_code->installEventFilter(this);

    auto *head = new QHBoxLayout;
    head->addWidget(caption("شماره فاکتور :", m_number, this));
    head->addWidget(m_number);
    head->addSpacing(20);
    head->addWidget(caption("تاریخ :", m_date, this));
    head->addWidget(m_date);
    head->addSpacing(20);
    head->addWidget(caption("شرح فاکتور :", m_cmnt, this));
    head->addWidget(m_cmnt, 1);

    auto *entry = new QGridLayout(m_entry);
    entry->setContentsMargins(0, 0, 0, 0);
    entry->addWidget(caption("کد کالا :", m_code, m_entry), 0, 0);
    entry->addWidget(m_code, 0, 1);
    entry->addWidget(caption("نام کالا :", m_goods, m_entry), 0, 2);
    entry->addWidget(m_goods, 0, 3);
    entry->addWidget(TLib::actionButton(aNewKala, m_entry), 0, 4);
    entry->addWidget(TLib::actionButton(aSearchKala, m_entry), 0, 5);
    entry->addWidget(caption("تعداد :", m_count, m_entry), 1, 0);
    entry->addWidget(m_count, 1, 1);
    entry->addWidget(caption("مبلغ :", m_price, m_entry), 1, 2);
    entry->addWidget(m_price, 1, 3);
    entry->addWidget(TLib::actionButton(aSaveRecord, m_entry), 1, 4, 1, 2);
    entry->setColumnStretch(6, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("ثبت فاکتور ورودی به فروشگاه"), this));
    layout->addLayout(head);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_entry);
    m_status = statusLabel(this);
    auto *buttons = new ButtonRow(this, {aDelete, aSave}, aReturn, m_status);
    layout->addLayout(buttons);
    resize(820, 560);

    fillShopGoods();
    try {
        // The draft is created before the read, so that new and existing invoices are filled from
        // the database by the same code below.
        if (m_isNew) {
            m_no = PurchaseData::createDraft(SQLConn(), PurchaseDraft{m_shop, todayDate().ShamsiToday,
                                                                      todayDate().ShamsiYear.toInt(),
                                                                      session().CurrentUserId, TLib::UserInfo()});
        }
        const std::optional<PurchaseHeader> header = PurchaseData::read(SQLConn(), m_no);
        if (header) {
            m_number->setText(QString::number(header->BuyNo));
            m_date->setText(header->BuyDate);
            m_cmnt->setText(header->Cmnt);
        }
        readLines();
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        // With number 0 the dialog still opens, but without a result, with the entry row hidden
        // and the editing actions off.
        m_no = 0;
    }
    // Set on opening, so that an existing invoice's number is available even if the dialog is left
    // without saving.
    if (m_no != 0)
        m_result = ShopInEditResult{m_no};
    const bool editing = !m_viewOnly && m_no != 0;
    m_entry->setVisible(editing);
    m_cmnt->setReadOnly(!editing);
    // Hiding the buttons is not enough: the actions have shortcuts such as Ctrl+S and Insert,
    // which would still fire in a view-only invoice.
    for (QAction *a : {aSaveRecord, aDelete, aSave, aNew, aNewKala, aSearchKala})
        TLib::setActionAvailable(a, editing);
    for (QPushButton *b : buttons->buttons())
        b->setVisible(editing);
}

// Each item shows the code and two texts and carries the code as its data. A row of 12, A, B
// becomes "12:B-A" with data 12, and selectGood finds it by that data.
void TShopInEditForm::fillShopGoods()
{
    m_goods->clear();
    for (const QVariantList &g : PurchaseData::shopGoods(SQLConn(), m_shop))
        m_goods->addItem(g[0].toString() + QLatin1Char(':') + g[2].toString() + QLatin1Char('-') + g[1].toString(),
                         g[0]);
    // Qt selects the first item added to an empty combo box. Without this reset a line could be
    // added for a good that nobody chose.
    m_goods->setCurrentIndex(-1);
}

// Replaces the whole table with the stored lines, so the grid shows what the database holds and
// not what was typed.
void TShopInEditForm::readLines()
{
    m_lines->setTable(PurchaseData::lineFields(), PurchaseData::lines(SQLConn(), m_no));
}

// When the code is not listed, the selection and the code box stay as they were.
bool TShopInEditForm::selectGood(qint64 code)
{
    const int index = m_goods->findData(code);
    if (index < 0)
        return false;
    m_goods->setCurrentIndex(index);
    m_code->setText(QString::number(code));
    return true;
}

// Enter in the code box selects the good and moves on to the count. The key is consumed even for
// an unknown code, because QDialog would otherwise take Enter as a press of its default button.
bool TShopInEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (const std::optional<qint64> code = FieldControls::number(m_code->text()); code && selectGood(*code)) {
                m_count->setFocus();
                m_count->selectAll();
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A Refusal is shown with its own text as a warning, other exceptions go through the failure
// report. Callers return on false, so the dialog stays open and the typed values are kept.
bool TShopInEditForm::write(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const Refusal &r) {
        TLib::Message(r.text(), IMsgType::Warning, IMsgButton::Ok);
    } catch (const std::exception &e) {
        m_failures.reportError(e);
    }
    return false;
}

// Adds a line for the selected good. A missing good or a count that is empty or 0 ends it
// silently, while a missing price is reported and gets the focus.
void TShopInEditForm::aSaveRecordExecute()
{
    if (m_viewOnly || m_no == 0 || m_goods->currentIndex() < 0)
        return;
    const std::optional<qint64> count = FieldControls::number(m_count->text());
    if (!count || *count == 0)
        return;
    const std::optional<qint64> price = FieldControls::number(m_price->text());
    if (!price) { // an empty price would store a line worth nothing
        TLib::showStatus(m_status, TLib::Status::Refused, QStringLiteral("مبلغ را وارد کنید"));
        m_price->setFocus();
        return;
    }
    // The good is taken from the list selection, not from the code box, so a typed code counts
    // only once Enter has selected it.
    const qint64 code = m_goods->currentData().toLongLong();
    // The invoice comment is passed along with each line, as typed at that moment.
    if (!write([&] { PurchaseData::addLine(SQLConn(), m_no, code, double(*count), *price, m_cmnt->text()); }))
        return;
    readLines();
    aNewExecute();
}

// Removes the line at once, without a question. The goods code is enough to identify it, since an
// invoice has one line per good.
void TShopInEditForm::aDeleteExecute()
{
    if (m_viewOnly || m_no == 0)
        return;
    const int row = m_grid->currentRow();
    if (row < 0)
        return;
    const qint64 code = m_grid->value(row, QStringLiteral("Kala_Code")).toLongLong();
    // Does not use write, because a failure here gets its own heading and shows the detail text,
    // or the general error text if there is no detail.
    try {
        if (!PurchaseData::removeLine(SQLConn(), m_no, code))
            tellAlreadyDeleted();
    } catch (const Refusal &r) {
        TLib::Message(r.text(), IMsgType::Warning, IMsgButton::Ok);
    } catch (const std::exception &e) {
        const SaveOutcome out = m_failures.failureOf(e);
        m_failures.reportFailure({0, QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد. شرح خطا:"),
                                  out.detail.isEmpty() ? out.errorText : out.detail});
    }
    // Runs after a refusal or failure too, so a line that someone else removed disappears from the
    // grid.
    readLines();
}

// Rebuilds the goods list whatever the editor did, as its result is not looked at. fillShopGoods
// runs only in the constructor, so the wider list stays until the dialog closes.
void TShopInEditForm::aNewKalaExecute()
{
    if (refusedInWarehouseMode())
        return;
    TLib::ShowDialog(screens::KalaEdit, KalaEditInput{0});
    // every good, the new one too, also outside the shop's groups
    Tfinancial::CreateKalaCombo(m_goods, QString());
    m_goods->setCurrentIndex(-1);
}

// A cancelled search, or a good that is not in the current list, leaves the entry unchanged.
void TShopInEditForm::aSearchKalaExecute()
{
    const std::optional<KalaSearchResult> picked = TLib::ShowDialog(screens::KalaSearch, KalaSearchInput{});
    if (picked && picked->KalaSearchKalaCode != 0 && selectGood(picked->KalaSearchKalaCode)) {
        m_count->setFocus();
        m_count->selectAll();
    }
}

// Clears the entry for the next line. Count 0 and no selected good are both rejected by
// aSaveRecordExecute, so a cleared entry cannot be added by accident.
void TShopInEditForm::aNewExecute()
{
    m_code->setText(QStringLiteral("0"));
    m_count->setText(QStringLiteral("0"));
    m_goods->setCurrentIndex(-1);
    m_price->clear();
    m_code->setFocus();
    m_code->selectAll();
}

void TShopInEditForm::aSaveExecute()
{
    if (m_viewOnly || m_no == 0)
        return;
    if (!write([&] { PurchaseData::saveHeader(SQLConn(), m_no, m_cmnt->text()); }))
        return;
    // From here on the invoice is no longer a draft to be dropped, so aReturnExecute would not
    // delete it.
    m_isNew = false;
    m_result = ShopInEditResult{m_no};
    QDialog::accept();
}

// Only an unsaved new invoice asks and is deleted; answering no, or a failed delete, keeps the
// dialog open. For an existing invoice the line changes were written as they were made, and they
// stay.
void TShopInEditForm::aReturnExecute()
{
    if (m_isNew && m_no != 0) {
        if (!TLib::Message(QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟"),
                           IMsgType::Warning, IMsgButton::YesNo))
            return;
        bool gone = false;
        if (!write([&] { PurchaseData::dropDraft(SQLConn(), m_no, &gone); }))
            return;
        if (gone)
            tellAlreadyDeleted();
        // Forgets the number and the result, so the caller is not handed an invoice that no longer
        // exists.
        m_no = 0;
        m_isNew = false;
        m_result.reset();
    }
    // Names the base class on purpose: a plain reject() would call the override below, which calls
    // this method again without end.
    QDialog::reject();
}

void TShopInEditForm::reject()
{
    aReturnExecute();
}

} // namespace goods
