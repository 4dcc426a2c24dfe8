#include "testsupport/Fixtures.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"

#include <QStringList>

namespace Fixtures {

namespace {

// Inserts `columns` (bound) into table; extra columns by name must be plain identifiers.
void insertRow(db::Database &db, const QString &table, const QVariantMap &columns)
{
    QStringList names, marks;
    QVariantList binds;
    for (auto i = columns.cbegin(); i != columns.cend(); ++i) {
        db::requireIdentifier(i.key());
        names << i.key();
        marks << QStringLiteral("?");
        binds << i.value();
    }
    db.exec(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(QStringLiteral(", "))
                + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) + QStringLiteral(")"),
            binds);
}

void ensureFolderType(db::Database &db, int id)
{
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderType WHERE FolderTypeId = ?"), {id}).toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (?, ?)"),
                {id, QStringLiteral("نوع %1").arg(id)});
}

} // namespace

qint64 addHousehold(db::Database &db, const Household &spec)
{
    ensureFolderType(db, spec.folderTypeId);
    const qint64 id = spec.folderId > 0 ? spec.folderId
                                        : db::maxPlusOne(db, QStringLiteral("FolderId"), QStringLiteral("Folder"));
    QVariantMap cols = spec.extra;
    cols.insert(QStringLiteral("FolderId"), id);
    cols.insert(QStringLiteral("Active"), spec.active);
    cols.insert(QStringLiteral("Hazf"), cols.value(QStringLiteral("Hazf"), 0));
    cols.insert(QStringLiteral("FolderTypeId"), spec.folderTypeId);
    cols.insert(QStringLiteral("PazireshDate"), spec.pazireshDate);
    cols.insert(QStringLiteral("CountryId"), cols.value(QStringLiteral("CountryId"), 1));
    insertRow(db, QStringLiteral("Folder"), cols);
    return id;
}

qint64 addPerson(db::Database &db, qint64 folderId, const PersonSpec &spec)
{
    const qint64 code = spec.personCode > 0
                            ? spec.personCode
                            : db::maxPlusOne(db, QStringLiteral("Person_Code"), QStringLiteral("Person"));
    QVariantMap cols = spec.extra;
    cols.insert(QStringLiteral("Person_Code"), code);
    cols.insert(QStringLiteral("FolderId"), folderId);
    cols.insert(QStringLiteral("Name"), spec.name);
    cols.insert(QStringLiteral("Family"), spec.family);
    cols.insert(QStringLiteral("Deleted"), spec.deleted);
    cols.insert(QStringLiteral("Sarparast"), spec.sarparast);
    insertRow(db, QStringLiteral("Person"), cols);
    return code;
}

qint64 addFamily(db::Database &db, int members, const Household &spec)
{
    const qint64 folderId = addHousehold(db, spec);
    qint64 head = 0;
    for (int i = 0; i < members; ++i) {
        PersonSpec p;
        p.name = QStringLiteral("عضو %1").arg(i + 1);
        p.sarparast = i == 0 ? 1 : 0;
        const qint64 code = addPerson(db, folderId, p);
        if (i == 0)
            head = code;
    }
    if (head)
        db.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ?, Name = ?, Family = ? WHERE FolderId = ?"),
                {head, QStringLiteral("عضو 1"), QStringLiteral("محمدی"), folderId});
    return folderId;
}

} // namespace Fixtures
