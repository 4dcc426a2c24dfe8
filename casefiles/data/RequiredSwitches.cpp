/*
 * Keeps only the names of switches that are on, so for on() a switch stored as off and one with no
 * row are the same.
 */
#include "casefiles/data/RequiredSwitches.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QSqlQuery>

namespace casefiles {

RequiredSwitches RequiredSwitches::read(db::Database &database)
{
    RequiredSwitches switches;
    QSqlQuery q = database.exec(QStringLiteral("SELECT SettingName, SettingValue FROM Setting"));
    while (q.next()) {
        // If a name occurs in several rows, one "1" is enough.
        if (q.value(1).toString() == QLatin1String("1"))
            switches.m_on.insert(q.value(0).toString());
    }
    return switches;
}

void RequiredSwitches::set(const QString &settingName, bool on)
{
    if (on)
        m_on.insert(settingName);
    else
        m_on.remove(settingName);
}

} // namespace casefiles
