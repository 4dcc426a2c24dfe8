#pragma once
// The required-field switches of the registration screens: rows of table Setting named
// "F_...Require" / "P_...Require". A switch is on exactly when its value is the text "1"; any
// other value ("0", "true", " 1") or a missing row leaves the field optional. A screen reads
// the table once when it opens and keeps the switches while it is open.

#include "casefiles/data/FoundationNamespaces.h"

#include <QSet>
#include <QString>

namespace db {
class Database;
}

namespace casefiles {

class RequiredSwitches
{
public:
    RequiredSwitches() = default; // every switch off
    // Reads every row of Setting once. Database errors are thrown as db::DbError.
    static RequiredSwitches read(db::Database &database);

    bool on(const QString &settingName) const { return m_on.contains(settingName); }
    void set(const QString &settingName, bool on); // tests and screens that preset a switch

private:
    QSet<QString> m_on;
};

} // namespace casefiles
