// The list screens on large lists, on SQLite and (with VELNORA_TEST_PG) PostgreSQL:
//   - the group tree of 3,000 groups in 6 levels with its parent combo (target < 100 ms);
//   - a list of 10,000 rows up to its first rows shown (target < 150 ms and within 2x the bare
//     query that reads the same rows);
//   - the search box filtering those rows, per key typed (target < 50 ms).
// Each figure is the best of five runs.
#include "foundation/app/lists/GroupData.h"
#include "foundation/app/lists/GroupListForm.h"
#include "foundation/app/lists/ListForms.h"
#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Transaction.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTableView>
#include <cstdio>
#include <functional>

using namespace foundation;

namespace {

double bestOf(int runs, const std::function<void()> &work)
{
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void fillGroups(db::Database &db)
{
    // 3,000 groups: 5 at the top, each level below with about twice as many, down to 6 levels.
    db::Transaction tx(db);
    const int perLevel[] = {5, 15, 60, 220, 700, 2000};
    qint64 id = 0;
    QList<qint64> above{0};
    for (int level = 0; level < 6; ++level) {
        QList<qint64> here;
        for (int i = 0; i < perLevel[level]; ++i) {
            ++id;
            const qint64 parent = above.at(i % above.size());
            db.exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES (?, ?, ?, ?)"),
                    {id, QStringLiteral("گروه شماره %1").arg(id), parent, int(i / above.size()) + 1});
            here << id;
        }
        above = here;
    }
    tx.commit();
}

void fillIllnesses(db::Database &db)
{
    db::Transaction tx(db);
    const QStringList words{QStringLiteral("کمک"),   QStringLiteral("درمان"), QStringLiteral("قلب"),
                            QStringLiteral("دیابت"), QStringLiteral("کلیه"),  QStringLiteral("ریه")};
    for (int i = 1; i <= 10000; ++i)
        db.exec(QStringLiteral("INSERT INTO MedicineState (MedicineStateId, Text) VALUES (?, ?)"),
                {i, QString(words.at(i % words.size()) + QStringLiteral(" نوع ") + QString::number(i))});
    tx.commit();
}

void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    fillGroups(tdb.db());
    fillIllnesses(tdb.db());

    const double tree = bestOf(5, [] {
        TGroupListForm form;
        form.selectGroup(1);
        form.New(); // fills the parent combo
        if (form.parentCombo()->count() != 3001)
            std::printf("unexpected combo size %d\n", int(form.parentCombo()->count()));
    });
    const double bare = bestOf(5, [] {
        QSqlQuery q = SQLConn().exec(QStringLiteral("SELECT MedicineStateId, Text FROM MedicineState"));
        QList<QVariantList> rows;
        while (q.next())
            rows.append({q.value(0), q.value(1)});
    });
    TmedicineStateForm form;
    form.show();
    const double list = bestOf(5, [&form] {
        form.openList();
        form.Grid()->view()->model()->index(0, 1).data(); // the first row is there to paint
        QApplication::processEvents();
    });
    const double open = bestOf(5, [] {
        TmedicineStateForm another;
        another.show();
        QApplication::processEvents();
    });
    double worstKey = 0;
    for (int i = 0; i < 5; ++i) {
        for (const QString &typed :
             {QStringLiteral("ک"), QStringLiteral("کل"), QStringLiteral("کلی"), QStringLiteral("کلیه"), QString()}) {
            QElapsedTimer t;
            t.start();
            form.SearchEdit()->setText(typed);
            form.Grid()->view()->model()->index(0, 1).data();
            worstKey = std::max(worstKey, t.nsecsElapsed() / 1e6);
        }
    }
    std::printf("%-10s group tree 3000/6 levels + parent combo: %7.1f ms (target < 100)\n", qPrintable(engine), tree);
    std::printf("%-10s list of 10000 rows, first rows shown:   %7.1f ms (target < 150; bare query %.1f ms, "
                "ratio %.2f, target <= 2)\n",
                qPrintable(engine), list, bare, list / bare);
    std::printf("%-10s dialog opened with the 10000 rows:      %7.1f ms\n", qPrintable(engine), open);
    std::printf("%-10s search box, slowest key:                %7.1f ms (target < 50)\n", qPrintable(engine), worstKey);
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine);
    return 0;
}
