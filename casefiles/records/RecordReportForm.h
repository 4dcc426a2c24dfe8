#pragma once
// A report of case records, hosted in the main tab: the case-file state and type filters and
// the derived report's own, "بارگذاری" showing the rows with their count, the sortable grid,
// the report title, and printing or designing the report. The rows reach the design as the
// dataset "frxDBPerson"; the title goes into "Memo1". The designer works on the built-in design
// until a print has loaded the design file.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "platform/grid/GridTypes.h"
#include "platform/report/core/ReportDesign.h"

#include <QWidget>
#include <memory>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
namespace rpt {
class Report;
}

namespace casefiles {

class RecordReportForm : public QWidget
{
    Q_OBJECT
public:
    struct Setup
    {
        QString formName;
        QString caption;
        QList<GridColumn> columns;
        QString keyColumn;
        QString sortField;  // the rows' order until the user picks one
        QString title;      // the title box's first text
        QString designArea; // the design file Files/<designArea>/<designFile>
        QString designFile;
    };
    RecordReportForm(const Setup &setup, QWidget *parent = nullptr);
    ~RecordReportForm() override;

    ListGrid *grid() const { return m_grid; }
    QLabel *countLabel() const { return m_count; }
    QLineEdit *titleEdit() const { return m_title; }
    QComboBox *folderStateCombo() const { return m_folderState; }
    QComboBox *folderTypeCombo() const { return m_folderType; }

    void aFilterExecute();
    void aPrintReportExecute();
    void aDesignReportExecute();
    // The report the print shows, ready to preview or export; nullptr when the design could
    // not be written or read.
    std::unique_ptr<rpt::Report> printedReport();

protected:
    // The chosen case-file state (a FolderState code) and type; invalid when nothing is chosen.
    QVariant folderState() const;
    QVariant folderType() const;
    // Adds a filter after those already there.
    void addFilter(const QString &label, QWidget *field);
    // Shows the rows of `query` and their count.
    void showRows(const ListQuery &query);
    void showCount();
    virtual ListQuery query() const = 0;
    virtual rpt::ReportDesign builtInDesign() const = 0;

private:
    Setup m_setup;
    ListGrid *m_grid = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_title = nullptr;
    QComboBox *m_folderState = nullptr;
    QComboBox *m_folderType = nullptr;
    QGridLayout *m_filters = nullptr;
    std::unique_ptr<rpt::Report> m_designed; // what the designer opens
};

} // namespace casefiles
