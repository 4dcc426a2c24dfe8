/*
 * Builds a dialog around a single query and shows its rows under a warning note. The base class
 * does all the work in its constructor: it lays out the note, grid and return button and runs the
 * query last. The two derived classes only supply the texts, the columns and a query from
 * FolderData, so their bodies are empty. Nothing is handed back to the caller, since the return
 * action simply rejects the dialog.
 */
#include "casefiles/ui/SameListForm.h"
#include "casefiles/data/FolderData.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

// Everything specific to a list must arrive as an argument, because the query already runs here,
// before the body of a derived constructor is entered.
TSameListForm::TSameListForm(const QString &formName, const QString &title, const QString &note,
                             const QList<GridColumn> &columns, const ListQuery &query, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(title);
    m_note = new QLabel(note, this);
    m_note->setWordWrap(true);
    m_note->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(Look::css(Look::kNotice)));
    // The grid takes its key from the query itself, so the two cannot disagree about which field
    // identifies a row.
    m_grid = new ListGrid(columns, query.keyField, this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    // The button is made from the action, so a click and the return key both end in the same
    // reject().
    QPushButton *backButton = TLib::actionButton(back, this);
    backButton->setObjectName(QStringLiteral("btnReturn"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(backButton);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(title, this)); // the dialog opens without a caption
    layout->addWidget(m_note);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    // The folder columns add up to 810 and the person columns to 760, so at a width of 860 either
    // set fits, with 50 or 100 left over for margins and a scroll bar.
    resize(860, 420);
    m_grid->Run(query);
}

QString TSameListForm::note() const
{
    return m_note->text();
}

// The first text of each column is the field name looked up in the rows of sameFolders(); a field
// renamed in that query must be renamed here as well.
TSameFolderForm::TSameFolderForm(const SameFolderInput &input, QWidget *parent)
    : TSameListForm(screens::SameFolder.name(), QStringLiteral("ليست پرونده ها"),
                    QStringLiteral("پرونده های زير با مشخصات مشابه وجود دارند لطفا دقت كنيد پرونده ثبت شده را دوباره "
                                   "ثبت نكنيد !"),
                    {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70},
                     {QStringLiteral("Name"), QStringLiteral("نام"), 100},
                     {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 130},
                     {QStringLiteral("PazireshDate"), QStringLiteral("تاریخ پذیرش"), 90},
                     {QStringLiteral("FolderMobile"), QStringLiteral("همراه"), 100},
                     {QStringLiteral("HomeTel"), QStringLiteral("تلفن"), 100},
                     {QStringLiteral("HomeAddress"), QStringLiteral("آدرس منزل"), 220}},
                    FolderData::sameFolders(input.SameFolderMode, input.SameFolderText, input.SameFolderName), parent)
{
}

// Lists persons, not case files, so Person_Code stands beside FolderId. Father's name, certificate
// number and national code help to tell people with similar names apart.
TSamePersonForm::TSamePersonForm(const SamePersonInput &input, QWidget *parent)
    : TSameListForm(screens::SamePerson.name(), QStringLiteral("ليست مددجویان"),
                    QStringLiteral("مددجویان زير با اسامي مشابه وجود دارند لطفا دقت كنيد مددجوی ثبت شده را دوباره ثبت "
                                   "نكنيد !"),
                    {{QStringLiteral("FolderId"), QStringLiteral("ش پرونده"), 70},
                     {QStringLiteral("Person_Code"), QStringLiteral("ش مددجو"), 70},
                     {QStringLiteral("Name"), QStringLiteral("نام"), 100},
                     {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 130},
                     {QStringLiteral("FatherName"), QStringLiteral("نام پدر"), 100},
                     {QStringLiteral("Cell"), QStringLiteral("موبایل"), 100},
                     {QStringLiteral("IdCertNo"), QStringLiteral("ش شناسنامه"), 90},
                     {QStringLiteral("NatCode"), QStringLiteral("کد ملی"), 100}},
                    FolderData::samePersons(input.SamePersonMode, input.SamePersonText, input.SamePersonName), parent)
{
}

} // namespace casefiles
