#include "goods/ui/KalaListEditForm.h"

#include "goods/forms/GoodsScreenIds.h"

#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/PackageData.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace goods {

namespace {

std::optional<qint64> chosen(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? std::nullopt : std::optional<qint64>(combo->currentData().toLongLong());
}

void choose(QComboBox *combo, const std::optional<qint64> &key)
{
    combo->setCurrentIndex(key ? combo->findData(*key) : -1);
}

} // namespace

TKalaListEditForm::TKalaListEditForm(const KalaListEditInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(screens::KalaListEdit.name());
    setWindowTitle(QStringLiteral("ثبت و ویرایش بسته ارزاق"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_package = new QComboBox(this);
    m_package->setObjectName(QStringLiteral("cmbKalaListGroup"));
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbKalaGroup"));
    m_good = new QComboBox(this);
    m_good->setObjectName(QStringLiteral("cmbKala"));
    m_count = new QLineEdit(this);
    m_count->setObjectName(QStringLiteral("edtNumber"));
    m_count->setMaxLength(9);
    TLib::attachFormatter(m_count, TLib::LiveFormat::NumberDigitsOnly);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("بسته ارزاق :"), m_package);
    form->addRow(QStringLiteral("گروه کالا :"), m_group);
    form->addRow(QStringLiteral("نام کالا :"), m_good);
    form->addRow(QStringLiteral("تعداد :"), m_count);

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_checks = new FieldChecks(save, this);
    m_checks->addEdit(m_count, IMEditType::Number, false, 0, 2147483647);
    m_checks->addCombo(m_good, true);
    m_checks->addCombo(m_group, true);
    m_checks->addCombo(m_package, true);

    m_status = statusLabel(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    addButtonRow(layout, this, {save}, back, m_status);

    TPrjLib::Fill(m_package, PackageData::packageRows());
    TPrjLib::Fill(m_group, PackageData::rationGroups());
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKalaCombo(m_good, m_group->currentIndex() < 0 ? QStringLiteral("-1")
                                                                        : m_group->currentData().toString());
    });
    if (m_input.KalaListEditId != 0) {
        if (const std::optional<PackageData::Line> line = PackageData::line(m_input.KalaListEditId)) {
            choose(m_package, line->package);
            choose(m_group, line->group);
            choose(m_good, line->good);
            m_count->setText(line->count ? QString::number(*line->count) : QString());
        }
    }
    resize(400, 220);
}

void TKalaListEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status)) {
        TLib::Message(QStringLiteral("اطلاعات ورودی دارای اشکال است"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    bool ok = false;
    const qint64 count = m_count->text().toLongLong(&ok);
    const PackageData::Line line{m_input.KalaListEditId, chosen(m_package), chosen(m_group), chosen(m_good),
                                 ok ? std::optional<qint64>(count) : std::nullopt};
    const SaveOutcome saved = PackageData::saveLine(line, this);
    if (!saved.ok()) {
        showSaveFailure(m_status, saved);
        return;
    }
    accept();
}

} // namespace goods
