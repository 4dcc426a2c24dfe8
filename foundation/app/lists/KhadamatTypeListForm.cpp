#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/lists/KhadamatData.h"
#include "foundation/app/lists/ListData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const QString kTypeId = QStringLiteral("KhadamatTypeId");
}

TKhadamatTypeListForm::TKhadamatTypeListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(foundation::screens::KhadamatTypeList.name());
    setWindowTitle(QStringLiteral("لیست بابتها"));
    TLib::installKafoYe(this);

    m_groupGrid = new ListGrid({{QStringLiteral("KhadamatGroupID"), QStringLiteral("کد"), 60},
                                {QStringLiteral("KhadamatGroup"), QStringLiteral("گروه خدمات"), 220}},
                               QStringLiteral("KhadamatGroupID"), this);
    m_groupGrid->setObjectName(QStringLiteral("GroupGrid"));
    m_groupGrid->setRowNumbersVisible(false);
    m_groupGrid->Run(KhadamatData::groupList());
    m_typeGrid = new ListGrid({{kTypeId, QStringLiteral("کد"), 60},
                               {QStringLiteral("Text"), QStringLiteral("بابت"), 200},
                               {QStringLiteral("Kind"), QStringLiteral("نوع"), 80},
                               {QStringLiteral("Active"), QStringLiteral("فعال"), 70}},
                              kTypeId, this);
    m_typeGrid->setObjectName(QStringLiteral("TypeGrid"));
    m_typeGrid->setRowNumbersVisible(false);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(50);
    m_active = new QCheckBox(QStringLiteral("فعال"), this);
    m_cash = new QCheckBox(QStringLiteral("نقدی"), this);
    connect(m_name, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });

    const ListKit::EditActions acts = ListKit::editActions(this, QKeySequence(Qt::CTRL | Qt::Key_Backspace),
                                                           QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    m_aSave = acts.aSave;
    m_aCancel = acts.aCancel;
    m_fieldChecks = new FieldChecks(m_aSave, this);
    m_fieldChecks->addEdit(m_name, IMEditType::AllText, true);
    ListKit::connectEditActions(acts, this);
    connect(acts.aReturn, &QAction::triggered, this, [] { TLib::show(foundation::screens::MainMenu); });
    ListKit::keepShortcut(m_name, m_aCancel->shortcut());
    connect(m_groupGrid, &DBGrid::currentRowChanged, this, [this] { openTypes(); });

    auto *fields = new QHBoxLayout;
    fields->addWidget(new QLabel(QStringLiteral("بابت :"), this));
    fields->addWidget(m_name, 1);
    fields->addWidget(m_active);
    fields->addWidget(m_cash);
    const ListKit::ActionRow row = ListKit::actionRow(this, acts);
    m_status = row.status;
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_groupGrid, 2);
    grids->addWidget(m_typeGrid, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(grids, 1);
    layout->addLayout(fields);
    layout->addLayout(row.layout);

    if (m_groupGrid->rowCount() > 0)
        m_groupGrid->setCurrentRow(0);
    openTypes();
    setEditing(false);
}

qint64 TKhadamatTypeListForm::currentGroup() const
{
    return m_groupGrid->currentRow() < 0 ? 0
                                         : m_groupGrid->currentValue(QStringLiteral("KhadamatGroupID")).toLongLong();
}

void TKhadamatTypeListForm::openTypes()
{
    m_typeGrid->Run(KhadamatData::typeList(currentGroup()));
}

void TKhadamatTypeListForm::setEditing(bool editing)
{
    m_editing = editing;
    for (QWidget *w :
         {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_active), static_cast<QWidget *>(m_cash)})
        w->setEnabled(editing);
    m_groupGrid->setEnabled(!editing);
    m_typeGrid->setEnabled(!editing);
    m_fieldChecks->setEditing(editing);
    TLib::setActionAvailable(m_aCancel, editing);
}

void TKhadamatTypeListForm::New()
{
    if (m_editing || currentGroup() == 0)
        return;
    m_editId = 0;
    m_name->clear();
    m_cash->setChecked(false);
    m_active->setChecked(true);
    setEditing(true);
    m_name->setFocus();
}

void TKhadamatTypeListForm::Edit()
{
    KhadamatData::Type type;
    if (m_editing || m_typeGrid->currentRow() < 0)
        return;
    const qint64 id = m_typeGrid->currentValue(kTypeId).toLongLong();
    if (!KhadamatData::loadType(id, &type))
        return;
    m_editId = id;
    m_name->setText(type.text);
    m_cash->setChecked(type.cash);
    m_active->setChecked(type.active);
    setEditing(true);
    m_name->setFocus();
}

void TKhadamatTypeListForm::Save()
{
    if (!m_editing)
        return;
    if (!m_fieldChecks->passes(m_status))
        return;
    const KhadamatData::Type type{m_name->text(), m_cash->isChecked(), m_active->isChecked()};
    qint64 id = m_editId;
    try {
        if (m_editId == 0)
            id = KhadamatData::insertType(currentGroup(), type, objectName());
        else
            KhadamatData::updateType(m_editId, type, objectName());
    } catch (const std::exception &e) {
        TLib::showError(TLib::recordError(e, this, QString()));
        return;
    }
    setEditing(false);
    openTypes();
    if (const int row = m_typeGrid->source()->rowOfValue(0, id); row >= 0)
        m_typeGrid->setCurrentRow(row);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

void TKhadamatTypeListForm::Cancel()
{
    if (!m_editing)
        return;
    m_name->clear();
    setEditing(false);
}

void TKhadamatTypeListForm::Delete()
{
    const int row = m_typeGrid->currentRow();
    if (m_editing || row < 0)
        return;
    const qint64 id = m_typeGrid->currentValue(kTypeId).toLongLong();
    if (!ListKit::deleteRow(m_status, this, [&] { KhadamatData::deleteType(id, objectName()); }))
        return;
    openTypes();
    // Back to the row now at the deleted one's place (the last one when it was last).
    if (m_typeGrid->rowCount() > 0)
        m_typeGrid->setCurrentRow(std::min(row, m_typeGrid->rowCount() - 1));
}

void TKhadamatTypeListForm::showEvent(QShowEvent *event)
{
    // The permissions applied on hosting may have enabled Save and Cancel; they follow editing.
    setEditing(m_editing);
    QWidget::showEvent(event);
}
