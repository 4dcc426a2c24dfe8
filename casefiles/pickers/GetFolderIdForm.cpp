/*
 * Asks for a case-file number, shows the file it belongs to and hands the choice back through
 * formResult(). A lookup fills the fields and m_found and then enables OK; typing in the number
 * edit empties m_found and disables OK again. When the number is the organisation's general case
 * file, a second dialog must name the person before the lookup can finish. Only OK copies m_found
 * to m_result, so any other way of closing returns nothing.
 */
#include "casefiles/pickers/GetFolderIdForm.h"
#include "calendar/widgets/CalendarToday.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/PickerData.h"
#include "casefiles/forms/CaseFileScreenIds.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/NumberPicker.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/lib/TLibUi.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace casefiles {

namespace {

// Goes into the PicTypeId condition when lookup() loads the main person's picture.
constexpr int kPortraitPicType = 8;

TGetFolderIdForm::Notifier &inactiveNotifier()
{
    // One notifier is shared by all dialogs and is created at first use. It starts as an empty
    // std::function, which lookup() takes as the sign to beep.
    static TGetFolderIdForm::Notifier notifier;
    return notifier;
}

} // namespace

void TGetFolderIdForm::setInactiveNotifier(Notifier notifier)
{
    inactiveNotifier() = std::move(notifier);
}

TGetFolderIdForm::TGetFolderIdForm(const GetFolderIdInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::GetFolderId.name());
    setWindowTitle(QStringLiteral("شماره پرونده"));
    m_number = NumberPicker::numberEdit(this, QStringLiteral("edtFolderId"));
    // Lets eventFilter() see the number edit gaining focus.
    m_number->installEventFilter(this);

    m_picture = new QLabel(this);
    m_picture->setObjectName(QStringLiteral("imgPortrait"));
    m_picture->setFixedSize(120, 150);
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setFrameShape(QFrame::StyledPanel);
    // The picture is stretched to the fixed 120 by 150 label, so its proportions are not kept.
    m_picture->setScaledContents(true);
    m_name = NumberPicker::shownField(this, QStringLiteral("edtName"));
    m_type = NumberPicker::shownField(this, QStringLiteral("edtFolderType"));
    m_state = NumberPicker::shownField(this, QStringLiteral("edtState"));
    m_comment = new QPlainTextEdit(this);
    m_comment->setObjectName(QStringLiteral("memComment"));
    m_comment->setReadOnly(true);
    m_comment->setFixedHeight(60);

    const NumberPicker::Buttons buttons = NumberPicker::buttons(
        this, m_number, QStringLiteral("aOk"), QStringLiteral("aReturn"), [this] { aOkExecute(); },
        [this] { lookup(); });
    m_aOk = buttons.ok;
    buttons.okButton->setObjectName(QStringLiteral("btnOk"));
    buttons.backButton->setObjectName(QStringLiteral("btnReturn"));

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("مشخصات  :"), m_name);
    fields->addRow(QStringLiteral("نوع پرونده :"), m_type);
    fields->addRow(QStringLiteral("وضعيت :"), m_state);
    auto *middle = new QHBoxLayout;
    middle->addLayout(fields, 1);
    middle->addWidget(m_picture);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_number);
    layout->addLayout(middle);
    layout->addWidget(m_comment);
    layout->addLayout(buttons.row);

    // textEdited fires for the user's typing but not for setText(). lookup() relies on that when
    // it writes a national code into this edit: with textChanged, numberEdited() would throw away
    // what was just found.
    connect(m_number, &QLineEdit::textEdited, this, &TGetFolderIdForm::numberEdited);
}

bool TGetFolderIdForm::eventFilter(QObject *watched, QEvent *event)
{
    // Coming back to the number by hand means another number; the return from a message or the
    // person picker does not.
    if (watched == m_number && event->type() == QEvent::FocusIn) {
        // Only mouse, Tab and Shift+Tab count as coming back by hand. With
        // ActiveWindowFocusReason, for example, OK stays as it was. Just the action is disabled
        // here and m_found is kept; a new lookup enables OK again.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason)
            TLib::setActionAvailable(m_aOk, false);
    }
    return QDialog::eventFilter(watched, event);
}

void TGetFolderIdForm::numberEdited()
{
    // The shown name, type and state stay until the next lookup replaces them. The portrait goes
    // at once, but only when the edit has been emptied.
    TLib::setActionAvailable(m_aOk, false);
    m_found = {};
    if (m_number->text().isEmpty())
        m_picture->clear();
}

void TGetFolderIdForm::lookup()
{
    const QString typed = m_number->text().trimmed();
    if (typed.isEmpty())
        return;
    bool ok = false;
    // toLongLong() does not read Persian digits, so they are turned into Latin ones first: "۱۲۳"
    // becomes 123. A text that is no number, or one too large for qint64, leaves ok false and is
    // treated like an unknown case file, without a query.
    const qint64 folderId = TLib::latinDigits(typed).toLongLong(&ok);
    const std::optional<PickerData::FoundFolder> found =
        ok ? PickerData::findFolder(SQLConn(), folderId) : std::nullopt;
    if (!found) {
        m_name->setText(QStringLiteral("پرونده مورد نظر یافت نشد."));
        m_type->clear();
        m_state->clear();
        m_comment->clear();
        m_picture->clear();
        return;
    }
    m_name->setText(found->folderName);
    m_type->setText(found->folderType);
    if (found->active) {
        m_state->setText(QStringLiteral(" فعال "));
        m_comment->setPlainText(found->description);
    } else {
        // An inactive case file is announced but not refused. The notice takes the place of the
        // description, and the lookup goes on to enable OK.
        m_state->setText(QStringLiteral(" غيرفعال "));
        if (inactiveNotifier())
            inactiveNotifier()();
        else
            QApplication::beep();
        m_comment->setPlainText(QStringLiteral(" خانواده غير فعال است !!!"));
    }
    TLib::LoadPic(
        QStringLiteral("PersonPic"), QStringLiteral("Pic"),
        {{QStringLiteral("Person_Code"), found->mainPersonId}, {QStringLiteral("PicTypeId"), kPortraitPicType}},
        m_picture, false);

    // The national code stays empty for an ordinary case file; only the general one fills it
    // below.
    m_found = {folderId, {}};
    // The test for an id above 0 keeps an unset general case file from matching any number.
    if (organisation().GeneralFolderId > 0 && folderId == organisation().GeneralFolderId) {
        const std::optional<OtherPersonSelectResult> person =
            TLib::ShowDialog(screens::OtherPersonSelect, OtherPersonSelectInput{}, true);
        if (!person || person->SelectedOtherNationalCode.isEmpty()) {
            // Without a chosen person the general case file is no valid answer, so m_found is
            // emptied before the dialog closes, and formResult() stays empty because m_result was
            // not set.
            m_found = {};
            reject();
            return;
        }
        m_found.GetFolderIdNationalCode = person->SelectedOtherNationalCode;
        m_number->setText(person->SelectedOtherNationalCode);
        m_name->setText(person->SelectedOtherPersonName);
    }
    // Runs after the national code is settled, because the sale query takes it along with the case
    // file. The warning does not block: OK is enabled right after it.
    checkRecentSale(folderId, m_found.GetFolderIdNationalCode);
    TLib::setActionAvailable(m_aOk, true);
}

void TGetFolderIdForm::checkRecentSale(qint64 folderId, const QString &nationalCode)
{
    // An empty date means that no sale was found since the day saleCheckSince() works out from
    // today, and then no message appears.
    const QString date =
        PickerData::saleAfter(SQLConn(), folderId, nationalCode, PickerData::saleCheckSince(CalendarToday::Today()));
    if (!date.isEmpty())
        TLib::Message(QStringLiteral("پرونده انتخاب شده در تاریخ ") + date +
                          QStringLiteral(" فاکتور داشته است دقت نمایید"),
                      IMsgType::Warning, IMsgButton::Ok);
}

void TGetFolderIdForm::aOkExecute()
{
    // The method is public and can be called without the action, so it checks for itself that OK
    // is enabled and that a case file was found.
    if (!m_aOk->isEnabled() || m_found.GetFolderIdFolderId <= 0)
        return;
    m_result = m_found;
    accept();
}

std::optional<GetFolderIdResult> TGetFolderIdForm::formResult() const
{
    return m_result;
}

} // namespace casefiles
