/*
 * Sets up the case-file report: its grid and print columns, its filter page and the query made
 * from them. Besides plain fields, the page has three panels for tags, groups and properties,
 * where a chooser and a second field turn into chips that collect several conditions. When the
 * base class runs the report it calls query(), which has filter() copy the fields and chips into a
 * FolderReportFilter and passes that to FolderReportData. The choosers in the panels do not filter
 * by themselves; only entries already added as chips count. Two card printing actions join the
 * print menu of the base class.
 */
#include "casefiles/reports/FolderReportForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/kit/PlaceChoices.h"
#include "casefiles/kit/ReportFilterKit.h"
#include "casefiles/reports/FilterChips.h"
#include "foundation/app/lists/GroupData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

using namespace ReportFilterKit;
using ListMatch = ReportConditions::ListMatch;

namespace {

// Shown when a chip list refuses an entry whose name it already holds.
const QString kListed = QStringLiteral("این گزینه قبلا اضافه شده است");

// Each pair is a field name and its heading, in the order they are handed on. FolderId has to stay
// in the rows: it is the key field, and opening a case file reads it by that name.
QList<GridColumn> reportColumns()
{
    const QList<std::pair<const char *, const char *>> cols{{"FolderId", "ش پرونده"},
                                                            {"Name", "نام"},
                                                            {"Family", "نام خانوادگی"},
                                                            {"PazireshDate", "تاریخ پذیرش"},
                                                            {"MainPersonId", "ش شخص"},
                                                            {"MainPersonFatherName", "نام پدر"},
                                                            {"MainPersonIdCertNo", "ش شناسنامه"},
                                                            {"MainPersonNatCode", "کد ملی"},
                                                            {"MainPersonSex", "مذکر"},
                                                            {"MainPersonMarried", "متاهل"},
                                                            {"MainPersonSayyed", "سید"},
                                                            {"MainPersonSarparast", "سرپرست"},
                                                            {"MainPersonBirthDate", "تاریخ تولد"},
                                                            {"FolderMobile", "تلفن همراه پرونده"},
                                                            {"FolderType", "نوع پرونده"},
                                                            {"ActiveNumberNo", "تعداد مددجوی فعال"},
                                                            {"SayyedStr", "سیادت"},
                                                            {"MostamribegirStr", "مستمری بگیر"},
                                                            {"ActiveStr", "وضعیت"},
                                                            {"HazfStr", "حذف"},
                                                            {"HomeState", "وضعیت منزل"},
                                                            {"Sarparast", "سرپرست"},
                                                            {"SarparastNatCode", "کدملی سرپرست"},
                                                            {"FinancialSituation", "وضعیت مالی"},
                                                            {"BoysNo", "تعداد پسر"},
                                                            {"GirlsNo", "تعداد دختر"},
                                                            {"RentAmount", "مبلغ اجاره"},
                                                            {"Cell", "موبایل سرپرست"},
                                                            {"HomeTel", "تلفن منزل"},
                                                            {"PostalCode", "کد پستی"},
                                                            {"HomeAddress", "آدرس منزل"},
                                                            {"Area", "منطقه"},
                                                            {"City", "شهر"},
                                                            {"Province", "استان"},
                                                            {"Country", "کشور"},
                                                            {"Description", "شرح"},
                                                            {"DeactiveDate", "تاریخ غیر فعالسازی"},
                                                            {"DeactiveReason", "دلیل غیرفعال شدن"},
                                                            {"HazfNo", "ش حذفی"},
                                                            {"HazfDate", "تاریخ حذف"},
                                                            {"HazfReason", "دلیل حذف"},
                                                            {"PrintDate", "تاریخ چاپ"},
                                                            {"PrintNumber", "تعداد چاپ"},
                                                            {"AutoInactivateStr", "غیرفعالسازی اتوماتیک"},
                                                            {"AutoInactivateDate", "تاریخ غیرفعالسازی اتوماتیک"},
                                                            {"BankSheba", "شماره شبا"}};
    return countedColumns(cols);
}

// The printed list uses a small part of the grid's fields. Printing works on the grid's model, so
// a field added here should be one that reportColumns() also has.
QList<rpt::ListColumn> printColumns()
{
    return {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 18, {}},
            {QStringLiteral("Name"), QStringLiteral("نام"), 28, {}},
            {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 36, {}},
            {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش"), 22, {}},
            {QStringLiteral("MainPersonNatCode"), QStringLiteral("کد ملی"), 25, {}},
            {QStringLiteral("FolderType"), QStringLiteral("نوع پرونده"), 30, {}},
            {QStringLiteral("ActiveNumberNo"), QStringLiteral("تعداد مددجوی فعال"), 26, {}},
            {QStringLiteral("ActiveStr"), QStringLiteral("وضعیت"), 16, {}},
            {QStringLiteral("FolderMobile"), QStringLiteral("تلفن همراه پرونده"), 28, {}},
            {QStringLiteral("HomeAddress"), QStringLiteral("آدرس منزل"), 44, {}}};
}

// A free function, because its result is an argument of the base constructor and is needed before
// any member of TFolderReportForm exists.
CaseReportForm::Setup folderSetup()
{
    CaseReportForm::Setup s;
    s.formName = screens::FolderReport.name();
    s.caption = QStringLiteral("گزارش از پرونده ها");
    s.title = QStringLiteral("گزارش از پروندهها");
    s.filterCaption = QStringLiteral("فیلتر پرونده");
    s.columns = reportColumns();
    // The key field and smsObject belong together: the keys sent with a message request are
    // FolderId values, so the object is "Folder".
    s.keyField = QStringLiteral("FolderId");
    // The starting order uses a field that is not among the grid's columns, so it has to come with
    // the query's rows.
    s.defaultSort = QStringLiteral("FolderTypeId");
    s.smsObject = QStringLiteral("Folder");
    s.showFolderName = QStringLiteral("aShowfolder");
    s.exportName = QStringLiteral("aExport");
    s.print = {QStringLiteral("FolderReport.fr3"), QStringLiteral("لیست پروندههای تحت پوشش "), printColumns()};
    return s;
}

QPushButton *smallButton(QAction *action, QWidget *parent)
{
    QPushButton *b = TLib::actionButton(action, parent);
    b->setAutoDefault(false);
    return b;
}

// The ids of the chips that must (or must not) match.
QList<qint64> chipIds(const FilterChips *chips, bool must)
{
    // Keeps the order in which the chips were added. With tags 3 and 9 marked must and 5 must not,
    // `true` gives 3, 9 and `false` gives 5.
    QList<qint64> ids;
    for (const FilterChips::Entry &e : chips->entries())
        if (e.must == must)
            ids << e.id;
    return ids;
}

} // namespace

TFolderReportForm::TFolderReportForm(QWidget *parent) : CaseReportForm(folderSetup(), parent)
{
    // The base constructor has finished by now, so the scroll area that receives the page exists.
    setFilters(buildFilters());

    QAction *cards = TLib::addScreenAction(this, QStringLiteral("aCartPrint"), QStringLiteral("چاپ کارت"), {},
                                           [this] { aCartPrintExecute(); });
    QAction *cardsEdit =
        TLib::addScreenAction(this, QStringLiteral("aCartPrintEdit"), QStringLiteral("ویرایش چاپ کارت"), {},
                              [this] { aCartPrintEditExecute(); });
    // Added after the base class's two list actions, so the card actions follow them in the menu.
    // showTab() does not switch them.
    addPrintAction(cards);
    addPrintAction(cardsEdit);
}

// Creates the widgets behind the member pointers. filter() reads those pointers without a null
// check, so a field used there must be created here or in one of the three panels.
QWidget *TFolderReportForm::buildFilters()
{
    auto *page = new QWidget;
    auto *fields = new QGridLayout;
    const int columns = 3;
    m_state = choices(page, QStringLiteral("ComActive"),
                      {{QStringLiteral("فعال"), FolderState::Active},
                       {QStringLiteral("غیرفعال"), FolderState::Inactive},
                       {QStringLiteral("حذفی"), FolderState::Deleted}});
    addField(fields, columns, QStringLiteral("وضعیت پرونده :"), m_state);
    m_pazireshFrom = datePicker(page, QStringLiteral("PazireshStartDate"));
    m_pazireshTo = datePicker(page, QStringLiteral("PazireshEndDate"));
    m_deactiveFrom = datePicker(page, QStringLiteral("DeActiveStartDate"));
    m_deactiveTo = datePicker(page, QStringLiteral("DeActiveEndDate"));
    m_hazfFrom = datePicker(page, QStringLiteral("HazfStartDate"));
    m_hazfTo = datePicker(page, QStringLiteral("HazfEndDate"));
    m_activeFrom = lineEdit(page, QStringLiteral("ActiveNoStartEdit"));
    m_activeTo = lineEdit(page, QStringLiteral("ActiveNoEndEdit"));
    // Live formatting holds both member counts to digits. filter() still passes them on as text,
    // and an untouched box gives an empty string.
    for (QLineEdit *e : {m_activeFrom, m_activeTo})
        TLib::attachFormatter(e, TLib::LiveFormat::NumberDigitsOnly);
    m_name = lineEdit(page, QStringLiteral("NameEdit"));
    m_family = lineEdit(page, QStringLiteral("FamilyEdit"));
    addField(fields, columns, QStringLiteral("پذیرش از تاریخ :"), m_pazireshFrom);
    addField(fields, columns, QStringLiteral("پذیرش  تا تاریخ :"), m_pazireshTo);
    addField(fields, columns, QStringLiteral("غیرفعال شدن از تاریخ :"), m_deactiveFrom);
    addField(fields, columns, QStringLiteral("غیرفعال شدن  تا تاریخ :"), m_deactiveTo);
    addField(fields, columns, QStringLiteral("حذف شدن از تاریخ :"), m_hazfFrom);
    addField(fields, columns, QStringLiteral("حذف شدن تا تاریخ :"), m_hazfTo);
    addField(fields, columns, QStringLiteral("تعداد اعضای\nفعال پرونده:"), m_activeFrom);
    addField(fields, columns, QStringLiteral("تا"), m_activeTo);
    addField(fields, columns, QStringLiteral("نام :"), m_name);
    addField(fields, columns, QStringLiteral("نام خانوادگي  :"), m_family);

    m_folderType = combo(page, QStringLiteral("FolderType"));
    TPrjLib::CreateFolderTypeCombo(m_folderType);
    m_groupTitle = combo(page, QStringLiteral("FolderGroupTitleCombo"));
    TClient::CreateFolderGroupTitleCombo(m_groupTitle);
    m_dalil = combo(page, QStringLiteral("DalileOzviateCombo"));
    TClient::CreateDalileOzviatCombo(m_dalil);
    m_zaman = combo(page, QStringLiteral("ZamanMorajeeCombo"));
    TClient::CreateZamaneMorajeeCombo(m_zaman);
    m_money = combo(page, QStringLiteral("MonyStateCombo"));
    TPrjLib::CreateFinancialSituationCombo(m_money);
    m_insurance = combo(page, QStringLiteral("InsuranceCombo"));
    TClient::CreateInsuranceCombo(m_insurance);
    m_homeState = combo(page, QStringLiteral("HomeState"));
    TPrjLib::CreateHomeStateCombo(m_homeState);
    m_province = combo(page, QStringLiteral("Province"));
    TPrjLib::CreateProvinceCombo(m_province, QString());
    m_city = combo(page, QStringLiteral("City"));
    m_area = combo(page, QStringLiteral("AreaCodeCombo"));
    // "No" carries the code 0, which is still a valid choice. Leaving the box unset is a third
    // state, so test the QVariant for validity and not for zero.
    m_sayyed = choices(page, QStringLiteral("SayyedCombo"), {{QStringLiteral("بلی"), 1}, {QStringLiteral("خیر"), 0}});
    // City and area are not filled in this method; this call links them to the province. All three
    // combos must exist by then.
    PlaceChoices::chainKeepingAreas(m_province, m_city, m_area);
    // The order of the addField() calls decides where a field appears, not the order of creation:
    // m_sayyed is created last but stands before the province.
    addField(fields, columns, QStringLiteral("نوع پرونده :"), m_folderType);
    addField(fields, columns, QStringLiteral("گروه پرونده :"), m_groupTitle);
    addField(fields, columns, QStringLiteral("دلیل عضویت :"), m_dalil);
    addField(fields, columns, QStringLiteral("زمان مراجعه :"), m_zaman);
    addField(fields, columns, QStringLiteral("وضعیت مالی :"), m_money);
    addField(fields, columns, QStringLiteral("بيمه :"), m_insurance);
    addField(fields, columns, QStringLiteral("وضعیت منزل :"), m_homeState);
    addField(fields, columns, QStringLiteral("سیادت :"), m_sayyed);
    addField(fields, columns, QStringLiteral("استان :"), m_province);
    addField(fields, columns, QStringLiteral("شهر :"), m_city);
    addField(fields, columns, QStringLiteral("منطقه :"), m_area);

    // The three panels share the width equally, and the row as a whole takes the height the plain
    // fields leave over.
    auto *lists = new QHBoxLayout;
    lists->addWidget(tagPanel(), 1);
    lists->addWidget(groupPanel(), 1);
    lists->addWidget(propertyPanel(), 1);
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(fields);
    layout->addLayout(lists, 1);
    return page;
}

// Assembles one panel from parts its callers created without a parent. Installing the layouts on
// the box makes it their owner, so they are deleted with the page.
QWidget *TFolderReportForm::listPanel(const ListPanel &p)
{
    auto *box = new QGroupBox(p.title);
    auto *grid = new QGridLayout;
    addField(grid, 1, p.chooserCaption, p.chooser);
    addField(grid, 1, p.secondCaption, p.second);
    auto *buttons = new QHBoxLayout;
    // The actions belong to the form, while their buttons belong to the box. Each caller decides
    // how many there are: two for tags and properties, three for groups.
    for (const auto &[name, caption, handler] : p.actions)
        buttons->addWidget(smallButton(TLib::addScreenAction(this, name, caption, {}, handler), box));
    buttons->addStretch();
    // The property panel passes a null switch, so the check is needed.
    if (p.orAnd)
        buttons->addWidget(p.orAnd);
    // The signal carries the chip's name, which is what remove() expects, so a double-click drops
    // the chip without a handler in this form.
    connect(p.chips, &FilterChips::chipDoubleClicked, p.chips, &FilterChips::remove);
    auto *layout = new QVBoxLayout(box);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->addWidget(p.chips, 1);
    return box;
}

QWidget *TFolderReportForm::tagPanel()
{
    m_tag = combo(nullptr, QStringLiteral("TagCombo"));
    TClient::CreateTagCombo(m_tag);
    m_tagType = choices(nullptr, QStringLiteral("TagTypeCombo"),
                        {{QStringLiteral("وجود"), 1}, {QStringLiteral("عدم وجود"), 0}});
    // A state is chosen from the start so that adding a tag needs only the tag itself.
    // aAddTagExecute() reads the code 1 as must and 0 as must not.
    m_tagType->setCurrentIndex(0);
    keepChoice(m_tagType);
    m_tagSwitch = orAndSwitch(nullptr, QStringLiteral("TagSwitch"));
    m_tagChips = new FilterChips;
    return listPanel({QStringLiteral("فیلتر کلیدواژه"),
                      QStringLiteral("کلید واژه :"),
                      m_tag,
                      QStringLiteral("وضعیت :"),
                      m_tagType,
                      {{QStringLiteral("aAddTag"), QStringLiteral("اضافه"), [this] { aAddTagExecute(); }},
                       {QStringLiteral("aRemoveTag"), QStringLiteral("حذف"), [this] { aRemoveTagExecute(); }}},
                      m_tagSwitch,
                      m_tagChips});
}

QWidget *TFolderReportForm::groupPanel()
{
    m_group = combo(nullptr, QStringLiteral("GroupCombo"));
    // The report marks each level below the top with "|-" (the group editors with "|").
    QList<LookupItem> groups;
    // The id stands in front of the name: group 7 at depth 2 named X reads "7: |-|-X". The item's
    // value is the bare id, which is what chosen() and findData() work with.
    for (const GroupData::Node &n : GroupData::treeOrder(SQLConn()))
        groups.append(
            {n.id, QString::number(n.id) + QStringLiteral(": ") + QStringLiteral("|-").repeated(n.depth) + n.name});
    TPrjLib::Fill(m_group, groups);
    m_groupType = choices(nullptr, QStringLiteral("GroupTypeCombo"),
                          {{QStringLiteral("عضویت"), 1}, {QStringLiteral("عدم عضویت"), 0}});
    // As with the tags, membership is preset, so picking a group is enough to add it.
    m_groupType->setCurrentIndex(0);
    keepChoice(m_groupType);
    m_groupSwitch = orAndSwitch(nullptr, QStringLiteral("GroupSwitch"));
    m_groupChips = new FilterChips;
    return listPanel({QStringLiteral("فیلتر گروه"),
                      QStringLiteral("گروه :"),
                      m_group,
                      QStringLiteral("وضعیت :"),
                      m_groupType,
                      {{QStringLiteral("aAddGroup"), QStringLiteral("اضافه"), [this] { aAddGroupExecute(); }},
                       {QStringLiteral("aRemoveGroup"), QStringLiteral("حذف"), [this] { aRemoveGroupExecute(); }},
                       {QStringLiteral("aSearchGroup"), QStringLiteral("؟"), [this] { aSearchGroupExecute(); }}},
                      m_groupSwitch,
                      m_groupChips});
}

// Differs from the other two panels: the second field is free text instead of a must or must-not
// choice, and there is no or/and switch, since property entries are added as must.
QWidget *TFolderReportForm::propertyPanel()
{
    m_property = combo(nullptr, QStringLiteral("PropertyCombo"));
    TClient::CreatePropertyCombo(m_property);
    m_value = lineEdit(nullptr, QStringLiteral("ValueEdit"));
    m_propertyChips = new FilterChips;
    return listPanel(
        {QStringLiteral("فیلتر ویژگی"),
         QStringLiteral("ویژگی :"),
         m_property,
         QStringLiteral("مقدار :"),
         m_value,
         {{QStringLiteral("aAddProperty"), QStringLiteral("اضافه"), [this] { aAddPropertyExecute(); }},
          {QStringLiteral("aRemoveProperty"), QStringLiteral("حذف"), [this] { aRemovePropertyExecute(); }}},
         nullptr,
         m_propertyChips});
}

void TFolderReportForm::aAddTagExecute()
{
    const QVariant id = chosen(m_tag);
    if (!id.isValid())
        return;
    // The name is built from the id alone, so tag 12 becomes "Tag12" whether it must match or not.
    // One tag therefore cannot be listed both ways; to change its state, remove it and add it
    // again.
    const QString name = QStringLiteral("Tag") + id.toString();
    const bool must = chosen(m_tagType).toInt() != 0;
    // On a duplicate the method returns before the reset, so the refused tag stays selected and
    // can be removed right away.
    if (!m_tagChips->add(name, m_tag->currentText(), {id.toLongLong(), must, {}})) {
        TLib::Message(kListed, IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    // Clearing the choice and returning the focus makes the box ready for the next tag. The state
    // box keeps its setting.
    m_tag->setCurrentIndex(-1);
    m_tag->setFocus();
}

void TFolderReportForm::aRemoveTagExecute()
{
    // Needs the same name pattern as aAddTagExecute(). A tag that is not listed is ignored by
    // remove(), and the choice is cleared in either case.
    if (const QVariant id = chosen(m_tag); id.isValid())
        m_tagChips->remove(QStringLiteral("Tag") + id.toString());
    m_tag->setCurrentIndex(-1);
}

// Builds the path from the topmost ancestor down to the group. If group 9 "C" lies under 4 "B",
// which lies under 1 "A", the walk prepends "B ->" and then "A ->", and the join gives "A -> B ->
// C". The tree is read again on each call, not taken from the combo.
QString TFolderReportForm::groupChipText(qint64 groupId) const
{
    const QList<GroupData::Node> tree = GroupData::treeOrder(SQLConn());
    QHash<qint64, GroupData::Node> byId;
    for (const GroupData::Node &n : tree)
        byId.insert(n.id, n);
    QStringList ancestors;
    // The walk goes upwards, hence prepend() to put the top first. It ends at parent 0 or at a
    // parent that is not in the tree.
    for (qint64 parent = byId.value(groupId).parentId; parent != 0 && byId.contains(parent);
         parent = byId.value(parent).parentId)
        ancestors.prepend(byId.value(parent).name + QStringLiteral(" ->"));
    return (ancestors + QStringList{byId.value(groupId).name}).join(QLatin1Char(' '));
}

void TFolderReportForm::aAddGroupExecute()
{
    const QVariant id = chosen(m_group);
    if (!id.isValid())
        return;
    const QString name = QStringLiteral("Group") + id.toString();
    const bool must = chosen(m_groupType).toInt() != 0;
    // The chip shows the full path because the combo's own text carries the id and level marks,
    // which say little once the entry stands outside the tree. As with tags, a group is listed
    // once, whatever its state.
    if (!m_groupChips->add(name, groupChipText(id.toLongLong()), {id.toLongLong(), must, {}})) {
        TLib::Message(kListed, IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    m_group->setCurrentIndex(-1);
    m_group->setFocus();
}

void TFolderReportForm::aRemoveGroupExecute()
{
    // The prefix must stay the same as in aAddGroupExecute(), or the chip will not be found.
    if (const QVariant id = chosen(m_group); id.isValid())
        m_groupChips->remove(QStringLiteral("Group") + id.toString());
    m_group->setCurrentIndex(-1);
}

void TFolderReportForm::aAddPropertyExecute()
{
    const QVariant id = chosen(m_property);
    // Both parts are required. Only an empty value is turned away; the text is not trimmed, so a
    // single space counts as a value.
    if (!id.isValid() || m_value->text().isEmpty())
        return;
    const QString name = QStringLiteral("Property") + id.toString();
    // The name leaves out the value, so a property can be listed with one value at a time.
    // Property 3 "X" with value 5 becomes "Property3" showing "X=5"; adding 3 with value 6 is
    // refused until that chip is removed.
    if (!m_propertyChips->add(name, m_property->currentText() + QStringLiteral("=") + m_value->text(),
                              {id.toLongLong(), true, m_value->text()})) {
        TLib::Message(kListed, IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    m_property->setCurrentIndex(-1);
    m_value->clear();
    m_property->setFocus();
}

void TFolderReportForm::aRemovePropertyExecute()
{
    // Only the chosen property matters here. The value box is neither compared nor cleared.
    if (const QVariant id = chosen(m_property); id.isValid())
        m_propertyChips->remove(QStringLiteral("Property") + id.toString());
    m_property->setCurrentIndex(-1);
}

void TFolderReportForm::aSearchGroupExecute()
{
    // The chosen group becomes the list's choice, ready for "اضافه".
    const std::optional<GroupSearchResult> found = TLib::ShowDialog(screens::GroupSearch, GroupSearchInput{});
    // Without a result, or with an id of 0 or less, the present choice stays. An id the combo does
    // not hold makes findData() return -1, which clears the choice.
    if (found && found->GroupSearchGroupId > 0)
        m_group->setCurrentIndex(m_group->findData(found->GroupSearchGroupId));
}

// Copies the page as it stands, without checking it. An unset combo gives an invalid QVariant and
// an unused text or date box an empty string, so those two forms mean that no such condition was
// entered.
FolderReportFilter TFolderReportForm::filter() const
{
    FolderReportFilter f;
    f.state = chosen(m_state);
    f.pazireshFrom = m_pazireshFrom->text();
    f.pazireshTo = m_pazireshTo->text();
    f.deactiveFrom = m_deactiveFrom->text();
    f.deactiveTo = m_deactiveTo->text();
    f.hazfFrom = m_hazfFrom->text();
    f.hazfTo = m_hazfTo->text();
    f.activeFrom = m_activeFrom->text();
    f.activeTo = m_activeTo->text();
    f.name = m_name->text();
    f.family = m_family->text();
    f.folderTypeId = chosen(m_folderType);
    f.folderGroupTitleId = chosen(m_groupTitle);
    f.dalileOzviatId = chosen(m_dalil);
    f.zamaneMorajeeId = chosen(m_zaman);
    f.financialSituationId = chosen(m_money);
    f.insuranceId = chosen(m_insurance);
    f.homeStateId = chosen(m_homeState);
    f.provinceId = chosen(m_province);
    f.cityId = chosen(m_city);
    f.areaId = chosen(m_area);
    f.sayyed = chosen(m_sayyed);
    // Each chip list is split in two by its must flag, so an id lands in exactly one of the two
    // lists.
    f.tags = chipIds(m_tagChips, true);
    f.notTags = chipIds(m_tagChips, false);
    // A checked switch means Any and an unchecked one All. The group switch below is read the same
    // way, independently of this one.
    f.tagMatch = m_tagSwitch->isChecked() ? ListMatch::Any : ListMatch::All;
    f.groups = chipIds(m_groupChips, true);
    f.notGroups = chipIds(m_groupChips, false);
    f.groupMatch = m_groupSwitch->isChecked() ? ListMatch::Any : ListMatch::All;
    // No split is needed here, because properties are added with must set to true. The typed value
    // travels with the id.
    for (const FilterChips::Entry &e : m_propertyChips->entries())
        f.properties.append({e.id, e.value});
    return f;
}

// Called by the base class each time the report is run, so filter edits take effect at the next
// run and not before.
ListQuery TFolderReportForm::query() const
{
    return FolderReportData::folderReport(filter());
}

void TFolderReportForm::aCartPrintExecute()
{
    // Takes the rows from the grid like the list print, so the cards match the last run of the
    // report.
    CaseReportPrint::printCards(this, Grid()->model());
}

void TFolderReportForm::aCartPrintEditExecute()
{
    // Needs no rows, so the card design can be opened before the report has been run.
    CaseReportPrint::designCards(this);
}

} // namespace casefiles
