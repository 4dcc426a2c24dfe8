#include "casefiles/staff/StaffForms.h"

#include "casefiles/records/RecordText.h"
#include "casefiles/ui/FieldForm.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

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
    QAction *back = TLib::addReturnAction(this, QStringLiteral("MainMenuForm"), TLib::kReturnKey);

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
    m_count->setText(QStringLiteral("تعداد : ") + QString::number(m_grid->rowCount()));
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
    const SaveOutcome out = StaffData::remove(*m_setup.kind, m_grid->currentValue(m_setup.kind->key).toLongLong(), this,
                                              m_aDelete->objectName());
    // A refusal was already shown, with its Persian reason first.
    if (out.ok())
        run();
}

StaffEditForm::StaffEditForm(const Setup &setup, qint64 id, QWidget *parent) : QDialog(parent), m_setup(setup)
{
    setObjectName(setup.formName);
    setWindowTitle(setup.caption);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("Name"));
    m_name->setMaxLength(50);
    m_family = new QLineEdit(this);
    m_family->setObjectName(QStringLiteral("Family"));
    m_family->setMaxLength(50);
    m_tell = new QLineEdit(this);
    m_tell->setObjectName(QStringLiteral("Tell"));
    m_tell->setMaxLength(11);
    TLib::attachFormatter(m_tell, TLib::LiveFormat::NumberDigitsOnly);
    m_cell = new QLineEdit(this);
    m_cell->setObjectName(QStringLiteral("Cell"));
    m_cell->setMaxLength(11);
    TLib::attachFormatter(m_cell, TLib::LiveFormat::NumberDigitsOnly);
    m_addr = rightToLeftMemo(new QPlainTextEdit(this));
    m_addr->setObjectName(QStringLiteral("Addr"));
    m_addr->setMaximumHeight(80);
    m_addr->setTabChangesFocus(true);
    for (QLineEdit *field : {m_name, m_family, m_tell, m_cell})
        FieldForm::enterMovesOn(field);
    TLib::limitMemo(m_addr, 100);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("InfoLabel"));

    QAction *save = TLib::addScreenAction(this, QStringLiteral("aSave"), setup.saveCaption, TLib::kSaveKey,
                                          [this] { aSaveExecute(); });
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    back->setToolTip(QStringLiteral("كليد ميانبر Esc"));
    m_checks = new FieldChecks(save, this);
    m_checks->addEdit(m_name, IMEditType::AllText, true);
    m_checks->addEdit(m_family, IMEditType::AllText, true);
    m_checks->setRefusal(QStringLiteral("موارد قرمز شده را اصلاح کنید."), false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("نام :"), m_name);
    form->addRow(QStringLiteral("نام خانوادگي :"), m_family);
    form->addRow(QStringLiteral("تلفن :"), m_tell);
    form->addRow(QStringLiteral("تلفن همراه :"), m_cell);
    form->addRow(QStringLiteral("آدرس :"), m_addr);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(TLib::actionButton(save, this));
    buttons->addWidget(m_status, 1);
    buttons->addWidget(TLib::actionButton(back, this));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(setup.caption, this));
    layout->addLayout(form);
    layout->addLayout(buttons);

    const QVariantMap row = id > 0 ? StaffData::read(*setup.kind, id) : QVariantMap();
    if (!row.isEmpty()) {
        m_id = id;
        m_name->setText(row.value(QStringLiteral("Name")).toString());
        m_family->setText(row.value(QStringLiteral("Family")).toString());
        m_tell->setText(row.value(QStringLiteral("Tell")).toString());
        m_cell->setText(row.value(QStringLiteral("Cell")).toString());
        m_addr->setPlainText(row.value(QStringLiteral("Addr")).toString());
    }
    m_name->setFocus();
}

void StaffEditForm::aSaveExecute()
{
    if (!m_checks->passes(m_status))
        return;
    const SaveOutcome out =
        StaffData::save(*m_setup.kind,
                        {m_id, m_name->text().trimmed(), m_family->text().trimmed(), m_tell->text().trimmed(),
                         m_cell->text().trimmed(), m_addr->toPlainText().trimmed()},
                        this);
    if (!out.ok()) {
        TLib::InformationLabel(m_status, out.errorText, TLib::clRed, 3000);
        return;
    }
    accept();
}

TMohagheghListForm::TMohagheghListForm(QWidget *parent)
    : StaffListForm({QStringLiteral("MohagheghListForm"), QStringLiteral("محققان"), QStringLiteral("لیست محققها"),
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
    : StaffEditForm({QStringLiteral("MohagheghEditForm"), QStringLiteral("اطلاعات محقق"), &StaffData::researchers(),
                     QStringLiteral("ذخيره")},
                    input.MohagheghEditScholarId, parent)
{
}

TMoshaverListForm::TMoshaverListForm(QWidget *parent)
    : StaffListForm({QStringLiteral("MoshaverListForm"), QStringLiteral("مشاوران"), QStringLiteral("لیست مشاوران"),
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
    : StaffEditForm({QStringLiteral("MoshaverEditForm"), QStringLiteral("مشخصات مشاور"), &StaffData::counsellors(),
                     QStringLiteral("ذخیره")},
                    input.MoshaverEditAdvisorId, parent)
{
}
