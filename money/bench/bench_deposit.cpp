// Times the bank deposit on a large office: 125,000 case files with 500,000 persons, 10,000 of
// them holding credit. The deposit run against its statements run bare (rolled back), a second
// run for the date (which must write nothing), the deposit list's first rows shown, each bank's
// two files written from the 10,000 rows, and a group payment of 500 case files booked. SQLite
// always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_money_bench_deposit [caseFiles] [personsPerFile] [members]
#include "casefiles/bench/BenchOffice.h"
#include "foundation/core/services/ServiceContext.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/forms/FieldControls.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/BankDeposit.h"
#include "money/deposit/VarizForm.h"
#include "money/grouppay/DirectPayGroupForm.h"
#include "money/kit/BankFiles.h"
#include "platform/db/Rows.h"
#include "platform/db/Transaction.h"
#include "platform/report/Report.h"
#include "testsupport/LoadAverage.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using namespace foundation;

using namespace money;

namespace {

// Fixed instead of read from the clock, so every run works on the same data. It falls after all
// the credit dates written below, such as 1403/04/01.
const QString kToday = QStringLiteral("1403/05/21");
// Passed both to the bare statements and to the real run, so the two write the same text.
const QString kStamp = QStringLiteral("مدیر سیستم | admin");

// "met" needs both a time strictly under the limit and `ok`. `more` is printed inside the brackets
// right after the limit, so callers begin it with their own separator.
void report(const char *what, double ms, double limit, bool ok, const QString &more)
{
    std::printf("  %-46s %9.1f ms  (limit %.0f ms%s)  %s\n", what, ms, limit, qPrintable(more),
                ms < limit && ok ? "met" : "NOT MET");
    // Shows each result at once even when the output goes to a pipe, as the next step may take
    // long.
    std::fflush(stdout);
}

// The main persons of the first `members` active case files get an account, a Sheba and two credit
// lines of 1403 (and one of 1402); returns their case files.
QList<qint64> giveCredit(db::Database &d, qint64 firstFolder, int members)
{
    // May end up shorter than `members` when fewer case files match, so later checks compare with
    // the returned list's size and not with the number asked for.
    QList<std::pair<qint64, qint64>> chosen; // active case files and their main persons
    for (QSqlQuery q = d.exec(QStringLiteral("SELECT FolderId, MainPersonId FROM Folder WHERE FolderId >= ? AND "
                                             "Active = 1 AND Hazf = 0 ORDER BY FolderId LIMIT ?"),
                              {firstFolder, members});
         q.next();)
        chosen.append({q.value(0).toLongLong(), q.value(1).toLongLong()});
    // The list is in FolderId order, so its last entry is the highest id. The range up to it, with
    // the same Active and Hazf test, covers exactly the chosen case files.
    const qint64 last = chosen.isEmpty() ? firstFolder : chosen.last().first;
    // One transaction for all the writes: committing every row by itself would make the setup far
    // slower.
    db::Transaction tx(d);
    // The account is the person's own code as text: person 4711 gets '4711'.
    d.exec(
        QStringLiteral("UPDATE Person SET BankNumber = CAST(Person_Code AS VARCHAR(15)) WHERE Person_Code IN "
                       "(SELECT MainPersonId FROM Folder WHERE FolderId BETWEEN ? AND ? AND Active = 1 AND Hazf = 0)"),
        {firstFolder, last});
    // Has no Active or Hazf test, so case files in the range that were not chosen get the Sheba
    // too, but no credit lines.
    d.exec(QStringLiteral("UPDATE Folder SET BankSheba = '120170000000000000000000' WHERE FolderId BETWEEN ? AND ?"),
           {firstFolder, last});
    // The values in each add below must follow this column order.
    db::BatchInsert lines(d, QStringLiteral("Variz"),
                          {QStringLiteral("Person_Code"), QStringLiteral("KhadamatTypeId"), QStringLiteral("HesabId"),
                           QStringLiteral("Date"), QStringLiteral("Year"), QStringLiteral("Amount"),
                           QStringLiteral("Bestankar"), QStringLiteral("VarizTitle"), QStringLiteral("SyncState")});
    QList<qint64> folders;
    for (const auto &[folder, person] : chosen) {
        folders << folder;
        // The remainder makes the amounts differ: person 4711 gets 1,000,711 here and, with the
        // next line, 1,500,711 for 1403.
        lines.add({person, 1001, 1, QStringLiteral("1403/02/01"), 1403, 1000000 + person % 1000, 1,
                   QStringLiteral("اعتبار"), 1});
        lines.add({person, 1001, 1, QStringLiteral("1403/04/01"), 1403, 500000, 1, QStringLiteral("اعتبار"), 1});
        // The deposit is run for 1403, so this puts credit of another year beside it in the same
        // table.
        lines.add({person, 1001, 1, QStringLiteral("1402/06/01"), 1402, 700000, 1, QStringLiteral("اعتبار"), 1});
    }
    // Must come before the commit, so that rows the batch still holds are written inside the
    // transaction.
    lines.flush();
    tx.commit();
    return folders;
}

// A table name cannot be bound as a parameter, so it is joined into the text; the callers pass
// fixed names.
qint64 count(db::Database &d, const QString &table)
{
    return d.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toLongLong();
}

// The order of the steps matters: the bare statements are rolled back before the real run, which
// leaves the rows that the second run, the list and the bank files then work on.
void run(const QString &engine, int caseFiles, int perFile, int members)
{
    qint64 first = 0;
    auto tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    const QList<qint64> folders = giveCredit(d, first, members);
    // Gives the query planner statistics that include the rows just written.
    d.exec(QStringLiteral("ANALYZE"));

    // the run's statements bare, rolled back
    const qint64 lastKey = d.scalar(QStringLiteral("SELECT COALESCE(MAX(VarizID), 0) FROM Variz")).toLongLong();
    // Built once for all three rounds: each round is rolled back, so the highest key read above
    // still holds for the next.
    const QList<BankDeposit::Statement> steps =
        BankDeposit::statements(kStamp, 1403, kToday, QStringLiteral("1403/04/21"), 0, lastKey);
    const double bare = medianMs(3, [&] {
        db::Transaction tx(d);
        for (const BankDeposit::Statement &s : steps) {
            QSqlQuery q = d.exec(s.sql, s.binds);
            // Rows may be fetched only as they are asked for, so a SELECT is read to its end to be
            // timed in full.
            while (q.isSelect() && q.next()) {
            }
        }
        // Undone inside the timed block, so the bare figure includes a rollback, not a commit.
        tx.rollback();
    });
    ServiceContext ctx{d, kToday, kStamp};
    QElapsedTimer t;
    t.start();
    // Timed once, not as a median, because a repeat for the same date would find the members
    // already paid.
    const BankDeposit::Result r = BankDeposit::run(ctx, 1403, kToday, QStringLiteral("1403/04/21"));
    const double ran = t.nsecsElapsed() / 1e6;
    // Three conditions: under 2000 ms, one member for each chosen case file, and at most twice the
    // bare time. With 600 ms bare, a run of 1300 ms is NOT MET.
    report("deposit run", ran, 2000, r.members == folders.size() && ran <= 2 * bare,
           QStringLiteral(" and 2x; %1 members, %2 rials; the statements bare %3 ms, %4x")
               .arg(r.members)
               .arg(r.total)
               .arg(bare, 0, 'f', 1)
               .arg(ran / bare, 0, 'f', 2));
    const qint64 lines = count(d, QStringLiteral("Variz")), rows = count(d, QStringLiteral("tmpVariz"));
    int again = 0;
    // Sums the members over all five repeats, so a payment in any one of them shows.
    const double second = medianMs(5, [&] { again += BankDeposit::run(ctx, 1403, kToday, kToday).members; });
    // The row counts are compared as well, since a member count of zero would not reveal stray
    // rows.
    report("second run for the date (median of 5)", second, 200,
           again == 0 && count(d, QStringLiteral("Variz")) == lines && count(d, QStringLiteral("tmpVariz")) == rows,
           QStringLiteral("; members paid again %1").arg(again));

    // the list, shown as the screen shows it on opening
    QTemporaryDir out;
    // Set before the form is created. The settings are shared and the folder goes when this
    // function ends, so each engine's run sets its own.
    programSettings().ProgramFolder = out.path();
    TVarizForm form;
    form.resize(1366, 700);
    form.show();
    // Handling the pending events inside the timing counts the painting along with the read.
    const double shown = medianMs(7, [&] {
        form.getData();
        QApplication::processEvents();
    });
    report("deposit list, first rows shown (median of 7)", shown, 150, true,
           QStringLiteral("; %1 rows").arg(form.grid()->rowCount()));
    for (Bank bank : {Bank::Mellat, Bank::Melli}) {
        QString error;
        // Uses the rows the form loaded above; an empty text means the files were written.
        const double files =
            medianMs(3, [&] { error = BankFiles::write(out.path(), bank, kToday, form.depositRows()); });
        report(bank == Bank::Mellat ? "Bank Mellat's two files (median of 3)" : "Bank Melli's two files (median of 3)",
               files, 1000, error.isEmpty(), error.isEmpty() ? QString() : QStringLiteral("; ") + error.left(80));
    }

    // a group payment of 500 case files
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return true; });
    // With the message hook answering yes and this one printing nothing, booking goes through
    // without waiting for a user.
    TDirectPayGroupForm::setPrintHook([](const QString &, rpt::Report &) {});
    TDirectPayGroupForm group;
    FieldControls::selectKey(group.payType(), 1);
    // Qt sends activated only for a user's own choice, so it is emitted by hand to make the form
    // react to the key set from code.
    Q_EMIT group.payType()->activated(group.payType()->currentIndex());
    FieldControls::selectKey(group.group(), 1);
    FieldControls::selectKey(group.service(), 110);
    group.hesab()->setCurrentIndex(0);
    group.amount()->setText(QStringLiteral("500000"));
    group.aConfirmExecute();
    // Fewer than 500 members means fewer case files added, and the check for 500 rows below then
    // prints NOT MET.
    for (int i = 0; i < 500 && i < folders.size(); ++i) {
        group.folderField()->setText(QString::number(folders.at(i)));
        group.aAddExecute();
    }
    const qint64 before = count(d, QStringLiteral("DirectPayment"));
    // Started after the case files are added, so only the final booking is timed.
    t.start();
    group.aFinalExecute();
    const double booked = t.nsecsElapsed() / 1e6;
    const qint64 added = count(d, QStringLiteral("DirectPayment")) - before;
    report("group payment of 500 case files booked", booked, 1000, added == 500,
           QStringLiteral("; %1 rows").arg(added));
    // Both hooks outlive the form, so they are cleared before the next engine's run.
    TLib::setMessageHook({});
    TDirectPayGroupForm::setPrintHook({});
    std::printf("  load average %s\n", qPrintable(loadAverage()));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    // Text that is not a number reads as 0 and is raised to 1, as are zero and negative values.
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 125000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const int members = argc > 3 ? std::max(1, atoi(argv[3])) : 10000;
    std::printf("load average %s\n", qPrintable(loadAverage()));
    loginTestUser(1, kToday);
    // Capped because each member is the main person of a separate case file.
    run(QStringLiteral("SQLite"), caseFiles, perFile, std::min(members, caseFiles));
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile, std::min(members, caseFiles));
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    // The exit code is 0 even when a goal is missed; the printed lines carry the result.
    return 0;
}
