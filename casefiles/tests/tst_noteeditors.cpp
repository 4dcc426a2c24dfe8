/*
 * Tests the supporter, reminder and comment editors through their shared base form, and the
 * medical editor where picture handling and date keys are alike. The helpers at the top hide what
 * differs between the kinds: open() builds the right form, noteField() finds a control by column
 * name, fill() enters valid values, and rowOf() gives the table and log texts to expect. The tests
 * then run one sequence for several kinds, mostly as data rows: open, fill, save, attach a
 * picture, and compare the database, the file store and the messages. A picture can be attached
 * only once the record has been saved, so that order returns throughout.
 */
#include "CaseFileTestData.h"
#include "FileStoreFixture.h"
#include "casefiles/CaseFileScreens.h"
#include "casefiles/kit/PictureBox.h"
#include "casefiles/ui/NoteEditForm.h"
#include "casefiles/ui/PersonMedicalForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// A row of -1 opens a new note. Mode 1 is used for editing and mode 2 gives the read-only view. A
// kind that is neither supporter nor reminder falls through to the comment editor, so a misspelt
// kind gives a comment form and not an error.
std::unique_ptr<TNoteEditForm> open(const QString &kind, qint64 row, qint64 folder, int mode)
{
    if (kind == QLatin1String("supporter"))
        return std::make_unique<TSupporterEditForm>(SupporterEditInput{row, folder, mode});
    if (kind == QLatin1String("reminder"))
        return std::make_unique<TReminderEditForm>(ReminderEditInput{row, folder, mode});
    return std::make_unique<TCommentEditForm>(CommentEditInput{row, folder, mode});
}

// Declared ahead because noteField() calls it before its definition.
QWidget *noteControl(const TNoteEditForm &f, const QString &column);

// The note editor's control of a column, reached through the record's member; none when the
// kind has no such field.
QWidget *noteField(const TNoteEditForm &f, const QString &column)
{
    // The form's accessors report a field the kind lacks with a logic_error, which becomes a null
    // here. Most callers cast and use the result at once, so they must ask only for columns that
    // their kind has.
    try {
        return noteControl(f, column);
    } catch (const std::logic_error &) {
        return nullptr;
    }
}

// Turns a column name into a member of Note, and picks the accessor by widget type: date, combo,
// edit or memo. A name not in this list gives null, while the accessors' exceptions pass through
// to noteField(). A new column needs its own branch here before a test can reach it.
QWidget *noteControl(const TNoteEditForm &f, const QString &column)
{
    if (column == QLatin1String("Date"))
        return f.date(&Note::date);
    if (column == QLatin1String("KheiriehId"))
        return f.combo(&Note::kheiriehId);
    if (column == QLatin1String("HelpTypeId"))
        return f.combo(&Note::helpTypeId);
    if (column == QLatin1String("Person_Code"))
        return f.combo(&Note::personCode);
    if (column == QLatin1String("HelpPrice"))
        return f.edit(&Note::helpPrice);
    if (column == QLatin1String("Babat"))
        return f.edit(&Note::babat);
    if (column == QLatin1String("Writer"))
        return f.edit(&Note::writer);
    if (column == QLatin1String("CommentText"))
        return f.edit(&Note::commentText);
    if (column == QLatin1String("ReminderText"))
        return f.memo(&Note::reminderText);
    return nullptr;
}

// Fills every field of the kind with valid values; `writer` names who wrote it.
void fill(TNoteEditForm &f, const QString &kind, const QString &writer)
{
    // The date is set in one step and not typed. Its year matters later: amountAndYear() expects
    // 1401 from it.
    static_cast<QLineEdit *>(noteField(f, QStringLiteral("Date")))->setText(QStringLiteral("1401/02/03"));
    if (kind == QLatin1String("supporter")) {
        static_cast<QComboBox *>(noteField(f, QStringLiteral("KheiriehId")))->setCurrentIndex(0);
        typeText(noteField(f, QStringLiteral("HelpPrice")), QStringLiteral("1500000"));
        static_cast<QComboBox *>(noteField(f, QStringLiteral("HelpTypeId")))->setCurrentIndex(1);
        // In the supporter kind the writer's text goes into Babat, the same column that rowOf()
        // names for it, so a test can change and check one text field whatever the kind.
        typeText(noteField(f, QStringLiteral("Babat")), writer);
        return;
    }
    typeText(noteField(f, QStringLiteral("Writer")), writer);
    // Index 1 is the second entry of the person list. The tests that fill a reminder or a comment
    // create a family of two for this, and family() reads item 1 again to work out the log number.
    static_cast<QComboBox *>(noteField(f, QStringLiteral("Person_Code")))->setCurrentIndex(1);
    // The comment's text is a line that can be typed into, while the reminder's is a multi-line
    // memo, so the two need different calls.
    if (kind == QLatin1String("comment"))
        typeText(noteField(f, QStringLiteral("CommentText")), QStringLiteral("مراجعه حضوری"));
    else
        static_cast<QPlainTextEdit *>(noteField(f, QStringLiteral("ReminderText")))
            ->setPlainText(QStringLiteral("پیگیری"));
}

// What a test expects from one kind: its table, the text column that fill() gives the writer's
// value, and the start of the log line for a new and for a changed row.
struct KindRow
{
    QString table, key, column, newLog, editedLog;
};

// The log texts are compared whole, with a number added at the end, so their leading, trailing and
// double spaces count. Do not tidy them. As in open(), an unknown kind is taken as a comment.
KindRow rowOf(const QString &kind)
{
    if (kind == QLatin1String("supporter"))
        return {"KheiriehHelp", "KheiriehHelpId", "Babat", "ثبت اطلاعات حامي پرونده ",
                " ويرايش اطلاعات حاميان پرونده "};
    if (kind == QLatin1String("reminder"))
        return {"Reminder", "ReminderId", "Writer", "ثبت دستورات پرونده ", "ويرايش دستورات پرونده "};
    return {"Comment", "CommentId", "Writer", "ثبت توضيحات در پرونده  ", "ويرايش توضيحات پرونده  "};
}

} // namespace

class TestNoteEditors : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { loginTestUser(); }
    // failedSaveKeepsTyping() installs a hook that refers to a local list. Clearing it after every
    // test function run, passed or failed, keeps a later error from writing into a list that is
    // gone.
    void cleanup() { TLib::setErrorDisplayHook({}); }

    void family_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        // Pairs each engine with the three kinds, so two engines would give six rows. The plain
        // literals are stored as QString, which matches the column type.
        for (const QString &engine : TestEngines::availableEngines())
            for (const char *kind : {"supporter", "reminder", "comment"})
                QTest::newRow(qPrintable(engine + ' ' + kind)) << engine << kind;
    }
    // New row, its log, a second save of the same row, the picture after the first save, and the
    // view mode.
    void family()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 2);
        const KindRow k = rowOf(kind);
        auto f = open(kind, -1, folder, 1);

        fs.chosen = fs.makeJpeg(QStringLiteral("doc.jpg"), Qt::red);
        f->aSelectPicExecute();
        // The whole list is compared, so a second message would fail too. Without a saved row
        // there is nothing for the picture to belong to, and the Pics table stays empty.
        QCOMPARE(fs.messages, QStringList{QStringLiteral("ابتدا بايد اطلاعات ذخيره شود")});
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM ") + k.table + QStringLiteral("Pics")), 0);

        fill(*f, kind, QStringLiteral("رضایی"));
        f->aSaveExecute();
        QCOMPARE(f->status()->text(), QStringLiteral("اطلاعات ذخیره شد"));
        // The first row of a fresh table gets key 1. The editor must take it over from -1, or the
        // next save would add a second row.
        QCOMPARE(f->rowId(), 1);
        // The supporter's log line ends with the folder number; the other two end with the code of
        // the person that fill() chose at index 1.
        const QString number =
            kind == QLatin1String("supporter")
                ? QString::number(folder)
                : static_cast<QComboBox *>(noteField(*f, QStringLiteral("Person_Code")))->itemData(1).toString();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(), k.newLog + number);

        // Cleared first, so that the field holds just the new text when it is read back below.
        static_cast<QLineEdit *>(noteField(*f, k.column))->clear();
        typeText(noteField(*f, k.column), QStringLiteral("کریمی"));
        f->aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM ") + k.table), 1);
        // the Arabic-letter switch stores what the field shows
        const QString typed = static_cast<QLineEdit *>(noteField(*f, k.column))->text();
        QCOMPARE(d.scalar(QStringLiteral("SELECT ") + k.column + QStringLiteral(" FROM ") + k.table).toString(), typed);
        QCOMPARE(d.scalar(QStringLiteral("SELECT Work FROM Log ORDER BY LogId DESC")).toString(), k.editedLog + number);

        f->aSelectPicExecute();
        // The picture is kept apart from the note: for a comment the store is CommentPics, the
        // column is Pic and the file is 1.jpg.
        QVERIFY(QFileInfo::exists(fs.stored(k.table + QStringLiteral("Pics"), QStringLiteral("Pic"), "1.jpg")));
        QCOMPARE(f->Image1()->property("velnoraPicture").toString(), QStringLiteral("stored"));

        // A second form on the same row in view mode. The first one stays open, because it does
        // the real delete at the end.
        auto view = open(kind, 1, folder, 2);
        QVERIFY(view->isReadOnly());
        QVERIFY(!noteField(*view, k.column)->isEnabled());
        QVERIFY(!noteField(*view, QStringLiteral("Date"))->isEnabled());
        QVERIFY(!view->findAction(QStringLiteral("aSave"))->isVisible());
        QVERIFY(!view->findAction(QStringLiteral("aSelectPic"))->isVisible());
        QVERIFY(!view->findAction(QStringLiteral("aDeletePic"))->isVisible());
        // Looking closer changes nothing, so zoom stays available while save, select and delete
        // are hidden.
        QVERIFY(view->findAction(QStringLiteral("aZoom"))->isEnabled());
        QCOMPARE(view->Image1()->property("velnoraPicture").toString(), QStringLiteral("stored"));
        QCOMPARE(static_cast<QLineEdit *>(noteField(*view, k.column))->text(), typed);
        // Called directly, past the hidden actions: the view must refuse by itself, and the
        // picture file must still be there.
        view->aSaveExecute();
        view->aDeletePicExecute();
        QVERIFY(QFileInfo::exists(fs.stored(k.table + QStringLiteral("Pics"), QStringLiteral("Pic"), "1.jpg")));

        // The same call from the editing form does remove the file, which shows that the view's
        // mode made the difference above.
        f->aDeletePicExecute();
        QVERIFY(!QFileInfo::exists(fs.stored(k.table + QStringLiteral("Pics"), QStringLiteral("Pic"), "1.jpg")));
    }

    void missingDate_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        // The supporter kind asks for the date of the help, the other two for the date of entry,
        // so the expected text travels with the kind.
        QTest::newRow("supporter") << "supporter"
                                   << "تاریخ کمک مشخص نشده است.";
        QTest::newRow("reminder") << "reminder"
                                  << "تاریخ ثبت مشخص نشده است.";
        QTest::newRow("comment") << "comment"
                                 << "تاریخ ثبت مشخص نشده است.";
    }
    // Without a date nothing is stored; the date is asked for before the other fields.
    void missingDate()
    {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        TestDatabase tdb;
        seedReferenceLists(tdb.db());
        FileStoreFixture fs;
        // One person is enough here, since fill() is not used and no person is chosen.
        auto f = open(kind, -1, Fixtures::addFamily(tdb.db(), 1), 1);
        f->aSaveExecute();
        // A missing date is told in a message, and it is the single one although the other fields
        // are empty as well.
        QCOMPARE(fs.messages, QStringList{text});
        // With the date given, the save gets as far as the remaining fields. Their errors go to
        // the status label, not to a message, and still no row is stored.
        static_cast<QLineEdit *>(noteField(*f, QStringLiteral("Date")))->setText(QStringLiteral("1402/01/01"));
        f->aSaveExecute();
        QCOMPARE(f->status()->text(),
                 QStringLiteral("اطلاعات ورودي اشكال دارد،اشكالات با رنگ قرمز نمايش داده شده است"));
        QCOMPARE(count(tdb.db(), QStringLiteral("SELECT COUNT(*) FROM ") + rowOf(kind).table), 0);
    }

    void amountAndYear_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // The amount is stored as a number and shown grouped; the year is the help date's.
    void amountAndYear()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 1);
        auto f = open(QStringLiteral("supporter"), -1, folder, 1);
        // fill() types 1500000 without separators. The field shows 1,500,000 at once, and the
        // number stored below is 1500000 again.
        fill(*f, QStringLiteral("supporter"), QStringLiteral("درمان"));
        QCOMPARE(static_cast<QLineEdit *>(noteField(*f, QStringLiteral("HelpPrice")))->text(),
                 QStringLiteral("1,500,000"));
        f->aSaveExecute();
        QSqlQuery q =
            d.exec(QStringLiteral("SELECT HelpPrice, Year, FolderId, KheiriehId, HelpTypeId FROM KheiriehHelp"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), 1500000);
        // Year has no field in fill(): it comes from the date 1401/02/03 and so gives 1401,
        // whatever year the test runs in.
        QCOMPARE(q.value(1).toInt(), 1401);
        QCOMPARE(q.value(2).toLongLong(), folder);
        // fill() picks index 0 for this list, whose first seeded entry has key 1, and index 1 for
        // the help type, which is compared with that item's own data.
        QCOMPARE(q.value(3).toInt(), 1);
        QCOMPARE(q.value(4), static_cast<QComboBox *>(noteField(*f, QStringLiteral("HelpTypeId")))->itemData(1));
        // Loading must group the digits again, as the table holds the bare number.
        auto view = open(QStringLiteral("supporter"), 1, folder, 2);
        QCOMPARE(static_cast<QLineEdit *>(noteField(*view, QStringLiteral("HelpPrice")))->text(),
                 QStringLiteral("1,500,000"));
    }

    void failedSaveKeepsTyping_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void failedSaveKeepsTyping()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        auto f = open(QStringLiteral("comment"), -1, Fixtures::addFamily(d, 2), 1);
        fill(*f, QStringLiteral("comment"), QStringLiteral("احمدی"));
        // The note itself could still be written; it is the log line that cannot. The empty
        // Comment table below shows that a note is not kept without its log line.
        breakColumn(d, QStringLiteral("Log"), QStringLiteral("Work"));
        QStringList errors;
        // The hook collects error texts in a local list, so it must be cleared before that list is
        // gone; cleanup() does this.
        TLib::setErrorDisplayHook([&errors](const QString &text) { errors << text; });
        f->aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Comment")), 0);
        QVERIFY2(!errors.isEmpty(), qPrintable(f->status()->text()));
        // the Persian sentence first, the database's words below it
        QVERIFY(errors.last().startsWith(TLib::saveImpossibleText() + QStringLiteral("\n\n")));
        QVERIFY(!static_cast<QLineEdit *>(noteField(*f, QStringLiteral("Writer")))->text().isEmpty());
        // Still -1, so the editor does not take the failed note for a stored one.
        QCOMPARE(f->rowId(), -1);
    }

    // A picture chosen or cleared while the file store or the picture's row cannot be written:
    // the failure is said, and the row and the file stay as they were (none, or the earlier one).
    void pictureFailures_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("failure");
        QTest::addColumn<bool>("clear");
        // Three rows for each of the four kinds, so twelve per engine. Clearing is tried with a
        // failing row but not with a failing store.
        for (const QString &engine : TestEngines::availableEngines())
            for (const char *kind : {"supporter", "reminder", "comment", "medical"}) {
                QTest::addRow("%s %s choose, store fails", qPrintable(engine), kind)
                    << engine << kind << "store" << false;
                QTest::addRow("%s %s choose, row fails", qPrintable(engine), kind) << engine << kind << "row" << false;
                QTest::addRow("%s %s clear, row fails", qPrintable(engine), kind) << engine << kind << "row" << true;
            }
    }
    void pictureFailures()
    {
        QFETCH(QString, engine);
        QFETCH(QString, kind);
        QFETCH(QString, failure);
        QFETCH(bool, clear);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 2);
        // The medical picture is a column of the record itself, so one name serves as store and
        // table. A note's picture has a table of its own, for example ReminderPics.
        const bool medical = kind == QLatin1String("medical");
        // Where the picture goes: the store name, its column, and the table holding the column.
        const QString store =
            medical ? QStringLiteral("MedicineData") : QString(rowOf(kind).table + QStringLiteral("Pics"));
        const QString column = medical ? QStringLiteral("Pic1") : QStringLiteral("Pic");
        // Both forms are declared outside the branches because choose and remove refer to these
        // variables and are called long after the branch has ended.
        std::unique_ptr<TPersonMedicalForm> med;
        std::unique_ptr<TNoteEditForm> note;
        // The medical calls need the number of a picture tab and the note calls do not. Wrapping
        // them lets the rest of the test run the same way for every kind.
        std::function<void()> choose, remove;
        if (medical) {
            d.exec(QStringLiteral("INSERT INTO MedicineState (MedicineStateId, Text) VALUES (1, 'دیابت')"));
            med = std::make_unique<TPersonMedicalForm>(PersonMedicalInput{folder, 1, -1});
            static_cast<QComboBox *>(med->findChild<QWidget *>(QStringLiteral("Person_Code")))->setCurrentIndex(0);
            static_cast<QComboBox *>(med->findChild<QWidget *>(QStringLiteral("MedicineStateId")))->setCurrentIndex(0);
            med->aSaveExecute();
            QCOMPARE(med->recordId(), 1);
            // The picture commands act only on the tab that is shown, so tab 1 must be in front
            // before choose or remove is called. It matches the column Pic1.
            med->tabs()->setCurrentIndex(1);
            choose = [&] { med->aSelectPicExecute(1); };
            remove = [&] { med->aDeletePicExecute(1); };
        } else {
            note = open(kind, -1, folder, 1);
            fill(*note, kind, QStringLiteral("رضایی"));
            note->aSaveExecute();
            QCOMPARE(note->rowId(), 1);
            choose = [&] { note->aSelectPicExecute(); };
            remove = [&] { note->aDeletePicExecute(); };
        }
        // Rows holding a picture; `gone` reads the column after it was renamed away.
        const auto picRows = [&](bool gone = false) {
            // A broken column can still be counted under its new name: Pic1 is then read as
            // Pic1Gone.
            const QString c = column + (gone ? QStringLiteral("Gone") : QString());
            // The medical row exists with or without a picture, so only a filled column counts.
            // For a note, the row in the Pics table is itself the picture, so plain counting is
            // enough and the column name is not used.
            const QString sql = medical ? QString(QStringLiteral("SELECT COUNT(*) FROM MedicineData WHERE ") + c +
                                                  QStringLiteral(" IS NOT NULL"))
                                        : QString(QStringLiteral("SELECT COUNT(*) FROM ") + store);
            return count(d, sql);
        };
        fs.chosen = fs.makeJpeg(QStringLiteral("doc.jpg"), Qt::red);
        // Clearing needs a picture to clear, so one is stored while everything still works. In the
        // other rows the count before the failure is 0.
        if (clear) {
            choose();
            QCOMPARE(picRows(), 1);
        }
        // Files and rows are noted after the setup and before the break, so the comparison at the
        // end covers the failed action alone.
        const QStringList filesBefore = fs.filesIn(store, column);
        const int rowsBefore = picRows();
        // Messages from the setup are dropped, so that the size checked below counts just the
        // failure.
        fs.messages.clear();
        if (failure == QLatin1String("store"))
            fs.breakStore(store);
        else
            breakColumn(d, store, column);
        clear ? remove() : choose();
        QCOMPARE(fs.messages.size(), 1); // the failure, said once
        QCOMPARE(fs.filesIn(store, column), filesBefore);
        // If the row was made to fail, its column now has the other name, so the count has to ask
        // for that one. After a store failure the name is unchanged.
        QCOMPARE(picRows(failure == QLatin1String("row")), rowsBefore);
    }

    // Insert writes today's date into a date field; Enter moves on from it, as in every editor:
    // in the instruction's date to its person, which in the comment is the next field anyway.
    void dateKeys_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("enterToPerson");
        QTest::newRow("supporter") << "supporter"
                                   << "Date" << false;
        QTest::newRow("reminder") << "reminder"
                                  << "Date" << true;
        QTest::newRow("comment") << "comment"
                                 << "Date" << true;
        QTest::newRow("medical diagnosis") << "medical"
                                           << "TashkhisDate" << false;
        QTest::newRow("medical last visit") << "medical"
                                            << "LastVisitDate" << false;
    }
    void dateKeys()
    {
        QFETCH(QString, kind);
        QFETCH(QString, date);
        QFETCH(bool, enterToPerson);
        TestDatabase tdb;
        const qint64 folder = Fixtures::addFamily(tdb.db(), 2);
        std::unique_ptr<QDialog> form;
        // Medical controls are found by object name and note controls through the record's
        // members. This function hides the difference, so the key presses below are written once.
        std::function<QWidget *(const QString &)> field;
        if (kind == QLatin1String("medical")) {
            auto *medical = new TPersonMedicalForm(PersonMedicalInput{folder, 1, -1});
            field = [medical](const QString &name) { return medical->findChild<QWidget *>(name); };
            form.reset(medical);
        } else {
            std::unique_ptr<TNoteEditForm> note = open(kind, -1, folder, 1);
            // The plain pointer is taken before the move. Moving the owner into form does not move
            // the editor itself, so the pointer stays good as long as form lives.
            field = [n = note.get()](const QString &name) { return noteField(*n, name); };
            form = std::move(note);
        }
        form->show();
        // The focus checks below need an active window: without one, focusWidget() does not report
        // the field that Enter moved to.
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        auto *edit = static_cast<QLineEdit *>(field(date));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Insert);
        // The expected day is a constant, so this holds only while the today that the editors read
        // is that same day and not the real one.
        QCOMPARE(edit->text(), QStringLiteral("1403/05/10"));
        QTest::keyClick(edit, Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() != edit);
        // One check for both outcomes: where enterToPerson is false, the focus must have left the
        // date but must not be on the person.
        QCOMPARE(QApplication::focusWidget() == field(QStringLiteral("Person_Code")), enterToPerson);
    }

    // Pictures for a look by eye: the supporter editor in edit and in view mode, the medical
    // editor on a picture tab.
    void shots()
    {
        // The folder must already exist, because saving a picture does not create it. Without the
        // variable the test is skipped, so normal runs write no images.
        const QString dir = qEnvironmentVariable("VELNORA_SHOTS");
        if (dir.isEmpty())
            QSKIP("VELNORA_SHOTS not set");
        TestDatabase tdb;
        db::Database &d = tdb.db();
        seedReferenceLists(d);
        FileStoreFixture fs;
        const qint64 folder = Fixtures::addFamily(d, 3);
        auto edit = open(QStringLiteral("supporter"), -1, folder, 1);
        fill(*edit, QStringLiteral("supporter"), QStringLiteral("کمک هزینه تحصیلی"));
        edit->aSaveExecute();
        fs.chosen = fs.makeJpeg(QStringLiteral("receipt.jpg"), Qt::darkGreen);
        edit->aSelectPicExecute();
        // Opened only after the save and the picture, so that rowId() is a real row and the view
        // has a picture to show.
        auto view = open(QStringLiteral("supporter"), edit->rowId(), folder, 2);
        // The list only borrows the forms; edit and view keep them alive until the test ends.
        const QList<std::pair<QWidget *, QString>> forms = {{edit.get(), QStringLiteral("supporter-edit")},
                                                            {view.get(), QStringLiteral("supporter-view")}};
        for (const auto &[form, name] : forms) {
            form->show();
            // Grabbing waits until the window is exposed, so that the layout is settled in the
            // picture.
            QVERIFY(QTest::qWaitForWindowExposed(form));
            form->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
        d.exec(QStringLiteral("INSERT INTO MedicineState (MedicineStateId, Text) VALUES (1, 'دیابت نوع دو')"));
        TPersonMedicalForm medical(PersonMedicalInput{folder, 1, -1});
        static_cast<QComboBox *>(medical.findChild<QWidget *>(QStringLiteral("Person_Code")))->setCurrentIndex(1);
        static_cast<QComboBox *>(medical.findChild<QWidget *>(QStringLiteral("MedicineStateId")))->setCurrentIndex(0);
        medical.aSaveExecute();
        // Same order as for a user: save the record, bring tab 2 to the front, then choose its
        // picture.
        medical.tabs()->setCurrentIndex(2);
        fs.chosen = fs.makeJpeg(QStringLiteral("lab.jpg"), Qt::darkBlue);
        medical.aSelectPicExecute(2);
        medical.show();
        QVERIFY(QTest::qWaitForWindowExposed(&medical));
        medical.grab().save(dir + QStringLiteral("/medical-picture.png"));
    }

    void openedByName()
    {
        TestDatabase tdb;
        // Registration has to come first, since the names are looked up in the registry that it
        // fills.
        registerCaseFileScreens();
        for (const char *name : {"SupporterEditForm", "ReminderEditForm", "CommentEditForm"})
            QVERIFY(FormRegistry::contains(QLatin1String(name)));
        // The comment editor expects a CommentEditInput. A bare number such as 5 must raise a
        // logic_error at creation and not open a form on a guessed row.
        QVERIFY_THROWS_EXCEPTION(std::logic_error,
                                 FormRegistry::create(QStringLiteral("CommentEditForm"), qint64(5), nullptr));
    }
};

QTEST_MAIN(TestNoteEditors)
#include "tst_noteeditors.moc"
