/*
 * Runs a screen's write inside one transaction and turns what happens into a SaveOutcome instead
 * of letting the exception travel on. saveNewRow and saveRowChange each wrap their row write and
 * audit write into one callback for saveInTransaction, which commits last. The overloads without a
 * database call the same functions on the shared connection and pass the result through shown().
 */
#include "foundation/core/data/RecordSave.h"

#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace foundation {

SaveOutcome failedSave(const std::exception &error, const QObject *form, const QString &primaryText)
{
    const TLib::RecordedError recorded = TLib::recordError(error, form, primaryText);
    // ok() tests for an empty errorText, so an empty sentence here would make a failed save look
    // stored.
    return {0, recorded.sentence.isEmpty() ? TLib::saveImpossibleText() : recorded.sentence, recorded.detail};
}

SaveOutcome saveInTransaction(db::Database &database, const QObject *form, const QString &primaryText,
                              const std::function<qint64(db::Database &)> &work)
{
    SaveOutcome out;
    try {
        // tx lives inside the try block, so it is destroyed, and the work rolled back, before the
        // handler logs the failure.
        db::Transaction tx(database);
        out.key = work(database);
        tx.commit();
    } catch (const std::exception &e) {
        // Replaces the whole outcome: when work() returned a key and the commit then failed, the
        // key goes back to 0.
        out = failedSave(e, form, primaryText);
    }
    return out;
}

SaveOutcome saveNewRow(db::Database &database, const QString &keyField, const QString &table, const QObject *form,
                       const QString &primaryText, const std::function<void(db::Database &, qint64 key)> &insert,
                       const std::function<LogData::LogEntry(qint64 key)> &audit)
{
    return saveInTransaction(database, form, primaryText, [&](db::Database &conn) {
        // A collision makes insert run again with another key, so it should change nothing outside
        // conn that a repeat would double. The audit entry is built afterwards, from the key that
        // was kept.
        const qint64 key = db::insertWithNewKey(conn, keyField, table, [&](qint64 k) { insert(conn, k); });
        LogData::write(conn, audit(key));
        return key;
    });
}

SaveOutcome saveRowChange(db::Database &database, qint64 key, const QObject *form, const QString &primaryText,
                          const std::function<void(db::Database &)> &write, const LogData::LogEntry &audit)
{
    return saveInTransaction(database, form, primaryText, [&](db::Database &conn) {
        write(conn);
        LogData::write(conn, audit);
        return key;
    });
}

namespace {

// The older screens' way: the failure also shown in the error box at once.
SaveOutcome shown(const SaveOutcome &out)
{
    if (!out.ok())
        TLib::showError({out.errorText, out.detail});
    return out;
}

} // namespace

SaveOutcome saveInTransaction(const QObject *form, const QString &primaryText,
                              const std::function<qint64(db::Database &)> &work)
{
    return shown(saveInTransaction(SQLConn(), form, primaryText, work));
}

SaveOutcome saveNewRow(const QString &keyField, const QString &table, const QObject *form, const QString &primaryText,
                       const std::function<void(db::Database &, qint64 key)> &insert,
                       const std::function<LogData::LogEntry(qint64 key)> &audit)
{
    return shown(saveNewRow(SQLConn(), keyField, table, form, primaryText, insert, audit));
}

SaveOutcome saveRowChange(qint64 key, const QObject *form, const QString &primaryText,
                          const std::function<void(db::Database &)> &write, const LogData::LogEntry &audit)
{
    return shown(saveRowChange(SQLConn(), key, form, primaryText, write, audit));
}

QString rowGoneText()
{
    return QStringLiteral("این ردیف در این میان از پایگاه داده حذف شده است؛ تغییرات ذخیره نشد.");
}

QString alreadyDeletedText()
{
    return QStringLiteral("این ردیف در این میان از پایگاه داده حذف شده بود؛ چیزی حذف نشد.");
}

void updateShownRow(db::Database &database, const QString &sql, const QVariantList &binds)
{
    // A match whose values stay the same must still count as a row here. The exception has to
    // leave the caller's work() for the transaction to roll back.
    if (database.exec(sql, binds).numRowsAffected() == 0)
        throw TLib::SaveRefusal(rowGoneText(), sql);
}

} // namespace foundation
