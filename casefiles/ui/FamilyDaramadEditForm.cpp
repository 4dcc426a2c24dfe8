/*
 * Lets the user fill in an income row through four inputs and hands it to IncomeData. The
 * constructor fills the lists before it loads and shows the row, so that stored ids find their
 * items. IncomeShown can leave a number unset while Income holds plain values, so the constructor
 * and store() convert in opposite directions. Between them m_income carries the case file, the key
 * and the year, which have no input.
 */
#include "casefiles/ui/FamilyDaramadEditForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QComboBox>
#include <QLineEdit>

namespace casefiles {

namespace {

const QList<EditorField<IncomeShown>> &incomeFields()
{
    using S = IncomeShown;
    static const QList<EditorField<S>> fields{
        {"نوع درآمد : ", "cmbDaramadType", FieldControl::Choice, 0, IMEditType::AllText, kNever, &S::type},
        {"مبلغ : ", "edtPrice", FieldControl::Edit, 15, IMEditType::Price, kAlways, &S::price},
        {"شرح : ", "memDetails", FieldControl::Memo, 0, IMEditType::AllText, kNever, &S::details},
        {"درآمد موثر باشد : ", "cmbAsarGozar", FieldControl::Choice, 0, IMEditType::AllText, kNever, &S::effective},
    };
    return fields;
}

} // namespace

TFamilyDaramadEditForm::TFamilyDaramadEditForm(const FamilyDaramadEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::FamilyDaramadEdit.name(),
                    .caption = QStringLiteral("درآمد خانواده"),
                    .primaryText = QStringLiteral("درآمد"),
                    .failure = FailureShown::Status,
                    .title = QStringLiteral("درآمد خانواده"), // the dialog opens without a caption
                    .saveCaption = QStringLiteral("ذخیره")},
                   incomeFields(), parent),
      m_isNew(input.FamilyDaramadIsNew)
{
    checks()->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد"), true);
    for (const auto &t : IncomeData::types(SQLConn()))
        typeBox()->addItem(t.second, t.first);
    // The first item added to an empty combo box becomes current; -1 undoes that, so no type is
    // preselected.
    typeBox()->setCurrentIndex(-1);
    FieldControls::addChoices(effectiveBox(), {{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}});
    // Keeps the required amount filled when the no-income type is picked. The signal also fires
    // when code changes the index, not only when the user does.
    connect(typeBox(), &QComboBox::currentIndexChanged, this, [this] {
        if (typeBox()->currentText() == IncomeData::NoIncome)
            amountEdit()->setText(QStringLiteral("1"));
    });
    m_income.FolderId = input.FamilyDaramadFolderId;
    if (!m_isNew) {
        // A row gone meanwhile keeps its key, so that the save says so.
        m_income.DaramadId = input.FamilyDaramadId;
        if (const auto stored = IncomeData::load(SQLConn(), input.FamilyDaramadFolderId, input.FamilyDaramadId))
            m_income = *stored;
    }
    IncomeShown shown{.effective = m_income.AsarGozar ? 1 : 0};
    if (!m_isNew) {
        // Type id 0 means no type, as store() writes it, and shows as no choice; id 3 shows as the
        // item carrying 3.
        shown.type = m_income.DaramadTypeId > 0 ? std::optional<qint64>(m_income.DaramadTypeId) : std::nullopt;
        shown.price = m_income.Price;
        shown.details = m_income.Details;
    }
    showRecord(shown);
}

SaveOutcome TFamilyDaramadEditForm::store(const IncomeShown &shown)
{
    // Works on a copy, so after a refused save the next try starts again from the row as loaded.
    Income income = m_income;
    income.Price = shown.price.value_or(0);
    income.DaramadTypeId = int(shown.type.value_or(0));
    income.Details = shown.details;
    // Only 1 counts as yes; 0 and no choice both store false.
    income.AsarGozar = shown.effective == 1;
    // The Shamsi year is set when the row is added; a changed row keeps the year it was loaded
    // with.
    if (m_isNew)
        income.Year = todayDate().ShamsiYear;
    return {IncomeData::save(SQLConn(), income), {}, {}};
}

} // namespace casefiles
