// The case-file pickers: their searches on both engines, what each hands back as a user would
// drive it, the group paths and the case-file number dialog's lookup and recent-sale check.
#include "FileStoreFixture.h"
#include "FinderTestData.h"
#include "ListRows.h"
#include "calendar/widgets/CalendarToday.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/data/FolderListData.h"
#include "casefiles/data/PickerData.h"
#include "casefiles/pickers/GetFolderIdForm.h"
#include "casefiles/pickers/GroupSearchForm.h"
#include "casefiles/pickers/PickerSearchForm.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/lib/TLibCheck.h"
#include "foundation/ui/lib/TLibFiles.h"
#include "foundation/ui/tests/UiTestSupport.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/DBGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/testing/PersianOrderSample.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <limits>

using namespace foundation;
using namespace calendar;

namespace casefiles {
}
using namespace casefiles;

namespace {

using Keys = QList<qint64>;

// Keeps the list's order and its repeats, so one comparison covers both the order and the number
// of rows per case file: three persons of case file 1 give 1, 1, 1. The key is in small letters,
// as listRows names the columns; a misspelt key would turn into 0 rather than fail.
Keys folders(const QList<QVariantMap> &list)
{
    Keys out;
    for (const QVariantMap &r : list)
        out.append(r.value(QStringLiteral("folderid")).toLongLong());
    return out;
}

// The households of the finders, with a few more telephones and an address, and the large case
// file placed by its own province and city, without a district.
void addPickerHouseholds(db::Database &d)
{
    // Comes first because the statements below are updates: without their rows they would change
    // nothing and raise no error. Several expectations rest on these values, such as 0935111
    // finding only case file 2 in madadjooSearch.
    addFinderHouseholds(d);
    d.exec(QStringLiteral("UPDATE Folder SET FolderMobile = '09351112233' WHERE FolderId = 2"));
    d.exec(QStringLiteral("UPDATE Folder SET HomeTel = '03133334444' WHERE FolderId = 4"));
    d.exec(QStringLiteral("UPDATE Folder SET HomeAddress = ? WHERE FolderId = 10"),
           {QStringLiteral("خیابان آزادی، کوچه ۱۲")});
    // Sets province and city directly and leaves the district out; place() depends on this to see
    // the two names shown with a null area.
    d.exec(QStringLiteral("UPDATE Folder SET OstanId = 1, CityId = 1 WHERE FolderId = ?"), {BigFolderId});
}

// Sends one key event per character with the character as its text, since Persian letters have no
// key code to go by. Validators and change handlers therefore run after each letter, as with a
// user, which a single setText would not show. A typed text of four letters passes through four
// states of the field.
void typeInto(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Answers the next modal dialog of type T with `act`, once.
template <typename T> void whenShown(const std::function<void(T *)> &act)
{
    // Must be armed before the dialog is opened, because opening it blocks the caller. The timer
    // then fires inside the dialog's own event loop and polls every 5 ms until the active modal
    // widget is a T; other modal widgets are passed over.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, act] {
        if (auto *w = qobject_cast<T *>(QApplication::activeModalWidget())) {
            // Stopped before `act` runs, so an event loop started from within it cannot fire the
            // same answer twice. The timer is the sender of the signal being handled, hence
            // deleteLater and not a plain delete.
            timer->stop();
            timer->deleteLater();
            act(w);
        }
    });
    timer->start(5);
}

// Stands in for the picker of persons without a case file: hands back what it is told.
struct OtherPersonStub : QDialog, FormResult<OtherPersonSelectResult>
{
    // Static because the registry creates the stub by its form name, so a test has no instance to
    // set up. It must be filled before the dialog opens; an empty one stands for a cancelled
    // picker.
    static inline std::optional<OtherPersonSelectResult> answer;
    // Counts constructions, which lets getFolderId check that ordinary numbers leave the person
    // picker closed and the general one opens it once.
    static inline int opened = 0;
    OtherPersonStub(const OtherPersonSelectInput &, QWidget *parent) : QDialog(parent)
    {
        ++opened;
        // Deferred to the event loop: closing within the constructor would come before exec() and
        // so have no effect on it. With a zero timer the dialog opens, then ends itself in its
        // first round of events.
        QTimer::singleShot(0, this, [this] { answer ? accept() : reject(); });
    }
    std::optional<OtherPersonSelectResult> formResult() const override { return answer; }
};

// The number getFolderId both adds as a household and sets in organisation(); the two must agree
// for the lookup to take the branch that asks for a person.
constexpr qint64 GeneralFolderId = 99;

// How the engine would read the first page of a picker's list.
QString firstPagePlan(db::Database &d, const ListQuery &query)
{
    // The list query is wrapped as a subquery and ordered from outside, with a limit of 200. The
    // limit matters to the plan: an engine reading along an ordered index can stop after 200 rows,
    // while a sort has to take in every match first.
    const bool pg = d.engine() == db::Engine::PostgreSQL;
    QString sql = QStringLiteral("SELECT * FROM (%1) q ORDER BY q.SortKey LIMIT 200").arg(query.sql);
    // EXPLAIN takes no bound values on PostgreSQL: the test's own texts, quoted by the driver.
    for (auto it = query.params.cbegin(); it != query.params.cend(); ++it) {
        // The field is typed as text so that the driver adds the quotes and doubles those inside
        // the value. The word boundary in the pattern keeps a key from being replaced inside a
        // longer one, as :p1 would be in :p10.
        QSqlField field(QString(), QMetaType(QMetaType::QString));
        field.setValue(it.value());
        sql.replace(QRegularExpression(it.key() + QStringLiteral("\\b")), d.handle().driver()->formatValue(field));
    }
    QSqlQuery plan(d.handle());
    // SQLite's EXPLAIN alone lists the byte code, so the QUERY PLAN form is needed there. A failed
    // statement ends the program, as this helper has no way to fail a test row and an empty plan
    // could pass for one without a sort.
    if (!plan.exec((pg ? QStringLiteral("EXPLAIN ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql))
        qFatal("%s", qPrintable(plan.lastError().text()));
    // PostgreSQL gives the plan as one text column, SQLite as four with the description in the
    // last; hence column 0 or 3.
    QStringList lines;
    while (plan.next())
        lines << plan.value(pg ? 0 : 3).toString();
    return lines.join(QLatin1Char('\n'));
}

// Many persons named "حسین" along the whole order of families, a case file under that name whose
// persons' family sorts last, and more persons ahead of them that the name does not find.
void addManyNamesakes(db::Database &d)
{
    // Case file 20 ends up with 25 persons that the searched names do not find, 21 with 25 and 22
    // with 13. The matches of folderSelectManyMatches are counted from these numbers, so changing
    // a loop here moves the limits its rows are built around.
    addFinderHousehold(d, 20, 1, 0, 1, 1, {{"علی", "ابراهیمی", 0, ""}});
    addFinderHousehold(d, 21, 1, 0, 1, 1, {{"مهدی", "کریمی", 0, ""}});
    addFinderHousehold(d, 22, 1, 0, 1, 1, {{"حسین", "یزدانی", 0, ""}});
    const QStringList families = {QStringLiteral("آقایی"), QStringLiteral("بهرامی"), QStringLiteral("جعفری"),
                                  QStringLiteral("رحیمی"), QStringLiteral("صادقی"),  QStringLiteral("کریمی"),
                                  QStringLiteral("موسوی"), QStringLiteral("یوسفی")};
    Fixtures::PersonSpec s;
    // Each round adds one person to case file 20 and one to 21. The eight families repeat over 24
    // rounds, so each family gets three persons of the same name and family who differ only in
    // their number; that is what puts the tie order to the test.
    for (int i = 0; i < 24; ++i) {
        s.name = QStringLiteral("علی");
        s.family = QStringLiteral("ابراهیمی");
        Fixtures::addPerson(d, 20, s);
        s.name = QStringLiteral("حسین");
        s.family = families.at(i % families.size());
        Fixtures::addPerson(d, 21, s);
    }
    s.family = QStringLiteral("یزدانی");
    // Odd rounds add the searched name and even ones another, six of each. The six others carry
    // the name only through their case file, so they are found by it and not by their own name.
    for (int i = 0; i < 12; ++i) {
        s.name = i % 2 ? QStringLiteral("حسین") : QStringLiteral("زینب");
        Fixtures::addPerson(d, 22, s);
    }
}

} // namespace

// Each test builds its own TestDatabase, so rows do not see each other's data, and most run once
// per available engine through their _data slot. The column names there must match the QFETCH
// names, and the values must be streamed in the order of the columns. Tests that open a form log
// the test user in first.
class TstPickers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test; results() and titles() open the dialogs by name and need
    // the registrations made here.
    void initTestCase() { registerCaseFileScreens(); }

    void cleanup()
    {
        // QtTest calls cleanup after each data row, also when a check has failed and left the test
        // early, so global state is put back here and not at the end of the tests. The two hooks
        // have to go in any case: those set by getFolderId hold references to its local variables.
        TLib::setMessageHook({});
        TGetFolderIdForm::setInactiveNotifier({});
        FormRegistry::remove(QStringLiteral("OtherPersonSelectForm"));
        organisation().GeneralFolderId = 0;
        CalendarToday::resetSource();
        OtherPersonStub::answer.reset();
        OtherPersonStub::opened = 0;
    }

    // ---- searches ------------------------------------------------------------------------

    void folderSelect_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("persons"); // "Name Family" in the list's order
        // The engine is part of the row's tag, which keeps tags distinct when the same cases run
        // on two engines. Texts come as UTF-8 bytes and are decoded in the helper.
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *tag, int type, const char *text, const QStringList &persons) {
                QTest::addRow("%s %s", qPrintable(engine), tag) << engine << type << QString::fromUtf8(text) << persons;
            };
            // Family, then name: بزرگی, رضایی, کاظمی, محمدی (رضا, زهرا, علی), نیک_نام.
            row("case file's name lists every member", 1, "علی محمدی",
                {QStringLiteral("رضا محمدی"), QStringLiteral("زهرا محمدی"), QStringLiteral("علی محمدی")});
            // Contrast with the row before: this name belongs to one member and not to the case
            // file's name, so the other two members stay out.
            row("one member's name alone", 1, "زهرا", {QStringLiteral("زهرا محمدی")});
            row("name and family across the blank", 1, "زهرا محم", {QStringLiteral("زهرا محمدی")});
            // Matches the start of the family رضایی as well as the name رضا, and the family
            // decides the order: رضایی comes before محمدی, so the person matched by family is
            // first.
            row("person or case file, family order", 1, "رضا",
                {QStringLiteral("حسن رضایی"), QStringLiteral("رضا محمدی")});
            row("two letters", 1, "حس", {QStringLiteral("حسن رضایی")});
            // Only علی has this letter in his own name; the other two are listed because the case
            // file is named after him.
            row("one letter, in the case file's name too", 1, "ع",
                {QStringLiteral("رضا محمدی"), QStringLiteral("زهرا محمدی"), QStringLiteral("علی محمدی")});
            row("one letter in everyone", 1, "ی",
                {QStringLiteral("امیر بزرگی"), QStringLiteral("حسن رضایی"), QStringLiteral("مریم کاظمی"),
                 QStringLiteral("رضا محمدی"), QStringLiteral("زهرا محمدی"), QStringLiteral("علی محمدی"),
                 QStringLiteral("سارا نیک_نام")});
            row("inactive case file", 1, "مریم", {QStringLiteral("مریم کاظمی")});
            // The typed text ends in the Arabic yeh while the stored family has the Persian one.
            // The result is also narrower than for رضا alone: the person with that name has no yeh
            // after it and drops out.
            row("Arabic yeh finds Persian yeh", 1, "رضاي", {QStringLiteral("حسن رضایی")});
            // The quote must reach the engine as part of the text. It then matches nothing; joined
            // into the statement unquoted, it would be a syntax error.
            row("quote", 1, "علی'", {});
            // As wildcards, this and the underscore of the next row but one would list everyone.
            // As plain characters, the percent sign finds nobody and the underscore only the
            // family that contains one.
            row("typed %", 1, "%", {});
            row("typed _ is a letter", 1, "_", {QStringLiteral("سارا نیک_نام")});
            row("digits in a name: none", 1, "123", {});
            row("mobile", 2, "09120000010", {QStringLiteral("سارا نیک_نام")});
            row("mobile in Persian digits", 2, "۰۹۱۲۰۰۰۰۰۱۰", {QStringLiteral("سارا نیک_نام")});
            // Needs six zeros before the 1. The number 09120000001 has them; 09120000010 has only
            // five, so its owner is not in the list although the two numbers look alike.
            row("mobile part", 2, "0000001",
                {QStringLiteral("امیر بزرگی"), QStringLiteral("رضا محمدی"), QStringLiteral("زهرا محمدی"),
                 QStringLiteral("علی محمدی")});
        }
    }
    void folderSelect()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QStringList, persons);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        QStringList got;
        for (const QVariantMap &r : listRows(tdb.db(), PickerData::folderSelect(tdb.db(), type, text)))
            got << r.value(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                       r.value(QStringLiteral("family")).toString();
        QCOMPARE(got, persons);
    }

    // A text too short for the substring index reads its first page along the index of the
    // list's order, so it stops there instead of sorting every match; the few matches of a
    // longer text, found by the substring index, are sorted instead of looked for along it.
    void folderSelectOrderIndex_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("alongIndex");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s one letter", qPrintable(engine)) << engine << QStringLiteral("ح") << true;
            QTest::addRow("%s three letters", qPrintable(engine)) << engine << QStringLiteral("حسن") << false;
        }
    }
    void folderSelectOrderIndex()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(bool, alongIndex);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        const bool pg = tdb.db().engine() == db::Engine::PostgreSQL;
        if (pg) { // a handful of rows: the server would rather read them all
            // These settings only make the server count such steps as very costly; they do not
            // forbid them. A query that offers no ordered index path is therefore still planned
            // with a sort, which is what the three-letter row expects to find.
            tdb.db().exec(QStringLiteral("SET enable_seqscan = off"));
            tdb.db().exec(QStringLiteral("SET enable_sort = off"));
        }
        const QString shown = firstPagePlan(tdb.db(), PickerData::folderSelect(tdb.db(), 1, text));
        // Letter case is ignored because PostgreSQL folds unquoted names to small letters, while
        // SQLite reports the index name as it was created.
        QVERIFY2(shown.contains(QStringLiteral("IX_Person_NameOrder"), Qt::CaseInsensitive) == alongIndex,
                 qPrintable(shown));
        // SQLite reports a sort as a temporary B-tree "FOR ORDER BY", PostgreSQL as a line
        // starting "Sort Key". Checking this beside the index name matters: an index can be used
        // and its rows still be sorted afterwards, and exactly one of the two is wanted.
        const bool sorted =
            shown.contains(QStringLiteral("FOR ORDER BY")) || shown.contains(QStringLiteral("Sort Key"));
        QVERIFY2(sorted != alongIndex, qPrintable(shown));
    }

    // A text with many own matches reads its first page along the order index when a sample of
    // them puts that page early in the order; matches that all sort last, or few of them, are
    // sorted. Either way the list is the one the substring index gives.
    void folderSelectManyMatches_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("dense");
        QTest::addColumn<int>("walkPerMatch");
        QTest::addColumn<int>("walkUpTo");
        QTest::addColumn<bool>("alongIndex");
        for (const QString &engine : TestDatabase::availableEngines()) {
            // The expectation of reading along the index is kept for SQLite alone; on PostgreSQL
            // the column is false and the test does not look at the plan, only at the list.
            auto row = [&](const char *tag, const char *text, int dense, int perMatch, int walkUpTo, bool along) {
                QTest::addRow("%s %s", qPrintable(engine), tag)
                    << engine << QString::fromUtf8(text) << dense << perMatch << walkUpTo
                    << (along && engine == QLatin1String("SQLite"));
            };
            row("many along the order", "حسین", 5, 8, 1000, true);
            row("many with a blank", "حسین ی", 5, 8, 1000, true);
            // The text has 13 matches, while 47 of the persons added by addManyNamesakes come
            // before that family. An upper limit of 40 is thus too short to reach them. The next
            // two rows raise it to 1000: at one step per match 13 steps are still too few, at
            // eight there are 104.
            row("many sorting last", "یزدانی", 5, 8, 40, false);
            row("many sorting last, far for their number", "یزدانی", 5, 1, 1000, false);
            row("many sorting last, a long walk allowed", "یزدانی", 5, 8, 1000, true);
            // Same text and data as the first row; only the threshold differs. No count here comes
            // near 1000, so the matches pass for few and are sorted.
            row("few", "حسین", 1000, 8, 1000, false);
        }
    }
    void folderSelectManyMatches()
    {
        QFETCH(QString, engine);
        QFETCH(QString, text);
        QFETCH(int, dense);
        QFETCH(int, walkPerMatch);
        QFETCH(int, walkUpTo);
        QFETCH(bool, alongIndex);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        addManyNamesakes(tdb.db());
        // Small limits bring the choice between reading along the index and sorting within reach
        // of a few dozen persons. The other tests call folderSelect without limits.
        PickerData::WalkLimits limits;
        limits.dense = dense;
        limits.countUpTo = 100;
        limits.sample = 50;
        limits.page = 2;
        limits.walkPerMatch = walkPerMatch;
        limits.walkUpTo = walkUpTo;
        const ListQuery query = PickerData::folderSelect(tdb.db(), 1, text, limits);
        if (tdb.db().engine() == db::Engine::SQLite) {
            const QString shown = firstPagePlan(tdb.db(), query);
            QVERIFY2(shown.contains(QStringLiteral("IX_Person_NameOrder")) == alongIndex, qPrintable(shown));
            QVERIFY2(shown.contains(QStringLiteral("FOR ORDER BY")) != alongIndex, qPrintable(shown));
        }
        // A threshold no count reaches gives the list without the walk along the order index, the
        // yardstick for the list under test.
        PickerData::WalkLimits never;
        never.dense = std::numeric_limits<int>::max();
        // The person's number is part of each line, so two namesakes of the same family that
        // change places make the lists differ. By name and family alone the swap would go unseen.
        auto persons = [&](const ListQuery &q) {
            QStringList out;
            for (const QVariantMap &r : listRows(tdb.db(), q))
                out << r.value(QStringLiteral("person_code")).toString() + QLatin1Char(' ') +
                           r.value(QStringLiteral("name")).toString() + QLatin1Char(' ') +
                           r.value(QStringLiteral("family")).toString();
            return out;
        };
        const QStringList got = persons(query);
        // Guards the comparison below, which two empty lists would pass. The smallest case has 13
        // rows, the persons of case file 22.
        QVERIFY(got.size() >= 12);
        QCOMPARE(got, persons(PickerData::folderSelect(tdb.db(), 1, text, never)));
    }

    // The picker's first page lists persons by family in Persian alphabetical order, ties by number.
    void folderSelectPersianOrder_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderSelectPersianOrder()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        Fixtures::Household h;
        h.folderId = 1;
        Fixtures::addHousehold(tdb.db(), h);
        // The sample's key becomes the person's number and its text the family, so the numbers
        // read back from the list can be compared directly with the expected order of keys.
        for (const PersianOrderRow &r : persianOrderSample()) {
            Fixtures::PersonSpec s;
            s.personCode = r.key;
            s.family = r.text.toString();
            Fixtures::addPerson(tdb.db(), 1, s);
        }
        SqlListModel model(tdb.db().connectionName());
        model.setPageSize(200);
        // An empty text lists every person instead of none. It is the form TFolderSelectForm that
        // holds back the search on an empty field, not the query.
        const ListQuery query = PickerData::folderSelect(tdb.db(), 1, QString());
        QVERIFY(model.setQuery(query.sql, query.params, query.keyField));
        QList<qlonglong> got;
        for (int row = 0; row < model.rowCount(); ++row)
            got << model.value(row, model.fieldIndex(QStringLiteral("Person_Code"))).toLongLong();
        QCOMPARE(got, persianOrderKeys());
    }

    // The texts of the columns, and every state listed: a deleted case file, one who left the cover.
    void folderSelectTexts_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderSelectTexts()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        // A lone blank lists everyone too, one row per person. The rows are picked by position
        // further down, so this check of the order has to stay before them: 1 is the person of
        // case file 4, 3 to 5 are the members of case file 1.
        const QList<QVariantMap> all = listRows(tdb.db(), PickerData::folderSelect(tdb.db(), 1, QStringLiteral(" ")));
        QCOMPARE(folders(all), (Keys{BigFolderId, 4, 2, 1, 1, 1, 10}));
        const QVariantMap hasan = all.at(1);
        QCOMPARE(hasan.value(QStringLiteral("hazftext")).toString(), QStringLiteral("بلی"));
        QCOMPARE(hasan.value(QStringLiteral("folderstatetext")).toString(), QStringLiteral("غیرفعال"));
        QCOMPARE(hasan.value(QStringLiteral("area")).toString(), QStringLiteral("شهر ری"));
        QCOMPARE(hasan.value(QStringLiteral("city")).toString(), QStringLiteral("ری"));
        QCOMPARE(hasan.value(QStringLiteral("province")).toString(), QStringLiteral("تهران"));
        const QVariantMap reza = all.at(3);
        QCOMPARE(reza.value(QStringLiteral("personstatetext")).toString(), QStringLiteral("غیرفعال"));
        QCOMPARE(reza.value(QStringLiteral("motavaffa")).toString(), QStringLiteral("علی محمدی"));
        QCOMPARE(reza.value(QStringLiteral("sarparasttext")).toString(), QStringLiteral("خیر"));
        // Main person of case file 1, last of the three by name; the row of رضا above shows the
        // opposite text in the same column.
        const QVariantMap ali = all.at(5);
        QCOMPARE(ali.value(QStringLiteral("sarparasttext")).toString(), QStringLiteral("بلی"));
        QCOMPARE(ali.value(QStringLiteral("sextext")).toString(), QStringLiteral("مذکر"));
        QCOMPARE(ali.value(QStringLiteral("marriedtext")).toString(), QStringLiteral("مجرد"));
        QCOMPARE(ali.value(QStringLiteral("sayyedtext")).toString(), QStringLiteral("غیرسید"));
        QCOMPARE(ali.value(QStringLiteral("foldertype")).toString(), QStringLiteral("عادی"));
        QCOMPARE(ali.value(QStringLiteral("folderstatetext")).toString(), QStringLiteral("فعال"));
        QCOMPARE(all.first().size(), 24); // the 21 shown, the key and the two order twins
    }

    // This search gives one row per case file where folderSelect gives one per person: the family
    // محمدی yields a single 1 here and three rows there. Type 1 searches names, 2 telephones and 3
    // addresses.
    void madadjooSearch_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Keys>("expected");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *tag, int type, const char *text, const Keys &expected) {
                QTest::addRow("%s %s", qPrintable(engine), tag)
                    << engine << type << QString::fromUtf8(text) << expected;
            };
            row("family", 1, "محمدی", {1});
            row("name and family", 1, "سارا نیک", {10});
            row("inside, every state", 1, "ی", {BigFolderId, 4, 2, 1, 10});
            row("mobile", 2, "0935111", {2});
            row("home telephone", 2, "03133334444", {4});
            // Looks through all the telephones, not just the mobile. Case file 4 is not among the
            // results: its home telephone was set to a number beginning with 031.
            row("telephones of all, family order", 2, "021", {BigFolderId, 2, 1, 10});
            row("address", 3, "آزادی", {10});
            // The address is stored with Persian digits and typed with Latin ones, so both sides
            // have to be brought to the same digits before they are compared.
            row("address with Persian digits typed as Latin", 3, "کوچه 12", {10});
            row("quote", 3, "آزادی'", {});
            row("typed %", 1, "%", {});
            row("typed _", 1, "_", {10});
        }
    }
    void madadjooSearch()
    {
        QFETCH(QString, engine);
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(Keys, expected);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        // Only the engine is passed, as the text of the query depends on nothing else;
        // folderSelect takes the database because it samples the matches before it chooses its
        // query.
        QCOMPARE(folders(listRows(tdb.db(), PickerData::madadjooSearch(tdb.db().engine(), type, text))), expected);
    }

    // A case file with a province and a city but no district is found by them and shows them,
    // in the pickers and in both searches.
    void place_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void place()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        addPickerHouseholds(tdb.db());
        const QList<QVariantMap> picked =
            listRows(tdb.db(), PickerData::folderSelect(tdb.db(), 1, QStringLiteral("بزرگی")));
        QCOMPARE(picked.size(), 1);
        QCOMPARE(picked[0].value(QStringLiteral("province")).toString(), QStringLiteral("تهران"));
        QCOMPARE(picked[0].value(QStringLiteral("city")).toString(), QStringLiteral("تهران"));
        QVERIFY(picked[0].value(QStringLiteral("area")).isNull());

        // Province and city by their ids as text; the third part stays empty, so no district is
        // asked for. Demanding one would lose the case file this test is about.
        const PlaceFilter tehran{QStringLiteral("1"), QStringLiteral("1"), {}};
        PersonSearchFilter person;
        person.place = tehran;
        const ListQuery persons = FolderListData::personSearch(person);
        // The search is wrapped in a new ListQuery to name the key column, the person's number, as
        // one case file appears here once for each member.
        QList<QVariantMap> found = listRows(tdb.db(), {persons.sql, persons.params, QStringLiteral("Person_Code")});
        // The order differs from the pickers', which put this large case file first by family. The
        // checks on found.last() rely on it coming last, so the order is compared before them.
        QCOMPARE(folders(found), (Keys{1, 1, 1, 10, BigFolderId}));
        QCOMPARE(found.last().value(QStringLiteral("province")).toString(), QStringLiteral("تهران"));
        QCOMPARE(found.last().value(QStringLiteral("city")).toString(), QStringLiteral("تهران"));

        FolderSearchFilter folder;
        folder.place = tehran;
        found = listRows(tdb.db(), FolderListData::folderSearch(folder));
        QCOMPARE(folders(found), (Keys{1, 10, BigFolderId}));
        QCOMPARE(found.last().value(QStringLiteral("province")).toString(), QStringLiteral("تهران"));
    }

    void groupPaths_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void groupPaths()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        // Groups 1 to 3 form a chain from a root with parent 0, while 4 and 5 are each other's
        // parent. For group 4 the path takes in 5, then meets 4 again and ends as ب->الف; group 5
        // gives the same pair the other way round.
        tdb.db().exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES "
                                     "(1, 'ایتام', 0, 1), (2, 'دبستانی', 1, 1), (3, 'پایه اول', 2, 1), "
                                     "(4, 'الف', 5, 1), (5, 'ب', 4, 1)"));
        QStringList paths;
        for (const PickerData::GroupPath &g : PickerData::groupPaths(tdb.db()))
            paths << g.path;
        // A chain that loops stops at the group it met already.
        QCOMPARE(paths, (QStringList{QStringLiteral("ایتام"), QStringLiteral("ایتام->دبستانی"),
                                     QStringLiteral("ایتام->دبستانی->پایه اول"), QStringLiteral("ب->الف"),
                                     QStringLiteral("الف->ب")}));
    }

    // ---- the search pickers as a user drives them ------------------------------------------

    // A Latin letter turns the frame red and keeps the rows; the next valid text (digits too)
    // searches at once; Enter hands back the row's case file, above 32 bits too.
    void folderSelectTyping_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderSelectTyping()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addPickerHouseholds(tdb.db());
        TFolderSelectForm form;
        form.show();
        // The window must be on screen before keys are sent, since the test later checks which
        // widget has the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QLineEdit *edit = form.searchEdit();
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Red);
        QCOMPARE(form.grid()->rowCount(), 0);
        typeInto(edit, QStringLiteral("محمد"));
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Green);
        // The three members of case file 1. The rows are checked right after the last key with no
        // waiting, so the search has to run within the key event.
        QCOMPARE(form.grid()->rowCount(), 3);
        // The text with the wrong letter stays in the field; only the search is held back. That is
        // why the next step selects everything and types over it.
        QTest::keyClick(edit, Qt::Key_A);
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Red);
        QCOMPARE(form.grid()->rowCount(), 3);
        // The first valid text after the red frame searches at once.
        edit->selectAll();
        typeInto(edit, QStringLiteral("ب"));
        QCOMPARE(edit->text(), QStringLiteral("ب"));
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Green);
        QCOMPARE(form.grid()->rowCount(), 1); // بزرگی
        // Digits pass: the mobile search.
        edit->clear();
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Red);
        // Combo indexes start at 0 and the type numbers of PickerData at 1, so index 1 is the
        // mobile search. It is changed while the field is empty; the letters of a name would find
        // nothing there.
        form.searchTypeCombo()->setCurrentIndex(1);
        typeInto(edit, QStringLiteral("09120000001"));
        QCOMPARE(TLib::frameOf(edit), TLib::FieldFrame::Green);
        // Three members of case file 1 share this mobile number with the large case file. Its
        // family بزرگی sorts first, and the grid makes the first row current by itself.
        QCOMPARE(form.grid()->rowCount(), 4);
        QCOMPARE(form.grid()->currentValue(QStringLiteral("FolderId")).toLongLong(), BigFolderId);
        // Down goes to the grid; Enter chooses.
        QTest::keyClick(edit, Qt::Key_Down);
        QVERIFY(form.grid()->view()->hasFocus());
        QTest::keyClick(form.grid()->view(), Qt::Key_Return);
        QVERIFY(!form.isVisible());
        // The number does not fit into 32 bits, so a narrower type anywhere between the grid and
        // the result would show up here as a different value.
        QCOMPARE(form.formResult()->FolderSelectFolderId, BigFolderId);
    }

    // Sorting by a title keeps the search; the family-then-name order comes back with no title.
    void folderSelectSorting()
    {
        TestDatabase tdb;
        loginTestUser();
        addPickerHouseholds(tdb.db());
        TFolderSelectForm form;
        typeInto(form.searchEdit(), QStringLiteral("محمدی"));
        // By name within the family the order is رضا, زهرا, علی. Sorting by number puts علی first,
        // so the first row alone tells the two orders apart.
        QCOMPARE(form.grid()->value(0, QStringLiteral("Name")).toString(), QStringLiteral("رضا"));
        form.grid()->sortByColumn(form.grid()->columnOf(QStringLiteral("Person_Code")));
        QCOMPARE(form.grid()->value(0, QStringLiteral("Name")).toString(), QStringLiteral("علی"));
        form.grid()->sortByColumn(form.grid()->columnOf(QStringLiteral("Person_Code")));
        QCOMPARE(form.grid()->value(0, QStringLiteral("Name")).toString(), QStringLiteral("رضا"));
        // All three rows are still there after two changes of order, so the typed text was kept
        // and not replaced by the list of everybody.
        QCOMPARE(form.grid()->rowCount(), 3);
    }

    // An empty text searches nothing: the rows stay.
    void madadjooKeepsRows()
    {
        TestDatabase tdb;
        loginTestUser();
        addPickerHouseholds(tdb.db());
        TMadadjooSearchForm form;
        QCOMPARE(form.grid()->rowCount(), 0);
        // One row for the whole case file, unlike the persons' picker. Clearing the text and then
        // changing the type must both leave it in place, as neither offers anything to search for.
        typeInto(form.searchEdit(), QStringLiteral("محمدی"));
        QCOMPARE(form.grid()->rowCount(), 1);
        form.searchEdit()->clear();
        QCOMPARE(form.grid()->rowCount(), 1);
        form.searchTypeCombo()->setCurrentIndex(2);
        QCOMPARE(form.grid()->rowCount(), 1);
        typeInto(form.searchEdit(), QStringLiteral("آزادی"));
        QCOMPARE(form.grid()->currentValue(QStringLiteral("FolderId")).toLongLong(), 10);
    }

    // Each dialog, opened by its form name, hands back only what "انتخاب" or OK chose; Return
    // and "انتخاب" on an empty grid hand back nothing.
    void results_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("how"); // select, return, empty
        QTest::addColumn<qint64>("expected");
        for (const QString &engine : TestDatabase::availableEngines())
            for (const char *form : {"FolderSelectForm", "MadadjooSearchForm", "GroupSearchForm", "GetFolderIdForm"})
                for (const char *how : {"select", "return", "empty"}) {
                    const bool group = QLatin1String(form) == QLatin1String("GroupSearchForm");
                    // Zero stands for nothing handed back: value_or turns a missing result into a
                    // default one whose number is 0. Only "select" expects a real number, 3 for
                    // the group and the large case file for the others.
                    const qint64 expected = QLatin1String(how) != QLatin1String("select") ? 0 : group ? 3 : BigFolderId;
                    QTest::addRow("%s %s %s", qPrintable(engine), form, how)
                        << engine << QString::fromLatin1(form) << QString::fromLatin1(how) << expected;
                }
    }
    void results()
    {
        QFETCH(QString, engine);
        QFETCH(QString, form);
        QFETCH(QString, how);
        QFETCH(qint64, expected);
        TestDatabase tdb(engine);
        loginTestUser();
        addPickerHouseholds(tdb.db());
        // The group picker gets no typed text here, so its grid can only be empty if the table is.
        // The row for "empty" therefore leaves the group out, while the other dialogs are given a
        // text or number that finds nothing.
        if (how != QLatin1String("empty"))
            tdb.db().exec(QStringLiteral("INSERT INTO Groups (GroupId, GroupName, ParentId, SortId) VALUES "
                                         "(3, 'ایتام', 0, 1)"));
        const QString typed = how == QLatin1String("empty") ? QStringLiteral("ناموجود") : QStringLiteral("بزرگی");
        bool stayed = false;
        // Set up ahead of ShowDialog, which does not return until the dialog closes. The
        // references captured here stay valid for that reason: this function is still waiting in
        // the call while they are used.
        whenShown<QDialog>([&](QDialog *d) {
            if (auto *p = qobject_cast<TPickerSearchForm *>(d)) {
                typeInto(p->searchEdit(), typed);
                if (how != QLatin1String("return")) {
                    p->aSelectExecute();
                    // True only when choosing did nothing and the dialog stayed open, as on an
                    // empty grid. With a row to choose, the same call closes the dialog.
                    stayed = p->isVisible();
                }
            } else if (auto *g = qobject_cast<TGroupSearchForm *>(d)) {
                if (how != QLatin1String("return")) {
                    g->aSelectExecute();
                    stayed = g->isVisible();
                }
            } else if (auto *n = qobject_cast<TGetFolderIdForm *>(d)) {
                // The first Return looks the number up. In the "return" case the dialog is then
                // left without OK, which shows that a successful lookup by itself hands nothing
                // back.
                typeInto(n->numberEdit(),
                         how == QLatin1String("empty") ? QStringLiteral("77") : QString::number(BigFolderId));
                QTest::keyClick(n->numberEdit(), Qt::Key_Return);
                if (how != QLatin1String("return")) {
                    n->aOkExecute();
                    stayed = n->isVisible();
                }
            }
            // Dialogs still open after the step above have to be closed here, or ShowDialog would
            // wait without end. Escape is the way out that gives no result.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        qint64 got = -1;
        if (form == QLatin1String("FolderSelectForm"))
            got = TLib::ShowDialog(form, FolderSelectInput{}).value_or(FolderSelectResult{}).FolderSelectFolderId;
        else if (form == QLatin1String("MadadjooSearchForm"))
            got = TLib::ShowDialog(form, MadadjooSearchInput{}).value_or(MadadjooSearchResult{}).MadadjooSearchFolderId;
        else if (form == QLatin1String("GroupSearchForm"))
            got = TLib::ShowDialog(form, GroupSearchInput{}).value_or(GroupSearchResult{}).GroupSearchGroupId;
        else
            got = TLib::ShowDialog(form, GetFolderIdInput{}, false).value_or(GetFolderIdResult{}).GetFolderIdFolderId;
        QCOMPARE(got, expected);
        QCOMPARE(stayed, how == QLatin1String("empty"));
    }

    // Opened as dialogs they have no caption; the title line names each picker.
    void titles_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("title");
        QTest::newRow("folder select") << QStringLiteral("FolderSelectForm") << QStringLiteral("جستجوی پرونده");
        QTest::newRow("madadjoo") << QStringLiteral("MadadjooSearchForm") << QStringLiteral("جستجوی مددجو");
        QTest::newRow("group") << QStringLiteral("GroupSearchForm") << QStringLiteral("جستجوی گروه ها");
    }
    void titles()
    {
        QFETCH(QString, form);
        QFETCH(QString, title);
        // One engine is enough, as captions and title lines do not come from the database.
        TestDatabase tdb(TestDatabase::availableEngines().first());
        loginTestUser();
        // Starts with a text no dialog has: the expected caption is empty, so an empty start would
        // pass even if the dialog had not been seen.
        QString caption = QStringLiteral("unset");
        QStringList labels;
        whenShown<QDialog>([&](QDialog *d) {
            caption = d->windowTitle();
            labels = uitest::visibleLabelTexts(d);
            QTest::keyClick(d, Qt::Key_Escape);
        });
        if (form == QLatin1String("FolderSelectForm"))
            TLib::ShowDialog(form, FolderSelectInput{});
        else if (form == QLatin1String("MadadjooSearchForm"))
            TLib::ShowDialog(form, MadadjooSearchInput{});
        else
            TLib::ShowDialog(form, GroupSearchInput{});
        QCOMPARE(caption, QString());
        QVERIFY2(labels.contains(title), qPrintable(labels.join(QLatin1Char('|'))));
    }

    // ---- the case-file number dialog -------------------------------------------------------

    void getFolderId_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("person");   // what the person picker answers; "-" cancels
        QTest::addColumn<QString>("saleDate"); // a sale of the looked-up case file or person
        QTest::addColumn<bool>("okEnabled");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("beeps");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<qint64>("folderId"); // handed back by OK (-1: the dialog closed)
        QTest::addColumn<QString>("code");
        // Today is 1403/05/10 = 2024-07-31; a Gregorian month back is 2024-06-30 = 1403/04/10.
        const QString warned = QStringLiteral("پرونده انتخاب شده در تاریخ 1403/04/11 فاکتور داشته است دقت نمایید");
        for (const QString &engine : TestDatabase::availableEngines()) {
            auto row = [&](const char *tag, const QString &typed, const char *person, const char *sale, bool ok,
                           const QString &name, const QString &state, int beeps, const QString &warning,
                           qint64 folderId, const QString &code) {
                QTest::addRow("%s %s", qPrintable(engine), tag)
                    << engine << typed << QString::fromUtf8(person) << QString::fromLatin1(sale) << ok << name << state
                    << beeps << warning << folderId << code;
            };
            // The message takes the place of the name and OK stays disabled. The 0 is not
            // compared, because the test ends once the dialog has refused the second Return.
            row("not found", QStringLiteral("77"), "", "", false, QStringLiteral("پرونده مورد نظر یافت نشد."), {}, 0,
                {}, 0, {});
            // An inactive case file is announced by the notifier and a comment but can still be
            // chosen, so OK is enabled and its number is handed back.
            row("inactive", QStringLiteral("2"), "", "", true, QStringLiteral("مریم کاظمی"),
                QStringLiteral(" غيرفعال "), 1, {}, 2, {});
            row("ordinary, no sale", QStringLiteral("1"), "", "", true, QStringLiteral("علی محمدی"),
                QStringLiteral(" فعال "), 0, {}, 1, {});
            // The limit itself does not count: a sale on 1403/04/10 gives no warning, and the one
            // on 1403/04/11 in the next row does. Together they fix the comparison as strictly
            // later than a month back.
            row("sale exactly a month back", QStringLiteral("1"), "", "1403/04/10", true, QStringLiteral("علی محمدی"),
                QStringLiteral(" فعال "), 0, {}, 1, {});
            row("sale a day later", QStringLiteral("1"), "", "1403/04/11", true, QStringLiteral("علی محمدی"),
                QStringLiteral(" فعال "), 0, warned, 1, {});
            row("above 32 bits", QString::number(BigFolderId), "", "", true, QStringLiteral("امیر بزرگی"),
                QStringLiteral(" فعال "), 0, {}, BigFolderId, {});
            // Typing the general number opens the person picker. The name shown is the picked
            // person's and not that of the household, the number field takes on the national code,
            // and the result carries both the general number and the code.
            row("general case file, a person", QString::number(GeneralFolderId), "0012345678", "1403/04/11", true,
                QStringLiteral("کریم بی پرونده"), QStringLiteral(" فعال "), 0, warned, GeneralFolderId,
                QStringLiteral("0012345678"));
            row("general case file, cancelled", QString::number(GeneralFolderId), "-", "", false, {}, {}, 0, {}, -1,
                {});
        }
    }
    void getFolderId()
    {
        QFETCH(QString, engine);
        QFETCH(QString, typed);
        QFETCH(QString, person);
        QFETCH(QString, saleDate);
        QFETCH(bool, okEnabled);
        QFETCH(QString, name);
        QFETCH(QString, state);
        QFETCH(int, beeps);
        QFETCH(QString, warning);
        QFETCH(qint64, folderId);
        QFETCH(QString, code);
        TestDatabase tdb(engine);
        loginTestUser();
        // A fixed day keeps the sales on either side of the month limit; with the real date every
        // row would drift out of it.
        CalendarToday::setSource([] { return QDate(2024, 7, 31); }); // the login's day, as the program hooks it
        addPickerHouseholds(tdb.db());
        addFinderHousehold(tdb.db(), GeneralFolderId, 1, 0, 1, QVariant(), {{"عمومی", "صندوق", 0, ""}});
        organisation().GeneralFolderId = GeneralFolderId;
        // Takes the place of the real picker under the name the dialog opens it by; cleanup
        // removes it again.
        FormRegistry::addForm<OtherPersonStub, OtherPersonSelectInput>(QStringLiteral("OtherPersonSelectForm"));
        if (person == QLatin1String("-"))
            OtherPersonStub::answer.reset();
        else if (!person.isEmpty())
            OtherPersonStub::answer = OtherPersonSelectResult{person, QStringLiteral("کریم بی پرونده")};
        // A sale of another case file or person on the same day never counts.
        tdb.db().exec(QStringLiteral("INSERT INTO Sale (SaleNo, SaleDate, FolderId, NationalCode) VALUES "
                                     "(1, '1403/05/01', 10, ''), (2, '1403/05/01', ?, '0099999999')"),
                      {GeneralFolderId});
        // An ordinary case file is matched by its own number with an empty code, the general one
        // by the person's national code. The two sales above are recent, so a match by the wrong
        // column would bring a warning where none is expected or one with the date 1403/05/01.
        if (!saleDate.isEmpty())
            tdb.db().exec(
                QStringLiteral("INSERT INTO Sale (SaleNo, SaleDate, FolderId, NationalCode) VALUES (3, ?, ?, ?)"),
                {saleDate, person.isEmpty() ? typed.toLongLong() : GeneralFolderId, person});
        int beeped = 0;
        TGetFolderIdForm::setInactiveNotifier([&] { ++beeped; });
        QStringList messages;
        // Collects the messages so that their text and number can be compared. Each row expects
        // either none or exactly one.
        TLib::setMessageHook([&](const QString &msg, IMsgType, IMsgButton) {
            messages << msg;
            return false;
        });

        TGetFolderIdForm form;
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(!form.okAction()->isEnabled());
        typeInto(form.numberEdit(), typed + QStringLiteral("x"));
        QCOMPARE(form.numberEdit()->text(), typed); // digits only
        // Return has two meanings in this field: while OK is disabled it looks the number up,
        // afterwards it is OK. The test presses it twice for this reason.
        QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        // Checked before everything else, as the closed dialog has no name, state or result to
        // compare.
        if (folderId == -1) { // the general case file without a person closes the dialog
            QVERIFY(!form.isVisible());
            QVERIFY(!form.formResult());
            QCOMPARE(OtherPersonStub::opened, 1);
            return;
        }
        QCOMPARE(form.okAction()->isEnabled(), okEnabled);
        // The fields are reached by their object names, so renaming them in the form has to be
        // followed here.
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edtName"))->text(), name);
        QCOMPARE(form.findChild<QLineEdit *>(QStringLiteral("edtState"))->text(), state);
        QCOMPARE(beeped, beeps);
        if (beeps)
            QCOMPARE(form.findChild<QPlainTextEdit *>(QStringLiteral("memComment"))->toPlainText(),
                     QStringLiteral(" خانواده غير فعال است !!!"));
        // One list covers both cases: a missing warning and a repeated one fail alike.
        QCOMPARE(messages, warning.isEmpty() ? QStringList() : QStringList{warning});
        if (!code.isEmpty())
            QCOMPARE(form.numberEdit()->text(), code);
        QCOMPARE(OtherPersonStub::opened, person.isEmpty() ? 0 : 1);
        // Enter again is OK; nothing is handed back before it.
        QVERIFY(!form.formResult());
        QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        // After an unsuccessful lookup the second Return is another lookup and not OK: the dialog
        // stays open without a result.
        if (!okEnabled) {
            QVERIFY(form.isVisible());
            QVERIFY(!form.formResult());
            return;
        }
        QVERIFY(!form.isVisible());
        QCOMPARE(form.formResult()->GetFolderIdFolderId, folderId);
        QCOMPARE(form.formResult()->GetFolderIdNationalCode, code);
    }

    // A number changed after a lookup disables OK until the next lookup; Return after a lookup
    // hands back nothing; a later ordinary case file carries no national code.
    void getFolderIdChanges_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void getFolderIdChanges()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        loginTestUser();
        addPickerHouseholds(tdb.db());
        {
            // Scoped so that this dialog is gone before the second one below is opened and takes
            // the keys.
            TGetFolderIdForm form;
            form.show();
            typeInto(form.numberEdit(), QStringLiteral("1"));
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
            QVERIFY(form.okAction()->isEnabled());
            // The field now reads 10, itself a valid case file, yet the last lookup was for 1. OK
            // must be off, or a number would be handed back whose name the user has not seen.
            typeInto(form.numberEdit(), QStringLiteral("0"));
            QVERIFY(!form.okAction()->isEnabled());
            // Called directly, past the disabled action: the method has to refuse by itself as
            // well.
            form.aOkExecute();
            QVERIFY(!form.formResult());
            QTest::keyClick(form.numberEdit(), Qt::Key_Return); // looks 10 up
            QVERIFY(form.okAction()->isEnabled());
            // Two keys empty the field again. The portrait belongs to the last lookup and must go
            // with it, which the check on the label confirms.
            QTest::keyClick(form.numberEdit(), Qt::Key_Backspace);
            QTest::keyClick(form.numberEdit(), Qt::Key_Backspace);
            QVERIFY(!form.okAction()->isEnabled());
            QCOMPARE(form.findChild<QLabel *>(QStringLiteral("imgPortrait"))->pixmap().isNull(), true);
            typeInto(form.numberEdit(), QStringLiteral("10"));
            QTest::keyClick(form.numberEdit(), Qt::Key_Return);
            QTest::keyClick(&form, Qt::Key_Escape);
            QVERIFY(!form.isVisible());
            QVERIFY(!form.formResult());
        }
        // A fresh dialog for the plain way through, typing, lookup and OK: an ordinary case file
        // hands back its number with an empty national code.
        TGetFolderIdForm form;
        form.show();
        typeInto(form.numberEdit(), QStringLiteral("10"));
        QTest::keyClick(form.numberEdit(), Qt::Key_Return);
        form.aOkExecute();
        QCOMPARE(form.formResult()->GetFolderIdFolderId, qint64(10));
        QCOMPARE(form.formResult()->GetFolderIdNationalCode, QString());
    }

    // The main person's portrait, or the placeholder when none is stored.
    void getFolderIdPortrait_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void getFolderIdPortrait()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        // Created before the portrait is saved, as SavePic needs a place to store the file.
        FileStoreFixture store;
        loginTestUser();
        addPickerHouseholds(tdb.db());
        // The picture is stored under the number of a person, not of a case file, so the main
        // person of case file 1 is looked up first.
        const qint64 main =
            tdb.db().scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = 1")).toLongLong();
        QImage portrait(60, 80, QImage::Format_RGB32);
        portrait.fill(Qt::darkCyan);
        QVERIFY(TLib::SavePic(portrait, QStringLiteral("PersonPic"), QStringLiteral("Pic"),
                              {{QStringLiteral("Person_Code"), main}, {QStringLiteral("PicTypeId"), 8}}, false));
        TGetFolderIdForm form;
        auto *picture = form.findChild<QLabel *>(QStringLiteral("imgPortrait"));
        // One dialog serves both numbers, and the one with a portrait comes first. The second
        // lookup therefore also shows that an earlier picture is replaced by the placeholder and
        // does not linger.
        for (const auto &[number, shown] : {std::pair{"1", "stored"}, std::pair{"10", "NOImage"}}) {
            form.numberEdit()->setText(QString::fromLatin1(number));
            form.lookup();
            // The label's property names the kind of picture shown, which spares comparing pixels
            // after scaling.
            QCOMPARE(picture->property("velnoraPicture").toString(), QString::fromLatin1(shown));
        }
    }
};

int main(int argc, char **argv)
{
    // Widgets need the application object before any of them is created, and it has to outlive the
    // tests, so main is written out here.
    QApplication app(argc, argv);
    // The whole run uses the right-to-left layout of the Persian screens.
    QApplication::setLayoutDirection(Qt::RightToLeft);
    TstPickers t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_pickers.moc"
