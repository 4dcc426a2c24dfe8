#include "casefiles/staff/StaffForms.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/app/main/FoundationScreenIds.h"

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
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
    const QString key = setup.kind->key;
    m_grid = new ListGrid({{key, QStringLiteral("شماره"), 70},
                           {QStringLiteral("Name"), QStringLiteral("نام"), 140},
                           {QStringLiteral("Family"), setup.familyCaption, 180},
                           {QStringLiteral("Tell"), QStringLiteral("تلفن"), 110},
                           {QStringLiteral("Cell"), QStringLiteral("تلفن همراه"), 110}},
                          key, this);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("RzEdit2"));
    m_count = new QLabel(this);
    m_count->setObjectName(QStringLiteral("lblCount"));
    connect(m_grid, &DBGrid::rowCountChanged, this, &StaffListForm::showCount);
    auto key_ = [&setup](const QKeySequence &k) { return setup.shortcuts ? k : QKeySequence(); };
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"), key_(TLib::kNewKey),
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ويرايش"),
                                           key_(TLib::kEditKey), [this] { aEditExecute(); });
    m_aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), key_(TLib::kDeleteKey),
                                      [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("جستجو :"), this));
    top->addWidget(m_search);
    top->addStretch();
    top->addWidget(m_count);
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aNew, aEdit, m_aDelete})
        buttons->addWidget(TLib::actionButton(a, this));
    buttons->addStretch();
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(setup.title, this));
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    connect(m_search, &QLineEdit::textChanged, this, [this] { run(); });
    run();
}

void StaffListForm::run()
{
    m_grid->Run(StaffData::list(*m_setup.kind, m_search->text()));
}

void StaffListForm::showCount()
{
    m_count->setText(m_grid->rowCountText());
}

void StaffListForm::aNewExecute()
{
    edit(-1);
    run();
}

void StaffListForm::aEditExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    edit(m_grid->currentValue(m_setup.kind->key).toLongLong());
    m_grid->Refresh();
}

void StaffListForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟"), IMsgType::Confirmation, IMsgButton::YesNo))
        return;
    const SaveOutcome out = StaffData::remove(
        SQLConn(), *m_setup.kind, m_grid->currentValue(m_setup.kind->key).toLongLong(), this, m_aDelete->objectName());
    if (!out.ok()) {
        FailureReport(this, QString(), FailureShown::MessageBox).reportFailure(out);
        return;
    }
    run();
}

namespace {

using StaffData::Member;

const QList<EditorField<Member>> &memberFields()
{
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
}

void TMohagheghListForm::edit(qint64 id)
{
    TMohagheghEditForm editor(MohagheghEditInput{id}, this);
    TLib::ShowDialog(&editor);
}

TMohagheghEditForm::TMohagheghEditForm(const MohagheghEditInput &input, QWidget *parent)
    : StaffEditForm({screens::MohagheghEdit.name(), QStringLiteral("اطلاعات محقق"), &StaffData::researchers(),
                     QStringLiteral("ذخيره")},
                    input.MohagheghEditScholarId, parent)
{
}

TMoshaverListForm::TMoshaverListForm(QWidget *parent)
    : StaffListForm({screens::MoshaverList.name(), QStringLiteral("مشاوران"), QStringLiteral("لیست مشاوران"),
                     &StaffData::counsellors(), QStringLiteral("نام خانوادگي"), false},
                    parent)
{
}

void TMoshaverListForm::edit(qint64 id)
{
    TMoshaverEditForm editor(MoshaverEditInput{id}, this);
    TLib::ShowDialog(&editor);
}

TMoshaverEditForm::TMoshaverEditForm(const MoshaverEditInput &input, QWidget *parent)
    : StaffEditForm({screens::MoshaverEdit.name(), QStringLiteral("مشخصات مشاور"), &StaffData::counsellors(),
                     QStringLiteral("ذخیره")},
                    input.MoshaverEditAdvisorId, parent)
{
}

} // namespace casefiles
