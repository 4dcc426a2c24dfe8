#pragma once
// TOtherPersonFolderForm: the payment file of a person without a case file, the payments booked
// on the general case file with the person's national code (remittance payments, payments from
// the credit account, direct payments), their sum and print, and the direct-payment actions.
// The last person shown is opened again next time (OtherPersonFolderNationalCode).

#include "casefiles/data/FoundationNamespaces.h"

#include <QDialog>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QAbstractItemModel;
class QAction;
class QLabel;
class QLineEdit;
namespace rpt {
class Report;
}

namespace casefiles {

class TOtherPersonFolderForm : public QDialog
{
public:
    explicit TOtherPersonFolderForm(QWidget *parent = nullptr);
    // Opens on this person (and remembers it for the next opening).
    TOtherPersonFolderForm(const QString &nationalCode, QWidget *parent);

    static QString &OtherPersonFolderNationalCode();

    void search();
    void aEditExecute();
    void aPrintExecute();
    void aDirectPaymentPriceExecute();
    void aDirectPaymentNoPriceExecute();
    void aEditDirectPaymentExecute();
    void aDeleteDirectPaymentExecute();

    ListGrid *grid() const { return m_grid; }
    QLineEdit *edtSearchCode() const { return m_search; }
    QLineEdit *edtName() const { return m_name; }
    QAction *findAction(const QString &name) const;

private:
    void loadPerson();
    void loadPayments();
    bool currentIsDirectPayment();
    qint64 generalMainPerson() const;

    QLineEdit *m_search = nullptr;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_family = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_comment = nullptr;
    QLineEdit *m_sayyed = nullptr;
    ListGrid *m_grid = nullptr;
};

// The payment file's print over its rows: row number, date, service type, amount and title,
// with page sums and a total, under "حساب کل پرونده" and the case file's name.
std::unique_ptr<rpt::Report> otherPersonPaymentsReport(QAbstractItemModel *rows, const QString &folderName);

} // namespace casefiles
