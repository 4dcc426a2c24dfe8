/*
 * Gathers what a database backup needs from the connection and the session, has BackupArchive
 * write it, and turns the outcome into a plain Result. Run does not ask available() itself.
 */
#include "foundation/app/main/CloseBackup.h"

#include "foundation/app/backup/BackupArchive.h"
#include "foundation/core/data/ConnectionForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/Product.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/text/FoundationNamespace.h"

#include <QDir>

namespace foundation {

namespace CloseBackup {

namespace {

// Characters a file name cannot hold on any desktop become "_".
QString fileSafe(QString text)
{
    // Control characters (codes below 32) are replaced along with these, so a short name "A/B"
    // becomes "A_B".
    static const QString bad = QStringLiteral("/\\:*?\"<>|");
    for (QChar &c : text)
        if (bad.contains(c) || c.unicode() < 32)
            c = QLatin1Char('_');
    return text;
}

} // namespace

bool available()
{
    return SQLConn().isOpen();
}

QString baseName()
{
    const TodayDate &t = todayDate();
    const Organisation &o = organisation();
    // The pieces are cut at fixed places, so the text must have a four-digit year and two-digit
    // month and day with one separator between: 1403/05/12 gives 1403_05_12.
    const QString today = t.ShamsiTodayText;
    return fileSafe(o.OrganisationShortName + QLatin1Char('_') + prjVars::DatabaseName + QLatin1Char('_') +
                    today.mid(0, 4) + QLatin1Char('_') + today.mid(5, 2) + QLatin1Char('_') + today.mid(8, 2));
}

Result Run(const QString &backupFolder)
{
    BackupArchive::Request request;
    request.kind = BackupArchive::Kind::Database;
    request.params = SQLConn().params();
    request.folder = backupFolder;
    request.baseName = baseName();
    request.programVersion = programSettings().ProgramVersion;
    request.organisation = organisation().OrganisationShortName;
    request.date = todayDate().ShamsiTodayText;
    BackupArchive::Outcome made;
    // mkpath also succeeds when the folder already exists. On failure no archive is tried, and the
    // outcome is filled in by hand so that the error reaches the caller the same way. Otherwise
    // the job works on request and made by reference, and made is read right below, so
    // runOffThread must not return before the job has ended.
    if (!QDir().mkpath(backupFolder))
        made = {BackupArchive::Outcome::Step::Archive, {}, QStringLiteral("cannot create %1").arg(backupFolder)};
    else
        BackupArchive::runOffThread([&] { made = BackupArchive::make(request); });
    Result r;
    r.ok = made.ok();
    r.archive = made.archive;
    r.error = made.error;
    return r;
}

} // namespace CloseBackup

} // namespace foundation
