/*
 * Describes the editor by a table that ties each caption and control to a DowryFile member, and
 * leaves the building of the form to RecordEditor. The constructor fills the combos, replaces two
 * date checks, names the fields to check on saving, and then shows a fresh record or the one read
 * by its number. On saving, store passes the record to DowryData::save together with the number
 * the form was opened with, and saved keeps the resulting key for whoever opened the editor.
 * Beside this, the form looks up the case file's name, warns of a repeated national code and
 * proposes a file number.
 */
#include "goods/dowry/JahiziehNewForm.h"

#include "casefiles/data/TClient.h"
#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/prj/TPrjLib.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibUi.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace goods {

namespace {

using DowryData::DowryFile;
using F = DowryFile;

// The member pointer at the end of each row is the field's key: combo, edit, date, replaceCheck
// and checkOnSave all name a field by it. A control that the constructor or an accessor asks for
// must therefore keep its row here, with a fitting control kind.
const QList<EditorField<F>> &fileFields()
{
    // Built on the first call and kept for the rest of the program, so the reference handed to
    // RecordEditor stays valid.
    static const QList<EditorField<F>> fields{
        {"شماره جهیزیه :", "edtJahiziehId", FieldControl::Edit, 9, IMEditType::Number, kNever, &F::JahiziehId},
        {"شماره پرونده :", "edtFolderId", FieldControl::Edit, 12, IMEditType::Number, kAlways, &F::FolderId},
        {"وضعیت جهیزیه :", "cmbJahiziehState", FieldControl::Choice, 0, IMEditType::AllText, kNever,
         &F::JahiziehStateId},
        {"نام عروس :", "edtAroosName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &F::AroosName},
        {"نام خانوادگی عروس :", "edtAroosFamily", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways,
         &F::AroosFamily},
        {"نام پدر عروس :", "edtAroosFatherName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways,
         &F::AroosFatherName},
        {"سیادت عروس :", "cmbAroosSayyed", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::AroosSayyed},
        {"یتیم :", "cmbAroosYatim", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::AroosYatim},
        {"تاریخ تولد عروس :", "dtpAroosBirthDate", FieldControl::Date, 0, IMEditType::Date, kNever, &F::AroosBirthDate},
        {"کد ملی عروس :", "edtAroosNationalCode", FieldControl::Edit, 10, IMEditType::Number, kAlways,
         &F::AroosNationalCode},
        {"موبایل عروس :", "edtAroosMobile", FieldControl::Edit, 11, IMEditType::Number, kNever, &F::AroosMobile},
        {"نام داماد :", "edtDamadName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &F::DamadName},
        {"نام خانوادگی داماد :", "edtDamadFamily", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways,
         &F::DamadFamily},
        {"نام پدر داماد :", "edtDamadFatherName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways,
         &F::DamadFatherName},
        {"سیادت داماد :", "cmbDamadSayyed", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::DamadSayyed},
        {"کد ملی داماد :", "edtDamadNationalCode", FieldControl::Edit, 10, IMEditType::Number, kNever,
         &F::DamadNationalCode},
        {"تاریخ تولد داماد :", "dtpDamadBirthDate", FieldControl::Date, 0, IMEditType::Date, kNever,
         &F::DamadBirthDate},
        {"سریال قباله :", "edtGhabalehSerial", FieldControl::Edit, 50, IMEditType::Number, kAlways, &F::GhabalehSerial},
        {"تاریخ عقد :", "dtpAghdDate", FieldControl::Date, 0, IMEditType::Date, kNever, &F::AghdDate},
        {"محل کارتکس :", "cmbJahiziehKheirieh", FieldControl::Choice, 0, IMEditType::AllText, kNever,
         &F::jahiziehKheiriehId},
        {"شماره کارتکس :", "edtCartexSerial", FieldControl::Edit, 50, IMEditType::Number, kNever, &F::CartexSerial},
        {"نام سرپرست :", "edtSarparastName", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways, &F::SarparastName},
        {"نام خانوادگی سرپرست :", "edtSarparastFamily", FieldControl::Edit, 50, IMEditType::TextFarsi, kAlways,
         &F::SarparastFamily},
        {"سیادت سرپرست :", "cmbSarparastSayyed", FieldControl::Choice, 0, IMEditType::AllText, kAlways,
         &F::SarparastSayyed},
        {"کد ملی سرپرست :", "edtSarparastNationalCode", FieldControl::Edit, 10, IMEditType::Number, kNever,
         &F::SarparastNationalCode},
        {"نسبت با عروس :", "cmbFamilyType", FieldControl::Choice, 0, IMEditType::AllText, kAlways, &F::FamilyTypeId},
        {"تاریخ تولد سرپرست :", "dtpSarparastBirthDate", FieldControl::Date, 0, IMEditType::Date, kNever,
         &F::SarparastBirthDate},
        {"وضعیت فعلی سرپرست :", "cmbSarparastState", FieldControl::Choice, 0, IMEditType::AllText, kNever,
         &F::JahiziehSarparastStateId},
        {"شغل سرپرست :", "edtSarparastJob", FieldControl::Edit, 50, IMEditType::TextFarsi, kNever, &F::SarparastJob},
        {"وضعیت مسکن :", "cmbHomeState", FieldControl::Choice, 0, IMEditType::AllText, kNever, &F::HomestateId},
        {"موبایل سرپرست :", "edtSarparastMobile", FieldControl::Edit, 11, IMEditType::Mobile, kNever,
         &F::SarparastMobile},
        {"تلفن منزل :", "edtSarparastPhone", FieldControl::Edit, 11, IMEditType::Tel, kNever, &F::SarparastPhone},
        {"توضیحات عروس :", "memComment", FieldControl::Memo, 250, IMEditType::AllText, kNever, &F::Comment},
        {"توضیحات قباله :", "memGhabalehCmnt", FieldControl::Memo, 250, IMEditType::AllText, kNever, &F::GhabalehCmnt},
        {"آدرس :", "memSarparastAddress", FieldControl::Memo, 250, IMEditType::AllText, kNever, &F::SarparastAddress},
        {"توضیحات سرپرست :", "memSarparastCmnt", FieldControl::Memo, 250, IMEditType::AllText, kNever,
         &F::SarparastCmnt},
    };
    return fields;
}

// Stores 1 for the first answer and 0 for the second. A QComboBox selects the first item added to
// an empty box by itself, so the index is set back to -1; otherwise the box would sit on "yes"
// with nobody having chosen it, and an open question could not be told from an answer.
void fillTwo(QComboBox *c, const QString &yes, const QString &no)
{
    c->clear();
    c->addItem(yes, QVariant(qlonglong(1)));
    c->addItem(no, QVariant(qlonglong(0)));
    c->setCurrentIndex(-1);
}

// A date left empty is told, and the save goes on.
std::function<int(int)> dateThatTells(TSolarDatePicker *picker, const QString &message)
{
    // The error count comes in and goes back unchanged: 2 errors before this check are still 2
    // after it, message or not. The picker is held as a plain pointer, so the check must not be
    // called after the picker is gone; the message is copied.
    return [picker, message](int errors) {
        if (picker->text().trimmed().isEmpty())
            TLib::Message(message, IMsgType::Error, IMsgButton::Ok);
        return errors;
    };
}

} // namespace

// The order of steps matters. The combos are filled before showRecord, because a stored value can
// only be selected among items already there, and the state list is trimmed after it, because the
// trimming depends on the state shown. m_id is set once, here, and 0 means a new file from then
// on.
TJahiziehNewForm::TJahiziehNewForm(const JahiziehNewInput &input, QWidget *parent)
    : RecordEditor({.formName = screens::JahiziehNew.name(),
                    .caption = QStringLiteral("ثبت و ویرایش جهیزیه"),
                    .primaryText = QStringLiteral("شماره جهیزیه"),
                    .failure = FailureShown::MessageBox,
                    .pairsPerRow = 2,
                    .scrolls = true,
                    .memoHeight = 44},
                   fileFields(), parent),
      m_id(input.JahiziehNewId)
{
    setLayoutDirection(Qt::RightToLeft);
    fillTwo(combo(&F::AroosSayyed), QStringLiteral("سید"), QStringLiteral("غیر سید"));
    fillTwo(combo(&F::DamadSayyed), QStringLiteral("سید"), QStringLiteral("غیر سید"));
    fillTwo(combo(&F::SarparastSayyed), QStringLiteral("سید"), QStringLiteral("غیر سید"));
    fillTwo(combo(&F::AroosYatim), QStringLiteral("بلی"), QStringLiteral("خیر"));
    TPrjLib::CreateJahiziehSarparastStateCombo(combo(&F::JahiziehSarparastStateId));
    TPrjLib::CreateJahiziehKheiriehCombo(combo(&F::jahiziehKheiriehId));
    TPrjLib::CreateJahiziehStateCombo(stateCombo());
    tellWhenEmpty(combo(&F::JahiziehSarparastStateId), FreshList::DowryHeadStates);
    tellWhenEmpty(combo(&F::jahiziehKheiriehId), FreshList::DowryFunds);
    casefiles::TClient::CreateFamilyTypeCombo(combo(&F::FamilyTypeId));
    TPrjLib::CreateHomeStateCombo(combo(&F::HomestateId));

    addUnit(folderEdit(), QStringLiteral("پرونده وارد نشده است"));
    // Takes the first label found under the number box's parent, so it relies on addUnit having
    // put its label there. The pointer may stay null, which is why it is tested here and in
    // showFolderName.
    m_folderName = folderEdit()->parentWidget()->findChild<QLabel *>();
    if (m_folderName)
        m_folderName->setMinimumWidth(200);
    // textChanged also fires when the text is set by code, so the name follows a record being
    // shown as well as typing.
    connect(folderEdit(), &QLineEdit::textChanged, this, &TJahiziehNewForm::showFolderName);
    // editingFinished comes on Enter or on leaving the box, which spares a lookup for each digit
    // typed.
    connect(codeEdit(), &QLineEdit::editingFinished, this, &TJahiziehNewForm::warnDuplicate);
    // Lets eventFilter see the number box's key presses before the box handles them.
    numberEdit()->installEventFilter(this);

    // The two replaced checks tell of an empty date without adding an error.
    replaceCheck(&F::AroosBirthDate,
                 dateThatTells(date(&F::AroosBirthDate), QStringLiteral("تاریخ تولد عروس وارد نشده است")));
    replaceCheck(&F::AghdDate, dateThatTells(date(&F::AghdDate), QStringLiteral("تاریخ عقد وارد نشده است")));
    // The order here differs from the table's: Comment follows the bride's fields and GhabalehCmnt
    // the certificate's, though the table has both near its end. JahiziehId and the birth dates of
    // the groom and the guardian are not in the list.
    checkOnSave({&F::FolderId,
                 &F::JahiziehStateId,
                 &F::AroosName,
                 &F::AroosFamily,
                 &F::AroosFatherName,
                 &F::AroosSayyed,
                 &F::AroosYatim,
                 &F::AroosBirthDate,
                 &F::AroosNationalCode,
                 &F::AroosMobile,
                 &F::Comment,
                 &F::DamadName,
                 &F::DamadFamily,
                 &F::DamadFatherName,
                 &F::DamadSayyed,
                 &F::DamadNationalCode,
                 &F::GhabalehSerial,
                 &F::AghdDate,
                 &F::jahiziehKheiriehId,
                 &F::CartexSerial,
                 &F::GhabalehCmnt,
                 &F::SarparastName,
                 &F::SarparastFamily,
                 &F::SarparastSayyed,
                 &F::SarparastNationalCode,
                 &F::SarparastJob,
                 &F::FamilyTypeId,
                 &F::JahiziehSarparastStateId,
                 &F::HomestateId,
                 &F::SarparastMobile,
                 &F::SarparastPhone,
                 &F::SarparastAddress,
                 &F::SarparastCmnt});

    QComboBox *state = stateCombo();
    if (m_id == 0) {
        DowryFile fresh;
        // The state goes into the record before it is shown, so the combo displays it; disabling
        // the combo afterwards keeps the user from choosing another.
        fresh.JahiziehStateId = DowryData::kNewState;
        showRecord(fresh);
        state->setEnabled(false);
    } else {
        // The record has to be shown first, as the test below reads the state from the combo and
        // not from the record. A file already completed keeps the completed item, since its own
        // state could not be displayed without it.
        if (const std::optional<DowryFile> f = DowryData::read(SQLConn(), m_id))
            showRecord(*f);
        // A file is completed only in the file view, where its delivered dowry is booked.
        if (state->currentData().toLongLong() != DowryData::kCompletedState) {
            const int completed = state->findData(QVariant(qlonglong(DowryData::kCompletedState)));
            // findData gives -1 when the list holds no such state, and then there is nothing to
            // remove.
            if (completed >= 0)
                state->removeItem(completed);
        }
        numberEdit()->setReadOnly(true);
    }
    // Called directly as well, because textChanged stays silent when showing the record leaves the
    // number's text as it was.
    showFolderName();
    resize(900, 640);
}

// Has three outcomes: a prompt for an empty box, the name of the case file found, or the unknown
// text. As it runs on every change, typing 125 digit by digit looks up 1, 12 and 125 in turn.
void TJahiziehNewForm::showFolderName()
{
    if (!m_folderName)
        return;
    const QString typed = folderEdit()->text().trimmed();
    if (typed.isEmpty()) {
        m_folderName->setText(QStringLiteral("پرونده وارد نشده است"));
        return;
    }
    const std::optional<qint64> number = FieldControls::number(typed);
    // Text that yields no number skips the database and ends in the same unknown text as a number
    // without a case file.
    const std::optional<QString> name = number ? DowryData::folderName(SQLConn(), *number) : std::nullopt;
    m_folderName->setText(name ? *name : DowryData::unknownFolderText());
}

void TJahiziehNewForm::warnDuplicate()
{
    // The number in the number box goes along with the code, or 0 when the box holds none. The
    // result only leads to a message; no field is changed here and no save is stopped.
    const std::optional<qint64> other = DowryData::duplicateOf(SQLConn(), codeEdit()->text().trimmed(),
                                                               FieldControls::number(numberEdit()->text()).value_or(0));
    if (other)
        TLib::Message(QStringLiteral("پرونده جهیزیه ") + QString::number(*other) +
                          QStringLiteral(" با این کد ملی ثبت شده است") + QLatin1Char('\n') +
                          QStringLiteral("از ثبت پرونده تکراری جدا خودداری نمایید"),
                      IMsgType::Error, IMsgButton::Ok);
}

bool TJahiziehNewForm::eventFilter(QObject *watched, QEvent *event)
{
    // The test of m_id is needed beside the read-only flag: setText works on a read-only box too,
    // so without it Insert would overwrite the number of an existing file.
    if (watched == numberEdit() && event->type() == QEvent::KeyPress && m_id == 0 &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Insert) {
        // Replaces whatever was typed with the proposed number, which the user can still edit.
        numberEdit()->setText(QString::number(DowryData::nextNumber(SQLConn())));
        // Returning true ends the event here, so the box does not act on Insert itself; other
        // events go on to RecordEditor.
        return true;
    }
    return RecordEditor::eventFilter(watched, event);
}

SaveOutcome TJahiziehNewForm::store(const DowryFile &file)
{
    // Both numbers are needed, since they can differ: for a new file typed as 120 the record
    // carries 120 while m_id is 0. The general case file's number comes from the organisation's
    // settings.
    return DowryData::save(SQLConn(), file, m_id, organisation().GeneralFolderId, this);
}

void TJahiziehNewForm::saved(const SaveOutcome &outcome)
{
    // Set before the base class reacts, so savedId is already right should that end the dialog.
    // Until then it is 0, which the dowry list takes as nothing saved.
    m_savedId = outcome.key;
    RecordEditor::saved(outcome);
}

} // namespace goods
