#include "casefiles/ui/FolderNewForm.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/kit/FieldForm.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/ui/SameListForm.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

using namespace FolderNewFields;

const QString TFolderNewForm::MsgFieldsWrong =
    QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است");

namespace {

const QString Yes = QStringLiteral("بلی");
const QString No = QStringLiteral("خیر");

} // namespace

using FieldForm::addChoices;
using FieldForm::choice;
using FieldForm::digits;
using FieldForm::numberValue;
using FieldForm::textValue;

TFolderNewForm::TFolderNewForm(const FolderNewInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::FolderNew.name());
    setWindowTitle(QStringLiteral("تشكيل پرونده"));
    m_switches = RequiredSwitches::read(SQLConn());
    buildControls();
    fillCombos();
    addChecks();
    wireLiveBehaviour();
    date("dtpPazireshDate")->setText(todayDate().ShamsiToday);
    TLib::installKafoYe(this);
    edit("edtFolderId")->setFocus(); // the first field of the tab order, not the tab's title
}

void TFolderNewForm::buildControls()
{
    auto *tabs = new QTabWidget(this);
    auto *page = new QWidget(tabs);
    QWidget *previous = FieldForm::buildGrid(page, all(), m_fields);
    tabs->addTab(FieldForm::scrolling(page), QStringLiteral("اطلاعات پرونده"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    m_aSave = TLib::addScreenAction(this, QStringLiteral("aSave"), QStringLiteral("ذخيره"), TLib::kSaveKey,
                                    [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    QPushButton *save = TLib::actionButton(m_aSave, this);
    save->setObjectName(QStringLiteral("btnSave"));
    save->setAutoDefault(false);
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setObjectName(QStringLiteral("btnReturn"));
    backButton->setAutoDefault(false);
    QWidget::setTabOrder(previous, save);
    QWidget::setTabOrder(save, backButton);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_status, 1);
    buttons->addWidget(save);
    buttons->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tabs, 1);
    layout->addLayout(buttons);
}

void TFolderNewForm::fillCombos()
{
    TLib::CreateTypeList(combo("cmbSex"), QStringLiteral("GenderTypeID"));
    TLib::CreateTypeList(combo("cmbSayyed"), QStringLiteral("SayyedTypeID"));
    TLib::CreateTypeList(combo("cmbMarried"), QStringLiteral("MarriedTypeID"));
    TClient::CreateCityCombo(combo("cmbBirthCity"), QString());
    TClient::CreateGradeCombo(combo("cmbGrade"));
    TClient::CreateJobCombo(combo("cmbJob"));
    addChoices(combo("cmbSarparast"), {{Yes, 1}, {No, 0}});
    TClient::CreateFamilyTypeCombo(combo("cmbFamilyType"));
    addChoices(combo("cmbMostamribegir"), {{Yes, 1}, {No, 0}});
    TClient::CreateInsuranceCombo(combo("cmbInsurance"));
    TClient::CreateSecondaryInsuranceCombo(combo("cmbSecondaryInsurance"));
    TClient::CreateMentalConditionCombo(combo("cmbMentalCondition"));
    TClient::CreatePhysicalConditionCombo(combo("cmbPhysicalCondition"));
    TClient::CreateMilitaryCombo(combo("cmbMilitaryState"));
    addChoices(combo("cmbIsDead"), {{QStringLiteral("در قید حیات"), 0}, {QStringLiteral("فوت شده"), 1}});
    TClient::CreateDeathReasonCombo(combo("cmbDeathReason"));
    TClient::CreateFolderTypeCombo(combo("cmbFolderType"));
    TClient::CreateFolderGroupTitleCombo(combo("cmbFolderGroupTitle"));
    QList<QPair<QString, int>> percents;
    for (int p = 1; p <= 100; ++p)
        percents.append({QString::number(p), p});
    addChoices(combo("cmbDarsadMosharekat"), percents);
    TClient::CreateDalileOzviatCombo(combo("cmbDalileOzviat"));
    TClient::CreateZamaneMorajeeCombo(combo("cmbZamaneMorajee"));
    TClient::CreateFinancialSituationCombo(combo("cmbFinancialSituation"));
    TClient::CreateHomeStateCombo(combo("cmbHomeState"));
    TClient::Fill(combo("cmbCountry"), TClient::Rows(TClient::Lookup::Country), 1);
    TClient::CreateBankCombo(combo("cmbBank"));
    TClient::CreateRelationCombo(combo("cmbBankRelation"));
    PlaceChoices::fill(combo("cmbOstan"), combo("cmbCity"), combo("cmbArea"));
}

void TFolderNewForm::wireLiveBehaviour()
{
    PlaceChoices::chain(combo("cmbOstan"), combo("cmbCity"), combo("cmbArea"));
    QComboBox *isDead = combo("cmbIsDead");
    auto deceased = [this, isDead] {
        const bool dead = isDead->currentData().toInt() == 1 && isDead->currentIndex() >= 0;
        date("dtpDeathDate")->setEnabled(dead);
        combo("cmbDeathReason")->setEnabled(dead);
    };
    connect(isDead, &QComboBox::currentIndexChanged, this, deceased);
    deceased();
    // An edit arms its duplicate check again.
    connect(edit("edtNatCode"), &QLineEdit::textEdited, this, [this] { m_checkNatCode = true; });
    connect(edit("edtFamily"), &QLineEdit::textEdited, this, [this] { m_checkName = true; });
    connect(edit("edtFolderMobile"), &QLineEdit::textEdited, this, [this] { m_checkMobile = true; });
    connect(edit("edtHomeTel"), &QLineEdit::textEdited, this, [this] { m_checkHomeTel = true; });
}

bool TFolderNewForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == field(QStringLiteral("edtFolderId")) && key == Qt::Key_Insert) {
            edit("edtFolderId")->setText(QString::number(FolderData(SQLConn()).nextFolderId()));
            return true;
        }
        if (watched == field(QStringLiteral("dtpPazireshDate")) && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            edit("edtName")->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TFolderNewForm::required(const char *require) const
{
    return FieldForm::required(m_switches, require);
}

void TFolderNewForm::addChecks()
{
    m_checks = new FieldChecks(m_aSave, this);
    m_checks->setRefusal(MsgFieldsWrong, true);
    QHash<QString, const Field *> byName;
    for (const Field &f : all())
        byName.insert(QLatin1String(f.name), &f);
    // Added in the order the save leaves the fields; the duplicate checks run with their field.
    for (const char *n : saveOrder()) {
        const Field &f = *byName.value(QLatin1String(n));
        const QString name = QLatin1String(f.name);
        QWidget *w = field(name);
        const bool req = required(f.require);
        if (name == QLatin1String("edtFolderId")) {
            // A taken number ends the check there: the field's own check does not run.
            m_checks->addCheck(w, [this, w](int n) {
                return checkFolderNumber() ? n : TLib::CheckEdit(w, IMEditType::Number, true, n, 1);
            });
        } else if (f.control == Control::Date) {
            m_checks->addCheck(w, [this, name](int n) { return checkDate(name, n); });
        } else if (name == QLatin1String("cmbDeathReason")) {
            // The cause is asked only of a deceased person.
            m_checks->addCheck(w, [this, req](int n) {
                return TLib::CheckCombo(combo("cmbDeathReason"), req && combo("cmbDeathReason")->isEnabled(), n);
            });
        } else if (name == QLatin1String("edtNatCode") || name == QLatin1String("edtFamily") ||
                   name == QLatin1String("edtFolderMobile") || name == QLatin1String("edtHomeTel")) {
            const IMEditType type = f.type;
            m_checks->addCheck(w, [this, w, type, req, name](int n) {
                n = TLib::CheckEdit(w, type, req, n);
                if (name == QLatin1String("edtNatCode"))
                    checkNationalCode();
                else if (name == QLatin1String("edtFamily"))
                    checkName();
                else if (name == QLatin1String("edtFolderMobile"))
                    checkMobile();
                else
                    checkHomeTel();
                return n;
            });
        } else if (f.control == Control::Edit) {
            m_checks->addEdit(w, f.type, req);
        } else if (f.control == Control::Memo) {
            m_checks->addMemo(w, f.type, req);
        } else {
            m_checks->addCombo(static_cast<QComboBox *>(w), req);
        }
    }
    // The alive-or-deceased choice is checked only when the user leaves it.
    m_checks->addCheck(
        combo("cmbIsDead"),
        [this](int n) { return TLib::CheckCombo(combo("cmbIsDead"), required("P_DeathRequire"), n); }, false);
    for (const char *n : {"edtFolderId", "dtpPazireshDate"})
        field(QLatin1String(n))->installEventFilter(this);
}

int TFolderNewForm::checkDate(const QString &name, int errors)
{
    // Dates only tell: an empty one never blocks the save.
    if (!qobject_cast<TSolarDatePicker *>(field(name))->text().trimmed().isEmpty())
        return errors;
    if (name == QLatin1String("dtpPazireshDate"))
        TLib::Message(QStringLiteral("تاریخ پذیرش وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
    else if (name == QLatin1String("dtpBirthDate") && required("P_BirthDateRequire"))
        TLib::Message(QStringLiteral("تاریخ تولد وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
    else if (name == QLatin1String("dtpDeathDate") && field(name)->isEnabled() && required("P_DeathRequire"))
        TLib::Message(QStringLiteral("تاریخ فوت وارد نشده است"), IMsgType::Error, IMsgButton::Ok);
    return errors;
}

qint64 TFolderNewForm::typedFolderId() const
{
    bool ok = false;
    const qint64 id = digits(edit("edtFolderId")->text()).toLongLong(&ok);
    return ok && id > 0 ? id : 0;
}

bool TFolderNewForm::checkFolderNumber()
{
    const qint64 id = typedFolderId();
    if (id <= 0 || !FolderData(SQLConn()).folderExists(id))
        return false;
    TLib::Message(QStringLiteral("شماره پرونده وارد شده تکراری است"), IMsgType::Error, IMsgButton::Ok);
    edit("edtFolderId")->setFocus(Qt::OtherFocusReason);
    return true;
}

void TFolderNewForm::checkNationalCode()
{
    const QString code = digits(edit("edtNatCode")->text());
    if (code.isEmpty() || !m_checkNatCode || code == QLatin1String("0000000000"))
        return;
    const qint64 other = FolderData(SQLConn()).folderOfNationalCode(code);
    if (other != 0)
        TLib::Message(QStringLiteral("پرونده ") + QString::number(other) +
                          QStringLiteral(" با این کد ملی ثبت شده است") + QLatin1Char('\n') +
                          QStringLiteral("از ثبت پرونده تکراری جدا خودداری نمایید"),
                      IMsgType::Error, IMsgButton::Ok);
    m_checkNatCode = false;
}

void TFolderNewForm::checkName()
{
    const QString family = edit("edtFamily")->text().trimmed();
    const QString name = edit("edtName")->text().trimmed();
    if (family.isEmpty() || !m_checkName || !FolderData(SQLConn()).nameElsewhere(name, family, typedFolderId()))
        return;
    m_checkName = false;
    TSameFolderForm list({family, name, 0}, this);
    TLib::ShowDialog(&list, false);
}

void TFolderNewForm::checkMobile()
{
    const QString cell = digits(edit("edtFolderMobile")->text());
    if (cell.isEmpty() || !m_checkMobile || !FolderData(SQLConn()).mobileElsewhere(cell, typedFolderId()))
        return;
    m_checkMobile = false;
    TSameFolderForm list({cell, QString(), 2}, this);
    TLib::ShowDialog(&list, false);
}

void TFolderNewForm::checkHomeTel()
{
    const QString tel = digits(edit("edtHomeTel")->text());
    if (tel.isEmpty() || !m_checkHomeTel || !FolderData(SQLConn()).homeTelElsewhere(tel, typedFolderId()))
        return;
    m_checkHomeTel = false;
    TSameFolderForm list({tel, QString(), 1}, this);
    TLib::ShowDialog(&list, false);
}

NewCaseFile TFolderNewForm::collect() const
{
    const QString stamp = TLib::UserInfo();
    NewCaseFile f;
    QVariantMap &folder = f.folder;
    folder[QStringLiteral("FolderId")] = typedFolderId();
    folder[QStringLiteral("ErjaeeNumber")] = textValue(digits(edit("edtErjaeeNumber")->text()));
    folder[QStringLiteral("PazireshDate")] = textValue(date("dtpPazireshDate")->text());
    folder[QStringLiteral("CountryId")] = choice(combo("cmbCountry"));
    folder[QStringLiteral("Active")] = 0; // a new case file starts inactive
    folder[QStringLiteral("Hazf")] = 0;
    folder[QStringLiteral("Name")] = textValue(edit("edtName")->text());
    folder[QStringLiteral("Family")] = textValue(edit("edtFamily")->text());
    const QList<QPair<const char *, const char *>> folderChoices = {{"DalileOzviatId", "cmbDalileOzviat"},
                                                                    {"ZamaneMorajeeId", "cmbZamaneMorajee"},
                                                                    {"DarsadMosharekat", "cmbDarsadMosharekat"},
                                                                    {"BankId", "cmbBank"},
                                                                    {"BankRelationId", "cmbBankRelation"},
                                                                    {"FolderGroupTitleId", "cmbFolderGroupTitle"},
                                                                    {"FolderTypeId", "cmbFolderType"},
                                                                    {"InsuranceId", "cmbInsurance"},
                                                                    {"FinancialSituationId", "cmbFinancialSituation"},
                                                                    {"HomeStateId", "cmbHomeState"},
                                                                    {"OstanId", "cmbOstan"},
                                                                    {"CityId", "cmbCity"},
                                                                    {"AreaId", "cmbArea"},
                                                                    {"Mostamribegir", "cmbMostamribegir"},
                                                                    {"Sayyed", "cmbSayyed"}};
    for (const auto &c : folderChoices)
        folder[QLatin1String(c.first)] = choice(combo(c.second));
    folder[QStringLiteral("AmountMonth")] = numberValue(edit("edtAmountMonth")->text());
    folder[QStringLiteral("RentAmount")] = numberValue(edit("edtRentAmount")->text());
    folder[QStringLiteral("BoysNo")] = numberValue(edit("edtBoysNo")->text());
    folder[QStringLiteral("GirlsNo")] = numberValue(edit("edtGirlsNo")->text());
    folder[QStringLiteral("HomeTel")] = textValue(digits(edit("edtHomeTel")->text()));
    folder[QStringLiteral("FolderMobile")] = textValue(digits(edit("edtFolderMobile")->text()));
    folder[QStringLiteral("PostalCode")] = textValue(digits(edit("edtPostalCode")->text()));
    folder[QStringLiteral("BankNumber")] = textValue(digits(edit("edtBankNumber")->text()));
    folder[QStringLiteral("BankSheba")] = textValue(digits(edit("edtBankSheba")->text()));
    folder[QStringLiteral("BankOwner")] = textValue(edit("edtBankOwner")->text());
    folder[QStringLiteral("HomeAddress")] = textValue(memo("memHomeAddress")->toPlainText());
    folder[QStringLiteral("Description")] = textValue(memo("memDescription")->toPlainText());
    folder[QStringLiteral("CreateInfo")] = stamp;
    folder[QStringLiteral("EditInfo")] = stamp;
    folder[QStringLiteral("UpdateDate")] = todayDate().ShamsiToday;

    QVariantMap &person = f.person;
    person[QStringLiteral("Name")] = folder.value(QStringLiteral("Name"));
    person[QStringLiteral("Family")] = folder.value(QStringLiteral("Family"));
    person[QStringLiteral("FatherName")] = textValue(edit("edtFatherName")->text());
    person[QStringLiteral("BirthDate")] = textValue(date("dtpBirthDate")->text());
    person[QStringLiteral("IdCertNo")] = textValue(digits(edit("edtIdCertNo")->text()));
    person[QStringLiteral("NatCode")] = textValue(digits(edit("edtNatCode")->text()));
    person[QStringLiteral("GradeReshteh")] = textValue(edit("edtGradeReshteh")->text());
    person[QStringLiteral("EmdadCode")] = textValue(digits(edit("edtEmdadCode")->text()));
    person[QStringLiteral("Cell")] = folder.value(QStringLiteral("FolderMobile"));
    // The head column takes no empty value: no choice is "no".
    person[QStringLiteral("Sarparast")] = choice(combo("cmbSarparast")).isValid() ? choice(combo("cmbSarparast")) : 0;
    person[QStringLiteral("Deleted")] = 0;
    const QList<QPair<const char *, const char *>> personChoices = {{"Sex", "cmbSex"},
                                                                    {"Married", "cmbMarried"},
                                                                    {"Sayyed", "cmbSayyed"},
                                                                    {"GradeId", "cmbGrade"},
                                                                    {"JobId", "cmbJob"},
                                                                    {"BirthCityId", "cmbBirthCity"},
                                                                    {"FamilyTypeId", "cmbFamilyType"},
                                                                    {"SecondaryInsuranceId", "cmbSecondaryInsurance"},
                                                                    {"MentalConditionId", "cmbMentalCondition"},
                                                                    {"PhysicalConditionId", "cmbPhysicalCondition"},
                                                                    {"MilitaryStateId", "cmbMilitaryState"}};
    for (const auto &c : personChoices)
        person[QLatin1String(c.first)] = choice(combo(c.second));
    // The case file's insurer and account belong to its first person too.
    for (const char *column : {"InsuranceId", "BankId", "BankNumber"})
        person[QLatin1String(column)] = folder.value(QLatin1String(column));
    person[QStringLiteral("BankCard")] = folder.value(QStringLiteral("BankSheba"));
    const bool dead = choice(combo("cmbIsDead")).toInt() == 1;
    person[QStringLiteral("IsDead")] = dead ? 1 : 0;
    person[QStringLiteral("DeathDate")] = dead ? textValue(date("dtpDeathDate")->text()) : QVariant();
    person[QStringLiteral("DeathReasonId")] = dead ? choice(combo("cmbDeathReason")) : QVariant();
    person[QStringLiteral("CreateInfo")] = stamp;
    person[QStringLiteral("EditInfo")] = stamp;
    return f;
}

void TFolderNewForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    const NewCaseFile file = collect();
    try {
        FolderData(SQLConn()).insertNew(file, objectName(), m_aSave->objectName());
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QStringLiteral("شماره پرونده")));
        return;
    }
    NewFolderId = file.folder.value(QStringLiteral("FolderId")).toLongLong();
    accept();
}

std::optional<FolderNewResult> TFolderNewForm::formResult() const
{
    if (NewFolderId == 0)
        return std::nullopt;
    return FolderNewResult{NewFolderId};
}

int TFolderNewForm::errorCount() const
{
    return m_checks->errorCount();
}

} // namespace casefiles
