#pragma once
// The facility reports: allocated facilities with their beneficiaries, the partner institutions
// and one month's facilities with their capacity. Each filters on "فیلتر", shows its rows and
// previews or designs its report file under Files/Reports/Tashilat.

#include "money/data/FacilityReportData.h"
#include "money/data/FoundationNamespaces.h"

#include <QWidget>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;
class QSpinBox;
class QVBoxLayout;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
struct ReportDesign;
} // namespace rpt

namespace money {

// What the three share: group and service type lists, the title field, the grid and the buttons.
class FacilityReportBase : public QWidget
{
    Q_OBJECT
public:
    ListGrid *grid() const { return m_grid; }
    QComboBox *groupCombo() const { return m_group; }
    QComboBox *typeCombo() const { return m_type; }
    QLineEdit *titleEdit() const { return m_title; }
    // The preview's report, filled (null after the reason is shown).
    std::unique_ptr<rpt::Report> preview() const;
    virtual void runFilter() = 0;

protected:
    FacilityReportBase(const QString &formName, const QString &caption, const QString &designFile,
                       const QString &defaultTitle, QWidget *parent);
    // Lays out the filter fields (caption, field) pairs, the grid and the buttons.
    void finish(const QList<std::pair<QString, QWidget *>> &fields, ListGrid *grid, const QList<QAction *> &extra = {});
    virtual rpt::ReportDesign design() const = 0;

    QComboBox *m_group = nullptr, *m_type = nullptr;
    QLineEdit *m_title = nullptr;
    ListGrid *m_grid = nullptr;
    QString m_file;
};

class TTashilatReportForm : public FacilityReportBase
{
    Q_OBJECT
public:
    explicit TTashilatReportForm(QWidget *parent = nullptr);
    AllocationReportFilter filter() const;
    void runFilter() override;
    TSolarDatePicker *fromDate = nullptr, *toDate = nullptr;
    QComboBox *sazmanCombo = nullptr, *folderTypeCombo = nullptr;
    QLineEdit *folderEdit = nullptr;

protected:
    rpt::ReportDesign design() const override;
};

class TSazmanReportForm : public FacilityReportBase
{
    Q_OBJECT
public:
    explicit TSazmanReportForm(QWidget *parent = nullptr);
    SazmanReportFilter filter() const;
    void runFilter() override;
    // "نمایش موسسه": the current institution in its editor.
    void showSazman();

protected:
    rpt::ReportDesign design() const override;
};

class TTashilatManagementReportForm : public FacilityReportBase
{
    Q_OBJECT
public:
    explicit TTashilatManagementReportForm(QWidget *parent = nullptr);
    ManagementReportFilter filter() const;
    void runFilter() override;
    QComboBox *sazmanCombo = nullptr, *monthCombo = nullptr;
    QSpinBox *yearEdit = nullptr; // cleared: every year

protected:
    rpt::ReportDesign design() const override;
};

} // namespace money
