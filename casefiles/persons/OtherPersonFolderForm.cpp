/*
 * Shows one person without a case file together with that person's payments, and lets the user
 * edit the person, add, change or delete direct payments, and print the list. The national code on
 * show lives in one static string shared by the form's instances; opening with a code, searching
 * and editing write it, and loadPerson() and loadPayments() read it. After a dialog closes or a
 * delete succeeds, the data is read again. Printing turns the rows already in the grid into a list
 * report with a page sum and a grand total.
 */
#include "casefiles/persons/OtherPersonFolderForm.h"
#include "casefiles/forms/CaseFileScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/forms/MoneyScreens.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/DefaultDesign.h"
#include "platform/report/Report.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

const QString kNotDirect = QStringLiteral("حواله انتخابی پرداخت مستقیم نیست");

// The rows carry more than these columns show: PayKind, Cash, Person_Code and FolderId are read by
// name through currentValue(), so the payments query has to keep returning them.
QList<GridColumn> paymentColumns()
{
    GridColumn amount(QStringLiteral("Amount"), QStringLiteral("مبلغ"), 110);
    amount.format = QStringLiteral("#,##0");
    amount.footer = FooterKind::Sum;
    return {{QStringLiteral("HavalehPayID"), QStringLiteral("شماره"), 70},
            {QStringLiteral("HavalehTitle"), QStringLiteral("شرح خدمات"), 160},
            {QStringLiteral("Date"), QStringLiteral("تاریخ"), 85},
            {QStringLiteral("HavalehType"), QStringLiteral("نوع"), 120},
            {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 120},
            {QStringLiteral("Hesab"), QStringLiteral("حساب"), 100},
            amount,
            {QStringLiteral("Comment"), QStringLiteral("شرح"), 180}};
}

QLineEdit *shownField(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// Shared by every instance and kept until the program ends, so a form opened without a code starts
// with the person last shown. Callers assign through the returned reference, and a change made by
// one form is what another form's next reload would use.
QString &TOtherPersonFolderForm::OtherPersonFolderNationalCode()
{
    static QString code;
    return code;
}

// The comma expression stores the trimmed code first and then yields the parent, which selects the
// other constructor. The order matters, because that constructor ends by loading whatever code is
// stored. An empty code therefore opens the form with no person.
TOtherPersonFolderForm::TOtherPersonFolderForm(const QString &nationalCode, QWidget *parent)
    : TOtherPersonFolderForm((OtherPersonFolderNationalCode() = nationalCode.trimmed(), parent))
{
}

TOtherPersonFolderForm::TOtherPersonFolderForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::OtherPersonFolder.name());
    setWindowTitle(QStringLiteral("پرونده شخص"));
    setLayoutDirection(Qt::RightToLeft);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("edtSearchCode"));
    m_search->setMaxLength(10);
    TLib::attachFormatter(m_search, TLib::LiveFormat::NumberDigitsOnly);
    auto *searchButton = new QPushButton(QStringLiteral("جستجو"), this);
    searchButton->setObjectName(QStringLiteral("btnSearch"));
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this, &TOtherPersonFolderForm::search);
    connect(m_search, &QLineEdit::returnPressed, this, &TOtherPersonFolderForm::search);
    m_code = shownField(this, "edtNationalCode");
    m_name = shownField(this, "edtName");
    m_family = shownField(this, "edtFamily");
    m_mobile = shownField(this, "edtMobile");
    m_comment = shownField(this, "edtComment");
    m_sayyed = shownField(this, "edtSayyed");

    m_grid = new ListGrid(paymentColumns(), QStringLiteral("RowKey"), this);
    m_grid->setObjectName(QStringLiteral("Grid"));

    struct ActionRow
    {
        const char *name;
        QString caption;
        QKeySequence key;
        void (TOtherPersonFolderForm::*run)();
    };
    const ActionRow actionRows[] = {
        {"aEdit", QStringLiteral("ویرایش"), TLib::kEditKey, &TOtherPersonFolderForm::aEditExecute},
        {"aPrint", QStringLiteral("چاپ"), QKeySequence(Qt::CTRL | Qt::Key_P), &TOtherPersonFolderForm::aPrintExecute},
        {"aDirectPaymentPrice",
         QStringLiteral("پرداخت مستقیم نقدی"),
         {},
         &TOtherPersonFolderForm::aDirectPaymentPriceExecute},
        {"aDirectPaymentNoPrice",
         QStringLiteral("پرداخت مستقیم غیر نقدی"),
         {},
         &TOtherPersonFolderForm::aDirectPaymentNoPriceExecute},
        {"aEditDirectPayment",
         QStringLiteral("ویرایش پرداخت مستقیم"),
         {},
         &TOtherPersonFolderForm::aEditDirectPaymentExecute},
        {"aDeleteDirectPayment",
         QStringLiteral("حذف پرداخت مستقیم"),
         {},
         &TOtherPersonFolderForm::aDeleteDirectPaymentExecute},
    };
    auto *buttons = new QHBoxLayout;
    for (const ActionRow &s : actionRows) {
        // The member pointer is copied into the lambda: the array is gone once the constructor
        // returns, while the action lives on.
        QAction *a = TLib::addScreenAction(this, QLatin1String(s.name), s.caption, s.key,
                                           [this, run = s.run] { (this->*run)(); });
        buttons->addWidget(ListKit::button(a, this));
    }
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));
    // the direct-payment dialogs come with the money screens; until then their actions stay off
    TLib::setActionAvailable(findAction(QStringLiteral("aDirectPaymentPrice")),
                             FormRegistry::contains(MoneyScreens::DirectpaymentPriceForm));
    TLib::setActionAvailable(findAction(QStringLiteral("aDirectPaymentNoPrice")),
                             FormRegistry::contains(MoneyScreens::DirectPaymentNoPriceForm));
    // An edit opens one dialog or the other according to the row's Cash value, so it needs both
    // registered. Deleting opens neither and is not tied to them.
    TLib::setActionAvailable(findAction(QStringLiteral("aEditDirectPayment")),
                             FormRegistry::contains(MoneyScreens::DirectpaymentPriceForm) &&
                                 FormRegistry::contains(MoneyScreens::DirectPaymentNoPriceForm));

    auto *person = new QGridLayout;
    // A caption takes the given column and its field the next one, so captions stand in columns 0,
    // 2 and 4 and fields in 1, 3 and 5, the ones stretched below.
    auto place = [&](int row, int col, const QString &caption, QWidget *w) {
        person->addWidget(new QLabel(caption, this), row, col);
        person->addWidget(w, row, col + 1);
    };
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("کدملی :"), this));
    searchRow->addWidget(m_search);
    searchRow->addWidget(searchButton);
    searchRow->addStretch();
    place(0, 0, QStringLiteral("کدملی :"), m_code);
    place(0, 2, QStringLiteral("نام :"), m_name);
    place(0, 4, QStringLiteral("نام خانوادگی :"), m_family);
    place(1, 0, QStringLiteral("تلفن همراه :"), m_mobile);
    place(1, 2, QStringLiteral("سیادت :"), m_sayyed);
    place(1, 4, QStringLiteral("توضیحات :"), m_comment);
    for (int c : {1, 3, 5})
        person->setColumnStretch(c, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(searchRow);
    layout->addLayout(person);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    resize(980, 560);

    m_search->setText(OtherPersonFolderNationalCode());
    loadPerson();
}

QAction *TOtherPersonFolderForm::findAction(const QString &name) const
{
    return findChild<QAction *>(name);
}

// Typed text becomes the shared code only here; text not yet searched for has no effect on the
// payments or the dialogs. An empty box keeps the person on screen.
void TOtherPersonFolderForm::search()
{
    const QString code = m_search->text().trimmed();
    if (code.isEmpty())
        return;
    OtherPersonFolderNationalCode() = code;
    loadPerson();
}

// An unknown code blanks the person fields, yet the payments are still read for that code. The
// blank m_code then makes aEditExecute() do nothing.
void TOtherPersonFolderForm::loadPerson()
{
    const QString code = OtherPersonFolderNationalCode();
    if (code.isEmpty())
        return;
    const auto row = OtherPersonData::read(SQLConn(), code);
    m_code->setText(row ? row->NationalCode : QString());
    m_name->setText(row ? row->Name : QString());
    m_family->setText(row ? row->Family : QString());
    m_mobile->setText(row ? row->Mobile : QString());
    m_comment->setText(row ? row->Comment : QString());
    m_sayyed->setText(row ? (row->isSayyed() ? QStringLiteral("سید") : QStringLiteral("عام")) : QString());
    loadPayments();
}

void TOtherPersonFolderForm::loadPayments()
{
    TLib::ShowPleaseWait();
    // Its destructor takes the wait message down on every way out of the function, an exception
    // from the query included.
    struct Hide
    {
        ~Hide() { TLib::HidePleaseWait(); }
    } hide;
    m_grid->Run(OtherPersonData::payments(OtherPersonFolderNationalCode(), organisation().GeneralFolderId));
}

// Guards the edit and delete actions and tells the user itself, so they just return on false. An
// empty grid or no current row counts as not direct and gives the same message.
bool TOtherPersonFolderForm::currentIsDirectPayment()
{
    if (m_grid->rowCount() > 0 && m_grid->currentRow() >= 0 &&
        m_grid->currentValue(QStringLiteral("PayKind")).toInt() == int(OtherPaymentKind::DirectPayment))
        return true;
    TLib::Message(kNotDirect, IMsgType::Error, IMsgButton::Ok);
    return false;
}

qint64 TOtherPersonFolderForm::generalMainPerson() const
{
    // When no main person is found the variant is invalid, and toLongLong() would turn it into 0;
    // -1 is passed instead.
    const QVariant main = TPrjLib::folderMainPerson(organisation().GeneralFolderId);
    return main.isValid() ? main.toLongLong() : -1;
}

// Works on the person displayed, not on the text in the search box. The code is copied first and
// written back after the dialog closes, so the reload shows the edited person whatever the shared
// code has become meanwhile.
void TOtherPersonFolderForm::aEditExecute()
{
    const QString shown = m_code->text();
    if (shown.isEmpty())
        return;
    {
        TOtherPersonEditForm editor(OtherPersonEditInput{shown}, this);
        TLib::ShowDialog(&editor);
    }
    OtherPersonFolderNationalCode() = shown;
    loadPerson();
}

void TOtherPersonFolderForm::aDirectPaymentPriceExecute()
{
    const qint64 folder = organisation().GeneralFolderId;
    // A new payment is passed as true with id 0, where aEditDirectPaymentExecute() passes false
    // with the row's id. Folder and main person are those of the general folder, and the national
    // code goes along with them.
    TLib::ShowDialog(
        MoneyScreens::DirectpaymentPriceForm,
        DirectPaymentPriceInput{true, 0, generalMainPerson(), folder, true, OtherPersonFolderNationalCode()});
    loadPayments();
}

void TOtherPersonFolderForm::aDirectPaymentNoPriceExecute()
{
    const qint64 folder = organisation().GeneralFolderId;
    TLib::ShowDialog(MoneyScreens::DirectPaymentNoPriceForm,
                     DirectPaymentNoPriceInput{true, 0, generalMainPerson(), folder, OtherPersonFolderNationalCode()});
    loadPayments();
}

void TOtherPersonFolderForm::aEditDirectPaymentExecute()
{
    if (!currentIsDirectPayment())
        return;
    // For a stored payment, person and folder come from its own row, not from the general folder
    // as for a new one.
    const qint64 id = m_grid->currentValue(QStringLiteral("HavalehPayID")).toLongLong();
    const qint64 person = m_grid->currentValue(QStringLiteral("Person_Code")).toLongLong();
    const qint64 folder = m_grid->currentValue(QStringLiteral("FolderId")).toLongLong();
    // A Cash value of 1 opens the cash dialog; any other value, an empty one included, opens the
    // non-cash dialog.
    if (m_grid->currentValue(QStringLiteral("Cash")).toInt() == 1)
        TLib::ShowDialog(MoneyScreens::DirectpaymentPriceForm,
                         DirectPaymentPriceInput{false, id, person, folder, true, OtherPersonFolderNationalCode()});
    else
        TLib::ShowDialog(MoneyScreens::DirectPaymentNoPriceForm,
                         DirectPaymentNoPriceInput{false, id, person, folder, OtherPersonFolderNationalCode()});
    loadPayments();
}

void TOtherPersonFolderForm::aDeleteDirectPaymentExecute()
{
    if (!currentIsDirectPayment())
        return;
    // Refused before the question is asked: while this accounting setting is on, a payment whose
    // Cash value is not 1 can't be deleted from here. A cash payment goes on to the question
    // either way.
    if (m_grid->currentValue(QStringLiteral("Cash")).toInt() != 1 && accountingLink().ParsianAnbarActive) {
        TLib::Message(QStringLiteral("پرداخت غیرنقدی قابل حذف نیست"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    if (!TLib::Message(QStringLiteral("آيا از حذف اين سطر از پرداخت مستقیم اطمينان داريد"), IMsgType::Warning,
                       IMsgButton::YesNo))
        return;
    const SaveOutcome out = OtherPersonData::deleteDirectPayment(
        m_grid->currentValue(QStringLiteral("HavalehPayID")).toLongLong(),
        m_grid->currentValue(QStringLiteral("HavalehTitle")).toString(),
        m_grid->currentValue(QStringLiteral("Amount")).toLongLong(),
        m_grid->currentValue(QStringLiteral("FolderId")).toLongLong(), this, QStringLiteral("aDeleteDirectPayment"));
    if (out.ok())
        loadPayments();
}

void TOtherPersonFolderForm::aPrintExecute()
{
    if (auto report =
            otherPersonPaymentsReport(m_grid->listModel(), OtherPersonData::folderName(organisation().GeneralFolderId)))
        report->showPreview(this);
}

// Starts from a generic list design and changes it in place: the line number, sums in the page
// footer, and a summary band. The design is handed to the report after all these changes, since
// page refers into the local design.
std::unique_ptr<rpt::Report> otherPersonPaymentsReport(QAbstractItemModel *rows, const QString &folderName)
{
    const QString dataset = QStringLiteral("frxDBDataset1");
    rpt::ReportDesign design =
        rpt::makeListDesign(dataset,
                            {{QStringLiteral("Line#"), QStringLiteral("ردیف"), 14, {}},
                             {QStringLiteral("Date"), QStringLiteral("تاریخ"), 24, {}},
                             {QStringLiteral("KhadamatType"), QStringLiteral("بابت"), 44, {}},
                             {QStringLiteral("Amount"), QStringLiteral("مبلغ"), 34, QStringLiteral("#,##0")},
                             {QStringLiteral("HavalehTitle"), QStringLiteral("شرح خدمات"), 74, {}}},
                            QStringLiteral("حساب کل پرونده ") + folderName);
    rpt::ReportPage &page = design.pages.front();
    // the row number is the line, not a field
    if (rpt::ReportObject *number = design.findObject(QStringLiteral("Field1")))
        number->text = QStringLiteral("[Line#]");
    // The right edge of the amount column, found by stepping in from the right past the columns
    // 14, 24 and 44 wide. With a printable width of 190 it is 108, so a sum spans 74 to 108, as
    // wide as its 34-wide column, and the caption 108 to 138. A changed column width above has to
    // be changed here too.
    const double amountRight = page.setup.printableWidth() - 14 - 24 - 44;
    auto sumMemo = [&](const QString &name, const QString &caption, const QString &sum) {
        rpt::ReportObject caption_;
        caption_.name = name + QStringLiteral("Caption");
        caption_.rect = QRectF(amountRight, 0, 30, 7);
        caption_.text = caption;
        caption_.bold = true;
        caption_.hAlign = rpt::HAlign::End; // beside its sum
        rpt::ReportObject value;
        value.name = name;
        value.rect = QRectF(amountRight - 34, 0, 34, 7);
        value.text = sum;
        value.format = QStringLiteral("#,##0");
        value.hAlign = rpt::HAlign::End;
        value.bold = true;
        value.frame = {true, true, true, true, 0.5};
        return std::vector<rpt::ReportObject>{caption_, value};
    };
    // Gives [Sum(frxDBDataset1."Amount")], so the dataset name has to be the one passed to
    // setDataset(). The same text serves both sums; the band that holds it decides between page
    // sum and grand total.
    const QString sum = QStringLiteral("[Sum(%1.\"Amount\")]").arg(dataset);
    for (rpt::Band &band : page.bands) {
        if (band.kind != rpt::BandKind::PageFooter)
            continue;
        // Moves the existing footer objects down by 8 to free a strip for the 7-high sums, and the
        // band grows by the same 8. The sums are added after the move, or they would be shifted as
        // well.
        for (rpt::ReportObject &o : band.objects)
            o.rect.translate(0, 8);
        band.height += 8;
        for (rpt::ReportObject &o : sumMemo(QStringLiteral("PageSum"), QStringLiteral("جمع صفحه"), sum))
            band.objects.push_back(o);
    }
    rpt::Band total;
    total.kind = rpt::BandKind::ReportSummary;
    total.name = QStringLiteral("Summary");
    total.height = 8;
    total.objects = sumMemo(QStringLiteral("TotalSum"), QStringLiteral("جمع کل"), sum);
    // The summary goes in just before the page footer, or at the end of the list when there is
    // none. This waits until the loop over the bands is done, since an insertion could invalidate
    // its iterators.
    auto footer = std::find_if(page.bands.begin(), page.bands.end(),
                               [](const rpt::Band &b) { return b.kind == rpt::BandKind::PageFooter; });
    page.bands.insert(footer, total);

    auto report = std::make_unique<rpt::Report>();
    report->setDesign(design);
    report->setDataset(dataset, rows);
    prepareReport(*report);
    return report;
}

} // namespace casefiles
