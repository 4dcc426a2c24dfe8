#include "casefiles/requests/RequestReferralForm.h"
#include "casefiles/kit/RecordText.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

const QString kRequestMoved = QStringLiteral("وضعیت این درخواست در این فاصله تغییر کرده است.");

TRequestReferralForm::TRequestReferralForm(RequestData::Move move, qint64 requestId, QWidget *parent)
    : QDialog(parent), m_move(move), m_requestId(requestId)
{
    const bool processing = move == RequestData::Move::ToProcessing;
    setObjectName(processing ? QStringLiteral("RequestPardazeshDastorForm") : QStringLiteral("NazarModirEditForm"));
    setWindowTitle(processing ? QStringLiteral("درخواست از واحد مددکاری") : QStringLiteral("نظر نهایی مدیر داخلی"));
    m_memo = rightToLeftMemo(new QPlainTextEdit(this));
    m_memo->setObjectName(processing ? QStringLiteral("DarmanOrder") : QStringLiteral("DarmanView"));
    m_memo->setPlainText(RequestData::read(requestId)
                             .value(processing ? QStringLiteral("DarmanOrder") : QStringLiteral("DarmanView"))
                             .toString());
    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { aReturnExecute(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_memo, 1);
    layout->addLayout(buttons);
    resize(420, 240);
}

void TRequestReferralForm::aSaveExecute()
{
    try {
        if (!RequestData::move(m_move, m_requestId, m_memo->toPlainText())) {
            m_moved = true;
            TLib::Message(kRequestMoved, IMsgType::Warning, IMsgButton::Ok);
            reject();
            return;
        }
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return;
    }
    TLib::Message(QStringLiteral("درخواست ارجاع داده شد."), IMsgType::Information, IMsgButton::Ok);
    m_result = QStringLiteral("save");
    accept();
}

void TRequestReferralForm::aReturnExecute()
{
    m_result = QStringLiteral("cancel");
    reject();
}

} // namespace casefiles
