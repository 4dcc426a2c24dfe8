#include "casefiles/data/PersonData.h"
#include "casefiles/data/PersonRules.h"
#include "casefiles/data/RowAccess.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/data/ValueGuard.h"
#include "platform/db/Database.h"
#include "platform/db/Keys.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"

#include <QSqlQuery>

namespace casefiles {

namespace PersonData {

QList<QPair<int, QString>> inFamilyStates(db::Database &database)
{
    QList<QPair<int, QString>> out;
    QSqlQuery q = database.exec(
        QStringLiteral("SELECT InFamilyStateId, InFamilyStateName FROM InFamilyState ORDER BY InFamilyStateId"));
    while (q.next())
        out.append({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

QString fullName(db::Database &database, qint64 personCode)
{
    if (personCode <= 0)
        return QString();
    QSqlQuery q = database.exec(QStringLiteral("SELECT Name, Family FROM Person WHERE Person_Code = ?"), {personCode});
    return q.next() ? q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString() : QString();
}

qint64 folderOfNationalCode(db::Database &database, const QString &natCode, qint64 ownCode)
{
    const QVariant v = database.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE NatCode = ? AND "
                                                      "Person_Code <> ? ORDER BY Person_Code LIMIT 1"),
                                       {natCode, ownCode});
    return v.isValid() ? v.toLongLong() : 0;
}

qint64 save(db::Database &database, PersonSave p)
{
    const bool isNew = p.personCode < 0;
    auto log = [&](const QString &work, const QString &cmnt, const QString &table, const QString &idName,
                   qint64 idValue) {
        LogData::write(database, {work, cmnt, table, idName, idValue, p.formName, p.actionName});
    };
    auto folderLog = [&](const QString &work) {
        log(work, QString(), QStringLiteral("Folder"), QStringLiteral("FolderId"), p.folderId);
    };
    QVariantMap &c = p.columns;
    c.remove(QStringLiteral("Person_Code"));
    c.remove(QStringLiteral("FolderId"));
    ValueGuard::folderNo(p.folderId);
    ValueGuard::checkRow(database, QStringLiteral("Person"), c);
    c.insert(QStringLiteral("EditInfo"), p.stamp);
    if (isNew) {
        c.insert(QStringLiteral("Deleted"), c.value(QStringLiteral("Deleted"), 0));
        c.insert(QStringLiteral("Sarparast"), c.value(QStringLiteral("Sarparast"), 0));
        c.insert(QStringLiteral("CreateInfo"), p.stamp);
    }
    const bool makesHead = c.value(QStringLiteral("Sarparast")).toInt() == 1;

    db::Transaction tx(database);
    for (const QString &work : std::as_const(p.changeLogs))
        folderLog(work);
    if (isNew)
        folderLog(QStringLiteral("افزودن مددجو ") + c.value(QStringLiteral("Name")).toString() + QLatin1Char(' ') +
                  c.value(QStringLiteral("Family")).toString());
    if (makesHead && p.personCode != p.headAtOpening) {
        folderLog(QStringLiteral("شخص : ") + fullName(database, p.headAtOpening) +
                  QStringLiteral(" ویرایش فیلد سرپرست به خیر "));
        const bool otherHead = database
                                   .scalar(QStringLiteral("SELECT 1 FROM Person WHERE FolderId = ? AND Sarparast = 1 "
                                                          "AND Person_Code <> ? LIMIT 1"),
                                           {p.folderId, p.personCode})
                                   .isValid();
        PersonRules::resetHead(database, p.folderId);
        if (otherHead)
            PersonRules::markFolderChanged(database, p.folderId);
    }
    if (isNew) {
        p.personCode =
            db::insertWithNewKey(database, QStringLiteral("Person_Code"), QStringLiteral("Person"), [&](qint64 key) {
                QVariantMap row = c;
                row.insert(QStringLiteral("Person_Code"), key);
                row.insert(QStringLiteral("FolderId"), p.folderId);
                db::insertRow(database, QStringLiteral("Person"), row);
            });
    } else {
        RowAccess::update(database, QStringLiteral("Person"), QStringLiteral("Person_Code"), p.personCode, c);
    }
    const QString code = QString::number(p.personCode);
    log((isNew ? QStringLiteral("ثبت اطلاعات شخصي پرونده ") : QStringLiteral("ويرايش اطلاعات شخصي پرونده ")) + code,
        code, QStringLiteral("Person"), QStringLiteral("Person_Code"), p.personCode);
    if (isNew)
        PersonRules::markNew(database, p.personCode);
    else
        PersonRules::markChanged(database, p.personCode);
    if (PersonRules::copyContact(database, p.folderId, p.personCode))
        PersonRules::markFolderChanged(database, p.folderId);
    tx.commit();
    return p.personCode;
}

} // namespace PersonData

} // namespace casefiles
