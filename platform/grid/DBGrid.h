#pragma once

#include "platform/grid/ColumnNames.h"
#include "platform/grid/GridTypes.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QWidget>

class GridFilterProxy;
class GridFooter;
class QLabel;
class QLineEdit;
class QStyleOptionViewItem;
class QTableView;
class QTimer;

// Where the grid stands, to come back to after its list is read again.
struct GridPosition
{
    int row = -1;       // current row, -1 when none
    int visibleRow = 0; // its distance from the top row shown
    QVariant key;       // the key field's value on that row, when a key field is set
};

// The program's data grid: a read-only table of whole rows over a model,
// with title-click sorting, a footer row, a search panel, the row-count
// label and export of what it shows to .xlsx.
//
// A model that implements GridSource (SqlListModel, GridFilterProxy) is
// driven directly; any other model is shown through a GridFilterProxy the
// grid owns. Column numbers in this interface are the model's.
class DBGrid : public QWidget
{
    Q_OBJECT
public:
    using WarningHandler = std::function<void(QWidget *parent, const QString &text)>;

    explicit DBGrid(QWidget *parent = nullptr);
    ~DBGrid() override;

    void setModel(QAbstractItemModel *model);
    QAbstractItemModel *model() const; // the model shown (the grid's proxy for plain models)
    GridSource *source() const { return m_source; }
    QTableView *view() const { return m_view; }

    // Shows the listed columns in this order (others hidden). Without a
    // list every column of the model is shown with its own caption.
    void setColumns(const QList<GridColumn> &columns);
    QList<GridColumn> columns() const { return m_columns; }
    int columnOf(const QString &field) const; // -1 when absent
    QString fieldOf(int column) const;
    QList<int> visibleColumns() const; // in the order shown

    void setKeyField(const QString &field) { m_keyField = field; }
    QString keyField() const { return m_keyField; }

    // Title-click sorting: ascending, then descending on the next click (descending first when
    // setDescendingFirst(true): the partner-institution screens' convention).
    void sortByColumn(int column);
    void setDescendingFirst(bool descending) { m_descendingFirst = descending; }
    void sort(int column, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }
    static QString unsortableText();
    // Replaces how the unsortable warning is shown (for all grids); an
    // empty handler restores the default warning box.
    static void setWarningHandler(const WarningHandler &handler);

    void setSearchPanelVisible(bool visible);
    bool isSearchPanelVisible() const;
    void setSearchText(const QString &text); // applied at once
    QString searchText() const;
    // What the search panel says beside the text: that a search runs, or why one failed.
    QString searchStateText() const;

    void setRowCountVisible(bool visible);
    void setRowCountPrefix(const QString &prefix); // default "تعداد : "
    QString rowCountText() const;
    int rowCount() const;
    void setRowNumbersVisible(bool visible);
    // On a short screen the list asks only for room to show `rows` rows and takes more through its
    // layout's stretch, instead of holding out for its full height.
    void setMinimumRows(int rows);

    void setMultiSelect(bool multi);
    QList<int> selectedRows() const; // ascending
    int currentRow() const;
    void setCurrentRow(int row);
    QVariant value(int row, const QString &field) const;
    QVariant currentValue(const QString &field) const;

    GridPosition position() const;
    // Back to the same record (by key when a key field is set and the key is
    // still listed, else by row number) on the same visible row.
    void restorePosition(const GridPosition &position);
    // Reads the list again and keeps the place.
    void reload();

    // Gives the cells of a row their look (text colour, selection, background) after their
    // column's format and alignment, for a list whose rows tell something by it; `row` as value() has it.
    using RowStyle = std::function<void(int row, QStyleOptionViewItem *cell)>;
    void setRowStyle(RowStyle style) { m_rowStyle = std::move(style); }

    QString footerText(int column) const;
    void updateFooter();

    // Writes what the grid shows (captions, shown columns, current order
    // and filter, footer) as a right-to-left sheet.
    bool exportToXlsx(const QString &path, QString *error = nullptr) const;

Q_SIGNALS:
    void currentRowChanged(int row);
    void rowActivated(int row); // double-click or Enter
    // The rows listed changed, also when a large list's count arrives after its first rows.
    void rowCountChanged(int rows);

private:
    const GridColumn *columnInfo(int column) const;
    const QStringList &modelFields() const; // the model's field names by column
    void forgetFields(bool changing = false);
    void applyColumns();
    void applyMinimumRows();
    void declareColumns(); // what the columns tell a list read in SQL
    void applySearch();
    void showSearchState(const QString &text, bool failed);
    void modelChanged();
    void restoreSortIndicator();
    // Makes `row` current, `visibleRow` rows below the top row shown.
    void showRow(int row, int visibleRow);
    void applyCaptions();
    void syncSortFromModel();

    QWidget *m_searchBar = nullptr;
    QLineEdit *m_searchEdit = nullptr;
    QLabel *m_searchState = nullptr;
    bool m_searchFailed = false;
    QTimer *m_searchTimer = nullptr;
    QTableView *m_view = nullptr;
    GridFooter *m_footer = nullptr;
    QLabel *m_countLabel = nullptr;
    QPointer<QAbstractItemModel> m_model; // the shown model may go before the grid
    GridFilterProxy *m_ownProxy = nullptr;
    GridSource *m_source = nullptr;
    QList<GridColumn> m_columns;
    QStringList m_appliedFields;
    // The model's field names, read once while its columns stay: lists look columns up by name
    // over and over. Not kept while the model is between a change's start and its end.
    mutable ColumnNames m_fields;
    mutable bool m_fieldsRead = false;
    bool m_fieldsChanging = false;
    QString m_keyField;
    QString m_countPrefix;
    int m_keptVisibleRow = 0;   // of the row a reload keeps
    int m_topBeforeInsert = -1; // the top row shown, while rows are inserted above it
    int m_minimumRows = 0;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    bool m_descendingFirst = false;
    RowStyle m_rowStyle;
};
