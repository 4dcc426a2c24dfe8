/*
 * Shows and saves the options kept in table Setting, one tab per group, plus two logo pictures.
 * Static tables tie each Setting row to a record member and an editor field: recordOf() turns the
 * loaded rows into a record for a panel, and rowsOf() turns the collected record back into rows
 * for SettingData::store(). The constructor builds all tabs first and loads values and pictures
 * afterwards. Each group is saved by its own button; the general and accounting saves also update
 * the session, but only after the database write succeeded.
 */
#include "foundation/app/settings/SettingForm.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/prj/CatalogueCopy.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/filechooser/FileChooser.h"

#include <QCheckBox>
#include <QComboBox>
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

namespace foundation {

namespace {

// A field of a tab of options with the Setting row it shows.
template <class Record> struct SettingField
{
    // Converted with fromLatin1() wherever it is used, so the name must stay within Latin-1.
    const char *setting; // SettingName
    // Its `column` is a variant of member pointers; recordOf() and rowsOf() handle the bool and
    // QString kinds, and another kind would make std::get throw.
    EditorField<Record> field;
};

// A switch: a check box named "chk" + its row's name.
template <class Record>
SettingField<Record> switchField(const char *setting, const char *caption, const char *objectName, bool Record::*member)
{
    // The inner braces fill EditorField by position, so their order must follow the declaration of
    // that struct.
    return {setting, {caption, objectName, FieldControl::Check, 0, IMEditType::AllText, kNever, member}};
}
// One identifier supplies three things: for F_CityRequire the row name "F_CityRequire", the object
// name "chkF_CityRequire" and the pointer &FolderSwitches::F_CityRequire. Renaming the member
// therefore also changes the row that is read and written, and the value stored under the old name
// is no longer found.
#define VELNORA_SWITCH(Record, caption, name) switchField<Record>(#name, caption, "chk" #name, &Record::name)

// Shown column by column, top to bottom, as the editors list their fields; the switch kept on
// the screen though not shown comes last (the editors still read its row; it is written back as read).
constexpr int kFirstColumnRows = 13;

// The order of this table is the order on the screen: with 13 rows per column the first column
// ends at F_FolderGroupTitleRequire, and F_InsuranceRequire starts the second.
const QList<SettingField<FolderSwitches>> &folderSwitches()
{
    // Built on the first call and then shared, so the reference returned stays valid until the
    // program ends.
    static const QList<SettingField<FolderSwitches>> table{
        VELNORA_SWITCH(FolderSwitches, "ش ارجاع", F_ErjaeeRequire),
        VELNORA_SWITCH(FolderSwitches, "ملیت", F_CountryRequire),
        VELNORA_SWITCH(FolderSwitches, "سیادت", F_SayyedRequire),
        VELNORA_SWITCH(FolderSwitches, "فرزندان پسر", F_BoyNoRequire),
        VELNORA_SWITCH(FolderSwitches, "فرزندان دختر", F_GirlNoRequire),
        VELNORA_SWITCH(FolderSwitches, "مستمری بگیر", F_MostamariBegirRequire),
        VELNORA_SWITCH(FolderSwitches, "شماره حساب", F_BankNumberRequire),
        VELNORA_SWITCH(FolderSwitches, "درآمد ماهیانه", F_MonthAmountRequire),
        VELNORA_SWITCH(FolderSwitches, "وضعیت مالی", F_FinancialTypeRequire),
        VELNORA_SWITCH(FolderSwitches, "زمان مراجعه", F_ZamanMorajeeRequire),
        VELNORA_SWITCH(FolderSwitches, "دلیل عضویت", F_DalilOzviatRequire),
        VELNORA_SWITCH(FolderSwitches, "درصد مشارکت", F_DarsadMosharekatRequire),
        VELNORA_SWITCH(FolderSwitches, "گروه پرونده", F_FolderGroupTitleRequire),
        VELNORA_SWITCH(FolderSwitches, "بیمه", F_InsuranceRequire),
        VELNORA_SWITCH(FolderSwitches, "وضعیت منزل", F_HomeStateRequire),
        VELNORA_SWITCH(FolderSwitches, "تلفن منزل", F_HomeTelRequire),
        VELNORA_SWITCH(FolderSwitches, "کدپستی", F_CodePostiRequire),
        VELNORA_SWITCH(FolderSwitches, "استان", F_OstanRequire),
        VELNORA_SWITCH(FolderSwitches, "شهر", F_CityRequire),
        VELNORA_SWITCH(FolderSwitches, "منطقه", F_AreaRequire),
        VELNORA_SWITCH(FolderSwitches, "آدرس", F_AddressRequire),
        VELNORA_SWITCH(FolderSwitches, "ش کارت یا شبا", F_ShebaRequire),
        VELNORA_SWITCH(FolderSwitches, "همراه اصلی پرونده", F_CellRequire),
    };
    return table;
}

// Has 25 switches, so the first column holds 13 and the second 12. A switch left out here is
// neither shown, loaded nor saved, even if PersonSwitches has the member.
const QList<SettingField<PersonSwitches>> &personSwitches()
{
    static const QList<SettingField<PersonSwitches>> table{
        VELNORA_SWITCH(PersonSwitches, "تحت پوشش", P_ActiveRequire),
        VELNORA_SWITCH(PersonSwitches, "سرپرست", P_SarparastRequire),
        VELNORA_SWITCH(PersonSwitches, "نقش", P_RoleRequire),
        VELNORA_SWITCH(PersonSwitches, "نام", P_NameRequire),
        VELNORA_SWITCH(PersonSwitches, "نام خانوادگی", P_FamilyRequire),
        VELNORA_SWITCH(PersonSwitches, "نام پدر", P_FatherNameRequire),
        VELNORA_SWITCH(PersonSwitches, "تاریخ تولد", P_BirthDateRequire),
        VELNORA_SWITCH(PersonSwitches, "ش شناسنامه", P_IdCertNoRequire),
        VELNORA_SWITCH(PersonSwitches, "کدملی", P_NatCodeRequire),
        VELNORA_SWITCH(PersonSwitches, "جنسیت", P_SexRequire),
        VELNORA_SWITCH(PersonSwitches, "سیادت", P_SayyedRequire),
        VELNORA_SWITCH(PersonSwitches, "تاهل", P_MarriedRequire),
        VELNORA_SWITCH(PersonSwitches, "محل تولد", P_BirthPlaceRequire),
        VELNORA_SWITCH(PersonSwitches, "شغل", P_JobRequire),
        VELNORA_SWITCH(PersonSwitches, "تحصیلات", P_GradeRequire),
        VELNORA_SWITCH(PersonSwitches, "ش کمیته یا بهزیستی", P_EmdadRequire),
        VELNORA_SWITCH(PersonSwitches, "بیمه", P_InsuranceRequire),
        VELNORA_SWITCH(PersonSwitches, "بیمه تکمیلی", P_SecoundInsurancRequire),
        VELNORA_SWITCH(PersonSwitches, "ش حساب", P_BankNumberRequire),
        VELNORA_SWITCH(PersonSwitches, "ش کارت یا شبا", P_ShebaRequire),
        VELNORA_SWITCH(PersonSwitches, "وضعیت روحی", P_MentalRequire),
        VELNORA_SWITCH(PersonSwitches, "وضعیت جسمی", P_PhysicalRequire),
        VELNORA_SWITCH(PersonSwitches, "نظام وظیفه", P_MilitaryRequire),
        VELNORA_SWITCH(PersonSwitches, "تلفن همراه", P_CellRequire),
        VELNORA_SWITCH(PersonSwitches, "وضعیت حیات", P_DeathRequire),
    };
    return table;
}

#undef VELNORA_SWITCH

// The case-file number is held as text, so an empty field can mean "none"; checkGeneralFolder()
// decides whether the text is an acceptable number.
const QList<SettingField<GeneralSettings>> &generalFields()
{
    static const QList<SettingField<GeneralSettings>> table{
        {"ShowGetBackupDialog",
         {"عدم نمایش گرفتن بکاپ هنگام بستن نرم افزار", "chkShowGetBackupDialog", FieldControl::Check, 0,
          IMEditType::AllText, kNever, &GeneralSettings::ShowGetBackupDialog}},
        {"OtherPersonFolderId",
         {"شماره پرونده اشخاص موردی :", "edtOtherPersonFolderId", FieldControl::Edit, 0, IMEditType::AllText, kNever,
          &GeneralSettings::OtherPersonFolderId}},
    };
    return table;
}

// The object names are written out here because they do not follow the "chk" plus row name pattern
// of the switches.
const QList<SettingField<AccountingSettings>> &accountingFields()
{
    using A = AccountingSettings;
    static const QList<SettingField<AccountingSettings>> table{
        {"Parsian_InstanceName",
         {"instanceName:", "edtInstanceName", FieldControl::Edit, 0, IMEditType::AllText, kNever,
          &A::Parsian_InstanceName}},
        {"Parsian_UserName",
         {"UserName:", "edtUserName", FieldControl::Edit, 0, IMEditType::AllText, kNever, &A::Parsian_UserName}},
        {"Parsian_Password",
         {"Password:", "edtPassword", FieldControl::Edit, 0, IMEditType::AllText, kNever, &A::Parsian_Password}},
        {"Parsian_DBName",
         {"سال مالی حسابداری پارسیان ", "cmbDBName", FieldControl::Choice, 0, IMEditType::AllText, kNever,
          &A::Parsian_DBName}},
        {"Parsian_AnbarActive",
         {"استفاده از انبار حسابداری پارسیان", "chkAnbarActive", FieldControl::Check, 0, IMEditType::AllText, kNever,
          &A::Parsian_AnbarActive}},
    };
    return table;
}

const QString kSaved = QStringLiteral("اطلاعات ذخیره شد");

// Copies the editor part of each entry in table order, for the panels, which know nothing of
// Setting rows.
template <class Record> QList<EditorField<Record>> fieldsOf(const QList<SettingField<Record>> &table)
{
    QList<EditorField<Record>> out;
    for (const SettingField<Record> &f : table)
        out.append(f.field);
    return out;
}

template <class Record> QStringList namesOf(const QList<SettingField<Record>> &table)
{
    QStringList out;
    for (const SettingField<Record> &f : table)
        out.append(QString::fromLatin1(f.setting));
    return out;
}

// The record as the rows say; a missing row keeps the member's default, a switch is on for "1" only.
template <class Record> Record recordOf(const QList<SettingField<Record>> &table, const QHash<QString, QString> &v)
{
    // Starts from the member initialisers, which is what an absent row leaves in place.
    Record r;
    for (const SettingField<Record> &f : table) {
        const QString name = QString::fromLatin1(f.setting);
        if (!v.contains(name))
            continue;
        // get_if gives a pointer to the stored member pointer, or null when the column is text;
        // hence the double star in r.**flag. With F_CityRequire stored as "1" the member becomes
        // true, while "0", "true" or an empty value make it false.
        if (auto flag = std::get_if<bool Record::*>(&f.field.column))
            r.**flag = v.value(name) == QLatin1String("1");
        else
            r.*std::get<QString Record::*>(f.field.column) = v.value(name);
    }
    return r;
}

// The reverse of recordOf(): yields a row for each table entry, changed or not, with a switch
// written as "1" or "0". A member at its default is written too, so after the first save the rows
// that were absent exist.
template <class Record> QList<SettingData::Row> rowsOf(const QList<SettingField<Record>> &table, const Record &r)
{
    QList<SettingData::Row> rows;
    for (const SettingField<Record> &f : table) {
        const QString name = QString::fromLatin1(f.setting);
        if (auto flag = std::get_if<bool Record::*>(&f.field.column))
            rows.append({name, r.**flag ? QStringLiteral("1") : QStringLiteral("0")});
        else
            rows.append({name, r.*std::get<QString Record::*>(f.field.column)});
    }
    return rows;
}

QPushButton *button(QAction *action, QWidget *parent)
{
    return TLib::actionButton(action, parent);
}

// The stretch at the end keeps the buttons together at the start of the row instead of spreading
// them over its width.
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
    // The names must be set before logoTab() runs, which builds the picture's object name from
    // them; later they select the Setting row of each picture.
    m_bigLogo.settingName = QStringLiteral("CompanyLogo");
    m_smallLogo.settingName = QStringLiteral("SmallLogo");
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    // Shared by both switch panels. Field checks are off, since a check box is valid whether
    // ticked or not.
    const PanelSetup switches{
        .form = this, .failure = FailureShown::MessageBox, .rowsPerColumn = kFirstColumnRows, .checkFields = false};
    m_folder = new RecordPanel<FolderSwitches>(switches, fieldsOf(folderSwitches()));
    // Hidden and not dropped from the table, so it is still loaded and saved with the others. As
    // the last of 23 entries it leaves no gap in the second column.
    m_folder->check(&FolderSwitches::F_CellRequire)->hide();
    m_person = new RecordPanel<PersonSwitches>(switches, fieldsOf(personSwitches()));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("PageControl"));
    m_tabs->addTab(logoTab(m_bigLogo, QStringLiteral("aLoadCompanyLogo"), QStringLiteral("aDeleteCompanyLogo")),
                   QStringLiteral("لوگوی بزرگ"));
    m_tabs->addTab(logoTab(m_smallLogo, QStringLiteral("aLoadSmallLogo"), QStringLiteral("aDeleteSmallLogo")),
                   QStringLiteral("لوگوی کوچک"));
    m_tabs->addTab(switchTab(m_folder, QStringLiteral("فیلدهای ضروری اطلاعات پرونده"),
                             QStringLiteral("aSaveFolderSetting"), &TSettingForm::aSaveFolderExecute),
                   QStringLiteral("اطلاعات پرونده"));
    m_tabs->addTab(switchTab(m_person, QStringLiteral("فیلدهای ضروری اطلاعات مددجو"),
                             QStringLiteral("aSavePersonSetting"), &TSettingForm::aSavePersonExecute),
                   QStringLiteral("اطلاعات مددجو"));
    m_tabs->addTab(generalTab(), QStringLiteral("تنظیمات عمومی"));
    m_tabs->addTab(parsianTab(), QStringLiteral("اتصال به پارسیان"));
    // Has to come after the tabs are added: m_general and m_accounting are created inside
    // generalTab() and parsianTab().
    for (EditorPanel *panel : std::initializer_list<EditorPanel *>{m_folder, m_person, m_general, m_accounting})
        panel->setStatus(m_status);

    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { accept(); });
    // Ctrl+S saves the tab in front.
    auto *save = new QShortcut(TLib::kSaveKey, this);
    connect(save, &QShortcut::activated, this, [this] {
        // The pages are the keys under which saveButton() stored the buttons. The logo tabs have
        // no entry, so value() gives null there and the shortcut does nothing.
        QPushButton *button = m_saveButtons.value(m_tabs->currentWidget());
        // Going through the button means the shortcut obeys its enabled state and takes the same
        // path as a mouse click.
        if (button && button->isEnabled())
            button->click();
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status);
    bottom->addStretch();
    bottom->addWidget(button(back, this));
    layout->addLayout(bottom);
    m_status->hide();

    // Needs the finished panels. Nothing here catches an exception from reading the rows, so a
    // failed read leaves the constructor and no dialog is opened.
    loadValues();
    loadLogoPictures();
    resize(640, 480);
}

// Lists the row names in table order, including the hidden F_CellRequire at the end, so code
// outside this class can use the same names without repeating them.
QStringList TSettingForm::folderSwitchNames()
{
    return namesOf(folderSwitches());
}

QStringList TSettingForm::personSwitchNames()
{
    return namesOf(personSwitches());
}

// Builds a page with the preview and its two buttons. The actions keep a reference to `logo`, so
// it must live as long as the form; m_bigLogo and m_smallLogo are members and do.
QWidget *TSettingForm::logoTab(Logo &logo, const QString &loadName, const QString &deleteName)
{
    auto *page = new QWidget;
    logo.picture = new QLabel(page);
    // Gives "imgCompanyLogo" and "imgSmallLogo".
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

// Creates the page's save action and button and records the button under its page, which is what
// lets Ctrl+S find it. A new tab with something to save should get its button from here.
QPushButton *TSettingForm::saveButton(QWidget *page, const QString &saveName, const std::function<void()> &save)
{
    QAction *action = TLib::addScreenAction(this, saveName, QStringLiteral("ذخیره"), {}, save);
    QPushButton *b = button(action, page);
    // The save buttons share this object name, so a search for "btnSave" has to start from the
    // page and not from the dialog.
    b->setObjectName(QStringLiteral("btnSave"));
    m_saveButtons.insert(page, b);
    return b;
}

// Lays out a switch panel with its title and save button. The save method comes in as a member
// pointer, so the folder and person tabs share this code and differ only in their arguments.
QWidget *TSettingForm::switchTab(EditorPanel *panel, const QString &title, const QString &saveName,
                                 void (TSettingForm::*save)())
{
    auto *page = new QWidget;
    auto *group = new QGroupBox(title, page);
    auto *inside = new QVBoxLayout(group);
    // The panel was created without a parent; adding it to the group's layout gives it one, and
    // with that an owner.
    inside->addWidget(panel);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addStretch();
    // `save` is captured by value, because the parameter is gone by the time the button is
    // clicked.
    layout->addLayout(buttonRow({saveButton(page, saveName, [this, save] { (this->*save)(); })}));
    return page;
}

QWidget *TSettingForm::generalTab()
{
    auto *page = new QWidget;
    QPushButton *save = saveButton(page, QStringLiteral("aSaveGeneralSetting"), [this] { aSaveGeneralExecute(); });
    m_general = new RecordPanel<GeneralSettings>({.form = this, .failure = FailureShown::MessageBox},
                                                 fieldsOf(generalFields()), page);
    // Puts checkGeneralFolder() in place of the standard check for this field, since its validity
    // depends on the Folder table. This is why the panel, unlike the other three, leaves
    // checkFields at its default.
    m_general->replaceCheck(&GeneralSettings::OtherPersonFolderId,
                            [this](int errors) { return checkGeneralFolder(errors); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_general);
    layout->addStretch();
    layout->addLayout(buttonRow({save}));
    return page;
}

QWidget *TSettingForm::parsianTab()
{
    using A = AccountingSettings;
    auto *page = new QWidget;
    m_accounting = new RecordPanel<AccountingSettings>(
        {.form = this, .failure = FailureShown::MessageBox, .checkFields = false}, fieldsOf(accountingFields()), page);
    // Server names, user names and passwords are Latin text, which would be hard to read and edit
    // in a right-to-left field.
    for (QLineEdit *e : {m_accounting->edit(&A::Parsian_InstanceName), m_accounting->edit(&A::Parsian_UserName),
                         m_accounting->edit(&A::Parsian_Password)})
        e->setLayoutDirection(Qt::LeftToRight);
    m_accounting->edit(&A::Parsian_Password)->setEchoMode(QLineEdit::Password);
    QComboBox *database = m_accounting->combo(&A::Parsian_DBName);
    // Editable so that it can show a database name that is not in its list; setEditText() in
    // aConnectExecute() has no effect on a combo that is not.
    database->setEditable(true);
    database->setEnabled(false);
    QCheckBox *anbar = m_accounting->check(&A::Parsian_AnbarActive);
    // The box is only disabled, not cleared: a stored "1" stays ticked and is saved again as "1".
    // That is why aSaveParsianExecute() asks available() once more before it copies.
    if (!CatalogueCopy::available()) {
        anbar->setEnabled(false);
        anbar->setToolTip(QStringLiteral("انبار حسابداری پارسیان در این نسخه در دسترس نیست."));
    }
    QAction *connectAction = TLib::addScreenAction(this, QStringLiteral("aParsianConnect"), QStringLiteral("اتصال"), {},
                                                   [this] { aConnectExecute(); });
    QPushButton *connectButton = button(connectAction, page);
    QPushButton *save = saveButton(page, QStringLiteral("aSaveParsianSetting"), [this] { aSaveParsianExecute(); });
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(m_accounting);
    layout->addStretch();
    layout->addLayout(buttonRow({connectButton, save}));
    return page;
}

void TSettingForm::loadValues()
{
    // One query serves all four panels, so they show the same state of the table.
    const QHash<QString, QString> v = SettingData::values(SQLConn());
    m_folder->showRecord(recordOf(folderSwitches(), v));
    m_person->showRecord(recordOf(personSwitches(), v));
    m_general->showRecord(recordOf(generalFields(), v));
    const AccountingSettings accounting = recordOf(accountingFields(), v);
    m_accounting->showRecord(accounting);
    // The user name and the password as stored, spaces and all.
    m_accounting->edit(&AccountingSettings::Parsian_UserName)->setText(accounting.Parsian_UserName);
    m_accounting->edit(&AccountingSettings::Parsian_Password)->setText(accounting.Parsian_Password);
}

// Collects the record from the panel, then replaces the user name and password with the raw text
// of their edits. Spaces at either end thus survive: " abc " stays five characters long.
// Connecting and saving both use this method and so work with identical values.
AccountingSettings TSettingForm::typedAccounting() const
{
    AccountingSettings a = m_accounting->collect();
    a.Parsian_UserName = m_accounting->edit(&AccountingSettings::Parsian_UserName)->text();
    a.Parsian_Password = m_accounting->edit(&AccountingSettings::Parsian_Password)->text();
    return a;
}

void TSettingForm::loadLogoPictures()
{
    // The labels were created by logoTab(), so this must run after the tabs are built.
    for (Logo *logo : {&m_bigLogo, &m_smallLogo})
        TLib::LoadPic(QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"), QStringLiteral("SettingName"),
                      logo->settingName, logo->picture, true);
}

void TSettingForm::loadLogo(Logo &logo)
{
    const QString file = filechooser::chooseOpenFile(this, QString(), QStringLiteral("JPEG Image File (*.jpg)"));
    // An empty name means the user cancelled; the current logo stays as it is.
    if (file.isEmpty())
        return;
    QImageReader reader(file, "jpeg");
    const QImage picture = reader.read();
    QString error;
    // The null test must come first. deleteLogo() removes a logo by passing SavePic an empty
    // image, so a file that could not be decoded must not get that far.
    if (!picture.isNull() && TLib::SavePic(picture, QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"),
                                           QStringLiteral("SettingName"), logo.settingName, true, &error)) {
        // Scales just the preview; SavePic received the picture in full size. A picture of 800 x
        // 400 in a label of 320 x 240 is shown at 320 x 160, as the width is the tighter limit.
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
    // An empty image stands for "no logo" in the same row that loadLogo() writes. Success brings
    // no message here.
    if (!TLib::SavePic(QImage(), QStringLiteral("Setting"), QStringLiteral("BINARYVALUE"),
                       QStringLiteral("SettingName"), logo.settingName, true))
        TLib::Message(QStringLiteral("تصویر حدف نشد."), IMsgType::Error, IMsgButton::Ok);
}

// The common way out for errors caught in this class: a message box, with the form's status label
// passed along. It is const so that it can be called from any method.
void TSettingForm::reportError(const std::exception &error) const
{
    FailureReport(this, QString(), FailureShown::MessageBox, m_status).reportError(error);
}

void TSettingForm::aSaveFolderExecute()
{
    // The panel runs the store and judges its outcome; the confirmation appears only when save()
    // reports success. The record is collected inside the callback, at the moment of writing.
    if (m_folder->save(
            [this] { return SettingData::store(SQLConn(), rowsOf(folderSwitches(), m_folder->collect()), this); }))
        TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

void TSettingForm::aSavePersonExecute()
{
    if (m_person->save(
            [this] { return SettingData::store(SQLConn(), rowsOf(personSwitches(), m_person->collect()), this); }))
        TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

// Checks the number of the case file and frames the field to match. Empty is allowed and gets no
// frame, a number above zero that exists in Folder is green, and the rest is red: "12a" does not
// convert and "0" is not above zero, so neither reaches the database. The result of setFrame() is
// returned as the new error count.
int TSettingForm::checkGeneralFolder(int errors)
{
    QLineEdit *edit = m_general->edit(&GeneralSettings::OtherPersonFolderId);
    const QString text = edit->text().trimmed();
    if (text.isEmpty())
        return TLib::setFrame(edit, TLib::FieldFrame::None, errors);
    bool number = false;
    const qint64 id = text.toLongLong(&number);
    bool exists = false;
    if (number && id > 0) {
        // An exception is reported here and leaves `exists` false, so a number that could not be
        // looked up is framed red like an unknown one.
        try {
            exists = SettingData::folderExists(SQLConn(), id);
        } catch (const std::exception &e) {
            reportError(e);
        }
    }
    return TLib::setFrame(edit, exists ? TLib::FieldFrame::Green : TLib::FieldFrame::Red, errors);
}

void TSettingForm::aSaveGeneralExecute()
{
    // Collected once, so that the rows written and the session value set below come from the same
    // record.
    const GeneralSettings general = m_general->collect();
    if (!m_general->save([&] { return SettingData::store(SQLConn(), rowsOf(generalFields(), general), this); }))
        return;
    // Done after the save, so a rejected number does not reach the running session. An empty field
    // converts to 0, "120" to 120.
    organisation().GeneralFolderId = general.OtherPersonFolderId.toLongLong();
    TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

void TSettingForm::aConnectExecute()
{
    // Listed with the typed values on a connection of its own: the link keeps the saved ones.
    const AccountingSettings a = typedAccounting();
    // The values go in by position and are all strings, so a swapped pair would compile without
    // complaint.
    const ParsianSettings typed{a.Parsian_InstanceName, a.Parsian_UserName, a.Parsian_Password, a.Parsian_DBName};
    QComboBox *database = m_accounting->combo(&AccountingSettings::Parsian_DBName);
    // Remembered because filling the list may change the text of the combo.
    const QString chosen = database->currentText();
    try {
        TPrjLib::CreateParsianDatabaseCombo(database, typed);
    } catch (const std::exception &e) {
        reportError(e);
        return;
    }
    // A name still in the list is selected; one that is not is put back as typed text. Either way,
    // connecting does not silently change the database that a later save would store.
    const int at = database->findText(chosen);
    if (at >= 0)
        database->setCurrentIndex(at);
    else
        database->setEditText(chosen);
}

void TSettingForm::aSaveParsianExecute()
{
    const AccountingSettings a = typedAccounting();
    // On failure the method ends here, and the session link keeps the values it had before.
    if (!m_accounting->save([&] { return SettingData::store(SQLConn(), rowsOf(accountingFields(), a), this); }))
        return;
    // The link is set before the catalogue copy because run() takes no settings as arguments;
    // whatever it reads from the session is then already the new state.
    AccountingLink &link = accountingLink();
    link.ParsianInstanceName = a.Parsian_InstanceName;
    link.ParsianUserName = a.Parsian_UserName;
    link.ParsianPassword = a.Parsian_Password;
    link.ParsianDBName = a.Parsian_DBName;
    link.ParsianAnbarActive = a.Parsian_AnbarActive;
    // Both conditions are needed: the switch can be on from a stored value although copying is
    // unavailable and the box is disabled.
    if (a.Parsian_AnbarActive && CatalogueCopy::available()) {
        try {
            CatalogueCopy::run();
        } catch (const std::exception &e) {
            reportError(e);
            // The settings are already stored and active at this point; only the copy failed.
            // Returning skips the success message, so the user sees just the error.
            return;
        }
    }
    TLib::Message(kSaved, IMsgType::Information, IMsgButton::Ok);
}

// Both accept() and reject() end here, so the company logo is reloaded however the dialog is
// closed, including after a logo was changed and the dialog then cancelled.
void TSettingForm::done(int result)
{
    try {
        TLib::LoadCompanyLogo();
    } catch (const std::exception &e) {
        reportError(e);
    }
    QDialog::done(result);
}

} // namespace foundation
