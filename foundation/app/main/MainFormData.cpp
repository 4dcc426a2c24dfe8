/*
 * Holds the SQL behind the main window: two reads of the name and value pairs in Setting, and one
 * update of Login. The first read fills the shared AccountingLink and Organisation objects, the
 * second serves the close question, and the update belongs to logout. The main window checks that
 * the connection is open before each call.
 */
#include "foundation/app/main/MainFormData.h"

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace MainFormData {

void readSettingValues()
{
    AccountingLink &a = accountingLink();
    Organisation &o = organisation();
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SettingName, SettingValue FROM Setting"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        const QString value = q.value(1).toString();
        // Unknown names are skipped, and a field whose row is missing keeps its value.
        if (name == QLatin1String("Parsian_InstanceName"))
            a.ParsianInstanceName = value;
        else if (name == QLatin1String("Parsian_UserName"))
            a.ParsianUserName = value;
        else if (name == QLatin1String("Parsian_Password"))
            a.ParsianPassword = value;
        else if (name == QLatin1String("Parsian_DBName"))
            a.ParsianDBName = value;
        else if (name == QLatin1String("Parsian_AnbarActive"))
            a.ParsianAnbarActive = value == QLatin1String("1");
        else if (name == QLatin1String("OtherPersonFolderId"))
            o.GeneralFolderId = value.trimmed().toLongLong(); // empty or not a number: 0
    }
}

// No row gives nullopt, so the caller can keep its default.
std::optional<QString> ShowGetBackupDialog()
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT SettingValue FROM Setting WHERE SettingName = ?"),
                                 {QStringLiteral("ShowGetBackupDialog")});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toString();
}

// Matches by user, so all Login rows of that user are marked.
void invalidateLogin(qint64 userId)
{
    TLib::ExecSql(QStringLiteral("UPDATE Login SET Valid = 0 WHERE UserId = ?"), {userId});
}

} // namespace MainFormData

} // namespace foundation
