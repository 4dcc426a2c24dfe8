#include "foundation/core/session/Session.h"

Session &session()
{
    static Session s;
    return s;
}

void Session::clearUser()
{
    CurrentUserId = 0;
    CurrentUserName.clear();
    CurrentUserFirstName.clear();
    CurrentUserFamily.clear();
    CurrentUserGroupId.clear();
    CurrentUserGroupName.clear();
}

void Session::setToday(const QString &solarDate, const QString &longText)
{
    ShamsiToday = solarDate;
    ShamsiTodayText = solarDate;
    ShamsiTodayLong = longText;
    ShamsiYear = solarDate.left(4);
    ShamsiMonth = solarDate.mid(5, 2);
    ShamsiDay = solarDate.mid(8, 2);
}
