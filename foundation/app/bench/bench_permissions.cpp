// The permission editor on a large program: 150 screens and 1,500 actions with a group's rows.
// Times building the tree (three queries, the tree in memory and the tree view), switching
// between two groups, and one flip of a screen with its carry-down, on each available engine.

#include "foundation/app/users/PermissionForm.h"
#include "foundation/app/users/PermissionTree.h"
#include "foundation/app/users/UsersData.h"
#include "platform/db/Transaction.h"
#include "testsupport/TestDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>

using namespace foundation;

namespace {

constexpr int kScreens = 150;
constexpr int kActionsPerScreen = 10;
constexpr qint64 kGroupA = 7;
constexpr qint64 kGroupB = 8;

// 15 top-level screens with 9 sub-screens each; every screen has 6 actions, the first two with two
// sub-actions each. Group A has a row for everything, group B for every other one.
void seed(db::Database &d)
{
    // One transaction around all the inserts spares a commit per row, which would make seeding
    // several thousand rows slow.
    db::Transaction tx(d);
    d.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, 'A'), (?, 'B')"),
           {kGroupA, kGroupB});
    // New ids start above the highest ones present, so the seeded rows cannot collide with rows
    // the database already holds.
    const qint64 f0 = d.scalar(QStringLiteral("SELECT MAX(FormId) FROM Form")).toLongLong();
    qint64 a = d.scalar(QStringLiteral("SELECT MAX(ActionId) FROM Action")).toLongLong();
    qint64 sf = d.scalar(QStringLiteral("SELECT COALESCE(MAX(SecurityFormId), 0) FROM SecurityForm")).toLongLong();
    qint64 sa = d.scalar(QStringLiteral("SELECT COALESCE(MAX(SecurityActionId), 0) FROM SecurityAction")).toLongLong();
    for (int s = 0; s < kScreens; ++s) {
        const qint64 formId = f0 + 1 + s;
        // Every tenth screen is top-level (parent 0) and the nine after it hang below it: s = 13
        // gets f0 + 11, the id given to s = 10. Going upwards in s inserts a parent before its
        // sub-screens.
        const qint64 parent = s % 10 == 0 ? 0 : f0 + 1 + (s / 10) * 10;
        d.exec(QStringLiteral("INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort) "
                              "VALUES (?, 1, ?, ?, ?, ?)"),
               {formId, QStringLiteral("BenchForm%1").arg(s), QStringLiteral("فرم آزمایشی %1").arg(s), parent, s});
        for (qint64 g : {kGroupA, kGroupB})
            if (g == kGroupA || s % 2 == 0)
                d.exec(QStringLiteral("INSERT INTO SecurityForm (SecurityFormId, FormId, GroupUserId, Security) "
                                      "VALUES (?, ?, ?, 1)"),
                       {++sf, formId, g});
        QList<qint64> top;
        for (int i = 0; i < kActionsPerScreen; ++i) {
            const qint64 actionId = ++a;
            // The first six actions have no parent. Actions 6 and 7 go under top[0], 8 and 9 under
            // top[1], so top must already hold those ids when i reaches 6.
            const qint64 parentAction = i < 6 ? 0 : top.at((i - 6) / 2);
            if (i < 6)
                top.append(actionId);
            d.exec(QStringLiteral("INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, "
                                  "ParentId, Sort) VALUES (?, ?, ?, ?, 1, ?, ?)"),
                   {actionId, formId, QStringLiteral("aBench%1").arg(actionId),
                    QStringLiteral("کلید آزمایشی %1").arg(actionId), parentAction, i});
            // Group B's share goes by the parity of the id, not of i. The ids are consecutive and
            // each screen takes ten, so B gets five rows per screen whatever the first id is.
            for (qint64 g : {kGroupA, kGroupB})
                if (g == kGroupA || actionId % 2 == 0)
                    d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, "
                                          "Security) VALUES (?, ?, ?, 1)"),
                           {++sa, actionId, g});
        }
    }
    tx.commit();
}

// Collects the samples of one measurement in milliseconds. Both median() and max() need at least
// one sample, as they read an element without checking for an empty list.
struct Times
{
    QList<double> ms;
    void add(double v) { ms.append(v); }
    double median() const
    {
        // Sorts a copy, so the samples keep the order they were taken in. With 11 samples the
        // median is s[5], the sixth smallest; an even count would give the upper of the two middle
        // ones.
        QList<double> s = ms;
        std::sort(s.begin(), s.end());
        return s.at(s.size() / 2);
    }
    double max() const { return *std::max_element(ms.begin(), ms.end()); }
};

// Works from nanoseconds because QElapsedTimer::elapsed() gives whole milliseconds, too coarse for
// a short flip.
double elapsedMs(const QElapsedTimer &t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

// Seeds a fresh database for the engine, then takes 11 samples of each operation and prints the
// median and the maximum. The limits are only printed beside the figures; nothing fails when one
// is exceeded.
void run(const QString &engine)
{
    TestDatabase tdb(engine);
    if (!tdb.isValid()) {
        std::printf("%s: no database (%s)\n", qPrintable(engine), qPrintable(tdb.error()));
        return;
    }
    seed(tdb.db());
    loginTestUser(); // flips write their audit rows, as in use
    QTreeWidget view;
    view.setLayoutDirection(Qt::RightToLeft);
    view.resize(600, 800);
    view.show();

    Times build, switching, flipLeaf, flipParent;
    PermissionTree tree;
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer t;
        t.start();
        tree = PermissionTree(UsersData::permissionRows(kGroupA), kGroupA);
        fillPermissionTree(&view, tree);
        build.add(elapsedMs(t));
    }
    for (int i = 0; i < 11; ++i) {
        // Starts with group B because the build loop left A in the view, so every pass really
        // changes the group.
        const qint64 g = i % 2 ? kGroupA : kGroupB;
        QElapsedTimer t;
        t.start();
        tree = PermissionTree(UsersData::permissionRows(g), g);
        fillPermissionTree(&view, tree);
        switching.add(elapsedMs(t));
    }
    // The switching loop ends on group B (i = 10). The flips are measured on A, which has a row
    // for every seeded screen and action.
    tree = PermissionTree(UsersData::permissionRows(kGroupA), kGroupA);
    // A screen without sub-screens, and a top-level screen carrying down to its nine sub-screens.
    const qint64 f0 =
        tdb.db().scalar(QStringLiteral("SELECT FormId FROM Form WHERE FormName = 'BenchForm0'")).toLongLong();
    // Here f0 is the id of BenchForm0 itself, so f0 + 5 is BenchForm5, one of its sub-screens. The
    // node indexes belong to this tree and are looked up only after it has been rebuilt.
    const int leaf = tree.findNode(PermissionTree::Kind::Screen, f0 + 5);
    const int parent = tree.findNode(PermissionTree::Kind::Screen, f0);
    // Nothing is reset between passes: each flip starts from the state the previous one left.
    // Restarting the timer keeps the two flips apart.
    for (int i = 0; i < 11; ++i) {
        QElapsedTimer t;
        t.start();
        tree.flip(leaf);
        flipLeaf.add(elapsedMs(t));
        t.restart();
        tree.flip(parent);
        flipParent.add(elapsedMs(t));
    }
    // Counted outside the timed loop, so that walking the actions does not add to the flip times.
    const int carried = int(tree.carryDownActions(parent).size());
    std::printf("%-10s %d screens, %lld nodes\n", qPrintable(engine), kScreens, qlonglong(tree.nodes().size()));
    std::printf("  tree built (3 queries + view):     median %7.2f ms  max %7.2f ms  (limit 100)\n", build.median(),
                build.max());
    std::printf("  switching groups:                  median %7.2f ms  max %7.2f ms  (limit 100)\n", switching.median(),
                switching.max());
    std::printf("  flip, screen carrying %3d actions: median %7.2f ms  max %7.2f ms  (limit 30)\n",
                int(tree.carryDownActions(leaf).size()), flipLeaf.median(), flipLeaf.max());
    std::printf("  flip, screen carrying %3d actions: median %7.2f ms  max %7.2f ms  (limit 30)\n", carried,
                flipParent.median(), flipParent.max());
}

} // namespace

// A QApplication is needed, not a QCoreApplication, because run() creates and shows a tree widget.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    for (const QString &engine : TestDatabase::availableEngines())
        run(engine);
    return 0;
}
