/*
 * Provides the common search-as-you-type dialog for picking a case file, and two pickers built on
 * it. Each change of the text or of the search type calls the picker's own search(), which builds
 * a query and passes it to run(). The base class fills the grid, moves to the first row and keeps
 * the chosen case-file id, which each picker wraps in its own result type. The button row is a
 * free function that other dialogs can use too.
 */
#include "casefiles/pickers/PickerSearchForm.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PickerData.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace casefiles {

namespace {

QList<GridColumn> titled(const QList<std::tuple<const char *, const char *, int>> &columns)
{
    QList<GridColumn> out;
    // Titles hold Persian text in UTF-8 and need fromUtf8(), while the field names are plain
    // ASCII, for which QLatin1String is enough.
    for (const auto &[field, title, width] : columns)
        out.append(GridColumn(QLatin1String(field), QString::fromUtf8(title), width));
    // Codes of digits, stored in Latin digits, sort through their plain indexes.
    return plainOrdered(out, {QStringLiteral("NatCode"), QStringLiteral("Cell"), QStringLiteral("HomeTel"),
                              QStringLiteral("PostalCode"), QStringLiteral("FolderMobile")});
}

} // namespace

// Creates the choose and return actions on the dialog and gives back their button row, which the
// caller must add to its own layout. selectIsDefault decides whether Enter in the dialog presses
// the choose button.
QHBoxLayout *pickerButtons(QDialog *dialog, const std::function<void()> &select, bool selectIsDefault)
{
    QAction *choose = TLib::addScreenAction(dialog, QStringLiteral("aSelect"), QStringLiteral("انتخاب"), {}, select);
    QAction *back = TLib::addScreenAction(dialog, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [dialog] { dialog->reject(); });
    QPushButton *chooseButton = TLib::actionButton(choose, dialog);
    chooseButton->setObjectName(QStringLiteral("btnSelect"));
    // Push buttons in a QDialog are autoDefault unless told otherwise, and such a button takes
    // over Enter when it gets the focus. With it off on both buttons, only setDefault() decides
    // what Enter does.
    chooseButton->setAutoDefault(false);
    chooseButton->setDefault(selectIsDefault);
    QPushButton *backButton = TLib::actionButton(back, dialog);
    backButton->setObjectName(QStringLiteral("btnReturn"));
    backButton->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(chooseButton);
    buttons->addStretch();
    buttons->addWidget(backButton);
    return buttons;
}

TPickerSearchForm::TPickerSearchForm(const QString &formName, const QString &title, const QList<GridColumn> &columns,
                                     const QStringList &searchTypes, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchEdit"));
    // Needed for the Down key, which eventFilter() turns into a move to the grid.
    m_search->installEventFilter(this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("SearchTypeCombo"));
    // Each entry carries its place counted from 1 as data, and searchType() hands that number to
    // the query. With three types the entries carry "1", "2" and "3", so changing the order of the
    // texts changes which search each one runs.
    for (int i = 0; i < searchTypes.size(); ++i)
        m_type->addItem(searchTypes.at(i), QString::number(i + 1));
    // The key is SortKey, which neither picker shows as a column, so their queries have to supply
    // it along with the visible fields.
    m_grid = new ListGrid(columns, QStringLiteral("SortKey"), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setSearchPanelVisible(true);
    // A short text matches much of the office: its best rows show before the count.
    m_grid->setCountAfterRows(true);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("جستجو  :"), this));
    top->addWidget(m_search, 1);
    top->addWidget(m_type);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(title, this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(pickerButtons(
        this, [this] { aSelectExecute(); }, true));
    resize(900, 480);

    // Connected last on purpose of order: adding the first combo entry already changes the current
    // index, and a search then would run before the grid exists and before the picker's own class
    // is built.
    connect(m_search, &QLineEdit::textChanged, this, [this] { search(); });
    connect(m_type, &QComboBox::currentIndexChanged, this, [this] { search(); });
}

bool TPickerSearchForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_search && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // Down goes from the text straight to the rows, and returning true keeps the key from the
        // edit. Other keys pass on, so typing is not affected.
        m_grid->view()->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

int TPickerSearchForm::searchType() const
{
    // The data is text and is turned back into a number: the second entry gives 2. An empty combo
    // would give 0.
    return m_type->currentData().toInt();
}

void TPickerSearchForm::run(const ListQuery &query)
{
    // A database error is shown as a warning and ends the search there, without touching the
    // current row. The dialog stays open, so the user can change the text and try again.
    try {
        m_grid->Run(query);
    } catch (const db::DbError &e) {
        QMessageBox::warning(this, windowTitle(), e.text());
        return;
    }
    // A new search starts at its best match, where Enter chooses.
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentRow(0);
}

void TPickerSearchForm::aSelectExecute()
{
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // The id is read from the FolderId field, so a query passed to run() must supply it. An empty
    // value converts to 0 and is turned away by the check below, which leaves the dialog open.
    const qint64 folderId = m_grid->currentValue(QStringLiteral("FolderId")).toLongLong();
    if (folderId <= 0) // a person without a case file
        return;
    m_chosen = folderId;
    accept();
}

// ---- person and case-file picker ------------------------------------------------------------

TFolderSelectForm::TFolderSelectForm(const FolderSelectInput &, QWidget *parent)
    : TPickerSearchForm(screens::FolderSelect.name(), QStringLiteral("جستجوی پرونده"),
                        titled({{"FolderId", "ش پرونده", 80},
                                {"Person_Code", "ش شخص", 70},
                                {"Name", "نام", 90},
                                {"Family", "نام خانوادگی", 110},
                                {"FatherName", "نام پدر", 90},
                                {"BirthCity", "محل تولد", 80},
                                {"Motavaffa", "متوفی", 150},
                                {"SayyedText", "سیادت", 60},
                                {"SexText", "جنسیت", 55},
                                {"MarriedText", "تاهل", 55},
                                {"PersonStateText", "وضعیت شخص", 80},
                                {"NatCode", "کد ملی", 95},
                                {"BirthDate", "تاریخ تولد", 85},
                                {"SarparastText", "سرپرست", 60},
                                {"FolderType", "نوع پرونده", 90},
                                {"FolderStateText", "وضعیت پرونده", 85},
                                {"HazfText", "پرونده حذفی", 75},
                                {"Area", "منطقه", 80},
                                {"City", "شهر", 80},
                                {"Province", "استان", 80},
                                {"Country", "کشور", 70}}),
                        {QStringLiteral("نام و نام خانوادگی شخص یا متوفی"), QStringLiteral("موبایل")}, parent)
{
    // The base constructor has finished, so the edit and grid exist, and a call from this
    // constructor reaches this class's own search().
    search(); // the empty edit opens red, with an empty grid
}

void TFolderSelectForm::search()
{
    // Every valid text searches at once, also the first one after a red frame.
    TLib::CheckEdit(searchEdit(), IMEditType::TextFarsi, true, 0);
    // The check's verdict is read back from the edit's frame. Any frame but green stops here
    // without a query, and rows from an earlier search stay in the grid.
    if (TLib::frameOf(searchEdit()) != TLib::FieldFrame::Green)
        return;
    run(PickerData::folderSelect(SQLConn(), searchType(), searchEdit()->text()));
}

std::optional<FolderSelectResult> TFolderSelectForm::formResult() const
{
    // The id is above 0 only after aSelectExecute() has accepted a row, so Return or Esc gives no
    // result.
    if (chosenFolderId() <= 0)
        return std::nullopt;
    return FolderSelectResult{chosenFolderId()};
}

// ---- case-file picker -----------------------------------------------------------------------

TMadadjooSearchForm::TMadadjooSearchForm(const MadadjooSearchInput &, QWidget *parent)
    : TPickerSearchForm(
          screens::MadadjooSearch.name(), QStringLiteral("جستجوی مددجو"),
          titled({{"FolderId", "ش پرونده", 80},
                  {"Name", "نام", 100},
                  {"Family", "نام خانوادگی", 130},
                  {"PazireshDate", "تاریخ پذیرش", 90},
                  {"HomeTel", "تلفن", 100},
                  {"FolderMobile", "تلفن همراه", 100},
                  {"HomeAddress", "آدرس", 260}}),
          {QStringLiteral("نام و نام خانوادگی"), QStringLiteral("تلفن ها و موبایل"), QStringLiteral("آدرس ها")}, parent)
{
}

void TMadadjooSearchForm::search()
{
    // Unlike the other picker, this one checks only for emptiness, so any other text is searched
    // as typed. Changing the search type while the edit is empty does nothing either.
    if (searchEdit()->text().isEmpty()) // the grid keeps its last rows
        return;
    run(PickerData::madadjooSearch(SQLConn().engine(), searchType(), searchEdit()->text()));
}

std::optional<MadadjooSearchResult> TMadadjooSearchForm::formResult() const
{
    // Same rule as in TFolderSelectForm: without a chosen case file there is no result, and the
    // caller has to handle the empty optional.
    if (chosenFolderId() <= 0)
        return std::nullopt;
    return MadadjooSearchResult{chosenFolderId()};
}

} // namespace casefiles
