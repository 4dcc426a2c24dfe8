/*
 * Shows one dowry file and passes every change to DowryData or to an editor. The constructor
 * builds the widgets once, and loadFile then fills the read-only fields, the state combo and,
 * through reloadGrids, the five grids. The lists in brideFields and guardianFields drive both the
 * building and the filling, so the two walks must keep the same order. Deletes and state changes
 * test the state read at the last load, call DowryData and load the file again; the row editors
 * refresh only the grids. The id last loaded lives in a static shared by all instances, and the
 * constructor without an id starts from it.
 */
#include "goods/dowry/JahiziehFolderForm.h"

#include "casefiles/data/TClient.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/DowryData.h"
#include "goods/data/DowryLedger.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/dowry/JahiziehAccForm.h"
#include "goods/dowry/JahiziehNewForm.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace goods {

namespace {

using DowryData::DowryFile;

// Returned by reference so that loadFile and setLastShown assign through it. The value is 0 until
// one of them runs and is kept in memory only.
qint64 &lastFile()
{
    static qint64 id = 0;
    return id;
}

// The first row whose key equals the id wins. A null id and an id absent from the list both give
// empty text, so the field looks the same in either case.
QString lookupText(const QList<LookupItem> &rows, const std::optional<qint64> &key)
{
    if (!key)
        return {};
    for (const LookupItem &r : rows)
        if (r.key.toLongLong() == *key)
            return r.text;
    return {};
}

// Keeps three cases apart: 1 gives the yes text, another number such as 0 gives the no text, and
// null gives an empty string, so an unanswered question is not shown as a no.
QString twoWay(const std::optional<qint64> &v, const QString &yes, const QString &no)
{
    return v ? (*v == 1 ? yes : no) : QString();
}

// One read-only field of the personal tabs. build takes the label and the widget name from it, and
// loadFile calls text on the record just read.
struct Shown
{
    // Becomes the object name of the line edit, which is what field() searches for; build decodes
    // it as Latin-1.
    const char *column;
    // Holds Persian text, so build must decode it as UTF-8; the Latin-1 decoding used for column
    // would garble it.
    const char *caption;
    std::function<QString(const DowryFile &)> text;
};

// For members that are already strings. Both macros expand to lambdas without captures and are
// undefined again after the two lists.
#define TEXT(member) [](const DowryFile &f) { return f.member; }
// For optional numbers: null gives an empty field, not 0.
#define NUMBER(member) [](const DowryFile &f) { return f.member ? QString::number(*f.member) : QString(); }

// The position in this list is also the index in m_fields and the place on the tab. An entry added
// here is both built and filled without further code, since build and loadFile walk the same list.
const QList<Shown> &brideFields()
{
    static const QList<Shown> shown{
        {"FolderId", "شماره پرونده :", NUMBER(FolderId)},
        {"AroosName", "نام عروس :", TEXT(AroosName)},
        {"AroosFamily", "نام خانوادگی عروس :", TEXT(AroosFamily)},
        {"AroosFatherName", "نام پدر عروس :", TEXT(AroosFatherName)},
        {"AroosSayyed", "سیادت عروس :",
         [](const DowryFile &f) { return twoWay(f.AroosSayyed, QStringLiteral("سید"), QStringLiteral("غیر سید")); }},
        {"AroosYatim", "یتیم :",
         [](const DowryFile &f) { return twoWay(f.AroosYatim, QStringLiteral("بلی"), QStringLiteral("خیر")); }},
        {"AroosBirthDate", "تاریخ تولد عروس :", TEXT(AroosBirthDate)},
        {"AroosNationalCode", "کد ملی عروس :", TEXT(AroosNationalCode)},
        {"AroosMobile", "موبایل عروس :", TEXT(AroosMobile)},
        {"Comment", "توضیحات عروس :", TEXT(Comment)},
        {"DamadName", "نام داماد :", TEXT(DamadName)},
        {"DamadFamily", "نام خانوادگی داماد :", TEXT(DamadFamily)},
        {"DamadFatherName", "نام پدر داماد :", TEXT(DamadFatherName)},
        {"DamadSayyed", "سیادت داماد :",
         [](const DowryFile &f) { return twoWay(f.DamadSayyed, QStringLiteral("سید"), QStringLiteral("غیر سید")); }},
        {"DamadNationalCode", "کد ملی داماد :", TEXT(DamadNationalCode)},
        {"DamadBirthDate", "تاریخ تولد داماد :", TEXT(DamadBirthDate)},
        {"GhabalehSerial", "سریال قباله :", TEXT(GhabalehSerial)},
        {"AghdDate", "تاریخ عقد :", TEXT(AghdDate)},
        {"jahiziehKheiriehId", "محل کارتکس :",
         [](const DowryFile &f) {
             // The lookup rows are requested each time the field is filled; the static list holds
             // only the function, not the rows.
             return lookupText(TPrjLib::Rows(TPrjLib::Lookup::JahiziehKheirieh), f.jahiziehKheiriehId);
         }},
        {"CartexSerial", "شماره کارتکس :", TEXT(CartexSerial)},
        {"GhabalehCmnt", "توضیحات قباله :", TEXT(GhabalehCmnt)},
    };
    return shown;
}

// Follows brideFields in build and in loadFile alike. Swapping the two lists in just one of these
// places would put the guardian's values into the bride's fields.
const QList<Shown> &guardianFields()
{
    static const QList<Shown> shown{
        {"SarparastName", "نام سرپرست :", TEXT(SarparastName)},
        {"SarparastFamily", "نام خانوادگی سرپرست :", TEXT(SarparastFamily)},
        {"SarparastSayyed", "سیادت سرپرست :",
         [](const DowryFile &f) {
             return twoWay(f.SarparastSayyed, QStringLiteral("سید"), QStringLiteral("غیر سید"));
         }},
        {"SarparastNationalCode", "کد ملی سرپرست :", TEXT(SarparastNationalCode)},
        {"FamilyTypeId", "نسبت با عروس :",
         [](const DowryFile &f) {
             return lookupText(casefiles::TClient::Rows(casefiles::TClient::List::FamilyType), f.FamilyTypeId);
         }},
        {"SarparastBirthDate", "تاریخ تولد سرپرست :", TEXT(SarparastBirthDate)},
        {"JahiziehSarparastStateId", "وضعیت فعلی سرپرست :",
         [](const DowryFile &f) {
             return lookupText(TPrjLib::Rows(TPrjLib::Lookup::JahiziehSarparastState), f.JahiziehSarparastStateId);
         }},
        {"SarparastJob", "شغل سرپرست :", TEXT(SarparastJob)},
        {"SarparastMobile", "موبایل سرپرست :", TEXT(SarparastMobile)},
        {"SarparastPhone", "تلفن منزل :", TEXT(SarparastPhone)},
        {"HomestateId", "وضعیت مسکن :",
         [](const DowryFile &f) { return lookupText(TPrjLib::Rows(TPrjLib::Lookup::HomeState), f.HomestateId); }},
        {"SarparastAddress", "آدرس :", TEXT(SarparastAddress)},
        {"SarparastCmnt", "توضیحات سرپرست :", TEXT(SarparastCmnt)},
    };
    return shown;
}

#undef TEXT
#undef NUMBER

} // namespace

qint64 TJahiziehFolderForm::lastShown()
{
    return lastFile();
}

// Affects only the next form opened without an id; a form already open keeps its own m_fileId.
void TJahiziehFolderForm::setLastShown(qint64 fileId)
{
    lastFile() = fileId;
}

// Reads the remembered id before the other constructor runs; loadFile then stores the same id
// back.
TJahiziehFolderForm::TJahiziehFolderForm(QWidget *parent) : TJahiziehFolderForm(lastFile(), parent) {}

// build has to come first: loadFile writes through the widget pointers and indexes m_fields, which
// are null and empty until then.
TJahiziehFolderForm::TJahiziehFolderForm(qint64 fileId, QWidget *parent) : QDialog(parent)
{
    build();
    loadFile(fileId);
}

// Runs once per form. The order inside matters in places: the actions must exist before they are
// switched on or off by name, and the loop over the push buttons near the end must come after the
// last button is made.
void TJahiziehFolderForm::build()
{
    setObjectName(screens::JahiziehFolder.name());
    setWindowTitle(QStringLiteral("پرونده جهیزیه"));
    setLayoutDirection(Qt::RightToLeft);

    m_number = new QLineEdit(this);
    m_number->setObjectName(QStringLiteral("edtJahiziehId"));
    m_number->setMaximumWidth(120);
    TLib::attachFormatter(m_number, TLib::LiveFormat::NumberDigitsOnly);
    m_bride = new QLabel(QStringLiteral("نامشخص"), this);
    m_bride->setObjectName(QStringLiteral("lblAroos"));
    m_bride->setMinimumWidth(220);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("cmbJahiziehState"));
    m_state->setMinimumWidth(160);
    // The combo needs its entries before loadFile can select the file's state in it.
    TPrjLib::CreateJahiziehStateCombo(m_state);
    QAction *aSaveState = TLib::addScreenAction(this, QStringLiteral("aSaveState"), QStringLiteral("ذخیره"), {},
                                                [this] { aSaveStateExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    m_status = new QLabel(this);
    // Gives the failure report a label to write to, for calls that ask for FailureShown::Status as
    // the pledge delete does. The label therefore has to be created first.
    m_failures.setStatus(m_status);
    m_status->setObjectName(QStringLiteral("lblStatus"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("شماره جهیزیه :"), this));
    top->addWidget(m_number);
    top->addWidget(m_bride);
    top->addStretch();
    top->addWidget(new QLabel(QStringLiteral("وضعیت جهیزیه :"), this));
    top->addWidget(m_state);
    top->addWidget(TLib::actionButton(aSaveState, this));

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("pgcJahizieh"));
    // Builds one tab from a field list and appends its line edits to m_fields in list order, the
    // order loadFile relies on.
    const auto personalTab = [this](const QList<Shown> &shown, const QString &title) {
        auto *page = new QWidget(m_tabs);
        auto *grid = new QGridLayout;
        int i = 0;
        for (const Shown &s : shown) {
            auto *e = new QLineEdit(page);
            e->setObjectName(QString::fromLatin1(s.column));
            e->setReadOnly(true);
            m_fields.append(e);
            // Two fields share a grid row, each taking a label column and an edit column. Entry 5
            // goes to row 5 / 2 = 2, with its label in column 2 and its edit in column 3.
            grid->addWidget(new QLabel(QString::fromUtf8(s.caption), page), i / 2, (i % 2) * 2);
            grid->addWidget(e, i / 2, (i % 2) * 2 + 1);
            ++i;
        }
        // The action belongs to the page, not the dialog, because both personal tabs have an
        // aEdit. A search by that name from the dialog returns only one of the two.
        auto *edit = TLib::addScreenAction(page, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), {},
                                           [this] { aEditExecute(); });
        auto *buttons = new QHBoxLayout;
        buttons->addWidget(TLib::actionButton(edit, page));
        buttons->addStretch();
        auto *layout = new QVBoxLayout(page);
        layout->addLayout(grid);
        layout->addStretch();
        layout->addLayout(buttons);
        m_tabs->addTab(page, title);
    };
    // These two calls fix the order of m_fields: bride and groom first, guardian after.
    personalTab(brideFields(), QStringLiteral("مشخصات عروس و داماد"));
    personalTab(guardianFields(), QStringLiteral("مشخصات سرپرست"));

    // Moves a grid, created with the dialog as parent, onto a new tab page with its buttons below.
    // An empty action list, as for the two view-only grids, leaves just an empty button row.
    const auto gridTab = [this](ListGrid *grid, const QString &title, const QList<QAction *> &actions) {
        auto *page = new QWidget(m_tabs);
        grid->setParent(page);
        auto *buttons = new QHBoxLayout;
        for (QAction *a : actions)
            buttons->addWidget(TLib::actionButton(a, page));
        buttons->addStretch();
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(grid, 1);
        layout->addLayout(buttons);
        m_tabs->addTab(page, title);
    };
    // Makes the dialog the parent of the row actions, so findChild below can reach them by name
    // whichever tab their button is on.
    const auto action = [this](const char *name, const char *caption, std::function<void()> run) {
        return TLib::addScreenAction(this, QString::fromLatin1(name), QString::fromUtf8(caption), {}, std::move(run));
    };

    // JahiziehHamyId is named as the key field as well as shown as a column: openRowEditor reads
    // it through keyField(), the delete by its column name.
    m_pledges = new ListGrid({column("JahiziehHamyId", "شماره", 60, FooterKind::Count),
                              column("HamyName", "نام حامی", 100), column("HamyFamily", "نام خانوادگی", 120),
                              column("Date", "تاریخ", 90), column("Amount", "مبلغ", 110, FooterKind::Sum, true),
                              column("PriceStr", "نوع", 80), column("KalaGroupName", "گروه کالا", 110),
                              column("KalaName", "کالا", 130), column("Number", "تعداد", 60, FooterKind::Sum)},
                             QStringLiteral("JahiziehHamyId"), this);
    m_pledges->setObjectName(QStringLiteral("grdHamy"));
    gridTab(m_pledges, QStringLiteral("حامیان جهیزیه"),
            {action("aNewHamy", "جدید", [this] { openRowEditor(0, true); }),
             action("aEditHamy", "ویرایش", [this] { openRowEditor(0, false); }),
             action("aDeleteHamy", "حذف", [this] { aDeletePledgeExecute(); })});

    // Its columns are set in makeLedgerGrid. This form counts on it supplying JahiziehAccId for
    // the delete and TableName for the check in openRowEditor.
    m_ledger = makeLedgerGrid(this);
    gridTab(m_ledger, QStringLiteral("حساب جهیزیه"),
            {action("aNewAcc", "اعتبار جدید", [this] { openRowEditor(1, true); }),
             action("aEditAcc", "ویرایش اعتبار", [this] { openRowEditor(1, false); }),
             action("aDeleteAcc", "حذف اعتبار", [this] { aDeleteAccExecute(); })});

    // As with the pledges, the key field JahiziehHavalehId is what the editor and the delete use
    // to identify the row.
    m_transfers = new ListGrid({column("JahiziehHavalehId", "شماره", 60, FooterKind::Count),
                                column("ShopName", "فروشگاه", 130), column("KalaGroupName", "گروه کالا", 110),
                                column("KalaName", "کالا", 130), column("Number", "تعداد", 60, FooterKind::Sum),
                                column("Amount", "مبلغ", 110, FooterKind::Sum, true),
                                column("EtebarAmount", "از اعتبار", 110, FooterKind::Sum, true),
                                column("PayAmount", "پرداختی", 110, FooterKind::Sum, true)},
                               QStringLiteral("JahiziehHavalehId"), this);
    m_transfers->setObjectName(QStringLiteral("grdHavaleh"));
    gridTab(m_transfers, QStringLiteral("حواله فروشگاه خارجی"),
            {action("aNewHavaleh", "جدید", [this] { openRowEditor(2, true); }),
             action("aEditHavaleh", "ویرایش", [this] { openRowEditor(2, false); }),
             action("aDeleteHavaleh", "حذف", [this] { aDeleteTransferExecute(); })});

    // View only: it is keyed by RowKey and no method here reads its current row, so it gets no
    // actions.
    m_shop =
        new ListGrid({column("SaleNo", "شماره فاکتور", 90, FooterKind::Count),
                      column("KalaGroupName", "گروه کالا", 110), column("KalaName", "کالا", 150),
                      column("Number", "تعداد", 60, FooterKind::Sum), column("SaleDate", "تاریخ", 90),
                      column("SaleStateName", "وضعیت", 90), column("SumPrice", "مبلغ", 110, FooterKind::Sum, true)},
                     QStringLiteral("RowKey"), this);
    m_shop->setObjectName(QStringLiteral("grdShop"));
    gridTab(m_shop, QStringLiteral("حواله فروشگاه داخلی"), {});

    m_received = new ListGrid(
        {column("ShopName", "فروشگاه", 130, FooterKind::Count), column("Date", "تاریخ", 90),
         column("Kala_Code", "کد کالا", 70), column("KalaName", "کالا", 150), column("KalaGroupName", "گروه کالا", 110),
         column("Number", "تعداد", 60, FooterKind::Sum), column("Amount", "مبلغ", 110, FooterKind::Sum, true)},
        QStringLiteral("RowKey"), this);
    m_received->setObjectName(QStringLiteral("grdAll"));
    gridTab(m_received, QStringLiteral("کل کالاهای دریافتی"), {});

    // The row editors are other screens: off until they are registered.
    for (const auto &[name, on] : {std::pair{"aNewHamy", FormRegistry::contains(screens::JahiziehHamyEdit)},
                                   std::pair{"aEditHamy", FormRegistry::contains(screens::JahiziehHamyEdit)},
                                   std::pair{"aNewAcc", FormRegistry::contains(screens::JahiziehAccEdit)},
                                   std::pair{"aEditAcc", FormRegistry::contains(screens::JahiziehAccEdit)},
                                   std::pair{"aNewHavaleh", FormRegistry::contains(screens::JahiziehHavalehEdit)},
                                   std::pair{"aEditHavaleh", FormRegistry::contains(screens::JahiziehHavalehEdit)}})
        if (QAction *a = findChild<QAction *>(QString::fromLatin1(name)))
            TLib::setActionAvailable(a, on);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_tabs, 1);
    layout->addLayout(bottom);

    // Enter in the number box loads the typed file. Text that yields no number becomes 0, which
    // loadFile takes as no file, so clearing the box and pressing Enter empties the view.
    connect(m_number, &QLineEdit::returnPressed, this,
            [this] { loadFile(FieldControls::number(TLib::latinDigits(m_number->text())).value_or(0)); });
    // Enter belongs to the number box: it presses none of the buttons (the first would edit the file).
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    resize(1000, 620);
}

// Compares object names exactly, including case, and jahiziehKheiriehId starts with a small letter
// unlike the others. Returns null for an unknown column, so the caller has to check.
QLineEdit *TJahiziehFolderForm::field(const QString &column) const
{
    for (QLineEdit *e : m_fields)
        if (e->objectName() == column)
            return e;
    return nullptr;
}

// Serves both to open a file and to refresh it after a change. Id 0 blanks the number box and the
// fields; an id for which no record is read keeps its number in the box but shows blank fields and
// no chosen state.
void TJahiziehFolderForm::loadFile(qint64 fileId)
{
    m_fileId = fileId;
    lastFile() = fileId;
    m_number->setText(fileId ? QString::number(fileId) : QString());
    // With id 0 the record is not read at all and the result is the same empty optional as for a
    // file not found.
    std::optional<DowryFile> f = fileId ? DowryData::read(SQLConn(), fileId) : std::nullopt;
    m_bride->setText(f ? f->AroosName + QLatin1Char(' ') + f->AroosFamily : QStringLiteral("نامشخص"));
    // An empty record stands in when there is no file, so the state below can be read without
    // another test.
    const DowryFile shown = f.value_or(DowryFile{});
    int i = 0;
    // One index runs on across both lists: the 21 bride and groom entries take 0 to 20, and the
    // guardian's start at 21. It must mirror the order in build, or values land under the wrong
    // captions.
    for (const QList<Shown> *list : {&brideFields(), &guardianFields()})
        for (const Shown &s : *list)
            m_fields.at(i++)->setText(f ? s.text(shown) : QString());
    // Remembers the stored state, with null as 0. The checks for a completed file use this value
    // and not the combo, which the user may have changed without saving.
    m_loadedState = shown.JahiziehStateId.value_or(0);
    // An invalid key is passed when there is no file, as opposed to key 0 for a file whose state
    // is null.
    FieldControls::selectKey(m_state, f ? QVariant(qlonglong(m_loadedState)) : QVariant());
    reloadGrids();
}

// Fetches the rows of all five grids for m_fileId, but does not read the record again, so
// m_loadedState and the personal fields stay as they were. Call loadFile where the state may have
// changed.
void TJahiziehFolderForm::reloadGrids()
{
    const qint64 id = m_fileId;
    m_pledges->Run(DowryData::pledges(id));
    m_transfers->Run(DowryData::transfers(id));
    m_shop->Run(DowryData::shopLines(id));
    m_received->Run(DowryData::received(id));
    showBalance();
}

// The ledger is filled by showLedger, the partner of makeLedgerGrid, and not by a plain Run like
// the other four grids.
void TJahiziehFolderForm::showBalance()
{
    showLedger(m_ledger, m_fileId);
}

// Tells the user why and returns true when the loaded file is completed, so a caller just returns.
// It gives false when no file is loaded; callers must test for that, or for a current row,
// themselves.
bool TJahiziehFolderForm::refusedWhenClosed()
{
    if (m_fileId != 0 && m_loadedState == DowryData::kCompletedState) {
        TLib::Message(DowryData::closedText(), IMsgType::Warning, IMsgButton::Ok);
        return true;
    }
    return false;
}

// Does nothing without a file; the id is tested first, so no message appears in that case.
void TJahiziehFolderForm::aEditExecute()
{
    if (m_fileId == 0 || refusedWhenClosed())
        return;
    TJahiziehNewForm editor(JahiziehNewInput{m_fileId}, this);
    TLib::ShowDialog(&editor);
    // A non-zero savedId is the file to show next; with 0 the current one is loaded again. The
    // reload happens however the editor was closed.
    loadFile(editor.savedId() ? editor.savedId() : m_fileId);
}

// which selects the grid and its editor: 0 pledges, 1 ledger, 2 transfers. New and edit share this
// path and differ only in the row id handed over.
void TJahiziehFolderForm::openRowEditor(int which, bool isNew)
{
    if (refusedWhenClosed() || m_fileId == 0)
        return;
    ListGrid *grid = which == 0 ? m_pledges : which == 1 ? m_ledger : m_transfers;
    // Stays 0 for a new row; an edit replaces it with the key of the current row, or returns
    // quietly if no row is current.
    qint64 row = 0;
    if (!isNew) {
        if (grid->currentRow() < 0)
            return;
        row = grid->currentValue(grid->keyField()).toLongLong();
        // A ledger row a pledge, transfer or sale wrote is changed only through it.
        if (which == 1 && !grid->currentValue(QStringLiteral("TableName")).toString().trimmed().isEmpty()) {
            TLib::Message(DowryLedger::notHandTypedText(), IMsgType::Warning, IMsgButton::Ok);
            return;
        }
    }
    if (which == 0)
        TLib::ShowDialog(screens::JahiziehHamyEdit, JahiziehHamyEditInput{m_fileId, row});
    else if (which == 1)
        TLib::ShowDialog(screens::JahiziehAccEdit, JahiziehAccEditInput{m_fileId, row});
    else
        TLib::ShowDialog(screens::JahiziehHavalehEdit, JahiziehHavalehEditInput{m_fileId, row});
    // Runs after the editor closes, whether or not anything was saved there. Only the grids are
    // fetched again.
    reloadGrids();
}

// Asks first, then deletes the current pledge and reports the result in the status line, failures
// included, where the other two deletes use the failure report's message box.
void TJahiziehFolderForm::aDeletePledgeExecute()
{
    if (refusedWhenClosed() || m_pledges->currentRow() < 0)
        return;
    if (!TLib::Message(QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    const SaveOutcome out = DowryData::removePledge(
        SQLConn(), m_fileId, m_pledges->currentValue(QStringLiteral("JahiziehHamyId")).toLongLong(), this);
    // Success with key 0 means there was no row left to delete, for example because it had been
    // removed elsewhere since the grid was filled. This must be tested before the plain success
    // case, which would otherwise claim a deletion.
    if (out.ok() && out.key == 0)
        tellAlreadyDeleted();
    else if (out.ok())
        TLib::showStatus(m_status, TLib::Status::Deleted, QStringLiteral("ردیف مورد نظر حذف شد."));
    else
        m_failures.reportFailure({0, QStringLiteral("ردیف مورد نظر حذف نشد. شرح خطا :") + out.errorText, out.detail},
                                 FailureShown::Status);
    // Reloads on success and failure alike, and the whole file instead of the grids alone, so a
    // state changed elsewhere in the meantime is noticed by the next refusedWhenClosed.
    loadFile(m_fileId);
}

// A successful delete gives no message; the row simply disappears with the reload. Failure and an
// already deleted row are the two cases reported.
void TJahiziehFolderForm::aDeleteTransferExecute()
{
    if (refusedWhenClosed() || m_transfers->currentRow() < 0)
        return;
    const SaveOutcome out = DowryData::removeTransfer(
        SQLConn(), m_fileId, m_transfers->currentValue(QStringLiteral("JahiziehHavalehId")).toLongLong(), this);
    if (!out.ok())
        m_failures.reportFailure(out);
    else if (out.key == 0)
        tellAlreadyDeleted();
    loadFile(m_fileId);
}

// Handles the outcome like the transfer delete. The reload also brings the ledger's totals up to
// date, since loadFile ends in showBalance.
void TJahiziehFolderForm::aDeleteAccExecute()
{
    if (refusedWhenClosed() || m_ledger->currentRow() < 0)
        return;
    const SaveOutcome out = DowryData::removeLedgerRow(
        SQLConn(), m_fileId, m_ledger->currentValue(QStringLiteral("JahiziehAccId")).toLongLong(), this);
    if (!out.ok())
        m_failures.reportFailure(out);
    else if (out.key == 0)
        tellAlreadyDeleted();
    loadFile(m_fileId);
}

// Completing goes through DowryData::complete and other states through setState, because
// completing does more than store a value and cannot be undone from here.
void TJahiziehFolderForm::aSaveStateExecute()
{
    // Invalid when nothing is chosen in the combo; the method then returns without a message.
    const QVariant chosen = FieldControls::choice(m_state);
    if (m_fileId == 0 || !chosen.isValid())
        return;
    // Tests the stored state, so a completed file cannot be moved back by choosing another state.
    // It is checked here and not with refusedWhenClosed because the text differs.
    if (m_loadedState == DowryData::kCompletedState) {
        TLib::Message(DowryData::stateFixedText(), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    const qint64 state = chosen.toLongLong();
    SaveOutcome out;
    if (state == DowryData::kCompletedState) {
        if (!TLib::Message(QStringLiteral("انجام این کار غیر قابل بازگشت است آیا اطمینان دارید؟"),
                           IMsgType::Confirmation, IMsgButton::YesNo)) {
            // On a no, the reload puts the combo back to the stored state; otherwise it would go
            // on showing the completed state that was not saved.
            loadFile(m_fileId);
            return;
        }
        out = DowryData::complete(SQLConn(), m_fileId, organisation().GeneralFolderId, this);
    } else {
        out = DowryData::setState(SQLConn(), m_fileId, state, this);
    }
    if (out.ok())
        TLib::Message(QStringLiteral("وضعیت پرونده با موفقیت تغییر کرد"), IMsgType::Information, IMsgButton::Ok);
    else
        m_failures.reportFailure(out);
    // After a success this refreshes m_loadedState, so a file just completed refuses the next
    // change at once. After a failure it returns the combo to what is stored.
    loadFile(m_fileId);
}

} // namespace goods
