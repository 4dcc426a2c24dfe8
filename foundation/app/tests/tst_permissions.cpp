// The permission tree and its flips on both engines: what one Enter stores, what is carried down,
// that the marks always show what is stored, and that a failed flip leaves nothing behind.

#include "foundation/app/users/PermissionTree.h"
#include "foundation/app/users/UsersData.h"
#include "foundation/core/session/Session.h"
#include "testsupport/TestDatabase.h"

#include <QTest>

using namespace foundation;

using Kind = PermissionTree::Kind;
using Mark = PermissionTree::Mark;

namespace {

// The group that the trees, the stored rows and the checks in this file refer to. Family's
// constructor inserts it first.
constexpr qint64 kGroup = 5;

// A small screen family of its own:
//   S (securable)   A1 (row 1), A2 (no row), A3 (row 1) > A3a (row 1), P (plain action)
//     S2            B1 (row 1)
//   Q (plain screen)
struct Family
{
    QHash<QString, qint64> forms;
    QHash<QString, qint64> actions;

    // New ids start after the highest ones present, so the family does not collide with the forms
    // and actions already in the database. Screens come before actions because addAction looks up
    // a screen's id by name.
    explicit Family(db::Database &d)
    {
        d.exec(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (?, 'مددکاران')"), {kGroup});
        const qint64 f = d.scalar(QStringLiteral("SELECT MAX(FormId) FROM Form")).toLongLong();
        const qint64 a = d.scalar(QStringLiteral("SELECT MAX(ActionId) FROM Action")).toLongLong();
        addForm(d, QStringLiteral("S"), f + 1, 1, 0);
        addForm(d, QStringLiteral("S2"), f + 2, 1, f + 1);
        addForm(d, QStringLiteral("Q"), f + 3, 0, 0);
        addAction(d, QStringLiteral("A1"), a + 1, QStringLiteral("S"), 1, 0, 1);
        addAction(d, QStringLiteral("A2"), a + 2, QStringLiteral("S"), 1, 0, -1);
        addAction(d, QStringLiteral("A3"), a + 3, QStringLiteral("S"), 1, 0, 1);
        // The parent a + 3 is A3's id, which makes A3a a sub-action. It still belongs to screen S.
        addAction(d, QStringLiteral("A3a"), a + 4, QStringLiteral("S"), 1, a + 3, 1);
        addAction(d, QStringLiteral("P"), a + 5, QStringLiteral("S"), 0, 0, -1);
        addAction(d, QStringLiteral("B1"), a + 6, QStringLiteral("S2"), 1, 0, 1);
    }

    // The column Form holds the securable flag, while the name goes into both FormName and
    // FormCaption. That is why treeShape can compare captions with the short names.
    void addForm(db::Database &d, const QString &name, qint64 id, int securable, qint64 parent)
    {
        d.exec(QStringLiteral("INSERT INTO Form (FormId, Form, FormName, FormCaption, ParentId, Sort) "
                              "VALUES (?, ?, ?, ?, ?, 1)"),
               {id, securable, name, name, parent});
        forms.insert(name, id);
    }

    // A security of -1 means that the group gets no row, which differs from a stored 0. The
    // action's id also serves as its Sort, so actions are ordered as they were added.
    void addAction(db::Database &d, const QString &name, qint64 id, const QString &form, int securable, qint64 parent,
                   int security)
    {
        d.exec(QStringLiteral("INSERT INTO Action (ActionId, FormId, ActionName, ActionCaption, Action, ParentId, "
                              "Sort) VALUES (?, ?, ?, ?, ?, ?, ?)"),
               {id, forms.value(form), name, name, securable, parent, id});
        actions.insert(name, id);
        // Offsetting the action id gives each action its own row id: action 7, for example, gets
        // SecurityActionId 10007.
        if (security >= 0)
            d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                                  "VALUES (?, ?, ?, ?)"),
                   {10000 + id, id, kGroup, security});
    }

    // "S=0 A2=-": what is stored for the group ("-" no row), for every named screen and action.
    QString stored(db::Database &d) const
    {
        // The names are listed in a fixed order because the tests compare the whole string. An
        // invalid variant means no row was found, so "-" stays distinct from a stored 0.
        QStringList out;
        for (const QString &name : QStringList{"S", "S2", "Q"}) {
            const QVariant v =
                d.scalar(QStringLiteral("SELECT Security FROM SecurityForm WHERE FormId = ? AND GroupUserId = ?"),
                         {forms.value(name), kGroup});
            out << name + QLatin1Char('=') + (v.isValid() ? v.toString() : QStringLiteral("-"));
        }
        for (const QString &name : QStringList{"A1", "A2", "A3", "A3a", "P", "B1"}) {
            const QVariant v =
                d.scalar(QStringLiteral("SELECT Security FROM SecurityAction WHERE ActionId = ? AND GroupUserId = ?"),
                         {actions.value(name), kGroup});
            out << name + QLatin1Char('=') + (v.isValid() ? v.toString() : QStringLiteral("-"));
        }
        return out.join(QLatin1Char(' '));
    }

    // Screens are looked up first and anything else is taken for an action, so a screen and an
    // action of the family must not share a name.
    int node(const PermissionTree &t, const QString &name) const
    {
        return forms.contains(name) ? t.findNode(Kind::Screen, forms.value(name))
                                    : t.findNode(Kind::Action, actions.value(name));
    }
};

// Lists the marks in node order. Two trees read from the same rows can then be compared position
// by position.
QList<Mark> marks(const PermissionTree &t)
{
    QList<Mark> out;
    for (const PermissionTree::Node &n : t.nodes())
        out.append(n.mark);
    return out;
}

} // namespace

// The tests share one order: create the database, add the family, then read the tree.
// permissionRows takes no database argument, so the test database has to be in place first, and
// rows inserted later would be missing from the tree.
class TestPermissions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void treeShape_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void treeShape()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        Family fam(tdb.db());
        // Built once after the family is complete; the checks below read this tree and do not
        // change it.
        const PermissionTree t(UsersData::permissionRows(kGroup), kGroup);
        // Node 0 is a root made by the tree itself. It is marked as a plain screen, so it cannot
        // be flipped.
        QCOMPARE(t.node(0).caption, QStringLiteral("فرم ها"));
        QCOMPARE(t.node(0).mark, Mark::PlainScreen);
        const int s = fam.node(t, QStringLiteral("S"));
        QStringList children;
        // Children are kept as node indexes, so each one is resolved through node() to get its
        // caption.
        for (int c : t.node(s).children)
            children << t.node(c).caption;
        // Actions first, then the sub-screens.
        QCOMPARE(children, (QStringList{"A1", "A2", "A3", "P", "S2"}));
        QCOMPARE(t.node(fam.node(t, QStringLiteral("A3a"))).parent, fam.node(t, QStringLiteral("A3")));
        // The two defaults are opposite: without a row a screen is allowed, while a securable
        // action is denied. A first flip of S therefore closes it, and a first flip of A2 opens
        // it.
        QCOMPARE(t.node(s).mark, Mark::ScreenAllowed);                                // no row
        QCOMPARE(t.node(fam.node(t, QStringLiteral("A2"))).mark, Mark::ActionDenied); // no row
        QCOMPARE(t.node(fam.node(t, QStringLiteral("A1"))).mark, Mark::ActionAllowed);
        QCOMPARE(t.node(fam.node(t, QStringLiteral("P"))).mark, Mark::PlainAction);
        QCOMPARE(t.node(fam.node(t, QStringLiteral("Q"))).mark, Mark::PlainScreen);
    }

    // A screen an open menu entry reaches, its buttons all closed for the group, is marked, and
    // two flips of the screen (closed, then open) carry its buttons open and take the mark away.
    void closedButtonsMarked_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<bool>("menuOpen");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("%s menu open", qPrintable(e)) << e << true;
            QTest::addRow("%s menu closed", qPrintable(e)) << e << false;
        }
    }
    void closedButtonsMarked()
    {
        QFETCH(QString, engine);
        QFETCH(bool, menuOpen);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Family fam(d);
        // The screen of the menu's "نحوه پرداخت" with two buttons the new group has no row for.
        const qint64 f = d.scalar(QStringLiteral("SELECT MAX(FormId) FROM Form")).toLongLong() + 1;
        // Read after the family was added, so these ids follow its own. The two buttons take a and
        // a + 1.
        const qint64 a = d.scalar(QStringLiteral("SELECT MAX(ActionId) FROM Action")).toLongLong() + 1;
        fam.addForm(d, QStringLiteral("PardakhtTypeForm"), f, 1, 0);
        fam.addAction(d, QStringLiteral("aNew"), a, QStringLiteral("PardakhtTypeForm"), 1, 0, -1);
        fam.addAction(d, QStringLiteral("aDelete"), a + 1, QStringLiteral("PardakhtTypeForm"), 1, 0, -1);
        // The menu entry is an action already present in the test database. Just its row for the
        // new group is added here, allowed or denied depending on the data row.
        const qint64 entry =
            d.scalar(QStringLiteral("SELECT ActionId FROM Action WHERE ActionName = 'aPardakhtType'")).toLongLong();
        d.exec(QStringLiteral("INSERT INTO SecurityAction (SecurityActionId, ActionId, GroupUserId, Security) "
                              "VALUES (99001, ?, ?, ?)"),
               {entry, kGroup, menuOpen ? 1 : 0});
        PermissionTree t(UsersData::permissionRows(kGroup), kGroup);
        const int screen = fam.node(t, QStringLiteral("PardakhtTypeForm"));
        QCOMPARE(t.node(screen).mark, Mark::ScreenAllowed);
        // Closed buttons alone do not set the mark. With the menu entry denied the group cannot
        // reach the screen through it, so there is nothing to point out.
        QCOMPARE(t.node(screen).actionsAllClosed, menuOpen);
        QCOMPARE(t.node(fam.node(t, QStringLiteral("S"))).actionsAllClosed, false); // no menu entry reaches it
        // The screen has no row and counts as allowed, so the first flip closes it and its
        // buttons, and the second opens all of them.
        QVERIFY(t.flip(screen));
        QVERIFY(t.flip(screen));
        QCOMPARE(t.node(fam.node(t, QStringLiteral("aNew"))).mark, Mark::ActionAllowed);
        QCOMPARE(t.node(screen).actionsAllClosed, false);
        // The index from the first tree is reused on a freshly read one. This works because
        // flipping adds no nodes and leaves their order as it was.
        QCOMPARE(PermissionTree(UsersData::permissionRows(kGroup), kGroup).node(screen).actionsAllClosed, false);
    }

    void flips_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<QString>("stored");
        // Flipping S stores S and carries its value to A1, A2, A3a and B1. A3, which has a
        // sub-action, keeps its own 1, and the sub-screen S2 gets no row although its action B1 is
        // changed. P is plain and stays without a row.
        const struct
        {
            const char *name;
            QStringList presses;
            const char *stored;
        } cases[] = {
            {"screen without row is denied", {"S"}, "S=0 S2=- Q=- A1=0 A2=0 A3=1 A3a=0 P=- B1=0"},
            // A securable action without a row is opened with its screen, as a new group needs.
            {"screen denied then allowed", {"S", "S"}, "S=1 S2=- Q=- A1=1 A2=1 A3=1 A3a=1 P=- B1=1"},
            {"action without row is allowed", {"A2"}, "S=- S2=- Q=- A1=1 A2=1 A3=1 A3a=1 P=- B1=1"},
            {"action with row flips", {"A1"}, "S=- S2=- Q=- A1=0 A2=- A3=1 A3a=1 P=- B1=1"},
            {"parent action leaves its sub-actions", {"A3"}, "S=- S2=- Q=- A1=1 A2=- A3=0 A3a=1 P=- B1=1"},
            {"sub-screen carries to its own actions", {"S2"}, "S=- S2=0 Q=- A1=1 A2=- A3=1 A3a=1 P=- B1=0"},
            {"plain nodes store nothing", {"Q", "P"}, "S=- S2=- Q=- A1=1 A2=- A3=1 A3a=1 P=- B1=1"},
        };
        // Each case runs on each available engine, so two engines give 14 rows. The engine is part
        // of the row's name and tells which one failed.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const auto &c : cases)
                QTest::addRow("%s %s", qPrintable(engine), c.name)
                    << engine << c.presses << QString::fromLatin1(c.stored);
    }
    void flips()
    {
        QFETCH(QString, engine);
        QFETCH(QStringList, presses);
        QFETCH(QString, stored);
        TestDatabase tdb(engine);
        Family fam(tdb.db());
        PermissionTree t(UsersData::permissionRows(kGroup), kGroup);
        // The result of flip must say whether the node could be flipped: false for Q and P, true
        // for the securable ones. A flip only swaps allowed and denied, so isFlippable answers the
        // same before and after it.
        for (const QString &p : presses)
            QCOMPARE(t.flip(fam.node(t, p)), PermissionTree::isFlippable(t.node(fam.node(t, p)).mark));
        // Read from the database itself, so a tree that changed its marks without storing them
        // fails here.
        QCOMPARE(fam.stored(tdb.db()), stored);
        // The marks show what is stored: the same as a tree read afresh.
        QCOMPARE(marks(t), marks(PermissionTree(UsersData::permissionRows(kGroup), kGroup)));
    }

    void failedCarryDownStoresNothing_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Makes one write in the middle of a carry-down fail and checks that the rows, the tree's
    // marks and the audit log are as they were before.
    void failedCarryDownStoresNothing()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        Family fam(d);
        // The id is put into the SQL as text because neither engine accepts bound parameters in a
        // CREATE TRIGGER statement.
        const QString b1 = QString::number(fam.actions.value(QStringLiteral("B1")));
        // The trigger refuses just updates of B1's row. Flipping S has to change that row although
        // B1 sits on the sub-screen S2, so the failure comes from deep inside the carry-down.
        if (d.engine() == db::Engine::SQLite) {
            d.exec(QStringLiteral("CREATE TRIGGER FailB1 BEFORE UPDATE ON SecurityAction WHEN NEW.ActionId = %1 "
                                  "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                       .arg(b1));
        } else {
            // PostgreSQL cannot hold the statements in the trigger itself, so raising the error
            // takes a separate function.
            d.exec(QStringLiteral("CREATE FUNCTION fail_b1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'refused'; "
                                  "END $$ LANGUAGE plpgsql"));
            d.exec(QStringLiteral("CREATE TRIGGER FailB1 BEFORE UPDATE ON SecurityAction FOR EACH ROW "
                                  "WHEN (NEW.ActionId = %1) EXECUTE FUNCTION fail_b1()")
                       .arg(b1));
        }
        PermissionTree t(UsersData::permissionRows(kGroup), kGroup);
        // Both the stored rows and the marks are noted beforehand, because a flip could roll back
        // the database and still leave the tree showing the new state.
        const QString before = fam.stored(d);
        const QList<Mark> marksBefore = marks(t);
        loginTestUser();
        QVERIFY_THROWS_EXCEPTION(db::DbError, t.flip(fam.node(t, QStringLiteral("S"))));
        QCOMPARE(fam.stored(d), before);
        // The marks in memory must not have moved either, or the screen would show a permission
        // that is not stored.
        QCOMPARE(marks(t), marksBefore);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 0);
        // The same flip without the failing row stores the screen, its actions and one audit row.
        d.exec(QStringLiteral("DELETE FROM SecurityAction WHERE ActionId = ") + b1);
        // With B1's row deleted the flip has to insert one, which the update trigger does not
        // catch. The same tree is used again, so this also shows that it still works after a
        // failed flip.
        QVERIFY(t.flip(fam.node(t, QStringLiteral("S"))));
        QCOMPARE(fam.stored(d), QStringLiteral("S=0 S2=- Q=- A1=0 A2=0 A3=1 A3a=0 P=- B1=0"));
        // One flip writes one audit row, however many rows it changes: here the screen and four
        // actions.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), 1);
        // The session belongs to the whole process, so the test user is removed again before the
        // next row runs.
        session().clearUser();
    }
};

// Creates a QCoreApplication without a display, which is enough because the tree and its data use
// no widgets.
QTEST_GUILESS_MAIN(TestPermissions)
#include "tst_permissions.moc"
