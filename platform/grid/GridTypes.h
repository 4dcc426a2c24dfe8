#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <Qt>

#include <functional>

// Extra roles the grid's models answer in headerData().
enum GridRole : int {
    FieldNameRole = Qt::UserRole + 700, // the column's field name (never a caption)
};

enum class FooterKind { None, Sum, Count, Text };

// How one column of a grid is shown. `field` names a column of the model
// (matched without regard to case, as PostgreSQL folds unquoted names).
struct GridColumn
{
    GridColumn() = default;
    GridColumn(const QString &fieldName, const QString &title = {}, int pixels = -1)
        : field(fieldName), caption(title), width(pixels)
    {
    }

    QString field;
    QString caption; // empty: the model's own caption
    int width = -1;  // pixels; -1 keeps the view's default
    bool visible = true;
    bool sortable = true;
    QString format; // "#,##0", "#,##0.00" or empty
    Qt::Alignment alignment = Qt::AlignLeading | Qt::AlignVCenter;
    FooterKind footer = FooterKind::None;
    QString footerText;       // for FooterKind::Text
    QString band;             // a title over this and the neighbouring columns of the same band
    bool negativeRed = false; // a number below zero drawn in red (its sign, format and alignment kept)
    // A code of digits (national code, telephone), stored in Latin digits: sorted as stored, where
    // Persian order would give the same sequence, so the column's plain index serves a sorted page.
    bool plainOrder = false;

    bool operator==(const GridColumn &) const = default;
};

// `columns` with those named in `fields` marked as codes of digits (GridColumn::plainOrder).
QList<GridColumn> plainOrdered(QList<GridColumn> columns, const QStringList &fields);

// What the grid needs from the model it drives directly. Models that do
// not implement it are wrapped by the grid in a GridFilterProxy.
class GridSource
{
public:
    virtual ~GridSource() = default;

    // Shows only rows where one of `columns` contains `text` (folded with
    // db::foldText); an empty text shows every row. A text longer than kGridSearchMaxLength is
    // refused: the rows and the search stay as they were.
    virtual void setSearch(const QString &text, const QList<int> &columns) = 0;
    virtual QString searchText() const = 0;
    // Sum of a column over every row of the current filter, fetched or not.
    virtual QVariant columnSum(int column) const = 0;
    virtual bool canSortColumn(int column) const = 0;
    // Row of the first row whose `column` equals `key` in the current order
    // and filter, or -1. `near`, the row it was on before, helps find it fast.
    virtual int rowOfValue(int column, const QVariant &key, int near = -1) const = 0;
    // Calls `visit` for every row of the current order and filter with the
    // values of all columns; stops early when it returns false. With `only`, just those
    // columns need be read (the others may come empty), which spares a costly query's rest.
    virtual void visitRows(const std::function<bool(int row, const QVariantList &values)> &visit,
                           const QList<int> &only = {}) const = 0;
    // Reads the data again (same query, filter and order).
    virtual void reload() = 0;
};

// Lower-case text with the forms read alike folded to one (db::foldText).
QString gridFoldText(const QString &text);

// The longest search term a grid takes (both engines accept its LIKE pattern). A longer one is
// refused, never cut: cut, it would list rows that do not hold it.
constexpr int kGridSearchMaxLength = 500;
// What a refused longer term tells: "متن جستجو بیش از 500 نویسه است و جستجو نشد."
const QString &gridSearchTooLongText();

// Formats a number by an Excel-like pattern (see formatNumber); values that
// are not numbers come back as their text.
QString formatGridValue(const QVariant &value, const QString &format);

bool isNumericVariant(const QVariant &value);

// A footer's sum, added up as SQL's SUM does: empty values are left out and none at all is no
// sum; whole numbers add up whole, a fraction makes the sum a double.
class ColumnTotal
{
public:
    // Text that reads as a number counts as that number. False when `value` was not empty and
    // not of a number type (text included), or a whole sum overflowed.
    bool add(const QVariant &value);
    QVariant sum() const;

private:
    qlonglong m_whole = 0;
    double m_real = 0;
    bool m_fractional = false;
    bool m_any = false;
};
// A number, or text that reads as one; false leaves `number` as it was.
bool readNumber(const QVariant &value, double *number);
