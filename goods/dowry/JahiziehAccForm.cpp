/*
 * Shows the account of one dowry file and asks how much of its credit to use. makeLedgerGrid()
 * builds the grid and showLedger() fills it and puts the balance in its footer; the dialog calls
 * them in that order. On save the typed amount is checked by DowryLedger, and an accepted one is
 * left in m_result for the caller.
 */
#include "goods/dowry/JahiziehAccForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

ListGrid *makeLedgerGrid(QWidget *parent)
{
    GridColumn title = column("Title", "عنوان", 160, FooterKind::Text);
    // This caption and the footer of the next column, Cmnt, are read together as "balance:
    // amount". Moving either column apart from the other breaks that line.
    title.footerText = QStringLiteral("مانده حساب :");
    auto *grid = new ListGrid({column("JahiziehAccId", "شماره", 60), column("Date", "تاریخ", 90), title,
                               column("Cmnt", "توضیحات", 180, FooterKind::Text), column("BedOrBesStr", "نوع", 80),
                               column("BedAmount", "بدهکار", 110, FooterKind::Sum, true),
                               column("BesAmount", "بستانکار", 110, FooterKind::Sum, true)},
                              QStringLiteral("JahiziehAccId"), parent);
    grid->setObjectName(QStringLiteral("grdAcc"));
    return grid;
}

// Works on a grid with a Cmnt column, whose footer takes the balance; on a grid without one the
// rows are shown but no balance. Call it again after the ledger changes, as the footer text does
// not follow the rows by itself.
void showLedger(ListGrid *grid, qint64 fileId)
{
    grid->Run(DowryLedger::rows(fileId));
    QList<GridColumn> columns = grid->columns();
    for (GridColumn &c : columns)
        if (c.field == QLatin1String("Cmnt"))
            c.footerText = QLocale(QLocale::English).toString(DowryLedger::balance(SQLConn(), fileId));
    // The loop changed a local copy of the columns, so the new footer appears only once they are
    // set back.
    grid->setColumns(columns);
}

TJahiziehAccForm::TJahiziehAccForm(const JahiziehAccInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(screens::JahiziehAcc.name());
    setWindowTitle(QStringLiteral("حساب جهیزیه "));
    setLayoutDirection(Qt::RightToLeft);
    m_grid = makeLedgerGrid(this);
    m_amount = FieldControls::lineEdit(this, IMEditType::Price, 15);
    m_amount->setObjectName(QStringLiteral("edtEtebar"));
    QAction *aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ثبت اعتبار "), TLib::kSaveKey,
                                           [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("میزان اعتبار درخواستی :"), this));
    row->addWidget(m_amount);
    row->addStretch();
    row->addWidget(TLib::actionButton(aSave, this));
    row->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(row);
    connect(m_amount, &QLineEdit::returnPressed, this, [this] { aSaveExecute(); });
    // Number 0 stands for no file: the grid then keeps its columns and stays without rows.
    if (m_input.JahiziehAccJahiziehId != 0)
        showLedger(m_grid, m_input.JahiziehAccJahiziehId);
    resize(820, 420);
}

void TJahiziehAccForm::aSaveExecute()
{
    const std::optional<qint64> amount = FieldControls::number(TLib::latinDigits(m_amount->text()));
    // A blank or unreadable amount, zero and negatives are ignored without a message, and the
    // dialog stays open.
    if (!amount || *amount <= 0)
        return;
    // Both refusals return before m_result is set, so the user can correct the amount and try
    // again. There is no default branch: a new Pick value that refuses needs its own case with a
    // return, or it would run on to accept().
    switch (DowryLedger::check(SQLConn(), m_input.JahiziehAccJahiziehId, *amount)) {
    case DowryLedger::Pick::NoCredit:
        TLib::Message(DowryLedger::noCreditText(), IMsgType::Error, IMsgButton::Ok);
        return;
    case DowryLedger::Pick::AboveBalance:
        TLib::Message(DowryLedger::aboveBalanceText(), IMsgType::Error, IMsgButton::Ok);
        return;
    case DowryLedger::Pick::Taken:
        break;
    }
    // Set before accept(), which ends the dialog and lets the caller read the result.
    m_result = JahiziehAccResult{*amount};
    accept();
}

} // namespace goods
