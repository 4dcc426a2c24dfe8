// The ten-year office at a small scale on each engine: the volumes asked for, the rows keeping
// the program's own sums (a sale's total its lines, a good's stock its recount, a paid
// remittance's remainder its payment), the skew the benchmarks rely on, the indexes made again,
// and a kept database used again without being made twice.
#include "foundation/core/data/ConnectionForm.h"
#include "testsupport/TenYearOffice.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace {

constexpr double kFactor = 0.001;

qint64 count(db::Database &d, const QString &sql)
{
    return d.scalar(sql).toLongLong();
}

QStringList indexNames(db::Database &d, const QString &table)
{
    QSqlQuery q = d.engine() == db::Engine::PostgreSQL
                      ? d.exec(QStringLiteral("SELECT indexname FROM pg_indexes WHERE schemaname = current_schema() "
                                              "AND tablename = lower(?) ORDER BY indexname"),
                               {table})
                      : d.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                              "ORDER BY name"),
                               {table});
    QStringList out;
    while (q.next())
        out << q.value(0).toString().toLower();
    return out;
}

} // namespace

class TestTenYearOffice : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup()
    {
        qunsetenv("VELNORA_TENYEAR_KEEP");
        // A kept PostgreSQL database outlives the test unless dropped, whatever the test found.
        if (!m_keptPostgres.isEmpty())
            TestDatabase::dropPostgres(m_keptPostgres);
        m_keptPostgres.clear();
    }

    void volumesAndSums_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }

    void volumesAndSums()
    {
        QFETCH(QString, engine);
        QStringList indexesBefore;
        {
            TestDatabase plain(engine);
            QVERIFY2(plain.isValid(), qPrintable(plain.error()));
            for (const char *t : {"Person", "SaleDetails", "SMSSend", "Log"})
                indexesBefore << indexNames(plain.db(), QString::fromLatin1(t));
        }
        TenYear::Office office(engine, kFactor);
        QVERIFY2(office.isValid(), qPrintable(office.error()));
        QVERIFY(office.generationSeconds() >= 0);
        db::Database &d = office.db();
        const TenYear::Volumes &v = office.volumes();
        QCOMPARE(v.caseFiles, 200);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Folder")), v.caseFiles);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person")), v.persons);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails")), v.saleLines);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Bon")), v.vouchers);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend")), v.messages);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), v.logRows);
        const qint64 payments = count(d, QStringLiteral("SELECT (SELECT COUNT(*) FROM Havaleh) + (SELECT COUNT(*) FROM "
                                                        "HavalehPay) + (SELECT COUNT(*) FROM Variz) + (SELECT "
                                                        "COUNT(*) FROM DirectPayment)"));
        QVERIFY2(qAbs(payments - v.payments) <= 2, qPrintable(QString::number(payments)));

        // A sale's total is its lines; a good's kept stock is its recount and never below nothing.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale s WHERE s.SumFaktor <> (SELECT SUM(sd.SumPrice) "
                                         "FROM SaleDetails sd WHERE sd.SaleNo = s.SaleNo)")),
                 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Sale s WHERE s.SaleStateId = 4 AND "
                                         "s.PayFaktor <> s.SumFaktor")),
                 0);
        QCOMPARE(count(d, QStringLiteral(
                              "SELECT COUNT(*) FROM Kala k WHERE k.Number < 0 OR k.Number <> "
                              "COALESCE((SELECT SUM(bd.Number) FROM BuyDetails bd JOIN Buy b ON b.BuyNo = bd.BuyNo "
                              "WHERE bd.Kala_Code = k.Kala_Code AND b.BuyStateId = 2), 0) - "
                              "COALESCE((SELECT SUM(sd.Number) FROM SaleDetails sd JOIN Sale s ON s.SaleNo = sd.SaleNo "
                              "WHERE sd.Kala_Code = k.Kala_Code AND s.SaleStateId IN (2, 4)), 0)")),
                 0);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Havaleh h WHERE h.RemainAmount <> h.Amount - "
                                         "COALESCE((SELECT SUM(p.Amount) FROM HavalehPay p WHERE p.HavalehId = "
                                         "h.HavalehId), 0)")),
                 0);
        // Every payment names a person of a stored case file; a direct payment the person's own.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM DirectPayment dp JOIN Person p ON p.Person_Code = "
                                         "dp.Person_Code WHERE p.FolderId <> dp.FolderId")),
                 0);

        // The skew: the busiest good carries the most lines, the four staples most of them; most
        // messages are sent; today holds a small share of the history.
        const qint64 busiest = count(d, QStringLiteral("SELECT Kala_Code FROM SaleDetails GROUP BY Kala_Code "
                                                       "ORDER BY COUNT(*) DESC, Kala_Code LIMIT 1"));
        QCOMPARE(busiest, TenYear::kBusiestGood);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM SaleDetails WHERE Kala_Code <= 4")) * 2 > v.saleLines);
        QVERIFY(count(d, QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Send = 1")) * 10 > v.messages * 9);
        const qint64 todays =
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM SMSSend WHERE Date = ?"), {TenYear::today()}).toLongLong();
        QVERIFY(todays * 100 < v.messages);
        QCOMPARE(d.scalar(QStringLiteral("SELECT MAX(Year || '/' || Mounth || '/' || Day) FROM Log")).toString(),
                 TenYear::today());
        QCOMPARE(d.scalar(QStringLiteral("SELECT MIN(SaleDate) FROM Sale")).toString(), QStringLiteral("1395/01/01"));
        // Persian names as the lists show them, with their order twins filled.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Person WHERE Family IS NULL OR FamilyOrder IS NULL")),
                 0);

        QStringList indexesAfter;
        for (const char *t : {"Person", "SaleDetails", "SMSSend", "Log"})
            indexesAfter << indexNames(d, QString::fromLatin1(t));
        QCOMPARE(indexesAfter, indexesBefore);
        QVERIFY(office.sizeOnDisk() > 0);
    }

    void keptDatabaseIsUsedAgain_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }

    void keptDatabaseIsUsedAgain()
    {
        QFETCH(QString, engine);
        QTemporaryDir keep;
        qputenv("VELNORA_TENYEAR_KEEP", keep.path().toUtf8());
        // An odd factor, so no other run's kept database on the shared server is taken.
        const double factor = 0.000123 + QCoreApplication::applicationPid() % 1000 * 0.000001;
        {
            TenYear::Office first(engine, factor);
            if (first.params().engine == db::Engine::PostgreSQL)
                m_keptPostgres = first.params().databaseName;
            QVERIFY2(first.isValid(), qPrintable(first.error()));
            QVERIFY(first.generationSeconds() >= 0);
            first.db().exec(QStringLiteral("UPDATE Folder SET Name = ? WHERE FolderId = 1"), {QStringLiteral("نشان")});
        }
        {
            TenYear::Office second(engine, factor);
            QVERIFY2(second.isValid(), qPrintable(second.error()));
            QCOMPARE(second.generationSeconds(), -1.0);
            QCOMPARE(second.db().scalar(QStringLiteral("SELECT Name FROM Folder WHERE FolderId = 1")).toString(),
                     QStringLiteral("نشان"));
            // A generation cut short is made again.
            second.db().exec(QStringLiteral("DELETE FROM TenYearMade"));
        }
        {
            TenYear::Office third(engine, factor);
            QVERIFY2(third.isValid(), qPrintable(third.error()));
            QVERIFY(third.generationSeconds() >= 0);
            QVERIFY(third.db().scalar(QStringLiteral("SELECT Name FROM Folder WHERE FolderId = 1")).toString() !=
                    QStringLiteral("نشان"));
        }
    }

private:
    QString m_keptPostgres;
};

QTEST_MAIN(TestTenYearOffice)
#include "tst_tenyearoffice.moc"
