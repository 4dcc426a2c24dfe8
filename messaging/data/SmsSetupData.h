#pragma once
// The rows the messaging set-up screens edit: sender lines, users' rights on them, the message
// templates and the SMS options. Writes run in one transaction each; failures are written to
// the error log and handed back (SaveOutcome), nothing is shown here.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "messaging/data/FoundationNamespaces.h"
#include "messaging/data/SmsData.h"

#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QObject;
namespace db {
class Database;
}

namespace messaging {

namespace SmsSetupData {

// ---- lines ----------------------------------------------------------------------------------

// An SMSLine row as the line editor shows it (SmsData::line reads it; its password never reaches
// a list).
using Line = SmsData::LineRow;

// SMSLine, SMSUser, SMSActive and StateMark (a mark for active, another for inactive).
ListQuery lines();
inline const QString kActiveMark = QStringLiteral("✔");
inline const QString kInactiveMark = QStringLiteral("✖");
// The active lines the user may send on (AllowSend), in the order of the user's rights.
QList<qint64> sendableLines(db::Database &d, qint64 userId);
// Every line number, in order.
QList<qint64> lineNumbers(db::Database &d);
// The providers: (SMSSamanehId, SMSSamanehName), in key order.
QList<QPair<QString, QString>> providers(db::Database &d);
// A new line (`isNew`) or a change of the line `line.line` (its number never changes).
SaveOutcome saveLine(db::Database &d, const Line &line, bool isNew, const QObject *form);
// The line with its users' rights, in one transaction; the outcome's key is the number of rights
// removed with it. A line a template sends through is refused with kLineOfTemplate.
SaveOutcome deleteLine(db::Database &d, qint64 line, const QObject *form);
inline const QString kLineOfTemplate =
    QStringLiteral("این خط، خط ارسال پیامک های اتوماتیک است؛ ابتدا در «پیامک های اتوماتیک» با «تغییر خط ارسال» "
                   "خط دیگری برای آن ها انتخاب کنید.");

// ---- users' rights --------------------------------------------------------------------------

// UserId, SMSLine, SecKey ("user/line"), UserName, Permission (the right's text).
ListQuery permissions();
inline const QString kAllowSendText = QStringLiteral("تایید درخواست و ارسال مستقیم پیامک");
inline const QString kRequestText = QStringLiteral("درخواست ارسال پیامک");
struct Permission
{
    qint64 userId = 0;
    qint64 line = 0;
    bool allowSend = true;
};
std::optional<Permission> readPermission(db::Database &d, qint64 userId, qint64 line);
// A new right, or the change of the right `was` (user and line may change).
SaveOutcome savePermission(db::Database &d, const Permission &p, const std::optional<Permission> &was,
                           const QObject *form);
SaveOutcome deletePermission(db::Database &d, qint64 userId, qint64 line, const QObject *form);
// Every user as (UserId, "name family"), ordered by family name.
QList<QPair<qint64, QString>> users(db::Database &d);

// ---- templates ------------------------------------------------------------------------------

// The voucher templates: SMSAutoId, Cmnt, Message, SMSLine, ActiveText, StateMark.
ListQuery templates();
struct Template
{
    qint64 id = 0;
    QString partName, objectName, message;
    std::optional<qint64> line;
    bool active = false;
};
std::optional<Template> readTemplate(db::Database &d, qint64 id);
// The template of that Name ("BonCreate", ...).
std::optional<Template> templateNamed(db::Database &d, const QString &name);
SaveOutcome toggleTemplate(db::Database &d, qint64 id, const QObject *form);
SaveOutcome setTemplateMessage(db::Database &d, qint64 id, const QString &message, const QObject *form);
SaveOutcome setTemplateLine(db::Database &d, qint64 id, qint64 line, const QObject *form);

// ---- options --------------------------------------------------------------------------------

inline const QString kSignature = QStringLiteral("SMSEmza");
inline const QString kBirthdayText = QStringLiteral("BirthdayText");
inline const QString kBirthdayActive = QStringLiteral("BirthdayActive");
inline const QString kBirthdayLine = QStringLiteral("BirthdaySMSLine");
// The option's value; a missing row is stored with a single space first.
QString settingOrBlank(db::Database &d, const QString &name);
// The option's value as stored; nullopt without a row. Writes nothing.
std::optional<QString> setting(db::Database &d, const QString &name);
// Names the user who approved a message that still waits for its line (AllowSendUser).
void stampApprover(db::Database &d, qint64 smsId, const QString &user);
// Both texts and their audit row in one transaction.
SaveOutcome saveSettings(db::Database &d, const QString &signature, const QString &birthday, const QObject *form);

} // namespace SmsSetupData

} // namespace messaging
