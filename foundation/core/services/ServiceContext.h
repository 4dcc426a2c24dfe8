#pragma once
// What every database-side service runs with: the connection, "today" as the program shows it
// (solar "yyyy/mm/dd", never re-read from a clock inside a service) and the audit stamp.

#include "foundation/text/FoundationNamespace.h"

#include <QString>

namespace db {
class Database;
}

namespace foundation {

struct ServiceContext
{
    db::Database &db;
    QString today; // ShamsiToday
    QString stamp; // TLib::UserInfo() or the caller's runner name

    // The program's connection, todayDate().ShamsiToday and TLib::UserInfo().
    static ServiceContext current();
};

// Application-lock keys of the services (PostgreSQL advisory locks).
namespace ServiceLocks {
inline constexpr qint64 Orders = 2190001;
inline constexpr qint64 BankDeposit = 2190002;
inline constexpr qint64 Facilities = 2190003;
inline constexpr qint64 Deactivation = 2190004;
} // namespace ServiceLocks

} // namespace foundation
