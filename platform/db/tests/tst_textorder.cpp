// Persian alphabetical order: the order itself, statements ordering by the collation and by the
// order twins on each engine, twins kept through the program's writes, and a SQLite file written,
// checked and listed by the sqlite3 shell, put right at the next opening.
#include "platform/db/Dialect.h"
#include "platform/db/TextOrder.h"
#include "platform/testing/PersianOrderSample.h"
#include "platform/testing/ScratchDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>

class TestTextOrder : public QObject
{
    Q_OBJECT
private:
    static QList<qlonglong> keys(db::Database &d, const QString &sql)
    {
        QList<qlonglong> out;
        QSqlQuery q = d.exec(sql);
        while (q.next())
            out << q.value(0).toLongLong();
        return out;
    }

    // The sample, half of it written before the twins exist (as in a database made by an older
    // program), half after, through the program's connection.
    static void fill(db::Database &d)
    {
        d.exec(QStringLiteral("CREATE TABLE Sample (Id BIGINT NOT NULL PRIMARY KEY, Name VARCHAR(50), Note "
                              "VARCHAR(50))"));
        const QList<PersianOrderRow> rows = persianOrderSample();
        const auto insert = [&](const PersianOrderRow &r) {
            d.exec(QStringLiteral("INSERT INTO Sample (Id, Name, Note) VALUES (?, ?, ?)"), {r.key, r.text, r.text});
        };
        for (int i = 0; i < rows.size(); i += 2)
            insert(rows.at(i));
        d.execScript(d.dialect().expandTokens(QStringLiteral("${TEXT_ORDER};\n${ORDER_TWINS(Sample, Id, Name)};")));
        for (int i = 1; i < rows.size(); i += 2)
            insert(rows.at(i));
    }

    static QString sqlite3Shell() { return QStandardPaths::findExecutable(QStringLiteral("sqlite3")); }

    static QString shell(const QString &file, const QString &sql)
    {
        QProcess p;
        p.start(sqlite3Shell(), {file, sql});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed();
    }

private Q_SLOTS:
    void theOrderItself()
    {
        QList<PersianOrderRow> rows = persianOrderSample();
        std::reverse(rows.begin(), rows.end());
        // Empty values first, then by the order, ties by key, as the lists sort; the sort keys agree.
        int keysDisagree = 0;
        std::stable_sort(rows.begin(), rows.end(), [&](const PersianOrderRow &a, const PersianOrderRow &b) {
            if (a.text.isNull() || b.text.isNull())
                return a.text.isNull() && !b.text.isNull();
            const int c = db::compareText(a.text.toString(), b.text.toString());
            keysDisagree += (c < 0) != (db::textSortKey(a.text.toString()) < db::textSortKey(b.text.toString()));
            return c != 0 ? c < 0 : a.key < b.key;
        });
        QCOMPARE(keysDisagree, 0);
        QList<qlonglong> sorted;
        for (const PersianOrderRow &r : rows)
            sorted << r.key;
        QCOMPARE(sorted, persianOrderKeys());
        QCOMPARE(db::compareText(u"علي", u"علی"), 0);
        QCOMPARE(db::textOrderKey(u""), QString());
        QVERIFY(db::textOrderRefusal(true).isEmpty());
        QVERIFY(db::textOrderRefusal(false).contains(QLatin1String("ICU")));
    }

    void statementsOrderAlike_data()
    {
        ScratchDatabase::addEngineColumn();
        ScratchDatabase::addEngineRows();
    }
    void statementsOrderAlike()
    {
        QFETCH(QString, engine);
        ScratchDatabase sdb(engine);
        QVERIFY2(sdb.isValid(), qPrintable(sdb.error()));
        db::Database &d = sdb.db();
        fill(d);
        const QList<qlonglong> expected = persianOrderKeys();
        QCOMPARE(keys(d, QStringLiteral("SELECT Id FROM Sample ORDER BY Note COLLATE persian NULLS FIRST, Id")),
                 expected);
        QCOMPARE(keys(d, QStringLiteral("SELECT Id FROM Sample ORDER BY NameOrder NULLS FIRST, Id")), expected);
        QList<qlonglong> reversed = expected;
        std::reverse(reversed.begin(), reversed.end());
        QCOMPARE(keys(d, QStringLiteral("SELECT Id FROM Sample ORDER BY NameOrder DESC NULLS LAST, Id DESC")),
                 reversed);

        // A name changed through the program moves with it; emptied, it goes first.
        d.exec(QStringLiteral("UPDATE Sample SET Name = ? WHERE Id = 39"), {QStringLiteral("ب")});
        d.exec(QStringLiteral("UPDATE Sample SET Name = NULL WHERE Id = 27"));
        const QList<qlonglong> moved =
            keys(d, QStringLiteral("SELECT Id FROM Sample ORDER BY NameOrder NULLS FIRST, Id"));
        QCOMPARE(moved.mid(0, 2), (QList<qlonglong>{17, 27}));
        QCOMPARE(moved.at(moved.indexOf(2) + 1), 39); // after احمد, where بهرام stood
    }

    // The file needs nothing of the program to be read, checked and written by the sqlite3 shell;
    // what the shell wrote is put in order when the program opens the file again.
    void sqliteShellReadsAndWrites()
    {
        if (sqlite3Shell().isEmpty())
            QSKIP("the sqlite3 shell is not installed");
        QTemporaryDir dir;
        db::ConnectionParams params;
        params.databaseFile = dir.filePath(QStringLiteral("order.db"));
        {
            db::Database d;
            d.open(params);
            fill(d);
        }
        QCOMPARE(shell(params.databaseFile, QStringLiteral("PRAGMA integrity_check;")), QStringLiteral("ok"));
        QStringList listed;
        for (const qlonglong k : persianOrderKeys())
            listed << QString::number(k);
        QCOMPARE(shell(params.databaseFile, QStringLiteral("SELECT Id FROM Sample ORDER BY NameOrder, Id;"))
                     .split(QLatin1Char('\n')),
                 listed);
        // Written by the shell: a new row, a name changed, a twin made up.
        const QString written =
            shell(params.databaseFile,
                  QStringLiteral("INSERT INTO Sample (Id, Name, NameOrder) VALUES (41, 'پژمان', 'ffff'); "
                                 "UPDATE Sample SET Name = 'ثمین' WHERE Id = 40; "
                                 "SELECT COUNT(*) FROM Sample WHERE NameOrder IS NULL AND Name IS NOT NULL;"));
        QCOMPARE(written, QStringLiteral("2"));
        db::Database d;
        d.open(params);
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample WHERE NameOrder IS NOT persian_key(Name)")).toInt(),
            0);
        const QList<qlonglong> now = keys(d, QStringLiteral("SELECT Id FROM Sample ORDER BY NameOrder, Id"));
        QCOMPARE(now.at(now.indexOf(11) + 1), 41); // پژمان after پرویز
        QCOMPARE(now.at(now.indexOf(4) + 1), 40);  // ثمین after ثریا
    }

    // Keys made by another ICU version are made again.
    void anotherIcuVersionKeysAgain()
    {
        QTemporaryDir dir;
        db::ConnectionParams params;
        params.databaseFile = dir.filePath(QStringLiteral("order.db"));
        {
            db::Database d;
            d.open(params);
            fill(d);
            d.exec(QStringLiteral("UPDATE OrderTwins SET Collator = '1.0'"));
            d.exec(QStringLiteral("DROP TRIGGER SampleNameOrderKeepUpdate"));
            d.exec(QStringLiteral("UPDATE Sample SET NameOrder = 'ff' WHERE Id = 2"));
        }
        db::Database d;
        d.open(params);
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM Sample WHERE NameOrder IS NOT persian_key(Name)")).toInt(),
            0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT DISTINCT Collator FROM OrderTwins")).toString(),
                 db::textOrderVersion());
    }
};

QTEST_GUILESS_MAIN(TestTextOrder)
#include "tst_textorder.moc"
