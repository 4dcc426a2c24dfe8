#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSqlError>
#include <QStringList>
#include <QVariantMap>

// A small list held in memory: named fields and rows of values. It can be
// filled by hand or from one SELECT (kept, so reload() reads it again).
// Show it through a GridFilterProxy for sorting and filtering.
class MemoryTableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit MemoryTableModel(QObject *parent = nullptr);

    void setTable(const QStringList &fields, const QList<QVariantList> &rows);
    // Runs `sql` with `params` bound on the named connection and holds every
    // row. On failure the list is emptied and false returned.
    bool loadQuery(const QString &connectionName, const QString &sql, const QVariantMap &params = {});
    // Runs the last loadQuery() again; false when there is none or it fails.
    bool reload();
    QSqlError lastError() const { return m_lastError; }

    void appendRow(const QVariantList &values);
    void setValue(int row, int column, const QVariant &value);
    QVariant value(int row, const QString &field) const;
    QStringList fields() const { return m_fields; }
    int fieldIndex(const QString &name) const; // without regard to case; -1 when absent

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setHeaderData(int section, Qt::Orientation orientation, const QVariant &value,
                       int role = Qt::EditRole) override;
    bool removeRows(int row, int count, const QModelIndex &parent = {}) override;

private:
    QStringList m_fields;
    QList<QVariantList> m_rows;
    QHash<int, QString> m_captions;
    QString m_connection;
    QString m_sql;
    QVariantMap m_params;
    QSqlError m_lastError;
};
