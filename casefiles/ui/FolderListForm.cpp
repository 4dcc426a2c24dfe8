/*
 * Lets the user filter the case files, open one, or register a new one and open it at once. The
 * filter controls hold the query: filter() reads them anew each time and search() passes the
 * result to the grid. The constructor must build the controls before its first search, and
 * connects the combo boxes after it. Both ways of opening a case file end in openCaseFile(), and
 * aNewExecute() reloads the grid around that call so the list follows the new record.
 */
#include "casefiles/ui/FolderListForm.h"
#include "casefiles/data/FolderListData.h"
#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "casefiles/ui/FolderNewForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

QList<GridColumn> listColumns()
{
    const QString band = QStringLiteral("رابط پرونده");
    GridColumn name(QStringLiteral("Name"), QStringLiteral("نام"), 110);
    GridColumn family(QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 150);
    // Giving both columns the same band text puts the first and family name under one shared
    // heading.
    name.band = family.band = band;
    GridColumn tel(QStringLiteral("HomeTel"), QStringLiteral("تلفن منزل"), 100);
    tel.plainOrder = true;
    return {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 80},
            {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش"), 90},
            name,
            family,
            {QStringLiteral("SecondaryInsurance"), QStringLiteral("بیمه تکمیلی"), 110},
            {QStringLiteral("Area"), QStringLiteral("منطقه"), 120},
            tel,
            {QStringLiteral("Sarparast"), QStringLiteral("سرپرست"), 190}};
}

} // namespace

TFolderListForm::TFolderListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::FolderList.name());
    setWindowTitle(QStringLiteral("لیست پروندهها"));

    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("FolderType"));
    TPrjLib::CreateFolderTypeCombo(m_type);
    // The entry for all types carries "-1" as text because filter() reads the type's data as a
    // string and converts it to a number.
    m_type->addItem(QStringLiteral("همه"), QStringLiteral("-1"));
    // The entry for all types was added last, so its index is count - 1: with three types before
    // it, count is 4 and index 3 is chosen.
    m_type->setCurrentIndex(m_type->count() - 1);
    m_state = new QComboBox(this);
    m_state->setObjectName(QStringLiteral("FolderState"));
    m_state->addItem(QStringLiteral("فعال"), FolderState::Active);
    m_state->addItem(QStringLiteral("غیرفعال"), FolderState::Inactive);
    m_state->addItem(QStringLiteral("حذفی"), FolderState::Deleted);
    m_state->addItem(QStringLiteral("همه"), FolderState::All);
    m_no = new QLineEdit(this);
    m_no->setObjectName(QStringLiteral("NoEdit"));
    TLib::attachFormatter(m_no, TLib::LiveFormat::NumberDigitsOnly);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_family = new QLineEdit(this);
    m_family->setObjectName(QStringLiteral("FamilyEdit"));
    auto *searchButton = new QPushButton(QStringLiteral("جستجو"), this);
    searchButton->setObjectName(QStringLiteral("btnSearch"));
    connect(searchButton, &QPushButton::clicked, this, &TFolderListForm::search);
    // Return in a text box starts the search; typing alone does not, whereas the two combo boxes
    // search on every change.
    for (QLineEdit *e : {m_no, m_name, m_family})
        connect(e, &QLineEdit::returnPressed, this, &TFolderListForm::search);

    auto *filters = new QHBoxLayout;
    auto add = [&](const QString &caption, QWidget *w) {
        filters->addWidget(new QLabel(caption, this));
        filters->addWidget(w);
    };
    add(QStringLiteral("نوع پرونده :"), m_type);
    add(QStringLiteral("وضعیت :"), m_state);
    add(QStringLiteral("شماره پرونده :"), m_no);
    add(QStringLiteral("نام  :"), m_name);
    add(QStringLiteral("نام خانوادگي :"), m_family);
    filters->addWidget(searchButton);
    filters->addStretch();

    // Key order is the list's order: ascending case-file numbers.
    m_grid = new ListGrid(listColumns(), QStringLiteral("FolderId"), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setSearchPanelVisible(true);

    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShowFolder"), QStringLiteral("مشاهده پرونده"),
                                          QKeySequence(Qt::CTRL | Qt::Key_Return), [this] { aShowFolderExecute(); });
    // setShortcuts replaces the key given above, so Ctrl+Return is listed again beside Ctrl+Enter,
    // the key on the numeric pad.
    show->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    QAction *newFile = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"), TLib::kNewKey,
                                             [this] { aNewExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(show, this));
    buttons->addWidget(TLib::actionButton(newFile, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);

    m_state->setCurrentIndex(0);
    search();
    // Connected last, so that filling and presetting the combo boxes above starts no queries; the
    // constructor searches once, by its own call.
    connect(m_type, &QComboBox::currentIndexChanged, this, &TFolderListForm::search);
    connect(m_state, &QComboBox::currentIndexChanged, this, &TFolderListForm::search);
}

FolderListFilter TFolderListForm::filter() const
{
    FolderListFilter f;
    f.state = m_state->currentData().toInt();
    bool ok = false;
    // The type's data passes through text. "3" gives 3, while missing or non-numeric data leaves
    // ok false and falls back to -1, the value of the entry for all types.
    const int type = m_type->currentData().toString().toInt(&ok);
    f.folderType = ok ? type : -1;
    f.number = m_no->text();
    f.name = m_name->text();
    f.family = m_family->text();
    return f;
}

void TFolderListForm::search()
{
    m_grid->Run(FolderListData::folderList(filter()));
}

void TFolderListForm::openCaseFile(qint64 folderId)
{
    // The window lives on the stack and is destroyed when this method returns, so ShowDialog has
    // to last as long as the window is in use. The grid is not reloaded here; a caller that needs
    // fresh rows does it.
    TClientFolderForm form(ClientFolderInput{folderId}, TLib::mainWindow());
    TLib::ShowDialog(&form, false);
}

void TFolderListForm::aShowFolderExecute()
{
    // With an empty grid or no current row there is no number to read, so the action does nothing.
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    openCaseFile(m_grid->currentValue(QStringLiteral("FolderId")).toLongLong());
}

void TFolderListForm::aNewExecute()
{
    qint64 newId = 0;
    {
        // The inner block destroys the registration dialog before the case-file window opens, so
        // its number is copied out first.
        TFolderNewForm dialog(FolderNewInput{}, TLib::mainWindow());
        TLib::ShowDialog(&dialog, false);
        newId = dialog.NewFolderId;
    }
    m_grid->Refresh();
    // Zero means nothing was registered, the same reading as in TFolderNewForm::formResult(). The
    // grid has been reloaded by then in either case.
    if (newId == 0)
        return;
    // Looks the new number up in the FolderId column. A negative row, from a grid without a source
    // or a number not found, leaves the current row alone; the current filters may well hide the
    // new file, and it is opened all the same.
    auto goToNew = [this, newId] {
        const int row = m_grid->source() ? m_grid->source()->rowOfValue(m_grid->columnOf(QStringLiteral("FolderId")),
                                                                        newId, m_grid->currentRow())
                                         : -1;
        if (row >= 0)
            m_grid->setCurrentRow(row);
    };
    goToNew();
    openCaseFile(newId);
    // The case-file window may have changed what the list shows, so the rows are loaded again and
    // the new file is made current once more.
    m_grid->Refresh();
    goToNew();
}

} // namespace casefiles
