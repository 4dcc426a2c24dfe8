#pragma once
// The login check: the user is looked up by name (a bound value) and the typed password is
// verified against the stored hash. Nothing is written.

#include "foundation/text/FoundationNamespace.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace foundation {

struct LoginUser
{
    qint64 UserId = 0;
    QString UserName;
    QString Name;
    QString Family;
    QString GroupUserId; // as text, the session's form
    QString GroupName;
    QByteArray Pic; // the stored picture bytes (may be empty or not a picture)
};

namespace LoginData {

// The first user (lowest UserId) with this user name whose stored hash matches the password;
// nothing when there is none. Database errors throw db::DbError.
std::optional<LoginUser> Check(const QString &userName, const QString &password);

} // namespace LoginData

} // namespace foundation
