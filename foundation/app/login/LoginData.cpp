#include "foundation/app/login/LoginData.h"

#include "foundation/core/data/Passwords.h"
#include "foundation/core/lib/TLibData.h"

namespace LoginData {

std::optional<LoginUser> Check(const QString &userName, const QString &password)
{
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT UserId, UserName, Password, Name, Family, GroupUserId, Pic "
                                                "FROM Users WHERE UserName = ? ORDER BY UserId"),
                                 {userName});
    while (q.next()) {
        if (!Passwords::VerifyPassword(q.value(2).toString(), password))
            continue;
        LoginUser u;
        u.UserId = q.value(0).toLongLong();
        u.UserName = q.value(1).toString();
        u.Name = q.value(3).toString();
        u.Family = q.value(4).toString();
        u.GroupUserId = q.value(5).toString();
        u.Pic = q.value(6).toByteArray();
        QSqlQuery g = TLib::RunQuery(QStringLiteral("SELECT GroupName FROM GroupUser WHERE GroupUserId = ?"),
                                     {q.value(5)});
        if (g.next())
            u.GroupName = g.value(0).toString();
        return u;
    }
    return std::nullopt;
}

} // namespace LoginData
