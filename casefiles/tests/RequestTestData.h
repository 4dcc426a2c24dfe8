/*
 * Seeds a small fixed world for request tests and reads back the keys a list returns.
 * seedRequestWorld() goes first, since its result holds the person codes that addRequest() takes.
 * listKeys() then wraps a ListQuery as a subquery and gives sorted keys, which a test can compare
 * with a literal list.
 */
#pragma once
// Shared by the request tests: two households with their members, two request types, and
// requests stored as the editor would.

#include "testsupport/Fixtures.h"

#include "foundation/core/data/ListQuery.h"
#include "platform/db/Database.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

struct RequestWorld
{
    qint64 folderA = 0, mainA = 0, childA = 0;
    qint64 folderB = 0, mainB = 0;
};

inline RequestWorld seedRequestWorld(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO RequestType (RequestTypeId, Text) VALUES (1, ?), (2, ?)"),
           {QStringLiteral("کمک هزینه درمان"), QStringLiteral("جهیزیه")});
    RequestWorld w;
    Fixtures::Household h;
    h.folderId = 10;
    w.folderA = Fixtures::addHousehold(d, h);
    Fixtures::PersonSpec p;
    p.name = QStringLiteral("زهرا");
    p.family = QStringLiteral("کریمی");
    p.sarparast = 1;
    w.mainA = Fixtures::addPerson(d, w.folderA, p);
    // The same spec is used again, so the child keeps the family name set above.
    p.name = QStringLiteral("علی");
    p.sarparast = 0;
    w.childA = Fixtures::addPerson(d, w.folderA, p);
    // The contact can only be set now: the person needs the folder's id, and the person's own code
    // is known once addPerson() returns.
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {w.mainA, w.folderA});
    h.folderId = 11;
    w.folderB = Fixtures::addHousehold(d, h);
    p.name = QStringLiteral("مریم");
    p.family = QStringLiteral("احمدی");
    p.sarparast = 1;
    w.mainB = Fixtures::addPerson(d, w.folderB, p);
    d.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? WHERE FolderId = ?"), {w.mainB, w.folderB});
    return w;
}

// A stored request in `state`.
inline void addRequest(db::Database &d, qint64 code, qint64 person, const QString &date, int type, int state = 0,
                       const QString &subject = QStringLiteral("کمک برای درمان"))
{
    // Year is the first four characters of the date, so 1403/05/10 gives 1403.
    d.exec(QStringLiteral("INSERT INTO Request (Request_Code, RequestTypeId, Person_Code, RequestDate, Request, Year, "
                          "RequestStateId) VALUES (?, ?, ?, ?, ?, ?, ?)"),
           {code, type, person, date, subject, date.left(4).toInt(), state});
}

// The keys (keyField) of a list's rows, ascending.
inline QList<qint64> listKeys(db::Database &d, const ListQuery &q)
{
    QSqlQuery query(d.handle());
    // The key field and the query are joined in as text, while the values are bound by name below.
    query.prepare(QStringLiteral("SELECT ") + q.keyField + QStringLiteral(" FROM (") + q.sql +
                  QStringLiteral(") x ORDER BY 1"));
    for (auto it = q.params.begin(); it != q.params.end(); ++it)
        query.bindValue(it.key(), it.value());
    // A failed query ends the test program, so it can't pass for an empty list.
    if (!query.exec())
        qFatal("%s", qPrintable(query.lastError().text()));
    QList<qint64> out;
    while (query.next())
        out << query.value(0).toLongLong();
    return out;
}
