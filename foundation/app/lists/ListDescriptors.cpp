/*
 * Builds the descriptors that shape the one list editor for every reference list it serves. Small
 * helpers take a descriptor by value, change a few fields and hand it back, so an entry reads from
 * the inner plain() call outwards; rarer settings are filled in by hand in a block. The list is
 * built once, on the first call of listDescriptors(), and listDescriptor() finds an entry by form
 * name through a hash of positions in that same list. Editors keep a reference to their entry, so
 * the list must stay unchanged after it is built.
 */
#include "foundation/app/lists/ListDescriptor.h"

#include "foundation/app/lists/FolderTypeKhadamatGroupEditForm.h"
#include "foundation/text/FoundationNamespace.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QHash>
#include <stdexcept>

namespace foundation {

namespace {

using L = TPrjLib::Lookup;
// The largest signed 16-bit number, used as the upper bound of a key.
constexpr qint64 k16 = 32767;
// Constructed at program start and copied by build(), so the descriptors must not be asked for
// from another file's static initialiser, where the order of construction is not fixed.
const QKeySequence kCtrlBackspace(Qt::CTRL | Qt::Key_Backspace);

// The plain list of the reference-list pattern.
ListDescriptor plain(const char *formName, const char *title, const char *table, const char *key,
                     const char *keyCaption, const char *text, int length, const char *textCaption)
{
    // Fields not set here keep the defaults of ListDescriptor, which the other helpers then
    // override. The captions are Persian text in narrow literals, hence fromUtf8: a Latin-1
    // conversion would garble them.
    ListDescriptor d;
    d.formName = QString::fromUtf8(formName);
    d.title = QString::fromUtf8(title);
    d.table = QString::fromUtf8(table);
    d.keyColumn = QString::fromUtf8(key);
    d.keyCaption = QString::fromUtf8(keyCaption);
    d.textColumn = QString::fromUtf8(text);
    d.textLength = length;
    d.textCaption = QString::fromUtf8(textCaption);
    return d;
}

// The creation stamp goes by name because it is spelt in two ways: Area and SecondaryInsurance
// need "CreatInfo", the other stamped lists take the default. The edit stamp is a mere flag.
ListDescriptor stamped(ListDescriptor d, const char *createStamp = "CreateInfo")
{
    d.createStamp = QString::fromUtf8(createStamp);
    d.editStamp = true;
    return d;
}

// Limits keys to 32767. Apply it only to a descriptor that has no other limit to keep, as it
// overwrites keyMax.
ListDescriptor sixteenBit(ListDescriptor d)
{
    d.keyMax = k16;
    return d;
}

// With arabicLetters off, the editor's constructor does not call installKafoYe.
ListDescriptor withoutSwitch(ListDescriptor d)
{
    d.arabicLetters = false;
    return d;
}

// A caption that is not empty is what makes the editor create its search field. The grid's own
// search panel is switched off at the same time, so the user does not get two searches.
ListDescriptor searchBox(ListDescriptor d, const char *caption)
{
    d.searchCaption = QString::fromUtf8(caption);
    d.searchPanel = false;
    return d;
}

// Stamps the descriptor itself, so callers do not wrap it in stamped(). Rows are ordered by their
// text. The boxes run from the widest region to the narrowest, and parentColumn must belong to the
// last one, whose key the editor uses: for City the boxes are country and province, and the column
// is ProvinceId.
ListDescriptor geography(ListDescriptor d, const char *parentColumn, QList<ListParentBox> boxes)
{
    d = stamped(d, d.table == QLatin1String("Area") ? "CreatInfo" : "CreateInfo");
    d.orderBy = d.textColumn;
    d.parentColumn = QString::fromUtf8(parentColumn);
    d.parents = std::move(boxes);
    return d;
}

// These lists share the table Types and are told apart by partName alone, which partCondition()
// turns into a filter. Without it each would show the other's rows. The usedBy entry names the
// column of Folder that refers to this kind of reason.
ListDescriptor reasons(const char *formName, const char *title, const char *partName, const char *textCaption,
                       const char *usedByColumn)
{
    ListDescriptor d = plain(formName, title, "Types", "TypeID", "شماره", "TypeName", 50, textCaption);
    d.keyMax = k16;
    d.partName = QString::fromUtf8(partName);
    d.arabicLetters = false;
    d.usedBy = {{QStringLiteral("Folder"), QString::fromUtf8(usedByColumn)}};
    return d;
}

// The order of the entries does not matter to listDescriptor(), which goes by name. Form names
// must be unique, since a later duplicate would replace the earlier one in its index.
QList<ListDescriptor> build()
{
    QList<ListDescriptor> all;
    all << searchBox(
        plain("RequestTypeForm", "انواع درخواست", "RequestType", "RequestTypeId", "شماره", "Text", 50, "نوع درخواست"),
        "جستجوی درخواست :");
    all << withoutSwitch(sixteenBit(plain("PhysicalConditionForm", "وضعیت جسمی", "PhysicalCondition",
                                          "PhysicalConditionId", "شماره", "PhysicalCondition", 50, "وضعیت جسمی")));
    {
        ListDescriptor d =
            withoutSwitch(sixteenBit(plain("MentalConditionForm", "وضعیت روحی", "MentalCondition", "MentalConditionId",
                                           "شماره", "MentalCondition", 50, "وضعیت روحی")));
        d.autoSetting = false;
        all << d;
    }
    {
        ListDescriptor d = withoutSwitch(searchBox(plain("medicineStateForm", "انواع بیماری", "MedicineState",
                                                         "MedicineStateId", "کد", "Text", 80, "نام بیماری"),
                                                   "جستجوی انواع بیماری :"));
        d.check = ListTextCheck::AllText;
        d.autoSetting = false;
        all << d;
    }
    all << plain("DalileOzviatForm", "دلیل عضویت", "DalileOzviat", "DalileOzviatId", "شماره", "Text", 50, "دلیل عضویت");
    all << plain("ZamaneMorajeeForm", "زمان مراجعه", "ZamaneMorajee", "ZamaneMorajeeId", "شماره", "ZamaneMorajeeName",
                 50, "زمان مراجعه");
    all << plain("FolderGroupTitleForm", "گروه پرونده", "FolderGroupTitle", "FolderGroupTitleId", "شماره",
                 "FolderGroupTitleName", 50, "گروه پرونده");
    all << plain("FamilyTypeForm", "نقش در خانواده", "FamilyType", "FamilyTypeId", "شماره", "FamilyTypeName", 50,
                 "نقش در خانواده");
    all << plain("NesbatForm", "لیست نسبتها", "Relation", "RelationId", "شماره", "Text", 10, "نسبت");
    {
        ListDescriptor d = plain("DaramadTypeForm", "نوع درآمد", "DaramadType", "DaramadTypeId", "شماره",
                                 "DaramadTypeName", 50, "نوع درآمد");
        // Without a check the editor does not register the text field with its field checks at
        // all.
        d.check = ListTextCheck::None;
        d.cancelKey = kCtrlBackspace;
        all << d;
    }
    all << stamped(plain("BaseGradeForm", "مقاطع تحصیلی", "Grade", "GradeId", "شماره", "Grade", 50, "مقطع"));
    all << stamped(sixteenBit(
        plain("BaseHomestateForm", "وضعیت منزل", "HomeState", "HomeStateId", "کد", "HomeState", 50, "وضعیت منزل")));
    all << stamped(
        plain("BaseInsuranceForm", "لیست بیمههای پایه", "Insurance", "InsuranceId", "کد", "Insurance", 50, "بیمه"));
    all << stamped(plain("BaseJobForm", "لیست مشاغل", "Job", "JobId", "کد", "Job", 50, "شغل"));
    all << stamped(plain("SecondInsuranceListForm", "لیست بیمههای تکمیلی", "SecondaryInsurance", "SecondaryInsuranceId",
                         "کد", "SecondaryInsurance", 50, "بیمه تکمیلی"),
                   "CreatInfo");
    all << stamped(plain("DeathReasonListForm", "لیست دلایل فوت", "DeathReason", "DeathReasonId", "کد", "DeathReason",
                         50, "علت فوت"));
    {
        ListDescriptor d =
            stamped(plain("CountryListForm", "لیست کشورها", "Country", "CountryId", "کد", "Country", 50, "کشور"));
        d.orderBy = d.textColumn;
        d.protectedKeys = {1}; // case files and persons default to it
        all << d;
    }
    // The last value of a parent box is the key chosen when the editor opens, so provinces start
    // with country 1.
    all << geography(
        sixteenBit(plain("ProvinceListForm", "لیست استانها", "Province", "ProvinceID", "کد", "Province", 50, "استان")),
        "CountryId", {{QStringLiteral("انتخاب کشور :"), L::Country, 1}});
    // Country 1 is chosen on opening and the province box is filled for it. The 0 means no
    // province is preselected.
    all << geography(plain("CityListForm", "لیست شهرها", "City", "CityId", "کد", "City", 50, "شهر"), "ProvinceId",
                     {{QStringLiteral("کشور :"), L::Country, 1}, {QStringLiteral("استان :"), L::Province, 0}});
    {
        ListDescriptor d =
            geography(plain("BaseAreaForm", "مناطق", "Area", "AreaId", "شماره", "Area", 100, "منطقه"), "CityId",
                      {{QStringLiteral("کشور :"), L::Country, 0},
                       {QStringLiteral("استان :"), L::Province, 0},
                       {QStringLiteral("شهر :"), L::City, 0}});
        d.check = ListTextCheck::AllText;
        d.errorSubject = QStringLiteral("شماره منطقه ");
        all << d;
    }

    all << reasons("HazfReasonForm", "دلایل حذف پرونده", "DeleteReasonId", "دلایل حذف", "HazfReasonId");
    {
        ListDescriptor d = reasons("DeactiveReasonForm", "دلایل غیرفعالسازی", "DeactivateReasonId", "دلایل غیرفعالسازی",
                                   "DeactiveReasonId");
        d.protectedKeys = {4}; // recorded by every case-file deletion
        all << d;
    }

    // Both lists differ only in names and captions. std::tuple deduces const char * for each
    // literal whatever its length, which gives both entries the one type a braced list needs.
    for (auto [form, title, table, key, text, caption] :
         {std::tuple{"TagListForm", "کلید واژه ها", "Tag", "TagId", "TagName", "کلیدواژه"},
          std::tuple{"PropertyListForm", "ویژگی ها", "Property", "PropertyId", "PropertyName", "ویژگی"}}) {
        ListDescriptor d = plain(form, title, table, key, "شماره", text, 100, caption);
        d.check = ListTextCheck::None;
        d.searchPanel = false;
        d.cancelKey = kCtrlBackspace;
        all << d;
    }
    {
        ListDescriptor d = stamped(plain("KhadamatgroupListForm", "لیست گروه خدمات", "KhadamatGroup", "KhadamatGroupID",
                                         "کد", "KhadamatGroup", 50, "گروه خدمات"));
        d.check = ListTextCheck::AllText;
        d.searchPanel = false;
        d.cancelKey = kCtrlBackspace;
        d.returnKey = QKeySequence(Qt::SHIFT | Qt::Key_Escape);
        // The 1 is the value for a new row, so a new group starts with the box ticked.
        d.checkColumns = {{QStringLiteral("Active"), QStringLiteral("فعال"), 1}};
        // The log texts stand in the order add, edit, delete.
        d.log = {QStringLiteral("ثبت گروه خدمات"), QStringLiteral("ویرایش گروه خدمات"),
                 QStringLiteral("حذف گروه خدمات")};
        all << d;
    }
    {
        ListDescriptor d = stamped(plain("FolderTypeListForm", "انواع پرونده", "FolderType", "FolderTypeId", "کد",
                                         "FolderType", 50, "نوع پرونده"));
        // The key limit here is 255, the largest value of an unsigned byte.
        d.keyMax = 255;
        d.searchPanel = false;
        d.cancelKey = kCtrlBackspace;
        // The editor runs this only while browsing and with a row in the grid, and passes that
        // row's key. The dialog lives on the stack and is gone once the lambda returns, so nothing
        // may keep a pointer to it.
        d.extraActions = {{QStringLiteral("aFolderTypeKhadamat"), QStringLiteral("تعریف خدمات پرونده"),
                           [](QWidget *editor, const QVariant &key) {
                               TFolderTypeKhadamatGroupEditForm form({key.toLongLong()}, editor);
                               TLib::ShowDialog(&form);
                           }}};
        all << d;
    }
    return all;
}

} // namespace

// The name is left as a placeholder: whoever uses the condition must bind partName when it is not
// empty, and bind nothing when the condition is empty.
QString ListDescriptor::partCondition() const
{
    return partName.isEmpty() ? QString() : QStringLiteral("PartName = ?");
}

// The static local is initialised once, even with several threads calling, and its entries stay at
// the same address until the program ends.
const QList<ListDescriptor> &listDescriptors()
{
    static const QList<ListDescriptor> all = build();
    return all;
}

// An unknown name throws instead of giving an empty descriptor. The list forms call this while
// being constructed, so a missing entry shows up when the form is opened, not when it is compiled.
const ListDescriptor &listDescriptor(const QString &formName)
{
    static const QHash<QString, int> index = [] {
        QHash<QString, int> h;
        for (int i = 0; i < listDescriptors().size(); ++i)
            h.insert(listDescriptors().at(i).formName, i);
        return h;
    }();
    const auto it = index.constFind(formName);
    if (it == index.constEnd())
        throw std::out_of_range("no list editor of that form name");
    return listDescriptors().at(*it);
}

} // namespace foundation
