#pragma once

#include "platform/grid/GridTypes.h"

#include <QHash>
#include <QList>
#include <QSortFilterProxyModel>

// Sorting and filtering of a small list held in memory, with named filter
// setters. Captions set on it stay on the proxy; the source keeps its own.
class GridFilterProxy : public QSortFilterProxyModel, public GridSource
{
    Q_OBJECT
public:
    explicit GridFilterProxy(QObject *parent = nullptr);

    // Keeps only rows whose `column` equals `value`; an invalid value drops
    // the condition on that column.
    void setColumnFilter(int column, const QVariant &value);
    void clearColumnFilters();

    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;

    void setSourceModel(QAbstractItemModel *source) override;
    void setSearch(const QString &text, const QList<int> &columns) override;
    QString searchText() const override { return m_search; }
    QVariant columnSum(int column) const override;
    bool canSortColumn(int column) const override;
    int rowOfValue(int column, const QVariant &key, int near = -1) const override;
    void visitRows(const std::function<bool(int, const QVariantList &)> &visit,
                   const QList<int> &only = {}) const override;
    // Reloads a source that can (MemoryTableModel), else filters again.
    void reload() override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    void refilter();
    // Places every source row's value of `column` in the column's order once, so a sort compares
    // two numbers instead of collating two texts each time; false when the column mixes kinds
    // of value that only the general comparison orders.
    bool rankRows(int column) const;
    void forgetRanks() const { m_rankColumn = -1; }
    // Drops what was worked out from the source's values.
    void forgetSource()
    {
        forgetRanks();
        m_unrankable = -1;
        m_folded.clear();
    }
    // A source row's shown text of `column`, folded as searches compare it.
    QString folded(int sourceRow, int column, const QModelIndex &sourceParent) const;

    QString m_search;
    QList<int> m_searchColumns;
    QHash<int, QVariant> m_columnFilters;
    QHash<int, QString> m_captions;
    QList<QMetaObject::Connection> m_sourceWatch;
    mutable QList<int> m_rank; // by source row, for m_rankColumn while the source is unchanged
    mutable int m_rankColumn = -1;
    mutable int m_unrankable = -1;            // the column last found mixed
    mutable QHash<int, QStringList> m_folded; // by column, by source row, while the source is unchanged
};
