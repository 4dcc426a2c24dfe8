#include "goods/dowry/GetJahiziehIdForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/DowryData.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace goods {

namespace {

QLineEdit *readOnlyField(const QString &name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setReadOnly(true);
    edit->setMinimumWidth(260);
    return edit;
}

} // namespace

TGetJahiziehIdForm::TGetJahiziehIdForm(const GetJahiziehIdInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::GetJahiziehId.name());
    setWindowTitle(QStringLiteral("شماره جهیزیه"));
    setLayoutDirection(Qt::RightToLeft);
    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edtJahiziehId"));
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setFont(Look::headingFont(16));
    m_number->setLayoutDirection(Qt::LeftToRight);
    TLib::attachFormatter(m_number, TLib::LiveFormat::NumberDigitsOnly);
    m_bride = readOnlyField(QStringLiteral("edtName"), this);
    m_folder = readOnlyField(QStringLiteral("edtFolderId"), this);
    m_state = readOnlyField(QStringLiteral("edtState"), this);
    m_code = new QPlainTextEdit(this);
    m_code->setObjectName(QStringLiteral("memNationalCode"));
    m_code->setReadOnly(true);
    m_code->setFixedHeight(50);

    m_aOk = TLib::addScreenAction(this, QStringLiteral("OK"), QStringLiteral("تایید"), {}, [this] { aOkExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("Return"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    QPushButton *ok = TLib::actionButton(m_aOk, this);
    ok->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    // Enter belongs to the number: it looks up, or, after a file was found, accepts.
    for (QPushButton *b : {ok, backButton})
        b->setAutoDefault(false);
    TLib::setActionAvailable(m_aOk, false);

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شماره جهیزیه :"), m_number);
    fields->addRow(QStringLiteral("مشخصات  عروس :"), m_bride);
    fields->addRow(QStringLiteral("شماره پرونده :"), m_folder);
    fields->addRow(QStringLiteral("وضعيت جهیزیه :"), m_state);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(backButton);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_code);
    layout->addLayout(buttons);

    connect(m_number, &QLineEdit::textEdited, this, &TGetJahiziehIdForm::numberEdited);
    connect(m_number, &QLineEdit::returnPressed, this, [this] {
        if (m_aOk->isEnabled())
            m_aOk->trigger();
        else
            lookup();
    });
}

void TGetJahiziehIdForm::numberEdited()
{
    TLib::setActionAvailable(m_aOk, false);
    m_found.reset();
}

void TGetJahiziehIdForm::lookup()
{
    const QString typed = m_number->text().trimmed();
    if (typed.isEmpty())
        return;
    bool ok = false;
    const qint64 id = TLib::latinDigits(typed).toLongLong(&ok);
    const std::optional<DowryData::Found> found =
        ok ? DowryData::find(SQLConn(), id, organisation().GeneralFolderId) : std::nullopt;
    m_found.reset();
    if (!found) {
        m_bride->setText(QStringLiteral("جهیزیه مورد نظر پیدا نشد."));
        m_folder->clear();
        m_state->clear();
        m_code->clear();
        TLib::setActionAvailable(m_aOk, false);
        return;
    }
    m_bride->setText(found->bride);
    m_folder->setText(QString::number(found->FolderId));
    m_state->setText(found->stateName);
    m_code->setPlainText(found->AroosNationalCode);
    m_found = GetJahiziehIdResult{found->FolderId, found->JahiziehId, found->saleNationalCode};
    TLib::setActionAvailable(m_aOk, true);
}

void TGetJahiziehIdForm::aOkExecute()
{
    if (!m_aOk->isEnabled() || !m_found)
        return;
    m_result = m_found;
    accept();
}

std::optional<GetJahiziehIdResult> TGetJahiziehIdForm::formResult() const
{
    return m_result;
}

} // namespace goods
