/*
 * Finds the account that fits a typed name and password and copies its row into a LoginUser. The
 * session is not touched here; that is left to the caller.
 */
#include "foundation/app/login/LoginData.h"

#include "foundation/core/data/Passwords.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/text/FoundationNamespace.h"

namespace foundation {

namespace LoginData {

std::optional<LoginUser> Check(const QString &userName, const QString &password)
{
    // The LEFT JOIN keeps a user whose group row does not exist; GroupName is then empty.
    QSqlQuery q = TLib::RunQuery(QStringLiteral("SELECT u.UserId, u.UserName, u.Password, u.Name, u.Family, "
                                                "u.GroupUserId, u.Pic, g.GroupName FROM Users u "
                                                "LEFT JOIN GroupUser g ON g.GroupUserId = u.GroupUserId "
                                                "WHERE u.UserName = ? ORDER BY u.UserId"),
                                 {userName});
    while (q.next()) {
        // A mismatch moves on to the next row because several users may share a name. If ids 3 and
        // 8 do and only the hash of 8 matches, 8 is returned.
        if (!Passwords::verifyPassword(q.value(2).toString(), password))
            continue;
        LoginUser u;
        u.UserId = q.value(0).toLongLong();
        u.UserName = q.value(1).toString();
        u.Name = q.value(3).toString();
        u.Family = q.value(4).toString();
        u.GroupUserId = q.value(5).toString();
        u.Pic = q.value(6).toByteArray();
        u.GroupName = q.value(7).toString();
        return u;
    }
    // An unknown name and a wrong password end here alike, so the caller cannot tell them apart.
    return std::nullopt;
}

} // namespace LoginData

} // namespace foundation
