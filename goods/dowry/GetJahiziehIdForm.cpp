/*
 * Looks a dowry file up by number and hands it to the caller in two steps. lookup() fills the
 * fields and puts the file in m_found; aOkExecute() copies m_found to m_result and closes the
 * dialog; formResult() reads m_result alone. Typing in the number drops m_found, so the accepted
 * file always belongs to the last lookup.
 */
#include "goods/dowry/GetJahiziehIdForm.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/forms/NumberPicker.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "goods/data/DowryData.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsScreenIds.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace goods {

TGetJahiziehIdForm::TGetJahiziehIdForm(const GetJahiziehIdInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(screens::GetJahiziehId.name());
    setWindowTitle(QStringLiteral("شماره جهیزیه"));
    setLayoutDirection(Qt::RightToLeft);
    m_number = NumberPicker::numberEdit(this, QStringLiteral("edtJahiziehId"));
    m_bride = NumberPicker::shownField(this, QStringLiteral("edtName"));
    m_folder = NumberPicker::shownField(this, QStringLiteral("edtFolderId"));
    m_state = NumberPicker::shownField(this, QStringLiteral("edtState"));
    m_code = new QPlainTextEdit(this);
    m_code->setObjectName(QStringLiteral("memNationalCode"));
    m_code->setReadOnly(true);
    m_code->setFixedHeight(50);

    const NumberPicker::Buttons buttons = NumberPicker::buttons(
        this, m_number, QStringLiteral("OK"), QStringLiteral("Return"), [this] { aOkExecute(); }, [this] { lookup(); });
    // Kept because numberEdited() and lookup() switch the action on and off.
    m_aOk = buttons.ok;

    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("شماره جهیزیه :"), m_number);
    fields->addRow(QStringLiteral("مشخصات  عروس :"), m_bride);
    fields->addRow(QStringLiteral("شماره پرونده :"), m_folder);
    fields->addRow(QStringLiteral("وضعيت جهیزیه :"), m_state);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(m_code);
    layout->addLayout(buttons.row);

    // textEdited fires for the user's typing but not for setText() from code; lookup() therefore
    // resets m_found itself as well.
    connect(m_number, &QLineEdit::textEdited, this, &TGetJahiziehIdForm::numberEdited);
}

void TGetJahiziehIdForm::numberEdited()
{
    TLib::setActionAvailable(m_aOk, false);
    m_found.reset();
}

void TGetJahiziehIdForm::lookup()
{
    // An empty number leaves the shown fields as they are and asks the database nothing.
    const QString typed = m_number->text().trimmed();
    if (typed.isEmpty())
        return;
    bool ok = false;
    // Text that is not a whole number, such as "12a", or one too large for 64 bits clears ok; the
    // search is then skipped and the not-found branch below handles it.
    const qint64 id = TLib::latinDigits(typed).toLongLong(&ok);
    const std::optional<DowryData::Found> found =
        ok ? DowryData::find(SQLConn(), id, organisation().GeneralFolderId) : std::nullopt;
    m_found.reset();
    if (!found) {
        m_bride->setText(QStringLiteral("جهیزیه مورد نظر پیدا نشد."));
        m_folder->clear();
        m_state->clear();
        m_code->clear();
        TLib::setActionAvailable(m_aOk, false);
        return;
    }
    m_bride->setText(found->bride);
    m_folder->setText(QString::number(found->FolderId));
    m_state->setText(found->stateName);
    m_code->setPlainText(found->AroosNationalCode);
    // Only these three values reach the caller; the bride's name and the state are for display.
    m_found = GetJahiziehIdResult{found->FolderId, found->JahiziehId, found->saleNationalCode};
    TLib::setActionAvailable(m_aOk, true);
}

void TGetJahiziehIdForm::aOkExecute()
{
    // The method is public and can be called while the action is disabled, so both conditions are
    // checked. Before the first lookup m_found is empty and nothing happens.
    if (!m_aOk->isEnabled() || !m_found)
        return;
    m_result = m_found;
    accept();
}

// Empty when the dialog was cancelled, even if a file had been found.
std::optional<GetJahiziehIdResult> TGetJahiziehIdForm::formResult() const
{
    return m_result;
}

} // namespace goods
