/*
 * Puts discount facilities on screen: a monthly search from which a facility is allocated to a
 * person, the allocation dialog, a yearly list of allocations, a list of the current month's
 * facilities and a read-only details dialog. The grids are filled by queries from FacilityData,
 * and the row's TashilatId or TakhsisId is what travels from a grid to a dialog or a delete. An
 * allocation goes from the typed fields through a check and a derived discount to
 * FacilityData::allocate, and only the key that comes back lets pictures be attached. Dates are
 * handled as text, with year and month cut out by position.
 */
#include "money/facilities/FacilityForms.h"

#include "calendar/widgets/CalendarNames.h"
#include "casefiles/kit/PictureTabs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/GridColumns.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FacilityMonth.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/PartnerData.h"
#include "money/facilities/PartnerForms.h"
#include "money/forms/MoneyScreenIds.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace money {

namespace {

const QString kAskDeleteRow = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");

// The field name goes through QLatin1String, so it must be plain ASCII, while the caption is read
// as UTF-8. The grids here use it for their key column, whose footer then counts the rows.
GridColumn counted(const char *field, const char *caption, int width)
{
    GridColumn c(QLatin1String(field), QString::fromUtf8(caption), width);
    c.footer = FooterKind::Count;
    return c;
}

// The callers cut this text by position: the first four characters are the year and the two from
// index 5 the month, so 1402/07/15 gives "1402" and "07". A date written in another layout would
// break each of those cuts.
QString today()
{
    return ServiceContext::current().today;
}

// Inactive rows in red, the current row on sky blue.
void redWhenInactive(ListGrid *grid)
{
    grid->setRowStyle([grid](int row, QStyleOptionViewItem *cell) {
        // An empty Active converts to 0 and so counts as inactive, like any value other than 1.
        // The query behind the grid must bring the field even though TTashilatListForm lists no
        // column for it.
        if (grid->value(row, QStringLiteral("Active")).toInt() != 1) {
            cell->palette.setColor(QPalette::Text, Look::kRed);
            // Selected cells draw their text with HighlightedText, so without this second colour
            // an inactive row would lose its red as soon as it became current.
            cell->palette.setColor(QPalette::HighlightedText, Look::kRed);
        }
        cell->palette.setColor(QPalette::Highlight, Look::kSelectedRow);
        // Only unselected cells are painted white here; a selected one keeps its background free
        // for the highlight colour set above.
        if (!(cell->state & QStyle::State_Selected))
            cell->backgroundBrush = QBrush(Qt::white);
    });
}

// Shared by the search screen and the facilities list. The dialog is a local object and is
// destroyed when ShowDialog returns, so nothing may keep a pointer to it.
void showDetails(qint64 tashilatId, QWidget *parent)
{
    TTashilatDetailsForm details(TashilatDetailsInput{tashilatId}, parent);
    TLib::ShowDialog(&details);
}

} // namespace

// ---- search -------------------------------------------------------------------------------------

TTashilatSearchForm::TTashilatSearchForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::TashilatSearch.name());
    setWindowTitle(QStringLiteral("جستجوي تسهيلات"));
    TLib::installKafoYe(this);
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("cmbGroupWork"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cmbTypeWork"));
    m_month = new QComboBox(this);
    m_month->setObjectName(QStringLiteral("cmbMonth"));
    for (QComboBox *c : {m_group, m_type, m_month})
        c->setMinimumWidth(150);
    TTashilat::CreateTGroupWorkCombo(m_group);
    // No group is chosen yet, so the types are filled with an empty group, the same argument the
    // handler below passes when the group is cleared. Both boxes are filled before that handler is
    // connected, so filling them does not trigger it.
    TTashilat::CreateTTypeWorkCombo(m_type, QString());
    // Each item shows the month's short name and carries its number as two digits, "07" for the
    // seventh month; run() turns that back into 7.
    for (int m = 1; m <= 12; ++m)
        m_month->addItem(CalendarNames::monthShortName(dkSolar, m),
                         QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // Items count from 0 and months from 1, so "07" selects index 6. A date that yields no number
    // gives index -1, meaning no month, which both search actions check for.
    m_month->setCurrentIndex(today().mid(5, 2).toInt() - 1);
    // Group and type are optional limits, so the user needs a way back to no choice; run() leaves
    // out whichever box has index -1.
    TLib::setEmptiedByDelete(m_group, true);
    TLib::setEmptiedByDelete(m_type, true);
    connect(m_group, &QComboBox::currentIndexChanged, this, [this] {
        TTashilat::CreateTTypeWorkCombo(m_type,
                                        m_group->currentIndex() < 0 ? QString() : m_group->currentData().toString());
    });
    m_sazman = new QLineEdit(this);
    m_sazman->setObjectName(QStringLiteral("edtSazman"));
    m_master = new QLineEdit(this);
    m_master->setObjectName(QStringLiteral("edtMasterName"));
    m_addr = new QLineEdit(this);
    m_addr->setObjectName(QStringLiteral("edtAddr"));

    m_grid = facilityGrid({counted("TashilatId", "شماره", 60),
                           {QStringLiteral("Sazman"), QStringLiteral("سازمان"), 150},
                           {QStringLiteral("MasterName"), QStringLiteral("مسئول"), 110},
                           {QStringLiteral("Comment"), QStringLiteral("توضيحات"), 120},
                           {QStringLiteral("TypeComment"), QStringLiteral("نوع تخفيف"), 230},
                           {QStringLiteral("NumberCounter"), QStringLiteral("تعداد باقی مانده"), 80},
                           moneyColumn("PriceCounter", "مبلغ باقیمانده", 110),
                           {QStringLiteral("AddrMorajee"), QStringLiteral("آدرس مراجعه"), 200},
                           {QStringLiteral("ZamanPaziresh"), QStringLiteral("زمان پذيرش"), 110},
                           {QStringLiteral("Date"), QStringLiteral("تخصیص آخر"), 80}},
                          QStringLiteral("TashilatId"), "DBGrid1", this);

    QAction *aSearch = TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("جستجو"), {},
                                             [this] { aSearchExecute(); });
    QAction *aFilter =
        TLib::addScreenAction(this, QStringLiteral("aFilter"), QStringLiteral("?"), {}, [this] { aFilterExecute(); });
    QAction *aTakhsis = TLib::addScreenAction(this, QStringLiteral("aTakhsis"), QStringLiteral("تخصيص تسهيلات"), {},
                                              [this] { aTakhsisExecute(); });
    QAction *aDetails = TLib::addScreenAction(this, QStringLiteral("aDetails"), QStringLiteral("نمايش جزئيات"), {},
                                              [this] { aDetailsExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // Activating a row does the same as the allocation button, so both go through the check for a
    // current row.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aTakhsisExecute(); });

    auto *choose = new QHBoxLayout;
    // The first pair is spelled out because it fixes the element type of the list; the others can
    // then be bare braces. The captions are plain UTF-8 literals and are converted when the label
    // is made.
    for (auto [caption, box] : {std::pair{"گروه :", m_group}, {"نوع خدمت :", m_type}, {"ماه :", m_month}}) {
        choose->addWidget(new QLabel(QString::fromUtf8(caption), this));
        choose->addWidget(box);
    }
    choose->addWidget(TLib::actionButton(aSearch, this));
    choose->addStretch();
    auto *filter = new QHBoxLayout;
    for (auto [caption, edit] : {std::pair{"سازمان :", m_sazman}, {"مسئول :", m_master}, {"آدرس :", m_addr}}) {
        filter->addWidget(new QLabel(QString::fromUtf8(caption), this));
        filter->addWidget(edit);
    }
    filter->addWidget(TLib::actionButton(aFilter, this));
    filter->addStretch();
    auto *buttons = new ButtonRow(this, {aTakhsis, aDetails}, back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("جستجوی تسهیلات"), this));
    layout->addLayout(choose);
    layout->addLayout(filter);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
}

// Generates the current month's rows first, then lists the month chosen in the box without the
// text filters. The generation runs even when no month is chosen; only the listing is refused
// then.
void TTashilatSearchForm::aSearchExecute()
{
    // The current month's rows are brought up to date whatever month is then listed.
    TLib::ShowPleaseWait();
    // A failure is kept here instead of being reported inside the catch, so that the wait notice
    // is hidden before a message appears. Catching it also makes sure that HidePleaseWait is
    // reached.
    std::optional<SaveOutcome> failed;
    try {
        ServiceContext ctx = ServiceContext::current();
        FacilityMonth::generate(ctx, ctx.today.mid(5, 2));
    } catch (const std::exception &e) {
        failed = m_failure.failureOf(e);
    }
    TLib::HidePleaseWait();
    if (failed)
        m_failure.reportFailure(*failed); // and the search goes on
    if (m_month->currentIndex() < 0) {
        TLib::Message(QStringLiteral("ماه مشخص نشده است."), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    run(false);
}

// Lists again with the text filters but without generating the month's rows, which is the search
// button's work. With no month chosen it does nothing and shows no message.
void TTashilatSearchForm::aFilterExecute()
{
    if (m_month->currentIndex() < 0)
        return;
    run(true);
}

// Collects the choices into one FacilitySearch for both buttons. The year is the current one
// whatever month is chosen: on 1402/07/15, choosing the third month asks for month 3 of "1402".
// The three texts are passed in both cases, and the filtered flag is what tells the buttons apart.
void TTashilatSearchForm::run(bool filtered)
{
    FacilitySearch s;
    s.month = m_month->currentData().toInt();
    s.year = today().left(4);
    if (m_group->currentIndex() >= 0)
        s.group = m_group->currentData().toLongLong();
    if (m_type->currentIndex() >= 0)
        s.typeWork = m_type->currentData().toLongLong();
    s.filtered = filtered;
    s.sazman = m_sazman->text().trimmed();
    s.masterName = m_master->text().trimmed();
    s.addrMorajee = m_addr->text().trimmed();
    m_grid->Run(FacilityData::search(s));
}

void TTashilatSearchForm::aTakhsisExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    TTakhsisEditForm dialog(TakhsisEditInput{m_grid->currentValue(QStringLiteral("TashilatId")).toLongLong()}, this);
    TLib::ShowDialog(&dialog);
    // Runs however the dialog was closed, since an allocation may have changed the remaining
    // number and amount shown in the row.
    m_grid->Refresh();
}

void TTashilatSearchForm::aDetailsExecute()
{
    if (m_grid->currentRow() >= 0)
        showDetails(m_grid->currentValue(QStringLiteral("TashilatId")).toLongLong(), this);
}

// ---- allocation ---------------------------------------------------------------------------------

namespace {

// The table is static because the editor receives it by reference; it is built on the first call
// and shared by later dialogs. Only the total cost is marked as always required. The rules for
// person, name and family depend on which of them is enabled, so the constructor adds those
// separately.
const QList<EditorField<TakhsisFields>> &takhsisFields()
{
    static const QList<EditorField<TakhsisFields>> fields{
        {"شماره پرونده :", "edtFolderId", FieldControl::Edit, 10, IMEditType::Number, kNever, &TakhsisFields::folderId},
        {"شخص :", "cmbPerson", FieldControl::Choice, 0, IMEditType::AllText, kNever, &TakhsisFields::person},
        {"نام :", "edtName", FieldControl::Edit, 50, IMEditType::AllText, kNever, &TakhsisFields::name},
        {"نام خانوادگي :", "edtFamily", FieldControl::Edit, 50, IMEditType::AllText, kNever, &TakhsisFields::family},
        {"تاريخ :", "dtpDate", FieldControl::Date, 10, IMEditType::Date, kNever, &TakhsisFields::date},
        {"كل هزينه پرداختي :", "edtSumPrice", FieldControl::Edit, 18, IMEditType::Price, kAlways,
         &TakhsisFields::sumPrice},
        {"ميزان تخفيف :", "edtTakhfif", FieldControl::Edit, 18, IMEditType::Price, kNever, &TakhsisFields::takhfif},
        {"توضيحات :", "mmoComment", FieldControl::Memo, 0, IMEditType::AllText, kNever, &TakhsisFields::comment},
    };
    return fields;
}

} // namespace

// Builds the standard editor first and then rearranges it: the facility's description goes near
// the top, a search button joins the case-file number, and the whole field page moves into the
// first tab beside the pictures. The steps that look up fields or their layout rely on the page
// the base class has already made.
TTakhsisEditForm::TTakhsisEditForm(const TakhsisEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::TakhsisEdit.name(),
                    .caption = QStringLiteral("تخصيص تسهيلات"),
                    .primaryText = QStringLiteral("شماره تخصیص"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("تخصيص تسهيلات"),
                    .saveName = QStringLiteral("aTakhsis"),
                    .saveCaption = QStringLiteral("تخصیص")},
                   takhsisFields(), parent),
      m_tashilatId(input.TakhsisEditTashilatId)
{
    TLib::installKafoYe(this);
    // Read once, when the dialog opens. If the facility is not found, the description label is
    // left out and deriveDiscount() falls back to the full cost.
    m_facility = FacilityData::read(SQLConn(), m_tashilatId);
    if (m_facility) {
        auto *about = new QLabel(m_facility->Sazman + QStringLiteral(" | ") + m_facility->TypeComment, this);
        about->setObjectName(QStringLiteral("lblTashilat"));
        about->setWordWrap(true);
        body()->insertWidget(1, about);
    }
    // The values are given by position, in the order of the members of TakhsisFields: no person,
    // empty names, today's date, and zero for cost and discount. Reordering that struct means
    // reordering this list.
    showRecord({0, std::nullopt, {}, {}, today(), 0, 0, {}});
    for (QPlainTextEdit *m : fieldsPage()->findChildren<QPlainTextEdit *>())
        m->setFixedHeight(70);
    personCombo()->setMinimumWidth(220);

    // The person's fields are required only while they are the way to name the person.
    checks()->addCheck(personCombo(), requiredWhileEnabled(personCombo()));
    for (QLineEdit *e : {nameEdit(), familyEdit()})
        checks()->addCheck(e, requiredWhileEnabled(e, IMEditType::AllText));
    checks()->setRefusal(QStringLiteral("!!!تمامي فيلد هاي اطلاعاتي بايد تكميل شود"), true);
    // Until a case-file search names the person, neither way of naming one is open.
    for (QWidget *w : {static_cast<QWidget *>(personCombo()), static_cast<QWidget *>(nameEdit()),
                       static_cast<QWidget *>(familyEdit())})
        w->setEnabled(false);
    folderEdit()->installEventFilter(this);

    auto *search = new QPushButton(QStringLiteral("<>"), this);
    search->setObjectName(QStringLiteral("btnFolderSearch"));
    search->setFixedWidth(40);
    connect(search, &QPushButton::clicked, this, [this] { folderSearch(); });
    // The discount follows the cost as soon as the cost edit is left; readyToSave() derives it
    // once more for a save that starts earlier.
    connect(sumPriceEdit(), &QLineEdit::editingFinished, this, [this] { deriveDiscount(); });
    // "<>" stands beside the case-file number.
    if (auto *grid = qobject_cast<QGridLayout *>(fieldsPage()->layout())) {
        int row = 0, column = 0, rows = 1, columns = 1;
        // The position must be read while the edit is still in the grid, because after
        // removeWidget it can no longer be found there. The new box then takes over the same cells
        // and spans.
        grid->getItemPosition(grid->indexOf(folderEdit()), &row, &column, &rows, &columns);
        grid->removeWidget(folderEdit());
        auto *box = new QHBoxLayout;
        box->addWidget(folderEdit(), 1);
        box->addWidget(search);
        grid->addLayout(box, row, column, rows, columns);
    }

    // Pictures are stored under an allocation's TakhsisId, which does not exist while the dialog
    // is being filled in. saved() passes the new key on with setKey().
    m_pictures = new casefiles::PictureTabs(
        this, QStringLiteral("TTakhsisPics"), QStringLiteral("TakhsisId"),
        {{QStringLiteral("تصوير"), QStringLiteral("Pic"), QStringLiteral("aLoadPic"), QStringLiteral("aDeletePic"),
          QStringLiteral("aZoomPic"), kLoadCaption, kDeleteCaption, kZoomCaption}},
        true, this);
    m_pictures->tellOn(status(), TLib::Status::Done);
    // The field page leaves the body layout before it becomes a tab, so that only one container
    // manages it. Inserting a tab ahead of the current one leaves the old one current, hence the
    // explicit switch to index 0.
    body()->removeWidget(fieldsPage());
    m_pictures->insertTab(0, fieldsPage(), QStringLiteral("اطلاعات"));
    m_pictures->setCurrentIndex(0);
    body()->addWidget(m_pictures, 1);
    resize(560, 560);
    folderEdit()->setFocus();
}

// Closes both ways of naming a person and then opens exactly one. A case-file number with active
// members opens the list; an empty number, or a case file without active members, opens the name
// and family edits. The enabled state matters beyond the screen: the required checks and store()
// both go by it.
void TTakhsisEditForm::folderSearch()
{
    for (QWidget *w : {static_cast<QWidget *>(personCombo()), static_cast<QWidget *>(nameEdit()),
                       static_cast<QWidget *>(familyEdit())})
        w->setEnabled(false);
    const qint64 folderId = folderEdit()->text().trimmed().toLongLong();
    // An empty edit would convert to 0, so emptiness is tested on the text and no case file 0 is
    // looked up. Clearing the list removes members left from an earlier search.
    if (!folderEdit()->text().trimmed().isEmpty())
        TPrjLib::CreateFolderActiveMemembersCombo(personCombo(), folderId);
    else
        personCombo()->clear();
    if (personCombo()->count() > 0) {
        personCombo()->setEnabled(true);
        personCombo()->setFocus();
    } else {
        personCombo()->clear();
        nameEdit()->setEnabled(true);
        familyEdit()->setEnabled(true);
        nameEdit()->setFocus();
    }
}

bool TTakhsisEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the case-file number searches, where other fields move on.
    if (watched == folderEdit() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            folderSearch();
            // The key is consumed here; passed on, it would also have its usual effect of moving
            // to the next field, away from the control folderSearch() has just focused.
            return true;
        }
    }
    return RecordEditor::eventFilter(watched, event);
}

// Computes the discount from the facility's Type and Darsad and the typed cost, an unreadable cost
// counting as 0. It overwrites the discount edit, so a figure typed there lasts only until the
// next derivation. The text is set as bare digits first and then formatted by PriceEdit.
void TTakhsisEditForm::deriveDiscount()
{
    const qint64 cost = FieldControls::number(sumPriceEdit()->text()).value_or(0);
    const qint64 discount = m_facility ? discountFor(m_facility->Type, m_facility->Darsad, cost) : cost;
    takhfifEdit()->setText(QString::number(discount));
    TLib::PriceEdit(takhfifEdit());
}

bool TTakhsisEditForm::readyToSave()
{
    // One dialog makes one allocation: once saved() has set the key, a further save is turned away
    // without a message, so the same allocation is not booked twice.
    if (m_takhsisId != 0)
        return false;
    if (date(&TakhsisFields::date)->text().trimmed().isEmpty())
        TLib::Message(QStringLiteral("تاریخ مشخص نشده است."), IMsgType::Warning, IMsgButton::Ok);
    // A save can begin while the cost edit still has the focus, before editingFinished has updated
    // the discount, so it is brought in line with the cost here.
    deriveDiscount();
    return true;
}

// Turns the form into an AllocationRequest and its result into one of three outcomes. A refusal
// shows its reason on the status line and returns key 0 with no error text; a failure returns a
// heading with its details; a success returns the new key. saved() recognises the refusal by that
// zero key.
SaveOutcome TTakhsisEditForm::store(const TakhsisFields &f)
{
    AllocationRequest r;
    r.tashilatId = m_tashilatId;
    // The enabled control decides which input counts, so text left in a disabled one is ignored. A
    // person from the list is passed by code, with the whole displayed text as family; a typed
    // person has no code and keeps name and family apart.
    if (personCombo()->isEnabled() && f.person) {
        r.sickCode = *f.person;
        r.sickFamily = personCombo()->currentText();
    } else if (nameEdit()->isEnabled()) {
        r.sickName = f.name;
        r.sickFamily = f.family;
    }
    const QString day = today();
    // Month and day both come from one reading of the session's date, so they cannot disagree if
    // the date changes meanwhile; 1402/07/15 gives month 7.
    r.month = day.mid(5, 2).toInt();
    r.today = day;
    r.sumPrice = f.sumPrice.value_or(0);
    r.takhfif = f.takhfif.value_or(0);
    r.comment = f.comment;
    const AllocationOutcome out = FacilityData::allocate(SQLConn(), r, this);
    if (!out.refusal.isEmpty()) {
        TLib::showStatus(status(), TLib::Status::Alert, out.refusal);
        return {0, QString(), QString()};
    }
    if (!out.failure.ok())
        return {0, QStringLiteral("!!!عمليات انجام نشد"),
                out.failure.errorText + QLatin1Char('\n') + out.failure.detail};
    return {out.takhsisId, {}, {}};
}

// After a success the dialog is not closed here: the pictures receive the key they are stored
// under, and the save action is switched off because this allocation is complete.
void TTakhsisEditForm::saved(const SaveOutcome &outcome)
{
    if (outcome.key == 0)
        return; // refused for lack of capacity; the status line says so
    m_takhsisId = outcome.key;
    m_pictures->setKey(m_takhsisId);
    TLib::setActionAvailable(saveAction(), false);
    TLib::showStatus(status(), TLib::Status::Lasting, QStringLiteral("!!!تخصيص با موفقيت انجام شد"));
}

// ---- allocations list -----------------------------------------------------------------------------

TTakhsisListForm::TTakhsisListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::TakhsisList.name());
    setWindowTitle(QStringLiteral("ليست تخصيص هاي انجام شده"));
    TLib::installKafoYe(this);
    m_year = new QSpinBox(this);
    m_year->setObjectName(QStringLiteral("spnYear"));
    // The limits are solar years, matching the year cut from today's date below.
    m_year->setRange(1370, 1470);
    m_year->setValue(today().left(4).toInt());
    m_grid = facilityGrid({counted("TakhsisId", "كد", 60),
                           {QStringLiteral("TashilatId"), QStringLiteral("شماره تسهيلات"), 80},
                           {QStringLiteral("Sazman"), QStringLiteral("سازمان"), 150},
                           {QStringLiteral("MasterName"), QStringLiteral("مسئول"), 110},
                           {QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70},
                           {QStringLiteral("shakhs"), QStringLiteral("شخص"), 170},
                           {QStringLiteral("Mounth"), QStringLiteral("ماه"), 40},
                           {QStringLiteral("Date"), QStringLiteral("تاريخ"), 80},
                           moneyColumn("SumPrice", "كل هزينه", 110, FooterKind::Sum),
                           moneyColumn("Takhfif", "ميزان تخفيف", 110, FooterKind::Sum)},
                          QStringLiteral("TakhsisId"), "DBGrid1", this);
    m_grid->setSearchPanelVisible(true);
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // Connected after the range and the value are set, since both can emit valueChanged. Opening
    // the screen therefore queries once, through the run() at the end of the constructor.
    connect(m_year, &QSpinBox::valueChanged, this, [this] { run(); });

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("سال :"), this));
    top->addWidget(m_year);
    top->addStretch();
    auto *buttons = new ButtonRow(this, {aDelete}, back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    run();
}

// The year is passed as text, as the query expects it. Each change of the year box comes here and
// replaces the listed rows.
void TTakhsisListForm::run()
{
    m_grid->Run(FacilityData::allocationList(QString::number(m_year->value())));
}

// Asks first, and only when a row is current. A failed delete is reported and leaves the list as
// it was. Success with key 0 means that the row was already gone, which the user is told; in both
// successful cases the grid is refreshed so the row disappears.
void TTakhsisListForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0 || !TLib::Message(kAskDeleteRow, IMsgType::Warning, IMsgButton::YesNo))
        return;
    const SaveOutcome out =
        FacilityData::deleteAllocation(SQLConn(), m_grid->currentValue(QStringLiteral("TakhsisId")).toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    if (out.key == 0)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    m_grid->Refresh();
}

// ---- facilities list ------------------------------------------------------------------------------

TTashilatListForm::TTashilatListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::TashilatList.name());
    setWindowTitle(QStringLiteral("ليست تسهيلات"));
    TLib::installKafoYe(this);
    m_grid = facilityGrid({counted("TashilatId", "شماره", 60),
                           {QStringLiteral("Sazman"), QStringLiteral("سازمان"), 150},
                           {QStringLiteral("MasterName"), QStringLiteral("مسئول"), 110},
                           {QStringLiteral("GroupWorkName"), QStringLiteral("گروه"), 100},
                           {QStringLiteral("TypeWorkName"), QStringLiteral("نوع خدمت"), 100},
                           {QStringLiteral("Comment"), QStringLiteral("توضيحات"), 120},
                           {QStringLiteral("Mounth"), QStringLiteral("ماه اجرا"), 50},
                           {QStringLiteral("TypeComment"), QStringLiteral("نوع تخفيف"), 230},
                           {QStringLiteral("NumberCounter"), QStringLiteral("تعداد باقی مانده"), 80},
                           moneyColumn("PriceCounter", "مبلغ باقیمانده", 110),
                           {QStringLiteral("Date"), QStringLiteral("تاريخ تغيير"), 80}},
                          QStringLiteral("TashilatId"), "DBGrid1", this);
    m_grid->setSearchPanelVisible(true);
    // Inactive facilities stay in this list and are told apart by colour alone; the search screen
    // does not apply this style.
    redWhenInactive(m_grid);
    QAction *aDetails = TLib::addScreenAction(this, QStringLiteral("aDetails"), QStringLiteral("جزئيات"), {},
                                              [this] { aDetailsExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new ButtonRow(this, {aDetails, aDelete}, back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    run();
}

// Lists the current month only, with the month as a number and the year as text: 1402/07/15 asks
// for 7 and "1402". The date is read once so that both parts belong to the same day.
void TTashilatListForm::run()
{
    const QString day = today();
    m_grid->Run(FacilityData::monthList(day.mid(5, 2).toInt(), day.left(4)));
}

void TTashilatListForm::aDetailsExecute()
{
    if (m_grid->currentRow() >= 0)
        showDetails(m_grid->currentValue(QStringLiteral("TashilatId")).toLongLong(), this);
}

// Follows the same outcomes as the delete in the allocations list, but ends with run(), which
// works out the month from today's date again before listing.
void TTashilatListForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0 || !TLib::Message(kAskDeleteRow, IMsgType::Warning, IMsgButton::YesNo))
        return;
    const SaveOutcome out =
        FacilityData::deleteFacility(SQLConn(), m_grid->currentValue(QStringLiteral("TashilatId")).toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    if (out.key == 0)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    run();
}

// ---- details ----------------------------------------------------------------------------------------

TTashilatDetailsForm::TTashilatDetailsForm(const TashilatDetailsInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::TashilatDetails.name());
    setWindowTitle(QStringLiteral("مشاهده جزئیات تسهیلات"));
    setLayoutDirection(Qt::RightToLeft);
    // A facility that cannot be found gives a default row, so the dialog still opens, with empty
    // texts and default numbers, instead of failing.
    const FacilityRow r = FacilityData::read(SQLConn(), input.TashilatDetailsTashilatId).value_or(FacilityRow{});
    // This table drives the layout and the lookup in shown() alike: a new entry gets its row in
    // the grid and can be found by its caption without further code.
    const QList<QPair<const char *, QString>> rows{
        {"شماره :", QString::number(r.TashilatId)},
        {"وضعيت :", r.Active ? QStringLiteral("فعال") : QStringLiteral("غیرفعال")},
        {"موسسه :", r.Sazman},
        {"گروه :", r.GroupWorkName},
        {"نوع خدمت :", r.TypeWorkName},
        {"مسئول :", r.MasterName},
        {"توضيحات :", r.Comment},
        {"كد خدمت :", QString::number(r.MosaedatId)},
        {"شرح خدمت :", r.TypeComment},
        {"زمان پذيرش :", r.ZamanPaziresh},
        {"آدرس :", r.AddrMorajee},
        {"ماه :", QString::number(r.Mounth)},
        {"تاريخ آخرين تغييرات : ", r.Date},
    };
    auto *grid = new QGridLayout;
    for (int i = 0; i < rows.size(); ++i) {
        const QString caption = QString::fromUtf8(rows.at(i).first);
        auto *value = new QLabel(rows.at(i).second, this);
        value->setWordWrap(true);
        // The values are labels and cannot be edited, but selecting them with the mouse lets the
        // user copy a number or an address.
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(new QLabel(caption, this), i, 0);
        grid->addWidget(value, i, 1);
        m_values.append({caption, value});
    }
    grid->setColumnStretch(1, 1);
    // The action closes this dialog with reject(), unlike the screens above, whose return action
    // leads back to the main menu.
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new ButtonRow(this, {}, back);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(grid);
    layout->addStretch();
    layout->addLayout(buttons);
    resize(520, 480);
}

// Returns the displayed value beside a caption. The caption must match exactly, including the
// colon and any trailing space, as the one for the last change has. An unknown caption gives an
// empty string, which cannot be told from a value that is itself empty.
QString TTashilatDetailsForm::shown(const QString &caption) const
{
    for (const auto &[c, label] : m_values)
        if (c == caption)
            return label->text();
    return {};
}

} // namespace money
