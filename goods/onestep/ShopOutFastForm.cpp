/*
 * Creates a draft sale as soon as the dialog opens, so that its number can be shown, and ends it
 * in one of two ways: saving settles the draft with the panel's entries, returning deletes it
 * after a question. m_no holds the draft's number, 0 meaning there is none, and m_isNew says that
 * it is not settled yet; both guard the two exits. Closing by the keyboard goes through reject()
 * and so through the same question.
 */
#include "goods/onestep/ShopOutFastForm.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FastSaleData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/GoodsWrite.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/onestep/FastGoodsPanel.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace goods {

TShopOutFastForm::TShopOutFastForm(const ShopOutFastInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(screens::ShopOutFast.name());
    setWindowTitle(QStringLiteral("تحویل سریع کالا"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint); // no close box
    setLayoutDirection(Qt::RightToLeft);

    m_number = new QLabel(this);
    m_number->setObjectName(QStringLiteral("lblSaleNo"));
    m_folder = new QLabel(this);
    m_folder->setObjectName(QStringLiteral("lblFolderId"));
    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lblName"));
    m_panel = new FastGoodsPanel(int(input.ShopOutFastShopId), QStringLiteral("پرداختی مددجو :"), this);

    QAction *aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره Ctrl+S"),
                                           TLib::kSaveKey, [this] { aSaveExecute(); });
    QAction *aReturn = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {},
                                             [this] { aReturnExecute(); });

    auto *head = new QGridLayout;
    const auto add = [&](int row, int column, const QString &caption, QLabel *value) {
        head->addWidget(new QLabel(caption, this), row, column);
        head->addWidget(value, row, column + 1);
    };
    add(0, 0, QStringLiteral("ش فاکتور :"), m_number);
    add(0, 2, QStringLiteral("ش پرونده :"), m_folder);
    add(1, 0, QStringLiteral("مشخصات :"), m_name);
    // Moves the name from the single cell add() gave it to a span of three columns, leaving room
    // for a long one.
    head->addWidget(m_name, 1, 1, 1, 3);
    head->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("تحویل سریع کالا"), this));
    layout->addLayout(head);
    layout->addWidget(m_panel);
    auto *buttons = new QHBoxLayout;
    m_status = statusLabel(this);
    buttons->addLayout(new ButtonRow(this, {aSave}, aReturn, m_status));
    layout->addLayout(buttons);

    // The dialog opens only for a new sale of a known folder that has no number yet. Closing waits
    // for a zero timer because exec() has not started while the constructor runs, and a done()
    // called here would not stop it from showing the dialog.
    if (input.ShopOutFastFolderId == 0 || input.ShopOutFastSaleNo != 0 || !input.ShopOutFastIsNew) {
        QTimer::singleShot(0, this, [this] { QDialog::done(QDialog::Rejected); });
        return;
    }
    try {
        m_no = FastSaleData::createDraft(SQLConn(),
                                         FastSaleDraft{int(input.ShopOutFastShopId), input.ShopOutFastFolderId,
                                                       input.ShopOutFastNationalCode, input.ShopOutFastJahiziehId,
                                                       todayDate().ShamsiToday, todayDate().ShamsiYear.toInt(),
                                                       session().CurrentUserId, TLib::UserInfo()});
        // Set right after the draft is created, so that returning knows there is something to
        // delete.
        m_isNew = true;
        m_number->setText(QString::number(m_no));
        // Sales on the general folder share one folder number, so the national code is shown in
        // its place and the name is looked up by that code. When no person or folder is found, the
        // name stays empty.
        if (input.ShopOutFastFolderId == organisation().GeneralFolderId) {
            m_folder->setText(input.ShopOutFastNationalCode);
            if (const auto person = FastSaleData::otherPersonName(SQLConn(), input.ShopOutFastNationalCode))
                m_name->setText(person->first + QLatin1Char(' ') + person->second);
        } else {
            m_folder->setText(QString::number(input.ShopOutFastFolderId));
            if (const auto folder = FastSaleData::folder(SQLConn(), input.ShopOutFastFolderId))
                m_name->setText(folder->Name + QLatin1Char(' ') + folder->Family);
        }
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        QTimer::singleShot(0, this, [this] { QDialog::done(QDialog::Rejected); });
    }
    m_panel->groupBox()->setFocus();
}

void TShopOutFastForm::aSaveExecute()
{
    // Without a draft there is nothing to settle.
    if (m_no == 0)
        return;
    const FastSale sale{m_input.ShopOutFastFolderId,
                        m_input.ShopOutFastNationalCode,
                        m_panel->goods(),
                        m_panel->total(),
                        m_panel->payment(),
                        m_panel->share(),
                        m_panel->comment(),
                        m_panel->saleDate(),
                        session().CurrentUserId};
    // A refusal shows its own text and other failures go to m_failures. Both leave the dialog open
    // with the entries and the draft's number kept, so the user can correct them and save again.
    try {
        FastSaleData::settle(SQLConn(), m_no, sale);
    } catch (const Refusal &r) {
        TLib::Message(r.text(), IMsgType::Error, IMsgButton::Ok);
        return;
    } catch (const std::exception &e) {
        m_failures.reportError(e);
        return;
    }
    // The sale is settled from here on, and returning must no longer offer to delete it.
    m_isNew = false;
    QDialog::done(QDialog::Accepted);
}

void TShopOutFastForm::aReturnExecute()
{
    // Only an unsettled draft is asked about and deleted. Answering no keeps the dialog open, and
    // so does a failed deletion, with m_no kept for another try.
    if (m_isNew && m_no != 0) {
        if (!TLib::Message(QStringLiteral("در صورت بازگشت فاکتور حذف خواهد شد از حذف  فاکتور اطمینان دارید؟"),
                           IMsgType::Warning, IMsgButton::YesNo))
            return;
        bool gone = false;
        try {
            FastSaleData::dropDraft(SQLConn(), m_no, &gone);
        } catch (const std::exception &e) {
            m_failures.reportError(e);
            return;
        }
        // dropDraft() sets this when the draft was already gone; the user is told, and the dialog
        // still closes.
        if (gone)
            tellAlreadyDeleted();
        // Forgetting the number makes a later save do nothing and a second return skip the
        // question.
        m_no = 0;
        m_isNew = false;
    }
    QDialog::done(QDialog::Rejected);
}

// QDialog calls this on Escape, which would otherwise close the dialog and leave the draft behind.
// aReturnExecute() ends with done() and not with reject(), as that would call back here without
// end.
void TShopOutFastForm::reject()
{
    aReturnExecute();
}

} // namespace goods
