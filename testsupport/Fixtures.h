#pragma once
// Fixture builders: a household case file (Folder) and its persons, with the required columns
// filled and everything else left NULL. Keys are given or taken as maximum plus one.

#include <QString>
#include <QVariantMap>

namespace db {
class Database;
}

namespace Fixtures {

struct Household
{
    qint64 folderId = 0; // 0 = next free number
    int active = 1;
    int folderTypeId = 1; // a FolderType row is created when missing
    QString pazireshDate = QStringLiteral("1403/01/01");
    QVariantMap extra = {}; // further Folder columns by name
};

struct PersonSpec
{
    qint64 personCode = 0; // 0 = next free number
    QString name = QStringLiteral("علی");
    QString family = QStringLiteral("محمدی");
    int deleted = 0;
    int sarparast = 0;
    QVariantMap extra;
};

// Inserts the case file and returns its number.
qint64 addHousehold(db::Database &db, const Household &wanted = {});
// Inserts a person of folderId and returns Person_Code.
qint64 addPerson(db::Database &db, qint64 folderId, const PersonSpec &wanted = {});
// A case file with `members` covered persons, the first being its main person and head.
qint64 addFamily(db::Database &db, int members, const Household &wanted = {});
// The main person (MainPersonId) of a case file; 0 when none.
qint64 mainPerson(db::Database &db, qint64 folderId);

// A standing order, by default individual to personCode, one-off on 1403/05/10, a cash
// remittance of 1,000,000 rials for service 1001 on account 1, active and never run. `columns`
// replaces or adds Orders columns by name (OrderId given or maximum plus one). Returns OrderId.
qint64 addOrder(db::Database &db, qint64 personCode, const QVariantMap &columns = {});

// Payment rows, each inserted with its key made by the database (returned). `columns` replaces
// or adds columns by name. Defaults: a cash remittance (kind 1, payment type 1) of 1,000,000
// rials on 1403/05/10 for service 1001 on account 1, unpaid and active; a payment of 500,000
// rials of remittanceId (the remittance's RemainAmount, Paid and Active are left as they are);
// a credit line of 1,000,000 rials (Bestankar 1); a cash direct payment of 1,000,000 rials to
// the person's case file. Year is the date's first four characters unless given.
qint64 addRemittance(db::Database &db, qint64 personCode, const QVariantMap &columns = {});
qint64 addRemittancePayment(db::Database &db, qint64 remittanceId, const QVariantMap &columns = {});
qint64 addCredit(db::Database &db, qint64 personCode, const QVariantMap &columns = {});
qint64 addDirectPayment(db::Database &db, qint64 personCode, const QVariantMap &columns = {});

// About `rows` payment rows in one transaction over the persons already stored (bulkHouseholds):
// four in ten remittances of every kind, two thirds of them with one payment (their remaining
// amount and Paid kept true), fifteen in a hundred credit lines and the rest direct payments,
// spread over the years 1400 to 1404. The same seed gives the same rows. Returns how many rows
// were written. Needs persons.
qint64 bulkPayments(db::Database &db, qint64 rows, quint32 seed);

// Many realistic households for list and look-up benchmarks, in one transaction: `caseFiles`
// case files with `personsPerFile` persons each (the first the head and contact), Persian
// names, unique valid national codes, mobiles, home telephones and districts (three provinces
// with their cities and districts are added when the database has no district). The same seed
// gives the same rows. Numbers continue after the greatest keys. Returns the first FolderId.
qint64 bulkHouseholds(db::Database &db, int caseFiles, int personsPerFile, quint32 seed);

// A valid national code (check digit fitted) for a nine-digit body 1..999999999.
QString nationalCode(qint64 body);

} // namespace Fixtures
