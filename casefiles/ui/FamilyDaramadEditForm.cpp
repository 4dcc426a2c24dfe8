#include "casefiles/ui/FamilyDaramadEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/RecordText.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casefiles {

TFamilyDaramadEditForm::TFamilyDaramadEditForm(const FamilyDaramadEditInput &input, QWidget *parent)
    : QDialog(parent), FamilyDaramadIsNew(input.FamilyDaramadIsNew), FamilyDaramadFolderId(input.FamilyDaramadFolderId),
      FamilyDaramadId(input.FamilyDaramadId)
{
    setObjectName(screens::FamilyDaramadEdit.name());
    const QString title = QStringLiteral("درآمد خانواده");
    setWindowTitle(title);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbDaramadType"));
    m_amount = new QLineEdit(this);
    m_amount->setObjectName(QStringLiteral("edtPrice"));
    m_amount->setMaxLength(20); // 15 digits and their separators
    TLib::attachFormatter(m_amount, TLib::LiveFormat::Price);
    m_details = rightToLeftMemo(new QPlainTextEdit(this));
    m_details->setObjectName(QStringLiteral("memDetails"));
    m_details->setTabChangesFocus(true);
    m_details->setFixedHeight(60);
    m_effective = new QComboBox(this);
    m_effective->setObjectName(QStringLiteral("cmbAsarGozar"));
    FieldForm::addChoices(m_effective, {{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}});
    FieldForm::enterMovesOn(m_type);
    FieldForm::enterMovesOn(m_amount);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نوع درآمد : "), m_type);
    form->addRow(QStringLiteral("مبلغ : "), m_amount);
    form->addRow(QStringLiteral("شرح : "), m_details);
    form->addRow(QStringLiteral("درآمد موثر باشد : "), m_effective);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(title, this)); // the dialog opens without a caption
    layout->addLayout(form, 1);
    layout->addLayout(FieldForm::buttonRow(this, m_status, {m_aSave, back}, m_effective));

    for (const auto &t : IncomeData::types(SQLConn()))
        m_type->addItem(t.second, t.first);
    m_type->setCurrentIndex(-1);
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] {
        if (m_type->currentText() == IncomeData::NoIncome)
            m_amount->setText(QStringLiteral("1"));
    });
    m_income.FolderId = FamilyDaramadFolderId;
    if (!FamilyDaramadIsNew) {
        if (const auto stored = IncomeData::load(SQLConn(), FamilyDaramadFolderId, FamilyDaramadId))
            m_income = *stored;
        FieldForm::selectKey(m_type, m_income.DaramadTypeId);
        m_amount->setText(TLib::StringToPrice(QString::number(m_income.Price)));
        m_details->setPlainText(m_income.Details);
    }
    FieldForm::selectKey(m_effective, m_income.AsarGozar ? 1 : 0);
}

void TFamilyDaramadEditForm::aSaveExecute()
{
    const QVariant price = FieldForm::numberValue(m_amount->text());
    if (!price.isValid() || (!FamilyDaramadIsNew && m_income.DaramadId == 0)) {
        TLib::InformationLabel(m_status, QStringLiteral("اطلاعات ورودي اشكال دارد"), TLib::clRed, true);
        return;
    }
    Income income = m_income;
    income.Price = price.toLongLong();
    income.DaramadTypeId = FieldForm::choice(m_type).toInt();
    income.Details = m_details->toPlainText().trimmed();
    income.AsarGozar = FieldForm::choice(m_effective).toInt() == 1;
    if (FamilyDaramadIsNew)
        income.Year = todayDate().ShamsiYear;
    try {
        FamilyDaramadId = IncomeData::save(SQLConn(), income);
    } catch (const std::exception &e) {
        TLib::ErrorRecorder(e);
        TLib::InformationLabel(m_status, QStringLiteral("اطلاعات ورودي اشكال دارد"), TLib::clRed, true);
        return;
    }
    accept();
}

} // namespace casefiles
