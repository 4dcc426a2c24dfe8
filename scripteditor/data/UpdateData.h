#pragma once
// The only place with SQL of the editor: the file "DB.sqlite" and its table "Update".
// Every call returns false on failure and leaves the reason (mostly the driver's message) in
// lastError().

#include "scripteditor/data/FoundationNamespaces.h"
#include "scripteditor/data/UpdateRow.h"

#include <QList>
#include <QString>

namespace rostavel {

class UpdateData
{
public:
    // Opens (creating when missing) the database file and the table.
    explicit UpdateData(const QString &databaseFile);
    ~UpdateData();
    UpdateData(const UpdateData &) = delete;
    UpdateData &operator=(const UpdateData &) = delete;

    bool isOpen() const { return m_open; }
    QString lastError() const { return m_error; }
    // True when the last failure was a second row with the same id.
    bool lastWasDuplicate() const { return m_duplicate; }

    // Every row, newest (greatest id) first.
    bool readAll(QList<UpdateRow> &rows);
    // Whole part of the greatest value of the column, 0 for no row. Names come from code only.
    // Throws std::runtime_error when the query fails or the value is not a number.
    qint64 maxValue(const QString &table, const QString &column);
    bool insert(const UpdateRow &row);
    // Writes every field of the row that had the key oldId (the key itself may change); fails when
    // that row is gone.
    bool update(qint64 oldId, const UpdateRow &row);
    bool remove(qint64 id);

private:
    bool exec(const QString &sql, const QVariantList &values, int *rowsAffected = nullptr);

    QString m_connection;
    bool m_open = false;
    bool m_duplicate = false;
    QString m_error;
};

} // namespace rostavel
