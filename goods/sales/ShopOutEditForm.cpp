/*
 * Lets the user compose one sale invoice, writing to the database as it goes. The constructor
 * builds the entry panel and the line grid, then load() creates the draft of a new sale or reads
 * an existing one and fills header and grid. A typed, picked or searched code passes through
 * lookupCode(), which prepares the count; aSaveRecordExecute() then stores the line and clears the
 * panel. m_saleNo, m_isNew and m_saved carry the state between these steps and decide what
 * reject() drops and what formResult() hands back.
 */
#include "goods/sales/ShopOutEditForm.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/data/SaleEditData.h"
#include "goods/data/SaleViewData.h"
#include "goods/data/ShopLib.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace goods {

namespace {

// The member pointers are the keys by which the constructor finds the controls, through edit() for
// the Edit fields and date() for the Date field. A field added here is not made read-only until
// the constructor names it too.
const QList<EditorField<SaleEditRow>> &saleFields()
{
    static const QList<EditorField<SaleEditRow>> fields{
        {"ش فاکتور :", "edtSaleNo", FieldControl::Edit, 12, IMEditType::AllText, kNever, &SaleEditRow::SaleNo},
        {"تاریخ :", "edtSaleDate", FieldControl::Date, 0, IMEditType::AllText, kNever, &SaleEditRow::SaleDate},
        {"شماره پرونده :", "edtFolderId", FieldControl::Edit, 12, IMEditType::AllText, kNever, &SaleEditRow::FolderId},
        {"مشخصات :", "edtName", FieldControl::Edit, 40, IMEditType::AllText, kNever, &SaleEditRow::Name},
    };
    return fields;
}

EditorSetup saleSetup()
{
    EditorSetup s;
    s.formName = screens::ShopOutEdit.name();
    s.caption = QStringLiteral("فاکتور خروجی از فروشگاه");
    s.failure = FailureShown::MessageBox;
    s.pairsPerRow = 2;
    s.saveCaption = QStringLiteral("ذخیره کردن - Ctrl+S");
    return s;
}

// Kala_Code is also the key the grid is built with and the value aDeleteExecute() reads, so
// renaming it here alone breaks removal. The footer is set before the list is built because the
// list takes a copy of sum.
QList<GridColumn> lineColumns()
{
    GridColumn sum = moneyColumn(QStringLiteral("SumPrice"), QStringLiteral("مجموع قیمت"), 110);
    sum.footer = FooterKind::Sum;
    return {{QStringLiteral("RowNo"), QStringLiteral("ردیف"), 50},
            {QStringLiteral("Kala_Code"), QStringLiteral("کد کالا"), 70},
            {QStringLiteral("KalaName"), QStringLiteral("نام کالا"), 220},
            {QStringLiteral("Number"), QStringLiteral("تعداد"), 60},
            moneyColumn(QStringLiteral("UnitPrice"), QStringLiteral("قیمت واحد"), 100),
            sum};
}

void warn(const QString &text)
{
    TLib::Message(text, IMsgType::Warning, IMsgButton::Ok);
}

QString editOnlyDraftText()
{
    return QStringLiteral("فقط فاکتور هایی که در وضعیت پیشنویس باشند قابل ویرایش هستند");
}

} // namespace

TShopOutEditForm::TShopOutEditForm(const ShopOutEditInput &input, QWidget *parent)
    : RecordEditor<SaleEditRow>(saleSetup(), saleFields(), parent), m_input(input), m_saleNo(input.ShopOutEditSaleNo)
{
    setLayoutDirection(Qt::RightToLeft);
    for (QString SaleEditRow::*column : {&SaleEditRow::SaleNo, &SaleEditRow::FolderId, &SaleEditRow::Name})
        edit(column)->setReadOnly(true);
    // The date is the day the sale was written; a date picked here would never be stored.
    date(&SaleEditRow::SaleDate)->setReadOnly(true);

    m_grid = new ListGrid(lineColumns(), QStringLiteral("Kala_Code"), this, QStringLiteral("RowNo"));
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setMinimumRows(8);

    m_entry = new QGroupBox(this);
    m_entry->setObjectName(QStringLiteral("pnlEntry"));
    m_code = new QLineEdit(m_entry);
    m_code->setObjectName(QStringLiteral("edtKalaCode"));
    TLib::NumberEdit(m_code, false);
    m_code->setMaximumWidth(90);
    m_goods = new QComboBox(m_entry);
    m_goods->setObjectName(QStringLiteral("cbKala"));
    m_goods->setMinimumWidth(320);
    m_count = new QLineEdit(m_entry);
    m_count->setObjectName(QStringLiteral("edtNumber"));
    TLib::NumberEdit(m_count, false);
    m_count->setMaximumWidth(70);
    m_stock = new QLineEdit(m_entry);
    m_stock->setObjectName(QStringLiteral("edtStock"));
    m_stock->setReadOnly(true);
    m_stock->setMaximumWidth(70);

    QAction *aSaveRecord =
        TLib::addScreenAction(this, QStringLiteral("aSaveRecord"), QStringLiteral("افزودن - Ctrl+Enter"),
                              QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aSaveRecordExecute(); });
    // setShortcuts() replaces the key given above, so Ctrl+Return is listed again beside the
    // keypad's Enter, which Qt treats as a separate key.
    aSaveRecord->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    QAction *aKalaSearch = TLib::addScreenAction(this, QStringLiteral("aKalaSearch"), QStringLiteral("؟"),
                                                 QKeySequence(Qt::CTRL | Qt::Key_F), [this] { aKalaSearchExecute(); });
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QString(), QKeySequence(Qt::Key_Insert),
                                          [this] { aNewExecute(); });
    aNew->setShortcuts({QKeySequence(Qt::Key_Insert), QKeySequence(Qt::KeypadModifier | Qt::Key_Period)});
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف کالا"),
                                             QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { aDeleteExecute(); });
    auto *home = new QAction(this);
    home->setShortcut(QKeySequence(Qt::Key_Home));
    connect(home, &QAction::triggered, this, [this] { m_grid->view()->setFocus(); });
    addAction(home);
    if (QAction *back = findChild<QAction *>(m_setup.returnName))
        back->setShortcuts({TLib::kReturnKey, QKeySequence(Qt::SHIFT | Qt::Key_Escape)});

    auto *menu = new QMenu(m_grid);
    menu->addAction(aDelete);
    m_grid->view()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the table view the point arrives in viewport coordinates. Mapping
    // it through the view itself would shift the menu by the size of the headers.
    connect(m_grid->view(), &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint &at) { menu->popup(m_grid->view()->viewport()->mapToGlobal(at)); });

    auto *entry = new QGridLayout(m_entry);
    const auto label = [this](const char *caption, QWidget *buddy) {
        auto *l = new QLabel(QString::fromUtf8(caption), m_entry);
        l->setBuddy(buddy);
        return l;
    };
    entry->addWidget(label("كد کالا :", m_code), 0, 0);
    entry->addWidget(m_code, 0, 1);
    entry->addWidget(label("نام کالا :", m_goods), 0, 2);
    entry->addWidget(m_goods, 0, 3);
    QPushButton *search = TLib::actionButton(aKalaSearch, m_entry);
    search->setFixedWidth(32);
    // In a dialog a push button is auto-default and may be pressed by Enter from another control.
    // Enter has its own meaning in the code and count boxes, so the search and add buttons opt
    // out.
    search->setAutoDefault(false);
    entry->addWidget(search, 0, 4);
    entry->addWidget(label("تعداد :", m_count), 0, 5);
    entry->addWidget(m_count, 0, 6);
    entry->addWidget(label("موجودي :", m_stock), 0, 7);
    entry->addWidget(m_stock, 0, 8);
    QPushButton *add = TLib::actionButton(aSaveRecord, m_entry);
    add->setAutoDefault(false);
    entry->addWidget(add, 0, 9);
    entry->setColumnStretch(3, 1);

    body()->addWidget(m_grid, 1);
    body()->addWidget(m_entry);
    addButton(aDelete);

    m_code->installEventFilter(this);
    m_count->installEventFilter(this);
    // activated comes from the user's choice and not from setCurrentIndex(), so lookupCode() can
    // select an item without being called again through this slot.
    connect(m_goods, &QComboBox::activated, this, [this] {
        const qint64 code = chosenCode();
        if (code == 0)
            return;
        m_code->setText(QString::number(code));
        lookupCode();
    });
    QWidget::setTabOrder(m_code, m_goods);
    QWidget::setTabOrder(m_goods, m_count);

    for (const SaleGood &g : SaleEditData::shopGoods(SQLConn(), m_input.ShopOutEditShopId))
        m_goods->addItem(g.text, QVariant(g.code));
    // Adding the first item to an empty combo box selects it. Clearing the choice keeps
    // chosenCode() at 0 until a good is really picked.
    m_goods->setCurrentIndex(-1);

    // Needs the grid to exist, because load() runs the line query in it. For a new sale this is
    // also where the draft is written, so constructing the dialog already changes the database.
    load();

    // An existing sale opened to be seen only shows no entry panel and no command that changes it.
    const bool editable = m_input.ShopOutEditIsNew || !m_input.ShopOutEditViewOnly;
    m_entry->setVisible(editable);
    for (QAction *a : {aSaveRecord, aNew, aDelete, saveAction(), aKalaSearch})
        TLib::setActionAvailable(a, editable);
    // The buttons are matched by object name or caption because no pointers to them are kept. The
    // delete test compares with the action's own text, so changing that caption does not break it.
    for (QPushButton *b : findChildren<QPushButton *>())
        if (b->objectName() == QLatin1String("btnSave") || b->text() == aDelete->text())
            b->setVisible(editable);
    resize(960, 600);
    if (editable)
        m_code->setFocus();
}

// Gives nothing for a new sale that was not saved or was dropped, so the caller can tell it from a
// finished one. An existing sale gives its number even when the dialog is merely closed: with
// m_saleNo 57 and m_isNew and m_saved both false, the result holds 57.
std::optional<ShopOutEditResult> TShopOutEditForm::formResult() const
{
    if (m_saleNo == 0 || (m_isNew && !m_saved))
        return std::nullopt;
    return ShopOutEditResult{m_saleNo};
}

// Without a folder nothing is created or read, and header and grid stay empty. m_isNew becomes
// true only when a draft is created here; an input with IsNew set but a number already given is
// read as an existing sale, so reject() will not delete it.
void TShopOutEditForm::load()
{
    if (m_input.ShopOutEditFolderId == 0)
        return;
    if (m_saleNo == 0 && m_input.ShopOutEditIsNew) {
        NewSale s;
        s.folderId = m_input.ShopOutEditFolderId;
        s.shopId = int(m_input.ShopOutEditShopId);
        s.nationalCode = m_input.ShopOutEditNationalCode;
        s.jahiziehId = m_input.ShopOutEditJahiziehId;
        s.userId = session().CurrentUserId;
        s.saleDate = todayDate().ShamsiToday;
        s.year = todayDate().ShamsiYear.toInt();
        s.stamp = TLib::UserInfo();
        m_saleNo = SaleEditData::createDraft(SQLConn(), s);
        m_isNew = true;
    }
    const std::optional<SaleView> v = SaleViewData::read(SQLConn(), m_saleNo, organisation().GeneralFolderId);
    if (!v)
        return;
    // The braces fill SaleEditRow by position. Its fields are all QString, so reordering them
    // would put values in the wrong boxes without a compile error.
    showRecord({QString::number(v->SaleNo), v->SaleDate, v->numberText, v->nameText});
    m_grid->Run(SaleEditData::lines(m_saleNo));
}

qint64 TShopOutEditForm::chosenCode() const
{
    return m_goods->currentIndex() >= 0 ? m_goods->currentData().toLongLong() : 0;
}

void TShopOutEditForm::showStock(qint64 code)
{
    const qint64 stock = TShopLib::keptStock(SQLConn(), code);
    m_stock->setText(QString::number(stock));
    // The style is written both ways, so the red of a stock of -3 goes away when the next good has
    // 5.
    m_stock->setStyleSheet(stock < 0 ? QStringLiteral("color: %1").arg(Look::css(Look::kRed)) : QString());
}

// Text that is not a number, empty text included, or an unknown code leaves the panel as it was,
// without a message. Typed, picked and searched codes all come through here, so they leave the
// same count and stock behind.
void TShopOutEditForm::lookupCode()
{
    bool ok = false;
    const qint64 code = m_code->text().trimmed().toLongLong(&ok);
    if (!ok || !SaleEditData::goodExists(SQLConn(), code))
        return;
    // Only the shop's goods are in the list: another shop's good is found but stays unchosen.
    m_goods->setCurrentIndex(m_goods->findData(QVariant(code)));
    m_count->setText(QStringLiteral("1"));
    showStock(code);
    focusCount();
}

void TShopOutEditForm::focusCount()
{
    m_count->setFocus();
    // after the focus has arrived, so that the next digits typed replace the count
    QTimer::singleShot(0, m_count, [count = m_count] { count->selectAll(); });
}

// The good comes from the choice in m_goods and not from the code box, so a typed code counts
// after lookupCode() has matched it. An empty count converts to 0 and is ignored silently, like a
// missing choice.
void TShopOutEditForm::aSaveRecordExecute()
{
    const qint64 code = chosenCode();
    const qint64 count = m_count->text().trimmed().toLongLong();
    if (code == 0 || count <= 0 || m_saleNo == 0)
        return;
    qint64 stock = 0;
    LineAdded added = LineAdded::NotDraft;
    try {
        added = SaleEditData::addLine(SQLConn(), m_saleNo, code, count, &stock);
    } catch (const std::exception &e) {
        reportFailure(failureOf(e));
        return;
    }
    // Both shortage cases show the stock that addLine() reported and keep the entry, so the user
    // can correct the count. Only a line that was really added reaches the refresh and the
    // clearing below.
    switch (added) {
    case LineAdded::Short:
        m_stock->setText(QString::number(stock));
        warn(QStringLiteral("!!!موجودي كافي وجود ندارد"));
        focusCount();
        return;
    case LineAdded::ShortInTotal:
        m_stock->setText(QString::number(stock));
        warn(QStringLiteral("!!!موجودي كافي نيست"));
        focusCount();
        return;
    case LineAdded::NotDraft:
        warn(editOnlyDraftText());
        return;
    case LineAdded::Added:
        break;
    }
    m_grid->Refresh();
    aNewExecute();
}

// Makes the panel ready for the next good. With no choice and a count of 0, a repeated Enter or
// Ctrl+Enter adds nothing.
void TShopOutEditForm::aNewExecute()
{
    m_count->setText(QStringLiteral("0"));
    m_goods->setCurrentIndex(-1);
    m_code->clear();
    m_stock->clear();
    m_code->setFocus();
}

void TShopOutEditForm::aKalaSearchExecute()
{
    const std::optional<KalaSearchResult> r = TLib::ShowDialog(screens::KalaSearch, KalaSearchInput{});
    if (!r || r->KalaSearchKalaCode == 0)
        return;
    m_code->setText(QString::number(r->KalaSearchKalaCode));
    lookupCode();
    // lookupCode() has just moved the focus to the count for a known good; this line comes last
    // and leaves it on the goods box.
    m_goods->setFocus();
}

void TShopOutEditForm::aDeleteExecute()
{
    if (m_saleNo == 0 || m_grid->currentRow() < 0)
        return;
    const qint64 code = m_grid->currentValue(QStringLiteral("Kala_Code")).toLongLong();
    LineRemoved removed = LineRemoved::NotDraft;
    // removed is filled in by the lambda and says something only if the write succeeded, so the
    // failure test has to come before the tests on it.
    const SaveOutcome out = writeGoods(this, {}, [&](db::Database &d) -> qint64 {
        removed = SaleEditData::removeLine(d, m_saleNo, code);
        return 0;
    });
    if (!out.ok()) {
        reportFailure({0, QStringLiteral("امکان حذف ردیف مورد نظر وجود ندارد. شرح خطا:"),
                       out.detail.isEmpty() ? out.errorText : out.detail});
        return;
    }
    // Only a draft's lines are removed; in the other states nothing happens.
    if (removed == LineRemoved::NotDraft)
        return;
    if (removed == LineRemoved::Gone)
        tellAlreadyDeleted();
    m_grid->Refresh();
}

// The row is ignored because the header is read-only and the lines were stored as they were added;
// the total is what remains to be written. A false from storeTotal() is turned into a Refusal with
// the row-gone text.
SaveOutcome TShopOutEditForm::store(const SaleEditRow &)
{
    return writeGoods(this, {}, [this](db::Database &d) -> qint64 {
        if (!SaleEditData::storeTotal(d, m_saleNo))
            throw Refusal(rowGoneText());
        return m_saleNo;
    });
}

void TShopOutEditForm::saved(const SaveOutcome &)
{
    // Set before accept(), because formResult() gives nothing for a new sale while m_saved is
    // false.
    m_saved = true;
    accept();
}

void TShopOutEditForm::reject()
{
    if (m_isNew && !m_saved && m_saleNo != 0) {
        if (!TLib::Message(QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟"),
                           IMsgType::Warning, IMsgButton::YesNo))
            return;
        bool gone = false;
        try {
            SaleEditData::dropDraft(SQLConn(), m_saleNo, &gone);
        } catch (const std::exception &e) {
            reportFailure(failureOf(e));
            return;
        }
        if (gone)
            tellAlreadyDeleted();
        // With the number at 0, formResult() returns nothing. A failed drop returns earlier and
        // keeps the number and the open dialog, so the user can try again.
        m_saleNo = 0;
    }
    QDialog::reject();
}

bool TShopOutEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl is left out so that Ctrl+Enter remains the shortcut of aSaveRecord. Returning true
        // below swallows the plain Enter before the dialog can press a default button with it.
        const bool enter =
            (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ControlModifier);
        if (enter && watched == m_code) {
            lookupCode();
            return true;
        }
        if (enter && watched == m_count) {
            aSaveRecordExecute();
            return true;
        }
    }
    return RecordEditor<SaleEditRow>::eventFilter(watched, event);
}

} // namespace goods
