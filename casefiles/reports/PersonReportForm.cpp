/*
 * Supplies the person-specific parts of a case report: the columns, the printed list, the filter
 * page and the query, while CaseReportForm provides the screen around them. personSetup()
 * describes the report to the base class before any widget of this class exists. The constructor
 * then builds the filter page and hands it over with setFilters(). When the base class asks for
 * query(), the widgets are read into a PersonReportFilter and FolderReportData turns that into the
 * list query. A new criterion therefore needs a widget in the constructor and a line in filter(),
 * as well as support in the data class.
 */
#include "casefiles/reports/PersonReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "foundation/ui/lib/TLibLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>

namespace casefiles {

using namespace ReportFilterKit;

namespace {

// The first half of each pair is the field name looked up in the rows, so it has to match what the
// person query returns; the second half is only the heading. Two columns carry the same heading,
// سرپرست: SarparastStr and SarparastFullName can be told apart only by field name.
QList<GridColumn> reportColumns()
{
    const QList<std::pair<const char *, const char *>> cols{{"FolderId", "ش پرونده"},
                                                            {"Person_Code", "ش شخص"},
                                                            {"Name", "نام"},
                                                            {"Family", "نام خانوادگی"},
                                                            {"FolderType", "نوع پرونده"},
                                                            {"SarparastStr", "سرپرست"},
                                                            {"SexStr", "جنسیت"},
                                                            {"SayyedStr", "سیادت"},
                                                            {"MarriedStr", "تاهل"},
                                                            {"DeletedStr", "وضعیت شخص"},
                                                            {"FolderState", "وضعیت پرونده"},
                                                            {"FatherName", "نام پدر"},
                                                            {"MainPerson", "رابط پرونده"},
                                                            {"SarparastFullName", "سرپرست"},
                                                            {"PazireshDate", "تاریخ پذیرش"},
                                                            {"DeactiveDate", "تاریخ غیرفعالسازی"},
                                                            {"HazfDate", "تاریخ حذف"},
                                                            {"BirthDate", "تاریخ تولد"},
                                                            {"NatCode", "کدملی"},
                                                            {"IdCertNo", "ش شناسنامه"},
                                                            {"EmdadCode", "کد امداد"},
                                                            {"BirthCity", "محل تولد"},
                                                            {"MentalCondition", "وضعیت روان"},
                                                            {"PhysicalCondition", "وضعیت جسمی"},
                                                            {"Grade", "تحصیلات"},
                                                            {"Cell", "موبایل"},
                                                            {"HomeTel", "تلفن منزل"},
                                                            {"HomeAddress", "آدرس"},
                                                            {"PostalCode", "کد پستی"},
                                                            {"Job", "شغل"},
                                                            {"Description", "توضیحات"},
                                                            {"BankNumber", "ش حساب"},
                                                            {"BankCard", "شماره کارت"},
                                                            {"Province", "استان"},
                                                            {"City", "شهر"},
                                                            {"Area", "منطقه"},
                                                            {"FolderGroupTitleName", "گروه پرونده"},
                                                            {"DalileOzviatName", "دلیل عضویت"}};
    // FolderId and Person_Code must stay among the fields the rows bring, since personSetup()
    // names them as the default sort and the key.
    return countedColumns(cols);
}

// A narrower choice for paper: each field here is also a grid column, but most of the grid's
// columns are left out. The widths add up to 273, so a column added here has to take its room from
// the others or the total grows. The empty last value means that no number format is applied.
QList<rpt::ListColumn> printColumns()
{
    return {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
            {QStringLiteral("Person_Code"), QStringLiteral("ش شخص"), 18, {}},
            {QStringLiteral("Name"), QStringLiteral("نام"), 26, {}},
            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 34, {}},
            {QStringLiteral("FatherName"), QStringLiteral("نام پدر"), 24, {}},
            {QStringLiteral("NatCode"), QStringLiteral("کدملی"), 25, {}},
            {QStringLiteral("BirthDate"), QStringLiteral("تاریخ تولد"), 22, {}},
            {QStringLiteral("SexStr"), QStringLiteral("جنسیت"), 14, {}},
            {QStringLiteral("SarparastStr"), QStringLiteral("سرپرست"), 16, {}},
            {QStringLiteral("DeletedStr"), QStringLiteral("وضعیت شخص"), 22, {}},
            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 26, {}},
            {QStringLiteral("Cell"), QStringLiteral("موبایل"), 28, {}}};
}

// A free function, because its result is an argument to the base class constructor and is needed
// before this form's own members are initialised.
CaseReportForm::Setup personSetup()
{
    CaseReportForm::Setup s;
    s.formName = screens::PersonReport.name();
    s.caption = QStringLiteral("گزارش از مددجویان");
    // Copied from the caption, so the caption has to be set first; a later change to one does not
    // follow into the other.
    s.title = s.caption;
    s.filterCaption = QStringLiteral("فیلتر مددجویان");
    s.columns = reportColumns();
    // A row stands for a person, not a case file, so the key is the person's code. FolderId would
    // repeat for each member of the same file, though it serves well for sorting because it keeps
    // those members together.
    s.keyField = QStringLiteral("Person_Code");
    s.defaultSort = QStringLiteral("FolderId");
    s.smsObject = QStringLiteral("Person");
    s.showFolderName = QStringLiteral("aShowFolder");
    s.exportName = QStringLiteral("AExport");
    // The order is the design file, the printed title and the columns.
    s.print = {QStringLiteral("PersonReport.fr3"), QStringLiteral("لیست مددجویان تحت پوشش "), printColumns()};
    return s;
}

} // namespace

// Fields appear in the order in which they are added, not in the order in which they are created.
// Most list boxes are created and added in one call through the listed helper, while dates and
// text boxes are created in groups and added afterwards. Reordering the add calls moves fields on
// the screen without affecting filter(), which goes by member.
TPersonReportForm::TPersonReportForm(QWidget *parent) : CaseReportForm(personSetup(), parent)
{
    // Has no parent until setFilters() receives it at the end; the fields are created as its
    // children and go along with it.
    auto *page = new QWidget;
    auto *fields = new QGridLayout(page);
    const int columns = 4;
    // Shared by the yes/no questions below, so 1 means yes and 0 means no in each of them. The 0
    // is a real answer and differs from leaving the box without a choice.
    const QList<std::pair<QString, QVariant>> yesNo{{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}};
    // This helper and the next capture local variables by reference, so they may be used only
    // inside the constructor and must not be stored or connected to a signal.
    const auto add = [&](const QString &caption, QWidget *w) { addField(fields, columns, caption, w); };
    // Creates a box, fills it from rows that are already loaded and places it under its caption.
    // It returns the box so that the caller can keep it in a member; without that, filter() would
    // have no way to read it.
    const auto listed = [&](const QString &name, const QString &caption, const QList<LookupItem> &rows) {
        QComboBox *c = combo(page, name);
        TPrjLib::Fill(c, rows);
        add(caption, c);
        return c;
    };
    // Takes its values from FolderState and not from literal numbers, so the choice and the query
    // speak of the same states.
    m_folderState = choices(page, QStringLiteral("FolderStateCombo"),
                            {{QStringLiteral("فعال"), FolderState::Active},
                             {QStringLiteral("غیرفعال"), FolderState::Inactive},
                             {QStringLiteral("حذفی"), FolderState::Deleted}});
    add(QStringLiteral("وضعیت پرونده :"), m_folderState);
    m_folderType = listed(QStringLiteral("FolderTypeCombo"), QStringLiteral("نوع پرونده :"),
                          TPrjLib::Rows(TPrjLib::Lookup::FolderType));
    m_mainPerson = choices(page, QStringLiteral("MainPersonCombo"), yesNo);
    add(QStringLiteral("رابط پرونده :"), m_mainPerson);
    m_groupTitle = listed(QStringLiteral("FolderGroupTitleCombo"), QStringLiteral("گروه پرونده :"),
                          TClient::Rows(TClient::List::FolderGroupTitle));
    m_sarparast = choices(page, QStringLiteral("SarparastCombo"), yesNo);
    add(QStringLiteral("سرپرست :"), m_sarparast);
    m_familyType = listed(QStringLiteral("FamilyTypeCombo"), QStringLiteral("نقش در خانواده :"),
                          TClient::Rows(TClient::List::FamilyType));
    // Despite the member's name, the value is the deleted flag: filter() stores it in f.deleted,
    // so 0 selects people still covered and 1 those removed from cover. Swapping the numbers to
    // suit the name would reverse the result.
    m_personActive = choices(page, QStringLiteral("PersonActiveCombo"),
                             {{QStringLiteral("تحت پوشش"), 0}, {QStringLiteral("حذف از پوشش"), 1}});
    add(QStringLiteral("وضعیت مددجو :"), m_personActive);
    // Three separate ranges, for admission, deactivation and removal of the case file. They do not
    // depend on the state chosen above: nothing here switches a range on or off with it.
    m_pazireshFrom = datePicker(page, QStringLiteral("PazireshStartDate"));
    m_pazireshTo = datePicker(page, QStringLiteral("PazireshEndDate"));
    m_deactiveFrom = datePicker(page, QStringLiteral("DeActiveStartDate"));
    m_deactiveTo = datePicker(page, QStringLiteral("DeActiveEndDate"));
    m_hazfFrom = datePicker(page, QStringLiteral("HazfStartDate"));
    m_hazfTo = datePicker(page, QStringLiteral("HazfEndDate"));
    add(QStringLiteral("پذیرش از تاریخ :"), m_pazireshFrom);
    add(QStringLiteral("پذیرش  تا تاریخ :"), m_pazireshTo);
    add(QStringLiteral("غیرفعال شدن از تاریخ :"), m_deactiveFrom);
    add(QStringLiteral("غیرفعال شدن  تا تاریخ :"), m_deactiveTo);
    add(QStringLiteral("حذف شدن از تاریخ :"), m_hazfFrom);
    add(QStringLiteral("حذف شدن تا تاریخ :"), m_hazfTo);
    // Sex, marital state and sayyed do not use the listed helper, because CreateTypeList fills the
    // box itself from a type name and gives no rows to pass on.
    m_sex = combo(page, QStringLiteral("SexCombo"));
    TLib::CreateTypeList(m_sex, QStringLiteral("GenderTypeID"));
    add(QStringLiteral("جنسيت :"), m_sex);
    m_married = combo(page, QStringLiteral("MarridCombo"));
    TLib::CreateTypeList(m_married, QStringLiteral("MarriedTypeID"));
    add(QStringLiteral("وضعیت تاهل :"), m_married);
    m_sayyed = combo(page, QStringLiteral("SayyedCombo"));
    TLib::CreateTypeList(m_sayyed, QStringLiteral("SayyedTypeID"));
    add(QStringLiteral("سيادت :"), m_sayyed);
    m_grade = listed(QStringLiteral("GradeCombo"), QStringLiteral("تحصيلات :"), TClient::Rows(TClient::List::Grade));
    m_military =
        listed(QStringLiteral("MilitaryCombo"), QStringLiteral("نظام وظیفه :"), TClient::Rows(TClient::List::Military));
    m_mental = listed(QStringLiteral("MentalCombo"), QStringLiteral("سلامت روانی :"),
                      TClient::Rows(TClient::List::MentalCondition));
    m_physical = listed(QStringLiteral("PhysicalCombo"), QStringLiteral("سلامت جسمی :"),
                        TClient::Rows(TClient::List::PhysicalCondition));
    m_birthFrom = datePicker(page, QStringLiteral("BirthDateStartEdit"));
    m_birthTo = datePicker(page, QStringLiteral("BirthDateEndEdit"));
    // Goes with the two birth dates and is passed on beside them. The dates themselves are not
    // altered here, so leaving the year out of the comparison is up to the query.
    m_ignoreYear = new QCheckBox(QStringLiteral("عدم توجه به سال"), page);
    m_ignoreYear->setObjectName(QStringLiteral("yearCB"));
    add(QStringLiteral("متولد از تاریخ :"), m_birthFrom);
    add(QStringLiteral("متولد تا تاریخ :"), m_birthTo);
    // The caption is empty because the check box shows its own text.
    add(QString(), m_ignoreYear);
    // Uses the same city list as m_city further down, but is not part of the province chain, so a
    // chosen province does not narrow the places of birth.
    m_birthCity =
        listed(QStringLiteral("BirthCityCombo"), QStringLiteral("محل تولد :"), TPrjLib::Rows(TPrjLib::Lookup::City));
    m_job = listed(QStringLiteral("JobCombo"), QStringLiteral("شغل :"), TClient::Rows(TClient::List::Job));
    m_insurance =
        listed(QStringLiteral("InsuranceCombo"), QStringLiteral("بيمه :"), TClient::Rows(TClient::List::Insurance));
    m_secondInsurance = listed(QStringLiteral("SecondaryInsuranceCombo"), QStringLiteral("بيمه تکمیلی :"),
                               TClient::Rows(TClient::List::SecondaryInsurance));
    // The death dates and the cause stay open whatever is chosen here. With خیر picked and a date
    // typed, filter() passes on both.
    m_death = choices(page, QStringLiteral("DeathCombo"), yesNo);
    add(QStringLiteral("فوت شده :"), m_death);
    m_deathFrom = datePicker(page, QStringLiteral("DeathDateStartEdit"));
    m_deathTo = datePicker(page, QStringLiteral("DeathDateEndEdit"));
    add(QStringLiteral("فوت از تاریخ :"), m_deathFrom);
    add(QStringLiteral("فوت تا تاریخ :"), m_deathTo);
    m_deathReason = listed(QStringLiteral("DeathReasonCombo"), QStringLiteral("علت فوت :"),
                           TClient::Rows(TClient::List::DeathReason));
    m_name = lineEdit(page, QStringLiteral("PersonNameEdit"));
    m_family = lineEdit(page, QStringLiteral("PersonFamilyEdit"));
    m_fatherName = lineEdit(page, QStringLiteral("FatherNameEdit"));
    m_comment = lineEdit(page, QStringLiteral("CommentEdit"));
    add(QStringLiteral("نام :"), m_name);
    add(QStringLiteral("نام خانوادگي :"), m_family);
    add(QStringLiteral("نام پدر :"), m_fatherName);
    add(QStringLiteral("توضیحات :"), m_comment);
    m_country =
        listed(QStringLiteral("CountryCombo"), QStringLiteral("ملیت :"), TPrjLib::Rows(TPrjLib::Lookup::Country));
    m_province =
        listed(QStringLiteral("ProvinceCombo"), QStringLiteral("استان :"), TPrjLib::Rows(TPrjLib::Lookup::Province));
    m_city = listed(QStringLiteral("CityCombo"), QStringLiteral("شهر :"), TPrjLib::Rows(TPrjLib::Lookup::City));
    m_area = listed(QStringLiteral("AreaCodeCombo"), QStringLiteral("منطقه :"), TClient::Rows(TClient::List::Area));
    // Has to come after the three boxes are created and filled, since it is given their pointers
    // and works on their lists. Moved higher up, it would receive members that are not set yet.
    PlaceChoices::chainKeepingAreas(m_province, m_city, m_area);
    // The group of the person, stored as groupId; the group of the case file is the separate
    // m_groupTitle box above.
    m_group =
        listed(QStringLiteral("NikokarGroupCombo"), QStringLiteral("گروه :"), TClient::Rows(TClient::List::GroupName));
    m_tag =
        listed(QStringLiteral("NikokarTagCombo"), QStringLiteral("کلید واژه :"), TClient::Rows(TClient::List::TagName));
    // rowCount() is one past the last used row, so an empty row takes the spare height and the
    // fields stay together at the top. With rows 0 to 10 in use it returns 11, and row 11 gets the
    // stretch.
    fields->setRowStretch(fields->rowCount(), 1);

    // Comes last, when the page is complete and each member that filter() reads points to a
    // widget.
    setFilters(page);
}

// Copies the widgets into the filter one by one, with no checks and no criterion dropped for being
// empty. Dates and names go over as the text in the box and list choices as the value behind the
// chosen entry. It changes nothing on the screen, so it can be called at any time after
// construction.
PersonReportFilter TPersonReportForm::filter() const
{
    PersonReportFilter f;
    f.folderState = chosen(m_folderState);
    f.folderTypeId = chosen(m_folderType);
    f.mainPerson = chosen(m_mainPerson);
    f.folderGroupTitleId = chosen(m_groupTitle);
    f.sarparast = chosen(m_sarparast);
    f.familyTypeId = chosen(m_familyType);
    // Carries the 0 or 1 of the cover box, where 1 means removed.
    f.deleted = chosen(m_personActive);
    f.pazireshFrom = m_pazireshFrom->text();
    f.pazireshTo = m_pazireshTo->text();
    f.deactiveFrom = m_deactiveFrom->text();
    f.deactiveTo = m_deactiveTo->text();
    f.hazfFrom = m_hazfFrom->text();
    f.hazfTo = m_hazfTo->text();
    f.sex = chosen(m_sex);
    f.married = chosen(m_married);
    f.sayyed = chosen(m_sayyed);
    f.gradeId = chosen(m_grade);
    f.militaryStateId = chosen(m_military);
    f.mentalConditionId = chosen(m_mental);
    f.physicalConditionId = chosen(m_physical);
    f.birthFrom = m_birthFrom->text();
    f.birthTo = m_birthTo->text();
    // A plain yes or no, unlike the list choices: an unticked box is passed on as false and not as
    // a missing criterion.
    f.ignoreBirthYear = m_ignoreYear->isChecked();
    f.birthCityId = chosen(m_birthCity);
    f.jobId = chosen(m_job);
    f.insuranceId = chosen(m_insurance);
    f.secondaryInsuranceId = chosen(m_secondInsurance);
    f.isDead = chosen(m_death);
    f.deathFrom = m_deathFrom->text();
    f.deathTo = m_deathTo->text();
    f.deathReasonId = chosen(m_deathReason);
    f.name = m_name->text();
    f.family = m_family->text();
    f.fatherName = m_fatherName->text();
    f.description = m_comment->text();
    f.countryId = chosen(m_country);
    f.provinceId = chosen(m_province);
    f.cityId = chosen(m_city);
    f.areaId = chosen(m_area);
    f.groupId = chosen(m_group);
    f.tagId = chosen(m_tag);
    return f;
}

// Reads the widgets anew at each call, so the query follows what is on the screen at that moment
// and no earlier filter is kept.
ListQuery TPersonReportForm::query() const
{
    return FolderReportData::personReport(filter());
}

} // namespace casefiles
