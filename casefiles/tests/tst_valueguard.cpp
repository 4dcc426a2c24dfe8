// The case-file data classes refuse what the screens would paint red, whoever calls them: money
// out of range or negative, text or fractions in number columns, case-file numbers below 1, and
// incomes whose total passes the money limit; names that would forge a bank file's line or are
// only blanks. Nothing is written when they refuse.
#include "casefiles/data/FolderEditData.h"
#include "casefiles/data/IncomeData.h"
#include "casefiles/data/PersonData.h"
#include "casefiles/data/SideRecordData.h"
#include "foundation/core/data/ValueGuard.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QTest>
#include <limits>

using namespace foundation;

using namespace casefiles;

namespace {

// Only the folder, year and amount are set; the other fields keep the defaults of Income. The
// amount goes through toLongLong(), so the qint64 values passed by the tests arrive unchanged,
// while text that is no number would become 0.
Income income(qint64 folderId, const QVariant &price)
{
    Income i;
    i.FolderId = folderId;
    i.Year = QStringLiteral("1403");
    i.Price = price.toLongLong();
    return i;
}

} // namespace

// Table-driven checks of the save functions, run against each available database engine. A _data
// slot lists the rows and the slot of the same name runs once for each of them with its own
// TestDatabase, so no row depends on what another stored. A refused row records the state, calls
// save(), expects ValueGuard::Refused, and then reads the tables again to see that nothing moved.
// An empty refusal text selects the other branch, where the save must succeed.
class TstValueGuard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before each data row, not once for the class, so every row starts with
    // the test user logged in.
    void init() { loginTestUser(); }

    // A Folder column and the value an editor or an import hands the save: refused with the text,
    // or stored as the number.
    void folderColumns_data()
    {
        // The rows below stream the engine as their first value, so its column must be declared
        // before the others.
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("refusal"); // empty: stored
        QTest::addColumn<qint64>("stored");
        // An empty refusal marks a value that must be stored. The stored number is read in that
        // case alone, so the refused rows simply give 0.
        struct Case
        {
            const char *name, *column;
            QVariant value;
            QString refusal;
            qint64 stored;
        };
        // The limit is inclusive: max itself is stored and max + 1 is refused.
        const qint64 max = ValueGuard::MaxMoney;
        // 9223372036854775807 is the largest qint64, so it can be parsed and has to fail on its
        // range, while 99999999999999999999 does not fit 64 bits at all; both must give the same
        // money message. In the count columns 1 << 40 is 1099511627776, far above the 32-bit
        // maximum of 2147483647. A double passes when it is whole: 4.0 is stored as 4 and 1.5 is
        // refused.
        const Case cases[] = {
            {"money of 15 digits", "RentAmount", QVariant(max), {}, max},
            {"money of 16 digits", "RentAmount", QVariant(max + 1), ValueGuard::MsgMoney, 0},
            {"money of 19 digits as text", "RahnAmount", QStringLiteral("9223372036854775807"), ValueGuard::MsgMoney,
             0},
            {"negative money", "RentAmount", QVariant(qint64(-1)), ValueGuard::MsgMoney, 0},
            {"money past 64 bits as text", "RentAmount", QStringLiteral("99999999999999999999"), ValueGuard::MsgMoney,
             0},
            {"letters after digits", "BoysNo", QStringLiteral("12abc"), ValueGuard::MsgNumber, 0},
            {"a fraction", "GirlsNo", QVariant(1.5), ValueGuard::MsgNumber, 0},
            {"a fraction as text", "BoysNo", QStringLiteral("1.5"), ValueGuard::MsgNumber, 0},
            {"past a 32-bit column", "BoysNo", QVariant(qint64(1) << 40), ValueGuard::MsgNumber, 0},
            {"digits as text", "BoysNo", QStringLiteral("3"), {}, 3},
            {"Persian digits", "GirlsNo", QStringLiteral("۱۲"), {}, 12},
            {"a whole double", "BoysNo", QVariant(4.0), {}, 4},
            {"a count of -1", "BoysNo", QStringLiteral("-1"), ValueGuard::MsgNumber, 0},
            {"a count of -1 as a number", "GirlsNo", QVariant(-1), ValueGuard::MsgNumber, 0},
        };
        // The engine is part of the row name, so the same case stays distinct for each engine and
        // a failure shows which one broke.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const Case &c : cases)
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c.name)))
                    << engine << QString::fromLatin1(c.column) << c.value << c.refusal << c.stored;
    }
    void folderColumns()
    {
        QFETCH(QString, engine);
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QString, refusal);
        QFETCH(qint64, stored);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        // A placeholder can bind a value but not a column name, so the column goes into the text
        // through arg(). It comes from the fixed case table above.
        const QString read = QStringLiteral("SELECT %1 FROM Folder WHERE FolderId = ?").arg(column);
        // The value and the log count are taken after the fixture has run, so a refusal is
        // measured against whatever addHousehold() left there and not against an assumed zero.
        const QString before = d.scalar(read, {folder}).toString();
        const int logRows = d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt();
        const QVariantMap values{{column, value}};
        if (refusal.isEmpty()) {
            FolderEditData::save(d, folder, values, QString(), QStringLiteral("FolderEditForm"),
                                 QStringLiteral("aSave"));
            // toLongLong() would also read the text "3" as 3, so this proves the value but not its
            // type; the query below compares inside the database with a bound integer.
            QCOMPARE(d.scalar(read, {folder}).toLongLong(), stored);
            // Stored as a number, not as the text it came as.
            QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Folder WHERE FolderId = ? AND %1 = ?").arg(column),
                              {folder, stored})
                         .toInt(),
                     1);
            return;
        }
        // Only ValueGuard::Refused is caught. A database error or any other exception leaves the
        // function and fails the test, so it cannot pass for a refusal.
        try {
            FolderEditData::save(d, folder, values, QString(), QStringLiteral("FolderEditForm"),
                                 QStringLiteral("aSave"));
            // Reached when save() returns normally; QFAIL then ends the row as failed.
            QFAIL("stored");
        } catch (const ValueGuard::Refused &r) {
            // The exact text is compared, so a value refused for the wrong reason, such as the
            // money message on a count column, fails too.
            QCOMPARE(r.text(), refusal);
        }
        QCOMPARE(d.scalar(read, {folder}).toString(), before);
        // A save that logs first and refuses afterwards would be caught here even though the
        // column itself is unchanged.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log")).toInt(), logRows);
    }

    // Incomes: the amount, the case-file number and the monthly total.
    void incomes_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<qint64>("folder"); // 0: the household's own number
        QTest::addColumn<qint64>("price");
        QTest::addColumn<QString>("refusal");
        const qint64 max = ValueGuard::MaxMoney;
        struct Case
        {
            const char *name;
            qint64 folder, price;
            QString refusal;
        };
        // Zero stands for the household's own number, which is not known until the fixture runs,
        // so a real case-file number 0 needs another mark: -100. The amount in the folder rows is
        // a valid 10, which leaves the number as the one reason to refuse.
        const Case cases[] = {
            {"largest amount", 0, max, {}},
            {"16 digits", 0, max + 1, ValueGuard::MsgMoney},
            {"64-bit maximum", 0, std::numeric_limits<qint64>::max(), ValueGuard::MsgMoney},
            {"negative", 0, -5, ValueGuard::MsgMoney},
            {"case file 0", -100, 10, ValueGuard::MsgFolderNo},
            {"case file -1", -1, 10, ValueGuard::MsgFolderNo},
            {"case file 64-bit minimum", std::numeric_limits<qint64>::min(), 10, ValueGuard::MsgFolderNo},
        };
        for (const QString &engine : TestDatabase::availableEngines())
            for (const Case &c : cases)
                QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(c.name)))
                    << engine << c.folder << c.price << c.refusal;
    }
    void incomes()
    {
        QFETCH(QString, engine);
        QFETCH(qint64, folder);
        QFETCH(qint64, price);
        QFETCH(QString, refusal);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 household = Fixtures::addHousehold(d);
        // Undoes the marks of the case table: 0 becomes the new household, -100 becomes 0, and
        // other numbers such as -1 pass as they are.
        const qint64 target = folder == 0 ? household : folder == -100 ? 0 : folder;
        if (refusal.isEmpty()) {
            IncomeData::save(d, income(target, price));
            // The sum equals this one price only while the fixture gives the household no income
            // of its own.
            QCOMPARE(IncomeData::sum(d, household), price);
            return;
        }
        try {
            IncomeData::save(d, income(target, price));
            QFAIL("stored");
        } catch (const ValueGuard::Refused &r) {
            QCOMPARE(r.text(), refusal);
        }
        // Counts the whole table and not the rows of one folder, because a wrongly stored row
        // could sit under a number such as -1 that belongs to no household.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Daramad")).toInt(), 0);
    }

    // Two incomes whose total would pass the money limit (and, stored earlier without the
    // guard, 64 bits): the second is refused and the monthly income stays the first's.
    void incomeTotalPastTheLimit_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void incomeTotalPastTheLimit()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        // Just over half the limit, so one amount is valid and two are not. With a limit of 999
        // this would be 999 / 2 + 1 = 500, and 500 + 500 = 1000 passes it by one.
        const qint64 half = ValueGuard::MaxMoney / 2 + 1;
        IncomeData::save(d, income(folder, half));
        // Checks the exception type alone; the message for a total is compared further down.
        QVERIFY_THROWS_EXCEPTION(ValueGuard::Refused, IncomeData::save(d, income(folder, half)));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Daramad")).toInt(), 1);
        // The first save has to carry its total into the Folder row as well, and the refused one
        // must leave that figure alone.
        QCOMPARE(d.scalar(QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = ?"), {folder}).toLongLong(),
                 half);

        // A row put there by another program, near the 64-bit limit: the next save is refused,
        // never stored with a wrapped-around total.
        d.exec(
            QStringLiteral("INSERT INTO Daramad (DaramadId, FolderId, Year, Price, AsarGozar) VALUES (99, ?, ?, ?, 1)"),
            {folder, QStringLiteral("1403"), std::numeric_limits<qint64>::max() - 10});
        // The stored row is 10 below the 64-bit maximum, so adding 100 alone passes it by 90. A
        // sum that wrapped would turn negative, and a plain test for "greater than the limit"
        // would let it through.
        try {
            IncomeData::save(d, income(folder, 100));
            QFAIL("stored");
        } catch (const ValueGuard::Refused &r) {
            // The new amount of 100 is valid by itself, so the message must be the one for the
            // total and not the one for a single amount.
            QCOMPARE(r.text(), ValueGuard::MsgSum);
        }
        // Still the first amount: the direct INSERT did not go through save(), and the refused
        // save must not refresh the total either.
        QCOMPARE(d.scalar(QStringLiteral("SELECT AmountMonth FROM Folder WHERE FolderId = ?"), {folder}).toLongLong(),
                 half);
    }

    // A name with a line break, NUL or bidi override, or only blanks, through the person's and
    // the guardian's and introducer's data classes: refused, nothing stored, nothing logged.
    void names_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("who");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("refusal"); // empty: stored
        struct Case
        {
            const char *name;
            QString first, family, refusal;
        };
        // Placed after a line break in the first two rows, so that the rest of the name would read
        // as a separate line with comma-separated fields of its own.
        const QString forged = QStringLiteral("900000000,IR999999999999999999999999,,x");
        const QString ok = QStringLiteral("کریمی");
        // U+202E is the right-to-left override and U+2069 closes a bidi isolate; both are
        // invisible yet change how the text around them is shown. NUL is joined as a QChar, so the
        // string keeps it together with the x that follows. U+00A0 is a no-break space and must
        // count as a blank. The last row shows that the Persian comma in a name is allowed.
        const Case cases[] = {
            {"CR LF", QStringLiteral("علی\r\n") + forged, ok, ValueGuard::MsgName},
            {"LF in the family", QStringLiteral("علی"), ok + QStringLiteral("\n") + forged, ValueGuard::MsgName},
            {"NUL", QStringLiteral("علی") + QChar(0) + QStringLiteral("x"), ok, ValueGuard::MsgName},
            {"right-to-left override", QChar(0x202E) + QStringLiteral("علی"), ok, ValueGuard::MsgName},
            {"pop isolate", QStringLiteral("علی"), ok + QChar(0x2069), ValueGuard::MsgName},
            {"blanks only", QStringLiteral("   "), ok, ValueGuard::MsgNameBlank},
            {"family blanks only", QStringLiteral("علی"), QStringLiteral("\u00a0 "), ValueGuard::MsgNameBlank},
            {"a plain name with a comma", QStringLiteral("علی، رضا"), ok, {}},
        };
        // Eight cases for three kinds of record give 24 rows per engine.
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *who : {"person", "guardian", "introducer"})
                for (const Case &c : cases)
                    QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(who) +
                                             QStringLiteral(" / ") + QLatin1String(c.name)))
                        << engine << QString::fromLatin1(who) << c.first << c.family << c.refusal;
    }
    void names()
    {
        QFETCH(QString, engine);
        QFETCH(QString, who);
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(QString, refusal);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const qint64 folder = Fixtures::addHousehold(d);
        // Anything but person and guardian falls through to the introducer's table. The save
        // lambda below falls through in the same way, so a new kind must be added in both places
        // or the wrong table is counted.
        const QString table = who == u"person"     ? QStringLiteral("Person")
                              : who == u"guardian" ? QStringLiteral("Ghayem")
                                                   : QStringLiteral("Moaref");
        const auto count = [&](const QString &t) {
            return d.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toInt();
        };
        // The fixture may already have put rows in this table, so the checks compare with these
        // counts instead of 0 and 1.
        const int rows = count(table), logRows = count(QStringLiteral("Log"));
        // One lambda serves the stored and the refused branch, so both go through identical calls.
        // Only the folder and the two names are filled in, which leaves the names as the thing
        // under test.
        const auto save = [&] {
            if (who == u"person") {
                PersonSave p;
                p.folderId = folder;
                p.row.Name = name;
                p.row.Family = family;
                PersonData::save(d, p);
            } else {
                SideRecordData::Side s;
                s.name = name;
                s.family = family;
                SideRecordData::save(d, who == u"guardian" ? SideKind::Guardian : SideKind::Introducer, folder, s,
                                     QString(), QStringLiteral("GhayemEditForm"), QStringLiteral("aSave"));
            }
        };
        if (refusal.isEmpty()) {
            save();
            QCOMPARE(count(table), rows + 1);
            return;
        }
        try {
            save();
            QFAIL("stored");
        } catch (const ValueGuard::Refused &r) {
            QCOMPARE(r.text(), refusal);
        }
        QCOMPARE(count(table), rows);
        QCOMPARE(count(QStringLiteral("Log")), logRows);
    }
};

// Supplies main() with the application object and runs the slots. The .moc file has to be included
// after it because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TstValueGuard)
#include "tst_valueguard.moc"
