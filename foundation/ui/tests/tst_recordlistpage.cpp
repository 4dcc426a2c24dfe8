// The list with its editor: New and Edit open the editor named by its screen id with the row's
// key and read the list again; Delete asks, removes the current row and tells a failure once, in
// the error box and the error log.

#include "foundation/core/data/RecordSave.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/db/Database.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QDialog>
#include <QTest>
#include <QTimer>
#include <stdexcept>

using namespace foundation;

namespace {

// What the list hands the editor. The default -1 stands for a new record: TagEditor inserts on it
// and updates the row of any other key.
struct TagEditInput
{
    qint64 TagEditTagId = -1;
};

// The id carries its input type. The same id serves both ways of naming an editor in
// editorOpensWithTheKey(): with the dialog class given to the page, and by id alone after
// FormRegistry::addForm().
inline constexpr ScreenId<TagEditInput> TagEdit{"TagEditForm"};

// A stand-in editor: notes the key it was opened with, stores what a real one would and closes.
class TagEditor : public QDialog
{
public:
    TagEditor(const TagEditInput &input, QWidget *parent) : QDialog(parent), m_key(input.TagEditTagId)
    {
        setObjectName(TagEdit.name());
    }
    // Static because the tests never hold an editor instance: the page or the registry makes it.
    // Keys add up in order of opening until init() clears them.
    static inline QList<qint64> opened;
    // Not owned. A test sets it before an editor is shown, and cleanup() resets it because the
    // TestDatabase it points into lives only as long as the test function.
    static inline db::Database *database = nullptr;

protected:
    void showEvent(QShowEvent *event) override
    {
        QDialog::showEvent(event);
        // Noted on show, not in the constructor, so an editor that is built but never shown does
        // not count as opened.
        opened << m_key;
        if (m_key == -1)
            database->exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (4, 'چهارم')"));
        else
            database->exec(QStringLiteral("UPDATE Tag SET TagName = 'ویرایش شده' WHERE TagId = ?"), {m_key});
        // The zero timer fires from the event loop, after the show has finished. Calling accept()
        // right here would come before a modal exec() has started the loop it must end.
        QTimer::singleShot(0, this, &QDialog::accept);
    }

private:
    qint64 m_key;
};

ListQuery tags()
{
    return {QStringLiteral("SELECT TagId, TagName FROM Tag"), {}, QStringLiteral("TagId")};
}

void seedTags(db::Database &d)
{
    // Keys 1 to 3 leave 4 free for the row TagEditor inserts, so both can be in the table
    // together.
    for (int id : {1, 2, 3})
        d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"),
               {id, QStringLiteral("برچسب %1").arg(id)});
}

// Runs the query once before returning. Rows that should be in the grid from the start must be
// seeded before this call; rows inserted later by the test itself need another run().
RecordListPage *tagPage(QWidget *parent)
{
    auto *page = new RecordListPage({{QStringLiteral("TagId"), QStringLiteral("شماره"), 60},
                                     {QStringLiteral("TagName"), QStringLiteral("عنوان"), 120}},
                                    QStringLiteral("TagId"), RecordListPage::Top::None, {}, parent);
    page->setQuery([](const RecordListPage &) { return tags(); });
    page->run();
    return page;
}

// The ways a delete can end. Refused throws after the DELETE has run inside the transaction,
// Thrown fails before the transaction starts, and AnsweredNo is decided at the question.
enum class Removal { Deleted, Refused, Thrown, AnsweredNo };

// Each engine twice: the named switch off, then on.
void addSwitchRows(const char *column, const char *off, const char *on)
{
    QTest::addColumn<QString>("engine");
    // The column name must be the one the test fetches with QFETCH: "registered" or "told".
    QTest::addColumn<bool>(column);
    // Rows exist just for the engines available here, two for each.
    for (const QString &engine : TestDatabase::availableEngines()) {
        QTest::addRow("%s, %s", qPrintable(engine), off) << engine << false;
        QTest::addRow("%s, %s", qPrintable(engine), on) << engine << true;
    }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum in a QVariant. It stands outside the unnamed
// namespace because the macro specialises a Qt template that lives at global scope.
Q_DECLARE_METATYPE(Removal)

class TstRecordListPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each data row, so texts, opened keys and the answer never carry over from one
    // row to the next.
    void init()
    {
        loginTestUser();
        TagEditor::opened.clear();
        m_boxes.clear();
        m_asked.clear();
        m_answer = true;
        // Both hooks capture this object and collect the texts for comparison. The message hook
        // also returns m_answer, which is how a test replies to the delete question.
        TLib::setErrorDisplayHook([this](const QString &text) { m_boxes << text; });
        TLib::setMessageHook([this](const QString &text, IMsgType, IMsgButton) {
            m_asked << text;
            return m_answer;
        });
    }
    void cleanup()
    {
        // Empty functions take the hooks out again, since they capture this object.
        TLib::setErrorDisplayHook({});
        TLib::setMessageHook({});
        TagEditor::database = nullptr;
        session().clearUser();
    }

    // The editor built by the list's screen, or one of another library made by the registry.
    void editorOpensWithTheKey_data() { addSwitchRows("registered", "built", "registered"); }
    // The steps build on each other: the edit on an empty list must come before newRecord() adds
    // key 4, and the seeding after it brings the table to the four rows counted at the end.
    void editorOpensWithTheKey()
    {
        QFETCH(QString, engine);
        QFETCH(bool, registered);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TagEditor::database = &tdb.db();
        // Declared after tdb, so the screen and its page are destroyed first, while the database
        // still exists.
        QWidget screen;
        RecordListPage *page = tagPage(&screen);
        if (registered) {
            // The page gets just the id in this branch, so the dialog class has to be known to the
            // registry.
            FormRegistry::addForm<TagEditor>(TagEdit);
            page->setEditor(TagEdit);
        } else {
            page->setEditor<TagEditor>(TagEdit);
        }
        screen.show();

        page->editRecord(); // an empty list: nothing opens
        QVERIFY(TagEditor::opened.isEmpty());

        page->newRecord();
        QCOMPARE(TagEditor::opened, QList<qint64>{-1});
        // The test does not call run() here: the one row, key 4, shows that the page read the list
        // again after the editor closed.
        QCOMPARE(page->grid()->rowCount(), 1);

        seedTags(tdb.db());
        // The seeded rows were written past the page, so it has to be told to read them.
        page->run();
        QVERIFY(selectKey(page->grid(), QStringLiteral("TagId"), 2));
        page->editRecord();
        // The list still holds the -1 of the new record; the edit added key 2.
        QCOMPARE(TagEditor::opened, (QList<qint64>{-1, 2}));
        // One row from the new record plus three seeded ones.
        QCOMPARE(page->grid()->rowCount(), 4);
        QCOMPARE(page->currentKey(), 2); // read again, the row kept
        QCOMPARE(page->grid()->currentValue(QStringLiteral("TagName")).toString(), QStringLiteral("ویرایش شده"));
    }

    // A delete done reads the list again; a refused or failed one keeps the row, shows its
    // sentence in one box and writes one error-log line under the screen; No does nothing.
    void deleteTellsItsOutcome_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<Removal>("removal");
        QTest::addColumn<QString>("sentence");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s, deleted", qPrintable(engine)) << engine << Removal::Deleted << QString();
            QTest::addRow("%s, refused", qPrintable(engine))
                << engine << Removal::Refused << QStringLiteral("این برچسب به کار رفته است.");
            QTest::addRow("%s, thrown", qPrintable(engine)) << engine << Removal::Thrown << TLib::saveImpossibleText();
            QTest::addRow("%s, answered no", qPrintable(engine)) << engine << Removal::AnsweredNo << QString();
        }
    }
    // Deletes the middle of three rows and checks the return value, the question, the table, the
    // grid, the error box and the error log for one outcome per data row.
    void deleteTellsItsOutcome()
    {
        QFETCH(QString, engine);
        QFETCH(Removal, removal);
        QFETCH(QString, sentence);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        seedTags(d);
        ErrorLogFixture errorLog;
        QWidget screen;
        // The error log names the screen by its object name; the "/TagListForm/" check below
        // depends on it.
        screen.setObjectName(QStringLiteral("TagListForm"));
        RecordListPage *page = tagPage(&screen);
        page->setRemove(
            [&](qint64 key) {
                // Runs outside saveInTransaction(), so the exception leaves the remove function
                // itself and the page has to deal with it.
                if (removal == Removal::Thrown) // a statement the database refuses
                    d.exec(QStringLiteral("DELETE FROM NoSuchTable WHERE TagId = ?"), {key});
                return saveInTransaction(d, &screen, QStringLiteral("برچسب"), [&](db::Database &conn) {
                    conn.exec(QStringLiteral("DELETE FROM Tag WHERE TagId = ?"), {key});
                    // Thrown after the DELETE has already run. The count of 3 checked below
                    // therefore also proves that the transaction was rolled back.
                    if (removal == Removal::Refused)
                        throw TLib::SaveRefusal(sentence);
                    return key;
                });
            },
            FailureReport(&screen, QStringLiteral("برچسب"), FailureShown::MessageBox));
        // False makes the message hook answer No; the other three outcomes answer Yes.
        m_answer = removal != Removal::AnsweredNo;
        QVERIFY(selectKey(page->grid(), QStringLiteral("TagId"), 2));

        QCOMPARE(page->deleteRecord(), removal == Removal::Deleted);
        // The question comes exactly once whatever the outcome.
        QCOMPARE(m_asked, QStringList{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟")});
        // Of the three seeded rows, a completed delete leaves 2 and the other outcomes leave 3.
        // The table and the grid are both held to this number, so neither may run ahead of the
        // other.
        const int left = removal == Removal::Deleted ? 2 : 3;
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), left);
        QCOMPARE(page->grid()->rowCount(), left);
        // The sentence is empty for Deleted and AnsweredNo, the two outcomes that must stay
        // silent.
        if (sentence.isEmpty()) {
            QVERIFY(m_boxes.isEmpty());
            QVERIFY(errorLog.text().isEmpty());
        } else {
            QCOMPARE(m_boxes.size(), 1);
            // Just the beginning is compared, so the box may add more text after the sentence.
            QVERIFY2(m_boxes.first().startsWith(sentence), qPrintable(m_boxes.first()));
            // One entry (PostgreSQL's words span lines), under the screen.
            QCOMPARE(errorLog.text().count(QLatin1String("EDatabaseError---")), 1);
            QCOMPARE(errorLog.text().count(QLatin1String("/TagListForm/")), 1);
        }
    }

    // A row another workstation deleted meanwhile: the list drops it with no failure and no
    // error-log line; a list told to says alreadyDeletedText() after the question.
    void goneRowIsDroppedOrTold_data() { addSwitchRows("told", "dropped", "told"); }
    void goneRowIsDroppedOrTold()
    {
        QFETCH(QString, engine);
        QFETCH(bool, told);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        seedTags(d);
        ErrorLogFixture errorLog;
        QWidget screen;
        RecordListPage *page = tagPage(&screen);
        page->setRemove(
            [&](qint64 key) {
                return saveInTransaction(d, &screen, QStringLiteral("برچسب"), [&](db::Database &conn) {
                    const int deleted =
                        conn.exec(QStringLiteral("DELETE FROM Tag WHERE TagId = ?"), {key}).numRowsAffected();
                    // Zero reports that no row was there to delete. Returning the key regardless
                    // would make a vanished row look like an ordinary delete, and the GoneRow
                    // choice would have nothing to act on.
                    return deleted == 0 ? qint64(0) : key;
                });
            },
            FailureReport(&screen, QStringLiteral("برچسب"), FailureShown::MessageBox),
            told ? RecordListPage::GoneRow::Told : RecordListPage::GoneRow::Dropped);
        QVERIFY(selectKey(page->grid(), QStringLiteral("TagId"), 2));
        // Deleted behind the page's back after the selection, so the grid still shows three rows
        // with key 2 as the current one.
        d.exec(QStringLiteral("DELETE FROM Tag WHERE TagId = 2"));

        // A row that is already gone counts as success in both modes, as the user's aim is met.
        QVERIFY(page->deleteRecord());
        QStringList said{QStringLiteral("از حذف اطلاعات مطمئن هستيد ؟")};
        // This text arrives through the message hook, not the error hook, so it follows the
        // question in m_asked while m_boxes stays empty.
        if (told)
            said << alreadyDeletedText();
        QCOMPARE(m_asked, said);
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(errorLog.text().isEmpty());
        QCOMPARE(page->grid()->rowCount(), 2);
    }

    // Without a current row Delete asks nothing.
    void deleteWithoutRowDoesNothing()
    {
        QWidget screen;
        // No query is set or run, so there is no current row. The page is on the stack and
        // declared after its parent: it is destroyed first and leaves the parent's children, so it
        // is not deleted twice.
        RecordListPage page({{QStringLiteral("TagId"), QStringLiteral("شماره"), 60}}, QStringLiteral("TagId"),
                            RecordListPage::Top::Search, {}, &screen);
        bool removed = false;
        page.setRemove(
            [&](qint64) {
                removed = true;
                return SaveOutcome{};
            },
            FailureReport(&screen, QString(), FailureShown::MessageBox));
        QVERIFY(!page.deleteRecord());
        QVERIFY(m_asked.isEmpty());
        QVERIFY(!removed);
        // The search top is present but nothing has been chosen in it, which reads as folder 0.
        QCOMPARE(page.searchFolder(), 0);
    }

private:
    // Texts sent to the error box, in order.
    QStringList m_boxes;
    // Texts sent to the message hook, in order: the delete question and, for a told list, the
    // notice after it.
    QStringList m_asked;
    bool m_answer = true;
};

// Supplies main() with the QApplication that widgets need. The moc file is included below because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TstRecordListPage)
#include "tst_recordlistpage.moc"
