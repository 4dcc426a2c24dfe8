/*
 * Reads and changes the set-up rows in SMSLine, SMSSecurity, SMSAuto and SMSSetting. The list
 * functions only build a ListQuery, while the read functions query at once. The save, delete and
 * template-change functions share one path: saveInTransaction runs a lambda that changes the rows,
 * writes an audit row through the same Database and returns a number as the outcome's key.
 * settingOrBlank and stampApprover write directly, without that transaction or an audit row.
 */
#include "messaging/data/SmsSetupData.h"

#include "foundation/core/data/LogData.h"
#include "foundation/core/lib/TLibData.h"
#include "messaging/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QObject>
#include <QSqlQuery>

namespace messaging {

namespace SmsSetupData {

namespace {

const QString kLineText = QStringLiteral("خط پیامک");

// Call it inside the saveInTransaction lambda with that lambda's Database, so the audit row is
// kept or rolled back together with the change it describes. A null form is allowed and leaves the
// form name empty.
void audit(db::Database &d, const QObject *form, const QString &work, const QString &table, const QString &keyName,
           qint64 key)
{
    LogData::write(d, {.Work = work,
                       .TableName = table,
                       .TableIdName = keyName,
                       .TableIdValue = key,
                       .FormName = form ? form->objectName() : QString()});
}

} // namespace

// Any SMSActive other than 1, null included, gets the inactive mark.
ListQuery lines()
{
    return {QStringLiteral("SELECT SMSLine, SMSUser, SMSActive, CASE WHEN SMSActive = 1 THEN :on ELSE :off END "
                           "AS StateMark FROM SMSLine"),
            {{QStringLiteral(":on"), kActiveMark}, {QStringLiteral(":off"), kInactiveMark}},
            QStringLiteral("SMSLine")};
}

// Both switches must be on: the user's AllowSend and the line's own SMSActive. Deactivating a line
// therefore takes it from everyone here while their rights stay stored.
QList<qint64> sendableLines(db::Database &d, qint64 userId)
{
    QList<qint64> out;
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT s.SMSLine FROM SMSSecurity s JOIN SMSLine l ON l.SMSLine = s.SMSLine "
                              "WHERE s.UserId = ? AND s.AllowSend = 1 AND l.SMSActive = 1 ORDER BY s.SMSLine"),
               {userId});
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

// Inactive lines are included, unlike in sendableLines.
QList<qint64> lineNumbers(db::Database &d)
{
    QList<qint64> out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSLine FROM SMSLine ORDER BY SMSLine"));
    while (q.next())
        out << q.value(0).toLongLong();
    return out;
}

QList<QPair<QString, QString>> providers(db::Database &d)
{
    QList<QPair<QString, QString>> out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSSamanehId, SMSSamanehName FROM SMSSamaneh ORDER BY SMSSamanehId"));
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

SaveOutcome saveLine(db::Database &d, const Line &line, bool isNew, const QObject *form)
{
    // Called ahead of the transaction, so it has the password before any statement binding it
    // runs.
    TLib::rememberSecret(line.pass);
    return saveInTransaction(d, form, kLineText, [&](db::Database &db) {
        // Both statements below take these five values in this order and then the line number: the
        // INSERT names SMSLine last, and the UPDATE uses it in its WHERE. A new column has to go
        // into the list and both statements at the same position.
        const QVariantList values{line.user, line.pass, line.dargah, line.active ? 1 : 0, line.samanehId};
        if (isNew) {
            db.exec(QStringLiteral("INSERT INTO SMSLine (SMSUser, SMSPass, SMSDargah, SMSActive, SMSSamanehId, gsm, "
                                   "SMSLine) VALUES (?, ?, ?, ?, ?, 0, ?)"),
                    QVariantList(values) << line.line);
            audit(db, form, QStringLiteral("ثبت خط پیامک"), QStringLiteral("SMSLine"), QStringLiteral("SMSLine"),
                  line.line);
        } else {
            updateShownRow(db,
                           QStringLiteral("UPDATE SMSLine SET SMSUser = ?, SMSPass = ?, SMSDargah = ?, SMSActive = ?, "
                                          "SMSSamanehId = ?, gsm = 0 WHERE SMSLine = ?"),
                           QVariantList(values) << line.line);
            audit(db, form, QStringLiteral("ویرایش خط پیامک"), QStringLiteral("SMSLine"), QStringLiteral("SMSLine"),
                  line.line);
        }
        return line.line;
    });
}

// The outcome's key is a count here, not the line number saveLine returns: a line with three
// users' rights gives 3, and 0 is a normal result for a line nobody had rights on.
SaveOutcome deleteLine(db::Database &d, qint64 line, const QObject *form)
{
    return saveInTransaction(d, form, kLineText, [&](db::Database &db) {
        // A template keeps its line until the user picks another; the delete says where.
        if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSAuto WHERE SMSLine = ?"), {line}).toLongLong() > 0)
            throw TLib::SaveRefusal(kLineOfTemplate);
        // Rights go before the line, so no statement leaves a right pointing at a line already
        // deleted. The template check above throws before anything has been removed.
        const qint64 rights =
            db.exec(QStringLiteral("DELETE FROM SMSSecurity WHERE SMSLine = ?"), {line}).numRowsAffected();
        updateShownRow(db, QStringLiteral("DELETE FROM SMSLine WHERE SMSLine = ?"), {line});
        audit(db, form, QStringLiteral("حذف خط پیامک"), QStringLiteral("SMSLine"), QStringLiteral("SMSLine"), line);
        return rights;
    });
}

ListQuery permissions()
{
    return {QStringLiteral("SELECT s.UserId, s.SMSLine, CAST(s.UserId AS VARCHAR(20)) || '/' || "
                           "CAST(s.SMSLine AS VARCHAR(20)) AS SecKey, COALESCE(u.Name, '') || ' ' || "
                           "COALESCE(u.Family, '') AS UserName, CASE WHEN s.AllowSend = 1 THEN :allow ELSE :request "
                           "END AS Permission FROM SMSSecurity s LEFT JOIN Users u ON u.UserId = s.UserId"),
            {{QStringLiteral(":allow"), kAllowSendText}, {QStringLiteral(":request"), kRequestText}},
            QStringLiteral("SecKey")};
}

// No row gives nullopt, which differs from a right with allowSend false: that user may still
// request messages.
std::optional<Permission> readPermission(db::Database &d, qint64 userId, qint64 line)
{
    QSqlQuery q =
        d.exec(QStringLiteral("SELECT AllowSend FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"), {userId, line});
    if (!q.next())
        return std::nullopt;
    return Permission{userId, line, q.value(0).toInt() == 1};
}

// Whether `was` is set decides between UPDATE and INSERT; the user and line in `p` alone do not
// tell a new right from a changed one.
SaveOutcome savePermission(db::Database &d, const Permission &p, const std::optional<Permission> &was,
                           const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("دسترسی کاربر به خط"), [&](db::Database &db) {
        const QVariantList values{p.userId, p.line, p.allowSend ? 1 : 0};
        if (was) {
            updateShownRow(db,
                           QStringLiteral("UPDATE SMSSecurity SET UserId = ?, SMSLine = ?, AllowSend = ? "
                                          "WHERE UserId = ? AND SMSLine = ?"),
                           QVariantList(values) << was->userId << was->line);
        } else {
            db.exec(QStringLiteral("INSERT INTO SMSSecurity (UserId, SMSLine, AllowSend) VALUES (?, ?, ?)"), values);
        }
        // The audit row holds one numeric key, so it records the line after the change, not the
        // user or the former line.
        audit(db, form, was ? QStringLiteral("ویرایش دسترسی پیامک") : QStringLiteral("ثبت دسترسی پیامک"),
              QStringLiteral("SMSSecurity"), QStringLiteral("SMSLine"), p.line);
        return p.line;
    });
}

SaveOutcome deletePermission(db::Database &d, qint64 userId, qint64 line, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("دسترسی کاربر به خط"), [&](db::Database &db) {
        updateShownRow(db, QStringLiteral("DELETE FROM SMSSecurity WHERE UserId = ? AND SMSLine = ?"), {userId, line});
        // As in savePermission, the line is the audited key; the user is not part of the row.
        audit(db, form, QStringLiteral("حذف دسترسی پیامک"), QStringLiteral("SMSSecurity"), QStringLiteral("SMSLine"),
              line);
        return line;
    });
}

// UserId breaks ties, so users with the same family name keep a steady order.
QList<QPair<qint64, QString>> users(db::Database &d)
{
    QList<QPair<qint64, QString>> out;
    QSqlQuery q = d.exec(QStringLiteral("SELECT UserId, COALESCE(Name, '') || ' ' || COALESCE(Family, '') FROM Users "
                                        "ORDER BY Family COLLATE persian, UserId"));
    while (q.next())
        out.append({q.value(0).toLongLong(), q.value(1).toString()});
    return out;
}

// Only rows whose PartName is 'Bon' are listed; readTemplate and templateNamed look through the
// whole table. The active flag is given twice, as a word and as a mark.
ListQuery templates()
{
    return {QStringLiteral("SELECT SMSAutoId, Cmnt, Message, SMSLine, CASE WHEN Active = 1 THEN :on ELSE :off END "
                           "AS ActiveText, CASE WHEN Active = 1 THEN :onMark ELSE :offMark END AS StateMark "
                           "FROM SMSAuto WHERE PartName = 'Bon'"),
            {{QStringLiteral(":on"), QStringLiteral("فعال")},
             {QStringLiteral(":off"), QStringLiteral("غیرفعال")},
             {QStringLiteral(":onMark"), kActiveMark},
             {QStringLiteral(":offMark"), kInactiveMark}},
            QStringLiteral("SMSAutoId")};
}

namespace {

// `where` becomes part of the SQL and must contain exactly one placeholder, for `key`; pass fixed
// text only. Just the first match is read, and without an ORDER BY nothing settles which one that
// is if several rows match.
std::optional<Template> templateWhere(db::Database &d, const QString &where, const QVariant &key)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT SMSAutoId, PartName, ObjectName, Message, SMSLine, Active FROM SMSAuto "
                                        "WHERE ") +
                             where,
                         {key});
    if (!q.next())
        return std::nullopt;
    // The values follow the field order of Template, so reordering its fields means changing this
    // too.
    Template t{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(),
               q.value(3).toString(),   std::nullopt,          q.value(5).toInt() == 1};
    // A null line has to stay nullopt: toLongLong() would turn it into 0, which reads like a line
    // number.
    if (!q.value(4).isNull())
        t.line = q.value(4).toLongLong();
    return t;
}

} // namespace

std::optional<Template> readTemplate(db::Database &d, qint64 id)
{
    return templateWhere(d, QStringLiteral("SMSAutoId = ?"), id);
}

std::optional<Template> templateNamed(db::Database &d, const QString &name)
{
    return templateWhere(d, QStringLiteral("Name = ?"), name);
}

namespace {

SaveOutcome changeTemplate(db::Database &d, qint64 id, const QObject *form, const QString &set,
                           const QVariantList &values)
{
    return saveInTransaction(d, form, QStringLiteral("پیامک اتوماتیک"), [&](db::Database &db) {
        updateShownRow(db, QStringLiteral("UPDATE SMSAuto SET ") + set + QStringLiteral(" WHERE SMSAutoId = ?"),
                       QVariantList(values) << id);
        audit(db, form, QStringLiteral("ویرایش پیامک اتوماتیک"), QStringLiteral("SMSAuto"), QStringLiteral("SMSAutoId"),
              id);
        return id;
    });
}

} // namespace

// The flip is computed from the stored value, so a list that is out of date cannot decide the
// outcome. Null or any value other than 1 becomes 1.
SaveOutcome toggleTemplate(db::Database &d, qint64 id, const QObject *form)
{
    return changeTemplate(d, id, form, QStringLiteral("Active = CASE WHEN Active = 1 THEN 0 ELSE 1 END"), {});
}

SaveOutcome setTemplateMessage(db::Database &d, qint64 id, const QString &message, const QObject *form)
{
    return changeTemplate(d, id, form, QStringLiteral("Message = ?"), {message});
}

// Once no template uses the former line, deleteLine's template check lets that line go.
SaveOutcome setTemplateLine(db::Database &d, qint64 id, qint64 line, const QObject *form)
{
    return changeTemplate(d, id, form, QStringLiteral("SMSLine = ?"), {line});
}

// Reading can write here; use setting() where that is unwanted. An existing row is returned as it
// is, even when its value is empty or null.
QString settingOrBlank(db::Database &d, const QString &name)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT SettingValue FROM SMSSetting WHERE SettingName = ?"), {name});
    if (q.next())
        return q.value(0).toString();
    // Ends the SELECT before the INSERT runs on the same database.
    q.finish();
    d.exec(QStringLiteral("INSERT INTO SMSSetting (SettingName, SettingValue) VALUES (?, ' ')"), {name});
    return QStringLiteral(" ");
}

// A row holding null gives an empty string, not nullopt, so callers can tell a blank option from
// one never stored.
std::optional<QString> setting(db::Database &d, const QString &name)
{
    QSqlQuery q = d.exec(QStringLiteral("SELECT SettingValue FROM SMSSetting WHERE SettingName = ?"), {name});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// Send = 0 keeps the approver of a message already sent from being overwritten. An unknown or sent
// id changes no row, and the caller gets no sign of it.
void stampApprover(db::Database &d, qint64 smsId, const QString &user)
{
    d.exec(QStringLiteral("UPDATE SMSSend SET AllowSendUser = ? WHERE SMSId = ? AND Send = 0"), {user, smsId});
}

SaveOutcome saveSettings(db::Database &d, const QString &signature, const QString &birthday, const QObject *form)
{
    return saveInTransaction(d, form, QStringLiteral("تنظیمات پیامک"), [&](db::Database &db) {
        // Each option is updated first and inserted only when the update touched no row, so saving
        // works whether or not the option exists yet. The binds swap places: value then name for
        // the UPDATE, name then value for the INSERT.
        for (const auto &[name, value] : {std::pair{kSignature, signature}, std::pair{kBirthdayText, birthday}}) {
            if (db.exec(QStringLiteral("UPDATE SMSSetting SET SettingValue = ? WHERE SettingName = ?"), {value, name})
                    .numRowsAffected() == 0)
                db.exec(QStringLiteral("INSERT INTO SMSSetting (SettingName, SettingValue) VALUES (?, ?)"),
                        {name, value});
        }
        // One audit row covers both texts. Options are keyed by name while the audit key is a
        // number, hence 0 here and as the returned key.
        audit(db, form, QStringLiteral("ویرایش تنظیمات پیامک"), QStringLiteral("SMSSetting"),
              QStringLiteral("SettingName"), 0);
        return qint64(0);
    });
}

} // namespace SmsSetupData

} // namespace messaging
