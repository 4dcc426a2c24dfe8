#pragma once
// The line dialogs of an expense statement: a cash line (the charity's share proposed from the
// invoice and the case file's participation percentage), its Zelto edition (the invoice's total,
// the insurer's and the uninsured payment besides, the share cut to 10,000 rials), and a goods
// line (a count of one catalogue item at its price). Each saves its payment and, for a new line,
// its link to the statement in one transaction; a changed line is uploaded again.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/DirectPaymentData.h"
#include "money/data/FoundationNamespaces.h"
#include "money/forms/MoneyScreenIds.h"

class QLabel;

namespace money {

// The heading of a failed save in the three line dialogs; the reason follows on the next line.
inline const QString kLineSaveFailed = QStringLiteral("اشکال در ذخیره سازی");

// What every line dialog is opened with.
struct LineOpening
{
    bool isNew = true;
    qint64 paymentId = 0;
    qint64 folderId = 0;
    int faktorId = 0;
    QString nationalCode;
};

// The header, the payee, "نمایش پرونده", the line's checks and its save, shared by the three.
template <class Record> class StatementLineEditor : public RecordEditor<Record>
{
public:
    bool canOpen() const { return m_canOpen; }
    qint64 savedKey() const { return m_savedKey; }
    QLabel *lblFolder() const { return m_folderLabel; }
    QLabel *lblPerson() const { return m_personLabel; }
    // The person without a case file this opening is for (the general case file only).
    QString nationalCode() const { return m_open.nationalCode; }
    void aShowFolderExecute();

protected:
    // `amount`: the share or worth the save needs.
    StatementLineEditor(const EditorSetup &setup, const QList<EditorField<Record>> &fields,
                        std::optional<qint64> Record::*amount, const LineOpening &open, QWidget *parent);

    // Reads the case file and its payee into the header; false (said, and the dialog closes)
    // when the line cannot be entered. `percent` receives the case file's participation.
    bool openHeader(std::optional<int> *percent);
    // The checks before a save, in order, each refusal told in a box.
    bool lineChecks(std::optional<qint64> service, std::optional<qint64> hesab, std::optional<qint64> amount,
                    const QString &date, std::optional<qint64> year);
    // Saves the payment with its invoice amounts (and, new, its link).
    SaveOutcome storeLine(const DirectPayment &payment, const DirectPaymentData::InvoiceAmounts &amounts);
    // The line's checks in order, each refusal told in a box.
    bool readyToSave() override;
    void refuse(const QString &reason);
    void showEvent(QShowEvent *event) override;
    void saved(const SaveOutcome &outcome) override;

    LineOpening m_open;
    qint64 m_mainPerson = 0;
    std::optional<DirectPayment> m_stored; // the line being edited

private:
    std::optional<qint64> Record::*m_amount;
    bool m_canOpen = true;
    qint64 m_savedKey = 0;
    QLabel *m_folderLabel = nullptr;
    QLabel *m_personLabel = nullptr;
};

struct CashLine
{
    QString date;
    std::optional<qint64> year;
    std::optional<qint64> full;  // Zelto: the invoice's total
    std::optional<qint64> bimeh; // Zelto: paid by the insurer
    std::optional<qint64> azad;  // Zelto: paid without insurance
    std::optional<qint64> invoice;
    std::optional<qint64> percent;
    std::optional<qint64> share;
    std::optional<qint64> group; // the service group, only to choose the service
    std::optional<qint64> service;
    std::optional<qint64> hesab;
    QString cmnt;
};

// A line of an expense statement; not TDirectpaymentPriceForm, the cash direct payment alone.
class TDirectPayPriceForm : public StatementLineEditor<CashLine>
{
    Q_OBJECT
public:
    explicit TDirectPayPriceForm(const DirectPayPriceInput &input, QWidget *parent = nullptr);

    // Fills the share from the invoice and the percentage when the share is empty (entering it).
    void proposeShare();
    // Leaving the percentage: outside 0..100 it is refused and emptied.
    bool checkPercent();

protected:
    TDirectPayPriceForm(bool zelto, const LineOpening &open, QWidget *parent);
    virtual std::optional<qint64> proposal(std::optional<qint64> invoice, std::optional<int> percent) const;
    SaveOutcome store(const CashLine &shown) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void open();
    bool m_zelto = false;
};

class TZeltoDirectPayPriceForm : public TDirectPayPriceForm
{
    Q_OBJECT
public:
    explicit TZeltoDirectPayPriceForm(const ZeltoDirectPayPriceInput &input, QWidget *parent = nullptr);

protected:
    std::optional<qint64> proposal(std::optional<qint64> invoice, std::optional<int> percent) const override;
};

struct GoodsLine
{
    QString date;
    std::optional<qint64> year;
    std::optional<qint64> kalaGroup;
    std::optional<qint64> kala;
    std::optional<qint64> count;
    std::optional<qint64> worth;
    std::optional<qint64> group;
    std::optional<qint64> service;
    std::optional<qint64> hesab;
    QString cmnt;
};

// A line of an expense statement; not TDirectPaymentNoPriceForm, the goods direct payment alone.
class TDirectPayNoPriceForm : public StatementLineEditor<GoodsLine>
{
    Q_OBJECT
public:
    explicit TDirectPayNoPriceForm(const DirectPayNoPriceInput &input, QWidget *parent = nullptr);

    QLabel *lblPercent() const { return m_percent; }
    void recomputeWorth();

protected:
    SaveOutcome store(const GoodsLine &shown) override;

private:
    void open();
    QLabel *m_percent = nullptr;
};

} // namespace money
