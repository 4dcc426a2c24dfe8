/*
 * Joins a table view with a search box, a footer and a row count over the model it is given.
 * setModel() settles which GridSource serves sorting, searching, sums and reloading: the model
 * itself if it is one, otherwise a filter proxy the grid owns. The model's signals lead to
 * modelChanged(), which lays the columns out again if the field names changed and refreshes
 * captions, sort sign, count and footer. Columns are declared by field name and matched through a
 * cache of the model's names, dropped around each change of its shape.
 */
#include "platform/grid/DBGrid.h"

#include "platform/bidi/Bidi.h"
#include "platform/db/TextFold.h"
#include "platform/grid/BandHeader.h"
#include "platform/grid/GridFilterProxy.h"
#include "platform/grid/GridFooter.h"
#include "platform/grid/RowNumberHeader.h"
#include "platform/grid/SqlListModel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

namespace {

// A stock or balance below zero.
QColor negativeColor()
{
    return QColor(0xC6, 0x28, 0x28);
}

const QString &searchingText()
{
    static const QString text = QStringLiteral("در حال جستجو ...");
    return text;
}

DBGrid::WarningHandler &warningHandler()
{
    // One handler serves all grids of the process; while it is empty, sortByColumn() shows a
    // message box.
    static DBGrid::WarningHandler handler;
    return handler;
}

// Shows numbers in their column's format and aligns cells as the column asks. A number is drawn
// as one left-to-right run: in the right-to-left grid a bare "-1" would show its minus on the right.
class GridDelegate : public QStyledItemDelegate
{
public:
    GridDelegate(std::function<const GridColumn *(int)> info, std::function<void(int, QStyleOptionViewItem *)> rowStyle,
                 QObject *parent)
        : QStyledItemDelegate(parent), m_info(std::move(info)), m_rowStyle(std::move(rowStyle))
    {
    }

protected:
    // The steps build on each other: the base class fills in the text, the column's format
    // replaces it, the number found in the edit value wraps it, and the caller's row style comes
    // last.
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant value = index.data(Qt::EditRole);
        const GridColumn *column = m_info(index.column());
        if (column) {
            option->displayAlignment = column->alignment;
            if (!column->format.isEmpty())
                option->text = formatGridValue(value, column->format);
        }
        double number = 0;
        // A cell whose text is empty stays empty: it gets neither direction marks nor the red
        // colour, even if its value is a number.
        if (!option->text.isEmpty() && readNumber(value, &number)) {
            option->text = Bidi::ltr(option->text);
            // Both palette roles are set so that the number stays red in a selected row too.
            if (column && column->negativeRed && number < 0) {
                option->palette.setColor(QPalette::Text, negativeColor());
                option->palette.setColor(QPalette::HighlightedText, negativeColor());
            }
        }
        // Called after the red is set, so a row style can override any of the choices above.
        m_rowStyle(index.row(), option);
    }

private:
    std::function<const GridColumn *(int)> m_info;
    std::function<void(int, QStyleOptionViewItem *)> m_rowStyle;
};

} // namespace

DBGrid::DBGrid(QWidget *parent) : QWidget(parent), m_countPrefix(QStringLiteral("تعداد : "))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);

    m_searchBar = new QWidget(this);
    auto *searchLayout = new QHBoxLayout(m_searchBar);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    m_searchEdit = new QLineEdit(m_searchBar);
    m_searchEdit->setObjectName(QStringLiteral("SearchPanelEdit"));
    m_searchEdit->setClearButtonEnabled(true);
    searchLayout->addWidget(m_searchEdit);
    m_searchState = new QLabel(m_searchBar);
    m_searchState->setObjectName(QStringLiteral("SearchStateLabel"));
    m_searchState->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_searchState->hide();
    // The sign is laid out with the grid, so a search does not wait for its text's fonts.
    m_searchState->setText(searchingText());
    m_searchState->sizeHint();
    searchLayout->addWidget(m_searchState);
    m_searchBar->hide();
    m_searchTimer = new QTimer(this);
    m_searchTimer->setSingleShot(true);
    // Each edit starts the 250 ms again: keys typed at 0, 100 and 200 ms give one search at 450
    // ms.
    m_searchTimer->setInterval(250);
    connect(m_searchTimer, &QTimer::timeout, this, &DBGrid::applySearch);
    connect(m_searchEdit, &QLineEdit::textChanged, m_searchTimer, qOverload<>(&QTimer::start));

    m_view = new QTableView(this);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setAlternatingRowColors(true);
    m_view->setSortingEnabled(false); // title clicks are ours, see sortByColumn()
    m_view->setWordWrap(false);
    QFont gridFont = m_view->font();
    gridFont.setFamily(QStringLiteral("B Lotus"));
    m_view->setFont(gridFont);
    // Both callbacks read the grid's members at paint time, so columns or a row style set later
    // need no new delegate.
    m_view->setItemDelegate(new GridDelegate([this](int c) { return columnInfo(c); },
                                             [this](int row, QStyleOptionViewItem *cell) {
                                                 if (m_rowStyle)
                                                     m_rowStyle(row, cell);
                                             },
                                             this));
    m_view->setVerticalHeader(new RowNumberHeader(m_view));
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Measured after setFont(), because the row height follows the grid's font: a font 20 high
    // gives rows of 26.
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    m_view->setHorizontalHeader(new BandHeader(
        [this](int c) {
            const GridColumn *info = columnInfo(c);
            return info ? info->band : QString();
        },
        m_view));
    QHeaderView *header = m_view->horizontalHeader();
    // A header made by hand starts unclickable in Qt, and sectionClicked would not be emitted
    // without this.
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    // This stops the user's dragging; applyColumns() can still move sections from code.
    header->setSectionsMovable(false);
    connect(header, &QHeaderView::sectionClicked, this, &DBGrid::sortByColumn);
    connect(m_view, &QAbstractItemView::activated, this,
            [this](const QModelIndex &index) { Q_EMIT rowActivated(index.row()); });

    m_footer = new GridFooter(m_view, this);
    QFont footerFont = gridFont;
    footerFont.setBold(true);
    m_footer->setFont(footerFont);
    // updateFooter() shows it once a declared column of the model has a footer.
    m_footer->hide();

    m_countLabel = new QLabel(this);
    m_countLabel->setObjectName(QStringLiteral("RowCountLabel"));
    m_countLabel->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_countLabel->setContentsMargins(4, 0, 4, 2);
    m_countLabel->hide();

    layout->addWidget(m_searchBar);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_countLabel);
}

DBGrid::~DBGrid()
{
    // The child widgets go while the grid's members still exist: hiding a visible grid on its way
    // out lets the header ask for its column bands, which reads the grid's columns.
    qDeleteAll(findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
}

void DBGrid::setModel(QAbstractItemModel *model)
{
    // The grid's own slots are cut from the previous model, which may live on elsewhere and would
    // otherwise keep driving this grid.
    if (m_model)
        disconnect(m_model.data(), nullptr, this, nullptr);
    // The old proxy is kept aside until the view has taken the new model, since the view still
    // shows it up to then.
    GridFilterProxy *oldProxy = m_ownProxy;
    m_ownProxy = nullptr;
    // A null model gives a null source here, and no proxy is made for it.
    m_source = dynamic_cast<GridSource *>(model);
    m_model = model;
    if (model && !m_source) {
        m_ownProxy = new GridFilterProxy(this);
        m_ownProxy->setSourceModel(model);
        m_source = m_ownProxy;
        m_model = m_ownProxy;
    }
    // The cached names belong to the previous model and have to go before the view asks for bands
    // of the new one.
    forgetFields();
    m_view->setModel(m_model.data());
    delete oldProxy;
    m_sortColumn = -1;
    m_sortOrder = Qt::AscendingOrder;
    // With no fields on record, modelChanged() below lays the columns out in full for any model
    // that has some.
    m_appliedFields.clear();
    if (!m_model)
        return;
    const auto changed = [this] { modelChanged(); };
    QAbstractItemModel *shown = m_model.data();
    // The view hears of a change before the grid: the names are read afresh until the grid has.
    const auto changing = [this] { forgetFields(true); };
    const auto reshaped = [this] {
        forgetFields();
        modelChanged();
    };
    const auto columnsChanged = [this] { forgetFields(); };
    // Each "about to" signal is paired with its finishing signal: the first turns the name cache
    // off, the second lets it fill again. A pair left incomplete would have the names read from
    // the model on every look-up.
    connect(shown, &QAbstractItemModel::modelAboutToBeReset, this, changing);
    connect(shown, &QAbstractItemModel::modelReset, this, reshaped);
    connect(shown, &QAbstractItemModel::layoutAboutToBeChanged, this, changing);
    connect(shown, &QAbstractItemModel::layoutChanged, this, reshaped);
    connect(shown, &QAbstractItemModel::columnsAboutToBeInserted, this, changing);
    connect(shown, &QAbstractItemModel::columnsInserted, this, columnsChanged);
    connect(shown, &QAbstractItemModel::columnsAboutToBeRemoved, this, changing);
    connect(shown, &QAbstractItemModel::columnsRemoved, this, columnsChanged);
    connect(shown, &QAbstractItemModel::columnsAboutToBeMoved, this, changing);
    connect(shown, &QAbstractItemModel::columnsMoved, this, columnsChanged);
    // A caption set keeps the names; a model whose names are its captions changes them.
    connect(shown, &QAbstractItemModel::headerDataChanged, this, [this](Qt::Orientation o, int first, int last) {
        // Names that were not read yet need no check, as the next look-up reads them anyway.
        if (o != Qt::Horizontal || !m_fieldsRead)
            return;
        for (int c = first; c <= last; ++c)
            if (m_model->headerData(c, Qt::Horizontal, FieldNameRole).toString() != m_fields.name(c)) {
                forgetFields();
                return;
            }
    });
    // Rows inserted above those shown (a list opened at its end, counted) leave the same rows in sight.
    connect(shown, &QAbstractItemModel::rowsAboutToBeInserted, this, [this](const QModelIndex &, int first) {
        const int top = m_view->rowAt(0);
        // Rows that go in below the top row do not move it, so -1 tells the next slot to leave the
        // scrolling alone.
        m_topBeforeInsert = top >= 0 && first <= top ? top : -1;
    });
    connect(shown, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        if (const int top = std::exchange(m_topBeforeInsert, -1); top >= 0) {
            m_view->doItemsLayout(); // the scroll bar's range takes the new rows first
            // With row 10 on top and rows 0 to 4 inserted, the old top row is now 10 + 4 - 0 + 1 =
            // 15.
            m_view->scrollTo(m_model->index(top + last - first + 1, 0), QAbstractItemView::PositionAtTop);
        }
    });
    // Connected after the scrolling slot and so run after it: modelChanged() finds the view
    // already back at its rows.
    connect(shown, &QAbstractItemModel::rowsInserted, this, changed);
    connect(shown, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(shown, &QAbstractItemModel::dataChanged, this, changed);
    if (auto *sql = qobject_cast<SqlListModel *>(shown)) {
        // The end of a search hides the sign unless a failure is on show, whose message has to
        // stay readable.
        connect(sql, &SqlListModel::searchingChanged, this, [this](bool searching) {
            if (searching)
                showSearchState(searchingText(), false);
            else if (!m_searchFailed)
                showSearchState(QString(), false);
            if (!searching) // the sums came with the count
                updateFooter();
        });
        // The kept row, found elsewhere after a reload, is shown where it stood on the screen.
        connect(sql, &SqlListModel::keptRowFound, this, [this](int row) {
            // If another row is current by the time the kept one is found, the view stays where it
            // is.
            if (row == currentRow())
                showRow(row, m_keptVisibleRow);
        });
        connect(sql, &SqlListModel::searchFailed, this, [this](const QString &message) {
            // The order is read back from the model first, so the indicator does not keep showing
            // one the model has not taken.
            syncSortFromModel();
            restoreSortIndicator();
            showSearchState(message, true);
        });
    }
    // Comes before modelChanged(), whose footer asks the source for the sums declared here.
    declareColumns();
    showSearchState(QString(), false);
    // The view makes a new selection model with each setModel(), so this is connected anew each
    // time, and before modelChanged() so that its choice of the first row is announced.
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) { Q_EMIT currentRowChanged(current.isValid() ? current.row() : -1); });
    modelChanged();
}

QAbstractItemModel *DBGrid::model() const
{
    return m_model.data();
}

void DBGrid::setColumns(const QList<GridColumn> &columns)
{
    // The same columns again over the same fields (a list run anew) were laid out with its reset.
    if (columns == m_columns && m_model && !m_appliedFields.isEmpty() && m_appliedFields == modelFields())
        return;
    m_columns = columns;
    // Clearing the record forces a full layout even when the model's fields are the same as
    // before.
    m_appliedFields.clear();
    declareColumns();
    if (m_model)
        modelChanged();
}

// Names are read when first needed and then served from the cache. Between an "about to" signal
// and its finishing one the cache is not used, so each call reads the model again.
const QStringList &DBGrid::modelFields() const
{
    if (m_fieldsRead && !m_fieldsChanging && m_model)
        return m_fields.names();
    QStringList names;
    const int columns = m_model ? m_model->columnCount() : 0;
    for (int c = 0; c < columns; ++c)
        names.append(m_model->headerData(c, Qt::Horizontal, FieldNameRole).toString());
    m_fields.assign(names);
    // Names read in the middle of a change are not marked as kept, since they may be out of date a
    // moment later.
    m_fieldsRead = !m_fieldsChanging;
    return m_fields.names();
}

void DBGrid::forgetFields(bool changing)
{
    m_fieldsRead = false;
    m_fieldsChanging = changing;
}

int DBGrid::columnOf(const QString &field) const
{
    // Called for its effect on m_fields, which it fills if needed; a field that is not there gives
    // -1.
    modelFields();
    return m_fields.indexOf(field);
}

QString DBGrid::fieldOf(int column) const
{
    return modelFields().value(column);
}

// Gives model column numbers in the order they stand in the header, not in the model's order. The
// first one serves as the column for the current cell, and the whole list limits a search to what
// the user sees.
QList<int> DBGrid::visibleColumns() const
{
    QList<int> shown;
    const QHeaderView *header = m_view->horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int logical = header->logicalIndex(visual);
        if (!header->isSectionHidden(logical))
            shown.append(logical);
    }
    return shown;
}

void DBGrid::sortByColumn(int column)
{
    const GridColumn *info = columnInfo(column);
    // A column without a declaration is left to the source's judgement; a declared one needs both
    // to agree.
    if (!m_source || (info && !info->sortable) || !m_source->canSortColumn(column)) {
        // Qt's header moves its sort sign on the click itself, so a refused sort has to put it
        // back.
        restoreSortIndicator();
        if (const WarningHandler &handler = warningHandler())
            handler(this, unsortableText());
        else
            QMessageBox::warning(this, QString(), unsortableText());
        return;
    }
    const Qt::SortOrder first = m_descendingFirst ? Qt::DescendingOrder : Qt::AscendingOrder;
    const Qt::SortOrder second = m_descendingFirst ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Clicking a column not sorted by starts with the first order, and clicking again alternates:
    // ascending, descending, ascending, or the reverse with m_descendingFirst.
    sort(column, m_sortColumn == column && m_sortOrder == first ? second : first);
}

void DBGrid::sort(int column, Qt::SortOrder order)
{
    if (!m_model)
        return;
    // Set before the model sorts, because its layoutChanged signal can reach
    // restoreSortIndicator() while sort() is still running.
    m_sortColumn = column;
    m_sortOrder = order;
    m_model->sort(column, order);
    restoreSortIndicator();
}

QString DBGrid::unsortableText()
{
    return QStringLiteral("!!!امكان مرتب سازي بر اساس اين فيلد وجود ندارد");
}

void DBGrid::setWarningHandler(const WarningHandler &handler)
{
    warningHandler() = handler;
}

void DBGrid::setSearchPanelVisible(bool visible)
{
    m_searchBar->setVisible(visible);
}

bool DBGrid::isSearchPanelVisible() const
{
    // isHidden() tells the panel's own setting; isVisible() would also be false while the grid
    // itself is not on screen.
    return !m_searchBar->isHidden();
}

void DBGrid::setSearchText(const QString &text)
{
    m_searchEdit->setText(text);
    // Changing the text starts the timer, and this direct call stops it again and searches at
    // once.
    applySearch();
}

QString DBGrid::searchText() const
{
    return m_searchEdit->text();
}

void DBGrid::setRowCountVisible(bool visible)
{
    m_countLabel->setVisible(visible);
}

void DBGrid::setRowCountPrefix(const QString &prefix)
{
    m_countPrefix = prefix;
    m_countLabel->setText(rowCountText());
}

QString DBGrid::rowCountText() const
{
    return m_countPrefix + QString::number(rowCount());
}

int DBGrid::rowCount() const
{
    return m_model ? m_model->rowCount() : 0;
}

void DBGrid::setRowNumbersVisible(bool visible)
{
    m_view->verticalHeader()->setVisible(visible);
}

void DBGrid::setMultiSelect(bool multi)
{
    m_view->setSelectionMode(multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

QList<int> DBGrid::selectedRows() const
{
    QList<int> rows;
    if (!m_view->selectionModel())
        return rows;
    for (const QModelIndex &index : m_view->selectionModel()->selectedRows())
        rows.append(index.row());
    // The selection model promises no row order, so the rows are sorted for the caller.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int DBGrid::currentRow() const
{
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void DBGrid::setCurrentRow(int row)
{
    if (!m_model || row < 0 || row >= m_model->rowCount())
        return;
    // The current cell goes into a visible column, because a table view does not scroll to a
    // hidden one.
    const QList<int> shown = visibleColumns();
    const QModelIndex index = m_model->index(row, shown.isEmpty() ? 0 : shown.first());
    m_view->setCurrentIndex(index);
    m_view->scrollTo(index);
}

QVariant DBGrid::value(int row, const QString &field) const
{
    const int column = columnOf(field);
    if (column < 0 || row < 0 || row >= rowCount())
        return {};
    // The edit role gives the value itself rather than its display text; an unknown field or a row
    // out of range gave an invalid variant above.
    return m_model->data(m_model->index(row, column), Qt::EditRole);
}

QVariant DBGrid::currentValue(const QString &field) const
{
    return value(currentRow(), field);
}

GridPosition DBGrid::position() const
{
    GridPosition p;
    p.row = currentRow();
    if (p.row < 0)
        return p;
    const int top = m_view->rowAt(0);
    // Current row 25 with row 20 on top gives 5; a current row scrolled off above the top counts
    // as 0.
    p.visibleRow = top >= 0 ? qMax(0, p.row - top) : 0;
    if (!m_keyField.isEmpty())
        p.key = value(p.row, m_keyField);
    return p;
}

void DBGrid::restorePosition(const GridPosition &position)
{
    const int count = rowCount();
    if (count == 0 || !m_source)
        return;
    // The key is tried first, as the row may have moved. Without a key, or when it is not found,
    // the old row number serves, held to the last row: 12 in a list now 10 long becomes 9.
    int row = -1;
    if (!m_keyField.isEmpty() && position.key.isValid())
        row = m_source->rowOfValue(columnOf(m_keyField), position.key, position.row);
    if (row < 0 && position.row >= 0)
        row = qMin(position.row, count - 1);
    showRow(row, position.visibleRow);
}

// Puts the row where it stood on the screen: row 25 with visibleRow 5 brings row 20 to the top,
// and row 3 with 5 brings row 0.
void DBGrid::showRow(int row, int visibleRow)
{
    if (row < 0)
        return;
    const QList<int> shown = visibleColumns();
    const int column = shown.isEmpty() ? 0 : shown.first();
    m_view->scrollTo(m_model->index(qMax(0, row - visibleRow), column), QAbstractItemView::PositionAtTop);
    m_view->setCurrentIndex(m_model->index(row, column));
    // The view may be shorter than when the position was taken, so the row itself is brought into
    // sight last.
    m_view->scrollTo(m_model->index(row, column), QAbstractItemView::EnsureVisible);
}

void DBGrid::reload()
{
    if (!m_source)
        return;
    // Taken before anything is read again, since a model reset clears the view's current index.
    const GridPosition kept = position();
    // A large list shows the rows around the kept one at once and finds its place in the background.
    auto *list = qobject_cast<SqlListModel *>(m_model.data());
    // A false answer leads to the plain way below: read again, then look for the key.
    if (list && list->reloadKeeping(columnOf(m_keyField), kept.key, kept.row)) {
        // Kept for keptRowFound, which can come after this method has returned and the local
        // position is gone.
        m_keptVisibleRow = kept.visibleRow;
        showRow(qMin(kept.row, rowCount() - 1), kept.visibleRow);
        return;
    }
    m_source->reload();
    restorePosition(kept);
}

QString DBGrid::footerText(int column) const
{
    return m_footer->text(column);
}

// Starts with an empty cell for each model column and fills those whose declaration asks for a
// footer. It runs on every model change and again when a search ends.
void DBGrid::updateFooter()
{
    if (!m_model)
        return;
    const int columns = m_model->columnCount();
    QStringList texts;
    QList<Qt::Alignment> alignments;
    for (int c = 0; c < columns; ++c) {
        texts.append(QString());
        alignments.append(Qt::AlignLeading | Qt::AlignVCenter);
    }
    bool any = false;
    for (const GridColumn &info : m_columns) {
        const int c = columnOf(info.field);
        if (c < 0 || info.footer == FooterKind::None)
            continue;
        any = true;
        alignments[c] = info.alignment;
        switch (info.footer) {
        case FooterKind::Sum:
            texts[c] = formatGridValue(m_source->columnSum(c), info.format);
            break;
        case FooterKind::Count:
            texts[c] = QString::number(rowCount());
            break;
        case FooterKind::Text:
            texts[c] = info.footerText;
            break;
        case FooterKind::None:
            break;
        }
    }
    m_footer->setCells(texts, alignments);
    m_footer->setVisible(any);
}

void DBGrid::declareColumns()
{
    // A list read in SQL adds up its footer's sums with its count, off the UI thread with it, and
    // sorts its codes of digits as stored.
    auto *sql = qobject_cast<SqlListModel *>(m_model.data());
    if (!sql)
        return;
    QStringList summed, plain;
    for (const GridColumn &info : m_columns) {
        if (info.footer == FooterKind::Sum)
            summed.append(info.field);
        if (info.plainOrder)
            plain.append(info.field);
    }
    sql->setSummedFields(summed);
    sql->setPlainOrderFields(plain);
}

// Returns the first declaration of the column's field, or null when the column has none. The
// pointer leads into m_columns, so it must not be kept past the next setColumns().
const GridColumn *DBGrid::columnInfo(int column) const
{
    const QString field = fieldOf(column);
    for (const GridColumn &info : m_columns)
        if (info.field.compare(field, Qt::CaseInsensitive) == 0)
            return &info;
    return nullptr;
}

void DBGrid::applyColumns()
{
    QHeaderView *header = m_view->horizontalHeader();
    m_appliedFields.clear();
    for (int c = 0; c < m_model->columnCount(); ++c) {
        m_appliedFields.append(fieldOf(c));
        // With columns declared, all are hidden first and the loop below shows the visible ones,
        // so undeclared fields stay out of sight; with none declared, everything is shown.
        header->setSectionHidden(c, !m_columns.isEmpty());
    }
    int visual = 0;
    for (const GridColumn &info : m_columns) {
        const int c = columnOf(info.field);
        if (c < 0)
            continue;
        if (!info.caption.isEmpty())
            m_model->setHeaderData(c, Qt::Horizontal, info.caption);
        header->setSectionHidden(c, !info.visible);
        if (info.width > 0)
            header->resizeSection(c, info.width);
        // Declared columns go to the front one by one: for a model A, B, C and declarations C, A
        // the order becomes C, A, B. The current visual index is asked each time because earlier
        // moves shift it.
        header->moveSection(header->visualIndex(c), visual++);
    }
    applyMinimumRows(); // the header's height is known once it has its columns
}

void DBGrid::setMinimumRows(int rows)
{
    m_minimumRows = rows;
    QSizePolicy policy = m_view->sizePolicy();
    // The view's own size hint then no longer counts in the layout, and the minimum height sets
    // the lower limit.
    policy.setVerticalPolicy(QSizePolicy::Ignored);
    m_view->setSizePolicy(policy);
    applyMinimumRows();
}

void DBGrid::applyMinimumRows()
{
    // A header of 30, a frame of 1 and 5 rows of 26 give 30 + 2 + 130 = 162.
    if (m_minimumRows > 0)
        m_view->setMinimumHeight(m_view->horizontalHeader()->sizeHint().height() + 2 * m_view->frameWidth() +
                                 m_minimumRows * m_view->verticalHeader()->defaultSectionSize());
}

void DBGrid::applySearch()
{
    // A call made directly also settles the wait, so the same text is not searched a second time.
    m_searchTimer->stop();
    // A longer term is refused as typed: cut, it would list rows that do not hold it.
    if (m_searchEdit->text().trimmed().size() > kGridSearchMaxLength) {
        showSearchState(gridSearchTooLongText(), true);
        return;
    }
    // A term that folds to the one the source already has, such as one with a space added at the
    // end, is not run again. After a failure or a refused term it is run in any case, which gives
    // the list a chance to replace the message.
    if (m_source && (m_searchFailed || m_source->searchText() != db::foldText(m_searchEdit->text().trimmed())))
        m_source->setSearch(m_searchEdit->text(), visibleColumns());
}

void DBGrid::showSearchState(const QString &text, bool failed)
{
    // Hiding keeps the text and its colour, so showing the same sign again lays out nothing new.
    if (failed != m_searchFailed)
        m_searchState->setStyleSheet(failed ? QStringLiteral("color: #b00000;") : QString());
    m_searchFailed = failed;
    if (!text.isEmpty() && m_searchState->text() != text)
        m_searchState->setText(text);
    m_searchState->setToolTip(failed ? text : QString());
    m_searchState->setVisible(!text.isEmpty());
}

QString DBGrid::searchStateText() const
{
    // The label keeps its last text while hidden, so the text alone does not tell whether a state
    // is showing.
    return m_searchState->isHidden() ? QString() : m_searchState->text();
}

// Brings the grid into line with its model after a reset, a sort, or changed rows or data. The
// columns come first, because the sort sign and the footer depend on how they are laid out.
void DBGrid::modelChanged()
{
    if (m_searchFailed) // the list was read again
        showSearchState(QString(), false);
    // The same fields get their captions checked and no more, so column widths are not set back to
    // the declared ones.
    if (modelFields() != m_appliedFields)
        applyColumns();
    else
        applyCaptions();
    syncSortFromModel();
    restoreSortIndicator();
    m_countLabel->setText(rowCountText());
    updateFooter();
    Q_EMIT rowCountChanged(m_model->rowCount());
    // A reset leaves no current cell, so the first row becomes current; reload() afterwards moves
    // on to the kept row.
    if (!m_view->currentIndex().isValid() && m_model->rowCount() > 0)
        setCurrentRow(0);
}

void DBGrid::applyCaptions()
{
    // A model that re-reads its query forgets header texts; the grid's captions stay.
    for (const GridColumn &info : m_columns) {
        const int c = columnOf(info.field);
        // Only a caption that differs is set, which avoids announcing a header change for nothing.
        if (c >= 0 && !info.caption.isEmpty() &&
            m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() != info.caption)
            m_model->setHeaderData(c, Qt::Horizontal, info.caption);
    }
}

void DBGrid::syncSortFromModel()
{
    // The indicator shows the order the rows are really in: a new query starts unsorted.
    if (auto *sql = qobject_cast<SqlListModel *>(m_model.data())) {
        // Other models have no such report here, and for them the order last asked of sort()
        // stands.
        m_sortColumn = sql->sortColumn();
        m_sortOrder = sql->sortOrder();
    }
}

void DBGrid::restoreSortIndicator()
{
    QHeaderView *header = m_view->horizontalHeader();
    header->setSortIndicatorShown(m_sortColumn >= 0);
    // Moving the sign does not sort anything, because the view's own sorting is switched off in
    // the constructor.
    header->setSortIndicator(m_sortColumn, m_sortOrder);
}
