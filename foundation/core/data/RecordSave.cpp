#include "foundation/core/data/RecordSave.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

SaveOutcome saveInTransaction(const QObject *form, const QString &primaryText,
                              const std::function<qint64(db::Database &)> &work)
{
    SaveOutcome out;
    try {
        db::Database &conn = SQLConn();
        db::Transaction tx(conn);
        out.key = work(conn);
        tx.commit();
    } catch (const std::exception &e) {
        out.errorText = TLib::ErrorRecorder(e, form, primaryText);
        if (out.errorText.isEmpty())
            out.errorText = TLib::saveImpossibleText();
    }
    return out;
}

SaveOutcome saveNewRow(const QString &keyField, const QString &table, const QObject *form, const QString &primaryText,
                       const std::function<void(db::Database &, qint64 key)> &insert,
                       const std::function<LogData::LogEntry(qint64 key)> &audit)
{
    return saveInTransaction(form, primaryText, [&](db::Database &conn) {
        const qint64 key = db::insertWithNewKey(conn, keyField, table, [&](qint64 k) { insert(conn, k); });
        LogData::write(conn, audit(key));
        return key;
    });
}

SaveOutcome saveRowChange(qint64 key, const QObject *form, const QString &primaryText,
                          const std::function<void(db::Database &)> &write, const LogData::LogEntry &audit)
{
    return saveInTransaction(form, primaryText, [&](db::Database &conn) {
        write(conn);
        LogData::write(conn, audit);
        return key;
    });
}

QString rowGoneText()
{
    return QStringLiteral("این ردیف در این میان از پایگاه داده حذف شده است؛ تغییرات ذخیره نشد.");
}

void updateShownRow(db::Database &database, const QString &sql, const QVariantList &binds)
{
    if (database.exec(sql, binds).numRowsAffected() == 0)
        throw db::DbError(db::ErrorKind::Other, QString(), rowGoneText(), sql);
}
