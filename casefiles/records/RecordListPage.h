#pragma once
// The body of a case-record list: optionally a year box and a filter panel (a combo, "from"
// and "to" dates), a digits-only search box narrowing the rows to one case file, and the
// sortable grid with its row count. The owner gives the query; run() shows it again.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
class QLineEdit;
class QSpinBox;
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
struct GridColumn;

namespace casefiles {

class RecordListPage : public QWidget
{
    Q_OBJECT
public:
    struct Labels
    {
        QString combo; // "نوع درخواست :"
        QString from;  // "تاريخ درخواست از :"
        QString to;    // "تا تاریخ :"
    };
    // withFilters false: only the search box and the grid.
    RecordListPage(const QList<GridColumn> &columns, const QString &keyColumn, bool withFilters,
                   const Labels &labels = {}, QWidget *parent = nullptr);

    // Builds the list's query; called by run() (also when the year or the search changes).
    void setQuery(std::function<ListQuery(const RecordListPage &)> query) { m_query = std::move(query); }
    void run();
    void refresh(); // the same query again, keeping the current row

    int year() const;
    QVariant comboValue() const; // invalid when nothing is chosen
    QString from() const;
    QString to() const;
    qint64 searchFolder() const; // 0: no narrowing
    // The current row's key; 0 when there is none.
    qint64 currentKey() const;

    ListGrid *grid() const { return m_grid; }
    QComboBox *combo() const { return m_combo; }
    QSpinBox *yearEdit() const { return m_year; }
    TSolarDatePicker *dateStart() const { return m_from; }
    TSolarDatePicker *dateEnd() const { return m_to; }
    QLineEdit *searchEdit() const { return m_search; }
    // Where the owner puts its filter button, after the dates.
    void addFilterButton(QWidget *button);

private:
    std::function<ListQuery(const RecordListPage &)> m_query;
    ListGrid *m_grid = nullptr;
    QSpinBox *m_year = nullptr;
    QComboBox *m_combo = nullptr;
    TSolarDatePicker *m_from = nullptr;
    TSolarDatePicker *m_to = nullptr;
    QLineEdit *m_search = nullptr;
    QWidget *m_filterPanel = nullptr;
    QString m_keyColumn;
};

} // namespace casefiles
