/*
 * Lists the voucher groups and edits one at a time in a separate dialog. The list form opens the
 * dialog through openEditor, passing whether the group is new and its id, and reads the grid again
 * when it closes. The dialog is built from a table that binds each control to a member of the
 * group record; its base class does the general editing work, while this code loads the record,
 * checks the fields and hands the result to VoucherData. Deleting is done from the list itself,
 * after a confirmation.
 */
#include "goods/vouchers/BonGroupForms.h"

#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"
#include "goods/kit/GoodsScreenKit.h"
#include "goods/vouchers/VoucherPanel.h"

#include <QLabel>
#include <QVBoxLayout>

namespace goods {

namespace {

using Group = VoucherData::Group;

// Describes the editor's fields once for all its instances; the static is built at the first call
// and the same list is returned afterwards. Each row ends in a pointer to a Group member, which
// decides where the control's value belongs. Swapping two pointers in the table can compile and
// still put values in the wrong member, so caption, object name and pointer must be moved as one
// row.
const QList<EditorField<Group>> &groupFields()
{
    static const QList<EditorField<Group>> fields{
        {"نام گروه کالابرگ :", "edtBonGroupName", FieldControl::Edit, 50, IMEditType::AllText, kAlways,
         &Group::BonGroupName},
        {"تاریخ شروع :", "edtStartDate", FieldControl::Date, 0, IMEditType::Date, kAlways, &Group::StartDate},
        {"تاریخ پایان :", "edtEndDate", FieldControl::Date, 0, IMEditType::Date, kAlways, &Group::EndDate},
        {"معادل ریالی :", "edtAmount", FieldControl::Edit, 15, IMEditType::Price, kAlways, &Group::Amount},
        {"زمان مراجعه :", "edtTime", FieldControl::Edit, 150, IMEditType::AllText, kNever, &Group::Time},
        {"کالاهای کالابرگ :", "edtKala", FieldControl::Memo, 200, IMEditType::AllText, kNever, &Group::Kala},
        {"آدرس مراجعه :", "edtAddress", FieldControl::Edit, 150, IMEditType::AllText, kNever, &Group::Address},
        {"توضیحات :", "edtComment", FieldControl::Memo, 500, IMEditType::AllText, kNever, &Group::Comment},
        {"تلفن تماس :", "edtPhone", FieldControl::Edit, 50, IMEditType::Tel, kNever, &Group::Phone},
    };
    return fields;
}

} // namespace

TBonGroupEditForm::TBonGroupEditForm(const BonGroupEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::BonGroupEdit.name(),
                    .caption = QStringLiteral("ثبت و ویرایش گروه کالا برگ"),
                    .primaryText = QStringLiteral("گروه کالا برگ"),
                    .failure = FailureShown::MessageBox},
                   groupFields(), parent)
{
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    // A record is loaded only for an existing group with a real id. The list passes {true, 0} for
    // a new group, which leaves the fields as the base class made them, and for example {false,
    // 12} to edit group 12. The group is read from the database here rather than taken from the
    // grid row, so the editor does not depend on how fresh the list is.
    if (!input.BonGroupEditIsNew && input.BonGroupEditId != 0) {
        if (const std::optional<Group> g = VoucherData::group(input.BonGroupEditId))
            showRecord(*g);
    }
    resize(460, 480);
}

bool TBonGroupEditForm::readyToSave()
{
    // The checks get the status label to work with; when they fail, the general message below is
    // put on that same label and false is returned to refuse the save.
    if (checks()->passes(status()))
        return true;
    TLib::InformationLabel(status(), QStringLiteral("موارد قرمز شده را اصلاح کنید."), TLib::clRed, 5000);
    return false;
}

SaveOutcome TBonGroupEditForm::store(const Group &g)
{
    // The dialog is passed along with the record, and the outcome is returned unchanged, leaving
    // it to the caller to tell the user about success or failure.
    return VoucherData::saveGroup(g, this);
}

TBonGroupForm::TBonGroupForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::BonGroup.name());
    setWindowTitle(QStringLiteral("گروه کالا برگ"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    m_grid = new ListGrid({{QStringLiteral("BonGroupId"), QStringLiteral("شماره"), 60},
                           {QStringLiteral("BonGroupName"), QStringLiteral("نام"), 160},
                           {QStringLiteral("Kala"), QStringLiteral("کالاهای کالابرگ"), 200},
                           moneyColumn(QStringLiteral("Amount"), QStringLiteral("معادل ریالی"), 110),
                           {QStringLiteral("StartDate"), QStringLiteral("تاریخ شروع"), 85},
                           {QStringLiteral("EndDate"), QStringLiteral("تاریخ پایان"), 85},
                           {QStringLiteral("Time"), QStringLiteral("زمان مراجعه"), 140},
                           {QStringLiteral("Phone"), QStringLiteral("تلفن تماس"), 100},
                           {QStringLiteral("Address"), QStringLiteral("آدرس مراجعه"), 180},
                           {QStringLiteral("Comment"), QStringLiteral("توضیحات"), 180}},
                          QStringLiteral("BonGroupId"), this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_status = statusLabel(this);
    // The label must exist before this, since failures of the list form are sent to it from here
    // on. The same label goes into the button row below.
    m_failures.setStatus(m_status);
    QAction *aNew =
        TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), {}, [this] { aNewExecute(); });
    QAction *aEdit =
        TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), {}, [this] { aEditExecute(); });
    QAction *aDelete =
        TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), {}, [this] { aDeleteExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name());
    // Activating a row runs the same method as the edit button, so both go through its check for a
    // current row.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    QVBoxLayout *layout = titledLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew, aEdit, aDelete}, back, m_status));
    // The query runs at the end of the constructor, when the grid is already in the layout and the
    // actions are connected.
    m_grid->Run(VoucherData::groups());
}

void TBonGroupForm::openEditor(const BonGroupEditInput &input)
{
    // The editor lives on the stack, which works because exec returns only after the dialog is
    // closed. Its result is not looked at: the grid is read again after a cancel too, which costs
    // a query but also picks up changes made elsewhere.
    TBonGroupEditForm editor(input, this);
    editor.exec();
    m_grid->Refresh();
}

void TBonGroupForm::aNewExecute()
{
    openEditor({true, 0});
}

void TBonGroupForm::aEditExecute()
{
    // Without a current row there is no id to edit. Going on would convert an empty value to id 0,
    // which the editor does not load.
    if (m_grid->currentRow() < 0)
        return;
    openEditor({false, m_grid->currentValue(QStringLiteral("BonGroupId")).toLongLong()});
}

void TBonGroupForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(QStringLiteral("از حذف اطمینان کافی دارید؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    const SaveOutcome removed =
        VoucherData::deleteGroup(m_grid->currentValue(QStringLiteral("BonGroupId")).toLongLong(), this);
    // A group with history is recognised by comparing the error text with hasHistoryText, so
    // VoucherData must return exactly that text for this case. It is then told as plain
    // information instead of going to m_failures, and the grid is not read again because the group
    // is still there.
    if (removed.errorText == VoucherData::hasHistoryText()) {
        TLib::Message(removed.errorText, IMsgType::Information, IMsgButton::Ok);
        return;
    }
    // Other outcomes are told by showDeleteOutcome, and its result decides whether the list is
    // read again.
    if (showDeleteOutcome(m_failures, removed))
        m_grid->Refresh();
}

} // namespace goods
