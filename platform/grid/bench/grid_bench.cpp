// Grid over a 100,000-row SQLite list: first rows shown, sort by a column,
// search; each beside the bare SQL statements the list runs for it.
#include "platform/grid/DBGrid.h"
#include "platform/grid/SqlListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kRows = 100000;
constexpr int kRepeats = 7;
const QString kConn = QStringLiteral("grid_bench");
const QString kList = QStringLiteral("SELECT Id, Name, Family, NatCode, Price, RegDate FROM Person");

bool createTable()
{
    QSqlDatabase db = QSqlDatabase::database(kConn);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("CREATE TABLE Person (Id INTEGER PRIMARY KEY, Name TEXT, Family TEXT, "
                               "NatCode TEXT, Price INTEGER, RegDate TEXT)")))
        return false;
    // The list is sorted by family name; the index lets the first page come straight off it.
    q.exec(QStringLiteral("CREATE INDEX PersonFamily ON Person (Family)"));
    const QStringList names = {QStringLiteral("علی"),  QStringLiteral("مریم"), QStringLiteral("رضا"),
                               QStringLiteral("زهرا"), QStringLiteral("حسین"), QStringLiteral("فاطمه"),
                               QStringLiteral("محمد"), QStringLiteral("سارا"), QStringLiteral("بهرام")};
    const QStringList families = {QStringLiteral("کریمی"), QStringLiteral("احمدی"), QStringLiteral("رضایی"),
                                  QStringLiteral("کاظمی"), QStringLiteral("نوری"),  QStringLiteral("موسوی"),
                                  QStringLiteral("حسینی"), QStringLiteral("جعفری"), QStringLiteral("صادقی")};
    QRandomGenerator rng(42);
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO Person VALUES (?, ?, ?, ?, ?, ?)"));
    for (int i = 1; i <= kRows; ++i) {
        q.bindValue(0, i);
        q.bindValue(1, names.at(rng.bounded(int(names.size()))));
        q.bindValue(2, QString(families.at(rng.bounded(int(families.size()))) + QString::number(rng.bounded(1000))));
        q.bindValue(3, QStringLiteral("%1").arg(rng.bounded(1000000000), 10, 10, QLatin1Char('0')));
        q.bindValue(4, qlonglong(rng.bounded(1000)) * 10000);
        q.bindValue(5, QStringLiteral("14%1/%2/%3")
                           .arg(rng.bounded(10, 30))
                           .arg(rng.bounded(1, 13), 2, 10, QLatin1Char('0'))
                           .arg(rng.bounded(1, 30), 2, 10, QLatin1Char('0')));
        if (!q.exec())
            return false;
    }
    return db.commit();
}

// Runs the statements as the list does and reads every row they return.
void bare(const QStringList &statements, const QVariantMap &binds)
{
    for (const QString &sql : statements) {
        QSqlQuery q(QSqlDatabase::database(kConn));
        q.setForwardOnly(true);
        q.prepare(sql);
        for (auto it = binds.constBegin(); it != binds.constEnd(); ++it)
            if (sql.contains(it.key()))
                q.bindValue(it.key(), it.value());
        if (!q.exec())
            std::fprintf(stderr, "bare query failed: %s\n", qPrintable(q.lastError().text()));
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c)
                q.value(c);
    }
}

double median(QList<double> times)
{
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

template <typename F> double timeMs(F &&f)
{
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// The goals: the grid (query, model and painting of the first screen) within
// `goal`; the list model's own work no more than twice the bare statements.
void report(const char *what, double grid, double model, double sql, double goal)
{
    const bool met = grid <= goal && model <= 2 * sql;
    std::printf("%-18s grid %6.1f ms (goal %3.0f)   model %6.1f ms   bare SQL %6.1f ms   model/SQL %4.2f   "
                "grid/SQL %4.2f   %s\n",
                what, grid, goal, model, sql, model / sql, grid / sql, met ? "met" : "MISSED");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    app.setLayoutDirection(Qt::RightToLeft);
    QTemporaryDir dir;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kConn);
    db.setDatabaseName(dir.filePath(QStringLiteral("bench.db")));
    if (!db.open() || !createTable()) {
        std::fprintf(stderr, "cannot build the benchmark table\n");
        return 1;
    }

    const QString from = QStringLiteral("FROM (") + kList + QStringLiteral(") q");
    const QString page = QStringLiteral(" LIMIT :vg_limit OFFSET :vg_offset");
    // The search looks through every shown column: Id, Name, Family, NatCode, Price.
    QStringList terms;
    QVariantMap binds = {{QStringLiteral(":vg_limit"), 200}, {QStringLiteral(":vg_offset"), 0}};
    const QStringList shown = {QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Family"),
                               QStringLiteral("NatCode"), QStringLiteral("Price")};
    for (int i = 0; i < shown.size(); ++i) {
        const QString name = QStringLiteral(":vg_s") + QString::number(i);
        terms << QStringLiteral("LOWER(CAST(q.\"") + shown.at(i) + QStringLiteral("\" AS TEXT)) LIKE ") + name +
                     QStringLiteral(" ESCAPE '\\'");
        binds.insert(name, QStringLiteral("%رضا%"));
    }
    const QString where = QStringLiteral(" WHERE ") + terms.join(QStringLiteral(" OR "));
    const QString keyOrder = QStringLiteral(" ORDER BY q.\"Id\" ASC");
    const QString familyOrder = QStringLiteral(" ORDER BY q.\"Family\" ASC, q.\"Id\" ASC");

    QList<double> openGrid, openSql, sortGrid, sortSql, searchGrid, searchSql, openModel, sortModel, searchModel;
    for (int i = 0; i < kRepeats; ++i) {
        openSql << timeMs([&] {
            bare({QStringLiteral("SELECT * ") + from + keyOrder + page, QStringLiteral("SELECT COUNT(*) ") + from},
                 binds);
        });
        sortSql << timeMs([&] { bare({QStringLiteral("SELECT * ") + from + familyOrder + page}, binds); });
        searchSql << timeMs([&] {
            bare({QStringLiteral("SELECT * ") + from + where + familyOrder + page,
                  QStringLiteral("SELECT COUNT(*) ") + from + where},
                 binds);
        });

        {
            SqlListModel alone(kConn);
            openModel << timeMs([&] { alone.setQuery(kList, {}, QStringLiteral("Id")); });
            const int family = alone.fieldIndex(QStringLiteral("Family"));
            sortModel << timeMs([&] { alone.sort(family, Qt::AscendingOrder); });
            QList<int> columns;
            for (const QString &field : shown)
                columns << alone.fieldIndex(field);
            searchModel << timeMs([&] { alone.setSearch(QStringLiteral("رضا"), columns); });
        }

        DBGrid grid;
        SqlListModel model(kConn);
        grid.resize(900, 600);
        grid.setRowCountVisible(true);
        grid.show();
        QApplication::processEvents();
        openGrid << timeMs([&] {
            model.setQuery(kList, {}, QStringLiteral("Id"));
            grid.setModel(&model);
            grid.setColumns({{QStringLiteral("Id"), QStringLiteral("شماره")},
                             {QStringLiteral("Name"), QStringLiteral("نام")},
                             {QStringLiteral("Family"), QStringLiteral("نام خانوادگی")},
                             {QStringLiteral("NatCode"), QStringLiteral("کد ملی")},
                             {QStringLiteral("Price"), QStringLiteral("مبلغ")}});
            grid.view()->viewport()->repaint();
        });
        const int family = model.fieldIndex(QStringLiteral("Family"));
        sortGrid << timeMs([&] {
            grid.sortByColumn(family);
            grid.view()->viewport()->repaint();
        });
        searchGrid << timeMs([&] {
            grid.setSearchText(QStringLiteral("رضا"));
            grid.view()->viewport()->repaint();
        });
        if (i == 0)
            std::printf("rows %d, shown after search %d, rows read into memory %d\n", kRows, grid.rowCount(),
                        model.cachedRowCount());
    }
    report("first rows shown", median(openGrid), median(openModel), median(openSql), 150);
    report("sort by a column", median(sortGrid), median(sortModel), median(sortSql), 300);
    report("search", median(searchGrid), median(searchModel), median(searchSql), 300);
    return 0;
}
