/*
 * Runs a two-pane screen where choosing a group refills the type grid and a panel below edits one
 * type. It is either browsing or editing: New and Edit fill the panel, set m_editId and start
 * editing, Save passes that id to saveType, and Save or Cancel goes back to browsing. Both grids
 * are disabled during an edit, so the user cannot move to another group or row before the save
 * reads them. After each write the type grid is queried again and a row is selected.
 */
#include "foundation/app/lists/KhadamatTypeListForm.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/forms/StatusText.h"

#include "foundation/app/lists/KhadamatData.h"
#include "foundation/app/lists/ListData.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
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

namespace foundation {

namespace {

const QString kTypeId = QStringLiteral("KhadamatTypeId");

// On one line under the grids: the name, then its two boxes.
const QList<EditorField<KhadamatData::Type>> &typeFields()
{
    using T = KhadamatData::Type;
    // Static, because callers receive a reference to the list. Each entry ties a control to a
    // member of Type, and the header's NameEdit(), activeBox() and cashBox() find their controls
    // by those same members.
    static const QList<EditorField<T>> fields{
        {"بابت :", "NameEdit", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &T::text},
        {"فعال", "ActiveBox", FieldControl::Check, 0, IMEditType::AllText, kNever, &T::active},
        {"نقدی", "CashBox", FieldControl::Check, 0, IMEditType::AllText, kNever, &T::cash},
    };
    return fields;
}

} // namespace

// The order of steps matters: the grids and actions exist before the panel and connections that
// use them, and setEditing() comes last because it touches all of them.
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
    // Runs before currentRowChanged is connected, so filling the groups cannot call openTypes()
    // while m_typeGrid is still null.
    m_groupGrid->Run(KhadamatData::groupList());
    m_typeGrid = new ListGrid({{kTypeId, QStringLiteral("کد"), 60},
                               {QStringLiteral("Text"), QStringLiteral("بابت"), 200},
                               {QStringLiteral("Kind"), QStringLiteral("نوع"), 80},
                               {QStringLiteral("Active"), QStringLiteral("فعال"), 70}},
                              kTypeId, this);
    m_typeGrid->setObjectName(QStringLiteral("TypeGrid"));
    m_typeGrid->setRowNumbersVisible(false);

    const ListKit::EditActions acts = ListKit::editActions(this, QKeySequence(Qt::CTRL | Qt::Key_Backspace),
                                                           QKeySequence(Qt::SHIFT | Qt::Key_Escape));
    m_aSave = acts.aSave;
    m_aCancel = acts.aCancel;
    m_fields = new RecordPanel<KhadamatData::Type>(
        {.form = this, .failure = FailureShown::MessageBox, .pairsPerRow = 3, .save = m_aSave}, typeFields(), this);
    // The name takes the line's width; the boxes only their own.
    m_fields->grid()->setColumnStretch(3, 0);
    m_fields->grid()->setColumnStretch(5, 0);
    ListKit::connectEditActions(acts, this);
    connect(acts.aReturn, &QAction::triggered, this, [] { TLib::show(foundation::screens::MainMenu); });
    ListKit::keepShortcut(NameEdit(), m_aCancel->shortcut());
    connect(m_groupGrid, &DBGrid::currentRowChanged, this, [this] { openTypes(); });

    const ListKit::ActionRow row = ListKit::actionRow(this, acts);
    m_status = row.status;
    // The status label comes from the action row, which is built after the panel, so it is handed
    // over here and not in the constructor call.
    m_fields->setStatus(m_status);
    auto *grids = new QHBoxLayout;
    grids->addWidget(m_groupGrid, 2);
    grids->addWidget(m_typeGrid, 3);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addLayout(grids, 1);
    layout->addWidget(m_fields);
    layout->addLayout(row.layout);

    if (m_groupGrid->rowCount() > 0)
        m_groupGrid->setCurrentRow(0);
    // Called directly as well as through the signal, so the type grid is also queried when no row
    // change occurs, as with an empty group list, where the group is 0.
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

// The one place that changes m_editing, which keeps the flag, the fields, the grids and the Cancel
// action in step.
void TKhadamatTypeListForm::setEditing(bool editing)
{
    m_editing = editing;
    for (QWidget *w : m_fields->controls())
        w->setEnabled(editing);
    m_groupGrid->setEnabled(!editing);
    m_typeGrid->setEnabled(!editing);
    m_fields->checks()->setEditing(editing);
    TLib::setActionAvailable(m_aCancel, editing);
}

void TKhadamatTypeListForm::New()
{
    if (m_editing || currentGroup() == 0)
        return;
    // A previous Edit leaves its id behind; without this reset the save would change that old type
    // instead of inserting one.
    m_editId = 0;
    m_fields->showRecord(KhadamatData::Type{}); // active, not cash
    setEditing(true);
    NameEdit()->setFocus();
}

void TKhadamatTypeListForm::Edit()
{
    KhadamatData::Type type;
    if (m_editing || m_typeGrid->currentRow() < 0)
        return;
    const qint64 id = m_typeGrid->currentValue(kTypeId).toLongLong();
    // Read from the database because the grid holds Kind and Active as display words, not as the
    // booleans the panel needs. If nothing is loaded, the screen stays in browsing mode.
    if (!KhadamatData::loadType(SQLConn(), id, &type))
        return;
    m_editId = id;
    m_fields->showRecord(type);
    setEditing(true);
    NameEdit()->setFocus();
}

void TKhadamatTypeListForm::Save()
{
    if (!m_editing)
        return;
    // The group is read only now, at save time, and is still the one New started from because its
    // grid is disabled. On failure m_editId and the editing state stay, so Save can be tried
    // again.
    const std::optional<SaveOutcome> stored = m_fields->save(
        [this] { return KhadamatData::saveType(SQLConn(), m_editId, currentGroup(), m_fields->collect(), this); });
    if (!stored)
        return; // told in the error box; what was typed stays
    const qint64 id = stored->key;
    setEditing(false);
    openTypes();
    // Has to follow openTypes(), since a new type is in the grid only after the query has run
    // again.
    selectKey(m_typeGrid, kTypeId, id);
    TLib::showStatus(m_status, TLib::Status::Saved);
}

// Writes nothing to the database. m_editId may keep its old value because New and Edit both set it
// before editing starts again.
void TKhadamatTypeListForm::Cancel()
{
    if (!m_editing)
        return;
    NameEdit()->clear();
    setEditing(false);
}

void TKhadamatTypeListForm::Delete()
{
    const int row = m_typeGrid->currentRow();
    if (m_editing || row < 0)
        return;
    const qint64 id = m_typeGrid->currentValue(kTypeId).toLongLong();
    if (!ListKit::deleteRow(m_status, this, [&] { KhadamatData::deleteType(SQLConn(), id, objectName()); }))
        return;
    // `row` was taken before this reload. With 5 rows and row 4 deleted, 4 remain and min(4, 3)
    // selects row 3; deleting row 1 selects the new row 1.
    openTypes();
    // Back to the row now at the deleted one's place (the last one when it was last).
    if (m_typeGrid->rowCount() > 0)
        m_typeGrid->setCurrentRow(std::min(row, m_typeGrid->rowCount() - 1));
}

// Passing the current m_editing keeps an edit in progress when the screen is hidden and shown
// again.
void TKhadamatTypeListForm::showEvent(QShowEvent *event)
{
    // The permissions applied on hosting may have enabled Save and Cancel; they follow editing.
    setEditing(m_editing);
    QWidget::showEvent(event);
}

} // namespace foundation
