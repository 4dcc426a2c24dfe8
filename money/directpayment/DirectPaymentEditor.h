#pragma once
// What the cash and the goods direct payment dialogs share: the case-file and payee header, the
// least-one check on the amount or count, Ctrl+S (save and close) and Ctrl+N (save and start
// another), the payee taken on opening, the date asked for before a save, closing at once when
// the dialog cannot be used, and the receipt after every save (or its test hook).

#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "foundation/ui/forms/ScreenActions.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/DirectPayee.h"
#include "money/kit/PayeeHeader.h"
#include "money/kit/PaymentReceipts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMetaObject>
#include <QVBoxLayout>
#include <functional>

namespace rpt {
class Report;
}

namespace money {

template <class Record> class DirectPaymentEditor : public RecordEditor<Record>
{
public:
    void aSaveCloseExecute()
    {
        m_another = false;
        this->aSaveExecute();
    }
    void aSaveNewExecute()
    {
        m_another = true;
        this->aSaveExecute();
        m_another = false;
    }

    bool canOpen() const { return m_canOpen; }
    qint64 savedKey() const { return m_savedKey; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }

    // Tests: the receipt goes here instead of the preview (one hook per dialog).
    static void setReceiptHook(std::function<void(rpt::Report &)> hook) { receiptHook() = std::move(hook); }

protected:
    // `atLeastOne`: the amount or count, refused below 1 (nothing is paid out without it).
    DirectPaymentEditor(const EditorSetup &setup, const QList<EditorField<Record>> &fields,
                        std::optional<qint64> Record::*atLeastOne, bool isNew, QWidget *parent)
        : RecordEditor<Record>(setup, fields, parent),
          m_opened(isNew ? DirectPaymentData::Opened::New : DirectPaymentData::Opened::ToEdit)
    {
        this->setLayoutDirection(Qt::RightToLeft);
        const PayeeHeader header = addPayeeHeader(this, this->body());
        m_folderLabel = header.folder;
        m_personLabel = header.person;
        requireAtLeastOne(this->checks(), this->edit(atLeastOne));
        this->addButton(TLib::addScreenAction(this, QStringLiteral("aSaveNew"), QStringLiteral("ذخیره و جدید Ctrl+N"),
                                              TLib::kNewKey, [this] { aSaveNewExecute(); }));
        TLib::installKafoYe(this);
    }

    // The dialog cannot be used: says why (nothing when empty) and closes as soon as it is shown.
    void refuse(const QString &reason)
    {
        if (!reason.isEmpty())
            TLib::Message(reason, IMsgType::Error, IMsgButton::Ok);
        m_canOpen = false;
    }

    // Takes the payee of the case file (directPayee) into personCode and nationalCode and shows it
    // in the header; false, refused, when nobody can be paid. `noChoice` is warned of when the
    // person picker was left without a choice.
    bool takePayee(qint64 folderId, qint64 &personCode, QString &nationalCode, const QString &noChoice = {})
    {
        const DirectPayee payee = directPayee(folderId, personCode, nationalCode);
        nationalCode = payee.nationalCode;
        if (payee.pickerCancelled && !noChoice.isEmpty())
            TLib::Message(noChoice, IMsgType::Warning, IMsgButton::Ok);
        if (!payee.usable) {
            refuse(payee.refusal);
            return false;
        }
        personCode = payee.personCode;
        m_folderLabel->setText(payee.folderLine);
        m_personLabel->setText(payee.personLine);
        return true;
    }

    void showEvent(QShowEvent *event) override
    {
        RecordEditor<Record>::showEvent(event);
        if (!m_canOpen)
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    }

    bool readyToSave() override
    {
        if (!m_canOpen)
            return false;
        if (this->date(&Record::date)->text().trimmed().isEmpty()) {
            TLib::Message(QStringLiteral("تاریخ وارد نشده است."), m_noDateKind, IMsgButton::Ok);
            return false;
        }
        return true;
    }

    void printReceipt(qint64 key) { showDirectPaymentReceipt(this, key, receiptHook()); }

    DirectPaymentData::Opened m_opened;
    qint64 m_paymentId = 0; // the row the next save writes; 0 a new one
    bool m_another = false; // the save under way starts another payment
    qint64 m_savedKey = 0;
    IMsgType m_noDateKind = IMsgType::Error; // how a missing date is told

private:
    static std::function<void(rpt::Report &)> &receiptHook()
    {
        static std::function<void(rpt::Report &)> hook;
        return hook;
    }

    bool m_canOpen = true;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
};

} // namespace money
