// Times the case-file pickers on a large office: the person and case-file picker's first page for a
// letter, in Persian order, against the same page read bare and the page in code-point order read
// bare through an index of its own; its answer to each keystroke of a name (its first rows read, not painted) against
// its own statement, chosen for the text and run bare (the first page the list asks for), the case-file number dialog's
// lookup with its recent-sale check, and the group picker's paths.
// SQLite, as an office with one workstation keeps it.
//   build-dir/bench/velnora_casefiles_bench_pickers [caseFiles] [personsPerFile] [sales] [groups]
// VELNORA_BENCH_KEEP=file keeps the office built there, and later runs read it from there instead
// of building it again (give them the sizes it was built with).
#include "BenchOffice.h"
#include "casefiles/data/PickerData.h"
#include "casefiles/pickers/GetFolderIdForm.h"
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/pickers/PickerSearchForm.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Keys.h"
#include "platform/db/Transaction.h"
#include "platform/grid/SqlListModel.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

void exhaust(db::Database &d, const QString &sql, const QVariantMap &params)
{
    QSqlQuery q(d.handle());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (auto it = params.cbegin(); it != params.cend(); ++it)
        q.bindValue(it.key(), it.value());
    q.exec();
    while (q.next()) {
    }
}

// The picker's own statement run bare: its first page, in its key's order, as the list reads it
// (the list counts the rows after showing them).
void bare(db::Database &d, const ListQuery &query)
{
    QVariantMap params = query.params;
    params.insert(QStringLiteral(":vg_limit"), 200);
    params.insert(QStringLiteral(":vg_offset"), 0);
    exhaust(d,
            QStringLiteral("SELECT * FROM (%1) q ORDER BY q.%2 ASC LIMIT :vg_limit OFFSET :vg_offset")
                .arg(query.sql, query.keyField),
            params);
}

void addSales(db::Database &d, qint64 firstFolder, int caseFiles, int sales)
{
    QRandomGenerator rnd(7);
    db::Transaction tx(d);
    QSqlQuery q(d.handle());
    q.prepare(QStringLiteral("INSERT INTO Sale (SaleNo, SaleDate, FolderId, NationalCode, SaleStateId, ShopId, "
                             "SumFaktor) VALUES (?, ?, ?, '', 2, 1, ?)"));
    for (int i = 0; i < sales; ++i) {
        q.bindValue(0, i + 1);
        q.bindValue(1, QStringLiteral("14%1/%2/%3")
                           .arg(2 + rnd.bounded(2), 2, 10, QLatin1Char('0'))
                           .arg(1 + rnd.bounded(12), 2, 10, QLatin1Char('0'))
                           .arg(1 + rnd.bounded(29), 2, 10, QLatin1Char('0')));
        q.bindValue(2, firstFolder + rnd.bounded(caseFiles));
        q.bindValue(3, 100000 + rnd.bounded(5000000));
        q.exec();
    }
    tx.commit();
}

// Groups under earlier groups, a few levels deep.
void addGroups(db::Database &d, int groups)
{
    QRandomGenerator rnd(11);
    db::Transaction tx(d);
    QSqlQuery q(d.handle());
    q.prepare(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"));
    for (int g = 1; g <= groups; ++g) {
        q.bindValue(0, g);
        q.bindValue(1, QStringLiteral("گروه %1").arg(g));
        q.bindValue(2, g <= 20 ? 0 : 1 + rnd.bounded(g - 1));
        q.bindValue(3, g);
        q.exec();
    }
    tx.commit();
}

// The office kept by an earlier run in `file`, in a test database of this run; `first`: its
// first FolderId.
std::unique_ptr<TestDatabase> keptOffice(const QString &file, qint64 *first)
{
    auto tdb = std::make_unique<TestDatabase>(QStringLiteral("SQLite"), true);
    if (!tdb->isValid())
        return nullptr;
    *first = db::maxPlusOne(tdb->db(), QStringLiteral("FolderId"), QStringLiteral("Folder"));
    const db::ConnectionParams params = tdb->params();
    tdb->db().close();
    QFile::remove(params.databaseFile);
    QFile::remove(params.databaseFile + QStringLiteral("-wal"));
    QFile::remove(params.databaseFile + QStringLiteral("-shm"));
    if (!QFile::copy(file, params.databaseFile))
        return nullptr;
    tdb->db().open(params);
    std::printf("SQLite, the office kept in %s\n", qPrintable(file));
    return tdb;
}

const char *verdict(bool met)
{
    return met ? "met" : "NOT MET";
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int caseFiles = argc > 1 ? std::max(1, atoi(argv[1])) : 100000;
    const int perFile = argc > 2 ? std::max(1, atoi(argv[2])) : 4;
    const int sales = argc > 3 ? std::max(1, atoi(argv[3])) : 1000000;
    const int groups = argc > 4 ? std::max(1, atoi(argv[4])) : 3000;
    loginTestUser();
    qint64 first = 0;
    const QString kept = qEnvironmentVariable("VELNORA_BENCH_KEEP");
    const bool reuse = !kept.isEmpty() && QFile::exists(kept);
    const std::unique_ptr<TestDatabase> tdb =
        reuse ? keptOffice(kept, &first) : benchOffice(QStringLiteral("SQLite"), caseFiles, perFile, &first);
    if (!tdb)
        return 1;
    db::Database &d = tdb->db();
    if (!reuse) {
        QElapsedTimer t;
        t.start();
        addSales(d, first, caseFiles, sales);
        addGroups(d, groups);
        d.exec(QStringLiteral("ANALYZE"));
        std::printf("  %d sales and %d groups added in %.1f s\n", sales, groups, t.nsecsElapsed() / 1e9);
        // Copied as it lies, so later runs meet the same pages.
        if (!kept.isEmpty()) {
            d.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
            QFile::copy(tdb->params().databaseFile, kept);
        }
    }

    // The first page of the picker for a first letter typed, in Persian order (family, then name,
    // along the persons' order index), against the same page read bare and the page in code-point
    // order read bare through the index the picker had for it before.
    {
        const QString letter =
            d.scalar(QStringLiteral("SELECT Name FROM Folder WHERE FolderId = ?"), {first + 7}).toString().left(1);
        TFolderSelectForm opened;
        opened.resize(1000, 600);
        const double persian = medianMs(9, [&](int) {
            opened.searchEdit()->setText(QString());
            opened.searchEdit()->setText(letter);
            ListGrid *grid = opened.grid();
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                grid->model()->data(grid->model()->index(0, c));
        });
        opened.grid()->listModel()->waitForSearch();
        const double plain = medianMs(9, [&](int) { bare(d, PickerData::folderSelect(d, 1, letter)); });
        const QString codeKey =
            QStringLiteral("COALESCE(p.Family, '') || char(1) || COALESCE(p.Name, '') || char(1) || "
                           "printf('%020d', p.Person_Code)");
        d.exec(QStringLiteral("CREATE INDEX BenchCodePointOrder ON Person ((%1), NameFold, FamilyFold, FolderId)")
                   .arg(QString(codeKey).replace(QStringLiteral("p."), QString())));
        ListQuery codePoint = PickerData::folderSelect(d, 1, letter);
        codePoint.sql.replace(QRegularExpression(QStringLiteral("^SELECT .*? AS SortKey")),
                              QStringLiteral("SELECT %1 AS SortKey").arg(codeKey));
        const double code = medianMs(9, [&](int) { bare(d, codePoint); });
        d.exec(QStringLiteral("DROP INDEX BenchCodePointOrder"));
        std::printf("  person and case-file picker, \"%s\" among %lld persons: first page in Persian order %8.2f ms, "
                    "bare %8.2f ms, in code-point order bare %8.2f ms, ratio %5.2f (limit 150 ms and 2x): %s\n",
                    qPrintable(letter), d.scalar(QStringLiteral("SELECT COUNT(*) FROM Person")).toLongLong(), persian,
                    plain, code, persian / code, verdict(persian < 150 && persian <= 2 * code));
    }

    // Each keystroke of a name as the picker answers it, against the same search by hand.
    const QString name = d.scalar(QStringLiteral("SELECT Name FROM Folder WHERE FolderId = ?"), {first + 7}).toString();
    const QString family =
        d.scalar(QStringLiteral("SELECT Family FROM Folder WHERE FolderId = ?"), {first + 7}).toString();
    const QString typed = name + QLatin1Char(' ') + family;
    std::printf("  person and case-file picker, typing \"%s\" (limit 100 ms and 2x by hand)\n", qPrintable(typed));
    TFolderSelectForm picker;
    picker.resize(1000, 600);
    QStringList texts;
    for (int n = 1; n <= typed.size(); ++n)
        if (!typed.at(n - 1).isSpace())
            texts << typed.left(n);
    // And a family whose many persons all sort last.
    texts << d.scalar(QStringLiteral("SELECT MAX(Family) FROM Person")).toString();
    for (const QString &text : texts) {
        const double shown = medianMs(9, [&](int) {
            picker.searchEdit()->setText(QString());
            picker.searchEdit()->setText(text);
            ListGrid *grid = picker.grid();
            for (int c = 0; c < grid->model()->columnCount(); ++c)
                grid->model()->data(grid->model()->index(0, c));
        });
        // The list's count goes on in the background after its first rows; let it end first.
        picker.grid()->listModel()->waitForSearch();
        const double plain = medianMs(9, [&](int) { bare(d, PickerData::folderSelect(d, 1, text)); });
        std::printf("    %-24s picker %8.2f ms  by hand %8.2f ms  ratio %5.2f  rows %7d: %s\n",
                    qPrintable(QLatin1Char('"') + text + QLatin1Char('"')), shown, plain, shown / plain,
                    picker.grid()->rowCount(), verdict(shown < 100 && shown <= 2 * plain));
    }
    const QString mobile =
        d.scalar(QStringLiteral("SELECT Cell FROM Person WHERE FolderId = ?"), {first + 9}).toString();
    picker.searchTypeCombo()->setCurrentIndex(1);
    const double byMobile = medianMs(9, [&](int) {
        picker.searchEdit()->setText(QString());
        picker.searchEdit()->setText(mobile);
    });
    picker.grid()->listModel()->waitForSearch();
    const double mobilePlain = medianMs(9, [&](int) { bare(d, PickerData::folderSelect(d, 2, mobile)); });
    std::printf("    mobile %-17s picker %8.2f ms  by hand %8.2f ms  ratio %5.2f  rows %7d: %s\n", qPrintable(mobile),
                byMobile, mobilePlain, byMobile / mobilePlain, picker.grid()->rowCount(),
                verdict(byMobile < 100 && byMobile <= 2 * mobilePlain));

    // The number dialog: a lookup with the portrait and the recent-sale check, on other case files.
    TLib::setMessageHook([](const QString &, IMsgType, IMsgButton) { return false; });
    TGetFolderIdForm::setInactiveNotifier([] {});
    TGetFolderIdForm number;
    const double lookup = medianMs(201, [&](int i) {
        number.numberEdit()->setText(QString::number(first + (i * 7919) % caseFiles));
        number.lookup();
    });
    std::printf("  %-48s %8.3f ms  (limit 5 ms): %s\n", "number dialog: lookup and recent-sale check", lookup,
                verdict(lookup < 5));

    const double paths = medianMs(21, [&](int) { PickerData::groupPaths(d); });
    const double form = medianMs(21, [&](int) { TGroupSearchForm g; });
    std::printf("  %-48s %8.2f ms  (limit 50 ms): %s\n",
                qPrintable(QStringLiteral("%1 groups with their paths").arg(groups)), paths, verdict(paths < 50));
    std::printf("  %-48s %8.2f ms  (limit 50 ms): %s\n", "the group picker opened with them", form, verdict(form < 50));
    std::fflush(stdout);
    return 0;
}
