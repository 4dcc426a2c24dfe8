#pragma once
// The editors of a dowry file's account, opened by the dowry file view: a supporter's pledge
// (TJahiziehHamyEditForm, cash or goods), a transfer to a contracted shop
// (TJahiziehHavalehEditForm, part of its price taken from the account) and a credit typed by
// hand (TJahiziehAccEditForm). Each saves its row with its ledger row in one transaction; a
// completed file refuses every save.

#include "foundation/ui/forms/RecordEditor.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/forms/GoodsInputs.h"

class QLabel;
class QPushButton;

namespace goods {

// A pledge as the editor shows it.
struct PledgeShown
{
    std::optional<qint64> JahiziehHamyId;
    std::optional<qint64> JahiziehId;
    std::optional<qint64> HamyId;
    QString Date;
    std::optional<qint64> kind; // 1 "نقدی", 0 "غیر نقدی"
    std::optional<qint64> KalaGroup_Code;
    std::optional<qint64> Kala_Code;
    std::optional<qint64> Number;
    std::optional<qint64> unitPrice;
    std::optional<qint64> Amount;
    QString Comment;
};

// A pledge to one dowry file; not THamyEditForm, the supporter's own record.
class TJahiziehHamyEditForm : public RecordEditor<PledgeShown>
{
    Q_OBJECT
public:
    explicit TJahiziehHamyEditForm(const JahiziehHamyEditInput &input, QWidget *parent = nullptr);

    QLabel *brideLabel() const { return m_bride; }
    bool goodsKind() const;

protected:
    bool readyToSave() override;
    SaveOutcome store(const PledgeShown &shown) override;

private:
    void applyKind();
    void groupChosen();
    void goodsChosen();
    void recompute();
    void showBride();

    QLabel *m_bride = nullptr;
};

// A transfer as the editor shows it.
struct TransferShown
{
    std::optional<qint64> JahiziehHavalehId;
    QString Date;
    std::optional<qint64> JahiziehShopId;
    std::optional<qint64> KalaGroup_Code;
    std::optional<qint64> Kala_Code;
    std::optional<qint64> Number;
    std::optional<qint64> unitPrice;
    std::optional<qint64> Amount;
    std::optional<qint64> available;
    std::optional<qint64> EtebarAmount;
    std::optional<qint64> PayAmount;
    QString Comment;
};

class TJahiziehHavalehEditForm : public RecordEditor<TransferShown>
{
    Q_OBJECT
public:
    explicit TJahiziehHavalehEditForm(const JahiziehHavalehEditInput &input, QWidget *parent = nullptr);

    // "#": the credit picker; "<-": the whole available credit; Enter in the field: the filling.
    void pickCredit();
    void takeAll();
    // Splits the price into the credit used and the rest; false (warned) above the available credit.
    bool fill();

    QPushButton *pickButton() const { return m_pick; }
    QPushButton *allButton() const { return m_all; }

protected:
    bool readyToSave() override;
    SaveOutcome store(const TransferShown &shown) override;

private:
    void shopChosen();
    void groupChosen();
    void goodsChosen();
    void recompute();
    std::optional<qint64> availableCredit() const;

    const JahiziehHavalehEditInput m_input;
    QPushButton *m_pick = nullptr;
    QPushButton *m_all = nullptr;
};

// A credit typed by hand: the account it comes from is asked but not kept.
struct CreditShown
{
    std::optional<qint64> HesabId;
    std::optional<qint64> Amount;
};

class TJahiziehAccEditForm : public RecordEditor<CreditShown>
{
    Q_OBJECT
public:
    explicit TJahiziehAccEditForm(const JahiziehAccEditInput &input, QWidget *parent = nullptr);

protected:
    SaveOutcome store(const CreditShown &shown) override;

private:
    const JahiziehAccEditInput m_input;
};

} // namespace goods
