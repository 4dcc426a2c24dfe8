#pragma once
// TDirectPayGroupForm ("پرداخت مستقيم گروهي"): one aid paid to many case files at once. The
// conditions are fixed first, then case files are typed one after the other into a list held in
// memory; a final action books one direct payment per listed case file in one transaction (with
// the goods issue for goods, posted before the commit) and prints the payment list or the ration
// list.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FoundationNamespaces.h"

#include <QList>
#include <QWidget>
#include <functional>

class DBGrid;
class MemoryTableModel;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace money {

// One listed case file, with the conditions it is paid under.
struct GroupRow
{
    qint64 person_code = 0;
    QString name, family;
    qint64 FolderId = 0;
    QString NationalCode;
    QString Title;
    QString KhadamatType;
    int KhadamatTypeID = 0;
    QString KhadamatGroup;
    QString Hesab;
    int HesabID = 0;
    QString PayType;
    int PayTypeID = 0;
    QString date;
    qint64 Amount = 0;
    QString Cmnt;
    QString SickState;
    qint64 Kala_Code = 0;
    QString Kala_Name;
    int KalaCount = 0;
    qint64 DirectpaymentID = 0;
    QString DializLocation;
};

// Not a statement line (TDirectPayPriceForm) nor one payment (TDirectpaymentPriceForm).
class TDirectPayGroupForm : public QWidget
{
    Q_OBJECT
public:
    explicit TDirectPayGroupForm(QWidget *parent = nullptr);

    QComboBox *payType() const { return m_payType; }
    QComboBox *group() const { return m_group; }
    QComboBox *service() const { return m_service; }
    QComboBox *hesab() const { return m_hesab; }
    QComboBox *kalaGroup() const { return m_kalaGroup; }
    QComboBox *kala() const { return m_kala; }
    QSpinBox *count() const { return m_count; }
    QLineEdit *title() const { return m_title; }
    QLineEdit *amount() const { return m_amount; }
    QLineEdit *folderField() const { return m_folder; }
    QLabel *nameLabel() const { return m_nameLabel; }
    QLabel *stockLabel() const { return m_stock; }
    TSolarDatePicker *date() const { return m_date; }
    DBGrid *grid() const { return m_grid; }
    QGroupBox *listPanel() const { return m_listPanel; }
    const QList<GroupRow> &rows() const { return m_rows; }

    void aConfirmExecute();
    void aAddExecute();
    void aDeleteExecute();
    void aChangeExecute();
    void aFinalExecute();
    void aFinalArzaghExecute();

    // Tests: the print goes here instead of the preview (the design's file name and the report).
    static void setPrintHook(std::function<void(const QString &, rpt::Report &)> hook);

private:
    void paymentTypeChanged();
    void groupChanged();
    void kalaGroupChanged();
    void countChanged();
    void kalaChanged();
    void setListing(bool listing);
    void showRows();
    bool goods() const;
    bool warehouse() const;
    void finish(bool ration);
    bool loadDesign(bool ration, rpt::Report &report, MemoryTableModel &byTable, MemoryTableModel &byAlias);
    void print(bool ration);
    void design(bool ration);

    QList<GroupRow> m_rows;
    qint64 m_goodsAmount = 0;
    QGroupBox *m_conditions = nullptr;
    QGroupBox *m_listPanel = nullptr;
    QComboBox *m_payType = nullptr;
    QComboBox *m_group = nullptr;
    QComboBox *m_service = nullptr;
    QComboBox *m_hesab = nullptr;
    QComboBox *m_kalaGroup = nullptr;
    QComboBox *m_kala = nullptr;
    QSpinBox *m_count = nullptr;
    QLineEdit *m_title = nullptr;
    QLineEdit *m_amount = nullptr;
    QLineEdit *m_cmnt = nullptr;
    QLineEdit *m_folder = nullptr;
    QLabel *m_stock = nullptr;
    QLabel *m_nameLabel = nullptr;
    TSolarDatePicker *m_date = nullptr;
    DBGrid *m_grid = nullptr;
    MemoryTableModel *m_model = nullptr;
    QList<QAction *> m_finalActions;
    FailureReport m_failure{this, QStringLiteral("پرداخت مستقیم گروهی"), FailureShown::MessageBox};
};

} // namespace money
