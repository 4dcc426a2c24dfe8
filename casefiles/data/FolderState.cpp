/*
 * Builds the WHERE condition text for a case-file state code, using constant true or false
 * comparisons where no column needs testing.
 */
#include "casefiles/data/FolderState.h"
#include "casefiles/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

namespace casefiles {

namespace FolderState {

QString condition(int stateCode, const QString &alias)
{
    QString p;
    if (!alias.isEmpty()) {
        db::requireIdentifier(alias);
        p = alias + QLatin1Char('.');
    }
    switch (stateCode) {
    case Active:
        return p + QStringLiteral("Active = 1");
    case Inactive:
        // The parentheses keep both tests together under NOT or OR; alias f gives (f.Active = 0
        // AND f.Hazf = 0).
        return QStringLiteral("(%1Active = 0 AND %1Hazf = 0)").arg(p);
    case Deleted:
        return p + QStringLiteral("Hazf = 1");
    case All:
        return QStringLiteral("1 = 1");
    default:
        return QStringLiteral("1 = 0");
    }
}

} // namespace FolderState

} // namespace casefiles
