#include "casefiles/ui/FamilyEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/NoteData.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/RowFields.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ArabicLetters.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

using FolderNewFields::Control;
using FolderNewFields::Field;

namespace {

const QList<Field> &fields()
{
    static const QList<Field> f{{"نسبت :", "RelationId", Control::Combo, IMEditType::AllText, "always"},
                                {"نام :", "Name", Control::Edit, IMEditType::TextFarsi, "always", 100},
                                {"نام خانوادگي :", "Family", Control::Edit, IMEditType::TextFarsi, "always", 80},
                                {"ش شناسنامه :", "IdCertNo", Control::Edit, IMEditType::Number, "", 50},
                                {"کد ملي :", "NatCode", Control::Edit, IMEditType::Codemeli, "", 10},
                                {"سال تولد :", "BirthYear", Control::Edit, IMEditType::Number, "", 4},
                                {"شغل :", "JobId", Control::Combo, IMEditType::AllText, ""},
                                {"تلفن منزل :", "Tell", Control::Edit, IMEditType::Tel, "", 11},
                                {"تلفن همراه :", "Cell", Control::Edit, IMEditType::Mobile, "", 11},
                                {"آدرس منزل :", "Addr", Control::Edit, IMEditType::TextFarsi, "", 150},
                                {"تلفن محل كار :", "TellJob", Control::Edit, IMEditType::Tel, "", 11},
                                {"آدرس محل كار :", "AddrJob", Control::Edit, IMEditType::TextFarsi, "", 150}};
    return f;
}

const NoteTable kTable{QStringLiteral("PersonFamily"), QStringLiteral("PersonFamilyId"),
                       QStringLiteral("ثبت اطلاعات بستگان پرونده "), QStringLiteral("ويرايش اطلاعات بستگان پرونده "),
                       QStringLiteral("FolderId")};

} // namespace

TFamilyEditForm::TFamilyEditForm(const FamilyEditInput &input, QWidget *parent) : QDialog(parent), m_input(input)
{
    setObjectName(screens::FamilyEdit.name());
    setWindowTitle(QStringLiteral("اطلاعات بستگان"));
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);
    auto *page = new QWidget(this);
    FieldForm::buildGrid(page, fields(), m_controls, 2);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { close(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(TLib::actionButton(save, this));
    bottom->addWidget(TLib::actionButton(back, this));
    bottom->addWidget(m_status, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("اطلاعات بستگان"), this));
    layout->addWidget(page, 1);
    layout->addLayout(bottom);

    m_checks = new FieldChecks(save, this);
    RowFields::addChecks(m_checks, fields(), m_controls,
                         {QStringLiteral("RelationId"), QStringLiteral("JobId"), QStringLiteral("Name"),
                          QStringLiteral("Family"), QStringLiteral("BirthYear"), QStringLiteral("IdCertNo"),
                          QStringLiteral("NatCode"), QStringLiteral("Tell"), QStringLiteral("Cell"),
                          QStringLiteral("TellJob"), QStringLiteral("Addr"), QStringLiteral("AddrJob")});
    m_checks->setRefusal(QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"), true);
    auto *job = static_cast<QComboBox *>(field(QStringLiteral("JobId")));
    auto *relation = static_cast<QComboBox *>(field(QStringLiteral("RelationId")));
    TClient::CreateJobCombo(job);
    TClient::CreateRelationCombo(relation);
    job->setCurrentIndex(-1);
    relation->setCurrentIndex(-1);
    if (m_input.FamilyEditId != -1)
        RowFields::show(fields(), m_controls,
                        NoteData::read(kTable, m_input.FamilyEditId, RowFields::columns(fields())));
    TLib::installKafoYe(this);
}

void TFamilyEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    QVariantMap row = RowFields::read(fields(), m_controls);
    if (m_input.FamilyEditId == -1)
        row.insert(QStringLiteral("FolderId"), m_input.FamilyEditFolderId);
    const SaveOutcome out = NoteData::save(kTable, m_input.FamilyEditId, row, this, QStringLiteral("aSave"));
    if (!out.ok()) {
        TLib::Message(QStringLiteral("!!!امكان ذخيره درست اطلاعات وجود ندارد") + QLatin1Char('\n') + out.errorText,
                      IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    m_input.FamilyEditId = out.key;
    accept();
}

} // namespace casefiles
