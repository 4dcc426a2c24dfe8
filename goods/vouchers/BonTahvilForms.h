#pragma once
// Paper vouchers handed out: the list of undelivered ones ("تحویل کالا برگ", Insert anywhere
// opens a delivery), the delivery dialog ("تحویل کالا برگ کاغذی": scan the barcode, name the
// receiving case file, deliver) and its case-file finder ("جستجوی اشخاص").

#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/EditorPanel.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "goods/data/FoundationNamespaces.h"
#include "goods/data/VoucherData.h"
#include "goods/forms/GoodsInputs.h"

#include <QDialog>
#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QLabel;
class QLineEdit;

namespace goods {

class VoucherPanel;

class TBonPersonSearchForm : public QDialog, public FormResult<BonPersonSearchResult>
{
    Q_OBJECT
public:
    explicit TBonPersonSearchForm(const BonPersonSearchInput &input = {}, QWidget *parent = nullptr);
    std::optional<BonPersonSearchResult> formResult() const override { return m_result; }

    void aSearchExecute();
    void aSelectExecute();

    QLineEdit *familyEdit() const { return m_family; }
    QLineEdit *nameEdit() const { return m_name; }
    QLineEdit *mobileEdit() const { return m_mobile; }
    QLineEdit *telEdit() const { return m_tel; }
    ListGrid *grid() const { return m_grid; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_family, *m_name, *m_mobile, *m_tel;
    ListGrid *m_grid;
    std::optional<BonPersonSearchResult> m_result;
};

class TBonTahvilEditForm : public QDialog, public FormResult<BonTahvilEditResult>
{
    Q_OBJECT
public:
    explicit TBonTahvilEditForm(const BonTahvilEditInput &input = {}, QWidget *parent = nullptr);
    std::optional<BonTahvilEditResult> formResult() const override { return m_result; }

    void aTahvilExecute();
    void aSearchExecute();

    QLineEdit *barcodeEdit() const { return m_barcode; }
    QLineEdit *folderEdit() const { return m_folder; }
    QLabel *status() const { return m_status; }
    VoucherPanel *voucherPanel() const { return m_voucherPanel; }
    VoucherPanel *folderPanel() const { return m_folderPanel; }

    // Tests choose the person of the general case file (nullopt: cancelled) and the case file
    // of the finder.
    static void setPersonPicker(std::function<std::optional<casefiles::OtherPersonSelectResult>()> pick);
    static void setFinder(std::function<qint64()> find);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadVoucher();
    void loadFolder();
    bool pickGeneralPerson();

    VoucherSale m_sale;
    QLineEdit *m_barcode, *m_folder;
    VoucherPanel *m_voucherPanel, *m_folderPanel;
    QLabel *m_status;
    std::optional<VoucherData::Voucher> m_voucher;
    std::optional<VoucherData::CaseFile> m_caseFile;
    QString m_nationalCode;
    std::optional<BonTahvilEditResult> m_result;
    FailureReport m_failures{this, QStringLiteral("تحویل کالا برگ کاغذی"), FailureShown::MessageBox};
};

class TBonTahvilForm : public QWidget
{
    Q_OBJECT
public:
    explicit TBonTahvilForm(QWidget *parent = nullptr);
    void aNewExecute();
    ListGrid *grid() const { return m_grid; }

private:
    ListGrid *m_grid;
};

} // namespace goods
