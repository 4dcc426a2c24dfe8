/*
 * Gives the screens SQL helpers on the shared connection, audit logging and error reporting. An
 * exception goes through recordError, which writes a line to Error.log and chooses the user's
 * sentence; showError then passes sentence and detail to display(). Log lines, displayed text and
 * the audit texts sent through SetLog pass through hideSecrets, which masks the known passwords.
 * The display hook, log folder and remembered passwords are process-wide statics without a lock,
 * so set them before other threads use these functions.
 */
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/data/LogData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/Session.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"
#include "platform/db/Keys.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

namespace foundation::TLib {

namespace {

ErrorDisplayHook &displayHook()
{
    // A local static is built on first use, so the hook can be set during start-up whatever the
    // initialisation order of other files.
    static ErrorDisplayHook hook;
    return hook;
}

QString &errorLogFolder()
{
    static QString folder;
    return folder;
}

// Masks here, so that neither the hook nor stderr receives the raw text. Without a hook, as in a
// console process, the text goes to stderr.
void display(const QString &rawText)
{
    const QString text = hideSecrets(rawText);
    if (displayHook())
        displayHook()(text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

QString longTime()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss"));
}

// The database layer's error class keeps the name the log readers know.
QString className(const std::exception &e)
{
    // Matches derived classes too, so a SaveRefusal is logged under this name as well.
    if (dynamic_cast<const db::DbError *>(&e))
        return QStringLiteral("EDatabaseError");
    const char *mangled = typeid(e).name();
    int status = 0;
    // The demangler allocates the name with malloc, so it must be released with free, after the
    // copy into out. If demangling fails, the mangled name is logged instead; free(nullptr) does
    // nothing.
    char *name = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString out = QString::fromLatin1(status == 0 && name ? name : mangled);
    std::free(name);
    // The log readers know the foundation's and the calendar's classes by their plain names.
    for (const QLatin1StringView prefix : {QLatin1StringView("foundation::"), QLatin1StringView("calendar::")})
        if (out.startsWith(prefix))
            return out.mid(prefix.size());
    return out;
}

// A database error supplies its own QString; the what() of other exceptions is read as UTF-8.
QString errorText(const std::exception &e)
{
    if (auto *d = dynamic_cast<const db::DbError *>(&e))
        return d->text();
    return QString::fromUtf8(e.what());
}

// Appends one line to "Error.log". An unwritable log must not raise inside error handling.
void appendErrorLog(const QString &rawLine)
{
    // The database's words may run over several lines (PostgreSQL's CONTEXT); one failure stays one line.
    QString line = hideSecrets(rawLine);
    // The pair goes first, so a Windows line break becomes one space and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    line.replace(QLatin1Char('\r'), QLatin1Char(' '));
    // Without a folder set, the log lands in the directory that is current at the time of the
    // call.
    const QString folder = errorLogFolder().isEmpty() ? QDir::currentPath() : errorLogFolder();
    QFile f(QDir(folder).filePath(QStringLiteral("Error.log")));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "Error.log: %s\n", line.toLocal8Bit().constData());
        return;
    }
    f.write(line.toUtf8() + '\n');
}

} // namespace

namespace {
QStringList &rememberedSecrets()
{
    static QStringList secrets;
    return secrets;
}
} // namespace

void rememberSecret(const QString &secret)
{
    // hideSecrets skips texts under three characters anyway, and the contains test keeps repeated
    // logins from growing the list.
    if (secret.size() >= 3 && !rememberedSecrets().contains(secret))
        rememberedSecrets().append(secret);
}

QString hideSecrets(const QString &text)
{
    QString out = text;
    QStringList secrets = rememberedSecrets();
    // Read from the settings on each call, so a password changed while the program runs is masked
    // from then on. These two may repeat remembered ones; a second replace finds nothing left.
    secrets << programSettings().IniDBPassword << accountingLink().ParsianPassword;
    // Longest first, so a password that holds another is masked whole.
    std::sort(secrets.begin(), secrets.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // With "abc" and "abcdef" both known, masking "abc" first would turn "abcdef" into "****def"
    // and show the rest of the longer one.
    for (const QString &secret : std::as_const(secrets)) {
        // A very short password would blank out ordinary words; none that short is accepted anyway.
        if (secret.size() >= 3)
            out.replace(secret, QStringLiteral("****"));
    }
    return out;
}

// The returned text is empty whatever the statement did, so it says nothing about success.
QString ExecSql(const QString &Text, const QVariantList &binds)
{
    SQLConn().exec(Text, binds);
    return {};
}

QSqlQuery RunQuery(const QString &sqlquery, const QVariantList &binds)
{
    return SQLConn().exec(sqlquery, binds);
}

// Reads a key without reserving it: two workstations can get the same number. For an insert use
// saveWithNewKey, which retries when the key is taken.
qint64 NewMaxKey(const QString &KeyField, const QString &TableName, const QString &WhereClause,
                 const QVariantList &binds)
{
    return db::maxPlusOne(SQLConn(), KeyField, TableName, WhereClause, binds);
}

qint64 saveWithNewKey(const QString &KeyField, const QString &TableName, const std::function<void(qint64)> &insert,
                      const QString &WhereClause, const QVariantList &binds)
{
    return db::insertWithNewKey(SQLConn(), KeyField, TableName, insert, WhereClause, binds);
}

bool CheckExistValue(const QString &Field, const QString &Table, const QVariant &Value)
{
    // Column and table names cannot be bound as parameters and are joined into the SQL, so each
    // must pass requireIdentifier first. The value itself is bound. A null Value matches no row,
    // since = NULL is not true in SQL, and the answer is false.
    db::requireIdentifier(Field);
    db::requireIdentifier(Table);
    const QVariant n = SQLConn().scalar(QStringLiteral("SELECT COUNT(") + Field + QStringLiteral(") AS Exist FROM ") +
                                            Table + QStringLiteral(" WHERE (") + Field + QStringLiteral(" = ?)"),
                                        {Value});
    return n.toLongLong() != 0;
}

namespace {
// The number 0 counts as given, since its text is "0"; an empty string does not.
bool given(const QVariant &v)
{
    return v.isValid() && !v.isNull() && !v.toString().isEmpty();
}
} // namespace

void DeleteRecord(const QString &TableName, const QString &Field1Id, const QVariant &Field1Value,
                  const QString &field2ID, const QVariant &field2Value)
{
    db::requireIdentifier(TableName);
    db::requireIdentifier(Field1Id);
    const bool hasField2 = !field2ID.isEmpty();
    // Both or neither must be present. Dropping a half-given condition would delete every row that
    // matches Field1Id alone.
    if (hasField2 != given(field2Value))
        throw std::invalid_argument("DeleteRecord: the second condition needs both its column and its value");
    QString sql =
        QStringLiteral("DELETE FROM ") + TableName + QStringLiteral(" WHERE (") + Field1Id + QStringLiteral(" = ?)");
    QVariantList binds{Field1Value};
    if (hasField2) {
        db::requireIdentifier(field2ID);
        sql += QStringLiteral(" AND (") + field2ID + QStringLiteral(" = ?)");
        // Appended after Field1Value, because binds fill the question marks in order.
        binds << field2Value;
    }
    SQLConn().exec(sql, binds);
}

void SetLog(const QString &Work, const QString &Cmnt, const QString &TableName, const QString &TableIdName,
            qint64 TableIdValue, const QString &FormName, const QString &ActionName)
{
    // The braces build a LogEntry, which selects the overload below; the values must stay in the
    // order of its fields.
    SetLog({Work, Cmnt, TableName, TableIdName, TableIdValue, FormName, ActionName});
}

void SetLog(const LogData::LogEntry &entry)
{
    // Masks a copy, so the caller's entry keeps its text. Work and Cmnt are masked; the other
    // fields are written as given.
    LogData::LogEntry shown = entry;
    shown.Work = hideSecrets(entry.Work);
    shown.Cmnt = hideSecrets(entry.Cmnt);
    LogData::write(SQLConn(), shown);
}

// Builds the user stamp with the fixed part first, to learn how much room is left for the full
// name.
QString UserInfo()
{
    const Session &s = session();
    const ProgramSettings &p = programSettings();
    const TodayDate &t = todayDate();
    const QString tail = QStringLiteral(" | ") + s.CurrentUserName + QStringLiteral(" | UserId:") +
                         QString::number(s.CurrentUserId) + QStringLiteral(" | ") + p.ThisComputerName +
                         QStringLiteral(" | ") + t.ShamsiToday + QStringLiteral(" | ") + longTime();
    // The narrowest stamp columns hold 100 characters (PostgreSQL refuses more): a long full
    // name gives way first, so the user name, date and time stay.
    constexpr qsizetype kStampWidth = 100;
    QString name = s.CurrentUserFirstName + QStringLiteral(" ") + s.CurrentUserFamily;
    // With a tail of 70 characters the name keeps 30. A tail over 100 leaves no name, and the
    // left() below then cuts the end of the tail.
    name.truncate(std::max<qsizetype>(0, kStampWidth - tail.size()));
    return QString(name + tail).left(kStampWidth);
}

void setErrorDisplayHook(ErrorDisplayHook hook)
{
    displayHook() = std::move(hook);
}

void setErrorLogFolder(const QString &folder)
{
    errorLogFolder() = folder;
}

QString saveImpossibleText()
{
    return QStringLiteral("ذخیره اطلاعات امکان پذیر نیست.");
}

// Logs first, so the failure is on file whichever sentence is chosen. It shows nothing, which lets
// a caller such as failedSave hand the result to the screen.
RecordedError recordError(const std::exception &ErrorMessage, const QObject *FormName, const QString &PrimaryText)
{
    const QString name = FormName ? FormName->objectName() : QString();
    const QString caption = FormName ? FormName->property("windowTitle").toString() : QString();
    // The line reads class---text/form name/caption/time and date, the last two without a gap. A
    // null form leaves its two places empty but keeps the slashes.
    appendErrorLog(className(ErrorMessage) + QStringLiteral("---") + errorText(ErrorMessage) + QStringLiteral("/") +
                   name + QStringLiteral("/") + caption + QStringLiteral("/") + longTime() + todayDate().ShamsiToday);

    QString result;
    // Must come before the DbError test: a refusal is a DbError too and would otherwise get a
    // general sentence. Its own text is already meant for the user, so the detail stays empty.
    if (auto *refusal = dynamic_cast<const SaveRefusal *>(&ErrorMessage))
        return {refusal->text(), QString()};
    if (auto *d = dynamic_cast<const db::DbError *>(&ErrorMessage)) {
        switch (d->kind()) {
        case db::ErrorKind::UniqueViolation:
            // PrimaryText names the duplicated field in the sentence; in the foreign key case
            // below it names what must be deleted first.
            result = PrimaryText + QStringLiteral(" وارد شده تکراری است.");
            break;
        case db::ErrorKind::ForeignKeyViolation: {
            // A save naming a row deleted meanwhile (at another workstation) is no delete conflict.
            const QString statement = d->statement().trimmed();
            // The start of the statement decides: "update Tag ..." counts as a save, while a
            // DELETE or an empty statement gets the advice about deleting.
            if (statement.startsWith(QLatin1String("INSERT"), Qt::CaseInsensitive) ||
                statement.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive))
                result = QStringLiteral("ردیفی که این اطلاعات به آن اشاره دارد در این میان حذف شده است؛ ذخیره نشد.");
            else
                result = QStringLiteral("جهت حذف ابتدا باید ") + PrimaryText + QStringLiteral(" را حذف کنید.");
            break;
        }
        default:
            result = saveImpossibleText();
        }
    } else {
        result = QStringLiteral("امكان ذخيره درست اطلاعات وجود ندارد.");
    }
    return {result, errorText(ErrorMessage)};
}

void showError(const RecordedError &error)
{
    // The explanation leads; the database's own text follows only as detail.
    display(error.detail.isEmpty() ? error.sentence : error.sentence + QStringLiteral("\n\n") + error.detail);
}

// Records and shows in one step and returns the sentence without the detail, for callers that have
// not shown the error yet.
QString ErrorRecorder(const std::exception &ErrorMessage, const QObject *FormName, const QString &PrimaryText)
{
    const RecordedError error = recordError(ErrorMessage, FormName, PrimaryText);
    showError(error);
    return error.sentence;
}

void ErrorRecorder(const std::exception &ErrorMessage)
{
    // For errors without a form: the raw text is shown without sorting it by kind. The log is
    // written first, so the line exists even if the display hook throws.
    appendErrorLog(className(ErrorMessage) + QStringLiteral("---") + errorText(ErrorMessage) + QStringLiteral("//") +
                   longTime() + todayDate().ShamsiToday);
    display(QStringLiteral("خطا رخ داد :") + errorText(ErrorMessage));
}

} // namespace foundation::TLib
