/*
 * Implements the staff list and the staff editor once, and lets a Setup and a StaffData::Kind turn
 * each into a researcher or counsellor screen. The list reads, searches and deletes through
 * callbacks given to its RecordListPage, while the editor loads and saves one Member through the
 * same Kind. Each concrete list names its matching editor in its own constructor, after the shared
 * constructor has created the page and run the first query. Both forms keep only a pointer to the
 * Kind, which therefore has to outlive them.
 */
#include "casefiles/staff/StaffForms.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

StaffListForm::StaffListForm(const Setup &setup, QWidget *parent) : QWidget(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    // The key field's name comes from the Kind, and it serves both as the first column and as the
    // page's record key.
    const QString key = setup.kind->key;
    m_page = new RecordListPage({{key, QStringLiteral("شماره"), 70},
                                 {QStringLiteral("Name"), QStringLiteral("نام"), 140},
                                 {QStringLiteral("Family"), setup.familyCaption, 180},
                                 {QStringLiteral("Tell"), QStringLiteral("تلفن"), 110},
                                 {QStringLiteral("Cell"), QStringLiteral("تلفن همراه"), 110}},
                                key, RecordListPage::Top::None, {}, this);
    m_page->grid()->setRowCountVisible(false); // counted above the list
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("RzEdit2"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    // Connected before the first run() below, so that the count from the initial load can reach
    // the label too.
    connect(m_page->grid(), &DBGrid::rowCountChanged, this, &StaffListForm::showCount);
    // With shortcuts off this yields an empty key sequence, so the action has no shortcut but
    // keeps its button. The reference capture is sound only because the lambda is not used after
    // the constructor; the return action below bypasses it and has its key in both cases.
    auto key_ = [&setup](const QKeySequence &k) { return setup.shortcuts ? k : QKeySequence(); };
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"), key_(TLib::kNewKey),
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ويرايش"),
                                           key_(TLib::kEditKey), [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"),
                                             key_(TLib::kDeleteKey), [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    top->addWidget(m_search);
    top->addStretch();
    top->addWidget(m_count);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(setup.title, this));
    layout->addLayout(top);
    layout->addWidget(m_page, 1);
    layout->addLayout(buttons);
    // Reads m_setup, not the setup parameter: the derived constructors pass a temporary that is
    // gone once this constructor returns, while the page calls the lambda later. The search text
    // is taken at each call, so a rerun picks up what is typed at that moment.
    m_page->setQuery([this](const RecordListPage &) { return StaffData::list(*m_setup.kind, m_search->text()); });
    m_page->setRemove(
        [this, aDelete](qint64 id) {
            // Passes the action's object name, "aDelete", along with the record's id, so renaming
            // the action also changes what StaffData::remove receives.
            return StaffData::remove(SQLConn(), *m_setup.kind, id, this, aDelete->objectName());
        },
        FailureReport(this, QString(), FailureShown::MessageBox));
    // Reruns the query on every change of the text, so typing three letters one by one runs it
    // three times.
    connect(m_search, &QLineEdit::textChanged, m_page, &RecordListPage::run);
    // First load, which has to follow setQuery because the page gets its query there.
    m_page->run();
}

ListGrid *StaffListForm::grid() const
{
    return m_page->grid();
}

void StaffListForm::showCount()
{
    m_count->setText(m_page->grid()->rowCountText());
}

void StaffListForm::aNewExecute()
{
    m_page->newRecord();
}

void StaffListForm::aEditExecute()
{
    m_page->editRecord();
}

void StaffListForm::aDeleteExecute()
{
    m_page->deleteRecord();
}

namespace {

using StaffData::Member;

const QList<EditorField<Member>> &memberFields()
{
    // Built on the first call and shared by all later editors. Each entry ties a control name to a
    // Member field through a member pointer, and the accessors in the header, such as nameEdit(),
    // look a control up by that same pointer, so a field dropped here leaves its accessor without
    // a control.
    static const QList<EditorField<Member>> fields{
        {"نام :", "Name", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &Member::name},
        {"نام خانوادگي :", "Family", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &Member::family},
        {"تلفن :", "Tell", FieldControl::Edit, 11, IMEditType::Number, kNever, &Member::tell},
        {"تلفن همراه :", "Cell", FieldControl::Edit, 11, IMEditType::Number, kNever, &Member::cell},
        {"آدرس :", "Addr", FieldControl::Memo, 100, IMEditType::AllText, kNever, &Member::addr},
    };
    return fields;
}

} // namespace

StaffEditForm::StaffEditForm(const Setup &setup, qint64 id, QWidget *parent)
    : RecordEditor({.formName = setup.formName,
                    .caption = setup.caption,
                    .primaryText = QStringLiteral("شماره"),
                    .failure = FailureShown::MessageBox,
                    .title = setup.caption,
                    .saveCaption = setup.saveCaption},
                   memberFields(), parent),
      m_kind(setup.kind)
{
    // An id of 0 or below means a new record: nothing is read and the fields stay as the base
    // class made them. For a positive id with no row, value_or shows a default Member.
    if (id > 0)
        showRecord(StaffData::read(SQLConn(), *m_kind, id).value_or(Member{}));
}

SaveOutcome StaffEditForm::store(const Member &member)
{
    return StaffData::save(SQLConn(), *m_kind, member, this);
}

TMohagheghListForm::TMohagheghListForm(QWidget *parent)
    : StaffListForm({screens::MohagheghList.name(), QStringLiteral("محققان"), QStringLiteral("لیست محققها"),
                     &StaffData::researchers(), QStringLiteral("نام خانوادگی"), true},
                    parent)
{
    // Can only be done here, after the base constructor, because that is what creates the page.
    page()->setEditor<TMohagheghEditForm>(screens::MohagheghEdit);
}

TMohagheghEditForm::TMohagheghEditForm(const MohagheghEditInput &input, QWidget *parent)
    : StaffEditForm({screens::MohagheghEdit.name(), QStringLiteral("اطلاعات محقق"), &StaffData::researchers(),
                     QStringLiteral("ذخيره")},
                    input.MohagheghEditScholarId, parent)
{
}

// Passes false for shortcuts, so new, edit and delete work from their buttons without keys, unlike
// in the researcher list. The family caption also ends in a different form of the letter ye.
TMoshaverListForm::TMoshaverListForm(QWidget *parent)
    : StaffListForm({screens::MoshaverList.name(), QStringLiteral("مشاوران"), QStringLiteral("لیست مشاوران"),
                     &StaffData::counsellors(), QStringLiteral("نام خانوادگي"), false},
                    parent)
{
    page()->setEditor<TMoshaverEditForm>(screens::MoshaverEdit);
}

TMoshaverEditForm::TMoshaverEditForm(const MoshaverEditInput &input, QWidget *parent)
    : StaffEditForm({screens::MoshaverEdit.name(), QStringLiteral("مشخصات مشاور"), &StaffData::counsellors(),
                     QStringLiteral("ذخیره")},
                    input.MoshaverEditAdvisorId, parent)
{
}

} // namespace casefiles
