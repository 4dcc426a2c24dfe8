#pragma once
// Service types of a service group and the service groups of a case-file type. Each write is one
// transaction with its audit-log row, so a failed delete leaves no log row behind.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QString>
#include <QVariantList>

class QObject;
namespace db {
class Database;
}

namespace foundation {

namespace KhadamatData {

// Service groups for the upper grid: KhadamatGroupID, KhadamatGroup.
ListQuery groupList();
// The group's types: KhadamatTypeId, Text, Kind ("نقدی" / "غیرنقدی"), Active ("فعال" / "غیرفعال").
ListQuery typeList(qint64 groupId);

struct Type
{
    QString text;
    bool cash = false;
    bool active = true;
};
bool loadType(db::Database &database, qint64 id, Type *type);
// Stores a new type in the group; logs "ثبت بابت " + id. Returns the id. A failure throws and
// writes nothing.
qint64 insertType(db::Database &database, qint64 groupId, const Type &type, const QString &formName);
// Logs "ویرایش بابت " + id with the previous name. A type deleted meanwhile throws the row-gone
// error, is not brought back and logs nothing.
void updateType(db::Database &database, qint64 id, const Type &type, const QString &formName);
// The editor's save on `database`: a new type of the group when `id` is 0, else a change of
// `id`, logged under the form's name; the stored id comes back. A failure writes nothing and
// is in the error log under `form`.
SaveOutcome saveType(db::Database &database, qint64 id, qint64 groupId, const Type &type, const QObject *form);
// Refuses (ListData::Refused) a type the program books by its id; logs "حذف بابت " + the name.
// A type deleted meanwhile throws ListRowGone, nothing logged.
void deleteType(db::Database &database, qint64 id, const QString &formName);
bool isProtectedType(qint64 id);

// The case-file type's name (empty when none).
QString folderTypeName(db::Database &database, qint64 folderTypeId);
// The type's groups: KhadamatGroupId, KhadamatGroup.
ListQuery folderTypeGroupList(qint64 folderTypeId);
// Adds a group to the type; false (nothing written) when it is there already.
bool addFolderTypeGroup(db::Database &database, qint64 folderTypeId, qint64 groupId);
// Removes it and logs "حذف گروه خدمت" + groupText + " از نوع پرونده" + the type's name.
// False (nothing written, nothing logged) when it was not there.
bool removeFolderTypeGroup(db::Database &database, qint64 folderTypeId, qint64 groupId, const QString &groupText,
                           const QString &formName);

} // namespace KhadamatData

} // namespace foundation
