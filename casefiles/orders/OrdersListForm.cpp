/*
 * Shows payment orders in two places, a screen of all orders filtered by state and a dialog with
 * the orders of one case file. Both build the same grid, coloured by each order's state, and hand
 * viewing, running and switching the state to an OrderListActions object working on the grid's
 * current row. Running and switching read the order's state anew before acting, then refresh the
 * grid on success. Creating and editing belong to the full list alone and open the order editor in
 * its editing mode.
 */
#include "casefiles/orders/OrdersListForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OrderListData.h"
#include "casefiles/orders/OrderEditForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/OrderRun.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// The case file column is left out for the dialog, where every row belongs to the same case file.
// "Active" is not among the columns, yet the delegate and currentActive read it, so the rows given
// to the grid must carry that field as well as ActiveStr.
QList<GridColumn> orderColumns(bool withFolder)
{
    QList<GridColumn> c = {{QStringLiteral("OrderId"), QStringLiteral("شماره"), 60},
                           {QStringLiteral("OrderCode"), QStringLiteral("کد دستور"), 80},
                           {QStringLiteral("OrderTitle"), QStringLiteral("عنوان دستور"), 200}};
    if (withFolder)
        c.append({QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70});
    c.append({{QStringLiteral("WriteDate"), QStringLiteral("تاريخ ثبت"), 85},
              {QStringLiteral("RunDate"), QStringLiteral("تاریخ اجرا"), 85},
              {QStringLiteral("LastRunDate"), QStringLiteral("تاريخ آخرين اجرا"), 100},
              {QStringLiteral("ActiveStr"), QStringLiteral("وضعيت"), 70},
              {QStringLiteral("RunNo"), QStringLiteral("تعداد اجرا"), 70},
              {QStringLiteral("OrderType"), QStringLiteral("نوع دستور"), 70},
              {QStringLiteral("PaymentPeriodType"), QStringLiteral("دوره پرداخت"), 80},
              {QStringLiteral("PaymentType"), QStringLiteral("نوع پرداخت"), 80},
              {QStringLiteral("PayingType"), QStringLiteral("نحوه پرداخت"), 100}});
    return c;
}

// Active rows green, inactive red, on a light selection; the cell under the pointer light blue.
class OrderStateDelegate : public QStyledItemDelegate
{
public:
    // The grid is the Qt parent because a view does not take ownership of its delegate. The
    // delegate is thus deleted with the grid, and m_grid stays valid for as long as painting can
    // happen.
    OrderStateDelegate(ListGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call fills the option from the model, so it comes first; after the changes
        // below it could overwrite them.
        QStyledItemDelegate::initStyleOption(option, index);
        // The grid's own alignment of the column, which this delegate takes over.
        const QString field = m_grid->fieldOf(index.column());
        for (const GridColumn &c : m_grid->columns())
            if (c.field == field)
                option->displayAlignment = c.alignment;
        // The state is read from the row, not from the painted cell, so the whole row gets one
        // colour. Any value other than 1, an empty one included, paints red.
        const bool active = m_grid->value(index.row(), QStringLiteral("Active")).toInt() == 1;
        option->palette.setColor(QPalette::Text, active ? Look::kGreen : Look::kRed);
        // Selected text uses its own palette role; without this line a selected row would lose its
        // state colour.
        option->palette.setColor(QPalette::HighlightedText, active ? Look::kGreen : Look::kRed);
        option->palette.setColor(QPalette::Highlight, Look::kSelectedRow);
        if (option->state & QStyle::State_MouseOver)
            option->backgroundBrush = Look::kHoverBlue;
    }

private:
    ListGrid *m_grid;
};

// Orders are sorted by number from the highest down, so the latest numbers come first. Mouse
// tracking is switched on for the hover colour of the delegate, which has to follow the pointer
// while no button is pressed.
ListGrid *orderGrid(QWidget *parent, bool withFolder)
{
    auto *grid = new ListGrid(orderColumns(withFolder), QStringLiteral("OrderId"), parent, QStringLiteral("OrderId"),
                              Qt::DescendingOrder);
    grid->setRowCountVisible(true);
    grid->view()->setMouseTracking(true);
    grid->view()->setItemDelegate(new OrderStateDelegate(grid));
    return grid;
}

QLabel *statusLabel(QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QStringLiteral("lblStatus"));
    return l;
}

} // namespace

// Keeps the pointers it is given, so the screen, grid and status label must outlive it.
// runQuestion is the kind of message box used to confirm a run: the full list passes Warning, the
// case file dialog Confirmation.
OrderListActions::OrderListActions(QWidget *screen, ListGrid *grid, QLabel *status, IMsgType runQuestion)
    : m_screen(screen), m_grid(grid), m_status(status), m_runQuestion(runQuestion)
{
}

// Gives 0 when no row is current, and the callers take 0 as "no order" and do nothing.
qint64 OrderListActions::current() const
{
    return m_grid->currentRow() >= 0 ? m_grid->currentValue(QStringLiteral("OrderId")).toLongLong() : 0;
}

// Answers from the loaded row, which may lag behind the database; run and switchState ask
// OrderListData::state instead.
bool OrderListActions::currentActive() const
{
    return m_grid->currentValue(QStringLiteral("Active")).toInt() == 1;
}

void OrderListActions::view()
{
    if (const qint64 id = current()) {
        // Mode 2 opens the editor read-only, and its readyToSave refuses any mode but 1, so the
        // grid needs no refresh afterwards.
        TOrderEditForm editor(OrderEditInput{id, 2}, m_screen);
        TLib::ShowDialog(&editor);
    }
}

// Runs the current order after a confirmation. An order that is no longer active is passed over
// without a message, even if the grid still shows it as active. The grid is refreshed only after a
// run that did not throw.
void OrderListActions::run()
{
    const qint64 id = current();
    if (!id || !OrderListData::state(id).active)
        return;
    if (!TLib::Message(QStringLiteral("آيا از اجراي دستور اطمينان داريد"), m_runQuestion, IMsgButton::YesNo))
        return;
    try {
        ServiceContext ctx = ServiceContext::current();
        OrderRun::one(ctx, id);
    } catch (const OrderRun::NotRunnable &e) {
        TLib::Message(e.message(), IMsgType::Error, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        FailureReport(m_screen, QString(), FailureShown::MessageBox).reportError(e);
        return;
    }
    // Brings the run count and last run date up to date before the success message, which blocks
    // until it is closed.
    m_grid->Refresh();
    TLib::Message(QStringLiteral("دستور اجرا شد."), IMsgType::Information, IMsgButton::Ok);
}

// Switches the current order between active and inactive. A periodic order switches either way
// without a question. An active one-off order is switched off only after a warning, and an
// inactive one-off order is refused. actionName is the name of the calling action and is handed on
// to the data layer.
void OrderListActions::switchState(const QString &actionName)
{
    const qint64 id = current();
    if (!id)
        return;
    const OrderListData::OrderState s = OrderListData::state(id);
    // The row can still be in the grid after the order itself is gone; nothing is done then.
    if (!s.exists)
        return;
    if (s.oneOff && !s.active) {
        TLib::Message(QStringLiteral("امکان تغییر وضعیت دستورات مقطعی وجود ندارد."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // Inactive one-off orders have already returned above, so this question is about switching
    // off, which the user cannot undo here.
    if (s.oneOff &&
        !TLib::Message(QStringLiteral("اگر دستور مقطعی غیرفعال شود، قابل برگشت نیست. به عملیات ادامه می دهید؟"),
                       IMsgType::Warning, IMsgButton::YesNo))
        return;
    // On failure the method ends with no success text and no refresh, so the grid keeps its rows.
    if (!OrderListData::switchState(id, m_screen, actionName).ok())
        return;
    TLib::showStatus(m_status, TLib::Status::Done, QStringLiteral("عملیات انجام شد."));
    m_grid->Refresh();
}

TOrdersListForm::TOrdersListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::OrdersList.name());
    setWindowTitle(QStringLiteral("ليست دستورات"));
    m_grid = orderGrid(this, true);
    m_status = statusLabel(this);
    m_actions = new OrderListActions(this, m_grid, m_status, IMsgType::Warning);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cmbState"));
    // The first item added to an empty QComboBox becomes current, so the screen opens on the
    // active orders. The item data is the filter handed to OrderListData::list: 1 active, 0
    // inactive, -1 all.
    m_state->addItem(QStringLiteral("فعال"), 1);
    m_state->addItem(QStringLiteral("غیرفعال"), 0);
    m_state->addItem(QStringLiteral("همه"), -1);

    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("دستور جديد"), {},
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("اصلاح دستور"), {},
                                           [this] { aEditExecute(); });
    QAction *show = TLib::addScreenAction(this, QStringLiteral("Show"), QStringLiteral("مشاهده دستور"), {},
                                          [this] { m_actions->view(); });
    QAction *aRun = TLib::addScreenAction(this, QStringLiteral("aRun"), QStringLiteral("اجراي دستور"), {},
                                          [this] { m_actions->run(); });
    QAction *aState = TLib::addScreenAction(this, QStringLiteral("aState"), QStringLiteral("تغيير وضعيت"), {},
                                            [this] { m_actions->switchState(QStringLiteral("aState")); });
    // History has a shortcut but is not among the buttons laid out below, so Ctrl+H is its way in
    // from this constructor. With no current order it does nothing.
    TLib::addScreenAction(this, QStringLiteral("aShowHistory"), QStringLiteral("سوابق تغییرات"),
                          QKeySequence(Qt::CTRL | Qt::Key_H), [this] {
                              if (const qint64 id = m_actions->current())
                                  TLib::ShowDialog(foundation::screens::ShowLogData,
                                                   ShowLogDataInput{QStringLiteral("Orders"), QStringLiteral("OrderId"),
                                                                    QString::number(id)});
                          });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("نمایش دستورات :"), this));
    top->addWidget(m_state);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, show, aRun, aState})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("لیست دستورات "), this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    TLib::installKafoYe(this);
    // Connected after the list is filled, so that adding the first item does not start a query;
    // the call that follows loads the grid once.
    connect(m_state, &QComboBox::currentIndexChanged, this, [this] { run(); });
    run();
}

void TOrdersListForm::run()
{
    // Queries again with the filter now chosen, which makes it fit for both a changed filter and a
    // newly added order.
    m_grid->Run(OrderListData::list(m_state->currentData().toInt()));
}

void TOrdersListForm::aNewExecute()
{
    // The id -1 stands for an order not yet stored. The list is queried again however the editor
    // was closed.
    TOrderEditForm editor(OrderEditInput{-1, 1}, this);
    TLib::ShowDialog(&editor);
    run();
}

void TOrdersListForm::aEditExecute()
{
    const qint64 id = m_actions->current();
    if (!id)
        return;
    // Asked of the data rather than the grid, as the order may have become inactive since the list
    // was loaded. The limit matters because the editor's save always writes the order as active.
    if (!OrderListData::state(id).active) {
        TLib::Message(QStringLiteral("تنها دستورات فعال قابل ویرایش هستند."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    TOrderEditForm editor(OrderEditInput{id, 1}, this);
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

// Lists one case file's orders in a dialog, without a state filter and without creating or
// editing. The action names differ from those of the full list, and the name of the state change
// is passed on with the change itself. The query runs once at the end of the constructor; later
// updates come from the shared actions refreshing the grid.
TFolderOrderForm::TFolderOrderForm(const FolderOrderInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::FolderOrder.name());
    setWindowTitle(QStringLiteral("دستورات مالی پرونده"));
    m_grid = orderGrid(this, false);
    m_status = statusLabel(this);
    m_actions = std::make_unique<OrderListActions>(this, m_grid, m_status, IMsgType::Confirmation);
    QAction *view = TLib::addScreenAction(this, QStringLiteral("aOrderView"), QStringLiteral("مشاهده"), {},
                                          [this] { m_actions->view(); });
    QAction *change = TLib::addScreenAction(this, QStringLiteral("aChangeOrder"), QStringLiteral("تغییر وضعیت"), {},
                                            [this] { m_actions->switchState(QStringLiteral("aChangeOrder")); });
    QAction *runOrder = TLib::addScreenAction(this, QStringLiteral("aRunOrder"), QStringLiteral("اجرای دستور"), {},
                                              [this] { m_actions->run(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {view, change, runOrder})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this)); // the dialog opens without a caption
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(1000, 420);
    m_grid->Run(OrderListData::folderOrders(input.FolderOrderFolderId));
}

// Defined in this file, where OrderListActions is a complete type, as the smart pointer's deletion
// of m_actions requires.
TFolderOrderForm::~TFolderOrderForm() = default;

} // namespace casefiles
