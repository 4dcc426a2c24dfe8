#include "casefiles/requests/RequestQueueEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/RecordText.h"

#include "casefiles/data/RequestData.h"
#include "casefiles/requests/RequestReferralForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

struct Kind
{
    const char *formName;
    const char *caption;
    const char *folderAction;
};
const Kind kKinds[] = {{"RequestBarresiEditForm", "بررسي درخواست", "ASickFolder"},
                       {"RequestPardazeshEditForm", "پردازش درخواست", "APersonDoc"},
                       {"RequestTasmimEditForm", "تصميم گيري درخواست", "ASickFolder"}};

} // namespace

RequestQueueEditForm::RequestQueueEditForm(int state, qint64 requestId, QWidget *parent)
    : QDialog(parent), m_state(state), m_requestId(requestId)
{
    const Kind &kind = kKinds[state];
    setObjectName(QString::fromLatin1(kind.formName));
    setWindowTitle(QString::fromUtf8(kind.caption));
    const QVariantMap r = RequestData::read(requestId);
    auto text = [&r](const char *column) { return r.value(QLatin1String(column)).toString(); };
    m_folderId = r.value(QStringLiteral("FolderId")).toLongLong();
    m_savedReply = text("MadadKaryReply");

    auto *form = new QFormLayout;
    auto field = [&](const QString &caption, const QString &value, QWidget *extra = nullptr) {
        auto *e = new QLineEdit(value, this);
        e->setReadOnly(true);
        m_shown.insert(caption, e);
        if (!extra) {
            form->addRow(caption, e);
            return;
        }
        auto *row = new QHBoxLayout;
        row->addWidget(e, 1);
        row->addWidget(extra);
        form->addRow(caption, row);
    };
    auto memo = [&](const QString &caption, const QString &value, bool editable) {
        auto *m = rightToLeftMemo(new QPlainTextEdit(value, this));
        m->setReadOnly(!editable);
        m->setFixedHeight(64);
        m_shown.insert(caption, m);
        form->addRow(caption, m);
        return m;
    };
    field(QStringLiteral("كد درخواست :"), text("Request_Code"));
    field(QStringLiteral("تاريخ درخواست :"), text("RequestDate"));
    field(QStringLiteral("وضعيت درخواست :"), text("State"));
    field(QStringLiteral("نوع درخواست :"), text("RequestType"));
    field(QStringLiteral("درخواست :"), text("Request"));
    QAction *folder = TLib::addScreenAction(this, QString::fromLatin1(kind.folderAction), QStringLiteral("˅"), {},
                                            [this] { ShowFolderExecute(); });
    if (state == 0)
        folder->setToolTip(QStringLiteral("مشاهده پرونده "));
    QPushButton *folderButton = TLib::actionButton(folder, this);
    folderButton->setFixedWidth(32);
    field(QStringLiteral("شماره پرونده :"), text("FolderId"), folderButton);
    field(QStringLiteral("متقاضی :"), text("Shakhs"));
    memo(QStringLiteral("فعاليت هايي كه بايد براي اين درخواست انجام شود:"), text("DarmanOrder"), false);
    m_reply = memo(QStringLiteral("كارهايي كه انجام شده است :"), m_savedReply, state == 1);
    m_reply->setObjectName(QStringLiteral("MadadKaryReply"));
    if (state == 2)
        memo(QStringLiteral("نظر نهایی مدیر داخلی :"), text("DarmanView"), false);

    QList<QAction *> actions;
    auto add = [&](const char *name, const QString &caption, const QKeySequence &key, std::function<void()> run) {
        actions.append(TLib::addScreenAction(this, QString::fromLatin1(name), caption, key, std::move(run)));
    };
    if (state == 0) {
        add("Pardazesh", QStringLiteral("ارجاع براي پردازش"), {}, [this] { PardazeshExecute(); });
        add("Tasmimgiri", QStringLiteral("ارجاع براي تصميم گيري"), {}, [this] { TasmimgiriExecute(); });
    } else if (state == 1) {
        add("Save", QStringLiteral("ذخيره"), TLib::kSaveKey, [this] { SaveExecute(); });
        add("Erjaeh", QStringLiteral("ارجاع براي بررسي"), {}, [this] { ErjaehExecute(); });
        TLib::installKafoYe(this);
    } else {
        add("Taeed", QStringLiteral("تاييد درخواست"), {}, [this] { TaeedExecute(); });
        add("Rad", QStringLiteral("رد درخواست"), {}, [this] { RadExecute(); });
    }
    QAction *back = TLib::addScreenAction(this, QStringLiteral("Return"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLable"));
    auto *buttons = new QHBoxLayout;
    for (QAction *a : std::as_const(actions))
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(560, sizeHint().height());
}

QString RequestQueueEditForm::shown(const QString &caption) const
{
    return shownText(m_shown.value(caption));
}

void RequestQueueEditForm::movedMeanwhile()
{
    TLib::Message(kRequestMoved, IMsgType::Warning, IMsgButton::Ok);
    reject();
}

void RequestQueueEditForm::PardazeshExecute()
{
    if (!TLib::Message(QStringLiteral("از ارجاع براي پردازش اطمينان داريد؟"), IMsgType::Confirmation,
                       IMsgButton::YesNo))
        return;
    TRequestReferralForm dialog(RequestData::Move::ToProcessing, m_requestId, this);
    TLib::ShowDialog(&dialog);
    if (dialog.result() == QLatin1String("save") || dialog.moved())
        accept();
}

void RequestQueueEditForm::TasmimgiriExecute()
{
    if (!TLib::Message(QStringLiteral("از ارجاع براي تصمیم گیری اطمينان داريد؟"), IMsgType::Confirmation,
                       IMsgButton::YesNo))
        return;
    TRequestReferralForm dialog(RequestData::Move::ToDecision, m_requestId, this);
    TLib::ShowDialog(&dialog);
    if (dialog.result() == QLatin1String("save") || dialog.moved())
        accept();
}

void RequestQueueEditForm::SaveExecute()
{
    const QString reply = m_reply->toPlainText();
    try {
        // Nothing changed is nothing to store: the reply on record is already this one.
        if (reply != m_savedReply && !RequestData::saveReply(m_requestId, reply)) {
            movedMeanwhile();
            return;
        }
    } catch (const std::exception &e) {
        TLib::showStatus(m_status, TLib::Status::Refused, TLib::recordError(e, this, QString()).sentence);
        return;
    }
    m_savedReply = reply;
    TLib::showStatus(m_status, TLib::Status::Saved, QStringLiteral("ذخيره شد."));
}

void RequestQueueEditForm::ErjaehExecute()
{
    if (!TLib::Message(QStringLiteral("آيا از ارجاع به مدیر داخلی مطمئن هستيد؟"), IMsgType::Confirmation,
                       IMsgButton::YesNo))
        return;
    try {
        if (!RequestData::move(RequestData::Move::BackToReview, m_requestId, m_reply->toPlainText())) {
            movedMeanwhile();
            return;
        }
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return;
    }
    TLib::Message(QStringLiteral("درخواست ارجاع داده شد."), IMsgType::Information, IMsgButton::Ok);
    accept();
}

void RequestQueueEditForm::decide(bool approve)
{
    try {
        if (!RequestData::move(approve ? RequestData::Move::Approve : RequestData::Move::Reject, m_requestId)) {
            movedMeanwhile();
            return;
        }
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return;
    }
    TLib::Message(approve ? QStringLiteral(".درخواست تاييد شد") : QStringLiteral(".درخواست رد شد"),
                  IMsgType::Information, IMsgButton::Ok);
    accept();
}

void RequestQueueEditForm::TaeedExecute()
{
    decide(true);
}

void RequestQueueEditForm::RadExecute()
{
    decide(false);
}

void RequestQueueEditForm::ShowFolderExecute()
{
    TLib::ShowDialog(screens::ClientFolder, ClientFolderInput{m_folderId});
}

} // namespace casefiles
