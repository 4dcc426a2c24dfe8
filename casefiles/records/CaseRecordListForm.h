#pragma once
// A year's list of case records, hosted in the main tab: the record list page with its filter
// button, and new / edit / delete / detail / print / return. A derived screen gives the query,
// its editor's screen id and delete to the page (page()->setEditor, setRemove) and what detail
// does with the current key; edit, delete and detail do nothing without a current row.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/ui/forms/RecordListPage.h"

#include <QWidget>
#include <memory>

class QAction;
namespace rpt {
class Report;
}

namespace casefiles {

class CaseRecordListForm : public QWidget
{
    Q_OBJECT
public:
    struct Captions
    {
        QString detail; // "جزئيات درخواست"
        RecordListPage::Labels filters;
    };
    CaseRecordListForm(const QString &formName, const QString &caption, const QList<GridColumn> &columns,
                       const QString &keyColumn, const Captions &captions, QWidget *parent = nullptr);

    RecordListPage *page() const { return m_page; }
    // The printed list over the rows shown; none unless the screen gives one.
    virtual std::unique_ptr<rpt::Report> listReport();

    void NewExecute();
    void EditExecute();
    void DeleteExecute();
    void DetailExecute();
    void PrintExecute();

protected:
    // Call at the end of the derived constructor: fills the combo and runs the filter.
    void start();
    virtual void fillCombo() = 0;
    virtual ListQuery query(const RecordListPage &page) const = 0;
    // The page's delete, its failure told in the error box under this screen.
    void setRemove(std::function<SaveOutcome(qint64 key)> remove);
    virtual void showDetail(qint64 key) = 0;
    // Previews listReport() unless the screen prints otherwise.
    virtual void print();

    QAction *m_aDelete = nullptr;

private:
    RecordListPage *m_page = nullptr;
};

} // namespace casefiles
