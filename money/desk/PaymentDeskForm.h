#pragma once
// The payment desks: for one case file (or one member) and one solar year, the remittances with
// the payments of the current one, the credit lines (general desk) and the direct payments, and
// every action on them. One construction, three variants (DeskVariant): the general desk
// TPardakhtForm, the cash remittance desk TMosavabehPriceForm and the non-cash remittance desk
// TMosavabehNoPriceForm, each hosted in the main window's tab.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/PaymentDeskData.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
namespace rpt {
class Report;
} // namespace rpt

namespace money {

// What sets the three desks apart.
struct DeskVariant
{
    DeskKind kind;
    QString formName;
    QString caption;        // window caption
    QString title;          // title line
    bool credits;           // the credit-line tab
    bool headName;          // the name label shows the head of household (else the first person)
    bool loadOnEveryChange; // the lists follow each change of the case-file field (else on Enter)
    bool stateWarnings;     // deleted / inactive case-file warnings on Enter
    bool nonCashGuard;      // non-cash payments are not deleted while the warehouse link is on
    QString deleteRemittanceCaption;
    bool ownDesignFolder; // reprint designs read from Files/Financial when there
    bool newCash, newNonCash, editDirect;
    QString newNonCashCaption;
};
const DeskVariant &deskVariant(DeskKind kind);

class TPaymentDeskForm : public QWidget
{
public:
    TPaymentDeskForm(DeskKind kind, QWidget *parent);

    const DeskVariant &variant() const { return m_variant; }
    // The reprinted receipt goes to `hook` instead of the preview (tests); empty: the preview.
    static void setReceiptHook(std::function<void(rpt::Report &)> hook);

    // Re-reads the name label and the lists from the fields as they stand now.
    void LoadLists();

    void aHavalehPayExecute();
    void aRepairExecute();
    void aDeleteHavalehExecute();
    void aReprintExecute();
    void aDeletePayExecute();
    void aPayPicExecute();
    void aDeleteVarizExecute();
    void aPayOtherExecute();
    void aDirectPaymentPriceExecute();
    void aDirectPaymentNoPriceExecute();
    void aEditDirectPaymentExecute();
    void aDeleteDirectPaymentExecute();
    void btnSelectFolderClick();

    QLineEdit *edtFolderId() const { return m_folder; }
    QLineEdit *edtYear() const { return m_year; }
    QComboBox *cmbPerson() const { return m_person; }
    QLabel *lblName() const { return m_name; }
    QTabWidget *tabs() const { return m_tabs; }
    ListGrid *remittanceGrid() const { return m_remittances; }
    ListGrid *paymentGrid() const { return m_payments; }
    ListGrid *creditGrid() const { return m_credits; }
    ListGrid *directGrid() const { return m_directs; }
    QAction *findAction(const QString &name) const;

private:
    void folderEntered();
    void folderChanged();
    // The member list of the case file in the field; `mainPerson` the member chosen first, read
    // here when not given.
    void rebuildMembers(const std::optional<QVariant> &mainPerson = std::nullopt);
    // The member list (on Enter or for another case file), the state warnings (on Enter), the
    // name label and the lists, from one read of the case file's row.
    void showFolder(bool entered);
    void loadPayments();
    void updateActions();
    PaymentDeskData::Owner owner() const;
    bool selectRemittance(qint64 havalehId);
    qint64 currentKey(ListGrid *grid, const char *field) const;
    bool nonCashLocked(int paymentType) const;
    // One write of the desk in one transaction; a failure is logged and told. False when it failed.
    bool written(const QString &primaryText, const std::function<qint64(db::Database &)> &work);

    const DeskVariant &m_variant;
    QLineEdit *m_folder = nullptr;
    QLineEdit *m_year = nullptr;
    QComboBox *m_person = nullptr;
    QLabel *m_name = nullptr;
    QTabWidget *m_tabs = nullptr;
    ListGrid *m_remittances = nullptr;
    ListGrid *m_payments = nullptr;
    ListGrid *m_credits = nullptr;
    ListGrid *m_directs = nullptr;
    qint64 m_loadedFolder = 0;  // the case file whose lists are shown; 0 none
    qint64 m_membersFolder = 0; // the case file whose members the member list holds
    bool m_loading = false;
    FailureReport m_failure{this, QStringLiteral("حواله"), FailureShown::MessageBox};
};

// The payment desk; not TPardakhtFactorForm (a shop invoice's payment) nor TPardakhtTypeForm.
class TPardakhtForm : public TPaymentDeskForm
{
public:
    explicit TPardakhtForm(QWidget *parent = nullptr) : TPaymentDeskForm(DeskKind::General, parent) {}
};

class TMosavabehPriceForm : public TPaymentDeskForm
{
public:
    explicit TMosavabehPriceForm(QWidget *parent = nullptr) : TPaymentDeskForm(DeskKind::Cash, parent) {}
};

class TMosavabehNoPriceForm : public TPaymentDeskForm
{
public:
    explicit TMosavabehNoPriceForm(QWidget *parent = nullptr) : TPaymentDeskForm(DeskKind::NonCash, parent) {}
};

} // namespace money
