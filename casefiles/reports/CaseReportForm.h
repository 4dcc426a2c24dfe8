#pragma once
// What the case-file and beneficiary reports share: a filter tab the report fills, "نمايش"
// running its query onto the results tab, and there the case-file window, the spreadsheet
// export, a queued message per row and the list print with its designer. The export and the
// print menu are on the results tab only.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/kit/CaseReportPrint.h"
#include "foundation/core/data/ListQuery.h"
#include "platform/grid/GridTypes.h"

#include <QWidget>

namespace foundation {
class ListGrid;
} // namespace foundation
class QMenu;
class QTabWidget;
class QPushButton;
class QScrollArea;

namespace casefiles {

class CaseReportForm : public QWidget
{
    Q_OBJECT
public:
    // What differs between the reports.
    struct Setup
    {
        QString formName, caption, title, filterCaption;
        QList<GridColumn> columns;
        QString keyField, defaultSort;
        QString smsObject;                  // "Folder" or "Person"
        QString showFolderName, exportName; // the two actions' names differ between the reports
        CaseReportPrint::ListPrint print;
    };

    ListGrid *Grid() const { return m_grid; }
    QTabWidget *Tabs() const { return m_tabs; }
    QMenu *PrintMenu() const { return m_printMenu; }

    void AFilterExecute();
    void aShowFolderExecute();
    void aExportExecute();
    void aSendSmsExecute();
    void APrintListExecute();
    void APrintListEditExecute();

protected:
    CaseReportForm(const Setup &setup, QWidget *parent);
    // The filter tab's fields, scrolled when the window is small.
    void setFilters(QWidget *fields);
    // The report's query from its filters.
    virtual ListQuery query() const = 0;
    // Adds an action to the print menu of the results tab.
    void addPrintAction(QAction *action);

private:
    void showTab(int index);
    QList<qint64> listedKeys() const;
    Setup m_setup;
    QTabWidget *m_tabs = nullptr;
    QScrollArea *m_filters = nullptr;
    ListGrid *m_grid = nullptr;
    QMenu *m_printMenu = nullptr;
    QPushButton *m_printButton = nullptr;
    QAction *m_export = nullptr;
    QList<QAction *> m_listPrints;
};

} // namespace casefiles
