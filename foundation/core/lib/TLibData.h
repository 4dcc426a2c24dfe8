#pragma once
// TLib data helpers: statements on the program's connection (ConnectionForm().SQLConn), keys,
// the audit log, the audit stamp and the error recorder. Every value is a bound parameter:
// statements use "?" placeholders and the values travel in `binds`. Table and column names
// must be plain identifiers (std::invalid_argument otherwise). Database failures are thrown
// as db::DbError.

#include "foundation/core/data/LogData.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <functional>

class QObject;

namespace foundation::TLib {

// Executes Text as a command; returns an empty text.
QString ExecSql(const QString &Text, const QVariantList &binds = {});

// Opens a query; the caller reads it (forward or random access) and lets it go.
QSqlQuery RunQuery(const QString &sqlquery, const QVariantList &binds = {});

// MAX(KeyField)+1 of TableName, 1 when no row (or no row matching WhereClause). WhereClause is
// program text with "?" placeholders for `binds`. For an insert prefer SaveWithNewKey.
qint64 NewMaxKey(const QString &KeyField, const QString &TableName, const QString &WhereClause = {},
                 const QVariantList &binds = {});

// Allocates a key as NewMaxKey inside a transaction and runs insert(key) there; a collision
// with a row another workstation stored meanwhile is retried with a fresh key. Returns the key.
qint64 saveWithNewKey(const QString &KeyField, const QString &TableName, const std::function<void(qint64 key)> &insert,
                      const QString &WhereClause = {}, const QVariantList &binds = {});

// True when a row of Table has Field equal to Value (bound; pass text values unquoted).
bool CheckExistValue(const QString &Field, const QString &Table, const QVariant &Value);

// Deletes the rows of TableName with Field1Id = Field1Value and, when both are given,
// field2ID = field2Value. Given only one of field2ID / field2Value it refuses
// (std::invalid_argument) instead of deleting by the first condition alone.
void DeleteRecord(const QString &TableName, const QString &Field1Id, const QVariant &Field1Value,
                  const QString &field2ID = {}, const QVariant &field2Value = {});

// Writes one audit row into Log. Writes nothing while no user is logged in
// (CurrentUserId 0) or the display name is empty. New code names the fields:
//   TLib::SetLog({.Work = ..., .TableName = "Tag", .TableIdName = "TagId", .TableIdValue = key});
void SetLog(const LogData::LogEntry &entry);
void SetLog(const QString &Work, const QString &Cmnt, const QString &TableName = {}, const QString &TableIdName = {},
            qint64 TableIdValue = 0, const QString &FormName = {}, const QString &ActionName = {});

// The audit stamp for CreateInfo / EditInfo, at most 100 characters (the narrowest such column).
QString UserInfo();

// How the error recorder shows an error box. The UI layer installs its message box
// (Error icon, Ok button); the default writes the text to stderr.
using ErrorDisplayHook = std::function<void(const QString &text)>;
void setErrorDisplayHook(ErrorDisplayHook hook);
// Folder of "Error.log" (default: the current folder).
void setErrorLogFolder(const QString &folder);
// text with the program's stored passwords (database, accounting link, and every one handed to
// rememberSecret: the SMS lines' and the central register's) masked as "****": what goes into
// "Error.log", the audit log or a message passes through it.
QString hideSecrets(const QString &text);
// Adds a password the program has loaded to those hideSecrets masks (for the rest of the run).
void rememberSecret(const QString &secret);

// "ذخیره اطلاعات امکان پذیر نیست.": what a save refused by the database says when nothing
// more particular is known.
QString saveImpossibleText();

// A save the program itself refuses, for a reason it states in Persian (the row it changes is
// gone meanwhile, ...): thrown inside the save's transaction so that it rolls back; the screen
// shows the reason as it is.
class SaveRefusal : public db::DbError
{
public:
    explicit SaveRefusal(const QString &sentence, const QString &statement = {})
        : db::DbError(db::ErrorKind::Other, QString(), sentence, statement)
    {
    }
};

// A failed save as the error log has it and as a screen shows it: the Persian sentence first,
// the error's own words (the database's) as detail.
struct RecordedError
{
    QString sentence;
    QString detail;
};
// Logs the error line and chooses the sentence (duplicate key / delete conflict / a save naming a
// row deleted meanwhile / other, from db::DbError::kind() and its statement); shows nothing.
// FormName is the screen (its objectName and windowTitle are logged); may be nullptr.
RecordedError recordError(const std::exception &ErrorMessage, const QObject *FormName, const QString &PrimaryText);
// The error box (through the display hook): the sentence, then the detail.
void showError(const RecordedError &error);

// Screen form: logs the error line, shows the status text for the screen (duplicate key /
// delete conflict / a save naming a row deleted meanwhile / other, chosen from
// db::DbError::kind() and its statement) with the error's own text below it, and returns that
// status text.
// FormName is the screen (its objectName and windowTitle are logged); may be nullptr.
QString ErrorRecorder(const std::exception &ErrorMessage, const QObject *FormName, const QString &PrimaryText);
// Short form: logs the error line and shows "خطا رخ داد :" + the error's text.
void ErrorRecorder(const std::exception &ErrorMessage);

} // namespace foundation::TLib
