#include "platform/db/Transaction.h"
#include "platform/db/Database.h"
#include "platform/db/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace db {

namespace {

// A hook's failure must not turn a finished commit or rollback into an error of the caller.
void runQuietly(const std::function<void()> &f)
{
    if (!f)
        return;
    try {
        f();
    } catch (...) {
    }
}

} // namespace

Transaction::Transaction(Database &database) : m_db(database)
{
    const int level = m_db.m_txDepth + 1;
    m_level = level;
    if (level == 1)
        m_db.defer(m_db.dialect().beginWrite());
    else
        m_db.defer(QStringLiteral("SAVEPOINT ") + savepointName());
    m_db.m_txDepth = level;
}

QString Transaction::savepointName() const
{
    return QStringLiteral("vsp_%1").arg(m_level);
}

Transaction::~Transaction()
{
    if (!m_done) {
        try {
            rollback();
        } catch (...) {
            // A failed rollback in a destructor has nowhere to go; the connection state is
            // reset below so the next guard starts clean.
            m_db.m_txDepth = m_level - 1;
        }
    }
}

void Transaction::commit()
{
    if (m_done)
        return;
    if (m_db.m_txDepth != m_level)
        throw DbError(ErrorKind::Other, QString(), QStringLiteral("transaction guards closed out of order"));
    if (m_level == 1) {
        // A transaction that never reached the server has nothing to commit; savepoints and
        // locks still waiting end with the commit anyway, which goes alone so its error is seen.
        const bool begun = m_db.m_deferred.isEmpty() || m_db.m_deferred.first() != m_db.dialect().beginWrite();
        m_db.m_deferred.clear();
        if (begun)
            m_db.exec(QStringLiteral("COMMIT"));
    } else {
        m_db.defer(QStringLiteral("RELEASE SAVEPOINT ") + savepointName());
    }
    m_done = true;
    m_db.m_txDepth = m_level - 1;
    if (m_level == 1) {
        const auto hooks = std::move(m_db.m_afterCommit);
        m_db.m_afterCommit.clear();
        for (const auto &h : hooks)
            runQuietly(h.done);
    } else {
        for (auto &h : m_db.m_afterCommit)
            if (h.level >= m_level)
                h.level = m_level - 1;
    }
}

void Transaction::undoHooks()
{
    std::vector<Database::AfterCommit> keep, undo;
    for (auto &h : m_db.m_afterCommit)
        (h.level >= m_level ? undo : keep).push_back(std::move(h));
    m_db.m_afterCommit = std::move(keep);
    for (auto it = undo.rbegin(); it != undo.rend(); ++it)
        runQuietly(it->undone);
}

void Transaction::rollback()
{
    if (m_done)
        return;
    m_done = true;
    m_db.m_txDepth = m_level - 1;
    undoHooks();
    if (!m_db.isOpen())
        return;
    QStringList &deferred = m_db.m_deferred;
    QSqlQuery q(m_db.handle());
    if (m_level == 1) {
        const bool begun = deferred.isEmpty() || deferred.first() != m_db.dialect().beginWrite();
        deferred.clear();
        if (begun && !q.exec(QStringLiteral("ROLLBACK")))
            m_db.raise(q.lastError(), QStringLiteral("ROLLBACK"));
    } else {
        const QString sp = savepointName();
        if (!deferred.isEmpty() && deferred.last() == QStringLiteral("SAVEPOINT ") + sp) {
            deferred.removeLast(); // nothing ran since it was set
        } else {
            try {
                m_db.flushDeferred();
            } catch (const DbError &) {
                // the transaction had failed already; rolling back to the savepoint mends it
            }
            if (!q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp))
                m_db.raise(q.lastError(), sp);
            m_db.defer(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        }
    }
    m_db.m_failed.clear();
}

void Transaction::lock(qint64 key)
{
    const QString sql = m_db.dialect().transactionLock(key);
    if (!sql.isEmpty())
        m_db.defer(sql);
}

void Transaction::lockShared(qint64 key)
{
    const QString sql = m_db.dialect().transactionLockShared(key);
    if (!sql.isEmpty())
        m_db.defer(sql);
}

} // namespace db
