// Times the list of all orders on 10,000 orders of 20,000 case files (SQLite): opening the
// screen until its first rows are read, and each state of its filter.
//   build-dir/bench/velnora_casefiles_bench_orderlist [orders]
#include "BenchOffice.h"
#include "casefiles/orders/OrdersListForm.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Transaction.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <tuple>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// The first row's texts, as the grid paints them.
void firstRow(ListGrid *grid)
{
    // Reads row 0 in every column, so the time covers fetching the values as well as running the
    // query.
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        grid->model()->data(grid->model()->index(0, c));
}

// Derives each column from the order's number, so every build gives the same mix. Order 20 has no
// person and type 2; order 21 belongs to the main person of case file firstFolder + 21, has type 1
// and, being a multiple of 7, is inactive. The 20000 here must match the number of case files main
// builds.
void addOrders(db::Database &d, qint64 firstFolder, int orders)
{
    db::Transaction tx(d);
    for (int i = 1; i <= orders; ++i) {
        const QVariant person = i % 10 == 0
                                    ? QVariant()
                                    : d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"),
                                               {firstFolder + i % 20000});
        d.exec(QStringLiteral("INSERT INTO Orders (OrderId, OrderTitle, OrderTypeID, Person_Code, PaymentTypeID, "
                              "CreditOrHavaleh, HavalehTypeID, PaymentPeriodTypeID, Active, RunNo, WriteDate) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '1403/01/01')"),
               {i, QStringLiteral("مستمری ماهانه %1").arg(i), person.isValid() ? 1 : 2, person, 1 + i % 2, 1 + i % 3,
                1 + i % 4, 1 + i % 2, i % 7 == 0 ? 0 : 1, i % 12});
    }
    tx.commit();
    // benchOffice analysed the database before these orders existed, so the statistics are
    // gathered again for the Orders table.
    d.exec(QStringLiteral("ANALYZE"));
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setLayoutDirection(Qt::RightToLeft);
    const int orders = argc > 1 ? std::max(1, atoi(argv[1])) : 10000;
    loginTestUser();
    qint64 first = 0;
    auto tdb = benchOffice(QStringLiteral("SQLite"), 20000, 3, &first);
    if (!tdb)
        return 1;
    addOrders(tdb->db(), first, orders);
    std::printf("  %d orders\n", orders);
    // The form is created and destroyed inside the timed call, so closing it counts towards the
    // figure too.
    const double open = medianMs(7, [] {
        TOrdersListForm list;
        firstRow(list.grid());
    });
    std::printf("  %-28s %8.2f ms  (limit 150 ms): %s\n", "open, active orders", open, open < 150 ? "met" : "NOT MET");
    TOrdersListForm list;
    for (const auto &[name, value, other] : {std::tuple{"all orders", -1, 1}, std::tuple{"inactive orders", 0, 1}}) {
        QList<double> ms;
        QElapsedTimer t;
        for (int i = 0; i < 7; ++i) {
            // Goes to the other state before the clock starts: a combo box set to the index it
            // already has signals no change, so the timed switch would otherwise do nothing from
            // the second round on.
            list.stateCombo()->setCurrentIndex(list.stateCombo()->findData(other));
            t.start();
            list.stateCombo()->setCurrentIndex(list.stateCombo()->findData(value));
            firstRow(list.grid());
            ms << t.nsecsElapsed() / 1e6;
        }
        std::sort(ms.begin(), ms.end());
        // Index 3 is the median of the seven sorted times and has to follow if the number of
        // rounds changes.
        std::printf("  %-28s %8.2f ms  rows %d  (limit 150 ms): %s\n", name, ms.at(3), list.grid()->rowCount(),
                    ms.at(3) < 150 ? "met" : "NOT MET");
    }
    return 0;
}
