/*
 * Shows one family case file in a dialog: a header bar with the number, the persons and the state,
 * tabs with its details, and two bars of buttons that open other dialogs. The constructor builds
 * these parts and collects the actions in m_openers and the pages in m_tabs. ReloadCaseFile then
 * does the main work: it takes the number from the box, has the header row read into m_header, and
 * loads or clears the tabs. The bar's colour, the fields and the buttons are brought up to date
 * together once m_header has changed.
 */
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/data/CaseFileData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/forms/MoneyScreens.h"
#include "casefiles/kit/CaseFileTab.h"
#include "casefiles/ui/ClassificationTab.h"
#include "casefiles/ui/OtherDocsTab.h"
#include "casefiles/ui/SideLists.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "platform/grid/GridTypes.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace casefiles {

// LoadCaseFileHeader chooses among them: the first when no header row is found, the second when
// Active is 1, the third otherwise.
const QColor TClientFolderForm::NoneColour = Look::kCaseFileNone;
const QColor TClientFolderForm::ActiveColour = Look::kCaseFileActive;
const QColor TClientFolderForm::InactiveColour = Look::kCaseFileInactive;
const QString TClientFolderForm::MsgDeletedFile = QStringLiteral("امکان تغییر در پرونده حذفی وجود ندارد.");

namespace {

// The header fields, row by row as laid out right to left: caption, column, columns spanned.
struct HeaderField
{
    const char *caption;
    // Serves as the key into the header row and into m_fields and, after "edt", as the edit's
    // object name, so it must match the column name in the header row.
    const char *column;
};
const QList<QList<HeaderField>> FieldRows = {
    {{"نام :", "Name"},
     {"نام خانوادگی :", "Family"},
     {"شماره ارجاع :", "ErjaeeNumber"},
     {"تاریخ پذیرش :", "PazireshDate"}},
    {{"مستمری بگیر :", "MostamariStr"},
     {"سیادت :", "SayyedStr"},
     {"تعداد افراد تحت پوشش :", "ActiveMemberNum"},
     {"تعداد پسر :", "BoysNo"},
     {"تعداد دختر :", "GirlsNo"}},
    {{"زمان مراجعه :", "ZamaneMorajeeName"},
     {"گروه پرونده :", "FolderGroupTitleName"},
     {"درصد مشارکت :", "DarsadMosharekat"},
     {"دلیل عضویت :", "DalileOzviatName"}},
    {{"بانک :", "Bank"}, {"شماره حساب :", "BankNumber"}, {"شبای بانکی :", "BankSheba"}, {"بروزرسانی :", "UpdateDate"}},
    {{"صاحب حساب :", "BankOwner"}, {"نسبت صاحب\nحساب :", "BankRelationName"}, {"درآمد :", "AmountMonth"}},
    {{"ملیت :", "Country"}, {"استان :", "Province"}, {"شهر :", "City"}, {"منطقه :", "Area"}},
    {{"بیمه :", "Insurance"},
     {"وضعيت مالي :", "FinancialSituation"},
     {"تلفن :", "HomeTel"},
     {"همراه پرونده :", "FolderMobile"}},
    {{"وضعیت منزل :", "HomeState"},
     {"كد پستي :", "PostalCode"},
     {"میزان اجاره :", "RentAmount"},
     {"میزان رهن :", "RahnAmount"}},
    // Two to a row, so that the last of them is in sight without scrolling at 1366x768.
    {{"توضیحات :", "Description"}, {"آدرس  :", "HomeAddress"}},
    {{"ثبت کننده :", "CreateInfo"}, {"ویرایش کننده :", "EditInfo"}},
};

// Turns a header value into field text. The three money columns get thousands separators, 1500000
// becoming 1,500,000; a column missing from the row arrives as an invalid value, counts as null
// and gives an empty text.
QString shown(const QString &column, const QVariant &value)
{
    // PostgreSQL gives a missing number as a typed null, whose text would be "0".
    if (value.isNull())
        return QString();
    if (column == QLatin1String("RentAmount") || column == QLatin1String("RahnAmount") ||
        column == QLatin1String("AmountMonth"))
        return formatGridValue(value, QStringLiteral("#,##0"));
    return value.toString();
}

} // namespace

TClientFolderForm::TClientFolderForm(const ClientFolderInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::ClientFolder.name());
    setWindowTitle(QStringLiteral("پرونده خانواده"));
    setLayoutDirection(Qt::RightToLeft);

    // The four parts come first because colourBar, updateActions and ReloadCaseFile below use the
    // bar, the menu button, the openers and the tabs they create.
    QWidget *header = buildHeaderBar();
    QWidget *tabs = buildTabs();
    QWidget *actions = buildActionBar();
    QWidget *bottom = buildBottomBar();
    // The tabs scroll on a screen lower than the household's pages, leaving room for the three
    // bars, the title and the margins, so that every bar stays in reach.
    const int bars = header->sizeHint().height() + actions->sizeHint().height() + bottom->sizeHint().height();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(FieldControls::scrolling(tabs, bars + 100), 1);
    layout->addWidget(actions);
    layout->addWidget(bottom);
    // Opens at 1100 by 720 or smaller, keeping 40 pixels of the screen's usable height free. On a
    // usable area of 1366 by 728 the window becomes 1100 by 688.
    resize(QSize(1100, 720).boundedTo(screen()->availableGeometry().size() - QSize(0, 40)));

    colourBar(NoneColour);
    updateActions();
    // The number goes through the box, since ReloadCaseFile reads it from there. Without a case
    // file the box shows 0 and nothing is loaded.
    if (input.CurrentFolderId > 0) {
        m_number->setText(QString::number(input.CurrentFolderId));
        ReloadCaseFile();
    } else {
        m_number->setText(QStringLiteral("0"));
    }
}

QWidget *TClientFolderForm::buildHeaderBar()
{
    m_bar = new QFrame(this);
    m_bar->setObjectName(QStringLiteral("HeaderBar"));
    // colourBar sets the palette's Window colour, which shows on this child widget because it
    // fills its own background.
    m_bar->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_bar);
    row->addWidget(new QLabel(QStringLiteral("شماره پرونده :"), m_bar));
    m_number = new QLineEdit(m_bar);
    m_number->setObjectName(QStringLiteral("RzSpinEdit1"));
    m_number->setMaximumWidth(130);
    TLib::attachFormatter(m_number, TLib::LiveFormat::NumberDigitsOnly);
    m_number->installEventFilter(this);
    row->addWidget(m_number);
    m_persons = new QComboBox(m_bar);
    m_persons->setObjectName(QStringLiteral("PersonCombo"));
    m_persons->setMinimumWidth(200);
    row->addWidget(m_persons);
    m_aSavePerson = TLib::addScreenAction(this, QStringLiteral("aSaveMainPerson"), QStringLiteral("ذخیره"), {},
                                          [this] { saveMainPerson(); });
    row->addWidget(TLib::actionButton(m_aSavePerson, m_bar));
    row->addStretch();
    m_stateLabel = new QLabel(m_bar);
    m_stateLabel->setObjectName(QStringLiteral("lblState"));
    QFont bold = m_stateLabel->font();
    bold.setBold(true);
    m_stateLabel->setFont(bold);
    m_stateLabel->hide();
    row->addWidget(m_stateLabel);
    row->addSpacing(20);
    m_typeLabel = new QLabel(m_bar);
    m_typeLabel->setObjectName(QStringLiteral("lblFolderType"));
    m_typeLabel->setFont(bold);
    row->addWidget(m_typeLabel);
    return m_bar;
}

QWidget *TClientFolderForm::buildFieldsPage()
{
    auto *page = new QWidget(this);
    auto *fieldsBox = new QWidget(page);
    auto *grid = new QGridLayout(fieldsBox);
    // Close rows, so that the last of them shows without scrolling on a 768-pixel screen.
    grid->setVerticalSpacing(2);
    grid->setContentsMargins(4, 2, 4, 2);
    int r = 0;
    for (const QList<HeaderField> &fields : FieldRows) {
        // A lone field of a row takes the whole width, two share it by halves, four or five by
        // columns.
        const int span = fields.size() == 1 ? 9 : fields.size() == 2 ? 4 : 1;
        // A row has at most ten grid columns. A lone edit covers columns 1 to 9 after its caption
        // in 0; two fields put captions in 0 and 5 with edits over 1 to 4 and 6 to 9; five fields
        // take a caption and an edit column apiece.
        int c = 0;
        for (const HeaderField &f : fields) {
            auto *caption = new QLabel(QString::fromUtf8(f.caption), fieldsBox);
            auto *edit = new QLineEdit(fieldsBox);
            edit->setObjectName(QStringLiteral("edt") + QLatin1String(f.column));
            edit->setReadOnly(true);
            caption->setBuddy(edit);
            grid->addWidget(caption, r, c++);
            grid->addWidget(edit, r, c, 1, span);
            c += span;
            m_fields.insert(QLatin1String(f.column), edit);
        }
        ++r;
    }
    // Opens the edit dialog on the loaded number and reloads whatever the dialog's result was. A
    // deleted case file is refused with a message before the dialog opens.
    auto *edit = TLib::addScreenAction(this, QStringLiteral("aFolderEdit"), QStringLiteral("ثبت و ويرايش"), {}, [this] {
        if (!hasCaseFile() || refuseDeletedChange())
            return;
        TLib::ShowDialog(screens::FolderEdit, FolderEditInput{CurrentFolderId});
        ReloadCaseFile();
    });
    m_openers.append({edit, screens::FolderEdit.name(), true});
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(edit, page));
    buttons->addStretch();
    // After the ten rows r is 10, an empty row that takes the spare height and keeps the fields
    // close together at the top.
    grid->setRowStretch(r, 1);
    // The fields scroll by themselves, so that every tab fits a low screen with its buttons.
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(FieldControls::scrollingPanel(fieldsBox), 1);
    layout->addLayout(buttons);
    return page;
}

QWidget *TClientFolderForm::buildTabs()
{
    auto *holder = new QWidget(this);
    auto *layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    m_outer = new QTabWidget(holder);
    m_outer->setObjectName(QStringLiteral("OuterTabs"));
    auto *inner = new QTabWidget(m_outer);
    inner->setObjectName(QStringLiteral("MainTabs"));
    m_side = new QTabWidget(m_outer);
    m_side->setObjectName(QStringLiteral("SideTabs"));
    // Adds a page and files it in m_tabs. When SideLists::create gives no page for a tab, the
    // empty one stands in, so the tab still has an entry that ReloadCaseFile can call.
    auto page = [this](QTabWidget *tabs, Tab which, const QString &caption) {
        QWidget *p = SideLists::create(*this, which, tabs);
        if (!p)
            p = new EmptyCaseFileTab(tabs);
        tabs->addTab(p, caption);
        // The page must implement CaseFileTab besides being a widget: the cast gives null
        // otherwise, and the loops over the tabs call the pointer without a test.
        m_tabs.insert(which, dynamic_cast<CaseFileTab *>(p));
    };
    inner->addTab(buildFieldsPage(), QStringLiteral("اطلاعات پرونده"));
    page(inner, Tab::Members, QStringLiteral("مددجویان پرونده"));
    auto *classification = new ClassificationTab(inner);
    inner->addTab(classification, QStringLiteral("طبقه بندی"));
    m_tabs.insert(Tab::Classification, classification);
    page(inner, Tab::Instructions, QStringLiteral("دستورات مدیریت"));
    page(inner, Tab::Comments, QStringLiteral("توضيحات"));
    page(inner, Tab::Medical, QStringLiteral("پرونده پزشکی"));
    page(inner, Tab::Introducer, QStringLiteral("معرف"));
    auto *otherDocs = new TOtherDocsTab(inner);
    inner->addTab(otherDocs, QStringLiteral("سایر مستندات"));
    m_tabs.insert(Tab::OtherDocs, otherDocs);
    page(inner, Tab::Loans, QStringLiteral("وام"));
    page(inner, Tab::Income, QStringLiteral("درآمد"));
    page(inner, Tab::Debt, QStringLiteral("بدهی"));
    page(m_side, Tab::Relatives, QStringLiteral("اطلاعات وابستگان"));
    page(m_side, Tab::Guardian, QStringLiteral("اطلاعات قیم"));
    page(m_side, Tab::Statements, QStringLiteral("صورت حسابها"));
    page(m_side, Tab::Supporters, QStringLiteral("اطلاعات حامیان"));
    m_side->setCurrentIndex(m_side->count() - 1);
    m_outer->addTab(inner, QStringLiteral("اطلاعات اصلی"));
    m_outer->addTab(m_side, QStringLiteral("اطلاعات جانبی"));
    layout->addWidget(m_outer);
    return holder;
}

// Makes an action that opens a dialog and records it for updateActions. The case-file check and
// the id are evaluated when the action is triggered, so one action serves whichever case file is
// loaded then.
QAction *TClientFolderForm::opener(const char *name, const QString &caption, const QString &formName,
                                   const std::function<void(qint64)> &open, bool needsCaseFile)
{
    QAction *a = TLib::addScreenAction(this, QLatin1String(name), caption, {}, [this, open, needsCaseFile] {
        if (needsCaseFile && !hasCaseFile())
            return;
        open(headerFolderId());
    });
    m_openers.append({a, formName, needsCaseFile});
    return a;
}

QWidget *TClientFolderForm::buildActionBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    // The buttons appear in the order of this list. The lambdas wrap the header's id in the input
    // type their dialog takes, and the window is not reloaded after these dialogs, unlike after
    // those of the state menu.
    const QList<QAction *> actions = {
        opener("aRequests", QStringLiteral("درخواست ها"), screens::FolderRequestList.name(),
               [](qint64 id) { TLib::ShowDialog(screens::FolderRequestList, FolderRequestListInput{id}); }),
        opener("aCouncils", QStringLiteral("مشاوره ها"), screens::SickCouncil.name(),
               [](qint64 id) { TLib::ShowDialog(screens::SickCouncil, SickCouncilInput{id}); }),
        opener("aResearches", QStringLiteral("تحقیقات"), screens::SickResearch.name(),
               [](qint64 id) { TLib::ShowDialog(screens::SickResearch, SickResearchInput{id}); }),
        opener("aOrders", QStringLiteral("دستورات مالی"), screens::FolderOrder.name(),
               [](qint64 id) { TLib::ShowDialog(screens::FolderOrder, FolderOrderInput{id}); }),
        opener("aFinancialHistory", QStringLiteral("حسابهای مالی"), MoneyScreens::ClientFinancailHistoryListForm.name(),
               [](qint64 id) {
                   TLib::ShowDialog(MoneyScreens::ClientFinancailHistoryListForm, FinancialHistoryInput{id});
               }),
        opener("aSickPaid", QStringLiteral("حساب كل"), MoneyScreens::SickPaidForm.name(),
               [](qint64 id) { TLib::ShowDialog(MoneyScreens::SickPaidForm, SickPaidInput{id}); }),
    };
    for (QAction *a : actions)
        row->addWidget(TLib::actionButton(a, bar));
    row->addStretch();
    return bar;
}

QWidget *TClientFolderForm::buildBottomBar()
{
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    // This opener and the two for CartForm and CartexForm ignore the id handed to them and pass
    // CurrentFolderId, the number taken from the box, instead of the header row's id.
    row->addWidget(TLib::actionButton(
        opener("aFolderPic", QStringLiteral("اصل مدارك پرونده"), screens::FolderPic.name(),
               [this](qint64) { TLib::ShowDialog(screens::FolderPic, FolderPicInput{CurrentFolderId}); }),
        bar));
    row->addWidget(buildStateMenu(bar));
    row->addWidget(TLib::actionButton(
        opener("aCart", QStringLiteral("كارت عضويت"), MoneyScreens::CartForm.name(),
               [this](qint64) { TLib::ShowDialog(MoneyScreens::CartForm, CartInput{CurrentFolderId}); }),
        bar));
    row->addWidget(TLib::actionButton(
        opener("aCartex", QStringLiteral("کارتکس"), MoneyScreens::CartexForm.name(),
               [this](qint64) { TLib::ShowDialog(MoneyScreens::CartexForm, CartexInput{CurrentFolderId}); }),
        bar));
    row->addWidget(TLib::actionButton(
        opener("aShowLog", QStringLiteral("سوابق تغییرات"), foundation::screens::ShowLogData.name(),
               [](qint64 id) {
                   TLib::ShowDialog(
                       foundation::screens::ShowLogData,
                       ShowLogDataInput{QStringLiteral("Folder"), QStringLiteral("FolderId"), QString::number(id)});
               }),
        bar));
    m_status = new QLabel(bar);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    row->addWidget(m_status, 1);
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    row->addWidget(TLib::actionButton(back, bar));
    return bar;
}

// Gathers the state changes under one button. updateActions reaches the items through the button's
// menu, so the menu must be set before the first updateActions.
QPushButton *TClientFolderForm::buildStateMenu(QWidget *bar)
{
    // Each item opens its dialog on the loaded case file; the window then shows the stored state.
    const auto item = [this](const char *name, const QString &caption, const QString &formName, bool refusedWhenDeleted,
                             const std::function<void(qint64)> &open) {
        // Wraps open so that a deleted case file is refused first where asked, and the window is
        // read again afterwards, whether or not the dialog changed something.
        return opener(name, caption, formName, [this, refusedWhenDeleted, open](qint64 id) {
            if (refusedWhenDeleted && refuseDeletedChange())
                return;
            open(id);
            ReloadCaseFile();
        });
    };
    m_stateButton = new QPushButton(QStringLiteral("تغییر وضعیت"), bar);
    m_stateButton->setObjectName(QStringLiteral("btnChangeState"));
    auto *menu = new QMenu(m_stateButton);
    menu->setObjectName(QStringLiteral("mnuChangeState"));
    menu->addAction(item("aChangeFolderState", QStringLiteral("فعال/غیرفعال کردن پرونده"),
                         screens::ChangeFolderState.name(), true,
                         [](qint64 id) { TLib::ShowDialog(screens::ChangeFolderState, ChangeFolderStateInput{id}); }));
    menu->addAction(
        item("aAutoInactiveFolder", QStringLiteral("غیرفعال سازی خودکار"), screens::AutoInactiveFolder.name(), true,
             [](qint64 id) { TLib::ShowDialog(screens::AutoInactiveFolder, AutoInactiveFolderInput{id}); }));
    // Passes false, so this dialog opens on a deleted case file as well.
    menu->addAction(item("aDeleteFolder", QStringLiteral("حذف پرونده"), screens::DeleteFolder.name(), false,
                         [](qint64 id) { TLib::ShowDialog(screens::DeleteFolder, DeleteFolderInput{id}); }));
    m_stateButton->setMenu(menu);
    m_stateButton->setMinimumWidth(m_stateButton->sizeHint().width() + 16); // room for the menu arrow
    return m_stateButton;
}

// Puts the focus in the number box when the window is shown, so a number or a stepping key can be
// typed at once.
void TClientFolderForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_number->setFocus();
}

void TClientFolderForm::colourBar(const QColor &colour)
{
    QPalette p = m_bar->palette();
    p.setColor(QPalette::Window, colour);
    m_bar->setPalette(p);
}

// Gives 0 when no header row is loaded, as an absent value converts to 0.
qint64 TClientFolderForm::headerFolderId() const
{
    return m_header.value(QStringLiteral("FolderId")).toLongLong();
}

void TClientFolderForm::ReloadCaseFile()
{
    const QString typed = m_number->text().trimmed();
    // An empty box, or a text that does not fit a 64-bit number, such as twenty nines in a row,
    // leaves the window and CurrentFolderId as they were.
    if (typed.isEmpty())
        return;
    bool ok = false;
    const qint64 id = typed.toLongLong(&ok);
    if (!ok)
        return;
    // Set before the header is read, because LoadCaseFileHeader queries by CurrentFolderId. It
    // keeps the number even when no case file is found, so with 57 missing the Right key goes on
    // to 58.
    CurrentFolderId = id;
    session().CurrentFolderId = id;
    LoadCaseFileHeader();
    if (!hasCaseFile()) {
        clearCaseFile();
        return;
    }
    // Lists keyed by the typed number and by the header's row, in the order they are read.
    const qint64 header = headerFolderId();
    const QList<std::pair<Tab, qint64>> order = {{Tab::Members, CurrentFolderId},
                                                 {Tab::Relatives, CurrentFolderId},
                                                 {Tab::Guardian, header},
                                                 {Tab::Introducer, header},
                                                 {Tab::Classification, header},
                                                 {Tab::Statements, CurrentFolderId},
                                                 {Tab::Supporters, CurrentFolderId},
                                                 {Tab::Instructions, CurrentFolderId},
                                                 {Tab::Comments, CurrentFolderId},
                                                 {Tab::OtherDocs, CurrentFolderId},
                                                 {Tab::Medical, header},
                                                 {Tab::Loans, CurrentFolderId},
                                                 {Tab::Income, CurrentFolderId},
                                                 {Tab::Debt, CurrentFolderId}};
    // value() gives null for a tab that was not filed, so a tab added to this list must also be
    // added in buildTabs.
    for (const auto &[which, number] : order)
        m_tabs.value(which)->loadCaseFile(number);
}

// Reads the header row and brings the bar, the persons, the fields and the buttons in line with
// it, without touching the tabs. The state label is hidden first because just the inactive branch
// shows it again.
void TClientFolderForm::LoadCaseFileHeader()
{
    m_stateLabel->hide();
    m_header = CaseFileData::header(SQLConn(), CurrentFolderId);
    if (m_header.isEmpty()) {
        m_persons->clear();
        colourBar(NoneColour);
        showFields();
        updateActions();
        return;
    }
    // Active is tested before Hazf, so the deleted caption appears on a case file whose Active is
    // not 1 and whose Hazf is 1.
    if (m_header.value(QStringLiteral("Active")).toInt() == 1) {
        colourBar(ActiveColour);
    } else {
        colourBar(InactiveColour);
        m_stateLabel->setText(m_header.value(QStringLiteral("Hazf")).toInt() == 1 ? QStringLiteral("حذف شده")
                                                                                  : QStringLiteral("غیرفعال"));
        m_stateLabel->show();
    }
    TPrjLib::Fill(m_persons, CaseFileData::persons(SQLConn(), CurrentFolderId),
                  m_header.value(QStringLiteral("MainPersonId")));
    m_typeLabel->setText(QStringLiteral("نوع پرونده : ") + m_header.value(QStringLiteral("FolderType")).toString());
    showFields();
    updateActions();
}

// Runs over the edits made in buildFieldsPage, so it also serves to empty them: a column absent
// from m_header comes out blank.
void TClientFolderForm::showFields()
{
    for (auto it = m_fields.cbegin(); it != m_fields.cend(); ++it)
        it.value()->setText(shown(it.key(), m_header.value(it.key())));
}

// Called after LoadCaseFileHeader found no row; the fields and the state label are already dealt
// with there.
void TClientFolderForm::clearCaseFile()
{
    // Nothing of the case file shown before stays: labels, persons and every tab.
    m_typeLabel->clear();
    m_persons->clear();
    for (CaseFileTab *t : std::as_const(m_tabs))
        t->clearCaseFile();
}

// Must run after m_header changes. An action is available when its form is registered and, if it
// needs a case file, one is loaded.
void TClientFolderForm::updateActions()
{
    for (const Opener &o : std::as_const(m_openers))
        TLib::setActionAvailable(o.action, FormRegistry::contains(o.formName) && (hasCaseFile() || !o.needsCaseFile));
    TLib::setActionAvailable(m_aSavePerson, hasCaseFile());
    // Read after the loop has set the items. The button stays usable while at least one item is
    // enabled and goes grey when the three are off.
    const QList<QAction *> states = m_stateButton->menu()->actions();
    m_stateButton->setEnabled(std::any_of(states.cbegin(), states.cend(), [](QAction *a) { return a->isEnabled(); }));
}

// A true result means stop: the user has been told and the caller must not go on. A header without
// Hazf converts to 0 and is not refused.
bool TClientFolderForm::refuseDeletedChange(const QVariantMap &header)
{
    if (header.value(QStringLiteral("Hazf")).toInt() != 1)
        return false;
    TLib::Message(MsgDeletedFile, IMsgType::Information, IMsgButton::Ok);
    return true;
}

bool TClientFolderForm::refuseDeletedChange() const
{
    return refuseDeletedChange(m_header);
}

// Writes the number into the box first, because ReloadCaseFile takes it from there.
void TClientFolderForm::stepTo(qint64 folderId)
{
    m_number->setText(QString::number(folderId));
    ReloadCaseFile();
}

// Handles the keys of the number box and passes other events on. A handled key returns true, so
// Left and Right step the case file and do not move the cursor in the text.
bool TClientFolderForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_number || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Left: // never below 0
        // Steps from the number last loaded, not from the typed text: with 120 loaded and 45
        // typed, Left goes to 119.
        stepTo(std::max<qint64>(0, CurrentFolderId - 1));
        return true;
    case Qt::Key_Right:
        // Adding 1 to the largest qint64 would overflow, so there the key does nothing.
        if (CurrentFolderId < std::numeric_limits<qint64>::max())
            stepTo(CurrentFolderId + 1);
        return true;
    case Qt::Key_Up:
        // Empties the box alone; the case file on show and CurrentFolderId stay.
        m_number->clear();
        return true;
    // Without case files the box is left empty: there is no number to show.
    case Qt::Key_End:
        if (const auto id = CaseFileData::maxFolderId(SQLConn()))
            stepTo(*id);
        else
            m_number->clear();
        return true;
    case Qt::Key_Home:
        if (const auto id = CaseFileData::minFolderId(SQLConn()))
            stepTo(*id);
        else
            m_number->clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter is consumed here, so the dialog does not press its default button too.
        ReloadCaseFile();
        return true;
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Stores the person chosen in the box as the main person. A refusal or failure is shown in the
// status label, and the choice stays in the box. After a success the header is read again, while
// the tabs keep their content.
void TClientFolderForm::saveMainPerson()
{
    if (!hasCaseFile() || m_persons->currentIndex() < 0)
        return;
    const SaveOutcome saved = CaseFileData::setMainPerson(CurrentFolderId, m_persons->currentData().toLongLong(), this,
                                                          m_aSavePerson->objectName());
    if (!saved.ok()) {
        TLib::showStatus(m_status, TLib::Status::Refused, saved.errorText);
        return;
    }
    LoadCaseFileHeader();
}

} // namespace casefiles
