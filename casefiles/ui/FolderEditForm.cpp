#include "casefiles/ui/FolderEditForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FolderEditData.h"
#include "casefiles/data/RowAccess.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/ui/FolderEditFields.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace casefiles {

using namespace FieldForm;

namespace {

const QString MsgFieldsWrong = QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");

// Row column -> choice box.
const QList<QPair<const char *, const char *>> &choiceColumns()
{
    static const QList<QPair<const char *, const char *>> c = {{"FolderTypeId", "cmbFolderType"},
                                                               {"MainPersonId", "cmbMainPerson"},
                                                               {"CountryId", "cmbCountry"},
                                                               {"Sayyed", "cmbSayyed"},
                                                               {"Mostamribegir", "cmbMostamribegir"},
                                                               {"FolderGroupTitleId", "cmbFolderGroupTitle"},
                                                               {"DarsadMosharekat", "cmbDarsadMosharekat"},
                                                               {"DalileOzviatId", "cmbDalileOzviat"},
                                                               {"ZamaneMorajeeId", "cmbZamaneMorajee"},
                                                               {"FinancialSituationId", "cmbFinancialSituation"},
                                                               {"InsuranceId", "cmbInsurance"},
                                                               {"BankId", "cmbBank"},
                                                               {"BankRelationId", "cmbBankRelation"},
                                                               {"HomeStateId", "cmbHomeState"}};
    return c;
}

// Row column -> edit holding digits or text as typed.
const QList<QPair<const char *, const char *>> &textColumns()
{
    static const QList<QPair<const char *, const char *>> c = {
        {"ErjaeeNumber", "edtErjaeeNumber"}, {"BankNumber", "edtBankNumber"}, {"BankSheba", "edtBankSheba"},
        {"BankOwner", "edtBankOwner"},       {"HomeTel", "edtHomeTel"},       {"PostalCode", "edtPostalCode"},
        {"FolderMobile", "edtFolderMobile"}};
    return c;
}

// Row column -> edit holding a whole number (money with separators).
const QList<QPair<const char *, const char *>> &numberColumns()
{
    static const QList<QPair<const char *, const char *>> c = {{"BoysNo", "edtBoysNo"},
                                                               {"GirlsNo", "edtGirlsNo"},
                                                               {"AmountMonth", "edtAmountMonth"},
                                                               {"RentAmount", "edtRentAmount"},
                                                               {"RahnAmount", "edtRahnAmount"}};
    return c;
}

bool isMoney(const char *edit)
{
    return QByteArray(edit).endsWith("Amount") || QByteArray(edit) == "edtAmountMonth";
}

} // namespace

TFolderEditForm::TFolderEditForm(const FolderEditInput &input, QWidget *parent)
    : QDialog(parent), FolderEditFolderId(input.FolderEditFolderId)
{
    setObjectName(screens::FolderEdit.name());
    setWindowTitle(QStringLiteral("اطلاعات اصلي پرونده"));
    m_switches = RequiredSwitches::read(SQLConn());

    auto *page = new QWidget(this);
    QWidget *last = buildGrid(page, FolderEditFields::all(), m_fields);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FieldForm::scrolling(page), 1);
    layout->addLayout(buttonRow(this, m_status, {m_aSave, back}, last));

    // The number ties persons and side records to the case file: shown, never retyped.
    edit("edtFolderId")->setReadOnly(true);
    edit("edtFolderMobile")->setEnabled(false);
    fillCombos();
    showRow();
    addChecks();
    wireLiveBehaviour();
    TLib::installKafoYe(this);
}

void TFolderEditForm::fillCombos()
{
    TClient::CreateFolderTypeCombo(combo("cmbFolderType"));
    QComboBox *contacts = combo("cmbMainPerson");
    contacts->clear();
    for (const auto &p : FolderEditData::contacts(SQLConn(), FolderEditFolderId))
        contacts->addItem(p.second, p.first);
    contacts->setCurrentIndex(-1);
    TClient::Fill(combo("cmbCountry"), TClient::Rows(TClient::Lookup::Country), 1);
    addChoices(combo("cmbSayyed"), {{QStringLiteral("دارد"), 1}, {QStringLiteral("ندارد"), 0}});
    addChoices(combo("cmbMostamribegir"), {{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}});
    TClient::CreateFolderGroupTitleCombo(combo("cmbFolderGroupTitle"));
    QList<QPair<QString, int>> percents;
    for (int p = 1; p <= 100; ++p)
        percents.append({QString::number(p), p});
    addChoices(combo("cmbDarsadMosharekat"), percents);
    TClient::CreateDalileOzviatCombo(combo("cmbDalileOzviat"));
    TClient::CreateZamaneMorajeeCombo(combo("cmbZamaneMorajee"));
    TClient::CreateFinancialSituationCombo(combo("cmbFinancialSituation"));
    TClient::CreateInsuranceCombo(combo("cmbInsurance"));
    TClient::CreateBankCombo(combo("cmbBank"));
    TClient::CreateRelationCombo(combo("cmbBankRelation"));
    TClient::CreateHomeStateCombo(combo("cmbHomeState"));
    PlaceChoices::fill(combo("cmbOstan"), combo("cmbCity"), combo("cmbArea"));
    PlaceChoices::chain(combo("cmbOstan"), combo("cmbCity"), combo("cmbArea"));
}

void TFolderEditForm::showRow()
{
    m_row = FolderEditData::load(SQLConn(), FolderEditFolderId);
    edit("edtFolderId")->setText(QString::number(FolderEditFolderId));
    for (const auto &c : choiceColumns())
        selectKey(combo(c.second), m_row.value(QLatin1String(c.first)));
    for (const auto &c : textColumns())
        edit(c.second)->setText(m_row.value(QLatin1String(c.first)).toString());
    for (const auto &c : numberColumns()) {
        const QVariant v = m_row.value(QLatin1String(c.first));
        edit(c.second)->setText(v.isNull()          ? QString()
                                : isMoney(c.second) ? TLib::StringToPrice(QString::number(v.toLongLong()))
                                                    : QString::number(v.toLongLong()));
    }
    date("dtpPazireshDate")->setText(m_row.value(QStringLiteral("PazireshDate")).toString());
    memo("memHomeAddress")->setPlainText(m_row.value(QStringLiteral("HomeAddress")).toString());
    memo("memDescription")->setPlainText(m_row.value(QStringLiteral("Description")).toString());
    m_contactName = m_row.value(QStringLiteral("Name")).toString();
    m_contactFamily = m_row.value(QStringLiteral("Family")).toString();
    selectAddress();
}

void TFolderEditForm::selectAddress()
{
    PlaceChoices::show(combo("cmbOstan"), combo("cmbCity"), combo("cmbArea"), m_row.value(QStringLiteral("OstanId")),
                       m_row.value(QStringLiteral("CityId")), m_row.value(QStringLiteral("AreaId")));
}

void TFolderEditForm::wireLiveBehaviour()
{
    connect(combo("cmbMainPerson"), &QComboBox::activated, this, [this] { contactChosen(); });
    // Editing any digits-only field arms the home-telephone check again.
    for (const char *n : {"edtErjaeeNumber", "edtBoysNo", "edtGirlsNo", "edtBankNumber", "edtHomeTel", "edtPostalCode"})
        connect(edit(n), &QLineEdit::textEdited, this, [this] { m_checkHomeTel = true; });
    TLib::todayOnInsert(date("dtpUpdateDate"));
}

void TFolderEditForm::contactChosen()
{
    const QVariant code = choice(combo("cmbMainPerson"));
    if (!code.isValid())
        return;
    const QVariantMap p = RowAccess::read(SQLConn(), QStringLiteral("Person"), QStringLiteral("Person_Code"), code,
                                          {QStringLiteral("Name"), QStringLiteral("Family"), QStringLiteral("Cell")});
    m_contactName = p.value(QStringLiteral("Name")).toString();
    m_contactFamily = p.value(QStringLiteral("Family")).toString();
    edit("edtFolderMobile")->setText(p.value(QStringLiteral("Cell")).toString());
}

void TFolderEditForm::addChecks()
{
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->setRefusal(MsgFieldsWrong, true);
    QHash<QString, const FolderNewFields::Field *> byName;
    for (const auto &f : FolderEditFields::all())
        byName.insert(QLatin1String(f.name), &f);
    for (const char *n : FolderEditFields::saveOrder()) {
        const auto &f = *byName.value(QLatin1String(n));
        QWidget *w = field(QLatin1String(n));
        const bool req = required(m_switches, f.require);
        if (f.control == FolderNewFields::Control::Date) {
            m_checks->addCheck(w, [this](int errors) {
                // Only told: an empty admission date never blocks the save.
                if (date("dtpPazireshDate")->text().trimmed().isEmpty())
                    TLib::Message(QStringLiteral("تاریخ پذیرش وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
                return errors;
            });
        } else if (QByteArray(n) == "edtHomeTel") {
            m_checks->addCheck(w, [this, w, req](int errors) {
                errors = TLib::CheckEdit(w, IMEditType::Tel, req, errors);
                checkHomeTel();
                return errors;
            });
        } else if (f.control == FolderNewFields::Control::Edit) {
            m_checks->addEdit(w, f.type, req);
        } else if (f.control == FolderNewFields::Control::Memo) {
            m_checks->addMemo(w, f.type, req);
        } else {
            m_checks->addCombo(static_cast<QComboBox *>(w), req);
        }
    }
    QWidget *deposit = edit("edtRahnAmount");
    m_checks->addCheck(
        deposit, [deposit](int errors) { return TLib::CheckEdit(deposit, IMEditType::Price, false, errors); }, false);
}

void TFolderEditForm::checkHomeTel()
{
    const QString tel = digits(edit("edtHomeTel")->text());
    if (tel.isEmpty() || !m_checkHomeTel || !FolderData(SQLConn()).homeTelElsewhere(tel, FolderEditFolderId))
        return;
    m_checkHomeTel = false;
    TSameFolderForm list({tel, QString(), 1}, this);
    TLib::ShowDialog(&list, false);
}

QVariantMap TFolderEditForm::collect() const
{
    QVariantMap v;
    for (const auto &c : choiceColumns())
        v[QLatin1String(c.first)] = choice(combo(c.second));
    v[QStringLiteral("OstanId")] = choice(combo("cmbOstan"));
    v[QStringLiteral("CityId")] = choice(combo("cmbCity"));
    v[QStringLiteral("AreaId")] = choice(combo("cmbArea"));
    for (const auto &c : textColumns())
        v[QLatin1String(c.first)] = QByteArray(c.second) == "edtBankOwner" ? textValue(edit(c.second)->text())
                                                                           : textValue(digits(edit(c.second)->text()));
    for (const auto &c : numberColumns())
        v[QLatin1String(c.first)] = numberValue(edit(c.second)->text());
    v[QStringLiteral("PazireshDate")] = textValue(date("dtpPazireshDate")->text());
    // Left empty, the stored date of the last update stays.
    const QVariant updated = textValue(date("dtpUpdateDate")->text());
    if (updated.isValid())
        v[QStringLiteral("UpdateDate")] = updated;
    v[QStringLiteral("HomeAddress")] = textValue(memo("memHomeAddress")->toPlainText());
    v[QStringLiteral("Description")] = textValue(memo("memDescription")->toPlainText());
    v[QStringLiteral("Name")] = textValue(m_contactName);
    v[QStringLiteral("Family")] = textValue(m_contactFamily);
    v[QStringLiteral("EditInfo")] = TLib::UserInfo();
    return v;
}

void TFolderEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    try {
        FolderEditData::save(SQLConn(), FolderEditFolderId, collect(), combo("cmbMainPerson")->currentText(),
                             objectName(), m_aSave->objectName());
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QStringLiteral("شماره پرونده")));
        return;
    }
    accept();
}

int TFolderEditForm::errorCount() const
{
    return m_checks->errorCount();
}

} // namespace casefiles
