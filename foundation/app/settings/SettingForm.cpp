#include "foundation/app/settings/SettingForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/app/settings/SettingData.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/prj/CatalogueCopy.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

struct Switch
{
    const char *caption;
    const char *name;
};

// Shown column by column, top to bottom, as the editors list their fields.
const Switch kFolderSwitches[] = {
    {"ش ارجاع", "F_ErjaeeRequire"},
    {"ملیت", "F_CountryRequire"},
    {"سیادت", "F_SayyedRequire"},
    {"فرزندان پسر", "F_BoyNoRequire"},
    {"فرزندان دختر", "F_GirlNoRequire"},
    {"مستمری بگیر", "F_MostamariBegirRequire"},
    {"شماره حساب", "F_BankNumberRequire"},
    {"درآمد ماهیانه", "F_MonthAmountRequire"},
    {"وضعیت مالی", "F_FinancialTypeRequire"},
    {"زمان مراجعه", "F_ZamanMorajeeRequire"},
    {"دلیل عضویت", "F_DalilOzviatRequire"},
    {"درصد مشارکت", "F_DarsadMosharekatRequire"},
    {"گروه پرونده", "F_FolderGroupTitleRequire"},
    {"بیمه", "F_InsuranceRequire"},
    {"وضعیت منزل", "F_HomeStateRequire"},
    {"تلفن منزل", "F_HomeTelRequire"},
    {"همراه اصلی پرونده", "F_CellRequire"},
    {"کدپستی", "F_CodePostiRequire"},
    {"استان", "F_OstanRequire"},
    {"شهر", "F_CityRequire"},
    {"منطقه", "F_AreaRequire"},
    {"آدرس", "F_AddressRequire"},
    {"ش کارت یا شبا", "F_ShebaRequire"},
};
constexpr int kFolderFirstColumn = 13;

const Switch kPersonSwitches[] = {
    {"تحت پوشش", "P_ActiveRequire"},
    {"سرپرست", "P_SarparastRequire"},
    {"نقش", "P_RoleRequire"},
    {"نام", "P_NameRequire"},
    {"نام خانوادگی", "P_FamilyRequire"},
    {"نام پدر", "P_FatherNameRequire"},
    {"تاریخ تولد", "P_BirthDateRequire"},
    {"ش شناسنامه", "P_IdCertNoRequire"},
    {"کدملی", "P_NatCodeRequire"},
    {"جنسیت", "P_SexRequire"},
    {"سیادت", "P_SayyedRequire"},
    {"تاهل", "P_MarriedRequire"},
    {"محل تولد", "P_BirthPlaceRequire"},
    {"شغل", "P_JobRequire"},
    {"تحصیلات", "P_GradeRequire"},
    {"ش کمیته یا بهزیستی", "P_EmdadRequire"},
    {"بیمه", "P_InsuranceRequire"},
    {"بیمه تکمیلی", "P_SecoundInsurancRequire"},
    {"ش حساب", "P_BankNumberRequire"},
    {"ش کارت یا شبا", "P_ShebaRequire"},
    {"وضعیت روحی", "P_MentalRequire"},
    {"وضعیت جسمی", "P_PhysicalRequire"},
    {"نظام وظیفه", "P_MilitaryRequire"},
    {"تلفن همراه", "P_CellRequire"},
    {"وضعیت حیات", "P_DeathRequire"},
};
constexpr int kPersonFirstColumn = 13;

// Kept on the screen though not shown: the editors still read the row, it is written back as read.
const char kHiddenSwitch[] = "F_CellRequire";

const QString kSaved = QStringLiteral("اطلاعات ذخیره شد");

template <std::size_t N> QStringList namesOf(const Switch (&list)[N])
{
    QStringList out;
    for (const Switch &s : list)
        out.append(QString::fromLatin1(s.name));
    return out;
}

QPushButton *button(QAction *action, QWidget *parent)
{
    return TLib::actionButton(action, parent);
}

QHBoxLayout *buttonRow(std::initializer_list<QPushButton *> buttons)
{
    auto *row = new QHBoxLayout;
    for (QPushButton *b : buttons)
        row->addWidget(b);
    row->addStretch();
    return row;
}

} // namespace

TSettingForm::TSettingForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(foundation::screens::Setting.name());
    setWindowTitle(QStringLiteral("تنظیمات"));
    m_bigLogo.settingName = QStringLiteral("CompanyLogo");
    m_smallLogo.settingName = QStringLiteral("SmallLogo");

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_tabs->addTab(logoTab(m_bigLogo, QStringLiteral("aLoadCompanyLogo"), QStringLiteral("aDeleteCompanyLogo")),
                   QStringLiteral("لوگوی بزرگ"));
    m_tabs->addTab(logoTab(m_smallLogo, QStringLiteral("aLoadSmallLogo"), QStringLiteral("aDeleteSmallLogo")),
                   QStringLiteral("لوگوی کوچک"));
    m_tabs->addTab(switchTab(true, QStringLiteral("aSaveFolderSetting")), QStringLiteral("اطلاعات پرونده"));
    m_tabs->addTab(switchTab(false, QStringLiteral("aSavePersonSetting")), QStringLiteral("اطلاعات مددجو"));
    m_tabs->addTab(generalTab(), QStringLiteral("تنظیمات عمومی"));
    m_tabs->addTab(parsianTab(), QStringLiteral("اتصال به پارسیان"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { accept(); });
    // Ctrl+S saves the tab in front.
    auto *save = new QShortcut(TLib::kSaveKey, this);
    connect(save, &QShortcut::activated, this, [this] {
        const auto buttons = m_tabs->currentWidget()->findChildren<QPushButton *>(QStringLiteral("btnSave"));
        if (!buttons.isEmpty() && buttons.first()->isEnabled())
            buttons.first()->click();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status);
    bottom->addStretch();
    bottom->addWidget(button(back, this));
    layout->addLayout(bottom);
    m_status->hide();

    loadValues();
    loadLogoPictures();
    resize(640, 480);
}

QStringList TSettingForm::folderSwitchNames()
{
    return namesOf(kFolderSwitches);
}

QStringList TSettingForm::personSwitchNames()
{
    return namesOf(kPersonSwitches);
}

QWidget *TSettingForm::logoTab(Logo &logo, const QString &loadName, const QString &deleteName)
{
    auto *page = new QWidget;
    logo.picture = new QLabel(page);
    logo.picture->setObjectName(QStringLiteral("img") + logo.settingName);
    logo.picture->setAlignment(Qt::AlignCenter);
    logo.picture->setMinimumSize(320, 240);
    logo.picture->setFrameShape(QFrame::StyledPanel);
    QAction *load =
        TLib::addScreenAction(this, loadName, QStringLiteral("بارگذاری"), {}, [this, &logo] { loadLogo(logo); });
    QAction *remove =
        TLib::addScreenAction(this, deleteName, QStringLiteral("حذف"), {}, [this, &logo] { deleteLogo(logo); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(logo.picture, 1);
    layout->addLayout(buttonRow({button(load, page), button(remove, page)}));
    return page;
}

QWidget *TSettingForm::switchTab(bool folder, const QString &saveName)
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(
        folder ? QStringLiteral("فیلدهای ضروری اطلاعات پرونده") : QStringLiteral("فیلدهای ضروری اطلاعات مددجو"), page);
    auto *grid = new QGridLayout(group);
    const Switch *list = folder ? kFolderSwitches : kPersonSwitches;
    const int count = folder ? int(std::size(kFolderSwitches)) : int(std::size(kPersonSwitches));
    const int firstColumn = folder ? kFolderFirstColumn : kPersonFirstColumn;
    int row = 0;
    for (int i = 0; i < count; ++i) {
        const QString name = QString::fromLatin1(list[i].name);
        auto *box = new QCheckBox(QString::fromUtf8(list[i].caption), group);
        box->setObjectName(QStringLiteral("chk") + name);
        m_switches.insert(name, box);
        if (name == QLatin1String(kHiddenSwitch)) {
            box->hide();
            continue;
        }
        grid->addWidget(box, i < firstColumn ? row : row - firstColumn, i < firstColumn ? 0 : 1);
        ++row;
    }
    QAction *save =
        TLib::addScreenAction(this, saveName, QStringLiteral("ذخیره"), {}, [this, folder] { saveSwitches(folder); });
    QPushButton *saveButton = button(save, page);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    layout->addLayout(buttonRow({saveButton}));
    return page;
}

QWidget *TSettingForm::generalTab()
{
    auto *page = new QWidget;
    m_showBackup = new QCheckBox(QStringLiteral("عدم نمایش گرفتن بکاپ هنگام بستن نرم افزار"), page);
    m_showBackup->setObjectName(QStringLiteral("chkShowGetBackupDialog"));
    m_generalFolder = new QLineEdit(page);
    m_generalFolder->setObjectName(QStringLiteral("edtOtherPersonFolderId"));
    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSaveGeneralSetting"), QStringLiteral("ذخیره"), {},
                                          [this] { aSaveGeneralExecute(); });
    m_generalChecks = new FieldChecks(save, this);
    m_generalChecks->addCheck(m_generalFolder, [this](int errors) { return checkGeneralFolder(errors); });
    QPushButton *saveButton = button(save, page);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *form = new QFormLayout;
    form->addRow(m_showBackup);
    form->addRow(QStringLiteral("شماره پرونده اشخاص موردی :"), m_generalFolder);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttonRow({saveButton}));
    return page;
}

QWidget *TSettingForm::parsianTab()
{
    auto *page = new QWidget;
    m_instance = new QLineEdit(page);
    m_instance->setObjectName(QStringLiteral("edtInstanceName"));
    m_user = new QLineEdit(page);
    m_user->setObjectName(QStringLiteral("edtUserName"));
    m_password = new QLineEdit(page);
    m_password->setObjectName(QStringLiteral("edtPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    for (QLineEdit *e : {m_instance, m_user, m_password})
        e->setLayoutDirection(Qt::LeftToRight);
    m_database = new QComboBox(page);
    m_database->setObjectName(QStringLiteral("cmbDBName"));
    m_database->setEditable(true);
    m_database->setEnabled(false);
    m_anbar = new QCheckBox(QStringLiteral("استفاده از انبار حسابداری پارسیان"), page);
    m_anbar->setObjectName(QStringLiteral("chkAnbarActive"));
    if (!CatalogueCopy::available()) {
        m_anbar->setEnabled(false);
        m_anbar->setToolTip(QStringLiteral("انبار حسابداری پارسیان در این نسخه در دسترس نیست."));
    }
    QAction *connectAction = TLib::addScreenAction(this, QStringLiteral("aParsianConnect"), QStringLiteral("اتصال"), {},
                                                   [this] { aConnectExecute(); });
    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSaveParsianSetting"), QStringLiteral("ذخیره"), {},
                                          [this] { aSaveParsianExecute(); });
    QPushButton *saveButton = button(save, page);
    saveButton->setObjectName(QStringLiteral("btnSave"));
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("instanceName:"), m_instance);
    form->addRow(QStringLiteral("UserName:"), m_user);
    form->addRow(QStringLiteral("Password:"), m_password);
    form->addRow(QStringLiteral("سال مالی حسابداری پارسیان "), m_database);
    form->addRow(m_anbar);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttonRow({button(connectAction, page), saveButton}));
    return page;
}

void TSettingForm::loadValues()
{
    const QHash<QString, QString> v = SettingData::values();
    const auto check = [&v](QCheckBox *box, const QString &name) {
        if (v.contains(name))
            box->setChecked(v.value(name) == QLatin1String("1"));
    };
    for (auto it = m_switches.cbegin(); it != m_switches.cend(); ++it)
        check(it.value(), it.key());
    check(m_showBackup, QStringLiteral("ShowGetBackupDialog"));
    check(m_anbar, QStringLiteral("Parsian_AnbarActive"));
    m_instance->setText(v.value(QStringLiteral("Parsian_InstanceName")));
    m_user->setText(v.value(QStringLiteral("Parsian_UserName")));
    m_password->setText(v.value(QStringLiteral("Parsian_Password")));
    m_database->setEditText(v.value(QStringLiteral("Parsian_DBName")));
    m_generalFolder->setText(v.value(QStringLiteral("OtherPersonFolderId")));
}

void TSettingForm::loadLogoPictures()
{
    for (Logo *logo : {&m_bigLogo, &m_smallLogo})
        TLib::LoadPic(QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"), QStringLiteral("SettingName"),
                      logo->settingName, logo->picture, true);
}

void TSettingForm::loadLogo(Logo &logo)
{
    const QString file = TLib::chooseOpenFile(this, QString(), QStringLiteral("JPEG Image File (*.jpg)"));
    if (file.isEmpty())
        return;
    QImageReader reader(file, "jpeg");
    const QImage picture = reader.read();
    QString error;
    if (!picture.isNull() && TLib::SavePic(picture, QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"),
                                           QStringLiteral("SettingName"), logo.settingName, true, &error)) {
        logo.picture->setPixmap(QPixmap::fromImage(picture).scaled(logo.picture->size(), Qt::KeepAspectRatio));
        TLib::Message(QStringLiteral("تصویر ذخيره شد."), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    logo.picture->clear();
    TLib::Message(QStringLiteral("تصویر ذخيره نشد."), IMsgType::Error, IMsgButton::Ok);
}

void TSettingForm::deleteLogo(Logo &logo)
{
    logo.picture->clear();
    if (!TLib::SavePic(QImage(), QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"),
                       QStringLiteral("SettingName"), logo.settingName, true))
        TLib::Message(QStringLiteral("تصویر حدف نشد."), IMsgType::Error, IMsgButton::Ok);
}

bool TSettingForm::store(const QList<std::pair<QString, QString>> &rows)
{
    try {
        SettingData::store(rows);
        return true;
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return false;
    }
}

void TSettingForm::saveSwitches(bool folder)
{
    QList<SettingData::Row> rows;
    for (const QString &name : folder ? folderSwitchNames() : personSwitchNames())
        rows.append({name, m_switches.value(name)->isChecked() ? QStringLiteral("1") : QStringLiteral("0")});
    if (store(rows))
        TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

int TSettingForm::checkGeneralFolder(int errors)
{
    const QString text = m_generalFolder->text().trimmed();
    if (text.isEmpty())
        return TLib::setFrame(m_generalFolder, TLib::FieldFrame::None, errors);
    bool number = false;
    const qint64 id = text.toLongLong(&number);
    bool exists = false;
    if (number && id > 0) {
        try {
            exists = SettingData::folderExists(id);
        } catch (const std::exception &e) {
            TLib::showError(TLib::recordError(e, this, QString()));
        }
    }
    return TLib::setFrame(m_generalFolder, exists ? TLib::FieldFrame::Green : TLib::FieldFrame::Red, errors);
}

void TSettingForm::aSaveGeneralExecute()
{
    if (!m_generalChecks->passes(m_status))
        return;
    const QString folder = m_generalFolder->text().trimmed();
    if (!store({{QStringLiteral("ShowGetBackupDialog"),
                 m_showBackup->isChecked() ? QStringLiteral("1") : QStringLiteral("0")},
                {QStringLiteral("OtherPersonFolderId"), folder}}))
        return;
    organisation().GeneralFolderId = folder.toLongLong();
    TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

void TSettingForm::aConnectExecute()
{
    // Listed with the typed values on a connection of its own: the link keeps the saved ones.
    const ParsianSettings typed{m_instance->text().trimmed(), m_user->text(), m_password->text(),
                                m_database->currentText().trimmed()};
    const QString chosen = m_database->currentText();
    try {
        TPrjLib::CreateParsianDatabaseCombo(m_database, typed);
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return;
    }
    const int at = m_database->findText(chosen);
    if (at >= 0)
        m_database->setCurrentIndex(at);
    else
        m_database->setEditText(chosen);
}

void TSettingForm::aSaveParsianExecute()
{
    const QString instance = m_instance->text().trimmed();
    const QString user = m_user->text();
    const QString password = m_password->text();
    const QString database = m_database->currentText().trimmed();
    const bool anbar = m_anbar->isChecked();
    if (!store({{QStringLiteral("Parsian_InstanceName"), instance},
                {QStringLiteral("Parsian_UserName"), user},
                {QStringLiteral("Parsian_Password"), password},
                {QStringLiteral("Parsian_DBName"), database},
                {QStringLiteral("Parsian_AnbarActive"), anbar ? QStringLiteral("1") : QStringLiteral("0")}}))
        return;
    AccountingLink &link = accountingLink();
    link.ParsianInstanceName = instance;
    link.ParsianUserName = user;
    link.ParsianPassword = password;
    link.ParsianDBName = database;
    link.ParsianAnbarActive = anbar;
    if (anbar && CatalogueCopy::available()) {
        try {
            CatalogueCopy::run();
        } catch (const std::exception &e) {
            TLib::showError(TLib::recordError(e, this, QString()));
            return;
        }
    }
    TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

void TSettingForm::done(int result)
{
    try {
        TLib::LoadCompanyLogo();
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
    }
    QDialog::done(result);
}
