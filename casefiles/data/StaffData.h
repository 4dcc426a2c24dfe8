#pragma once
// The charity's researchers (Scholar) and counsellors (Advisor): one directory on either table,
// the differences held by a Kind. Saves and deletes write their audit row in the same
// transaction; a member still referred to by a visit or a session is not deleted.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace casefiles {

namespace StaffData {

struct Kind
{
    QString table;        // "Scholar"
    QString key;          // "ScholarId"
    QString createColumn; // the creation stamp: "CreatInfo" / "CreateInfo"
    QString role;         // "محقق" / "مشاور", in the audit texts
    QString usedBy;       // what must go first when a member is still referred to
};
const Kind &researchers();
const Kind &counsellors();

// Key, Name, Family, Tell, Cell, Addr; narrowed to family names containing `family` when given.
ListQuery list(const Kind &kind, const QString &family = {});
// (key, name + " " + family), ordered by family: the combos of the visits and sessions.
QList<QPair<qint64, QString>> names(db::Database &database, const Kind &kind);

struct Member
{
    qint64 id = 0; // 0: a new member, keyed maximum plus one
    QString name;
    QString family;
    QString tell;
    QString cell;
    QString addr;
};
// The member; none when there is no such row.
std::optional<Member> read(db::Database &database, const Kind &kind, qint64 id);
SaveOutcome save(db::Database &database, const Kind &kind, const Member &member, const QObject *form);
// Removes the member with the audit row "حذف <role>" + name + " " + family; a member still
// referred to is refused (the outcome's error text), nothing changed.
SaveOutcome remove(db::Database &database, const Kind &kind, qint64 id, const QObject *form, const QString &actionName);

} // namespace StaffData

} // namespace casefiles
