#include "goods/ui/KalaEditForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/CatalogueData.h"
#include "goods/data/GoodsWrite.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace goods {

namespace {

std::optional<qint64> numberOf(const QString &text)
{
    bool ok = false;
    const qint64 n = TLib::PriceToString(text).toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

} // namespace

TKalaEditForm::TKalaEditForm(const KalaEditInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(screens::KalaEdit.name());
    setWindowTitle(QStringLiteral("ثبت و ویرایش کالا"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("edtKala_Code"));
    m_code->setMaxLength(9);
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    m_code->installEventFilter(this);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtText"));
    m_name->setMaxLength(50);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbKalaGroup"));
    m_details = new QLineEdit(this);
    m_details->setObjectName(QStringLiteral("edtDetails"));
    m_details->setMaxLength(100);
    m_price = new QLineEdit(this);
    m_price->setObjectName(QStringLiteral("edtPrice"));
    m_price->setMaxLength(24);
    TLib::attachFormatter(m_price, TLib::LiveFormat::Price);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("شماره کالا :"), m_code);
    form->addRow(QStringLiteral("نام کالا :"), m_name);
    form->addRow(QStringLiteral("گروه کالا :"), m_group);
    form->addRow(QStringLiteral("جزئیات :"), m_details);
    form->addRow(QStringLiteral("قیمت فروش :"), m_price);

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_checks = new FieldChecks(save, this);
    m_checks->addEdit(m_code, IMEditType::Number, true, 1, 2147483647);
    m_checks->addEdit(m_name, IMEditType::AllText, true);
    m_checks->addCombo(m_group, true);
    m_checks->addEdit(m_details, IMEditType::AllText, false);
    m_checks->addEdit(m_price, IMEditType::Price, false);
    connect(m_code, &QLineEdit::editingFinished, this, [this] { codeLeft(); });

    m_status = statusLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addButtonRow(layout, this, {save}, back, m_status);

    Tfinancial::CreateKalaGroupCombo(m_group);
    if (m_input.KalaEditKalaCode != 0) {
        if (const std::optional<CatalogueData::Good> g = CatalogueData::good(m_input.KalaEditKalaCode)) {
            m_code->setText(QString::number(*g->code));
            m_name->setText(g->name);
            m_group->setCurrentIndex(g->group ? m_group->findData(*g->group) : -1);
            m_details->setText(g->details);
            m_price->setText(g->price ? TLib::StringToPrice(QString::number(*g->price)) : QString());
        }
        // Payments, remittances and orders name the good by its code.
        m_code->setReadOnly(true);
    }
    resize(420, 260);
}

void TKalaEditForm::proposeCode()
{
    if (m_input.KalaEditKalaCode == 0)
        m_code->setText(QString::number(CatalogueData::nextGoodCode()));
}

bool TKalaEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_code) {
        if (event->type() == QEvent::FocusIn && m_code->text().isEmpty())
            proposeCode();
        else if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert)
            proposeCode();
    }
    return QDialog::eventFilter(watched, event);
}

void TKalaEditForm::codeLeft()
{
    if (m_input.KalaEditKalaCode != 0 || m_code->text().isEmpty())
        return;
    if (const std::optional<qint64> code = numberOf(m_code->text()); code && CatalogueData::goodExists(*code))
        TLib::Message(duplicateCodeText(), IMsgType::Error, IMsgButton::Ok);
}

void TKalaEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status)) {
        TLib::Message(QStringLiteral("اطلاعات ورودی دارای اشکال است"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    CatalogueData::Good g{numberOf(m_code->text()), m_name->text().trimmed(),
                          m_group->currentIndex() < 0 ? std::nullopt
                                                      : std::optional<qint64>(m_group->currentData().toLongLong()),
                          m_details->text().trimmed(), numberOf(m_price->text())};
    const SaveOutcome saved =
        m_input.KalaEditKalaCode == 0 ? CatalogueData::insertGood(g, this) : CatalogueData::updateGood(g, this);
    if (!saved.ok()) {
        showSaveFailure(m_status, saved, duplicateCodeText());
        return;
    }
    accept();
}

} // namespace goods
