/*
 * Handles the delivery of paper vouchers through three windows: a list of undelivered ones, a
 * delivery dialog opened from it, and a finder for the receiver's case file. In the delivery
 * dialog, typing in the two number boxes loads m_voucher and m_caseFile, and aTahvilExecute()
 * needs both. The general case file also needs a person's national code, kept in m_nationalCode
 * and dropped whenever the case file number changes. The dialogs hand their outcome back through
 * m_result, set just before accept().
 */
#include "goods/vouchers/BonTahvilForms.h"

#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/vouchers/VoucherDelivery.h"
#include "goods/vouchers/VoucherPanel.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace goods {

namespace {

// Replaces the person dialog for the whole process when set. An empty optional from it means that
// nobody was picked.
std::function<std::optional<casefiles::OtherPersonSelectResult>()> &personPicker()
{
    static std::function<std::optional<casefiles::OtherPersonSelectResult>()> pick;
    return pick;
}

// Replaces the case file finder when set. It returns a case file number, and 0 or less counts as
// nothing chosen.
std::function<qint64()> &finder()
{
    static std::function<qint64()> find;
    return find;
}

// loadVoucher() and loadFolder() convert the text without checking for failure and rely on this
// validator to keep out anything but digits.
QLineEdit *digitsEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    // at most 18 digits: always a 64-bit number
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,18}")), e));
    e->setLayoutDirection(Qt::LeftToRight);
    return e;
}

} // namespace

// ---- finder ----------------------------------------------------------------------------

TBonPersonSearchForm::TBonPersonSearchForm(const BonPersonSearchInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::BonPersonSearch.name());
    setWindowTitle(QStringLiteral("جستجوی اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    // Callers create this dialog on the stack and read formResult() after it has closed, so Qt
    // must not delete it on closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    TLib::installKafoYe(this);
    m_family = new QLineEdit(this);
    m_family->setObjectName(QStringLiteral("edtFamily"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("edtName"));
    m_mobile = digitsEdit(this, QStringLiteral("edtMobile"));
    m_tel = digitsEdit(this, QStringLiteral("edtTel"));
    auto *fields = new QHBoxLayout;
    // The first entry spells out the pair type, from which the type of the whole list is deduced;
    // the others can then be plain braces.
    for (auto [caption, box] : {std::pair<const char *, QLineEdit *>{"نام خانوادگی :", m_family},
                                {"نام :", m_name},
                                {"تلفن همراه :", m_mobile},
                                {"تلفن :", m_tel}}) {
        fields->addWidget(new QLabel(QString::fromUtf8(caption), this));
        fields->addWidget(box);
    }
    QAction *aSearch = TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("جستجو"), {},
                                             [this] { aSearchExecute(); });
    QPushButton *search = TLib::actionButton(aSearch, this);
    // Plain Enter in one of the boxes starts the search, which is why choosing a row has
    // Ctrl+Enter as its shortcut.
    search->setDefault(true);
    search->setAutoDefault(true);
    fields->addWidget(search);

    m_grid = new ListGrid({{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
                           {QStringLiteral("Name"), QStringLiteral("نام"), 110},
                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 130},
                           {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش"), 85},
                           {QStringLiteral("HomeTel"), QStringLiteral("تلفن منزل"), 95},
                           {QStringLiteral("FolderMobile"), QStringLiteral("تلفن همراه پرونده"), 110},
                           {QStringLiteral("HomeAddress"), QStringLiteral("آدرس منزل"), 220}},
                          QStringLiteral("FolderId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setRowCountPrefix(QStringLiteral("تعداد :"));
    m_grid->view()->installEventFilter(this);
    m_family->installEventFilter(this);
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aSelectExecute(); });

    QAction *aSelect = TLib::addScreenAction(this, QStringLiteral("aSelect"), QStringLiteral("انتخاب (Ctrl+Enter)"),
                                             QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aSelectExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aSelect}, back, statusLabel(this)));
    resize(900, 520);
}

// Down in the family name box moves the focus into the results, so a row can be reached without
// the mouse. Other keys and other widgets go on to the base class.
bool TBonPersonSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == m_family && key->key() == Qt::Key_Down) {
            m_grid->view()->setFocus();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TBonPersonSearchForm::aSearchExecute()
{
    // The numbers are passed as text, not converted, so the leading zero of a telephone number is
    // kept. Empty boxes are passed on as they are.
    m_grid->Run(VoucherData::findCaseFiles(m_family->text(), m_name->text(), m_mobile->text(), m_tel->text()));
}

// Without a current row nothing happens and the dialog stays open. Otherwise the result is stored
// before accept(), since the caller reads it once the dialog has closed.
void TBonPersonSearchForm::aSelectExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    m_result = BonPersonSearchResult{m_grid->currentValue(QStringLiteral("FolderId")).toLongLong()};
    accept();
}

// ---- delivery --------------------------------------------------------------------------

void TBonTahvilEditForm::setPersonPicker(std::function<std::optional<casefiles::OtherPersonSelectResult>()> pick)
{
    personPicker() = std::move(pick);
}

void TBonTahvilEditForm::setFinder(std::function<qint64()> find)
{
    finder() = std::move(find);
}

TBonTahvilEditForm::TBonTahvilEditForm(const BonTahvilEditInput &input, QWidget *parent)
    : QDialog(parent), m_sale(input.sale)
{
    setObjectName(screens::BonTahvilEdit.name());
    setWindowTitle(QStringLiteral("تحویل کالا برگ کاغذی"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);

    m_barcode = digitsEdit(this, QStringLiteral("edtBarcode"));
    m_folder = digitsEdit(this, QStringLiteral("edtFolderId"));
    auto *search = new QPushButton(QStringLiteral("?"), this);
    search->setObjectName(QStringLiteral("btnSearch"));
    search->setFixedWidth(32);
    connect(search, &QPushButton::clicked, this, [this] { aSearchExecute(); });
    // Lets eventFilter() see the Home key, a second way to the finder beside the "?" button.
    m_folder->installEventFilter(this);

    auto *top = new QFormLayout;
    top->addRow(QStringLiteral("کد انحصاری کالابرگ :"), m_barcode);
    m_voucherPanel = new VoucherPanel(QStringLiteral("کالا برگ"), this);
    m_voucherPanel->addVoucherBoxes();
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(search);
    m_folderPanel = new VoucherPanel(QStringLiteral("تحویل گیرنده"), this);
    m_folderPanel->addCaseFileBoxes(QStringLiteral("شماره :"), QStringLiteral("نام :"));

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("lblStatus"));
    QAction *aTahvil = TLib::addScreenAction(this, QStringLiteral("aTahvil"), QStringLiteral("ثبت تحویل (Ctrl+Enter)"),
                                             QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aTahvilExecute(); });
    QAction *back =
        TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), {}, [this] { reject(); });

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_voucherPanel);
    auto *folderForm = new QFormLayout;
    folderForm->addRow(QStringLiteral("ش پرونده تحویل گیرنده :"), folderRow);
    layout->addLayout(folderForm);
    layout->addWidget(m_folderPanel);
    layout->addLayout(new ButtonRow(this, {aTahvil}, back, m_status));
    m_status->show();

    // textChanged also fires for setText() and clear(), so the loaded records follow the boxes
    // whether the user or the code changes them.
    connect(m_barcode, &QLineEdit::textChanged, this, [this] { loadVoucher(); });
    connect(m_folder, &QLineEdit::textChanged, this, [this] { loadFolder(); });
    // The general case file asks for the person once the number is typed in full.
    connect(m_folder, &QLineEdit::editingFinished, this, [this] {
        // Once a code is held, further signals do not ask again. Asking on textChanged instead
        // would open the dialog in the middle of typing, as soon as the leading digits happened to
        // match the general number.
        if (m_caseFile && m_caseFile->FolderId == organisation().GeneralFolderId && m_nationalCode.isEmpty())
            pickGeneralPerson();
    });
    resize(640, 520);
}

bool TBonTahvilEditForm::eventFilter(QObject *watched, QEvent *event)
{
    // Home opens the finder instead of moving the cursor to the start of the box.
    if (watched == m_folder && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Home) {
        aSearchExecute();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Runs on each change of the barcode: typing 1234 looks up 1, 12, 123 and then 1234. The old
// voucher is dropped first, so a number without a match leaves none behind to be delivered by
// mistake.
void TBonTahvilEditForm::loadVoucher()
{
    m_voucher.reset();
    if (!m_barcode->text().isEmpty())
        m_voucher = VoucherData::byBarcode(SQLConn(), m_barcode->text().toLongLong());
    m_voucherPanel->showVoucher(m_voucher ? &*m_voucher : nullptr);
}

// Drops the case file, the national code and the shown boxes before looking anything up. The code
// belongs to a person picked for the previous number and must not be carried to another case file.
void TBonTahvilEditForm::loadFolder()
{
    m_caseFile.reset();
    m_nationalCode.clear();
    m_folderPanel->clear();
    if (m_folder->text().isEmpty())
        return;
    m_caseFile = VoucherData::caseFile(SQLConn(), m_folder->text().toLongLong());
    if (!m_caseFile)
        return;
    m_folderPanel->showCaseFile(QString::number(m_caseFile->FolderId), m_caseFile->FolderName, m_caseFile->FolderType,
                                m_caseFile->HomeTel, m_caseFile->FolderMobile, m_caseFile->HomeAddress);
}

// Asks who receives the goods when the general case file is used. Without a person, or with one
// lacking a national code, it closes the whole delivery dialog and returns false, so callers must
// stop there.
bool TBonTahvilEditForm::pickGeneralPerson()
{
    std::optional<casefiles::OtherPersonSelectResult> person;
    // The order is the hook, then the registered dialog. If neither is there, person stays empty
    // and the delivery is given up just as after a cancel.
    if (personPicker())
        person = personPicker()();
    else if (FormRegistry::contains(casefiles::screens::OtherPersonSelect))
        person = TLib::ShowDialog(casefiles::screens::OtherPersonSelect, casefiles::OtherPersonSelectInput{});
    if (!person || person->SelectedOtherNationalCode.isEmpty()) {
        m_nationalCode.clear();
        reject();
        return false;
    }
    m_nationalCode = person->SelectedOtherNationalCode;
    // Only the display changes: the number box now shows the national code, while m_caseFile still
    // holds the general case file that the delivery is booked on.
    m_folderPanel->box(QStringLiteral("edtFolderNumber"))->setText(m_nationalCode);
    m_folderPanel->box(QStringLiteral("edtFolderName"))->setText(person->SelectedOtherPersonName);
    return true;
}

void TBonTahvilEditForm::aSearchExecute()
{
    // The lambda is called on the spot, so a hook and the real finder give one number. A finder
    // closed without a choice gives 0.
    const qint64 chosen = [] {
        if (finder())
            return finder()();
        TBonPersonSearchForm search;
        TLib::ShowDialog(&search);
        return search.formResult() ? search.formResult()->BonPersonSearchFolderId : qint64(0);
    }();
    if (chosen > 0) {
        // setText() runs loadFolder() before it returns, so m_caseFile below is already the new
        // one. It does not emit editingFinished, which is why the person is asked for here.
        // Picking first would not work, as loadFolder() clears the code.
        m_folder->setText(QString::number(chosen));
        if (m_caseFile && m_caseFile->FolderId == organisation().GeneralFolderId)
            pickGeneralPerson();
    }
}

// Books the delivery of the loaded voucher to the loaded case file. Both must have been found; the
// texts in the boxes are not looked at again.
void TBonTahvilEditForm::aTahvilExecute()
{
    if (!m_caseFile || !m_voucher) {
        TLib::Message(QStringLiteral("کالابرگ قابل تحویل نیست"), IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // Covers Ctrl+Enter pressed while the cursor is still in the number box, before
    // editingFinished has asked for the person. If picking fails the dialog has already been
    // rejected, so there is only the return left.
    if (m_caseFile->FolderId == organisation().GeneralFolderId && m_nationalCode.isEmpty() && !pickGeneralPerson())
        return;
    // The national code is empty here unless the general case file is used, since
    // pickGeneralPerson() is called for that one alone.
    const VoucherData::Delivery delivery{VoucherData::DeliveryKind::Paper, m_voucher->BonId, m_caseFile->FolderId,
                                         m_nationalCode};
    const std::optional<VoucherData::Delivered> done =
        deliverVoucher(m_failures, delivery, m_voucher->Amount, m_caseFile->FolderId, m_sale);
    if (!done) {
        // The voucher is read again to learn its present state. If it now carries a case file, the
        // barcode is cleared for another voucher; clear() also empties m_voucher through
        // loadVoucher(). Otherwise the entries stay for another try.
        loadVoucher();
        if (m_voucher && m_voucher->FolderId != 0) {
            m_barcode->clear();
            m_barcode->setFocus();
        }
        return;
    }
    TLib::InformationLabel(m_status, QStringLiteral("ثبت شد."), TLib::clGreen, 1000);
    // The number, amount and case file come from what deliverVoucher() returned, not from the
    // records loaded earlier.
    m_result = BonTahvilEditResult{done->BonId, done->Amount, done->FolderId, m_nationalCode};
    accept();
}

// ---- list ------------------------------------------------------------------------------

TBonTahvilForm::TBonTahvilForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::BonTahvil.name());
    setWindowTitle(QStringLiteral("لیست کالا برگ های تحویل نشده"));
    setLayoutDirection(Qt::RightToLeft);
    m_grid = new ListGrid({{QStringLiteral("BonId"), QStringLiteral("شماره"), 80},
                           {QStringLiteral("BonGroupName"), QStringLiteral("گروه کالا برگ"), 220},
                           {QStringLiteral("HesabName"), QStringLiteral("حساب"), 160},
                           {QStringLiteral("Barcode"), QStringLiteral("کد انحصاری"), 120},
                           {QStringLiteral("Tahvil"), QStringLiteral("وضعیت"), 100}},
                          QStringLiteral("BonId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("تحویل جدید (insert)"),
                                          Qt::Key_Insert, [this] { aNewExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());
    QVBoxLayout *layout = titledLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew}, back, statusLabel(this)));
    // The list is filled as soon as the screen is built, without waiting for a command.
    m_grid->Run(VoucherData::undeliveredPaper());
}

// The dialog lives on the stack for this one delivery. The list is refreshed however it ends, so a
// delivered voucher drops out, and after a cancel the rows are simply read again.
void TBonTahvilForm::aNewExecute()
{
    TBonTahvilEditForm edit;
    TLib::ShowDialog(&edit);
    m_grid->Refresh();
}

} // namespace goods
