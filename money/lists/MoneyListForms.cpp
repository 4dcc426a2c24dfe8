/*
 * Describes three reference lists as data for the shared list editor and implements two small
 * dialogs that hand back a typed result. Each descriptor is built once, on first use, and then
 * shared by reference. The accounts list adds an action that opens the ledger-code dialog and
 * stores what it returns. Both dialogs work alike: saving checks the input, sets the result and
 * accepts, while going back clears the result and rejects. A caller therefore looks at
 * formResult() to learn whether there is anything to use.
 */
#include "money/lists/MoneyListForms.h"

#include "foundation/app/main/EmptyChoice.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/MoneyListData.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace money {

namespace {

// Fills in the names and captions the three lists share and leaves the other settings at their
// defaults for the caller to change. The texts are decoded as UTF-8 because the captions are
// Persian.
ListDescriptor list(const char *formName, const char *title, const char *table, const char *key, const char *keyCaption,
                    const char *text, const char *textCaption)
{
    ListDescriptor d;
    d.formName = QString::fromUtf8(formName);
    d.title = QString::fromUtf8(title);
    d.table = QString::fromUtf8(table);
    d.keyColumn = QString::fromUtf8(key);
    d.keyCaption = QString::fromUtf8(keyCaption);
    d.textColumn = QString::fromUtf8(text);
    d.textCaption = QString::fromUtf8(textCaption);
    return d;
}

// "ثبت و ویرایش حساب": the codes are written only when all three are given.
void editLedger(QWidget *editor, const QVariant &key)
{
    // Without a key there is no account the codes could belong to.
    if (!key.isValid() || key.isNull())
        return;
    // The present codes are read from the database for this key, so the dialog starts from what is
    // stored.
    const MoneyListData::Ledger now = MoneyListData::hesabLedger(SQLConn(), key.toLongLong());
    TGetHesabForm dialog(GetHesabInput{now.Kol, now.Moien, now.Tafsily}, editor);
    TLib::ShowDialog(&dialog);
    // Empty when the user went back, in which case nothing is written.
    if (const auto chosen = dialog.formResult()) {
        try {
            MoneyListData::setHesabLedger(SQLConn(), key.toLongLong(),
                                          {chosen->GetHesabKol, chosen->GetHesabMoien, chosen->GetHesabTafsily});
        } catch (const std::exception &e) {
            FailureReport(editor, QString(), FailureShown::MessageBox).reportError(e);
        }
    }
    // Reloads the list after saving, going back or a failure alike. An editor that is not a
    // TListEditForm is left alone.
    if (auto *form = qobject_cast<TListEditForm *>(editor))
        form->openList();
}

// "ذخیره" (Ctrl+S) and "بازگشت" (Esc), which hands nothing back and closes.
QHBoxLayout *dialogButtons(QDialog *dialog, const std::function<void()> &save, const std::function<void()> &forget)
{
    // The two callbacks let both dialogs share these buttons while each keeps its own result. The
    // save callback has to close the dialog itself, as it may also refuse.
    QAction *aSave =
        TLib::addScreenAction(dialog, QStringLiteral("aSave"), QStringLiteral("ذخیره"), TLib::kSaveKey, save);
    QAction *aReturn = TLib::addScreenAction(dialog, QStringLiteral("aReturn"), QStringLiteral("بازگشت"),
                                             TLib::kReturnKey, [dialog, forget] {
                                                 // Cleared before closing, so a caller that reads the
                                                 // result after the dialog ends finds none.
                                                 forget();
                                                 dialog->reject();
                                             });
    auto *row = new QHBoxLayout;
    row->addWidget(TLib::actionButton(aSave, dialog));
    row->addWidget(TLib::actionButton(aReturn, dialog));
    row->addStretch();
    return row;
}

} // namespace

const ListDescriptor &hesabList()
{
    // The inner function runs once and its descriptor lives until the program ends, so the forms
    // can keep referring to it.
    static const ListDescriptor d = [] {
        ListDescriptor d = list("HesabForm", "لیست حسابها", "Hesab", "HesabId", "کد", "Text", "نام حساب");
        d.check = ListTextCheck::AllText;
        d.createStamp = QStringLiteral("CreateInfo");
        d.editStamp = true;
        d.checkColumns = {{QStringLiteral("Active"), QStringLiteral("فعال"), 1}};
        // One displayed column is put together from the three ledger codes that editLedger()
        // changes.
        d.joinedColumns = {{QStringLiteral("HesabCode"),
                            QStringLiteral("حساب"),
                            {QStringLiteral("Kol"), QStringLiteral("Moien"), QStringLiteral("Tafsily")}}};
        d.log = {QStringLiteral("ثبت حساب"), QStringLiteral("ویرایش حساب"), QStringLiteral("حذف حساب")};
        d.protectedKeys = {1}; // every payment the shops and vouchers book names it
        d.extraActions = {{QStringLiteral("aHesabCode"), QStringLiteral("ثبت و ویرایش حساب"), editLedger}};
        return d;
    }();
    return d;
}

const ListDescriptor &pardakhtTypeList()
{
    static const ListDescriptor d = [] {
        ListDescriptor d = list("PardakhtTypeForm", "نحوه پرداخت", "PardakhtType", "PardakhtTypeId", "شماره",
                                "PardakhtTypeName", "نحوه پرداخت");
        d.check = ListTextCheck::None;
        // Names the sale column that refers to a payment method, so that the editor knows where a
        // method is in use.
        d.usedBy = {{QStringLiteral("Sale"), QStringLiteral("PardakhtTypeId")}};
        return d;
    }();
    return d;
}

const ListDescriptor &financialSituationList()
{
    static const ListDescriptor d = [] {
        ListDescriptor d = list("FinancialSituationForm", "وضعیت مالی", "FinancialSituation", "FinancialSituationId",
                                "شماره", "FinancialSituation", "وضعیت مالی");
        d.keyMax = 32767; // the case file's column is small
        d.createStamp = QStringLiteral("CreateInfo");
        d.editStamp = true;
        return d;
    }();
    return d;
}

TGetHesabForm::TGetHesabForm(const GetHesabInput &input, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("GetHesabForm"));
    setWindowTitle(QStringLiteral("ثبت کد حسابداری"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    // Makes one numeric field with its caption and returns it. It captures local variables by
    // reference, so it is only good for use inside this constructor.
    auto field = [&](const char *name, const char *caption, qint64 value) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        TLib::NumberEdit(e, false);
        // A code of 0 stands for not set and is shown as an empty field. With stored codes 12, 0
        // and 0 only the first field is filled, and saving is refused until the other two are
        // typed.
        if (value != 0)
            e->setText(QString::number(value));
        form->addRow(QString::fromUtf8(caption), e);
        return e;
    };
    m_kol = field("edKol", "حساب کل :", input.GetHesabKol);
    m_moien = field("edMoien", "حساب معین :", input.GetHesabMoien);
    m_tafsily = field("edTafsily", "حساب تفصیلی :", input.GetHesabTafsily);
    layout->addLayout(form);
    layout->addLayout(dialogButtons(
        this, [this] { aSaveExecute(); }, [this] { m_result.reset(); }));
}

void TGetHesabForm::aSaveExecute()
{
    // Tests for empty text in all three fields, so a partly entered code never becomes a result.
    if (m_kol->text().isEmpty() || m_moien->text().isEmpty() || m_tafsily->text().isEmpty()) {
        TLib::Message(QStringLiteral("اطلاعات درخواستی وارد نشده است"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    // Set before accept(), so the result is there as soon as the dialog reports success.
    m_result = GetHesabResult{m_kol->text().toLongLong(), m_moien->text().toLongLong(), m_tafsily->text().toLongLong()};
    accept();
}

TPardakhtFactorForm::TPardakhtFactorForm(const PardakhtFactorInput &, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PardakhtFactorForm"));
    setWindowTitle(QStringLiteral("ثبت پرداخت "));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("cbPardakhtType"));
    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("cbVosool"));
    m_cmnt = new QLineEdit(this);
    m_cmnt->setObjectName(QStringLiteral("edCmnt"));
    // Limits the description while typing; aSaveExecute() does not check its length again.
    m_cmnt->setMaxLength(150);
    form->addRow(QStringLiteral("نحوه پرداخت :"), m_type);
    form->addRow(QStringLiteral("وصول کننده :"), m_user);
    form->addRow(QStringLiteral("شرح پرداخت : "), m_cmnt);
    layout->addLayout(form);
    TPrjLib::Fill(m_type, MoneyListData::paymentMethods(SQLConn()));
    // The logged-in user is preselected, and the box is then disabled so that it only displays the
    // receiver.
    TPrjLib::Fill(m_user, MoneyListData::users(SQLConn()), QVariant(session().CurrentUserId));
    m_user->setEnabled(false);
    layout->addLayout(dialogButtons(
        this, [this] { aSaveExecute(); }, [this] { m_result.reset(); }));
}

void TPardakhtFactorForm::aSaveExecute()
{
    // Asked before the selection: an empty box has no selection either, and the user would be told
    // to choose from a list that offers nothing.
    if (m_type->count() == 0) {
        tellEmptyList(FreshList::PaymentMethods);
        return;
    }
    if (m_type->currentIndex() < 0) {
        TLib::Message(QStringLiteral("نحوه پرداخت انتخاب نشده است"), IMsgType::Warning, IMsgButton::Ok);
        return;
    }
    // The receiver is taken from the session and not from the box, so the result does not depend
    // on whether that user is in the list.
    m_result = PardakhtFactorResult{m_type->currentData().toLongLong(), session().CurrentUserId, m_cmnt->text()};
    accept();
}

} // namespace money
