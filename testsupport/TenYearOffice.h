#pragma once
// The database of an office after ten years, for the benchmarks: about 200,000 case files with
// 800,000 persons, 2,000,000 remittances and payments, 5,000,000 sale lines, 1,000,000 vouchers,
// 3,000,000 text messages and 5,000,000 audit-log rows on the program's own schema, skewed as an
// office is: four staples carry most sale lines (good 1 the most), most messages are sent, and
// the rows spread over ten years of 12 months of 29 days (1395/01/01 to 1404/12/29, the last day
// being today), so today is a small day in a long history. Keys grow with the dates.
//
// The rows are made by the database itself (INSERT ... SELECT over a series of numbers, in large
// transactions), with the big tables' secondary indexes dropped while they fill and made again
// after. The same volumes always give the same rows.
//
// VELNORA_TENYEAR_KEEP names a folder to keep the database in between runs: the SQLite file
// tenyear-<factor>.db there, or on PostgreSQL the database velnora_tenyear_<factor> (0.05 written
// 0_05). A
// kept database is used again as it is (with the migrations the program has gained since); it is
// remade when its generation did not finish. Without it the database is made afresh and dropped.

#include "testsupport/TestDatabase.h"

#include <QString>
#include <memory>

namespace TenYear {

inline constexpr int kFirstYear = 1395;
inline constexpr int kYears = 10;
inline constexpr int kDaysAYear = 12 * 29;
inline constexpr qint64 kBusiestGood = 1; // the staple most sale lines name
inline constexpr int kLinesASale = 4;

// The last day of the ten years.
QString today();

struct Volumes
{
    qint64 caseFiles = 200000;
    qint64 persons = 800000; // four a case file
    qint64 payments = 2000000;
    qint64 saleLines = 5000000;
    qint64 vouchers = 1000000;
    qint64 messages = 3000000;
    qint64 logRows = 5000000;
    qint64 goods = 2000;

    // The full volumes times factor (goods and case files never fewer than a few).
    static Volumes scaled(double factor);
};

// Fills a freshly migrated database with the volumes' rows. Keys continue after what is there
// (the template's own rows).
void fill(db::Database &db, const Volumes &v);

class Office : public TestEngines
{
public:
    // Opens (making it first when it is not kept) the office of the volumes times factor on
    // engine, as the program's connection.
    Office(const QString &engine, double factor);
    ~Office();
    Office(const Office &) = delete;
    Office &operator=(const Office &) = delete;

    db::Database &db();
    const db::ConnectionParams &params() const { return m_params; }
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    const Volumes &volumes() const { return m_volumes; }
    // Seconds the generation took; negative when a kept database was used again.
    double generationSeconds() const { return m_seconds; }
    // The database's size on disk in bytes (the SQLite file with its journal, or the
    // PostgreSQL database).
    qint64 sizeOnDisk();

private:
    void make();

    Volumes m_volumes;
    db::ConnectionParams m_params;
    std::unique_ptr<TestDatabase> m_fresh; // when nothing is kept
    bool m_valid = false;
    bool m_kept = false;
    double m_seconds = -1;
    QString m_error;
};

} // namespace TenYear
