/*
 * Fills a database with ten years of made-up office data and hands it to tests as an open
 * database, either fresh for one run or kept on disk between runs. Rows are made inside the
 * database: small C++ helpers build SQL expressions over a row number, and one INSERT ... SELECT
 * turns a range of numbers into rows. Nothing is drawn at random, so the same volumes give the
 * same rows and two statements can work out the same value independently. The filler starts with a
 * table of words and the case files, whose first keys the later steps build on, and puts the
 * dropped indexes back at the end. A kept database gets its mark only after a complete fill, and
 * one without the mark is made again.
 */
#include "testsupport/TenYearOffice.h"

#include "foundation/core/data/ConnectionForm.h"
#include "platform/db/Migrations.h"
#include "platform/db/Transaction.h"
#include "platform/testing/PostgresAdmin.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace foundation;

namespace TenYear {

namespace {

constexpr qint64 kDays = qint64(kYears) * kDaysAYear;
constexpr qint64 kChunk = 500000; // rows a statement and a transaction

// Numbers go into the SQL as strings because the form of arg() taking several strings replaces all
// places in one pass, so a percent sign inside an inserted expression is not read again. For the
// same reason the SQL writes modulo with a space after the sign, as in "% 20".
QString num(qint64 n)
{
    return QString::number(n);
}

// The words the rows are made of, by kind; a row picks one by a number modulo the kind's size.
struct WordKind
{
    // Used as the Kind column of TenYearWord and as the number callers pass to word().
    int kind;
    std::vector<const char *> words;
};

const QList<WordKind> &wordKinds()
{
    // Kinds 7 and 8 belong together: the log picks both by the same number, so they need the same
    // length and order for a form to stand beside its own action. The four words of kind 9 name
    // goods 1 to 4.
    static const QList<WordKind> kinds = {
        {1, {"علی",  "محمد",  "حسین", "رضا",  "مهدی", "حسن",  "امیر", "جواد", "سعید",  "مجید",
             "احمد", "مصطفی", "عباس", "هادی", "محسن", "یوسف", "کریم", "ناصر", "بهروز", "فرهاد"}},
        {2, {"فاطمه", "زهرا", "مریم",  "زینب", "معصومه", "سکینه", "لیلا",  "نرگس",  "سمیه",  "طاهره",
             "اعظم",  "مهین", "پروین", "شهلا", "رقیه",   "کبری",  "منیژه", "نسرین", "الهام", "سارا"}},
        {3, {"محمدی",  "احمدی", "حسینی", "رضایی", "موسوی",    "کریمی",   "جعفری",   "صادقی",  "رحیمی",  "قاسمی",
             "نوری",   "اکبری", "عباسی", "طاهری", "مرادی",    "سلطانی",  "کاظمی",   "یزدانی", "فرهادی", "زارعی",
             "بهرامی", "شریفی", "حیدری", "نجفی",  "ابراهیمی", "میرزایی", "سلیمانی", "خسروی",  "هاشمی",  "قربانی"}},
        {4,
         {"خیابان امام", "خیابان آزادی", "کوچه بهار", "بلوار کشاورز", "خیابان فردوسی", "کوچه گلستان", "خیابان انقلاب",
          "بلوار شهید بهشتی"}},
        {5,
         {"کمک هزینه درمان", "کمک معیشتی ماهانه", "کمک هزینه تحصیل", "سبد غذایی", "کمک اجاره مسکن", "جهیزیه",
          "کمک هزینه دارو", "پوشاک زمستانی"}},
        {6,
         {"مددجوی گرامی، کمک ماهانه شما واریز شد", "مددجوی گرامی، سبد غذایی شما آماده تحویل است",
          "مددجوی گرامی، لطفا برای تمدید پرونده مراجعه کنید", "بن خرید شما صادر شد",
          "جلسه ماهانه روز پنجشنبه برگزار می شود"}},
        {7,
         {"TFolderEditForm", "TPersonEditForm", "TDirectPaymentForm", "TShopOutEditForm", "TSmsSendForm", "TBonForm",
          "THavalehForm", "TLoginForm"}},
        {8,
         {"ثبت پرونده", "ویرایش فرد", "پرداخت مستقیم", "فروش فروشگاه", "ارسال پیامک", "صدور بن", "پرداخت حواله",
          "ورود به برنامه"}},
        {9, {"برنج", "روغن", "قند", "چای"}},
    };
    return kinds;
}

int wordCount(int kind)
{
    for (const WordKind &k : wordKinds())
        if (k.kind == kind)
            return int(k.words.size());
    // An unknown kind gets 1, which keeps the modulo from dividing by zero; its join then matches
    // no word and the statement inserts no rows.
    return 1;
}

// A join naming alias the word of `kind` picked by the SQL number `pick`.
QString word(const QString &alias, int kind, const QString &pick)
{
    // word("m", 1, "s.n") gives "JOIN TenYearWord m ON m.Kind = 1 AND m.Idx = (s.n) % 20". Kind
    // and Idx are the primary key, so a row meets one word and the join neither multiplies nor
    // loses rows, provided the pick is not negative. The text is appended to the statement, which
    // therefore has to end in its FROM clause.
    return QStringLiteral(" JOIN TenYearWord %1 ON %1.Kind = %2 AND %1.Idx = (%3) % %4")
        .arg(alias, num(kind), pick, num(wordCount(kind)));
}

// The day (0 .. kDays - 1) of row n of `total`: rows spread evenly, keys growing with the dates.
QString dayOf(qint64 total, const QString &n = QStringLiteral("s.n"))
{
    // Multiplying before the whole-number division keeps the spread even: of 10 rows, row 5 falls
    // on day kDays / 2. For n below total the result stays below kDays. The outer parentheses let
    // callers put the text into larger expressions.
    return QStringLiteral("((%1) * %2 / %3)").arg(n, num(kDays), num(std::max<qint64>(1, total)));
}

// Adds 100 and cuts off the first digit, so 7 becomes '107' and then '07'. This holds for values
// from 0 to 99.
QString twoDigits(const QString &value)
{
    return QStringLiteral("substr(CAST(100 + (%1) AS TEXT), 2)").arg(value);
}

// The day is pasted as it stands before a division, so it must be a parenthesised expression, as
// dayOf() returns.
QString yearOf(const QString &day)
{
    return QStringLiteral("(%1 + %2 / %3)").arg(num(kFirstYear), day, num(kDaysAYear));
}

// Months here have 29 days each. Day 57 of the first year gives 57 / 29 + 1 = month 2, and day 58
// gives month 3.
QString monthOf(const QString &day)
{
    return twoDigits(QStringLiteral("1 + (%1 % %2) / 29").arg(day, num(kDaysAYear)));
}

// Counts 29-day months from day 0 without regard to the year, which agrees with monthOf() as long
// as kDaysAYear is a multiple of 29. Day 57 is the 29th of its month, day 58 the 1st of the next.
QString dayOfMonth(const QString &day)
{
    return twoDigits(QStringLiteral("1 + %1 % 29").arg(day));
}

// The solar date of a day as 'yyyy/mm/dd'.
QString dateOf(const QString &day)
{
    // With month and day padded to two digits, comparing the dates as text gives their order in
    // time.
    return QStringLiteral("CAST(%1 AS TEXT) || '/' || %2 || '/' || %3").arg(yearOf(day), monthOf(day), dayOfMonth(day));
}

// A time of office hours 'hh:mm:ss' for row n.
QString timeOf(const QString &n = QStringLiteral("s.n"))
{
    // Hours run from 08 to 16, while minutes and seconds step by 7 and 13 so that neighbouring
    // rows differ. Row 10 gets '09:10:10'.
    return twoDigits(QStringLiteral("8 + (%1) % 9").arg(n)) + QStringLiteral(" || ':' || ") +
           twoDigits(QStringLiteral("((%1) * 7) % 60").arg(n)) + QStringLiteral(" || ':' || ") +
           twoDigits(QStringLiteral("((%1) * 13) % 60").arg(n));
}

// A spread of row numbers over 0 .. count - 1 (a multiplicative hash: every value is reached).
QString spread(qint64 count, const QString &n = QStringLiteral("s.n"))
{
    // With a count of 10, rows 0, 1 and 2 give 7, 6 and 5. The step 7919 is prime, so any count
    // that is not a multiple of it is covered once before values repeat. An empty count is taken
    // as 1 to avoid a modulo by zero.
    return QStringLiteral("(((%1) * 7919 + 17) % %2)").arg(n, num(std::max<qint64>(1, count)));
}

// A pseudo-random number 0 .. 999,982 for row n and salt.
QString hashOf(const QString &n, int salt)
{
    // The salt only shifts the start, giving each use its own sequence. Row 0 with salt 1 gives
    // 104730. The same row and salt give the same number in any statement, which is how sale
    // totals and sale lines agree.
    return QStringLiteral("(((%1) * 48271 + %2) % 999983)").arg(n, num(qint64(salt) * 104729 + 1));
}

// Holds the state of one fill: the engine's dialect, the first keys of the new case files and
// persons, and the statements that rebuild the indexes. The steps depend on each other and are
// called in the order run() gives.
class Filler
{
public:
    Filler(db::Database &db, const Volumes &v) : m_db(db), m_v(v), m_pg(db.engine() == db::Engine::PostgreSQL) {}

    void run();

private:
    // Runs `insert` ("INSERT INTO T (...) SELECT ... FROM s ...") over the numbers 0 .. count-1
    // named s.n, in chunks of one transaction each.
    void series(qint64 count, const QString &insert, const char *what, const QVariantList &binds = {});
    // Gives the first free key, which is 1 for an empty table because COALESCE replaces the NULL
    // of MAX.
    qint64 maxPlusOne(const QString &key, const QString &table)
    {
        return m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) + 1 FROM %2").arg(key, table)).toLongLong();
    }
    void dropIndexes(const QStringList &tables);
    void restoreIndexes();
    void words();
    void people();
    void goods();
    void sales();
    void payments();
    void vouchers();
    void messages();
    void log();

    db::Database &m_db;
    const Volumes m_v;
    const bool m_pg;
    QStringList m_dropped; // the statements that make the dropped indexes again
    // Set by people() before it adds rows: case file n gets the key m_folder0 + n, person n the
    // key m_person0 + n. Later steps refer to both by these sums without reading the tables.
    qint64 m_folder0 = 1, m_person0 = 1;
};

// The binds of `insert` come after the two range limits, so its own placeholders must be
// positional and in the order of `binds`. Chunks already committed stay in the database if a later
// one fails.
void Filler::series(qint64 count, const QString &insert, const char *what, const QVariantList &binds)
{
    QElapsedTimer t;
    t.start();
    // Both forms take the first and last number as their two placeholders. The casts give these a
    // type, and on PostgreSQL they make s.n 64 bits wide, so products such as row times days do
    // not overflow.
    const QString source = m_pg ? QStringLiteral("WITH s(n) AS (SELECT generate_series(CAST(? AS BIGINT), "
                                                 "CAST(? AS BIGINT))) ")
                                : QStringLiteral("WITH RECURSIVE s(n) AS (SELECT CAST(? AS INTEGER) UNION ALL "
                                                 "SELECT n + 1 FROM s WHERE n < ?) ");
    // A count of 1,200,000 runs as 0 to 499,999, 500,000 to 999,999 and 1,000,000 to 1,199,999. A
    // count of 0 must run no statement at all, since the SQLite form yields its starting number
    // even when the range is empty.
    for (qint64 from = 0; from < count; from += kChunk) {
        const qint64 to = std::min(count, from + kChunk) - 1;
        db::Transaction tx(m_db);
        m_db.exec(source + insert, QVariantList{from, to} + binds);
        tx.commit();
    }
    std::printf("  %-28s %10lld rows in %6.1f s\n", what, count, t.elapsed() / 1000.0);
}

// Loading into tables without secondary indexes spares the database from updating them row by row.
// The statement of each dropped index is remembered for restoreIndexes().
void Filler::dropIndexes(const QStringList &tables)
{
    for (const QString &table : tables) {
        // Indexes that back a constraint are left out, because they cannot be dropped on their
        // own: PostgreSQL lists them in pg_constraint under the same name, SQLite keeps no SQL
        // text for them. PostgreSQL stores unquoted table names in lower case, hence lower().
        QSqlQuery q =
            m_pg ? m_db.exec(
                       QStringLiteral("SELECT i.indexname, i.indexdef FROM pg_indexes i "
                                      "WHERE i.schemaname = current_schema() AND i.tablename = lower(?) "
                                      "AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conname = i.indexname)"),
                       {table})
                 : m_db.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' "
                                            "AND tbl_name = ? AND sql IS NOT NULL"),
                             {table});
        // The list is read to its end and the query finished before the first DROP, as SQLite
        // refuses to drop an index while a statement is still reading.
        QList<std::pair<QString, QString>> found;
        while (q.next())
            found.append({q.value(0).toString(), q.value(1).toString()});
        q.finish();
        for (const auto &[name, sql] : found) {
            // An index name cannot be bound as a value, so it has to pass this check before it is
            // joined to the statement.
            db::requireIdentifier(name);
            m_db.exec(QStringLiteral("DROP INDEX ") + name);
            m_dropped << sql;
        }
    }
}

// Builds each index in one go over the finished rows. Only a fill whose steps all succeeded gets
// this far; after a failure the indexes are still missing, one reason why make() does not reuse an
// unmarked database.
void Filler::restoreIndexes()
{
    QElapsedTimer t;
    t.start();
    for (const QString &sql : std::as_const(m_dropped))
        m_db.exec(sql);
    std::printf("  %-28s %10lld made in %6.1f s\n", "indexes", qint64(m_dropped.size()), t.elapsed() / 1000.0);
    m_dropped.clear();
}

void Filler::words()
{
    // A temporary table belongs to its connection, so all steps have to run on this one. Idx
    // counts from 0 to match the modulo in word().
    m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE TenYearWord (Kind INTEGER NOT NULL, Idx INTEGER NOT NULL, "
                             "Word VARCHAR(100) NOT NULL, PRIMARY KEY (Kind, Idx))"));
    db::Transaction tx(m_db);
    for (const WordKind &k : wordKinds())
        for (int i = 0; i < int(k.words.size()); ++i)
            m_db.exec(QStringLiteral("INSERT INTO TenYearWord (Kind, Idx, Word) VALUES (?, ?, ?)"),
                      {k.kind, i, QString::fromUtf8(k.words.at(i))});
    tx.commit();
}

// Case files, four persons each (the first the head), and the users of ten years.
void Filler::people()
{
    // These lookup rows may already be in the migrated database, so each is added only where its
    // key is absent.
    db::Transaction tx(m_db);
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM FolderType WHERE FolderTypeId = 1")).toInt() == 0)
        m_db.exec(QStringLiteral("INSERT INTO FolderType (FolderTypeId, FolderType) VALUES (1, ?)"),
                  {QStringLiteral("عادی")});
    // Users 1 to 9 take the rows whose number does not end in 0. The others go to user -1, who is
    // not made here and must already exist, because messages() and log() join Users and would lose
    // those rows.
    for (int u = 1; u <= 9; ++u)
        if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE UserId = ?"), {u}).toInt() == 0)
            m_db.exec(QStringLiteral("INSERT INTO Users (UserId, UserName, Name, Family) VALUES (?, ?, ?, ?)"),
                      {u, QStringLiteral("u%1").arg(u), QStringLiteral("کاربر"), QStringLiteral("شماره %1").arg(u)});
    if (m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM PardakhtType WHERE PardakhtTypeId = 1")).toInt() == 0)
        m_db.exec(QStringLiteral("INSERT INTO PardakhtType (PardakhtTypeId, PardakhtTypeName) VALUES (1, ?)"),
                  {QStringLiteral("نقدی")});
    tx.commit();
    // Both keys have to be read before the first new case file or person is stored.
    m_folder0 = maxPlusOne(QStringLiteral("FolderId"), QStringLiteral("Folder"));
    m_person0 = maxPlusOne(QStringLiteral("Person_Code"), QStringLiteral("Person"));
    // A case file repeats its head's data: file n and person 4n get the same first name, family
    // name and mobile number. For file 3 and person 12 the number is '0912' followed by '0000012'.
    const qint64 files = m_v.caseFiles;
    const QString f0 = num(m_folder0), p0 = num(m_person0);
    // A case file and its head's names; the head, the first of its four persons, is named after
    // they are stored.
    series(files,
           QStringLiteral("INSERT INTO Folder (FolderId, PazireshDate, Active, Hazf, FolderTypeId, CountryId, Name, "
                          "Family, FolderMobile, HomeTel, HomeAddress, MainPersonId, SyncState) "
                          "SELECT %1 + s.n, %2, CASE WHEN s.n % 5 = 0 THEN 0 ELSE 1 END, 0, 1, 1, m.Word, f.Word, "
                          "'0912' || substr(CAST(10000000 + (s.n * 4) % 10000000 AS TEXT), 2), "
                          "'021' || CAST(30000000 + s.n AS TEXT), a.Word || '، پلاک ' || CAST(1 + s.n % 200 AS TEXT), "
                          "NULL, 0 FROM s")
                   .arg(f0, dateOf(dayOf(files))) +
               word(QStringLiteral("m"), 1, QStringLiteral("s.n")) +
               word(QStringLiteral("f"), 3, QStringLiteral("s.n / 7")) +
               word(QStringLiteral("a"), 4, QStringLiteral("s.n / 3")),
           "case files");
    // Person i of case file i / 4: a national code with its check digit over a nine-digit body.
    const QString body = QStringLiteral("(100000000 + s.n * 7)");
    // The nine digits are weighted 10 down to 2 and summed; the remainder by 11 is the check digit
    // if below 2, otherwise 11 minus it is. Person 1 has the body 100000007, the sum 10 + 14 = 24
    // and the remainder 2, so the check digit is 9 and the code 1000000079.
    QStringList digits;
    for (int i = 0; i < 9; ++i)
        digits << QStringLiteral("((%1 / %2) % 10) * %3").arg(body, num(qint64(std::pow(10, 8 - i))), num(10 - i));
    const QString rest = QStringLiteral("((%1) % 11)").arg(digits.join(QStringLiteral(" + ")));
    const QString check = QStringLiteral("CASE WHEN %1 < 2 THEN %1 ELSE 11 - %1 END").arg(rest);
    // s.n / 4 is the case file and s.n % 4 the place in it: 0 the married head, 1 a married woman,
    // 2 and 3 unmarried. Dividing by 28 gives the four one family name, the same that the case
    // file took from s.n / 7. There must be four persons for each case file, or the two tables no
    // longer match.
    series(m_v.persons,
           QStringLiteral(
               "INSERT INTO Person (Person_Code, FolderId, Name, Family, FatherName, Sex, Married, Deleted, "
               "Sarparast, BirthDate, NatCode, Cell, IdCertNo, SyncState) "
               "SELECT %1 + s.n, %2 + s.n / 4, CASE WHEN s.n % 4 = 1 THEN w.Word ELSE m.Word END, f.Word, "
               "d.Word, CASE WHEN s.n % 4 = 1 THEN 0 ELSE 1 END, CASE WHEN s.n % 4 < 2 THEN 1 ELSE 0 END, "
               "0, CASE WHEN s.n % 4 = 0 THEN 1 ELSE 0 END, "
               "'13' || CAST(40 + s.n % 60 AS TEXT) || '/' || %3 || '/' || %4, "
               "CAST(%5 AS TEXT) || CAST(%6 AS TEXT), "
               "'0912' || substr(CAST(10000000 + s.n % 10000000 AS TEXT), 2), CAST(1000 + s.n % 900000 AS TEXT), 0 "
               "FROM s")
                   .arg(p0, f0, twoDigits(QStringLiteral("1 + s.n % 12")), twoDigits(QStringLiteral("1 + s.n % 29")),
                        body, check) +
               word(QStringLiteral("m"), 1, QStringLiteral("s.n / 4 + s.n % 4 * 3")) +
               word(QStringLiteral("w"), 2, QStringLiteral("s.n / 4")) +
               word(QStringLiteral("d"), 1, QStringLiteral("s.n / 4 + 5")) +
               word(QStringLiteral("f"), 3, QStringLiteral("s.n / 28")),
           "persons");
    db::Transaction tx2(m_db);
    // With both first keys 1, case file 3 gets 1 + 2 * 4 = person 9, the first of its four. Case
    // files that were there before the fill are left alone.
    m_db.exec(QStringLiteral("UPDATE Folder SET MainPersonId = ? + (FolderId - ?) * 4 WHERE FolderId >= ?"),
              {m_person0, m_folder0, m_folder0});
    tx2.commit();
}

// A line's good: the staple of the line's place in its sale (goods 1 to 4) as often as the staple
// is bought, otherwise one of the other goods, a range of its own for each place.
QString lineGood(int r, qint64 goods)
{
    // In percent, by place in the sale. Row 0 has the hash 104730 for the first place; 30 is below
    // 85, so the line sells good 1.
    static const int staplePercent[kLinesASale] = {85, 60, 40, 30};
    // With 40 goods each place has 9 others: 5 to 13, 14 to 22, 23 to 31 and 32 to 40. As neither
    // ranges nor staples overlap, a sale does not list a good twice. Fewer than eight goods would
    // lead to numbers that do not exist.
    const qint64 others = std::max<qint64>(1, (goods - kLinesASale) / kLinesASale);
    const QString h = hashOf(QStringLiteral("s.n"), r + 1);
    return QStringLiteral("(CASE WHEN %1 % 100 < %2 THEN %3 ELSE %4 + %5 + %1 % %6 END)")
        .arg(h, num(staplePercent[r]), num(r + 1), num(kLinesASale + 1), num(r * others), num(others));
}

// One to three pieces. The salts from 11 up keep the number independent of the salts 1 to 4 that
// choose the good.
QString lineCount(int r)
{
    return QStringLiteral("(1 + %1 % 3)").arg(hashOf(QStringLiteral("s.n"), r + 11));
}

// From 10,000 to 59,000, depending on the good's number alone: good 1 costs 11,000 and good 50
// costs 10,000. The goods list, the sale lines and the sale totals can thus each work out the
// price and agree.
QString priceOf(const QString &good)
{
    return QStringLiteral("(10000 + (%1) % 50 * 1000)").arg(good);
}

// Groups and goods are numbered from 1 without looking for free keys, because lineGood() names
// goods by number. The tables must not hold these keys yet.
void Filler::goods()
{
    db::Transaction tx(m_db);
    for (int g = 1; g <= 20; ++g) {
        m_db.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (?, ?, 1)"),
                  {g, QStringLiteral("گروه %1").arg(g)});
        // Group 4 goes to shop 2 here and to shop 1 below; group 6 goes to shop 1 here and must
        // not be added to it twice.
        m_db.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (?, ?)"), {1 + g % 3, g});
        if (g % 3 != 0) // the first shop sells every group
            m_db.exec(QStringLiteral("INSERT INTO ShopKalaGroup (ShopId, KalaGroup_Code) VALUES (1, ?)"), {g});
    }
    tx.commit();
    // The stock starts at 0 and is set by sales() once purchases and sales are known.
    series(m_v.goods,
           QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, LastSalePrice, Number, Active) "
                          "SELECT s.n + 1, CASE WHEN s.n < 4 THEN (SELECT Word FROM TenYearWord WHERE Kind = 9 AND "
                          "Idx = s.n) ELSE 'کالای ' || CAST(s.n + 1 AS TEXT) END, 1 + s.n % 20, %1, %1, 0, 1 FROM s")
               .arg(priceOf(QStringLiteral("s.n + 1"))),
           "goods");
}

// Sales of four lines, every state (most paid), mostly in the first shop, then a purchase a month
// of every good, enough for what was sold, and each good's kept stock as the recount finds it.
void Filler::sales()
{
    const qint64 count = std::max<qint64>(1, m_v.saleLines / kLinesASale);
    const qint64 folders = m_v.caseFiles;
    // The total repeats the expressions that the sale lines are inserted with below, so a change
    // to one must be made to both or the sums no longer match their lines.
    QStringList sum;
    for (int r = 0; r < kLinesASale; ++r)
        sum << lineCount(r) + QStringLiteral(" * ") + priceOf(lineGood(r, m_v.goods));
    // Of 20 sales one each is in states 3, 1 and 2, and 17 are in state 4, the state whose paid
    // sum equals the total.
    const QString state = QStringLiteral("(CASE s.n % 20 WHEN 0 THEN 3 WHEN 1 THEN 1 WHEN 2 THEN 2 ELSE 4 END)");
    const QString total = QStringLiteral("(") + sum.join(QStringLiteral(" + ")) + QStringLiteral(")");
    const QString day = dayOf(count);
    series(
        count,
        QStringLiteral("INSERT INTO Sale (SaleNo, ID, SaleDate, FolderId, NationalCode, Year, SaleStateId, UserId, "
                       "SumFaktor, PayFaktor, PardakhtTypeId, ShopId) "
                       "SELECT s.n + 1, 0, %1, %2 + %3, '', %4, %5, CASE WHEN s.n % 10 = 0 THEN -1 ELSE s.n % 10 END, "
                       "%6, CASE WHEN %5 = 4 THEN %6 ELSE 0 END, CASE WHEN %5 = 4 THEN 1 END, "
                       "CASE WHEN s.n % 10 < 8 THEN 1 ELSE 2 + s.n % 2 END FROM s")
            .arg(dateOf(day), num(m_folder0), spread(folders), yearOf(day), state, total),
        "sales");
    // Each pass adds one line to all sales, numbered r + 1, so the lines of a sale lie far apart
    // in the order of insertion.
    for (int r = 0; r < kLinesASale; ++r)
        series(count,
               QStringLiteral("INSERT INTO SaleDetails (SaleNo, Kala_Code, Number, UnitPrice, SumPrice, RowNo) "
                              "SELECT s.n + 1, %1, %2, %3, %2 * %3, %4 FROM s")
                   .arg(lineGood(r, m_v.goods), lineCount(r), priceOf(lineGood(r, m_v.goods)), num(r + 1)),
               r == 0 ? "sale lines (first of four)" : "sale lines");

    QElapsedTimer t;
    t.start();
    db::Transaction tx(m_db);
    const int months = kYears * 12;
    const qint64 buy0 = maxPlusOne(QStringLiteral("BuyNo"), QStringLiteral("Buy"));
    // Counts the lines of sales in every state, so the purchases cover at least what the stock
    // later subtracts. The cast keeps the division by months a whole-number one, whatever type SUM
    // returns.
    m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE TenYearSold AS SELECT sd.Kala_Code AS Kala_Code, "
                             "CAST(SUM(sd.Number) AS BIGINT) AS Sold FROM SaleDetails sd GROUP BY sd.Kala_Code"));
    for (int m = 0; m < months; ++m) {
        const QString date =
            QStringLiteral("%1/%2/01").arg(kFirstYear + m / 12).arg(1 + m % 12, 2, 10, QLatin1Char('0'));
        m_db.exec(QStringLiteral("INSERT INTO Buy (BuyNo, BuyDate, Year, BuyStateId, SumFaktor, ShopId) "
                                 "VALUES (?, ?, ?, 2, 0, 1)"),
                  {buy0 + m, date, kFirstYear + m / 12});
        // Each month buys the rounded-down monthly share plus 10. Over 120 months, 1,000 sold
        // pieces mean 8 + 10 = 18 a month and 2,160 in all; the 10 more than makes up for the
        // rounding, so stock stays above zero.
        m_db.exec(QStringLiteral("INSERT INTO BuyDetails (BuyNo, Kala_Code, RowNo, Number, UnitPrice, SumPrice) "
                                 "SELECT ?, k.Kala_Code, k.Kala_Code, COALESCE(t.Sold, 0) / %1 + 10, k.Price, "
                                 "(COALESCE(t.Sold, 0) / %1 + 10) * k.Price FROM Kala k "
                                 "LEFT JOIN TenYearSold t ON t.Kala_Code = k.Kala_Code")
                      .arg(num(months)),
                  {buy0 + m});
    }
    // The purchases were stored with a sum of 0 because their lines did not exist yet.
    m_db.exec(QStringLiteral("UPDATE Buy SET SumFaktor = (SELECT SUM(bd.SumPrice) FROM BuyDetails bd "
                             "WHERE bd.BuyNo = Buy.BuyNo) WHERE BuyNo >= ?"),
              {buy0});
    // Purchases count in state 2 and sales in states 2 and 4; sales in states 1 and 3 leave the
    // stock as it is.
    m_db.exec(QStringLiteral("CREATE TEMPORARY TABLE TenYearStock AS "
                             "SELECT k.Kala_Code AS Kala_Code, COALESCE(i.Bought, 0) - COALESCE(o.Sold, 0) AS Stock "
                             "FROM Kala k LEFT JOIN (SELECT bd.Kala_Code AS Kala_Code, SUM(bd.Number) AS Bought "
                             "FROM Buy b JOIN BuyDetails bd ON bd.BuyNo = b.BuyNo WHERE b.BuyStateId = 2 "
                             "GROUP BY bd.Kala_Code) i ON i.Kala_Code = k.Kala_Code "
                             "LEFT JOIN (SELECT sd.Kala_Code AS Kala_Code, SUM(sd.Number) AS Sold FROM Sale sa "
                             "JOIN SaleDetails sd ON sd.SaleNo = sa.SaleNo WHERE sa.SaleStateId IN (2, 4) "
                             "GROUP BY sd.Kala_Code) o ON o.Kala_Code = k.Kala_Code"));
    m_db.exec(QStringLiteral("UPDATE Kala SET Number = (SELECT t.Stock FROM TenYearStock t "
                             "WHERE t.Kala_Code = Kala.Kala_Code)"));
    m_db.exec(QStringLiteral("DROP TABLE TenYearSold"));
    m_db.exec(QStringLiteral("DROP TABLE TenYearStock"));
    tx.commit();
    std::printf("  %-28s %10d rows in %6.1f s\n", "purchases and stock", months, t.elapsed() / 1000.0);
}

// Four in ten remittances of every kind, two in three of them paid by half, fifteen in a hundred
// credit lines and the rest direct payments, on persons spread over the case files.
void Filler::payments()
{
    // For 1,000 payments this gives 400 remittances, 266 payments on them, 150 credit lines and
    // the remaining 184 as direct payments.
    const qint64 remittances = m_v.payments * 4 / 10;
    // Exactly the number of rows below 'remittances' whose number is not a multiple of 3, the ones
    // marked as paid; it is used only for the split and the printed count.
    const qint64 paid = remittances * 2 / 3;
    const qint64 credits = m_v.payments * 15 / 100;
    const qint64 directs = std::max<qint64>(0, m_v.payments - remittances - paid - credits);
    const qint64 persons = m_v.persons;
    const QString p0 = num(m_person0);
    // The database assigns HavalehId itself, so the new remittances are later found as those above
    // the highest key from before.
    const QString before = num(maxPlusOne(QStringLiteral("HavalehId"), QStringLiteral("Havaleh")) - 1);
    {
        const QString day = dayOf(remittances);
        // Between 50,000 and 10,000,000 in steps of 50,000. The amounts are even, so half is paid
        // and half remains without rounding.
        const QString amount = QStringLiteral("((1 + %1 % 200) * 50000)").arg(hashOf(QStringLiteral("s.n"), 21));
        series(remittances,
               QStringLiteral("INSERT INTO Havaleh (Person_Code, KhadamatTypeId, HesabId, Date, Year, PaymentTypeID, "
                              "HavalehTypeID, Amount, RemainAmount, Paid, Active, HavalehTitle) "
                              "SELECT %1 + %2, CASE WHEN s.n % 6 = 5 THEN 130 ELSE 1001 END, 1, %3, %4, "
                              "CASE WHEN s.n % 6 = 5 THEN 2 ELSE 1 END, "
                              "CASE s.n % 6 WHEN 3 THEN 2 WHEN 4 THEN 3 WHEN 5 THEN 4 ELSE 1 END, %5, "
                              "CASE WHEN s.n % 3 <> 0 THEN %5 - %5 / 2 ELSE %5 END, "
                              "CASE WHEN s.n % 3 <> 0 THEN 1 ELSE 0 END, 1, t.Word FROM s")
                       .arg(p0, spread(persons), dateOf(day), yearOf(day), amount) +
                   word(QStringLiteral("t"), 5, QStringLiteral("s.n")),
               "remittances");
    }
    {
        QElapsedTimer t;
        t.start();
        db::Transaction tx(m_db);
        // Pays the half that the remittance has already taken off its RemainAmount, on the
        // remittance's own date. Amount, payment and remainder must stay in step if either
        // statement changes.
        m_db.exec(
            QStringLiteral("INSERT INTO HavalehPay (HavalehId, Date, Amount, HavalehType, Cheque, SyncState) "
                           "SELECT HavalehId, Date, Amount / 2, ?, 0, 0 FROM Havaleh WHERE HavalehId > ? AND Paid = 1"),
            {QStringLiteral("پرداخت نقدی"), before});
        tx.commit();
        std::printf("  %-28s %10lld rows in %6.1f s\n", "remittance payments", paid, t.elapsed() / 1000.0);
    }
    {
        const QString day = dayOf(credits);
        const QString amount = QStringLiteral("((1 + %1 % 100) * 100000)").arg(hashOf(QStringLiteral("s.n"), 31));
        // Two in three lines are deposits with Bestankar 1; the third is a withdrawal with
        // Bestankar 0 and a negative amount.
        series(credits,
               QStringLiteral("INSERT INTO Variz (Person_Code, KhadamatTypeId, HesabId, Date, Year, Amount, Bestankar, "
                              "VarizTitle, SyncState) "
                              "SELECT %1 + %2, 110, 1, %3, %4, CASE WHEN s.n % 3 <> 0 THEN %5 ELSE -%5 END, "
                              "CASE WHEN s.n % 3 <> 0 THEN 1 ELSE 0 END, "
                              "CASE WHEN s.n % 3 <> 0 THEN 'واریز به حساب اعتباری' ELSE 'برداشت از حساب اعتباری' END, "
                              "0 FROM s")
                   .arg(p0, spread(persons), dateOf(day), yearOf(day), amount),
               "credit lines");
    }
    {
        const QString day = dayOf(directs);
        // Used twice: as the person and, divided by 4, as that person's case file, the same
        // division people() uses. Person offset 9 belongs to case file offset 2.
        const QString person = spread(persons);
        series(directs,
               QStringLiteral("INSERT INTO DirectPayment (Person_Code, FolderId, KhadamatTypeId, HesabId, Date, Year, "
                              "PaymentTypeID, Amount, DirectpaymentTitle, SyncState) "
                              "SELECT %1 + %2, %3 + %2 / 4, CASE WHEN s.n % 4 = 0 THEN 130 ELSE 1001 END, 1, %4, %5, "
                              "CASE WHEN s.n % 4 = 0 THEN 2 ELSE 1 END, (1 + %6 % 100) * 100000, "
                              "CASE WHEN s.n % 4 = 0 THEN 'پرداخت مستقیم غیرنقدی' ELSE 'پرداخت مستقیم نقدی' END, 0 "
                              "FROM s")
                   .arg(p0, person, num(m_folder0), dateOf(day), yearOf(day), hashOf(QStringLiteral("s.n"), 41)),
               "direct payments");
    }
}

// Voucher groups of 2,000 vouchers over the ten years; all but the last groups' vouchers spent.
void Filler::vouchers()
{
    const qint64 perGroup = 2000;
    // Rounds up, so 4,100 vouchers need 3 groups, the last one partly filled.
    const qint64 groups = std::max<qint64>(1, (m_v.vouchers + perGroup - 1) / perGroup);
    const QString day = dayOf(groups);
    series(groups,
           QStringLiteral("INSERT INTO BonGroup (BonGroupId, BonGroupName, Kala, StartDate, EndDate, Amount) "
                          "SELECT s.n + 1, 'بن ' || CAST(s.n + 1 AS TEXT), t.Word, %1, %1, 500000 FROM s")
                   .arg(dateOf(day)) +
               word(QStringLiteral("t"), 5, QStringLiteral("s.n")),
           "voucher groups");
    const QString vday = dayOf(m_v.vouchers);
    // Spent are nine in ten vouchers of all groups but the last two, and only these get a
    // TahvilDate. With one or two groups none is spent. Since groups are rounded up, a voucher's
    // print date is not earlier than its group's date.
    series(m_v.vouchers,
           QStringLiteral("INSERT INTO Bon (BonId, BonGroupId, Barcode, Spend, HesabId, FolderId, PrintNo, PrintDate, "
                          "TahvilDate) SELECT s.n + 1, 1 + s.n / %1, 100000000000 + s.n, "
                          "CASE WHEN s.n / %1 < %2 - 2 AND s.n % 10 <> 0 THEN 1 ELSE 0 END, 1, %3 + %4, 1, %5, "
                          "CASE WHEN s.n / %1 < %2 - 2 AND s.n % 10 <> 0 THEN %5 END FROM s")
               .arg(num(perGroup), num(groups), num(m_folder0), spread(m_v.caseFiles), dateOf(vday)),
           "vouchers");
}

// Messages to case files on five lines; one in fifty still waits.
void Filler::messages()
{
    // The mobile number is worked out from the case file's offset as in people(), so a message
    // carries the number stored with its case file. The one placeholder in the statement is the
    // State text, bound after the range limits.
    const QString day = dayOf(m_v.messages);
    const QString date = dateOf(day);
    series(
        m_v.messages,
        QStringLiteral("INSERT INTO SMSSend (SMSId, BranchId, FolderId, DateTime, Date, Time, Message, Mobile, RefId, "
                       "State, PartName, ObjectName, ObjectId, SMSLine, RequestSendUser, AllowSendUser, Send) "
                       "SELECT s.n + 1, 1, %1 + %2, %3 || ' ' || %4, %3, %4, t.Word, "
                       "'0912' || substr(CAST(10000000 + %2 * 4 % 10000000 AS TEXT), 2), "
                       "CASE WHEN s.n % 50 = 0 THEN NULL ELSE 7000000 + s.n END, "
                       "CASE WHEN s.n % 50 = 0 THEN NULL ELSE ? END, "
                       "CASE WHEN s.n % 7 = 0 THEN 'All' ELSE 'Folder' END, 'FolderForm', %1 + %2, 1 + s.n % 5, "
                       "u.UserName, u.UserName, CASE WHEN s.n % 50 = 0 THEN 0 ELSE 1 END FROM s "
                       "JOIN Users u ON u.UserId = CASE WHEN s.n % 10 = 0 THEN -1 ELSE s.n % 10 END")
                .arg(num(m_folder0), spread(m_v.caseFiles), date, timeOf()) +
            word(QStringLiteral("t"), 6, QStringLiteral("s.n")),
        "messages", {QStringLiteral("ارسال شده به مخابرات")});
}

// Form and action are both picked by s.n / 3, which keeps them matching and gives three rows in a
// row the same pair. Keys continue after the log rows already there.
void Filler::log()
{
    const QString day = dayOf(m_v.logRows);
    const qint64 key0 = maxPlusOne(QStringLiteral("LogId"), QStringLiteral("Log"));
    series(m_v.logRows,
           QStringLiteral("INSERT INTO Log (LogId, Year, Mounth, Day, Time, PCName, UserId, Karbar, FormName, "
                          "ActionName, TableName, TableIdName, TableIdValue, Work, Cmnt) "
                          "SELECT %1 + s.n, CAST(%2 AS TEXT), %3, %4, %5, 'PC' || CAST(1 + s.n % 8 AS TEXT), u.UserId, "
                          "COALESCE(u.Name, '') || '  ' || COALESCE(u.Family, ''), f.Word, 'aSave', 'Folder', "
                          "'FolderId', %6 + %7, w.Word, '' "
                          "FROM s JOIN Users u ON u.UserId = CASE WHEN s.n % 10 = 0 THEN -1 ELSE s.n % 10 END")
                   .arg(num(key0), yearOf(day), monthOf(day), dayOfMonth(day), timeOf(), num(m_folder0),
                        spread(m_v.caseFiles)) +
               word(QStringLiteral("f"), 7, QStringLiteral("s.n / 3")) +
               word(QStringLiteral("w"), 8, QStringLiteral("s.n / 3")),
           "audit-log rows");
}

void Filler::run()
{
    QElapsedTimer t;
    t.start();
    // Commits of this session no longer wait for the disk. A server crash could lose the last of
    // them, which matters little for data that can be made again.
    if (m_pg)
        m_db.exec(QStringLiteral("SET synchronous_commit = off"));
    // Must come first, as the other steps join the word table.
    words();
    dropIndexes({QStringLiteral("Folder"), QStringLiteral("Person"), QStringLiteral("Sale"),
                 QStringLiteral("SaleDetails"), QStringLiteral("Havaleh"), QStringLiteral("HavalehPay"),
                 QStringLiteral("Variz"), QStringLiteral("DirectPayment"), QStringLiteral("Bon"),
                 QStringLiteral("SMSSend"), QStringLiteral("Log")});
    // Sets the first keys the later steps use. goods() has to run before sales(), which buys every
    // good and writes its stock.
    people();
    goods();
    sales();
    payments();
    vouchers();
    messages();
    log();
    restoreIndexes();
    m_db.exec(QStringLiteral("DROP TABLE TenYearWord"));
    QElapsedTimer a;
    a.start();
    // Runs after the indexes are back so that the planner's statistics include them.
    m_db.exec(QStringLiteral("ANALYZE"));
    std::printf("  %-28s %10s    in %6.1f s\n", "statistics", "", a.elapsed() / 1000.0);
    if (m_pg)
        m_db.exec(QStringLiteral("SET synchronous_commit = on"));
    std::printf("  %-28s %10s    in %6.1f s\n", "all", "", t.elapsed() / 1000.0);
}

// The factor as a name's part: 0.05 is "0_05".
QString factorName(double factor)
{
    // Each factor gets a kept database of its own. Only six significant digits count, so factors
    // that differ beyond them share a name.
    QString n = QString::number(factor, 'g', 6);
    for (QChar &c : n)
        if (!c.isLetterOrNumber())
            c = u'_';
    return n;
}

// The table is looked for first because counting a missing one would fail. A single row is
// required, as a run stopped between creating the table and filling it leaves none.
bool marked(db::Database &d)
{
    return d.tableExists(QStringLiteral("TenYearMade")) &&
           d.scalar(QStringLiteral("SELECT COUNT(*) FROM TenYearMade")).toInt() == 1;
}

} // namespace

// A fixed last day in the calendar of 29-day months used by the rows, so results do not depend on
// the clock.
QString today()
{
    return QStringLiteral("%1/12/29").arg(kFirstYear + kYears - 1);
}

// The minimums keep tiny factors usable: 40 sale lines make ten sales, and 40 goods leave nine
// others for each place of a sale. Persons follow from the case files rather than the factor, to
// keep four to a file.
Volumes Volumes::scaled(double factor)
{
    const Volumes full;
    const auto times = [factor](qint64 n, qint64 least) { return std::max<qint64>(least, std::llround(n * factor)); };
    Volumes v;
    v.caseFiles = times(full.caseFiles, 10);
    v.persons = v.caseFiles * 4;
    v.payments = times(full.payments, 10);
    v.saleLines = times(full.saleLines, 40);
    v.vouchers = times(full.vouchers, 10);
    v.messages = times(full.messages, 10);
    v.logRows = times(full.logRows, 10);
    v.goods = times(full.goods, 40);
    return v;
}

// Expects a migrated database without goods, sales, vouchers or messages, since their keys start
// at 1 whatever is stored.
void fill(db::Database &db, const Volumes &v)
{
    Filler(db, v).run();
}

// Standard exceptions do not leave the constructor: their text goes to m_error and m_valid stays
// unset, so a caller has to check validity before using the database.
Office::Office(const QString &engine, double factor) : m_volumes(Volumes::scaled(factor))
{
    const QString keep = qEnvironmentVariable("VELNORA_TENYEAR_KEEP");
    try {
        if (isPostgres(engine) && !postgresAvailable())
            throw std::runtime_error("VELNORA_TEST_PG is not set");
        if (keep.isEmpty()) {
            m_fresh = std::make_unique<TestDatabase>(engine);
            if (!m_fresh->isValid())
                throw std::runtime_error(m_fresh->error().toStdString());
            m_params = m_fresh->params();
            QElapsedTimer t;
            t.start();
            fill(m_fresh->db(), m_volumes);
            m_seconds = t.elapsed() / 1000.0;
        } else {
            // Set before make(), so that the destructor closes the connection even when making the
            // database fails.
            m_kept = true;
            if (isPostgres(engine)) {
                m_params = postgresServer();
                m_params.databaseName = QStringLiteral("velnora_tenyear_") + factorName(factor);
            } else {
                QDir().mkpath(keep);
                m_params.engine = db::Engine::SQLite;
                m_params.databaseFile = QDir(keep).filePath(QStringLiteral("tenyear-%1.db").arg(factorName(factor)));
            }
            make();
        }
        m_valid = true;
    } catch (const std::exception &e) {
        m_error = QString::fromUtf8(e.what());
    }
}

// Leaves the connection open for db(). When a complete database is reused, m_seconds is not set,
// because nothing was filled.
void Office::make()
{
    db::Database &d = ConnectionForm().SQLConn;
    bool exists = false;
    if (m_params.engine == db::Engine::PostgreSQL) {
        // Whether the database exists is asked over the administrative connection, as one that is
        // missing cannot be opened to find out.
        db::Database &admin = PostgresAdmin::connection();
        exists =
            admin.scalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {m_params.databaseName})
                .toInt() == 1;
    } else {
        exists = QFileInfo::exists(m_params.databaseFile);
    }
    if (exists) {
        d.open(m_params);
        if (marked(d)) {
            db::Migrations::migrate(d); // what the program has gained since
            return;
        }
        // The connection has to be closed first: PostgreSQL does not drop a database that is in
        // use.
        d.close();
        std::printf("  the kept database is incomplete: made again\n");
        if (m_params.engine == db::Engine::PostgreSQL) {
            dropPostgres(m_params.databaseName);
        } else {
            QFile::remove(m_params.databaseFile);
            // The side files belong to the deleted database; a leftover write-ahead log must not
            // meet the new file of the same name.
            QFile::remove(m_params.databaseFile + QStringLiteral("-wal"));
            QFile::remove(m_params.databaseFile + QStringLiteral("-shm"));
        }
    }
    TestDatabase::copyTemplate(m_params);
    d.open(m_params);
    QElapsedTimer t;
    t.start();
    fill(d, m_volumes);
    // The mark is the last thing written, so a fill that broke off leaves none and the next run
    // starts over.
    d.exec(QStringLiteral("CREATE TABLE TenYearMade (Factor DOUBLE PRECISION)"));
    // Turns the number of case files back into the factor: 10,000 give 0.05.
    d.exec(QStringLiteral("INSERT INTO TenYearMade (Factor) VALUES (?)"), {double(m_volumes.caseFiles) / 200000});
    m_seconds = t.elapsed() / 1000.0;
}

// A fresh database is left to its own object, which is destroyed with this one.
Office::~Office()
{
    if (m_kept)
        ConnectionForm().SQLConn.close();
}

db::Database &Office::db()
{
    return m_fresh ? m_fresh->db() : ConnectionForm().SQLConn;
}

qint64 Office::sizeOnDisk()
{
    if (m_params.engine == db::Engine::PostgreSQL)
        return db().scalar(QStringLiteral("SELECT pg_database_size(current_database())")).toLongLong();
    // Moves the write-ahead log into the main file and empties it, so pages are not counted twice
    // or left out of the main file's size.
    db().exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    return QFileInfo(m_params.databaseFile).size() + QFileInfo(m_params.databaseFile + QStringLiteral("-wal")).size();
}

} // namespace TenYear
