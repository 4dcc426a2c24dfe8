#pragma once
// TOrderEditForm ("OrderEditForm"): the standing payment order as a four-step wizard, who is
// paid (one member, or every case file meeting conditions), what (cash or in kind), when (once
// or every period between two months) and the signed scan; then saved and, when the user
// agrees, run at once. In view mode all four steps are shown read-only. The order's columns are
// fields of the editor base, placed on the steps; each step's confirmation checks its own.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OrderData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

class QCheckBox;
class QGridLayout;
class QHBoxLayout;
class QKeySequence;
class QSpinBox;
class QTabWidget;

namespace casefiles {

class PictureBox;

// The dates of a periodic order: from the first day of the start month to the last day of the
// end month (the calendar's, so Esfand ends on the 30th in a leap year); `error` is the refusal.
struct OrderPeriod
{
    QString start;
    QString end;
    QString error;
};
OrderPeriod buildOrderPeriod(const QString &startYear, const QString &startMonth, const QString &endYear,
                             const QString &endMonth);

class TOrderEditForm : public RecordEditor<OrderRecord>
{
public:
    explicit TOrderEditForm(const OrderEditInput &in, QWidget *parent = nullptr);

    void aGotoStepTwoExecute();
    void aGotoStepThreeExecute();
    void aGotoStepFourExecute();
    void aReturnStepOneExecute();
    void aReturntoStepTwoExecute();
    void aReturntoStepThreeExecute();
    // The save of the last step ("ذخیره و بستن"): stores, offers to run the order, closes.
    void aSaveOrderExecute() { aSaveExecute(); }
    void aLoadPicExecute();
    void aClearPicExecute();
    void aMaxPicExecute();
    void aShowHistroyExecute();
    void aPersonEditChangeExecute();

    qint64 orderId() const { return m_orderId; }
    QString nationalCode() const { return m_nationalCode; }
    QTabWidget *tabs() const { return m_tabs; }
    QLabel *lblStatus() const { return status(); }

protected:
    bool readyToSave() override;
    SaveOutcome store(const OrderRecord &typed) override;
    void saved(const SaveOutcome &outcome) override;

private:
    struct Condition
    {
        QString column;
        QComboBox *combo;
        std::optional<qint64> OrderRecord::*member;
    };

    QAction *stepAction(const char *name, const QString &caption, void (TOrderEditForm::*run)(),
                        const QKeySequence &key = {});
    QHBoxLayout *stepRow(QWidget *page, QAction *back, QAction *next);
    QWidget *stepWithFoot(QWidget *page);
    QLabel *takeCaption(QWidget *field);
    QLabel *place(QGridLayout *grid, QWidget *field);
    QWidget *buildStepOne();
    QWidget *buildStepTwo();
    QWidget *buildStepThree();
    QWidget *buildStepFour();
    void addChecks();
    void fillLists();
    QComboBox *conditionList(QStringView column) const;
    void LoadOrder();
    void showChoices(const OrderRecord &order);
    void SetOrderEditMode();
    void goToStep(int from, int to);
    bool stepPasses(int step);
    void focusStep(int step);

    // reactions
    void orderTypeChanged(bool byUser);
    void paymentTypeChanged();
    void creditOrHavalehChanged();
    void noncashChanged();
    void kalaChanged();
    void periodChanged();
    void checkRunDate();
    void lookupFolder(bool onLoad);

    bool isIndividual() const;
    bool isCash() const;
    int choice(const QComboBox *combo) const;
    OrderPeriod shownPeriod() const;

    qint64 m_orderId = -1;
    int m_mode = 1;
    bool m_loading = false;
    QString m_nationalCode;
    OrderRecord m_stored; // as read (a new order: its CreateInfo); the save changes the editor's columns
    OrderScanChange m_scan;
    qint64 m_kalaTotal = 0;

    QTabWidget *m_tabs = nullptr;
    QList<QAction *> m_stepActions; // hidden in view mode
    QList<QWidget *> m_stepFields[3];
    // the table's fields
    QComboBox *m_orderType;
    QComboBox *m_person;
    QComboBox *m_paymentType;
    QComboBox *m_khadamatType;
    QComboBox *m_creditOrHavaleh;
    QComboBox *m_kala;
    QLineEdit *m_desc;
    QLineEdit *m_amount;
    QComboBox *m_period;
    TSolarDatePicker *m_runDate;
    QComboBox *m_dooreh;
    // step 1
    QLineEdit *m_folder = nullptr;
    QLabel *m_folderCaption = nullptr;
    QLabel *m_folderName = nullptr;
    QLabel *m_personCaption = nullptr;
    QCheckBox *m_hasCondition = nullptr;
    QWidget *m_conditions = nullptr;
    QList<Condition> m_conditionLists;
    QCheckBox *m_activeNo = nullptr;
    // step 2
    QComboBox *m_khadamatGroup = nullptr;
    QWidget *m_cashPanel = nullptr;
    QLabel *m_payTypeCaption = nullptr;
    QComboBox *m_payType = nullptr;
    QWidget *m_noncashPanel = nullptr;
    QComboBox *m_noncash = nullptr;
    QWidget *m_kalaPanel = nullptr;
    QComboBox *m_kalaGroup = nullptr;
    QSpinBox *m_kalaCount = nullptr;
    QLabel *m_kalaTotalLabel = nullptr;
    QLabel *m_kalaRemain = nullptr;
    QLabel *m_descCaption = nullptr;
    QLabel *m_amountCaption = nullptr;
    // step 3
    QWidget *m_oncePanel = nullptr;
    QWidget *m_periodicPanel = nullptr;
    QComboBox *m_startMonth = nullptr;
    QLineEdit *m_startYear = nullptr;
    QComboBox *m_endMonth = nullptr;
    QLineEdit *m_endYear = nullptr;
    // step 4
    PictureBox *m_image = nullptr;
};

} // namespace casefiles
