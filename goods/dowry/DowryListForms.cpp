/*
 * Builds the screens around a dowry file's reference data: three lists that only describe a table
 * to TListEditForm, and two partner lists that host a RecordListPage and open an editor dialog.
 * For the partner lists the shared base constructor builds the page, wires the buttons and runs
 * the query; the derived constructor then registers the editor that new and edit open. The editors
 * read their row through DowryData, show it by a table of field descriptions and write it back in
 * store(). Reads, saves and removals share the SQLConn() connection.
 */
#include "goods/dowry/DowryListForms.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace goods {

namespace {

// Derives the key and text columns from the table name, so a table used here must follow that
// naming: "JahiziehState" gives "JahiziehStateId" and "JahiziehStateName". A table with other
// column names needs its descriptor filled by hand.
ListDescriptor smallList(const QString &formName, const QString &title, const QString &table,
                         const QString &textCaption, const QString &usedByColumn)
{
    ListDescriptor d;
    d.formName = formName;
    d.title = title;
    d.table = table;
    d.keyColumn = table + QStringLiteral("Id");
    d.keyCaption = QStringLiteral("شماره");
    d.textColumn = table + QStringLiteral("Name");
    d.textCaption = textCaption;
    d.check = ListTextCheck::AllText;
    // The referring column in Jahizieh is passed in rather than taken from keyColumn, because the
    // two spellings can differ: the funds list has "JahiziehKheiriehId" as its key and
    // "jahiziehKheiriehId" here.
    d.usedBy = {{QStringLiteral("Jahizieh"), usedByColumn}};
    return d;
}

} // namespace

// The descriptor is built on the first call and lives until the program ends, so the reference
// handed to the base class stays valid for every form opened later. The lambda lets the protected
// keys be added before the object becomes const.
const ListDescriptor &TJahiziehStateForm::descriptor()
{
    static const ListDescriptor d = [] {
        ListDescriptor d =
            smallList(screens::JahiziehState.name(), QStringLiteral("وضعیت جهیزیه"), QStringLiteral("JahiziehState"),
                      QStringLiteral("وضعیت"), QStringLiteral("JahiziehStateId"));
        d.protectedKeys = {DowryData::kNewState, DowryData::kCompletedState};
        return d;
    }();
    return d;
}

TJahiziehStateForm::TJahiziehStateForm(QWidget *parent) : TListEditForm(descriptor(), parent) {}

const ListDescriptor &TJahiziehSarparastStateForm::descriptor()
{
    static const ListDescriptor d =
        smallList(screens::JahiziehSarparastState.name(), QStringLiteral("وضعیت فعلی سرپرست"),
                  QStringLiteral("JahiziehSarparastState"), QStringLiteral("وضعیت سرپرست"),
                  QStringLiteral("JahiziehSarparastStateId"));
    return d;
}

TJahiziehSarparastStateForm::TJahiziehSarparastStateForm(QWidget *parent) : TListEditForm(descriptor(), parent) {}

const ListDescriptor &TJahiziehKheiriehForm::descriptor()
{
    static const ListDescriptor d = smallList(screens::JahiziehKheirieh.name(), QStringLiteral("صندوق جهیزیه ها"),
                                              QStringLiteral("JahiziehKheirieh"), QStringLiteral("صندوق های جهیزیه"),
                                              QStringLiteral("jahiziehKheiriehId"));
    return d;
}

TJahiziehKheiriehForm::TJahiziehKheiriehForm(QWidget *parent) : TListEditForm(descriptor(), parent) {}

// ---- the hosted lists ----

DowryPartnerListForm::DowryPartnerListForm(const Setup &setup, QWidget *parent) : QWidget(parent)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.title);
    setLayoutDirection(Qt::RightToLeft);
    QList<GridColumn> columns{{setup.keyColumn, QStringLiteral("شماره"), 60}};
    // The width follows from the column name: "Address" and "HamyAddress" contain "Address" and
    // get 260, while "Phone" or "HamyName" get 130. A new wide column without that word in its
    // name stays at 130.
    for (const auto &[name, caption] : setup.columns)
        columns.append({name, caption, name.contains(QStringLiteral("Address")) ? 260 : 130});
    m_page = new RecordListPage(columns, setup.keyColumn, RecordListPage::Top::None, {}, this);
    m_page->grid()->setRowCountVisible(false);
    // The function pointer is captured by value, since the query runs again long after setup has
    // gone. The page argument is ignored: these lists have no top filter (Top::None) to read from
    // it.
    m_page->setQuery([query = setup.query](const RecordListPage &) { return query(); });
    // The connection is fetched when a row is deleted, not when the list is built. The form passes
    // itself along as the object on whose behalf the removal is made.
    m_page->setRemove([this, remove = setup.remove](qint64 key) { return remove(SQLConn(), key, this); },
                      FailureReport(this, setup.title, FailureShown::MessageBox), RecordListPage::GoneRow::Told);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(setup.title, this));
    layout->addWidget(m_page, 1);
    layout->addLayout(buttons);
    // Activating a row takes the same path as the edit button, so the rule for an empty list in
    // aEditExecute() holds for both.
    connect(m_page->grid(), &DBGrid::rowActivated, this, [this] { aEditExecute(); });
    // Runs last, when the columns, query and actions are in place. The derived constructor has not
    // set its editor yet, which is fine because filling the list does not open one.
    m_page->run();
}

ListGrid *DowryPartnerListForm::grid() const
{
    return m_page->grid();
}

void DowryPartnerListForm::aNewExecute()
{
    m_page->newRecord();
}

void DowryPartnerListForm::aEditExecute()
{
    // Edit on an empty list opens the editor on no row, which saves a new one.
    if (grid()->currentRow() < 0)
        m_page->newRecord();
    else
        m_page->editRecord();
}

void DowryPartnerListForm::aDeleteExecute()
{
    m_page->deleteRecord();
}

// The names in the column list must match the fields returned by DowryData::shopList, and
// JahiziehShopId is the key handed to removeShop and to the editor.
TJahiziehShopForm::TJahiziehShopForm(QWidget *parent)
    : DowryPartnerListForm({screens::JahiziehShop.name(),
                            QStringLiteral("فروشگاه های طرف قرارداد"),
                            QStringLiteral("JahiziehShopId"),
                            {{QStringLiteral("ShopName"), QStringLiteral("نام فروشگاه")},
                             {QStringLiteral("KalaGroupName"), QStringLiteral("گروه کالا")},
                             {QStringLiteral("Phone"), QStringLiteral("تلفن")},
                             {QStringLiteral("Mobile"), QStringLiteral("موبایل")},
                             {QStringLiteral("Address"), QStringLiteral("آدرس")}},
                            &DowryData::shopList,
                            &DowryData::removeShop},
                           parent)
{
    // Without this call the new and edit actions would have no editor to open. It can only stand
    // in the body, as page() exists once the base constructor has finished.
    page()->setEditor<TJahiziehShopEditForm>(screens::JahiziehShopEdit);
}

THamyListForm::THamyListForm(QWidget *parent)
    : DowryPartnerListForm({screens::HamyList.name(),
                            QStringLiteral("حامیان جهیزیه"),
                            QStringLiteral("HamyId"),
                            {{QStringLiteral("HamyName"), QStringLiteral("نام")},
                             {QStringLiteral("HamyFamily"), QStringLiteral("نام خانوادگی")},
                             {QStringLiteral("HamyMobile"), QStringLiteral("موبایل")},
                             {QStringLiteral("HamyPhone"), QStringLiteral("تلفن")},
                             {QStringLiteral("HamyAddress"), QStringLiteral("آدرس")}},
                            &DowryData::hamyList,
                            &DowryData::removeHamy},
                           parent)
{
    page()->setEditor<THamyEditForm>(screens::HamyEdit);
}

// ---- the editors ----

namespace {

using DowryData::Hamy;
using DowryData::Shop;

// One row per field: label, object name, control, length, kind of input, the kAlways or kNever
// rule, and the Shop member it shows and fills. The member pointer is also how nameEdit() and
// groupCombo() find their widgets, so a row removed here breaks those accessors. The list is
// static and shared by all editors of this kind.
const QList<EditorField<Shop>> &shopFields()
{
    static const QList<EditorField<Shop>> fields{
        {"نام فروشگاه :", "edtShopName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &Shop::ShopName},
        {"گروه کالا :", "cmbKalaGroup", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &Shop::KalaGroup_Code},
        {"تلفن :", "edtPhone", FieldControl::Edit, 11, IMEditType::Tel, kNever, &Shop::Phone},
        {"موبایل :", "edtMobile", FieldControl::Edit, 11, IMEditType::Mobile, kNever, &Shop::Mobile},
        {"آدرس :", "edtAddress", FieldControl::Memo, 250, IMEditType::AllText, kNever, &Shop::Address},
    };
    return fields;
}

// Built like shopFields(); nameEdit() and familyEdit() look their widgets up by the HamyName and
// HamyFamily members named here.
const QList<EditorField<Hamy>> &hamyFields()
{
    static const QList<EditorField<Hamy>> fields{
        {"نام :", "edtHamyName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &Hamy::HamyName},
        {"نام خانوادگی :", "edtHamyFamily", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &Hamy::HamyFamily},
        {"تلفن :", "edtHamyPhone", FieldControl::Edit, 11, IMEditType::Tel, kNever, &Hamy::HamyPhone},
        {"موبایل :", "edtHamyMobile", FieldControl::Edit, 11, IMEditType::Mobile, kNever, &Hamy::HamyMobile},
        {"آدرس :", "edtHamyAddress", FieldControl::Memo, 250, IMEditType::AllText, kNever, &Hamy::HamyAddress},
    };
    return fields;
}

} // namespace

TJahiziehShopEditForm::TJahiziehShopEditForm(const JahiziehShopEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::JahiziehShopEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش فروشگاه"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   shopFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    // The groups must be in the combo before showRecord(), otherwise the shop's stored group would
    // have no entry to be selected.
    Tfinancial::CreateKalaGroupCombo(groupCombo());
    Shop shown;
    // A negative number means a new shop: shown keeps its defaults and carries no key from the
    // input. Zero already counts as an existing key, so 0 is read and -1 is not.
    if (input.JahiziehShopEditId >= 0) {
        shown = DowryData::readShop(SQLConn(), input.JahiziehShopEditId).value_or(Shop{});
        // Set after the read, because the assignment above replaces the whole record, with an
        // empty one if no row was found. The number from the input is thus the one shown and
        // passed to store().
        shown.JahiziehShopId = input.JahiziehShopEditId;
    }
    showRecord(shown);
    resize(440, 300);
}

// Receives the record gathered from the fields. The outcome goes back to RecordEditor, which was
// told in the constructor to show a failure in a message box.
SaveOutcome TJahiziehShopEditForm::store(const Shop &shop)
{
    return DowryData::saveShop(SQLConn(), shop, this);
}

THamyEditForm::THamyEditForm(const HamyEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::HamyEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش حامیان"),
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox},
                   hamyFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    Hamy shown;
    // Same convention as the shop editor: from 0 upwards the supporter is read, below that the
    // form starts on an empty record.
    if (input.HamyEditId >= 0) {
        shown = DowryData::readHamy(SQLConn(), input.HamyEditId).value_or(Hamy{});
        shown.HamyId = input.HamyEditId;
    }
    showRecord(shown);
    resize(440, 300);
}

SaveOutcome THamyEditForm::store(const Hamy &hamy)
{
    return DowryData::saveHamy(SQLConn(), hamy, this);
}

} // namespace goods
