/*
 * Lets the user look a national code up in the register, push local records to it, and open the
 * payments or research behind a hit. A search passes the upload gate, the input check and the
 * connection check before it asks the register, and its answer fills a model whose folder cells
 * carry the ids that the detail dialogs need. The upload runs in a RegisterUpload object that
 * reports back through signals to a progress window. Both detail dialogs share one base, which
 * fetches its rows on the first show and then hands the table to the subclass. The account dialog
 * stores the credentials that the requests read afresh from the database.
 */
#include "messaging/ui/EstelamForms.h"

#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/lib/TLibSettings.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/RegisterData.h"
#include "messaging/forms/MessagingScreenIds.h"
#include "messaging/register/RegisterClient.h"
#include "messaging/register/RegisterGate.h"
#include "platform/net/JsonTable.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace messaging {

namespace {

// Both kinds of grid are built here so that they behave alike: whole rows, one at a time, read
// only. The handlers depend on this, since chosenRow() looks for fully selected rows. Sorting
// stays off, which keeps a row number equal to the record's position in the answer.
QTableView *resultView(QAbstractItemModel *model, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

// The row the user chose: the selected one, else the current one; -1 for none.
int chosenRow(const QTableView *view)
{
    // selectedRows() lists only rows selected across all their columns, which SelectRows
    // guarantees for a click. The current cell is the fallback for a grid that has focus but no
    // selection.
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    if (!rows.isEmpty())
        return rows.first().row();
    return view->currentIndex().isValid() ? view->currentIndex().row() : -1;
}

// A member that is missing, null or not a boolean gives an empty text, so an unknown flag does not
// read as "no".
QString flagText(const QJsonValue &v, const QString &yes, const QString &no)
{
    if (v.isBool())
        return v.toBool() ? yes : no;
    return {};
}

// A member as the grid shows it: texts as they are, whole numbers without a fraction.
QString cellText(const QJsonValue &v)
{
    // The cast drops a fraction instead of rounding: 125.0 reads "125" and 7.9 reads "7". Going
    // through qint64 also keeps long numbers out of exponent notation.
    if (v.isDouble())
        return QString::number(qint64(v.toDouble()));
    if (v.isString())
        return v.toString();
    return {};
}

// The internet (kept in InternetConnected) and the register's address; a failure told in the
// error box.
bool registerReachable()
{
    // The setting is refreshed on every call, so a stale answer from an earlier check is not used.
    // The address is looked at only when there is a connection; without one the user is told about
    // the internet and nothing else.
    programSettings().InternetConnected = TLib::CheckInternetConnection();
    const QString problem = programSettings().InternetConnected ? RegisterClient::addressProblem() : kNoInternet;
    if (problem.isEmpty())
        return true;
    TLib::Message(problem, IMsgType::Error, IMsgButton::Ok);
    return false;
}

// The flag texts of the detail dialogs. The search grid does not use them, because its flags have
// their own pair of words per column in the table below.
const QString kYes = QStringLiteral("بلي");
const QString kNo = QStringLiteral("خير");

// The search results' columns: caption, member, and how a flag reads.
struct ResultColumn
{
    // The literals are UTF-8 bytes and have to go through QString::fromUtf8 before they are shown.
    // A column counts as a flag when yes is set, so yes and no must be given together; with both
    // left null the cell is formatted by cellText().
    const char *caption;
    const char *member;
    const char *yes = nullptr;
    const char *no = nullptr;
};
// The order here is the order on screen, for the captions and for the cells of each row alike.
// Moving the FolderId entry means changing kFolderColumn too.
const ResultColumn kResultColumns[] = {
    {"نام خیریه", "KheiriehName"},
    {"شماره پرونده", "FolderId"},
    {"نام", "Name"},
    {"نام خانوادگی", "Family"},
    {"نام پدر", "FatherName"},
    {"آدرس", "Address"},
    {"تلفن", "PhoneNumber"},
    {"موبایل", "MobileNumber"},
    {"جنسیت", "Gender", "مرد", "زن"},
    {"سید", "Sayyed", "بلي", "خير"},
    {"وضعیت", "IsActive", "فعال", "غير فعال"},
    {"سرپرست", "Sarparast", "بلي", "خير"},
};
// Index of FolderId in kResultColumns, counted from zero. Its cell also carries the two ids under
// the roles below, so selected() does not have to parse the displayed text, and the charity's id
// needs no column of its own.
constexpr int kFolderColumn = 1;
constexpr int kKheiriehRole = Qt::UserRole + 1;
constexpr int kFolderRole = Qt::UserRole + 2;

} // namespace

// ---- search and upload ------------------------------------------------------------------------

TEstelamForm::TEstelamForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::Estelam.name());
    setWindowTitle(QStringLiteral("استعلام مددجو"));
    setLayoutDirection(Qt::RightToLeft);
    m_code = new QLineEdit(this);
    m_code->setObjectName(QStringLiteral("NationalCodeEdit"));
    m_code->setMaxLength(10);
    m_code->setMaximumWidth(200);
    // The model belongs to the form and exists before the grid, because resultView() attaches it
    // straight away and the view's selection model is created at that moment.
    m_results = new QStandardItemModel(this);
    QStringList captions;
    for (const ResultColumn &c : kResultColumns)
        captions << QString::fromUtf8(c.caption);
    m_results->setHorizontalHeaderLabels(captions);
    m_grid = resultView(m_results, this);
    m_grid->setObjectName(QStringLiteral("ResultGrid"));

    QAction *search = TLib::addScreenAction(this, QStringLiteral("aSearch"), QStringLiteral("استعلام"), {},
                                            [this] { aSearchExecute(); });
    QAction *update = TLib::addScreenAction(this, QStringLiteral("aUpdate"), QStringLiteral("بروزرسانی اطلاعات"), {},
                                            [this] { aUpdateExecute(); });
    QAction *payments =
        TLib::addScreenAction(this, QStringLiteral("aFolderAccDetail"), QStringLiteral("جزئیات پرداختی های انجام شده"),
                              {}, [this] { aFolderAccDetailExecute(); });
    QAction *research =
        TLib::addScreenAction(this, QStringLiteral("aResearchDetail"), QStringLiteral("جزئیات تحقیق و بازدید"), {},
                              [this] { aResearchDetailExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // Enter in the code field triggers the same action as the button, so both ways run the same
    // checks.
    connect(m_code, &QLineEdit::returnPressed, search, &QAction::trigger);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("کد ملی : "), this));
    top->addWidget(m_code);
    top->addWidget(TLib::actionButton(search, this));
    top->addStretch();
    top->addWidget(TLib::actionButton(update, this));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(TLib::actionButton(payments, this));
    bottom->addWidget(TLib::actionButton(research, this));
    bottom->addStretch();
    bottom->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(QStringLiteral("استعلام مددجو"), this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    // The upload's window: it keeps the program usable and tells how far the run is.
    m_upload = new RegisterUpload(SQLConn(), this);
    // A child of the form that is created once and reused for each run. It is not shown here;
    // showProgress() opens it when there is something to send.
    m_uploadWindow = new QDialog(this);
    m_uploadWindow->setObjectName(QStringLiteral("UploadWindow"));
    m_uploadWindow->setWindowTitle(QStringLiteral("لطفا صبر کنید"));
    m_uploadWindow->setLayoutDirection(Qt::RightToLeft);
    m_uploadWindow->setWindowModality(Qt::WindowModal);
    m_uploadText = new QLabel(m_uploadWindow);
    m_uploadText->setObjectName(QStringLiteral("UploadText"));
    m_uploadBar = new QProgressBar(m_uploadWindow);
    m_uploadBar->setObjectName(QStringLiteral("UploadBar"));
    m_cancel = new QPushButton(QStringLiteral("توقف ارسال"), m_uploadWindow);
    m_cancel->setObjectName(QStringLiteral("CancelUpload"));
    auto *w = new QVBoxLayout(m_uploadWindow);
    w->addWidget(new QLabel(QStringLiteral("در حال ارسال اطلاعات به سامانه استعلام ..."), m_uploadWindow));
    w->addWidget(m_uploadText);
    w->addWidget(m_uploadBar);
    w->addWidget(m_cancel, 0, Qt::AlignHCenter);
    m_uploadWindow->setMinimumWidth(460);
    // Cancelling only asks the run to stop. The window stays open until finished arrives, and the
    // disabled button together with the changed text tells the user that the request has been
    // taken.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        m_cancel->setEnabled(false);
        m_uploadText->setText(QStringLiteral("پس از پاسخ درخواست در جریان، ارسال متوقف می شود"));
        m_upload->cancel();
    });
    // Closing the window stops the run as the button does.
    connect(m_uploadWindow, &QDialog::rejected, m_upload, &RegisterUpload::cancel);
    // Connected once for the life of the form, since the same RegisterUpload object serves every
    // run. Connecting again in aUpdateExecute() would show each summary several times.
    connect(m_upload, &RegisterUpload::progress, this, &TEstelamForm::showProgress);
    connect(m_upload, &RegisterUpload::finished, this, &TEstelamForm::uploadEnded);
}

// Cancelled explicitly while the form is still whole: m_upload is a child object and is deleted
// only later, by the QWidget base, when the members of this class are already gone.
TEstelamForm::~TEstelamForm()
{
    // An upload still running stops with its screen; its committed marks stay.
    m_upload->cancel();
}

// The checks run from local to remote: the upload gate, then the typed code, then the connection.
// Each stops the search with its own message, and until all three have passed the previous results
// stay in the grid.
void TEstelamForm::aSearchExecute()
{
    db::Database &d = SQLConn();
    // The gate compares the date of the last upload with today's register date, so a search can be
    // refused before anything is sent.
    if (!searchAllowed(RegisterData::lastUpdate(d), registerToday())) {
        TLib::Message(kUploadFirst, IMsgType::Information, IMsgButton::Ok);
        return;
    }
    const QString code = m_code->text().trimmed();
    if (code.isEmpty()) {
        TLib::Message(QStringLiteral("کد ملی را وارد کنید"), IMsgType::Information, IMsgButton::Ok);
        return;
    }
    if (!registerReachable())
        return;
    // Each search shows its own answer only, and a failed one none.
    m_results->removeRows(0, m_results->rowCount());
    RegisterClient client;
    // Filled by the client and read only after it reports success; on failure the error text is
    // shown and the grid stays empty.
    QList<QJsonObject> rows;
    QString error;
    if (!client.search(RegisterData::account(d), code, &rows, &error)) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    for (const QJsonObject &o : std::as_const(rows)) {
        QList<QStandardItem *> items;
        for (const ResultColumn &c : kResultColumns) {
            // A member absent from the answer yields an undefined value, which both formatters
            // turn into an empty cell. Every row therefore has the full number of columns, and
            // kFolderColumn can be indexed without a check.
            const QJsonValue v = o.value(QLatin1String(c.member));
            const QString text = c.yes ? flagText(v, QString::fromUtf8(c.yes), QString::fromUtf8(c.no)) : cellText(v);
            items << new QStandardItem(text);
        }
        // The ids are kept as the values the register sent, not as the formatted cell text, and
        // selected() reads them back as 64-bit integers.
        items.at(kFolderColumn)->setData(o.value(QStringLiteral("FolderId")).toVariant(), kFolderRole);
        items.at(kFolderColumn)->setData(o.value(QStringLiteral("KheiriehId")).toVariant(), kKheiriehRole);
        // The model takes ownership of the items, so nothing has to be freed here.
        m_results->appendRow(items);
    }
    m_grid->resizeColumnsToContents();
    // With the first row selected the detail actions work at once, without a click in the grid.
    if (m_results->rowCount() > 0)
        m_grid->selectRow(0);
}

void TEstelamForm::aUpdateExecute()
{
    // A second click during a run is ignored, so the window's state and the run in progress are
    // left alone.
    if (m_upload->isRunning())
        return;
    // Without a connection the run ends at once and says so; the window shows once a pass has
    // rows to send.
    m_uploadBar->setRange(0, 0);
    m_uploadText->clear();
    // The cancel button disables itself when it is clicked, so it has to be enabled again for each
    // new run, before the start.
    m_cancel->setEnabled(true);
    m_upload->start();
}

// The pass arrives counted from zero: it is used as it is for passAt() and raised by one for
// display, so pass 0 reads as stage 1.
void TEstelamForm::showProgress(int pass, qint64 done, qint64 pending)
{
    // A pass with nothing pending does not open the window. The test for a running upload keeps a
    // report from bringing the window up once the run is over.
    if (pending > 0 && !m_uploadWindow->isVisible() && m_upload->isRunning())
        m_uploadWindow->show();
    m_uploadText->setText(QStringLiteral("مرحله %1 از %2 : %3  (%4 از %5)")
                              .arg(pass + 1)
                              .arg(RegisterData::kPassCount)
                              .arg(RegisterUpload::passName(RegisterData::passAt(pass)))
                              .arg(done)
                              .arg(pending));
    // The bar counts in thousandths so that a pass of any size fits its range.
    m_uploadBar->setRange(0, 1000);
    // With 250 of 2000 rows done the value is 250 * 1000 / 2000 = 125 of 1000. An empty pass shows
    // as full, which also avoids a division by zero, and qMin holds the bar at its end if done
    // exceeds pending.
    m_uploadBar->setValue(pending > 0 ? int(qMin<qint64>(1000, done * 1000 / pending)) : 1000);
}

void TEstelamForm::uploadEnded(const UploadSummary &summary)
{
    // Hidden before the message, so the summary does not appear over a window that still speaks of
    // sending. hide() does not emit rejected, so a normal end does not call cancel().
    m_uploadWindow->hide();
    // A non-empty endedWith means the run broke off, and the same summary text is then shown as an
    // error.
    const bool failed = !summary.endedWith.isEmpty();
    TLib::Message(summary.text(), failed ? IMsgType::Error : IMsgType::Information, IMsgButton::Ok);
    Q_EMIT uploadFinished(summary);
}

// Both outputs are written only on success; on false the caller's values are untouched. The row
// comes from the grid and indexes the model directly, which holds because no sorting proxy sits
// between them.
bool TEstelamForm::selected(qint64 *folderId, qint64 *kheiriehId) const
{
    const int row = chosenRow(m_grid);
    if (row < 0)
        return false;
    const QStandardItem *item = m_results->item(row, kFolderColumn);
    *folderId = item->data(kFolderRole).toLongLong();
    *kheiriehId = item->data(kKheiriehRole).toLongLong();
    return true;
}

void TEstelamForm::aFolderAccDetailExecute()
{
    qint64 folder = 0, kheirieh = 0;
    if (!selected(&folder, &kheirieh))
        return;
    // The dialog is a local object, so it and the rows it fetched are gone when the method
    // returns. Opening it again asks the register anew.
    TEstelamFolderAccDetailForm form(EstelamFolderAccDetailInput{folder, kheirieh}, this);
    TLib::ShowDialog(&form);
}

void TEstelamForm::aResearchDetailExecute()
{
    qint64 folder = 0, kheirieh = 0;
    if (!selected(&folder, &kheirieh))
        return;
    TEstelamResearchDetailForm form(EstelamResearchDetailInput{folder, kheirieh}, this);
    TLib::ShowDialog(&form);
}

// ---- account ----------------------------------------------------------------------------------

namespace {

// Built on the first call and then shared. Each entry ties a control's object name to a member of
// EstelamAccountFields, and through that pointer the editor fills the control and reads it back.
const QList<EditorField<EstelamAccountFields>> &accountFields()
{
    using F = EstelamAccountFields;
    static const QList<EditorField<F>> fields{
        {"نام کاربری : ", "UserNameEdit", FieldControl::Edit, 0, IMEditType::AllText, kNever, &F::userName},
        {"رمز عبور : ", "PasswordEdit", FieldControl::Password, 0, IMEditType::AllText, kNever, &F::password},
    };
    return fields;
}

} // namespace

TEstelamSettingForm::TEstelamSettingForm(QWidget *parent)
    : RecordEditor({.formName = screens::EstelamSetting.name(),
                    .caption = QStringLiteral("تنظیمات استعلام"),
                    .primaryText = QStringLiteral("تنظیمات استعلام"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("تنظیمات استعلام")},
                   accountFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    const RegisterData::Account a = RegisterData::account(SQLConn());
    // The values follow the declaration order of EstelamAccountFields, user name first. Both are
    // strings, so a swap would compile and put each into the other's field.
    showRecord({a.userName, a.password});
    setMinimumWidth(420);
}

// One filled field is enough to go on: a user name without a password passes, and so does the
// reverse.
bool TEstelamSettingForm::readyToSave()
{
    const EstelamAccountFields typed = collect();
    return !typed.userName.isEmpty() || !typed.password.isEmpty();
}

SaveOutcome TEstelamSettingForm::store(const EstelamAccountFields &fields)
{
    return RegisterData::saveAccount(SQLConn(), fields.userName, fields.password, this);
}

void TEstelamSettingForm::saved(const SaveOutcome &outcome)
{
    // The token is dropped before the base class does its part, so whatever that step sets off no
    // longer finds one obtained with the previous account.
    InquiryToken().clear();
    RecordEditor::saved(outcome);
}

// ---- detail dialogs ---------------------------------------------------------------------------

EstelamDetailBase::EstelamDetailBase(const QString &formName, const QString &title, const QString &path,
                                     qint64 folderId, qint64 kheiriehId, const QList<Column> &columns, QWidget *parent)
    : QDialog(parent), m_path(path), m_folderId(folderId), m_kheiriehId(kheiriehId), m_columns(columns)
{
    setObjectName(formName);
    setWindowTitle(title);
    setLayoutDirection(Qt::RightToLeft);
    m_rows = new QStandardItemModel(this);
    QStringList captions;
    for (const Column &c : columns)
        captions << c.caption;
    m_rows->setHorizontalHeaderLabels(captions);
    m_grid = resultView(m_rows, this);
    m_grid->setObjectName(QStringLiteral("DetailGrid"));
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    m_layout = new QVBoxLayout(this);
    // The resulting order is title 0, grid 1, buttons 2. The research dialog inserts its own rows
    // by these positions, so a change here has to be carried over there.
    m_layout->addWidget(ListKit::titleLabel(title, this));
    m_layout->addWidget(m_grid, 1);
    m_layout->addLayout(buttons);
    resize(900, 480);
}

// Fetching waits for the first show because load() ends in the virtual loaded(), and a call from
// this base constructor would not reach the subclass's override.
void EstelamDetailBase::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        // Set before load(), since a message box inside it runs its own event loop and a further
        // show event must not start a second request. A failed load is not repeated when the same
        // dialog is shown again.
        m_loaded = true;
        load();
    }
}

void EstelamDetailBase::load()
{
    if (!registerReachable())
        return;
    RegisterClient client;
    JsonTable table;
    QString error;
    if (!client.detail(m_path, RegisterData::account(SQLConn()), m_folderId, m_kheiriehId, &table, &error)) {
        TLib::Message(error, IMsgType::Error, IMsgButton::Ok);
        return;
    }
    // The English locale gives Latin digits grouped by commas whatever the system locale is:
    // 1250000 becomes "1,250,000".
    const QLocale grouped(QLocale::English);
    for (int r = 0; r < table.rowCount(); ++r) {
        QList<QStandardItem *> items;
        for (const Column &c : std::as_const(m_columns)) {
            // Looked up by member name, so the answer may order its fields differently from the
            // grid.
            const QVariant v = table.value(r, c.member);
            QString text;
            // A missing or null value leaves the cell empty, which keeps "not given" apart from
            // "no" and from an amount of 0.
            if (c.kind == Column::Flag)
                text = v.isValid() && !v.isNull() ? (v.toBool() ? kYes : kNo) : QString();
            else if (c.kind == Column::Money)
                text = v.isValid() && !v.isNull() ? grouped.toString(v.toLongLong()) : QString();
            else if (v.typeId() == QMetaType::Double)
                text = QString::number(qint64(v.toDouble()));
            else
                text = v.toString();
            auto *item = new QStandardItem(text);
            if (c.kind == Column::Money)
                item->setTextAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
            items << item;
        }
        m_rows->appendRow(items);
    }
    m_grid->resizeColumnsToContents();
    if (m_rows->rowCount() > 0)
        m_grid->selectRow(0);
    // Called last and only after a successful answer, when the grid already holds one row per
    // table row in the same order.
    loaded(table);
}

// Each column pairs its caption with a member of the answer, and those names must match it
// exactly. Columns without a kind are plain text.
TEstelamFolderAccDetailForm::TEstelamFolderAccDetailForm(const EstelamFolderAccDetailInput &input, QWidget *parent)
    : EstelamDetailBase(screens::EstelamFolderAccDetail.name(), QStringLiteral("جزئیات پرداختی های انجام شده"),
                        RegisterPaths::FolderAccDetail, input.EstelamFolderAccDetailFolderId,
                        input.EstelamFolderAccDetailKheiriehId,
                        {{QStringLiteral("شماره پرداخت"), QStringLiteral("FolderAccId")},
                         {QStringLiteral("خیریه"), QStringLiteral("KheiriehName")},
                         {QStringLiteral("شماره پرونده"), QStringLiteral("FolderId")},
                         {QStringLiteral("تاریخ"), QStringLiteral("Date")},
                         {QStringLiteral("گروه خدمات"), QStringLiteral("KhadamatGroupName")},
                         {QStringLiteral("نوع خدمات"), QStringLiteral("KhadamatTypeName")},
                         {QStringLiteral("توضیحات"), QStringLiteral("Cmnt")},
                         {QStringLiteral("نقدی"), QStringLiteral("Naghd"), Column::Flag},
                         {QStringLiteral("شماره فاکتور"), QStringLiteral("FactorId")},
                         {QStringLiteral("مبلغ"), QStringLiteral("Amount"), Column::Money}},
                        parent)
{
}

TEstelamResearchDetailForm::TEstelamResearchDetailForm(const EstelamResearchDetailInput &input, QWidget *parent)
    : EstelamDetailBase(screens::EstelamResearchDetail.name(), QStringLiteral("جزئیات تحقیق و بازدید"),
                        RegisterPaths::ResearchDetail, input.EstelamResearchDetailFolderId,
                        input.EstelamResearchDetailKheiriehId,
                        {{QStringLiteral("شماره"), QStringLiteral("ResearchId")},
                         {QStringLiteral("خیریه"), QStringLiteral("KheiriehName")},
                         {QStringLiteral("محقق"), QStringLiteral("ResearchName")},
                         {QStringLiteral("تاریخ"), QStringLiteral("ResearchDate")}},
                        parent)
{
    QAction *opinion = TLib::addScreenAction(this, QStringLiteral("aOpinion"), QStringLiteral("نظر محقق"), {},
                                             [this] { aOpinionExecute(); });
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("OpinionPanel"));
    m_memo = new QPlainTextEdit(m_panel);
    m_memo->setObjectName(QStringLiteral("OpinionMemo"));
    FieldControls::memo(m_memo);
    m_memo->setReadOnly(true);
    m_memo->setMinimumHeight(140);
    auto *panelBack = new QPushButton(QStringLiteral("بازگشت"), m_panel);
    panelBack->setObjectName(QStringLiteral("OpinionBack"));
    connect(panelBack, &QPushButton::clicked, this, [this] { aOpinionBackExecute(); });
    auto *p = new QVBoxLayout(m_panel);
    p->setContentsMargins(0, 0, 0, 0);
    p->addWidget(new QLabel(QStringLiteral("نظر محقق :"), m_panel));
    p->addWidget(m_memo);
    p->addWidget(panelBack, 0, Qt::AlignLeading);
    // Starts hidden, so the dialog opens with the grid alone until an opinion is asked for.
    m_panel->hide();
    auto *row = new QHBoxLayout;
    row->addWidget(TLib::actionButton(opinion, this));
    row->addStretch();
    // Position 2 lies between the grid and the button row, which moves to 3; the panel then takes
    // 3 and pushes the buttons to 4. The two inserts must stay in this order.
    mainLayout()->insertLayout(2, row);
    mainLayout()->insertWidget(3, m_panel);
}

// Keeps one opinion text per table row, blank ones included. Skipping empty ones would shift the
// list against the grid and show a record the opinion of another.
void TEstelamResearchDetailForm::loaded(const JsonTable &table)
{
    m_results.clear();
    for (int r = 0; r < table.rowCount(); ++r)
        m_results << table.value(r, QStringLiteral("ResearchResult")).toString();
}

// The grid row is the index into m_results. The text is taken at the time of the click, so
// choosing another row while the panel is open does not change it until the action runs again.
void TEstelamResearchDetailForm::aOpinionExecute()
{
    const int row = chosenRow(DetailGrid());
    if (row < 0)
        return;
    m_memo->setPlainText(m_results.value(row));
    m_panel->show();
}

// Closes the panel only; the dialog stays open with its rows and selection.
void TEstelamResearchDetailForm::aOpinionBackExecute()
{
    m_panel->hide();
    m_memo->clear();
}

} // namespace messaging
