/*
 * Holds the rows of the main menu as constant data and answers questions about them. Callers walk
 * kEntries in menu order through mainMenuEntries(); one further row, kLogMenu, is handed out on
 * its own by logMenuEntry(). installMenuOpeners() turns both into a map from form to actions,
 * MenuPresets checks contributed openings against the table, and emptyListText() searches it to
 * tell a user where an empty choice list is filled. The last two look a row up by its action name,
 * since a form can stand in several rows: ShopKalaForm is opened by aArzaghKala, aShopKala and
 * aJahiziehKala.
 */
#include "foundation/app/main/MainMenuTable.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace {

// Menu paths and captions are the system's own texts; keep them letter for letter.
const MainMenuEntry kEntries[] = {
    {"پروندهها > اطلاعات پایه", "انواع پرونده ها", "aSickState", "FolderTypeListForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "حاميان", "aKheirieh", "KheiriehForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "دلیل عضویت", "aDalileOzviat", "DalileOzviatForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "زمان مراجعه", "aZamaneMorajee", "ZamaneMorajeeForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "گروه پرونده", "aFolderGroupTitle", "FolderGroupTitleForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "نقش در خانواده", "aFamilyType", "FamilyTypeForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "علت حذف شدن", "aHazfReason", "HazfReasonForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "علت غیرفعال شدن", "aDeactiveReason", "DeactiveReasonForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "کلید واژه ها", "aTagList", "TagListForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "گروه ها", "aGroupList", "GroupListForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "ویژگی ها", "aPropertyList", "PropertyListForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "وضعیت های خانواده", "aInFamilyState", "InFamilyStateForm", MenuOpen::Dialog, 0},
    {"پروندهها > اطلاعات پایه", "انواع درآمد", "aDaramadType", "DaramadTypeForm", MenuOpen::Dialog, 0},
    {"پروندهها", "ليست پروندهها", "aFolderList", "FolderListForm", MenuOpen::Tab, 0},
    {"پروندهها", "تشكيل پرونده", "aFolderEdit", "FolderNewForm", MenuOpen::Dialog, 0},
    {"پروندهها", "پرونده خانواده", "aClientFolder", "ClientFolderForm", MenuOpen::Dialog, 0},
    {"پروندهها", "گزارش از پرونده", "aFolderReport", "FolderReportForm", MenuOpen::Tab, 0},
    {"پروندهها", "گزارش از مددجویان", "aPersonReport", "PersonReportForm", MenuOpen::Tab, 0},
    {"پروندهها", "گزارش از حامیان دیگر", "aKheiriehHelpReport", "KheiriehHelpReportForm", MenuOpen::Tab, 0},
    {"پروندهها", "جستجوی پرونده", "aFolderSearch", "FolderSearchForm", MenuOpen::Tab, 0},
    {"پروندهها", "جستجوي مددجویان", "aSearch", "PersonSearchForm", MenuOpen::Tab, 0},
    {"درخواست", "انواع درخواست", "aRequestType", "RequestTypeForm", MenuOpen::Dialog, 0},
    {"درخواست", "لیست درخواستها", "RequestList", "RequestListForm", MenuOpen::Tab, 0},
    {"درخواست", "بررسي درخواست", "ARequestBarresiList", "RequestBarresiListForm", MenuOpen::Tab, 0},
    {"درخواست", "پردازش درخواست", "MadadkaryRequest", "RequestPardazeshListForm", MenuOpen::Tab, 0},
    {"درخواست", "تصميم گيري", "ManagerRequest", "RequestTasmimListForm", MenuOpen::Tab, 0},
    {"درخواست", "گزارش درخواست ها", "aRequestReport", "RequestReportForm", MenuOpen::Tab, 0},
    {"مشاوره", "لیست مشاورها", "aMoshaverList", "MoshaverListForm", MenuOpen::Tab, 0},
    {"مشاوره", "لیست مشاورهها", "CouncilList", "CouncilListForm", MenuOpen::Tab, 0},
    {"مشاوره", "گزارش مشاوره ها", "acouncilReport", "CouncilReportForm", MenuOpen::Tab, 0},
    {"تحقیق ها", "لیست محققها", "aScholarList", "MohagheghListForm", MenuOpen::Tab, 0},
    {"تحقیق ها", "لیست تحقیقها", "ResearchList", "ResearchListForm", MenuOpen::Tab, 0},
    {"تحقیق ها", "گزارش تحقیق ها", "aResearchReport", "ResearchReportForm", MenuOpen::Tab, 0},
    {"امور مالي > اطلاعات پايه", "لیست حسابها", "AHesab", "HesabForm", MenuOpen::Dialog, 0},
    {"امور مالي > اطلاعات پايه", "گروه خدمات", "aKhadamatgroupList", "KhadamatgroupListForm", MenuOpen::Dialog, 0},
    {"امور مالي > اطلاعات پايه", "لیست بابتها", "KhadamatType", "KhadamatTypeListForm", MenuOpen::Tab, 0},
    {"امور مالي", "دستورات", "AFunction", "OrdersListForm", MenuOpen::Tab, 0},
    {"امور مالي", "پرداخت دستورها", "APardakht", "PardakhtForm", MenuOpen::Tab, 0},
    {"امور مالي", "پرداخت حواله نقدي", "AMosavabehPrice", "MosavabehPriceForm", MenuOpen::Tab, 0},
    {"امور مالي", "پرداخت حواله غيرنقدي و حواله دارو", "AMosavabehNoPrice", "MosavabehNoPriceForm", MenuOpen::Tab, 0},
    {"امور مالي", "صورت هزینه ها", "aFaktorList", "FaktorListForm", MenuOpen::Tab, 0},
    {"امور مالي", "واريز به حساب", "AVariz", "VarizForm", MenuOpen::Tab, 0},
    {"امور مالي", "پرداخت مستقيم گروهي", "ADirectPay", "DirectPayGroupForm", MenuOpen::Tab, 0},
    {"امور مالي", "گزارش هاي مالي", "ACashPayReport", "FinancialReportForm", MenuOpen::Tab, 0},
    {"فروشگاه ارزاق", "گروه کالاهای ارزاق", "aArzaghKalaGroup", "ShopKalaGroupForm", MenuOpen::Dialog, 0},
    {"فروشگاه ارزاق", "کالاهای فروشگاه ارزاق", "aArzaghKala", "ShopKalaForm", MenuOpen::Tab, 0},
    {"فروشگاه ارزاق", "فاکتورهای ورودی", "aArzaghInList", "ShopInListForm", MenuOpen::Tab, 0},
    {"فروشگاه ارزاق", "فاکتورهای خروجی", "aArzaghOutList", "ShopOutListForm", MenuOpen::Tab, 0},
    {"فروشگاه ارزاق > بسته ارزاق", "گروه بسته ارزاق", "aKalaListGroup", "KalaListGroupForm", MenuOpen::Dialog, 0},
    {"فروشگاه ارزاق > بسته ارزاق", "لیست بسته ارزاق", "aKalaList", "KalaListForm", MenuOpen::Tab, 0},
    {"تسهیلات > اطلاعات پايه", "مراكز و موسسات", "ASazmanList", "SazmanListForm", MenuOpen::Tab, 0},
    {"تسهیلات > اطلاعات پايه", "گروه موسسات", "AWorkGroup", "WorkGroupForm", MenuOpen::Dialog, 0},
    {"تسهیلات > اطلاعات پايه", "خدمات", "AWorks", "WorksForm", MenuOpen::Dialog, 0},
    {"تسهیلات", "جستجوي تسهيلات", "ASearchTashilat", "TashilatSearchForm", MenuOpen::Tab, 0},
    {"تسهیلات", "ليست تخصيص ها", "ATakhsisList", "TakhsisListForm", MenuOpen::Tab, 0},
    {"تسهیلات", "ليست تسهيلات", "ATashilatList", "TashilatListForm", MenuOpen::Tab, 0},
    {"تسهیلات", "گزارش تسهيلات", "ATashilatReport", "TashilatReportForm", MenuOpen::Tab, 0},
    {"تسهیلات", "گزارش موسسات", "ASazmanReport", "SazmanReportForm", MenuOpen::Tab, 0},
    {"تسهیلات", "گزارش مدیریتی", "aTashilatManagementReport", "TashilatManagementReportForm", MenuOpen::Tab, 0},
    {"کالابرگ", "گروه کالا برگ", "aBonGroup", "BonGroupForm", MenuOpen::Tab, 0},
    {"کالابرگ", "ایجاد کالا برگ", "aBonCreate", "BonCreateForm", MenuOpen::Tab, 0},
    {"کالابرگ", "تحویل کالا برگ کاغذی", "aBonTahvil", "BonTahvilForm", MenuOpen::Tab, 0},
    {"کالابرگ", "تحویل کالا برگ پیامکی", "aTahvileKalaList", "TahvilKalaListForm", MenuOpen::Tab, 0},
    {"کالابرگ", "گزارش از کالابرگ", "aBonReport", "BonReportForm", MenuOpen::Tab, 0},
    {"فروشگاه", "گروه کالاهای فروشگاه", "aShopKalaGroup", "ShopKalaGroupForm", MenuOpen::Dialog, 0},
    {"فروشگاه", "کالاهای فروشگاه", "aShopKala", "ShopKalaForm", MenuOpen::Tab, 0},
    {"فروشگاه", "فاکتورهای ورودی", "aShopInList", "ShopInListForm", MenuOpen::Tab, 0},
    {"فروشگاه", "فاکتورهای خروجی", "aShopOutList", "ShopOutListForm", MenuOpen::Tab, 0},
    {"جهیزیه > اطلاعات پایه", "وضعیت جهیزیه", "aJahiziehState", "JahiziehStateForm", MenuOpen::Dialog, 0},
    {"جهیزیه > اطلاعات پایه", "وضعیت سرپرست", "aJahiziehSarparastState", "JahiziehSarparastStateForm", MenuOpen::Dialog,
     0},
    {"جهیزیه > اطلاعات پایه", "صندوق جهیزیه ها", "aJahiziehKheirieh", "JahiziehKheiriehForm", MenuOpen::Dialog, 0},
    {"جهیزیه > اطلاعات پایه", "حامیان جهیزیه", "aHamyList", "HamyListForm", MenuOpen::Tab, 0},
    {"جهیزیه > اطلاعات پایه", "فروشگاه های طرف قرارداد", "aJahiziehShop", "JahiziehShopForm", MenuOpen::Tab, 0},
    {"جهیزیه > اطلاعات پایه", "گروه کالاهای جهیزیه", "aJahiziehKalaGroup", "ShopKalaGroupForm", MenuOpen::Dialog, 0},
    {"جهیزیه > اطلاعات پایه", "کالاهای جهیزیه", "aJahiziehKala", "ShopKalaForm", MenuOpen::Tab, 0},
    {"جهیزیه", "لیست جهیزیه ها", "aJahiziehList", "JahiziehListForm", MenuOpen::Tab, 0},
    {"جهیزیه", "پرونده جهیزیه", "aJahiziehFolder", "JahiziehFolderForm", MenuOpen::Dialog, 0},
    {"جهیزیه", "جهیزیه جدید", "aJahiziehNew", "JahiziehNewForm", MenuOpen::Dialog, 0},
    {"جهیزیه", "فروشگاه جهیزیه", "aJahiziehOutList", "ShopOutListForm", MenuOpen::Tab, 0},
    {"جهیزیه", "ورودی فروشگاه", "aJahiziehInList", "ShopInListForm", MenuOpen::Tab, 0},
    {"جهیزیه", "گزارش از حامیان", "aJahiziehHamyReport", "JahiziehHamyReportForm", MenuOpen::Tab,
     MenuFlag::EnabledAtDesign},
    {"پرداخت موردی", "لیست اشخاص", "aOtherPersonList", "OtherPersonListForm", MenuOpen::Tab, 0},
    {"پرداخت موردی", "شخص جدید", "aOtherPersonEdit", "OtherPersonEditForm", MenuOpen::Dialog, 0},
    {"پرداخت موردی", "پرونده شخص", "aOtherPersonFolder", "OtherPersonFolderForm", MenuOpen::Dialog, 0},
    {"پرداخت موردی", "گزارش پرداخت موردی", "aOtherPersonReport", "OtherPersonReportForm", MenuOpen::Tab, 0},
    {"پرداخت موردی", "جستجوی اشخاص", "aOtherPersonSearch", "OtherPersonSearchForm", MenuOpen::Dialog, 0},
    {"پیام کوتاه > اطلاعات پایه", "تنظیمات خطوط", "aSMSLine", "SMSLineForm", MenuOpen::Tab, 0},
    {"پیام کوتاه > اطلاعات پایه", "پیامک های اتوماتیک", "aSMSTemplate", "SMSAutoForm", MenuOpen::Tab, 0},
    {"پیام کوتاه > اطلاعات پایه", "تنظیمات اولیه", "aSMSSetting", "SMSSettingForm", MenuOpen::Dialog, 0},
    {"پیام کوتاه", "پیامکهای ارسالی", "aSMSSend", "SMSSendForm", MenuOpen::Tab, 0},
    {"پیام کوتاه", "ارسال تکی پیامک", "aSMSTest", "smsTestForm", MenuOpen::Dialog, 0},
    {"پیام کوتاه", "ورود به سامانه پیامک", "aSMSSamaneh", "SamanehForm", MenuOpen::Dialog, 0},
    {"سامانه استعلام", "استعلام مددجویان", "aEstelam", "EstelamForm", MenuOpen::Tab, 0},
    {"سامانه استعلام", "تنظیمات استعلام", "aEstelamSetting", "EstelamSettingForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "گروه کالا", "GroupKala", "KalaGroupForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "لیست کالا", "Kala", "KalaForm", MenuOpen::Tab, 0},
    {"اطلاعات اولیه", "کشورها", "aCountryList", "CountryListForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "استانها", "aProvinceList", "ProvinceListForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "شهرها", "ABirthCity", "CityListForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "منطقه ها", "AArea", "BaseAreaForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "مقاطع تحصیلی", "AGrade", "BaseGradeForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "وضعیت منزل", "AHomeState", "BaseHomestateForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "بیمه ها", "AInsurance", "BaseInsuranceForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "بیمههای تکمیلی", "aSecondInsuranceList", "SecondInsuranceListForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "شغل ها", "AJob", "BaseJobForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "نسبت ها", "ANesbat", "NesbatForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "علت فوت", "aDeathReasonList", "DeathReasonListForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "وضعیت روحی", "aMentalCondition", "MentalConditionForm", MenuOpen::DialogOwnFrame, 0},
    {"اطلاعات اولیه", "وضعیت جسمی", "aPhysicalCondition", "PhysicalConditionForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "انواع بیماری ها", "aMedicineState", "medicineStateForm", MenuOpen::DialogOwnFrame, 0},
    {"اطلاعات اولیه", "نحوه پرداخت", "aPardakhtType", "PardakhtTypeForm", MenuOpen::Dialog, 0},
    {"اطلاعات اولیه", "وضعیت مالی", "aFinancialSituation", "FinancialSituationForm", MenuOpen::Dialog, 0},
    {"امکانات", "امور كاربران", "Users", "SecurityMenuForm", MenuOpen::Tab, 0},
    {"امکانات", "پشتيبان گيري", "BackUp", "BackUpRestoreForm", MenuOpen::Tab, 0},
    {"امکانات", "تنظیمات", "Setting", "SettingForm", MenuOpen::Dialog, 0},
    {"امکانات", "پشتیبانی از راه دور", "aRemote", "", MenuOpen::Shell,
     MenuFlag::SeparatorBefore | MenuFlag::EnabledAtDesign},
    {"امکانات", "بروزرسانی نرمافزار", "aCheckUpdate", "CheckUpdateForm", MenuOpen::DialogOwnFrame,
     MenuFlag::SeparatorBefore | MenuFlag::EnabledAtDesign},
    {"راهنما", "سابقه تغییرات", "aChangeLog", "HistoryForm", MenuOpen::DialogOwnFrame, MenuFlag::EnabledAtDesign},
    {"راهنما", "درباره نرمافزار", "AboutSoftware", "AboutSoftwareForm", MenuOpen::DialogOwnFrame,
     MenuFlag::EnabledAtDesign},
    {"راهنما", "درباره Dorvalin", "About", "AboutForm", MenuOpen::DialogOwnFrame,
     MenuFlag::SeparatorBefore | MenuFlag::EnabledAtDesign},
    {"راهنما", "پورتال مشتریان", "aMySite", "", MenuOpen::Shell, MenuFlag::SeparatorBefore | MenuFlag::EnabledAtDesign},
    {"راهنما", "وب سایت Dorvalin", "WebSite", "", MenuOpen::Shell, MenuFlag::EnabledAtDesign},
};

// Kept out of kEntries on purpose: a row in that array is a menu entry, and this action has none,
// which is why its menu path is empty. Code that loops over mainMenuEntries() does not meet it and
// has to add it by hand, as installMenuOpeners() does. For the same reason emptyListText() finds
// no row for "aLogMenu", and MenuPresets::addOpener() throws for that name. Moving the row into
// the array would change all three results.
const MainMenuEntry kLogMenu = {"", "عملکرد کاربران", "aLogMenu", "LogMenuForm", MenuOpen::Tab, 0};

} // namespace

// Gives a view of the table, not a copy. The array and the string literals its rows point to have
// static storage, so the span, its rows and their char pointers stay valid for the whole run and
// may be kept by the caller. The rows are const and come in the order in which they are written
// above, so moving a row moves its menu entry.
std::span<const MainMenuEntry> mainMenuEntries()
{
    // The span takes its length from the array type, so a row added to or removed from kEntries
    // needs no count changed anywhere. This works because kEntries is a real array here; a plain
    // pointer would carry no length.
    return kEntries;
}

// Returns a reference to the one static row, so its address is stable and nothing has to be freed.
// Whoever needs the full set of actions, for permissions for instance, must take this row in
// addition to mainMenuEntries().
const MainMenuEntry &logMenuEntry()
{
    // The row has the same type as the table's rows, so a helper written for one menu entry, such
    // as the lambda in installMenuOpeners(), accepts it unchanged.
    return kLogMenu;
}

// Builds a Persian sentence in one of two forms. When a row has this action name, the text says
// that the list is still empty and names the menu path and caption to fill it from; otherwise it
// stops after saying that the list is empty. For "AHesab" the path has two parts, so the sentence
// quotes three names: the top menu, the submenu and the caption. For "aPardakhtType" it quotes
// two, the top menu and the caption. The `list` text is put in front as given, so it must read as
// the subject of the sentence.
QString emptyListText(const QString &list, const char *actionName)
{
    // A linear search is enough for a table of this size and for a text built on demand. The loop
    // ends at the first match because the body returns, so an action name has to stay unique in
    // the table; a second row with the same name would never be quoted.
    for (const MainMenuEntry &e : kEntries) {
        // The comparison is by content and case-sensitive, and the table mixes both styles:
        // "AHesab" matches while "aHesab" does not. qstrcmp also accepts a null pointer, which
        // differs from every name in the table, so a null action name ends in the short sentence
        // after the loop.
        if (qstrcmp(e.actionName, actionName) != 0)
            continue;
        // Turns the path separator into closing and opening quotation marks, so that each menu
        // level gets its own pair: "A > B" becomes A»، «B, and the marks added below close the
        // outer ends. The search text includes the blanks around the sign, so a path written as
        // "A>B" would stay in one pair. A path without a submenu passes through unchanged. The
        // result is copied into `menu` before the temporary string it was made from goes away.
        const QString menu = QString::fromUtf8(e.menu).replace(QStringLiteral(" > "), QStringLiteral("»، «"));
        // The opening mark before `menu` and the closing one after it belong to the outermost
        // levels of the path; the inner ones came from the replacement above. The caption then
        // follows as the last quoted step. The pieces have to keep this order for the marks to
        // pair up.
        return list + QStringLiteral(" هنوز خالی است؛ آن را از منوی «") + menu + QStringLiteral("»، «") +
               QString::fromUtf8(e.caption) + QStringLiteral("» پر کنید.");
    }
    // Reached when no row has the action name. The text is still a complete sentence without
    // directions, so a wrong or renamed action costs the user the hint but raises no error, unlike
    // MenuPresets::addOpener(), which throws for an unknown name.
    return list + QStringLiteral(" هنوز خالی است.");
}

} // namespace foundation
