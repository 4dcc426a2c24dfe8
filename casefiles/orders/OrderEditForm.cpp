// The order editor's fields, steps' layout, lists, checks and reactions; loading, the step
// confirmations and the save are in OrderEditSteps.cpp.

#include "casefiles/orders/OrderEditForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/TClient.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/kit/PlaceChoices.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/prj/Tfinancial.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibLists.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace casefiles {

namespace {

using R = OrderRecord;
using C = FieldControl;
using T = IMEditType;

// The columns typed or chosen as they are stored, in the order they are shown (a list before
// the choice it holds). The case-file number, the service and goods groups, the way of a payment
// in kind, the remittance or credit kind, the count and the period's months stand beside them:
// what they hold is derived into other columns.
const QList<EditorField<OrderRecord>> &orderFields()
{
    // Built once, on the first call. The constructor and the step builders find a control by its
    // member pointer, as in combo(&R::Kala_Code), and move it onto a step. Some rows marked
    // kAlways, such as the person and the amount, are needed only in certain states; addChecks
    // replaces their checks with ones that look at the state.
    static const QList<EditorField<OrderRecord>> fields{
        {"نوع دستور :", "OrderTypeCombo", C::Choice, 0, T::AllText, kAlways, &R::OrderTypeID},
        {"کد دستور :", "OrderCodeEdit", C::Edit, 15, T::AllText, kNever, &R::OrderCode},
        {"عنوان دستور :", "OrderTitleEdit", C::Edit, 100, T::AllText, kAlways, &R::OrderTitle},
        {"شخص :", "PersonCombo", C::Choice, 0, T::AllText, kAlways, &R::Person_Code},
        {"شرح دستور :", "CmntMemo", C::Memo, 1000, T::AllText, kNever, &R::Cmnt},
        // an int column: PostgreSQL refuses more than 2147483647
        {"تعداد مددجویان فعال از:", "ActiveNoStartEdit", C::Edit, 9, T::Number, kNever, &R::ActiveNoStart},
        {"تا :", "ActiveNoEndEdit", C::Edit, 9, T::Number, kNever, &R::ActiveNoEnd},
        {"نوع پرداخت :", "PaymentTypeCombo", C::Choice, 0, T::AllText, kAlways, &R::PaymentTypeID},
        {"بابت :", "KhadamatTypeCombo", C::Choice, 0, T::AllText, kAlways, &R::KhadamatTypeID},
        {"حساب :", "HesabCombo", C::Choice, 0, T::AllText, kAlways, &R::HesabID},
        {"نحوه پرداخت :", "CreditOrHavalehCombo", C::Choice, 0, T::AllText, kAlways, &R::CreditOrHavaleh},
        {"کالا :", "KalaCombo", C::Choice, 0, T::AllText, kAlways, &R::Kala_Code},
        {"شرح پرداخت :", "PaymentDescriptionEdit", C::Edit, 150, T::AllText, kAlways, &R::PaymentDescription},
        {"مبلغ :", "AmountEdit", C::Edit, 0, T::Price, kAlways, &R::Amount},
        {"دوره پرداخت :", "PaymentPeriodCombo", C::Choice, 0, T::AllText, kAlways, &R::PaymentPeriodTypeID},
        {"تاریخ اجرا :", "RunDatePicker", C::Date, 0, T::Date, kNever, &R::RunDate},
        {"زمان پرداخت :", "DoorehCombo", C::Choice, 0, T::AllText, kAlways, &R::DorehTypeID},
    };
    return fields;
}

// The conditions of a group order: the column, its caption and its member.
struct ConditionColumn
{
    // Also the start of the combo's object name (column + "Combo") and the key by which fillLists
    // and conditionList recognise the list, so a renamed column must be changed there too.
    const char *column;
    const char *caption;
    // Pointer to the record's member; buildStepOne carries it into m_conditionLists next to the
    // combo, which ties the control to its value.
    std::optional<qint64> OrderRecord::*member;
};
// The order here is the order on screen and in the tab chain. Three to a row, the 15 entries fill
// grid rows 0 to 4; the row of the active count is fixed at 5, so a sixteenth entry would land on
// top of it.
const ConditionColumn kConditions[] = {{"FolderStateID", "وضعیت پرونده :", &R::FolderStateID},
                                       {"FolderTypeID", "نوع پرونده :", &R::FolderTypeID},
                                       {"SayyedStateID", "سیادت :", &R::SayyedStateID},
                                       {"FinancialStateID", "وضعیت مالی :", &R::FinancialStateID},
                                       {"MostamribegirID", "مستمری بگیر :", &R::MostamribegirID},
                                       {"FolderGroupTitleID", "گروه پرونده :", &R::FolderGroupTitleID},
                                       {"DalileOzviatStateID", "دلیل عضویت :", &R::DalileOzviatStateID},
                                       {"ZamaneMorajeeStateID", "زمان مراجعه :", &R::ZamaneMorajeeStateID},
                                       {"HomeStateID", "وضعیت منزل :", &R::HomeStateID},
                                       {"CountryStateID", "ملیت :", &R::CountryStateID},
                                       {"ProvinceStateID", "استان :", &R::ProvinceStateID},
                                       {"CityStateID", "شهر :", &R::CityStateID},
                                       {"AreaStateID", "منطقه :", &R::AreaStateID},
                                       {"GroupId", "گروه :", &R::GroupId},
                                       {"TagId", "کلید واژه :", &R::TagId}};

const QString kNotMatter = QStringLiteral("مهم نيست");
// A text key makes "does not matter" a real, chosen entry instead of an empty choice, which is why
// a condition list left at it can still meet its required check.
const QString kNotMatterKey = QStringLiteral("NULL");
const QString kFixRed = QStringLiteral("مواردی که قرمز شده است را اصلاح نمایید.");
const QString kBack = QStringLiteral("<< بازگشت به مرحله قبل");

// Returns the widget with its own type, so creating, naming and storing it fit in one expression.
template <class W> W *named(W *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// A caption and its field on the next row of the grid; returns the caption. Enter in a
// single-line field moves on (the case-file number, in a box of its own, keeps its look-up).
QLabel *addRow(QGridLayout *grid, const QString &caption, QWidget *field, int column = 0)
{
    if (qobject_cast<QLineEdit *>(field) || qobject_cast<QComboBox *>(field) || qobject_cast<QAbstractSpinBox *>(field))
        FieldControls::enterMovesOn(field);
    // An empty QGridLayout already reports one row, so the first field goes to row 1. The number
    // is read before the caption is added, because adding it raises rowCount() and would put the
    // field a row lower.
    const int row = grid->rowCount();
    auto *label = new QLabel(caption);
    grid->addWidget(label, row, column);
    grid->addWidget(field, row, column + 1);
    return label;
}

// The captions of a step's grids in one column width, so their fields line up.
void alignCaptions(std::initializer_list<QGridLayout *> grids)
{
    for (QGridLayout *g : grids) {
        // The width is a minimum: a caption wider than 110 pixels still widens the column of its
        // own grid, and that grid's fields then no longer line up with the others.
        g->setColumnMinimumWidth(0, 110);
        g->setColumnStretch(1, 1);
    }
}

// Tab goes through the fields in this order, whichever steps they were built on.
void tabChain(std::initializer_list<QWidget *> fields)
{
    QWidget *previous = nullptr;
    for (QWidget *w : fields) {
        // Links neighbours in pairs: for a, b, c it sets a to b, then b to c. QWidget::setTabOrder
        // needs both widgets in the same window, so the chains are set after the steps have been
        // put in the tabs.
        if (previous)
            QWidget::setTabOrder(previous, w);
        previous = w;
    }
}

// Call it after the list is filled: the entry goes to the end and is selected by its position,
// count() - 1.
void addNotMatter(QComboBox *combo)
{
    combo->addItem(kNotMatter, kNotMatterKey);
    combo->setCurrentIndex(combo->count() - 1);
}

void fillMonths(QComboBox *combo)
{
    const char *names[] = {"فروردین", "اردیبهشت", "خرداد", "تیر", "مرداد", "شهریور",
                           "مهر",     "آبان",     "آذر",   "دی",  "بهمن",  "اسفند"};
    // The keys are two-digit texts: m = 0 gives "01" and m = 11 gives "12". A lookup by key must
    // use the same padded form.
    for (int m = 0; m < 12; ++m)
        combo->addItem(QString::fromUtf8(names[m]), QStringLiteral("%1").arg(m + 1, 2, 10, QLatin1Char('0')));
    // QComboBox selects the first item added to an empty list; without this line the first month
    // would stand as if it had been chosen.
    combo->setCurrentIndex(-1);
}

QPushButton *stepButton(QAction *a, QWidget *parent)
{
    QPushButton *b = TLib::actionButton(a, parent);
    // Push buttons in a QDialog are auto-default, so Enter in a field could press one. Here Enter
    // moves on to the next field or looks up the case file.
    b->setAutoDefault(false);
    // hidden with its action (view mode)
    QObject::connect(a, &QAction::visibleChanged, b, [a, b] { b->setVisible(a->isVisible()); });
    return b;
}

EditorSetup orderSetup()
{
    // With saveInRow off, the button for the save action is the one buildStepFour puts in the foot
    // of the last step.
    return EditorSetup{.formName = screens::OrderEdit.name(),
                       .caption = QStringLiteral("ثبت دستور جديد"),
                       .primaryText = QStringLiteral("دستور"),
                       .failure = FailureShown::Status,
                       .saveName = QStringLiteral("aSaveOrder"),
                       .saveCaption = QStringLiteral("ذخیره و بستن"),
                       .statusFirst = true,
                       .saveInRow = false};
}

} // namespace

// The base receives orderFields() first, so the controls exist when the initialisers below fetch
// them with combo(), edit() and date(). These pointers and the record's fields are the same
// widgets; the step builders only move them.
TOrderEditForm::TOrderEditForm(const OrderEditInput &in, QWidget *parent)
    : RecordEditor<OrderRecord>(orderSetup(), orderFields(), parent), m_orderId(in.OrderEditId),
      m_mode(in.OrderEditMode), m_nationalCode(in.OrderEditNationalCode), m_orderType(combo(&R::OrderTypeID)),
      m_person(combo(&R::Person_Code)), m_paymentType(combo(&R::PaymentTypeID)),
      m_khadamatType(combo(&R::KhadamatTypeID)), m_creditOrHavaleh(combo(&R::CreditOrHavaleh)),
      m_kala(combo(&R::Kala_Code)), m_desc(edit(&R::PaymentDescription)), m_amount(edit(&R::Amount)),
      m_period(combo(&R::PaymentPeriodTypeID)), m_runDate(date(&R::RunDate)), m_dooreh(combo(&R::DorehTypeID))
{
    setLayoutDirection(Qt::RightToLeft);
    setModal(true);

    // The tab positions 0 to 3 are the step numbers that focusStep receives, so its array has to
    // follow any change in this order.
    m_tabs = named(new QTabWidget(this), "PageControl");
    m_tabs->addTab(stepWithFoot(buildStepOne()), QStringLiteral("گروهي | فردي"));
    m_tabs->addTab(stepWithFoot(buildStepTwo()), QStringLiteral("نقدي | غير نقدي"));
    m_tabs->addTab(stepWithFoot(buildStepThree()), QStringLiteral("مقطعي | دوره اي"));
    m_tabs->addTab(stepWithFoot(buildStepFour()), QStringLiteral("تصویر دستور"));
    // Connected after the tabs are added: adding the first tab already emits currentChanged, which
    // would run focusStep while the form is still being built.
    connect(m_tabs, &QTabWidget::currentChanged, this, &TOrderEditForm::focusStep);

    TLib::addScreenAction(this, QStringLiteral("aShowHistroy"), QString(), QKeySequence(Qt::CTRL | Qt::Key_H),
                          [this] { aShowHistroyExecute(); });
    // the fields stand on the steps: the base's page stays empty
    body()->removeWidget(fieldsArea());
    fieldsArea()->hide();
    body()->addWidget(ListKit::titleLabel(QStringLiteral("دستورات مديريت"), this));
    body()->addWidget(m_tabs, 1);

    // The order matters. buildStepOne has filled m_conditionLists, which addChecks and fillLists
    // walk through; fillLists then sets the entries and starting choices before LoadOrder runs.
    addChecks();
    fillLists();
    LoadOrder();
    TLib::installKafoYe(this);
}

QAction *TOrderEditForm::stepAction(const char *name, const QString &caption, void (TOrderEditForm::*run)(),
                                    const QKeySequence &key)
{
    QAction *a = TLib::addScreenAction(this, QLatin1String(name), caption, key, [this, run] { (this->*run)(); });
    // The list also takes in the case-file look-up, the picture's load and clear actions and the
    // save action; the history and the enlarged picture are left out of it.
    m_stepActions.append(a);
    return a;
}

// A step's fields scroll on a low screen; its foot (the last row: back, confirm) stays in sight.
QWidget *TOrderEditForm::stepWithFoot(QWidget *page)
{
    // Relies on the builder having added the foot last and as a layout. If the last item were a
    // widget, layout() would return null and the next lines would crash.
    QLayout *layout = page->layout();
    QLayout *foot = layout->takeAt(layout->count() - 1)->layout();
    // A layout must have no parent before addLayout accepts it into another one.
    foot->setParent(nullptr);
    auto *step = new QWidget;
    auto *column = new QVBoxLayout(step);
    column->setContentsMargins(0, 0, 0, 0);
    // Room left for the title, the tab bar, the foot and the status line.
    column->addWidget(FieldControls::scrolling(page, 260), 1);
    // Adding the foot here also moves its buttons from the page to this outer widget, outside the
    // scrolled part.
    column->addLayout(foot);
    return step;
}

// The back button at the reading start of a step's foot, its confirmation at the end.
QHBoxLayout *TOrderEditForm::stepRow(QWidget *page, QAction *back, QAction *next)
{
    auto *row = new QHBoxLayout;
    // Step one has no step before it and passes null; the stretch still keeps the confirmation at
    // the end of the row.
    if (back)
        row->addWidget(stepButton(back, page));
    row->addStretch();
    row->addWidget(stepButton(next, page));
    return row;
}

// A field of the table and its caption taken from the base's page, to stand on a step.
QLabel *TOrderEditForm::takeCaption(QWidget *field)
{
    // The caption is recognised by its buddy, so the field must come from the base's table; a
    // control made on a step has no such label. The callers use the result without testing it for
    // null.
    QLabel *caption = nullptr;
    for (QLabel *l : fieldsPage()->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->buddy() == field)
            caption = l;
    // This takes the two out of the old layout without changing their parent; they get a new one
    // when the grid they go into belongs to a widget.
    fieldsPage()->layout()->removeWidget(field);
    fieldsPage()->layout()->removeWidget(caption);
    return caption;
}

// A field of the table, with its caption, on the next row of `grid`.
QLabel *TOrderEditForm::place(QGridLayout *grid, QWidget *field)
{
    // The caption is handed back so that a caller can hide it along with its field, as
    // orderTypeChanged does with the person's.
    QLabel *caption = takeCaption(field);
    const int row = grid->rowCount();
    grid->addWidget(caption, row, 0);
    grid->addWidget(field, row, 1);
    return caption;
}

// Builds the step on the kind of order: case file and person for an individual order, the
// conditions for a group order. It also fills m_conditionLists, which later set-up depends on, so
// it must run before addChecks and fillLists.
QWidget *TOrderEditForm::buildStepOne()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    m_folder = named(new QLineEdit(page), "FolderIdEdit");
    TLib::attachFormatter(m_folder, TLib::LiveFormat::NumberDigitsOnly);
    m_folderName = named(new QLabel(page), "lblFolderName");
    place(grid, m_orderType);
    place(grid, edit(&R::OrderCode));
    place(grid, edit(&R::OrderTitle));
    auto *folderRow = new QHBoxLayout;
    folderRow->setContentsMargins(0, 0, 0, 0);
    folderRow->addWidget(m_folder);
    folderRow->addWidget(m_folderName, 1);
    // orderTypeChanged hides the number and the name together through m_folder->parentWidget(), so
    // both have to stay in this box.
    auto *folderBox = new QWidget(page);
    folderBox->setLayout(folderRow);
    m_folderCaption = addRow(grid, QStringLiteral("شماره پرونده :"), folderBox);
    m_personCaption = place(grid, m_person);
    place(grid, memo(&R::Cmnt));
    grid->setColumnStretch(1, 1);
    // Enter looks up the case file. It does not move on as in other fields, because addRow
    // receives the surrounding box and not the line edit.
    connect(m_folder, &QLineEdit::returnPressed, this, &TOrderEditForm::aPersonEditChangeExecute);
    m_stepActions.append(TLib::addScreenAction(this, QStringLiteral("aPersonEditChange"), QString(), {},
                                               [this] { aPersonEditChangeExecute(); }));

    m_hasCondition =
        named(new QCheckBox(QStringLiteral("اجرا فقط در صورت داشتن شرايط زير :"), page), "HasConditionCheck");
    m_conditions = named(new QGroupBox(page), "ConditionsPanel");
    auto *cond = new QGridLayout(m_conditions);
    int i = 0;
    for (const ConditionColumn &c : kConditions) {
        auto *combo = new QComboBox(m_conditions);
        combo->setObjectName(QLatin1String(c.column) + QStringLiteral("Combo"));
        combo->setMinimumContentsLength(12);
        // Each condition takes two of six columns. For i = 7 the row is 7 / 3 = 2 and the
        // caption's column is (7 % 3) * 2 = 2, with the combo beside it in column 3.
        cond->addWidget(new QLabel(QString::fromUtf8(c.caption), m_conditions), i / 3, (i % 3) * 2);
        cond->addWidget(combo, i / 3, (i % 3) * 2 + 1);
        // From here on the checks, the filling, the tab order and conditionList work from this
        // list and not from kConditions.
        m_conditionLists.append({QLatin1String(c.column), combo, c.member});
        ++i;
    }
    QLineEdit *activeStart = edit(&R::ActiveNoStart);
    QLineEdit *activeEnd = edit(&R::ActiveNoEnd);
    m_activeNo = named(new QCheckBox(QStringLiteral("تعداد مددجویان فعال از:"), m_conditions), "ActiveNoCheck");
    auto *activeRow = new QHBoxLayout;
    activeRow->addWidget(m_activeNo);
    activeRow->addWidget(activeStart);
    activeRow->addWidget(takeCaption(activeEnd));
    activeRow->addWidget(activeEnd);
    activeRow->addStretch();
    delete takeCaption(activeStart); // the tick stands for its caption
    cond->addLayout(activeRow, 5, 0, 1, 6);
    // The odd columns hold the combos, so spare width goes to them and not to the captions.
    for (int c : {1, 3, 5})
        cond->setColumnStretch(c, 1);

    QHBoxLayout *buttons =
        stepRow(page, nullptr,
                stepAction("aGotoStepTwo", QStringLiteral("تایید مرحله اول >>"), &TOrderEditForm::aGotoStepTwoExecute));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(m_hasCondition);
    layout->addWidget(m_conditions);
    layout->addStretch();
    layout->addLayout(buttons);

    // m_loading is read when the signal arrives, not when it is connected, so a type set while
    // loading does not count as the user's choice.
    connect(m_orderType, &QComboBox::currentIndexChanged, this, [this] { orderTypeChanged(!m_loading); });
    connect(m_hasCondition, &QCheckBox::toggled, m_conditions, &QWidget::setEnabled);
    // Unticking also empties both limits, so a disabled field keeps no number from earlier.
    connect(m_activeNo, &QCheckBox::toggled, this, [activeStart, activeEnd](bool on) {
        for (QLineEdit *e : {activeStart, activeEnd}) {
            e->setEnabled(on);
            if (!on)
                e->clear();
        }
    });
    return page;
}

// Builds the payment step. The cash and the non-cash panel take turns, and the goods panel sits
// inside the non-cash one; paymentTypeChanged, creditOrHavalehChanged and noncashChanged decide
// what shows.
QWidget *TOrderEditForm::buildStepTwo()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    m_khadamatGroup = named(new QComboBox(page), "KhadamatGroupCombo");
    place(grid, m_paymentType);
    addRow(grid, QStringLiteral("گروه خدمت :"), m_khadamatGroup);
    place(grid, m_khadamatType);
    place(grid, combo(&R::HesabID));

    m_cashPanel = named(new QWidget(page), "CashPanel");
    auto *cash = new QGridLayout(m_cashPanel);
    cash->setContentsMargins(0, 0, 0, 0);
    m_payType = named(new QComboBox(m_cashPanel), "PayTypeCombo");
    place(cash, m_creditOrHavaleh);
    m_payTypeCaption = addRow(cash, QStringLiteral("نوع حواله :"), m_payType);

    m_noncashPanel = named(new QWidget(page), "NoncashPanel");
    auto *noncash = new QGridLayout(m_noncashPanel);
    noncash->setContentsMargins(0, 0, 0, 0);
    m_noncash = named(new QComboBox(m_noncashPanel), "NoncashCreditOrDraftCombo");
    addRow(noncash, QStringLiteral("نحوه پرداخت :"), m_noncash);
    m_kalaPanel = named(new QWidget(m_noncashPanel), "KalaPanel");
    auto *kala = new QGridLayout(m_kalaPanel);
    kala->setContentsMargins(0, 0, 0, 0);
    m_kalaGroup = named(new QComboBox(m_kalaPanel), "KalaGroupCombo");
    m_kalaCount = named(new QSpinBox(m_kalaPanel), "KalaCountSpin");
    // The count cannot fall below 1, so chosen goods are never totalled with a count of zero.
    m_kalaCount->setRange(1, 100);
    m_kalaTotalLabel = named(new QLabel(m_kalaPanel), "lblKalaTotal");
    m_kalaRemain = named(new QLabel(m_kalaPanel), "lblKalaRemain");
    addRow(kala, QStringLiteral("گروه کالا :"), m_kalaGroup);
    place(kala, m_kala);
    addRow(kala, QStringLiteral("تعداد :"), m_kalaCount);
    kala->addWidget(m_kalaTotalLabel, kala->rowCount(), 1);
    kala->addWidget(m_kalaRemain, kala->rowCount(), 1);
    noncash->addWidget(m_kalaPanel, noncash->rowCount(), 0, 1, 2);

    // Description and amount stand outside both panels because cash and non-cash payments both use
    // them. Their visibility is therefore set field by field in the reactions and does not follow
    // a panel.
    auto *shared = new QGridLayout;
    m_descCaption = place(shared, m_desc);
    m_amountCaption = place(shared, m_amount);
    alignCaptions({grid, cash, noncash, kala, shared});

    QHBoxLayout *buttons = stepRow(
        page, stepAction("aReturnStepOne", kBack, &TOrderEditForm::aReturnStepOneExecute),
        stepAction("aGotoStepThree", QStringLiteral("تایید مرحله دوم >>"), &TOrderEditForm::aGotoStepThreeExecute));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(m_cashPanel);
    layout->addWidget(m_noncashPanel);
    layout->addLayout(shared);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(m_paymentType, &QComboBox::currentIndexChanged, this, &TOrderEditForm::paymentTypeChanged);
    // Refills the services for the chosen group and the present way of payment, then leaves none
    // chosen, so a service of the former group does not stay behind. With no group chosen the key
    // is an empty text.
    connect(m_khadamatGroup, &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKhadamatTypeCombo(m_khadamatType, m_khadamatGroup->currentData().toString(), isCash());
        m_khadamatType->setCurrentIndex(-1);
    });
    connect(m_creditOrHavaleh, &QComboBox::currentIndexChanged, this, &TOrderEditForm::creditOrHavalehChanged);
    connect(m_noncash, &QComboBox::currentIndexChanged, this, &TOrderEditForm::noncashChanged);
    tellWhenEmpty(m_kalaGroup, FreshList::GoodsGroups);
    // Dropping the chosen goods changes the index of m_kala and so runs kalaChanged, which sets
    // the total back to 0.
    connect(m_kalaGroup, &QComboBox::currentIndexChanged, this, [this] {
        Tfinancial::CreateKalaCombo(m_kala, m_kalaGroup->currentData().toString());
        m_kala->setCurrentIndex(-1);
    });
    connect(m_kala, &QComboBox::currentIndexChanged, this, &TOrderEditForm::kalaChanged);
    // The count shares the slot of the goods list; kalaChanged tells the two apart by sender().
    connect(m_kalaCount, &QSpinBox::valueChanged, this, &TOrderEditForm::kalaChanged);
    return page;
}

// Builds the timing step: a run date for a single payment, or a period length with first and last
// month for a recurring one. periodChanged shows the panel that fits the choice.
QWidget *TOrderEditForm::buildStepThree()
{
    auto *page = new QWidget;
    auto *grid = new QGridLayout;
    place(grid, m_period);

    m_oncePanel = named(new QWidget(page), "OncePanel");
    auto *once = new QGridLayout(m_oncePanel);
    once->setContentsMargins(0, 0, 0, 0);
    place(once, m_runDate);
    // The date is tested when the picker is left, not while it is being typed, since a half-typed
    // date could compare as earlier than today.
    connect(m_runDate, &TSolarDatePicker::OnExit, this, &TOrderEditForm::checkRunDate);

    m_periodicPanel = named(new QWidget(page), "PeriodicPanel");
    auto *periodic = new QGridLayout(m_periodicPanel);
    periodic->setContentsMargins(0, 0, 0, 0);
    m_startMonth = named(new QComboBox(m_periodicPanel), "StartMonthCombo");
    m_endMonth = named(new QComboBox(m_periodicPanel), "EndMonthCombo");
    fillMonths(m_startMonth);
    fillMonths(m_endMonth);
    m_startYear = named(new QLineEdit(m_periodicPanel), "StartYearEdit");
    m_endYear = named(new QLineEdit(m_periodicPanel), "EndYearEdit");
    for (QLineEdit *e : {m_startYear, m_endYear}) {
        TLib::attachFormatter(e, TLib::LiveFormat::NumberDigitsOnly);
        e->setMaxLength(4);
    }
    place(periodic, m_dooreh);
    for (const auto &[caption, month, year] : {std::tuple{QStringLiteral("از ماه :"), m_startMonth, m_startYear},
                                               std::tuple{QStringLiteral("تا ماه :"), m_endMonth, m_endYear}}) {
        addRow(periodic, caption, month);
        // addRow has just added the month's row, so the last row, rowCount() - 1, is the one where
        // the year belongs.
        const int row = periodic->rowCount() - 1;
        periodic->addWidget(new QLabel(QStringLiteral("سال :"), m_periodicPanel), row, 2);
        periodic->addWidget(year, row, 3);
    }
    alignCaptions({grid, once, periodic});

    QHBoxLayout *buttons = stepRow(
        page, stepAction("aReturntoStepTwo", kBack, &TOrderEditForm::aReturntoStepTwoExecute),
        stepAction("aGotoStepFour", QStringLiteral("تایید مرحله چهارم >>"), &TOrderEditForm::aGotoStepFourExecute));
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addWidget(m_oncePanel);
    layout->addWidget(m_periodicPanel);
    layout->addStretch();
    layout->addLayout(buttons);
    connect(m_period, &QComboBox::currentIndexChanged, this, &TOrderEditForm::periodChanged);
    return page;
}

// Builds the picture step, whose foot carries the save action where the other steps carry a
// confirmation.
QWidget *TOrderEditForm::buildStepFour()
{
    auto *page = new QWidget;
    m_image = named(new PictureBox(page), "OrderImage");
    m_image->setMinimumSize(360, 260);
    m_image->setToolTip(QStringLiteral("برای بزرگنمایی دوبار روی تصویر کلیک کنید."));
    // A double click and the aMaxPic action lead to the same method, so the enlarged view behaves
    // alike from both.
    m_image->onDoubleClick = [this] { aMaxPicExecute(); };
    TLib::addScreenAction(this, QStringLiteral("aMaxPic"), QString(), {}, [this] { aMaxPicExecute(); });
    QAction *load = TLib::addScreenAction(this, QStringLiteral("aLoadPic"), QStringLiteral("انتخاب"), {},
                                          [this] { aLoadPicExecute(); });
    QAction *clear = TLib::addScreenAction(this, QStringLiteral("aClearPic"), QStringLiteral("حذف"), {},
                                           [this] { aClearPicExecute(); });
    m_stepActions << load << clear;
    auto *picButtons = new QVBoxLayout;
    for (QAction *a : {load, clear})
        picButtons->addWidget(stepButton(a, page));
    picButtons->addStretch();
    auto *picRow = new QHBoxLayout;
    picRow->addWidget(m_image, 1);
    picRow->addLayout(picButtons);
    // The save action belongs to the base; adding it here puts it in the same group as the step
    // confirmations.
    m_stepActions.append(saveAction());
    QHBoxLayout *buttons = stepRow(
        page, stepAction("aReturntoStepThree", kBack, &TOrderEditForm::aReturntoStepThreeExecute), saveAction());
    auto *layout = new QVBoxLayout(page);
    layout->addLayout(picRow, 1);
    layout->addLayout(buttons);
    return page;
}

// Replaces or adds the checks that depend on the state of the form. The lambdas ask
// isIndividual(), isCash() and choice() each time they run, so one registration stays right when
// the user changes a choice. Their conditions have to match what the reactions show; otherwise a
// hidden field could block the save.
void TOrderEditForm::addChecks()
{
    FieldChecks *c = checks();
    c->setRefusal(kFixRed, false);
    // the fields required only while they are shown
    c->addCheck(m_folder, [this](int n) { return TLib::CheckEdit(m_folder, IMEditType::Number, isIndividual(), n); });
    replaceCheck(&R::Person_Code, [this](int n) { return TLib::CheckCombo(m_person, isIndividual(), n); });
    // A condition is required while its panel is enabled; a disabled panel asks for nothing. The
    // combo is captured by value because cond is gone after the loop.
    for (const Condition &cond : std::as_const(m_conditionLists))
        c->addCheck(cond.combo, [this, combo = cond.combo](int n) {
            return TLib::CheckCombo(combo, m_conditions->isEnabled(), n);
        });
    // In a non-cash payment 4 stands for goods and 3 for a described amount, as in noncashChanged.
    // The lambdas below copy this helper, so it may go out of scope when addChecks returns.
    auto nonCashChoice = [this](int wanted) { return !isCash() && choice(m_noncash) == wanted; };
    c->addCheck(m_noncash, [this](int n) { return TLib::CheckCombo(m_noncash, !isCash(), n); });
    c->addCheck(m_kalaGroup, [=, this](int n) { return TLib::CheckCombo(m_kalaGroup, nonCashChoice(4), n); });
    replaceCheck(&R::Kala_Code, [=, this](int n) { return TLib::CheckCombo(m_kala, nonCashChoice(4), n); });
    replaceCheck(&R::CreditOrHavaleh, [this](int n) { return TLib::CheckCombo(m_creditOrHavaleh, isCash(), n); });
    // Matches creditOrHavalehChanged, which hides this list for kind 3; required there, it would
    // refuse an order over a field nobody can see.
    c->addCheck(m_payType,
                [this](int n) { return TLib::CheckCombo(m_payType, isCash() && choice(m_creditOrHavaleh) != 3, n); });
    replaceCheck(&R::PaymentDescription, [=, this](int n) {
        // The description is needed for kind 3 on either side. Cash with kind 1 needs none, and
        // neither does a non-cash payment in goods (4).
        const bool needed = (isCash() && choice(m_creditOrHavaleh) == 3) || nonCashChoice(3);
        return TLib::CheckEdit(m_desc, IMEditType::AllText, needed, n);
    });
    // Any cash payment needs an amount, but a non-cash one only with choice 3. For goods the field
    // is hidden and kalaChanged works out the total.
    replaceCheck(&R::Amount, [=, this](int n) {
        return TLib::CheckEdit(m_amount, IMEditType::Price, isCash() || nonCashChoice(3), n);
    });
    // the run date tells of itself when left (checkRunDate), and the step of a missing one
    replaceCheck(&R::RunDate, [](int n) { return n; });
    auto periodic = [this] { return choice(m_period) == 2; };
    replaceCheck(&R::DorehTypeID, [=, this](int n) { return TLib::CheckCombo(m_dooreh, periodic(), n); });
    c->addCheck(m_startMonth, [=, this](int n) { return TLib::CheckCombo(m_startMonth, periodic(), n); });
    c->addCheck(m_endMonth, [=, this](int n) { return TLib::CheckCombo(m_endMonth, periodic(), n); });

    // what each step's confirmation checks
    m_stepFields[0] = {m_orderType, edit(&R::OrderCode), edit(&R::OrderTitle), m_folder, m_person};
    for (const Condition &cond : std::as_const(m_conditionLists))
        m_stepFields[0].append(cond.combo);
    // Index 1 is the second step: the lists count from 0. Cash and non-cash fields can stand
    // together, because the checks of the side not in use do not require a value.
    m_stepFields[1] = {m_paymentType, m_khadamatType,    combo(&R::HesabID), m_noncash, m_kalaGroup,
                       m_kala,        m_creditOrHavaleh, m_payType,          m_desc,    m_amount};
    m_stepFields[2] = {m_period, m_dooreh, m_startMonth, m_endMonth};

    // the number fields start shut until their tick
    for (QLineEdit *e : {edit(&R::ActiveNoStart), edit(&R::ActiveNoEnd)})
        e->setEnabled(false);
    tabChain(
        {m_orderType, edit(&R::OrderCode), edit(&R::OrderTitle), m_folder, m_person, memo(&R::Cmnt), m_hasCondition});
    // Carried through the loop so that the chain has no gap: the tick, then the conditions in the
    // order of kConditions, then the active count.
    QWidget *previous = m_hasCondition;
    for (const Condition &cond : std::as_const(m_conditionLists)) {
        QWidget::setTabOrder(previous, cond.combo);
        previous = cond.combo;
    }
    tabChain({previous, m_activeNo, edit(&R::ActiveNoStart), edit(&R::ActiveNoEnd)});
    // This chain and the next are separate from the first; nothing here links the last field of
    // one step to the first of the next.
    tabChain({m_paymentType, m_khadamatGroup, m_khadamatType, combo(&R::HesabID), m_creditOrHavaleh, m_payType,
              m_noncash, m_kalaGroup, m_kala, m_kalaCount, m_desc, m_amount});
    tabChain({m_period, m_runDate, m_dooreh, m_startMonth, m_startYear, m_endMonth, m_endYear});
}

// Gives the lists their entries and the form its starting state. The condition lists come first,
// then the places, which depend on one another, and last the type lists with the reactions that
// follow from them.
void TOrderEditForm::fillLists()
{
    for (const Condition &c : std::as_const(m_conditionLists)) {
        QComboBox *combo = c.combo;
        // The stored key is not the position in the list: active is 1, inactive 0 and deleted 2. A
        // new column in kConditions needs a branch here, or its list offers nothing but "does not
        // matter".
        if (c.column == u"FolderStateID") {
            combo->addItem(QStringLiteral("فعال"), 1);
            combo->addItem(QStringLiteral("غیرفعال"), 0);
            combo->addItem(QStringLiteral("حذفی"), 2);
        } else if (c.column == u"SayyedStateID") {
            combo->addItem(QStringLiteral("سید"), 1);
            combo->addItem(QStringLiteral("غیرسید"), 0);
        } else if (c.column == u"MostamribegirID") {
            combo->addItem(QStringLiteral("بلی"), 1);
            combo->addItem(QStringLiteral("خیر"), 0);
        } else if (c.column == u"FolderTypeID") {
            TPrjLib::CreateFolderTypeCombo(combo);
        } else if (c.column == u"FinancialStateID") {
            TPrjLib::CreateFinancialSituationCombo(combo);
        } else if (c.column == u"FolderGroupTitleID") {
            TClient::CreateFolderGroupTitleCombo(combo);
        } else if (c.column == u"DalileOzviatStateID") {
            TClient::CreateDalileOzviatCombo(combo);
        } else if (c.column == u"ZamaneMorajeeStateID") {
            TClient::CreateZamaneMorajeeCombo(combo);
        } else if (c.column == u"HomeStateID") {
            TPrjLib::CreateHomeStateCombo(combo);
        } else if (c.column == u"CountryStateID") {
            TPrjLib::CreateCountryCombo(combo);
        } else if (c.column == u"ProvinceStateID" || c.column == u"CityStateID" || c.column == u"AreaStateID") {
            // Skips addNotMatter as well; the three place lists receive that entry through `any`.
            continue; // the places below, together
        } else if (c.column == u"GroupId") {
            TClient::CreateGroupCombo(combo);
        } else if (c.column == u"TagId") {
            TClient::CreateTagCombo(combo);
        }
        addNotMatter(combo);
    }
    // A refilled list keeps "مهم نيست", chosen, so a condition on the province alone can be saved.
    const PlaceChoices::AnyPlace any{kNotMatter, kNotMatterKey};
    QComboBox *province = conditionList(u"ProvinceStateID");
    QComboBox *city = conditionList(u"CityStateID");
    QComboBox *area = conditionList(u"AreaStateID");
    PlaceChoices::fill(province, city, area, any);
    PlaceChoices::chain(province, city, area, any);
    QComboBox *hesab = combo(&R::HesabID);
    Tfinancial::CreateHesabCombo(hesab);
    Tfinancial::CreateKalaGroupCombo(m_kalaGroup);
    TPrjLib::CreateKhadamatGroupCombo(m_khadamatGroup);
    // These three start with nothing chosen, so that an account or a group is not taken over
    // unnoticed.
    hesab->setCurrentIndex(-1);
    m_kalaGroup->setCurrentIndex(-1);
    m_khadamatGroup->setCurrentIndex(-1);

    // While this is set, periodChanged leaves the run date alone and a change of order type does
    // not tick the conditions.
    m_loading = true;
    const std::pair<QComboBox *, const char *> typeLists[] = {
        {m_payType, "HavalehTypeID"},       {m_creditOrHavaleh, "CreditOrHavaleh"}, {m_paymentType, "PaymentTypeID"},
        {m_orderType, "OrderTypeID"},       {m_period, "PaymentPeriodTypeID"},      {m_dooreh, "DorehTypeID"},
        {m_noncash, "NoncashCreditOrDraft"}};
    for (const auto &[combo, part] : typeLists) {
        // Keeps the reactions quiet while the lists are still incomplete. creditOrHavalehChanged,
        // for one, refills m_payType and reads choices made in other lists.
        const QSignalBlocker quiet(combo);
        TLib::CreateTypeList(combo, QLatin1String(part));
        // The order type starts open and the user has to choose it; the others start at key 1. If
        // a list has no such key, findData returns -1 and it stays without a choice.
        combo->setCurrentIndex(combo == m_orderType ? -1 : combo->findData(1));
    }
    // The signals were blocked above, so the reactions are called by hand to bring panels and
    // captions in line with the starting choices.
    paymentTypeChanged();
    creditOrHavalehChanged();
    noncashChanged();
    periodChanged();
    m_loading = false;
}

// ---- reactions ------------------------------------------------------------------------------

bool TOrderEditForm::isIndividual() const
{
    // With no type chosen yet, choice() gives 0, which counts as individual: case file and person
    // stay required until a group order (2) is picked.
    return choice(m_orderType) != 2;
}

bool TOrderEditForm::isCash() const
{
    // Unlike isIndividual(), a missing choice falls on the other side here: 0 is not 1, so it
    // counts as non-cash.
    return choice(m_paymentType) == 1;
}

int TOrderEditForm::choice(const QComboBox *combo) const
{
    // 0 stands for "nothing chosen", and toInt() also gives 0 for a key that is not a number.
    // Callers compare with keys from 1 up, so neither case passes for a real choice.
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Shows the fields of an individual order or opens the conditions of a group order.
void TOrderEditForm::orderTypeChanged(bool byUser)
{
    const bool individual = isIndividual();
    // The parent of m_folder is the box that holds the number and the name, so both disappear
    // together with the caption.
    for (QWidget *w : {static_cast<QWidget *>(m_folderCaption), m_folder->parentWidget(),
                       static_cast<QWidget *>(m_personCaption), static_cast<QWidget *>(m_person)})
        w->setVisible(individual);
    m_conditions->setEnabled(!individual);
    // Only a change by the user ticks the box; during loading the tick keeps the state it has.
    if (!individual && byUser)
        m_hasCondition->setChecked(true);
}

// Switches between the cash and the non-cash panel and refills the services, which differ between
// the two, so a service chosen before the switch has to be chosen again.
void TOrderEditForm::paymentTypeChanged()
{
    const bool cash = isCash();
    m_cashPanel->setVisible(cash);
    m_noncashPanel->setVisible(!cash);
    {
        // Without the blocker, clearing the group would run its own handler and fill the services
        // once more.
        const QSignalBlocker quiet(m_khadamatGroup);
        m_khadamatGroup->setCurrentIndex(-1);
    }
    Tfinancial::CreateKhadamatTypeCombo(m_khadamatType, QString(), cash);
    // Both run whatever the way of payment: the one whose side is not in use returns before it
    // touches the shared description and amount.
    creditOrHavalehChanged();
    noncashChanged();
}

void TOrderEditForm::creditOrHavalehChanged()
{
    const int c = choice(m_creditOrHavaleh);
    // Kind 1 fills the second list from HavalehTypeID and kind 2 from CreditTypeID, with the
    // caption to match. The same combo serves both, so its key has a meaning only together with
    // the kind.
    if (c == 1 || c == 2) {
        TLib::CreateTypeList(m_payType, c == 1 ? QStringLiteral("HavalehTypeID") : QStringLiteral("CreditTypeID"));
        m_payTypeCaption->setText(c == 1 ? QStringLiteral("نوع حواله :") : QStringLiteral("اعتبار :"));
        // Takes the first entry of the new list; an empty list gets -1, no choice.
        m_payType->setCurrentIndex(m_payType->count() > 0 ? 0 : -1);
    }
    m_payType->setVisible(c != 3);
    m_payTypeCaption->setVisible(c != 3);
    // The lines above touch only the cash panel's own controls. Description and amount are shared,
    // so in a non-cash payment they are left to noncashChanged.
    if (!isCash())
        return;
    // Cash always shows the amount, also after a non-cash choice had hidden it; the description
    // appears for kind 3 alone.
    m_descCaption->setVisible(c == 3);
    m_desc->setVisible(c == 3);
    m_amountCaption->setVisible(true);
    m_amount->setVisible(true);
}

void TOrderEditForm::noncashChanged()
{
    // The counterpart of the test in creditOrHavalehChanged: in a cash payment the shared fields
    // belong to that method.
    if (isCash())
        return;
    const int c = choice(m_noncash);
    m_kalaPanel->setVisible(c == 4);
    // Goods (4) show their panel and hide description and amount; 3 does the reverse. With another
    // choice, or none, both stay hidden.
    for (QWidget *w : {static_cast<QWidget *>(m_descCaption), static_cast<QWidget *>(m_desc),
                       static_cast<QWidget *>(m_amountCaption), static_cast<QWidget *>(m_amount)})
        w->setVisible(c == 3);
}

void TOrderEditForm::kalaChanged()
{
    const bool chosen = m_kala->currentIndex() >= 0;
    const QString kala = m_kala->currentData().toString();
    // The cast widens the count before the multiplication. 100 pieces at 30000000 make 3000000000,
    // which is more than an int holds (2147483647). With no goods chosen the total is 0.
    m_kalaTotal = chosen ? qint64(m_kalaCount->value()) * Tfinancial::GetKalaPrice(kala) : 0;
    m_kalaTotalLabel->setText(chosen ? QStringLiteral("مبلغ كل كالا : ") +
                                           TLib::StringToPrice(QString::number(m_kalaTotal)) + QStringLiteral(" ریال")
                                     : QString());
    const bool warehouse = accountingLink().ParsianAnbarActive;
    m_kalaRemain->setVisible(warehouse);
    // The stock is asked for when the goods change, not at each step of the count. sender() is
    // meaningful only in a call made by a signal, so a direct call of this method would not
    // refresh the stock.
    if (warehouse && chosen && sender() == m_kala)
        m_kalaRemain->setText(QStringLiteral("موجودی انبار : ") + QString::number(Tfinancial::ParsianKalaRemain(kala)));
}

// Shows the run date for a single payment (1) or the months for a recurring one (2); with no
// choice both panels are hidden.
void TOrderEditForm::periodChanged()
{
    const int c = choice(m_period);
    m_oncePanel->setVisible(c == 1);
    m_periodicPanel->setVisible(c == 2);
    // Choosing a single payment sets the run date to today, replacing a date entered before.
    // Loading is excepted so that setting the list does not change the date.
    if (c == 1 && !m_loading)
        m_runDate->setText(todayDate().ShamsiToday);
}

QComboBox *TOrderEditForm::conditionList(QStringView column) const
{
    for (const Condition &c : m_conditionLists)
        if (c.column == column)
            return c.combo;
    // A column name that is not in kConditions leads to undefined behaviour here, not to null, so
    // callers may pass only names from that table.
    Q_UNREACHABLE();
}

void TOrderEditForm::checkRunDate()
{
    const QString date = m_runDate->text().trimmed();
    // The dates are compared as texts, which gives the right order only while both put the year
    // first and pad with zeros: "1402/09/30" comes before "1403/01/05". Outside mode 1 an earlier
    // date is let through, and an empty one is not complained of here.
    if (m_mode != 1 || date.isEmpty() || date >= todayDate().ShamsiToday)
        return;
    TLib::Message(QStringLiteral("تاریخ واردشده نمی تواند قبل از امروز باشد."), IMsgType::Warning, IMsgButton::Ok);
    // The rejected date stays in the field for correction; this method neither clears it nor keeps
    // a record of the refusal.
    m_runDate->setFocus();
}

void TOrderEditForm::focusStep(int step)
{
    // One entry for each of the first three steps, in tab order. The picture step has no field to
    // type in and leaves the focus as it is.
    QWidget *first[] = {edit(&R::OrderTitle), m_paymentType, m_period};
    // The range is tested before first[step] is read, because currentChanged can also deliver 3
    // for the last tab, or -1 when there is no tab.
    if (step >= 0 && step < 3 && first[step]->isEnabled())
        first[step]->setFocus();
}

} // namespace casefiles
