/*
 * Two search screens, one for beneficiaries and one for case files, built on a shared base that
 * owns the window, the place boxes, the buttons and the result grid. A derived constructor passes
 * its columns and key field to the base and then adds its own text boxes; the first of these also
 * triggers the layout. On a search the base asks the derived class for query(), which gathers the
 * typed texts and the chosen place into a filter and has FolderListData turn it into a ListQuery
 * for the grid. From the selected row the user can open the case file. At least one text box must
 * be added before place() or search() is used, because the place boxes do not exist until then.
 */
#include "casefiles/ui/CaseFileSearchForms.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Database.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// A place box offers a blank first item: no condition.
void fillPlace(QComboBox *combo, const QList<LookupItem> &rows)
{
    TPrjLib::Fill(combo, rows);
    combo->insertItem(0, QString(), QString());
    // Inserting above the current item moves the selection along with that item, so without this
    // line the first real place would stay chosen and narrow the search unasked.
    combo->setCurrentIndex(0);
}

// Turns pairs of field name and heading into grid columns, all 95 wide. One list of digit codes
// serves both screens: NatCode and Cell are columns of the person search, HomeTel and PostalCode
// of the case-file search.
QList<GridColumn> titled(const QList<std::pair<const char *, const char *>> &pairs)
{
    QList<GridColumn> out;
    // Field names are plain ASCII, but the headings are Persian text held as UTF-8 bytes, so the
    // two need different conversions.
    for (const auto &[field, title] : pairs)
        out.append(GridColumn(QLatin1String(field), QString::fromUtf8(title), 95));
    // Codes of digits, stored in Latin digits, sort through their plain indexes.
    return plainOrdered(out, {QStringLiteral("NatCode"), QStringLiteral("Cell"), QStringLiteral("HomeTel"),
                              QStringLiteral("PostalCode"), QStringLiteral("FolderMobile")});
}

} // namespace

// Creates the filter row and the grid but no window layout yet; addEdit() completes that on its
// first call. A derived class that adds no text box would therefore show no arranged window and
// have no place boxes.
TCaseFileSearchForm::TCaseFileSearchForm(const QString &formName, const QString &title,
                                         const QList<GridColumn> &columns, const QString &keyField, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    // Has no parent at this point; it gets one when finishLayout() adds it to the window's layout.
    m_filters = new QHBoxLayout;
    m_grid = new ListGrid(columns, keyField, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setSearchPanelVisible(true);
}

// Adds a caption and a text box to the filter row and returns the box so that the derived class
// can read it later. The form is its parent and deletes it, so callers must not.
QLineEdit *TCaseFileSearchForm::addEdit(const QString &name, const QString &caption, bool digitsOnly)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name);
    if (digitsOnly)
        TLib::attachFormatter(edit, TLib::LiveFormat::NumberDigitsOnly);
    // Enter in any of these boxes starts the same search as the button and Ctrl+F.
    connect(edit, &QLineEdit::returnPressed, this, &TCaseFileSearchForm::search);
    m_filters->addWidget(new QLabel(caption, this));
    m_filters->addWidget(edit);
    // Done once, on the first box. Later boxes join m_filters, which is already part of the window
    // by then, and appear without further layout work.
    if (!m_laidOut)
        finishLayout();
    return edit;
}

// Builds everything below the text boxes: place boxes, actions, buttons and the window layout. It
// must run once per form, since a second run would create another set of boxes and try to install
// a second layout.
void TCaseFileSearchForm::finishLayout()
{
    m_laidOut = true;
    auto *places = new QHBoxLayout;
    // Makes a captioned combo in the places row. It captures the local pointer by reference, which
    // is fine because it is called only inside this function.
    auto box = [&](const QString &name, const QString &caption) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->setMinimumWidth(130);
        places->addWidget(new QLabel(caption, this));
        places->addWidget(c);
        return c;
    };
    m_province = box(QStringLiteral("ProvinceCombo"), QStringLiteral("استان :"));
    m_city = box(QStringLiteral("CityCombo"), QStringLiteral("شهر :"));
    m_area = box(QStringLiteral("AreaCombo"), QStringLiteral("منطقه :"));
    // The first fill names no province or city, so a city or an area can be picked directly
    // without going through the box before it.
    fillPlace(m_province, TPrjLib::Rows(TPrjLib::Lookup::Province));
    fillPlace(m_city, TPrjLib::Rows(TPrjLib::Lookup::City));
    fillPlace(m_area, TClient::Rows(TClient::List::Area));
    // Only the next box is refilled: an area chosen before stays chosen.
    connect(m_province, &QComboBox::activated, this,
            [this] { fillPlace(m_city, TPrjLib::Rows(TPrjLib::Lookup::City, m_province->currentData().toString())); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex() in
    // fillPlace(). Refilling the cities after a new province therefore does not run this handler,
    // and the areas change only once a city is picked. The blank city passes an empty code.
    connect(m_city, &QComboBox::activated, this,
            [this] { fillPlace(m_area, TClient::Rows(TClient::List::Area, m_city->currentData().toString())); });

    QAction *find = TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("جستجو"),
                                          QKeySequence(Qt::CTRL | Qt::Key_F), [this] { this->search(); });
    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShowFolder"), QStringLiteral("مشاهده پرونده"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aShowFolderExecute(); });
    // setShortcuts() replaces the shortcut given to addScreenAction(), so Ctrl+Return has to be
    // repeated in this list. Qt treats the main Return key and the keypad Enter as different keys,
    // hence both.
    show->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter), QKeySequence(Qt::Key_F1)});
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(find, this));
    buttons->addWidget(TLib::actionButton(show, this));
    // The stretch keeps search and show together on one side and pushes the return button to the
    // other end.
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    places->addStretch();

    // Passing this installs the layout on the form, which then takes over the nested rows,
    // m_filters included.
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_filters);
    layout->addLayout(places);
    // The stretch factor of 1 gives the grid all the spare height; the rows around it keep their
    // own.
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

// Reads the code stored with each item, not the visible text. The blank first item yields an empty
// string. The values are matched to PlaceFilter by position, so province, city, area must stay in
// this order.
PlaceFilter TCaseFileSearchForm::place() const
{
    return {m_province->currentData().toString(), m_city->currentData().toString(), m_area->currentData().toString()};
}

// The derived class supplies query(), so this one function serves both screens. Building the query
// sits inside the try too, so a database error there is reported in the same way as one from
// running it.
void TCaseFileSearchForm::search()
{
    try {
        m_grid->Run(query());
    } catch (const db::DbError &e) {
        QMessageBox::warning(this, windowTitle(), e.text());
        // Leaves the focus where it was, so the user can correct the conditions and try again.
        return;
    }
    // After a successful run the arrow keys move through the results at once, and Ctrl+Enter or F1
    // opens the selected one.
    m_grid->view()->setFocus();
}

// Opens the case file of the current row. The number is read from the column named FolderId, so
// every screen built on this base must list that column, even when its key field is another one,
// as in the person search.
void TCaseFileSearchForm::aShowFolderExecute()
{
    // Without a current row there is no number to read, and the action quietly does nothing.
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // The form lives on the stack and is destroyed when this function returns, so nothing may keep
    // a pointer to it.
    TClientFolderForm form(ClientFolderInput{m_grid->currentValue(QStringLiteral("FolderId")).toLongLong()},
                           TLib::mainWindow());
    TLib::ShowDialog(&form, true);
}

// ---- beneficiary search -------------------------------------------------------------------

TPersonSearchForm::TPersonSearchForm(QWidget *parent)
    : TCaseFileSearchForm(screens::PersonSearch.name(), QStringLiteral("جستجوی مددجویان"),
                          titled({{"Person_Code", "شماره"},
                                  {"Name", "نام"},
                                  {"Family", "نام خانوادگي"},
                                  {"FolderId", "ش پرونده"},
                                  {"FolderStateText", "وضعیت پرونده"},
                                  {"PersonStateText", "وضعیت مددجو"},
                                  {"FolderType", "نوع پرونده"},
                                  {"FatherName", "نام پدر"},
                                  {"SarparastText", "سرپرست"},
                                  {"SayyedText", "سیادت"},
                                  {"SexText", "جنسیت"},
                                  {"MarriedText", "تاهل"},
                                  {"NatCode", "كد ملي"},
                                  {"BirthDate", "تاریخ تولد"},
                                  {"IdCertNo", "ش شناسنامه"},
                                  {"Cell", "موبایل"},
                                  {"Job", "شغل"},
                                  {"EmdadCode", "کد امداد"},
                                  {"BankCard", "شماره کارت"},
                                  {"BankNumber", "ش حساب"},
                                  {"IsDeadText", "فوت شده"},
                                  {"DeathDate", "تاریخ مرگ"},
                                  {"Description", "شرح"},
                                  {"SecondaryInsurance", "بیمه تکمیلی"},
                                  {"MilitaryState", "نظام وظیفه"},
                                  {"MentalCondition", "سلامت ذهنی"},
                                  {"PhysicalCondition", "سلامت جسمی"},
                                  {"Insurance", "بیمه"},
                                  {"BirthCity", "محل تولد"},
                                  {"Grade", "تحصیلات"},
                                  {"Country", "کشور"},
                                  {"Province", "استان"},
                                  {"City", "شهر"},
                                  {"Area", "منطقه"}}),
                          QStringLiteral("Person_Code"), parent)
{
    // This call also creates the place boxes, so nothing before it may use place(). The box holds
    // the case-file number, not the person number that serves as the grid's key.
    m_no = addEdit(QStringLiteral("TchNoEdit"), QStringLiteral("ش پرونده :"), true);
    m_name = addEdit(QStringLiteral("TchFamilyEdit"), QStringLiteral("نام و نام خانوادگي :"), false);
    m_nat = addEdit(QStringLiteral("NatEdit"), QStringLiteral("كد ملي :"), true);
}

// The values are matched to PersonSearchFilter by position, and the first three are all strings,
// so swapping two of them would still compile and search the wrong field.
PersonSearchFilter TPersonSearchForm::filter() const
{
    return {m_no->text(), m_name->text(), m_nat->text(), place()};
}

// The filter is read again on each search, so the query reflects what the boxes hold at that
// moment.
ListQuery TPersonSearchForm::query() const
{
    return FolderListData::personSearch(filter());
}

// ---- case-file search ---------------------------------------------------------------------

TFolderSearchForm::TFolderSearchForm(QWidget *parent)
    : TCaseFileSearchForm(screens::FolderSearch.name(), QStringLiteral("جستجوي پرونده"),
                          titled({{"FolderId", "ش پرونده"},
                                  {"ErjaeeNumber", "ش ارجاع"},
                                  {"PazireshDate", "تاریخ پذیرش"},
                                  {"DeactiveDate", "تاریخ غیرفعالسازی"},
                                  {"Name", "نام"},
                                  {"Family", "نام خانوادگی"},
                                  {"FolderType", "نوع پرونده"},
                                  {"SayyedText", "سیادت"},
                                  {"MostamriText", "مستمری بگیر"},
                                  {"ActiveText", "وضعیت"},
                                  {"HazfText", "حذف"},
                                  {"BoysNo", "تعداد پسر"},
                                  {"GirlsNo", "تعداد دختر"},
                                  {"ActiveMemberNum", "اعضای تحت پوشش"},
                                  {"Area", "منطقه"},
                                  {"Country", "کشور"},
                                  {"Province", "استان"},
                                  {"FinancialSituation", "وضعیت مالی"},
                                  {"HomeState", "وضعیت منزل"},
                                  {"RentAmount", "میزان اجاره"},
                                  {"HomeTel", "تلفن منزل"},
                                  {"PostalCode", "کدپستی"},
                                  {"HomeAddress", "آدرس منزل"},
                                  {"Description", "توضیحات"}}),
                          QStringLiteral("FolderId"), parent)
{
    // The first two boxes accept digits only; the third takes a first name, a family name or both
    // as free text.
    m_no = addEdit(QStringLiteral("TchNoEdit"), QStringLiteral("شماره پرونده :"), true);
    m_erjaee = addEdit(QStringLiteral("ErjaeNoEdit"), QStringLiteral("شماره ارجاع :"), true);
    m_name = addEdit(QStringLiteral("TchFamilyEdit"), QStringLiteral("نام و نام خانوادگي :"), false);
}

// The order differs from the person search: here the referral number comes second and the name
// third. The texts are handed over just as typed, without trimming.
FolderSearchFilter TFolderSearchForm::filter() const
{
    return {m_no->text(), m_erjaee->text(), m_name->text(), place()};
}

// The grid columns set in the constructor are looked up by field name, so a field renamed in the
// folderSearch() result has to be renamed there as well.
ListQuery TFolderSearchForm::query() const
{
    return FolderListData::folderSearch(filter());
}

} // namespace casefiles
