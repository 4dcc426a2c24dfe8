/*
 * Builds the two screens that find persons without a case file, a list screen and a search dialog,
 * around one shared filter-and-grid widget. The filter edits are read afresh into an
 * OtherPersonFilter at each search, and the grid runs the query made from it. From the current row
 * the widget opens that person's payment file, identified by national code. The list screen
 * searches as soon as it is built and can also add a person, while the dialog waits for the user's
 * first search.
 */
#include "casefiles/persons/OtherPersonListForms.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/persons/OtherPersonEditForm.h"
#include "casefiles/persons/OtherPersonFolderForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

// withMobile picks between two sets of captions and decides whether the mobile edit exists.
// Without it m_mobile stays null, so code that uses edtMobile() must allow for null.
OtherPersonFinder::OtherPersonFinder(bool withMobile, QWidget *parent) : QWidget(parent)
{
    auto *filters = new QHBoxLayout;
    auto add = [&](const QString &caption, const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        filters->addWidget(new QLabel(caption, this));
        filters->addWidget(e);
        // Enter in a filter edit searches by itself. The list screen is a plain widget, where a
        // default button has no effect, so it depends on this connection.
        connect(e, &QLineEdit::returnPressed, this, &OtherPersonFinder::search);
        return e;
    };
    m_code = add(withMobile ? QStringLiteral("کدملی : ") : QStringLiteral("کدملی :"), "edtNationalCode");
    TLib::attachFormatter(m_code, TLib::LiveFormat::NumberDigitsOnly);
    m_name = add(withMobile ? QStringLiteral("نام :") : QStringLiteral("نام  :"), "edtName");
    m_family = add(withMobile ? QStringLiteral("نام خانوادگی :") : QStringLiteral("نام خانوادگي :"), "edtFamily");
    if (withMobile) {
        m_mobile = add(QStringLiteral("موبایل :"), "edtMobile");
        TLib::attachFormatter(m_mobile, TLib::LiveFormat::NumberDigitsOnly);
    }
    auto *searchButton = new QPushButton(QStringLiteral("جستجو"), this);
    searchButton->setObjectName(QStringLiteral("btnSearch"));
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this, &OtherPersonFinder::search);
    filters->addWidget(searchButton);
    filters->addStretch();

    // NationalCode is the grid's key field as well as the column showFolder() reads, so renaming
    // it here means renaming it there too.
    m_grid = new ListGrid({{QStringLiteral("NationalCode"), QStringLiteral("کدملی"), 100},
                           {QStringLiteral("Name"), QStringLiteral("نام"), 120},
                           {QStringLiteral("Family"), QStringLiteral("نام خانوادگی"), 150},
                           {QStringLiteral("SayyedStr"), QStringLiteral("سیادت"), 60},
                           {QStringLiteral("Mobile"), QStringLiteral("تلفن همراه"), 110}},
                          QStringLiteral("NationalCode"), this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    connect(m_grid, &DBGrid::rowActivated, this, &OtherPersonFinder::showFolder);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(filters);
    layout->addWidget(m_grid, 1);
}

OtherPersonFilter OtherPersonFinder::filter() const
{
    // The values follow the member order of OtherPersonFilter: code, name, family, mobile. On the
    // list screen, with only the family "X" typed, the result is {"", "X"} in the third place and
    // an empty mobile, because m_mobile is null there.
    return {m_code->text(), m_name->text(), m_family->text(), m_mobile ? m_mobile->text() : QString()};
}

void OtherPersonFinder::search()
{
    m_grid->Run(OtherPersonData::list(filter()));
}

void OtherPersonFinder::showFolder()
{
    // The button can be pressed with no row to open, so both an empty grid and a missing current
    // row end here before currentValue() is read.
    if (m_grid->rowCount() == 0 || m_grid->currentRow() < 0)
        return;
    // The form lives on the stack and is gone when this method returns. Its parent is the main
    // window, not this widget, so it does not hang on the screen it was opened from.
    TOtherPersonFolderForm form(m_grid->currentValue(QStringLiteral("NationalCode")).toString(), TLib::mainWindow());
    TLib::ShowDialog(&form);
}

// ---- list -----------------------------------------------------------------------------------

TOtherPersonListForm::TOtherPersonListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::OtherPersonList.name());
    setWindowTitle(QStringLiteral("لیست اشخاص"));
    // The finder is created before the actions, whose lambdas read m_finder only when they are
    // triggered.
    m_finder = new OtherPersonFinder(false, this);
    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShowFolder"), QStringLiteral("مشاهده پرونده"), {},
                                          [this] { m_finder->showFolder(); });
    QAction *add = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                         [this] { aNewExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(show, this));
    buttons->addWidget(TLib::actionButton(add, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_finder, 1);
    layout->addLayout(buttons);
    // The first search comes last, when the finder and its grid are complete. Its filters are
    // still empty at this point.
    m_finder->search();
}

void TOtherPersonListForm::aNewExecute()
{
    {
        // An empty OtherPersonEditInput opens the editor without a given person. The inner block
        // destroys the editor before the grid is refreshed, and the refresh runs whatever way the
        // dialog was closed, since its result is not read.
        TOtherPersonEditForm editor(OtherPersonEditInput{}, TLib::mainWindow());
        TLib::ShowDialog(&editor);
    }
    // the current row stays current (by its key)
    m_finder->grid()->Refresh();
}

// ---- search ---------------------------------------------------------------------------------

TOtherPersonSearchForm::TOtherPersonSearchForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::OtherPersonSearch.name());
    setWindowTitle(QStringLiteral("جستجوي اشخاص"));
    setLayoutDirection(Qt::RightToLeft);
    // The finder is built with the mobile edit here. No search() follows in this constructor, so
    // no query runs until the user presses Enter in a filter or clicks the search button.
    m_finder = new OtherPersonFinder(true, this);
    QAction *show = TLib::addScreenAction(this, QStringLiteral("aShowFolder"), QStringLiteral("مشاهده پرونده"), {},
                                          [this] { m_finder->showFolder(); });
    // As a dialog this screen goes back through reject(), where the hosted list screen uses
    // addReturnAction with the main menu's name.
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(ListKit::button(show, this));
    buttons->addStretch();
    buttons->addWidget(ListKit::button(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_finder, 1);
    layout->addLayout(buttons);
    resize(720, 480);
}

} // namespace casefiles
