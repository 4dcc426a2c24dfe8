#pragma once
// TOrderEditForm ("OrderEditForm"): the standing payment order as a four-step wizard, who is
// paid (one member, or every case file meeting conditions), what (cash or in kind), when (once
// or every period between two months) and the signed scan; then saved and, when the user
// agrees, run at once. In view mode all four steps are shown read-only.

#include "casefiles/data/OrderData.h"
#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>
#include <QHash>

class FieldChecks;
class QAction;
class QHBoxLayout;
class QKeySequence;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class TSolarDatePicker;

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

class TOrderEditForm : public QDialog
{
public:
    explicit TOrderEditForm(const OrderEditInput &in, QWidget *parent = nullptr);

    void aGotoStepTwoExecute();
    void aGotoStepThreeExecute();
    void aGotoStepFourExecute();
    void aReturnStepOneExecute();
    void aReturntoStepTwoExecute();
    void aReturntoStepThreeExecute();
    void aSaveOrderExecute();
    void aLoadPicExecute();
    void aClearPicExecute();
    void aMaxPicExecute();
    void aShowHistroyExecute();
    void aPersonEditChangeExecute();

    qint64 orderId() const { return m_orderId; }
    QString nationalCode() const { return m_nationalCode; }
    QTabWidget *tabs() const { return m_tabs; }
    QLabel *lblStatus() const { return m_status; }
    // A control by object name ("OrderTitleEdit", "PaymentTypeCombo", ...).
    template <class W> W *control(const char *name) const { return findChild<W *>(QLatin1String(name)); }

private:
    struct Condition
    {
        QString column;
        QComboBox *combo;
    };

    QAction *stepAction(const char *name, const QString &caption, void (TOrderEditForm::*run)(),
                        const QKeySequence &key = {});
    QHBoxLayout *stepRow(QWidget *page, QAction *back, QAction *next);
    QWidget *buildStepOne();
    QWidget *buildStepTwo();
    QWidget *buildStepThree();
    QWidget *buildStepFour();
    void addChecks();
    void fillLists();
    QComboBox *conditionList(QStringView column) const;
    void LoadOrder();
    void SetOrderEditMode();
    void goToStep(int from, int to);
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

    qint64 m_orderId = -1;
    int m_mode = 1;
    bool m_loading = false;
    QString m_nationalCode;
    QVariantMap m_row;
    OrderScanChange m_scan;
    qint64 m_kalaTotal = 0;

    QTabWidget *m_tabs = nullptr;
    QLabel *m_status = nullptr;
    // step 1
    QComboBox *m_orderType = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_folder = nullptr;
    QLabel *m_folderCaption = nullptr;
    QLabel *m_folderName = nullptr;
    QLabel *m_personCaption = nullptr;
    QComboBox *m_person = nullptr;
    QPlainTextEdit *m_cmnt = nullptr;
    QCheckBox *m_hasCondition = nullptr;
    QWidget *m_conditions = nullptr;
    QList<Condition> m_conditionLists;
    QCheckBox *m_activeNo = nullptr;
    QLineEdit *m_activeStart = nullptr;
    QLineEdit *m_activeEnd = nullptr;
    // step 2
    QComboBox *m_paymentType = nullptr;
    QComboBox *m_khadamatGroup = nullptr;
    QComboBox *m_khadamatType = nullptr;
    QComboBox *m_hesab = nullptr;
    QWidget *m_cashPanel = nullptr;
    QComboBox *m_creditOrHavaleh = nullptr;
    QLabel *m_payTypeCaption = nullptr;
    QComboBox *m_payType = nullptr;
    QWidget *m_noncashPanel = nullptr;
    QComboBox *m_noncash = nullptr;
    QWidget *m_kalaPanel = nullptr;
    QComboBox *m_kalaGroup = nullptr;
    QComboBox *m_kala = nullptr;
    QSpinBox *m_kalaCount = nullptr;
    QLabel *m_kalaTotalLabel = nullptr;
    QLabel *m_kalaRemain = nullptr;
    QLabel *m_descCaption = nullptr;
    QLineEdit *m_desc = nullptr;
    QLabel *m_amountCaption = nullptr;
    QLineEdit *m_amount = nullptr;
    // step 3
    QComboBox *m_period = nullptr;
    QWidget *m_oncePanel = nullptr;
    TSolarDatePicker *m_runDate = nullptr;
    QWidget *m_periodicPanel = nullptr;
    QComboBox *m_dooreh = nullptr;
    QComboBox *m_startMonth = nullptr;
    QLineEdit *m_startYear = nullptr;
    QComboBox *m_endMonth = nullptr;
    QLineEdit *m_endYear = nullptr;
    // step 4
    PictureBox *m_image = nullptr;

    FieldChecks *m_checks[3] = {nullptr, nullptr, nullptr};
};

} // namespace casefiles
