/*
 * Builds the screens that maintain institutions and the discounts they offer, together with two
 * small lookup lists that run entirely on a ListDescriptor. Control passes from the institution
 * list to its editor or to the offer list, and from there to the offer editor; when a dialog
 * closes, the list that opened it reads its rows again. The editors rest on static field tables
 * that tie each control to a row member, and store() hands the collected row to PartnerData. An id
 * of -1 passed to an editor means a new row. Saving an offer also regenerates the facilities of
 * the current month.
 */
#include "money/facilities/PartnerForms.h"

#include "casefiles/kit/PictureTabs.h"
#include "foundation/app/lists/ListScreenKit.h"
#include "foundation/app/main/FoundationScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/ui/Look.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/forms/StatusText.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ButtonRow.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/FacilityMonth.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyleOptionViewItem>
#include <QVBoxLayout>

namespace money {

namespace {

const QString kAskDeleteRow = QStringLiteral("آيا از حذف این ردیف مطمئن هستيد ؟");

// Fills in what both lookup lists have in common, such as the key caption and the text length of
// 50. The narrow literals hold Persian text, hence fromUtf8 rather than a Latin-1 conversion.
// Callers still add the log texts, the error subject and any parent list.
ListDescriptor listOf(const ScreenId<NoInput> &id, const char *title, const char *table, const char *key,
                      const char *text, const char *caption)
{
    ListDescriptor d;
    d.formName = id.name();
    d.title = QString::fromUtf8(title);
    d.table = QString::fromUtf8(table);
    d.keyColumn = QString::fromUtf8(key);
    d.keyCaption = QStringLiteral("شماره");
    d.textColumn = QString::fromUtf8(text);
    d.textCaption = QString::fromUtf8(caption);
    d.textLength = 50;
    d.check = ListTextCheck::AllText;
    return d;
}

} // namespace

// The descriptor is built on the first call and lives until the program ends, so a form may keep
// the returned reference.
const ListDescriptor &workGroupDescriptor()
{
    static const ListDescriptor d = [] {
        ListDescriptor d =
            listOf(screens::WorkGroup, "گروه موسسات", "TGroupWork", "GroupWorkId", "GroupWorkName", "گروه موسسات");
        d.log = {QStringLiteral("ویرایش گروه موسسات شماره "), QStringLiteral("ویرایش گروه فعالیت به شماره "),
                 QStringLiteral("حذف گروه موسسات ")};
        d.errorSubject = QStringLiteral("شماره گروه موسسات ");
        return d;
    }();
    return d;
}

const ListDescriptor &worksDescriptor()
{
    static const ListDescriptor d = [] {
        ListDescriptor d = listOf(screens::Works, "خدمات", "TTypeWork", "TypeWorkId", "TypeWorkName", "نوع خدمت");
        // A service type belongs to a group: the parent list offers the groups, and parentColumn
        // names the column that ties a service type to its group.
        d.parents = {{QStringLiteral("گروه موسسات :"), TPrjLib::Lookup::GroupWork, 0}};
        d.parentColumn = QStringLiteral("GroupWorkId");
        d.parentGrid = true;
        d.log = {QString(), QStringLiteral("ویرایش نوع فعالیت به شماره "), QStringLiteral("حذف نوع خدمت")};
        d.errorSubject = QStringLiteral("شماره نوع فعالیت ");
        return d;
    }();
    return d;
}

TWorkGroupForm::TWorkGroupForm(QWidget *parent) : TListEditForm(workGroupDescriptor(), parent) {}

TWorksForm::TWorksForm(QWidget *parent) : TListEditForm(worksDescriptor(), parent) {}

// The enabled state is read each time the check runs, not when it is made, so one registered check
// follows every change of offer type. isEnabled() is also false when a parent widget is disabled.
// The function holds a bare pointer, so it must not be called after the edit is destroyed.
std::function<int(int)> requiredWhileEnabled(QLineEdit *edit, IMEditType type)
{
    return [edit, type](int n) {
        if (edit->isEnabled())
            return TLib::CheckEdit(edit, type, true, n);
        // A disabled edit is checked as optional free text, so a value left over from another
        // offer type is not held to the number or price rules. The frame is cleared after the
        // check, which removes a mark left from when the field was required.
        n = TLib::CheckEdit(edit, IMEditType::AllText, false, n);
        TLib::clearFrame(edit);
        return n;
    };
}

// The same rule for a combo box: a choice is demanded only while the combo is enabled, and
// otherwise the check runs as optional and the frame is cleared.
std::function<int(int)> requiredWhileEnabled(QComboBox *combo)
{
    return [combo](int n) {
        if (combo->isEnabled())
            return TLib::CheckCombo(combo, true, n);
        n = TLib::CheckCombo(combo, false, n);
        TLib::clearFrame(combo);
        return n;
    };
}

// The parent owns the grid. The object name only has to be unique within one screen, so two
// screens can both use "DBGrid1".
ListGrid *facilityGrid(const QList<GridColumn> &columns, const QString &key, const char *name, QWidget *parent)
{
    auto *grid = new ListGrid(columns, key, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setDescendingFirst(true);
    return grid;
}

// ---- institutions -------------------------------------------------------------------------------

TSazmanListForm::TSazmanListForm(QWidget *parent) : QWidget(parent)
{
    setObjectName(screens::SazmanList.name());
    setWindowTitle(QStringLiteral("ليست مراکز و موسسات"));
    TLib::installKafoYe(this);
    // Held in a variable because its footer is set separately; the footer shows the number of
    // rows.
    GridColumn first(QStringLiteral("SazmanId"), QStringLiteral("شماره"), 60);
    first.footer = FooterKind::Count;
    m_grid = facilityGrid({first,
                           {QStringLiteral("Sazman"), QStringLiteral("نام موسسه"), 180},
                           {QStringLiteral("MasterName"), QStringLiteral("مدير يا مسئول"), 140},
                           {QStringLiteral("GroupWorkName"), QStringLiteral("گروه موسسه"), 120},
                           {QStringLiteral("TypeWorkName"), QStringLiteral("نوع خدمت"), 120},
                           {QStringLiteral("MosaedatNo"), QStringLiteral("مساعدت"), 60},
                           {QStringLiteral("Tel1"), QStringLiteral("تلفن 1"), 100},
                           {QStringLiteral("Tel2"), QStringLiteral("تلفن 2"), 100},
                           {QStringLiteral("Addr"), QStringLiteral("آدرس"), 260}},
                          QStringLiteral("SazmanId"), "DBGrid1", this);
    m_grid->setSearchPanelVisible(true);
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جديد"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ويرايش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"), TLib::kDeleteKey,
                                             [this] { aDeleteExecute(); });
    QAction *aMosaedat = TLib::addScreenAction(this, QStringLiteral("aMosaedat"), QStringLiteral("خدمت"), {},
                                               [this] { aMosaedatExecute(); });
    QAction *back = TLib::addReturnAction(this, foundation::screens::MainMenu.name(), TLib::kReturnKey);
    // Activating a row does the same as the edit action, including its check for a current row.
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ListKit::titleLabel(windowTitle(), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew, aEdit, aDelete, aMosaedat}, back));
    m_grid->Run(PartnerData::sazmanList());
}

// The editor is a local object, so this relies on ShowDialog not returning before the dialog is
// closed. The list is run again whether the user saved or cancelled.
void TSazmanListForm::aNewExecute()
{
    TSazmanEditForm editor(SazmanEditInput{-1}, this);
    TLib::ShowDialog(&editor);
    m_grid->Run(PartnerData::sazmanList());
}

// With no current row there is no id to open, so the call does nothing. The dialog's result is not
// looked at; the grid is refreshed after a cancel too.
void TSazmanListForm::aEditExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    TSazmanEditForm editor(SazmanEditInput{m_grid->currentValue(QStringLiteral("SazmanId")).toLongLong()}, this);
    TLib::ShowDialog(&editor);
    m_grid->Refresh();
}

// Asks first, then deletes by key. A failure is reported and leaves the grid as it was; any other
// outcome reloads the list.
void TSazmanListForm::aDeleteExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    if (!TLib::Message(kAskDeleteRow, IMsgType::Information, IMsgButton::YesNo))
        return;
    const SaveOutcome out =
        PartnerData::deleteSazman(SQLConn(), m_grid->currentValue(QStringLiteral("SazmanId")).toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    // A successful outcome with key 0 means the row was already gone. The user is told so, and the
    // reload below drops the stale row from the grid.
    if (out.key == 0)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    m_grid->Run(PartnerData::sazmanList());
}

void TSazmanListForm::aMosaedatExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    TMosaedatListForm offers(MosaedatListInput{m_grid->currentValue(QStringLiteral("SazmanId")).toLongLong()}, this);
    TLib::ShowDialog(&offers);
    m_grid->Refresh();
}

namespace {

// Each entry gives the caption, object name, kind of control, length limit, text check, whether a
// value is required, and the row member it fills. Choices have no length, hence the 0. The group
// stands before the service type because the choices of the second depend on the first. The table
// is static, so it outlives the editors built on it.
const QList<EditorField<SazmanRow>> &sazmanFields()
{
    static const QList<EditorField<SazmanRow>> fields{
        {"نام موسسه :", "edtSazman", FieldControl::Edit, 50, IMEditType::AllText, kAlways, &SazmanRow::Sazman},
        {"نام مدير يا مسئول :", "edtMasterName", FieldControl::Edit, 50, IMEditType::AllText, kNever,
         &SazmanRow::MasterName},
        {"گروه موسسه :", "cmbGroupWork", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &SazmanRow::GroupWorkId},
        {"نوع خدمت :", "cmbTypeWork", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &SazmanRow::TypeWorkId},
        {"تلفن 1 :", "edtTel1", FieldControl::Edit, 11, IMEditType::Tel, kNever, &SazmanRow::Tel1},
        {"تلفن 2 :", "edtTel2", FieldControl::Edit, 11, IMEditType::Tel, kNever, &SazmanRow::Tel2},
        {"تلفن همراه :", "edtMobile", FieldControl::Edit, 11, IMEditType::Mobile, kNever, &SazmanRow::Mobile},
        {"آدرس موسسه :", "mmoAddr", FieldControl::Memo, 100, IMEditType::AllText, kNever, &SazmanRow::Addr},
        {"توضيحات :", "mmoComment", FieldControl::Memo, 50, IMEditType::AllText, kNever, &SazmanRow::Comment},
    };
    return fields;
}

} // namespace

TSazmanEditForm::TSazmanEditForm(const SazmanEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::SazmanEdit.name(),
                    .caption = QStringLiteral("اطلاعات موسسه يا مركز"),
                    .primaryText = QStringLiteral("شماره موسسه"),
                    .failure = FailureShown::MessageBox,
                    .title = QStringLiteral("اطلاعات موسسه يا مركز"),
                    .saveCaption = QStringLiteral("ذخيره")},
                   sazmanFields(), parent)
{
    TLib::installKafoYe(this);
    checks()->setRefusal(kSazmanRefusal, false);
    TTashilat::CreateTGroupWorkCombo(groupCombo());
    typeCombo()->clear();
    // Must be connected before showRecord() below. currentIndexChanged also fires when code sets
    // the combo, so showing a stored institution fills the service types for its group; the
    // activated signal would react only to the user.
    connect(groupCombo(), &QComboBox::currentIndexChanged, this, [this] { groupChosen(); });
    connect(nameEdit(), &QLineEdit::editingFinished, this, [this] { nameLeft(); });
    // If the institution can no longer be read, an empty row without an id is shown.
    if (input.SazmanEditSazmanId != -1)
        showRecord(PartnerData::readSazman(SQLConn(), input.SazmanEditSazmanId).value_or(SazmanRow{}));
}

// With nothing selected, currentData() is an invalid QVariant, and the service types are emptied
// so that none is left over from an earlier group.
void TSazmanEditForm::groupChosen()
{
    const QVariant group = groupCombo()->currentData();
    if (group.isValid())
        TTashilat::CreateTTypeWorkCombo(typeCombo(), group.toString());
    else
        typeCombo()->clear();
}

// The warning has only an Ok button and does not stop the save. Just the last compared name is
// kept: typing A, then B, then A again compares A twice.
void TSazmanEditForm::nameLeft()
{
    // Only a new institution is compared, once for each name typed.
    const QString name = nameEdit()->text().trimmed();
    if (shown().SazmanId || name.isEmpty() || name == m_warnedFor)
        return;
    // Set before the message opens, because a message box takes the focus from the edit and can
    // make editingFinished fire again for the same name.
    m_warnedFor = name;
    if (PartnerData::similarNameExists(SQLConn(), name))
        TLib::Message(QStringLiteral("موسسه ای با نام مشابه ثبت شده است به فرآیند ادامه می دهید؟"), IMsgType::Warning,
                      IMsgButton::Ok);
}

// The id in the row decides: a row that carries one is updated, a row without one is inserted.
SaveOutcome TSazmanEditForm::store(const SazmanRow &row)
{
    return row.SazmanId ? PartnerData::updateSazman(SQLConn(), row, this)
                        : PartnerData::insertSazman(SQLConn(), row, this);
}

// ---- offers ---------------------------------------------------------------------------------------

TMosaedatListForm::TMosaedatListForm(const MosaedatListInput &input, QWidget *parent)
    : QDialog(parent), m_sazmanId(input.MosaedatListSazmanId)
{
    setObjectName(screens::MosaedatList.name());
    setWindowTitle(QStringLiteral("خدمات موسسه"));
    setLayoutDirection(Qt::RightToLeft);
    TLib::installKafoYe(this);
    GridColumn first(QStringLiteral("MosaedatId"), QStringLiteral("شماره"), 60);
    first.footer = FooterKind::Count;
    m_grid = facilityGrid({first,
                           {QStringLiteral("MasterName"), QStringLiteral("مسئول"), 120},
                           {QStringLiteral("GroupWorkName"), QStringLiteral("گروه"), 110},
                           {QStringLiteral("TypeWorkName"), QStringLiteral("نوع خدمت"), 110},
                           {QStringLiteral("Subject"), QStringLiteral("موضوع"), 160},
                           {QStringLiteral("TypeComment"), QStringLiteral("نوع تخفيف"), 300},
                           {QStringLiteral("MounthLastRun"), QStringLiteral("ماه اجرا"), 60}},
                          QStringLiteral("MosaedatId"), "DBGrid1", this);
    // Offers whose Active is 1 are written in green and the rest in red; a null value reads as 0
    // and so is red as well. HighlightedText gets the same colour so that selecting a row does not
    // hide its state.
    m_grid->setRowStyle([grid = m_grid](int row, QStyleOptionViewItem *cell) {
        const QColor text = grid->value(row, QStringLiteral("Active")).toInt() == 1 ? Look::kGreen : Look::kRed;
        cell->palette.setColor(QPalette::Text, text);
        cell->palette.setColor(QPalette::HighlightedText, text);
        cell->palette.setColor(QPalette::Highlight, Look::kSelectedRow);
        cell->backgroundBrush = QBrush(Qt::white);
    });
    QAction *aNew = TLib::addScreenAction(this, QStringLiteral("aNew"), QStringLiteral("جدید"), TLib::kNewKey,
                                          [this] { aNewExecute(); });
    QAction *aEdit = TLib::addScreenAction(this, QStringLiteral("aEdit"), QStringLiteral("ویرایش"), TLib::kEditKey,
                                           [this] { aEditExecute(); });
    QAction *aDelete = TLib::addScreenAction(this, QStringLiteral("aDelete"), QStringLiteral("حذف"),
                                             QKeySequence(Qt::CTRL | Qt::Key_D), [this] { aDeleteExecute(); });
    QAction *aActive = TLib::addScreenAction(this, QStringLiteral("aActive"), QStringLiteral("تغيير وضعيت"), {},
                                             [this] { aActiveExecute(); });
    // Closes the dialog with reject(), since this is a dialog opened over the institution list and
    // not a screen that returns to the main menu.
    QAction *back = TLib::addScreenAction(this, QStringLiteral("aReturn"), QStringLiteral("بازگشت"), TLib::kReturnKey,
                                          [this] { reject(); });
    connect(m_grid, &DBGrid::rowActivated, this, [this] { aEditExecute(); });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(
        ListKit::titleLabel(QStringLiteral("لیست خدمات ") + TTashilat::SazmanIdToSazman(m_sazmanId), this));
    layout->addWidget(m_grid, 1);
    layout->addLayout(new ButtonRow(this, {aNew, aEdit, aDelete, aActive}, back));
    resize(1000, 520);
    m_grid->Run(PartnerData::offerList(m_sazmanId));
}

// Passes the institution along with the offer, because a new offer (-1) has no stored row from
// which its institution could be read.
void TMosaedatListForm::edit(qint64 mosaedatId)
{
    TMosaedatEditForm editor(MosaedatEditInput{m_sazmanId, mosaedatId}, this);
    TLib::ShowDialog(&editor);
}

// Running the query again replaces the rows, so the selection is restored by key; a row number
// could point to a different offer afterwards.
void TMosaedatListForm::runAndSelect(const QVariant &key)
{
    m_grid->Run(PartnerData::offerList(m_sazmanId));
    selectKey(m_grid, QStringLiteral("MosaedatId"), key);
}

// The editor hands back no key, so the last row is made current, after a cancel as well. The row
// count is checked first because an institution may have no offers.
void TMosaedatListForm::aNewExecute()
{
    edit(-1);
    m_grid->Run(PartnerData::offerList(m_sazmanId));
    if (m_grid->rowCount() > 0)
        m_grid->setCurrentRow(m_grid->rowCount() - 1);
}

void TMosaedatListForm::aEditExecute()
{
    if (m_grid->currentRow() < 0)
        return;
    // Read before the dialog opens, since after the reload the current row need not be the same
    // offer.
    const QVariant key = m_grid->currentValue(QStringLiteral("MosaedatId"));
    edit(key.toLongLong());
    runAndSelect(key);
}

void TMosaedatListForm::aDeleteExecute()
{
    const int row = m_grid->currentRow();
    // The row is tested first, so the question is not asked when there is nothing to delete.
    if (row < 0 || !TLib::Message(kAskDeleteRow, IMsgType::Warning, IMsgButton::YesNo))
        return;
    const QString key = QStringLiteral("MosaedatId");
    // The row after the deleted one becomes current; after the last, none is sought.
    const QVariant next = row + 1 < m_grid->rowCount() ? m_grid->value(row + 1, key) : m_grid->currentValue(key);
    const SaveOutcome out = PartnerData::deleteOffer(SQLConn(), m_grid->currentValue(key).toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    if (out.key == 0)
        TLib::Message(alreadyDeletedText(), IMsgType::Information, IMsgButton::Ok);
    runAndSelect(next);
}

// Only the key is passed on, not a wanted state, so PartnerData decides what the offer changes to.
// The reload then colours the row by its new Active value.
void TMosaedatListForm::aActiveExecute()
{
    if (m_grid->currentRow() < 0 ||
        !TLib::Message(QStringLiteral("آيا از انجام اين كار مطمئن هستيد؟"), IMsgType::Warning, IMsgButton::YesNo))
        return;
    const QVariant key = m_grid->currentValue(QStringLiteral("MosaedatId"));
    const SaveOutcome out = PartnerData::switchOffer(SQLConn(), key.toLongLong(), this);
    if (!out.ok()) {
        m_failure.reportFailure(out);
        return;
    }
    runAndSelect(key);
}

namespace {

// Only the type is always required here. Percentage, number of persons and amount are marked as
// never required because that depends on the type; the constructor adds conditional checks for
// them. The accessors find their controls through the members named here.
const QList<EditorField<MosaedatRow>> &offerFields()
{
    static const QList<EditorField<MosaedatRow>> fields{
        {"نوع مساعدت :", "cmbType", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &MosaedatRow::Type},
        {"درصد تخفيف :", "cmbDarsad", FieldControl::Choice, 0, IMEditType::AllText, kNever, &MosaedatRow::Darsad},
        {"تعداد :", "edtNumber", FieldControl::Edit, 9, IMEditType::Number, kNever, &MosaedatRow::Number},
        {"مبلغ تخفيف :", "edtPrice", FieldControl::Edit, 18, IMEditType::Price, kNever, &MosaedatRow::Price},
        {"شرح تخفيف :", "edtTypeComment", FieldControl::Edit, 100, IMEditType::AllText, kNever,
         &MosaedatRow::TypeComment},
        {"موضوع :", "mmoSubject", FieldControl::Memo, 50, IMEditType::AllText, kNever, &MosaedatRow::Subject},
        {"زمان پذيرش :", "mmoZamanPaziresh", FieldControl::Memo, 50, IMEditType::AllText, kNever,
         &MosaedatRow::ZamanPaziresh},
        {"آدرس مراجعه :", "mmoAddrMorajee", FieldControl::Memo, 300, IMEditType::AllText, kNever,
         &MosaedatRow::AddrMorajee},
    };
    return fields;
}

} // namespace

TMosaedatEditForm::TMosaedatEditForm(const MosaedatEditInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::MosaedatEdit.name(),
                    .caption = QStringLiteral("اطلاعات خدمت"),
                    .primaryText = QStringLiteral("شماره خدمت"),
                    .failure = FailureShown::MessageBox,
                    .title = {},
                    .saveCaption = QStringLiteral("ذخیره")},
                   offerFields(), parent),
      m_sazmanId(input.MosaedatEditSazmanId)
{
    TLib::installKafoYe(this);
    checks()->setRefusal(kOfferRefusal, false);
    auto *header = new QLabel(PartnerData::sazmanHeader(SQLConn(), m_sazmanId), this);
    header->setObjectName(QStringLiteral("lblHeader"));
    header->setFont(Look::headingFont());
    // Position 0 keeps the institution's heading above the tabs, which are added to the same
    // layout further down.
    body()->insertWidget(0, header);

    QComboBox *type = typeCombo();
    type->clear();
    // The number stored with each item is what applyFieldStates() compares and what
    // ComposeOfferText() receives. The captions may be reworded, but these numbers must keep
    // matching the offer type constants.
    type->addItem(QStringLiteral("تخفيف درصدي به تعداد نفر"), 1);
    type->addItem(QStringLiteral("تخفيف نقدي به ميزان مبلغ مشخص"), 2);
    type->addItem(QStringLiteral("تخفيف درصدي به تعداد مشخص يا تخفيف نقدي به مبلغ مشخص"), 3);
    // Qt selects the first item added to an empty combo box; this undoes it, so that the user has
    // to choose a type.
    type->setCurrentIndex(-1);
    QComboBox *darsad = darsadCombo();
    darsad->clear();
    // Gives 101 entries, 0 to 100, each with its index as its data: 25 percent is item 25.
    for (int i = 0; i <= 100; ++i)
        darsad->addItem(QString::number(i), i);
    addUnit(numberEdit(), QStringLiteral("نفر در ماه"));
    addUnit(priceEdit(), QStringLiteral("ريال در ماه"));
    // The description is written by compose() from the other fields, so it cannot be typed over.
    typeCommentEdit()->setReadOnly(true);
    addrEdit()->setToolTip(QStringLiteral("با زدن كليد insert آدرس مراجعه همان آدرس سازمان تعيين مي شود ."));
    // Sends the address field's key presses through eventFilter(), which handles the Insert key
    // named in the tooltip.
    addrEdit()->installEventFilter(this);
    for (QPlainTextEdit *m : fieldsPage()->findChildren<QPlainTextEdit *>())
        m->setFixedHeight(70);

    // Persons, percentage and amount are required only while their type uses them.
    checks()->addCheck(darsad, requiredWhileEnabled(darsad));
    checks()->addCheck(numberEdit(), requiredWhileEnabled(numberEdit(), IMEditType::Number));
    checks()->addCheck(priceEdit(), requiredWhileEnabled(priceEdit(), IMEditType::Price));

    // activated and textEdited fire only for the user's own input. Showing a stored offer
    // therefore does not rewrite its saved description, but it also does not set the field states,
    // which is why applyFieldStates() is called by hand after each showRecord().
    connect(type, &QComboBox::activated, this, [this] {
        applyFieldStates();
        compose();
    });
    connect(darsad, &QComboBox::activated, this, [this] { compose(); });
    connect(numberEdit(), &QLineEdit::textEdited, this, [this] { compose(); });
    connect(priceEdit(), &QLineEdit::textEdited, this, [this] { compose(); });

    m_pictures = new casefiles::PictureTabs(
        this, QStringLiteral("TMosaedatPics"), QStringLiteral("MosaedatId"),
        {{QStringLiteral("تصـویر مدرك"), QStringLiteral("Pic"), QStringLiteral("aLoadPic"),
          QStringLiteral("aDeletePic"), QStringLiteral("aZoomPic"), kLoadCaption, kDeleteCaption, kZoomCaption}},
        true, this);
    m_pictures->tellOn(status(), TLib::Status::Lasting);
    m_pages = m_pictures;
    // The fields page moves out of the form's layout and becomes tab 0 of the picture tabs, which
    // pushes the picture page to index 1, the index used in the setTabEnabled() calls.
    body()->removeWidget(fieldsPage());
    m_pages->insertTab(0, fieldsPage(), QStringLiteral("اطلاعـات"));
    m_pages->setCurrentIndex(0);
    body()->addWidget(m_pages, 1);

    MosaedatRow row;
    row.SazmanId = m_sazmanId;
    // A new offer starts at 100 percent. A stored offer that can no longer be read falls back to
    // the row that holds only the institution.
    if (input.MosaedatEditMosaedatId != -1)
        row = PartnerData::readOffer(SQLConn(), input.MosaedatEditMosaedatId).value_or(row);
    else
        row.Darsad = 100;
    showRecord(row);
    // Pictures are filed under the offer's id. A new offer has none yet, so the key is 0 and the
    // picture tab stays disabled until saved() supplies the real key.
    m_pictures->setKey(row.MosaedatId.value_or(0));
    m_pages->setTabEnabled(1, row.MosaedatId.has_value());
    applyFieldStates();
    resize(640, 560);
    type->setFocus();
}

// Besides greying out fields this decides what is validated, because requiredWhileEnabled() looks
// at the same state. The combined type enables all three fields. Values in disabled fields are not
// cleared. With no type chosen toInt() gives 0, which is none of the item values 1 to 3.
void TMosaedatEditForm::applyFieldStates()
{
    const int t = typeCombo()->currentData().toInt();
    const bool persons = t == PercentForPersons || t == PercentOrCash;
    const bool amount = t == CashUpToAmount || t == PercentOrCash;
    numberEdit()->setEnabled(persons);
    darsadCombo()->setEnabled(persons);
    priceEdit()->setEnabled(amount);
}

// Does nothing until a type is chosen. The texts of disabled fields are passed as well, so
// ComposeOfferText() has to go by the type in choosing which of them to use.
void TMosaedatEditForm::compose()
{
    if (typeCombo()->currentText().isEmpty())
        return;
    typeCommentEdit()->setText(ComposeOfferText(typeCombo()->currentData().toInt(), darsadCombo()->currentText(),
                                                numberEdit()->text(), priceEdit()->text()));
}

// New and changed offers take the same call, unlike institutions, so telling them apart is left to
// PartnerData.
SaveOutcome TMosaedatEditForm::store(const MosaedatRow &row)
{
    return PartnerData::saveOffer(SQLConn(), row, this);
}

void TMosaedatEditForm::saved(const SaveOutcome &outcome)
{
    // The dialog stays on the stored offer, so a second save changes the same row.
    showRecord(PartnerData::readOffer(SQLConn(), outcome.key).value_or(collect()));
    applyFieldStates();
    // The offer is already stored at this point. A failure in generating the month is reported on
    // its own and does not undo the save, so the steps after it still run and the status still
    // says saved.
    try {
        ServiceContext ctx = ServiceContext::current();
        // Takes two characters from position 5, the month in a date written like 1403/07/15, which
        // gives "07".
        FacilityMonth::generate(ctx, ctx.today.mid(5, 2));
    } catch (const std::exception &e) {
        reportFailure(failureOf(e), FailureShown::MessageBox);
    }
    // Now that the offer has an id, pictures can be attached to it without closing the dialog.
    m_pictures->setKey(outcome.key);
    m_pages->setTabEnabled(1, true);
    TLib::showStatus(status(), TLib::Status::Saved, QStringLiteral("اطلاعات بدرستي ذخيره شد"));
}

// The event type is tested before the cast, as only a key event may be treated as a QKeyEvent.
// Everything except Insert in the address field goes on to RecordEditor, whose own filtering would
// otherwise be lost.
bool TMosaedatEditForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == addrEdit() && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // The institution's address replaces whatever was typed; when there is none, the text
        // stays. The key is consumed in both cases, so the text field never sees Insert.
        if (const std::optional<QString> address = PartnerData::sazmanAddress(SQLConn(), m_sazmanId))
            addrEdit()->setPlainText(*address);
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

} // namespace money
