// Times reading a whole household into the case-file window on a large office's data: one case
// file with 20 members, 50 rows in each side table, and a group tree of 500 groups (100 of them
// the case file's), 50 tags and 50 property values. ReloadCaseFile fills the header and every
// tab; the group tree alone is timed at 500 and at 5,000 groups, since it is read with two
// statements whatever its size. SQLite always; PostgreSQL when VELNORA_TEST_PG names a server.
//   build-dir/bench/velnora_casefiles_bench_reload [caseFiles] [personsPerFile]
#include "BenchOffice.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/ui/ClassificationTab.h"
#include "casefiles/ui/ClientFolderForm.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace casefiles {
}
using namespace casefiles;

namespace {

// The printed label spells out 50 rows as text, so a change here has to be made there too.
constexpr int kRows = 50;
constexpr double kLimitMs = 100;

// Needs at least one run. The callers use 21, an odd number, so index 10 is the true middle with
// ten samples on either side.
double medianMs(int runs, const std::function<void()> &run)
{
    QList<double> ms;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        run();
        ms << t.nsecsElapsed() / 1e6;
    }
    std::sort(ms.begin(), ms.end());
    return ms.at(ms.size() / 2);
}

// Groups numbered from `firstId`: tops of ten children each; every fifth one holds the case file.
void addGroups(db::Database &d, int firstId, int count, qint64 folder)
{
    for (int i = 0; i < count; ++i) {
        const int id = firstId + i;
        // The integer division finds the start of the block of ten: with firstId 1, i = 23 gives
        // group 24 under 1 + 20 = 21, and i = 20 gives group 21 itself with parent 0. Each block
        // is thus one top followed by nine groups below it, and a parent is inserted before its
        // children.
        const int parent = i % 10 == 0 ? 0 : firstId + i / 10 * 10;
        d.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
               {id, QStringLiteral("گروه %1").arg(id), parent, i});
        // Takes the top and the sixth group of each block, so 500 groups give the case file 100
        // links. A folder of 0 adds groups that belong to no case file.
        if (i % 5 == 0 && folder > 0)
            d.exec(QStringLiteral("INSERT INTO FolderGroup (FolderId, GroupId) VALUES (?, ?)"), {folder, id});
    }
}

// The household of the benchmark: 20 members and kRows rows in every side table.
qint64 addHousehold(db::Database &d)
{
    // One transaction for the whole household spares a commit per row; nothing is kept unless the
    // commit at the end is reached.
    db::Transaction tx(d);
    const qint64 folder = Fixtures::addFamily(d, 20);
    QList<qint64> persons;
    // The member numbers are read back because the reminders, comments, documents and medicines
    // hang on a person and not on the case file.
    QSqlQuery q = d.exec(QStringLiteral("SELECT Person_Code FROM Person WHERE FolderId = ?"), {folder});
    while (q.next())
        persons << q.value(0).toLongLong();
    const QString date = QStringLiteral("1403/05/10");
    // This row and those below take fixed numbers from 1 instead of asking the database for the
    // next one, which relies on the office not using those numbers in these tables.
    d.exec(QStringLiteral("INSERT INTO Ghayem (GhayemId, FolderId, Name, Family) VALUES (1, ?, 'حسین', 'کریمی')"),
           {folder});
    d.exec(QStringLiteral("INSERT INTO Moaref (MoarefId, FolderId, Name, Family) VALUES (1, ?, 'مریم', 'احمدی')"),
           {folder});
    for (int i = 1; i <= kRows; ++i) {
        // Deals the rows out in turn, and needs at least one member for the remainder. With 20
        // members, row 20 goes to index 0 and row 21 to index 1; indexes 1 to 10 end up with three
        // rows of each kind, the others with two.
        const qint64 person = persons.at(i % persons.size());
        const QString text = QStringLiteral("ردیف %1").arg(i);
        d.exec(QStringLiteral("INSERT INTO PersonFamily (PersonFamilyId, FolderId, Name, Family) VALUES (?, ?, ?, ?)"),
               {i, folder, text, QStringLiteral("رضایی")});
        d.exec(QStringLiteral("INSERT INTO KheiriehHelp (KheiriehHelpId, FolderId, Date, HelpPrice, Babat, Year) "
                              "VALUES (?, ?, ?, ?, ?, 1403)"),
               {i, folder, date, 1500000 + i, text});
        d.exec(QStringLiteral("INSERT INTO Reminder (ReminderId, Person_Code, Date, Writer, ReminderText) "
                              "VALUES (?, ?, ?, 'مدیر', ?)"),
               {i, person, date, text});
        d.exec(QStringLiteral("INSERT INTO Comment (CommentId, Person_Code, Date, Writer, CommentText) "
                              "VALUES (?, ?, ?, 'مددکار', ?)"),
               {i, person, date, text});
        d.exec(QStringLiteral("INSERT INTO OtherDocs (OtherDocId, Person_Code, Title, Pic, Extention) "
                              "VALUES (?, ?, ?, ?, '.pdf')"),
               {i, person, text, QString::number(i)});
        d.exec(QStringLiteral("INSERT INTO MedicineData (MedicineDataId, FolderId, Person_Code) VALUES (?, ?, ?)"),
               {i, folder, person});
        d.exec(QStringLiteral("INSERT INTO Vam (VamId, FolderId, VamDahande, VamAmount, GhestAmount, StartDate) "
                              "VALUES (?, ?, 'صندوق', 20000000, 1000000, ?)"),
               {i, folder, date});
        d.exec(QStringLiteral("INSERT INTO Daramad (DaramadId, FolderId, Year, Price, AsarGozar) "
                              "VALUES (?, ?, '1403', ?, 1)"),
               {i, folder, 3000000 + i});
        d.exec(QStringLiteral("INSERT INTO SorateHesab (SorateHesabId, FolderId, SorateHesabDate, Title) "
                              "VALUES (?, ?, ?, ?)"),
               {i, folder, date, text});
        // Every tag and every property made here is also linked to the case file, so both lists
        // are full for it, unlike the groups, of which it holds one in five.
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {i, text});
        d.exec(QStringLiteral("INSERT INTO FolderTag (FolderId, TagId) VALUES (?, ?)"), {folder, i});
        d.exec(QStringLiteral("INSERT INTO Property (PropertyId, PropertyName) VALUES (?, ?)"), {i, text});
        d.exec(QStringLiteral("INSERT INTO FolderProperty (FolderId, PropertyId, PropertyValue) VALUES (?, ?, ?)"),
               {folder, i, text});
    }
    // Uses group numbers 1 to 500, which leaves the range from 1001 free for the groups that run
    // adds later.
    addGroups(d, 1, 500, folder);
    tx.commit();
    return folder;
}

void run(const QString &engine, int caseFiles, int perFile)
{
    qint64 first = 0;
    const std::unique_ptr<TestDatabase> tdb = benchOffice(engine, caseFiles, perFile, &first);
    if (!tdb)
        return;
    db::Database &d = tdb->db();
    const qint64 folder = addHousehold(d);
    // Run after the commit, so the planner's statistics include the rows just added to the side
    // tables.
    d.exec(QStringLiteral("ANALYZE"));

    // Declared after the database, so that the window, and the tab further down, are destroyed
    // before it.
    TClientFolderForm window(ClientFolderInput{folder});
    window.show();
    // Lets the first showing and layout finish before the clock starts; the samples then hold
    // reloads of a window that is already up.
    QApplication::processEvents();
    const double reload = medianMs(21, [&] { window.ReloadCaseFile(); });
    std::printf("  %-52s %8.2f ms  (limit %.0f ms): %s\n", "ReloadCaseFile, 20 members, 50 rows a list, 500 groups",
                reload, kLimitMs, reload < kLimitMs ? "met" : "NOT MET");

    // A tab of its own, outside the window, so that the other tabs and the header add nothing to
    // the group tree's time.
    ClassificationTab tab;
    const double tree500 = medianMs(21, [&] { tab.loadCaseFile(folder); });
    // Taken before more groups are added, because the line for 500 groups is printed only after
    // the second measurement.
    const int nodes500 = tab.tree()->topLevelItem(0)->childCount();
    {
        db::Transaction tx(d);
        // Adds 4,500 groups to the 500 already there. Folder 0 leaves them unlinked, so the case
        // file still holds 100 groups and only the size of the tree changes between the two
        // figures.
        addGroups(d, 1001, 4500, 0);
        tx.commit();
    }
    const double tree5000 = medianMs(21, [&] { tab.loadCaseFile(folder); });
    std::printf("  %-52s %8.2f ms  (%d top groups)\n", "classification tab, 500 groups", tree500, nodes500);
    // A ratio well below 10 means the time grows more slowly than the tree. A first median of zero
    // prints 0.0 instead of dividing by it.
    std::printf("  %-52s %8.2f ms  (%d top groups); ratio %.1f for 10x the groups\n",
                "classification tab, 5,000 groups", tree5000, tab.tree()->topLevelItem(0)->childCount(),
                tree500 > 0 ? tree5000 / tree500 : 0.0);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    // The full QApplication is needed here because run creates widgets; it has to exist before the
    // first of them and outlive them all.
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    loginTestUser();
    run(QStringLiteral("SQLite"), caseFiles, perFile);
    if (TestDatabase::postgresAvailable())
        run(QStringLiteral("PostgreSQL"), caseFiles, perFile);
    else
        std::printf("PostgreSQL: VELNORA_TEST_PG not set, skipped\n");
    return 0;
}
