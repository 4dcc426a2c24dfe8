// The editor base driven as a user would, as a dialog and as a panel inside a tab: type, save,
// the row and its audit row; a failed save says in Persian why, is written to the error log,
// stores nothing and keeps what was typed.

#include "foundation/core/lib/TLibData.h"
#include "foundation/core/session/Session.h"
#include "foundation/ui/forms/FieldChecks.h"
#include "foundation/ui/forms/RecordEditor.h"
#include "testsupport/TestDatabase.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <optional>
#include <stdexcept>

using namespace foundation;

namespace {

// Drives editors built from field tables: each EditorField ties a control to a struct member, and
// the same member pointer later finds that control in a test. Typed text is checked, collected
// into the struct and passed to a store step. For tags that step is storeTag, which writes the row
// and its audit row and is shared by a dialog and a tab; the sample and login editors just append
// to a list, so they need no database. Failures are observed through a display hook, a status
// label and an error log in a temporary folder.
struct Tag
{
    // Not in tagFields(), so no control fills it; a new row takes its key from saveNewRow instead.
    qint64 id = 0;
    QString name;
};

// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid for every editor. A row gives caption, object name, control, width, input type,
// required rule and member; kAlways makes the tag name required.
const QList<EditorField<Tag>> &tagFields()
{
    static const QList<EditorField<Tag>> fields{
        {"کلیدواژه :", "edtTagName", FieldControl::Edit, 100, IMEditType::TextFarsi, kAlways, &Tag::name},
    };
    return fields;
}

// Used by both TagEditor and TagTab, so the two differ only in the form and action names they
// pass. saveNewRow hands the key to both callbacks: the first inserts the row, the second
// describes it for the audit row. A failure to write the audit row must leave no tag row behind,
// which failedSaveExplainsLogsAndStoresNothing checks.
SaveOutcome storeTag(db::Database &database, const Tag &tag, const QObject *form, const QString &action)
{
    return saveNewRow(
        database, QStringLiteral("TagId"), QStringLiteral("Tag"), form, QStringLiteral("کلید واژه"),
        [&](db::Database &d, qint64 key) {
            d.exec(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {key, tag.name});
        },
        [&](qint64 key) {
            // The work text ends with the key and TableIdValue repeats it as a number, so the
            // audit row can be tied to its tag either way. The form name is the object name of the
            // form at the time of the save.
            return LogData::LogEntry{.Work = QStringLiteral("ثبت کلید واژه ") + QString::number(key),
                                     .Cmnt = tag.name,
                                     .TableName = QStringLiteral("Tag"),
                                     .TableIdName = QStringLiteral("TagId"),
                                     .TableIdValue = key,
                                     .FormName = form->objectName(),
                                     .ActionName = action};
        });
}

// The dialog form of the tag editor. The caller sets database before a save can reach storeTag,
// since store dereferences it without a check.
class TagEditor : public RecordEditor<Tag>
{
public:
    explicit TagEditor(FailureShown failure, QWidget *parent = nullptr)
        : RecordEditor({.formName = QStringLiteral("TagEditForm"),
                        .caption = QStringLiteral("کلید واژه"),
                        .primaryText = QStringLiteral("کلید واژه"),
                        .failure = failure},
                       tagFields(), parent)
    {
    }
    // Borrowed from the test's TestDatabase, which is declared before the form and so outlives it.
    db::Database *database = nullptr;
    std::optional<QString> refusal; // thrown before anything is stored

protected:
    SaveOutcome store(const Tag &tag) override
    {
        // Tests whether a refusal was set, not whether it has text: an empty QString still throws.
        // The throw comes before database is used, so a refusing editor can do without one.
        if (refusal)
            throw TLib::SaveRefusal(*refusal);
        return storeTag(*database, tag, this, saveAction()->objectName());
    }
};

// A tab that edits a tag in place: the field in a panel, its own status line, a save of its own.
class TagTab : public QWidget
{
public:
    // The tab names itself before it hands itself to the panel as the form; that name ends up in
    // the audit row and in the error log. Panel and label are children of the tab and are deleted
    // with it.
    explicit TagTab(FailureShown failure)
    {
        setObjectName(QStringLiteral("TagTab"));
        fields = new RecordPanel<Tag>({.form = this, .primaryText = QStringLiteral("کلید واژه"), .failure = failure},
                                      tagFields(), this);
        status = new QLabel(this);
        // Gives the panel the label on which it reports refused fields and failed saves; the label
        // itself belongs to the tab.
        fields->setStatus(status);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(fields);
        layout->addWidget(status);
    }
    // The fields are collected inside the callback, so they are read only when the panel gets as
    // far as storing. The result is false both when a required field is empty and when storing
    // fails; the two differ only in what the user is shown.
    bool save()
    {
        return fields->save([this] { return storeTag(*database, fields->collect(), this, QStringLiteral("aSave")); })
            .has_value();
    }
    RecordPanel<Tag> *fields = nullptr;
    QLabel *status = nullptr;
    // Set by the test before save, as the callback dereferences it.
    db::Database *database = nullptr;
};

// Every kind of field, for showing and collecting without a database.
struct Sample
{
    QString text;
    // Optional numbers keep an empty field apart from a typed 0: the empty case of showAndCollect
    // expects no value to come back.
    std::optional<qint64> money;
    std::optional<qint64> count;
    std::optional<qint64> choice;
    QString date;
    QString memo;
    bool flag = false;
    QString typed; // an editable choice's text
};

// The member's type decides what a choice yields: Choice is an optional number and collects the
// item's key, while Typed is a QString and collects the text. Only Count may be required, and that
// depends on the switch named F_CountRequire.
const QList<EditorField<Sample>> &sampleFields()
{
    static const QList<EditorField<Sample>> fields{
        {"متن :", "Text", FieldControl::Edit, 20, IMEditType::AllText, kNever, &Sample::text},
        {"مبلغ :", "Money", FieldControl::Edit, 12, IMEditType::Price, kNever, &Sample::money},
        {"تعداد :", "Count", FieldControl::Edit, 4, IMEditType::Number, "F_CountRequire", &Sample::count},
        {"نوع :", "Choice", FieldControl::Choice, 0, IMEditType::AllText, kNever, &Sample::choice},
        {"تاریخ :", "Date", FieldControl::Date, 10, IMEditType::Date, kNever, &Sample::date},
        {"توضیحات :", "Memo", FieldControl::Memo, 30, IMEditType::AllText, kNever, &Sample::memo},
        {"فعال", "Flag", FieldControl::Check, 0, IMEditType::AllText, kNever, &Sample::flag},
        {"سال :", "Typed", FieldControl::Choice, 0, IMEditType::AllText, kNever, &Sample::typed},
    };
    return fields;
}

class SampleEditor : public RecordEditor<Sample>
{
public:
    // countRequired decides the answer of switchOn for F_CountRequire, so one table serves both
    // the test of a required field and the tests that save with Count empty.
    explicit SampleEditor(bool countRequired)
        : RecordEditor({.formName = QStringLiteral("SampleForm"),
                        .caption = QStringLiteral("نمونه"),
                        .pairsPerRow = 2,
                        .switchOn =
                            [countRequired](const QString &name) {
                                return countRequired && name == QLatin1String("F_CountRequire");
                            }},
                       sampleFields())
    {
        // The keys differ from the positions: key 2 sits at index 1, so collecting the index
        // instead of the key would be noticed.
        combo(&Sample::choice)->addItem(QStringLiteral("یک"), 1);
        combo(&Sample::choice)->addItem(QStringLiteral("دو"), 2);
        // Editable, so that a text outside the list can be shown and collected; the test uses 1402
        // while the list holds only 1403.
        combo(&Sample::typed)->setEditable(true);
        combo(&Sample::typed)->addItem(QStringLiteral("1403"));
    }
    QList<Sample> stored;

protected:
    // Records the call and reports a default outcome. A refused save does not get here, so an
    // empty stored list proves the refusal came first.
    SaveOutcome store(const Sample &s) override
    {
        stored << s;
        return {};
    }
};

// A user name and its password: a Latin text and a masked field.
struct Login
{
    QString userName;
    QString password;
};

// Both fields are required, and the width of 8 on the password is what maskedField sees as its
// maximum length.
const QList<EditorField<Login>> &loginFields()
{
    static const QList<EditorField<Login>> fields{
        {"نام کاربری :", "UserName", FieldControl::Edit, 20, IMEditType::TextEnglish, kAlways, &Login::userName},
        {"کلمه عبور :", "Password", FieldControl::Password, 8, IMEditType::AllText, kAlways, &Login::password},
    };
    return fields;
}

// Keeps the collected logins in memory, so the exact password text can be compared, blanks
// included.
class LoginEditor : public RecordEditor<Login>
{
public:
    LoginEditor()
        : RecordEditor({.formName = QStringLiteral("LoginEditForm"), .caption = QStringLiteral("ورود")}, loginFields())
    {
    }
    QList<Login> stored;

protected:
    SaveOutcome store(const Login &l) override
    {
        stored << l;
        return {};
    }
};

} // namespace

// Each test starts with an empty error log, a logged-in user and no collected errors. Tests on
// tags open a real database per engine; the others need none.
class TstRecordEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // If the temporary folder could not be made, QTest skips all the tests rather than let them
    // write their log elsewhere.
    void initTestCase() { QVERIFY(m_logDir.isValid()); }
    void init()
    {
        TLib::setErrorLogFolder(m_logDir.path());
        // The failure tests check how the whole file begins, so an entry left by an earlier test
        // would be read in place of their own.
        QFile::remove(m_logDir.filePath(QStringLiteral("Error.log")));
        // The audit row is expected to name user 1, so a user must be in the session before
        // anything is saved.
        loginTestUser();
        m_errors.clear();
        // Collects error texts in place of showing them. It captures this, so cleanup has to
        // remove it.
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors.append(text); });
    }
    void cleanup()
    {
        TLib::setErrorDisplayHook({});
        session().clearUser();
    }

    void saveStoresRowAndAuditRow_data() { engines(); }
    // Goes the whole way from key presses to the database: the dialog is accepted, one audit row
    // exists and it describes the tag row.
    void saveStoresRowAndAuditRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TagEditor form(FailureShown::Status);
        form.database = &tdb.db();
        form.show();
        typeText(form.edit(&Tag::name), QStringLiteral("کتاب درسی"));
        button(form, "ذخیره")->click();

        QCOMPARE(form.result(), int(QDialog::Accepted));
        QVERIFY(m_errors.isEmpty());
        QSqlQuery tag = tdb.db().exec(QStringLiteral("SELECT TagId, TagName FROM Tag"));
        QVERIFY(tag.next());
        // The key is read back and used for the checks on the audit row, so the test does not
        // depend on how keys are numbered.
        const qint64 key = tag.value(0).toLongLong();
        QCOMPARE(tag.value(1).toString(), QStringLiteral("کتاب درسی"));
        QSqlQuery log = tdb.db().exec(
            QStringLiteral("SELECT Work, Cmnt, TableName, TableIdValue, FormName, ActionName, UserId FROM Log"));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("ثبت کلید واژه ") + QString::number(key));
        QCOMPARE(log.value(1).toString(), QStringLiteral("کتاب درسی"));
        QCOMPARE(log.value(2).toString(), QStringLiteral("Tag"));
        QCOMPARE(log.value(3).toLongLong(), key);
        QCOMPARE(log.value(4).toString(), QStringLiteral("TagEditForm"));
        QCOMPARE(log.value(5).toString(), QStringLiteral("aSave"));
        QCOMPARE(log.value(6).toLongLong(), 1);
        QVERIFY(!log.next());
    }

    // The audit row cannot be written: the save stores nothing, says so in Persian where the
    // screen shows failures, writes the error log, and keeps the dialog with what was typed.
    void failedSaveExplainsLogsAndStoresNothing_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("inBox");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s, red status", qPrintable(engine)) << engine << false;
            QTest::addRow("%s, message box", qPrintable(engine)) << engine << true;
        }
    }
    void failedSaveExplainsLogsAndStoresNothing()
    {
        QFETCH(QString, engine);
        QFETCH(bool, inBox);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TagEditor form(inBox ? FailureShown::MessageBox : FailureShown::Status);
        form.database = &tdb.db();
        form.show();
        // Only the audit table is taken away, so inserting the tag could succeed by itself. The
        // count of 0 in Tag below shows that the row does not survive when its audit row cannot be
        // written.
        tdb.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        typeText(form.edit(&Tag::name), QStringLiteral("کتاب"));
        button(form, "ذخیره")->click();

        const QString sentence = TLib::saveImpossibleText();
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 0);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LogAway")).toInt(), 0);
        if (inBox) {
            QCOMPARE(m_errors.size(), 1);
            // The box shows the general sentence, a blank line and then the database's message;
            // the size check makes sure that something follows the two line breaks.
            QVERIFY2(m_errors.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(m_errors.first()));
            QVERIFY(m_errors.first().size() > sentence.size() + 2); // the database's words below
        } else {
            QVERIFY(m_errors.isEmpty());
            // The status line gets the sentence alone, without the database's words.
            QCOMPARE(form.status()->text(), sentence);
        }
        QFile log(m_logDir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll());
        QVERIFY2(line.startsWith(QLatin1String("EDatabaseError---")), qPrintable(line));
        // The log entry carries the form's object name between slashes, which tells which screen
        // failed.
        QVERIFY(line.contains(QLatin1String("/TagEditForm/")));
        // Rejected is also the value a QDialog has before it is closed, so the visibility check is
        // needed to show that it is still open.
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(form.isVisible());
        QCOMPARE(form.edit(&Tag::name)->text(), QStringLiteral("کتاب"));
    }

    // A failure thrown by the screen's own store is a failure even when it says nothing: the
    // dialog stays and says the save was impossible.
    void refusalWithoutWordsStillRefuses()
    {
        TagEditor form(FailureShown::Status);
        // A set refusal holding an empty string, unlike the default of none. No database is given,
        // since store throws before it would use one.
        form.refusal = QString();
        form.show();
        typeText(form.edit(&Tag::name), QStringLiteral("کتاب"));
        button(form, "ذخیره")->click();
        QCOMPARE(form.result(), int(QDialog::Rejected));
        QVERIFY(form.isVisible());
        QCOMPARE(form.status()->text(), TLib::saveImpossibleText());
    }

    // A field left red refuses the save before anything is stored.
    void redFieldRefusesSave()
    {
        // Turns the Count requirement on while the field is empty, so it is the one field that
        // blocks the first save.
        SampleEditor form(true);
        form.show();
        button(form, "ذخیره")->click();
        QVERIFY(form.stored.isEmpty());
        QCOMPARE(form.status()->text(), FieldChecks::refusedText());
        QCOMPARE(TLib::frameOf(form.edit(&Sample::count)), TLib::FieldFrame::Red);
        // Persian digits are typed on purpose: the Number field has to give back 12.
        typeText(form.edit(&Sample::count), QStringLiteral("۱۲"));
        button(form, "ذخیره")->click();
        QCOMPARE(form.stored.size(), 1);
        QCOMPARE(form.stored.first().count, 12);
    }

    // What is shown comes back collected: money grouped and read as a number, a choice as its key,
    // a check box as its state, an editable choice as its typed text, empty fields as no value.
    void showAndCollect_data()
    {
        QTest::addColumn<bool>("filled");
        QTest::newRow("filled") << true;
        QTest::newRow("empty") << false;
    }
    void showAndCollect()
    {
        QFETCH(bool, filled);
        // Count must not be required here, or the empty case would be refused and nothing would be
        // stored.
        SampleEditor form(false);
        // Values follow the member order of Sample. Money 1250000 is shown as 1,250,000 and must
        // come back as 1250000; choice 2 is shown by its text and must come back as 2.
        const Sample s = filled ? Sample{QStringLiteral("متن"),
                                         1250000,
                                         7,
                                         2,
                                         QStringLiteral("1403/05/01"),
                                         QStringLiteral("یادداشت"),
                                         true,
                                         QStringLiteral("1402")}
                                : Sample{};
        form.showRecord(s);
        if (filled) {
            QCOMPARE(form.edit(&Sample::money)->text(), QStringLiteral("1,250,000"));
            QCOMPARE(form.combo(&Sample::choice)->currentText(), QStringLiteral("دو"));
            QCOMPARE(form.date(&Sample::date)->text(), QStringLiteral("1403/05/01"));
            QCOMPARE(form.combo(&Sample::typed)->currentText(), QStringLiteral("1402"));
        } else {
            // A combo box selects its first item when items are added to an empty one, so showing
            // a record without a choice has to clear that selection, or key 1 would be saved
            // unasked.
            QCOMPARE(form.combo(&Sample::choice)->currentIndex(), -1);
        }
        QCOMPARE(form.check(&Sample::flag)->isChecked(), filled);
        QCOMPARE(form.check(&Sample::flag)->text(), QStringLiteral("فعال"));
        button(form, "ذخیره")->click();
        QCOMPARE(form.stored.size(), 1);
        const Sample got = form.stored.first();
        QCOMPARE(got.text, s.text);
        QCOMPARE(got.money, s.money);
        QCOMPARE(got.count, s.count);
        QCOMPARE(got.choice, s.choice);
        QCOMPARE(got.date, s.date);
        QCOMPARE(got.memo, s.memo);
        QCOMPARE(got.flag, s.flag);
        QCOMPARE(got.typed, s.typed);
    }

    // Check boxes carry their caption and take the label's cell; with rows per column the fields
    // fill a column top to bottom before the next, in the tab order of the table.
    void checksFillColumns()
    {
        struct Flags
        {
            bool a = false, b = false, c = false;
        };
        // Declared before the panel, so the table is destroyed after it.
        const QList<EditorField<Flags>> fields{
            {"الف", "A", FieldControl::Check, 0, IMEditType::AllText, kNever, &Flags::a},
            {"ب", "B", FieldControl::Check, 0, IMEditType::AllText, kNever, &Flags::b},
            {"ج", "C", FieldControl::Check, 0, IMEditType::AllText, kNever, &Flags::c},
        };
        // With two rows per column, field i lands in row i % 2 and grid column 2 * (i / 2): A at
        // 0,0, B at 1,0 and C, with i = 2, at 0,2. Each box spans two grid columns because it also
        // fills the cell a label would take.
        RecordPanel<Flags> panel({.rowsPerColumn = 2}, fields);
        QVERIFY(panel.findChildren<QLabel *>().isEmpty());
        const auto place = [&panel](bool Flags::*column) {
            int row = 0, col = 0, rows = 0, cols = 0;
            panel.grid()->getItemPosition(panel.grid()->indexOf(panel.check(column)), &row, &col, &rows, &cols);
            return QList<int>{row, col, cols};
        };
        QCOMPARE(place(&Flags::a), (QList<int>{0, 0, 2}));
        QCOMPARE(place(&Flags::b), (QList<int>{1, 0, 2}));
        QCOMPARE(place(&Flags::c), (QList<int>{0, 2, 2}));
        QCOMPARE(panel.check(&Flags::a)->nextInFocusChain(), panel.check(&Flags::b));
        panel.showRecord({false, true, false});
        // Switches C on after the record was shown, so collect has to report the shown B and the
        // clicked C alike.
        panel.check(&Flags::c)->click();
        const Flags got = panel.collect();
        QVERIFY(!got.a);
        QVERIFY(got.b);
        QVERIFY(got.c);
    }

    // A column the screen's table has no such field for is a fault of the screen, not a crash.
    void unknownFieldThrows()
    {
        SampleEditor form(false);
        // Both members are in the table but as plain edits, so the lookup has to match the kind of
        // control as well as the member.
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.memo(&Sample::text));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.combo(&Sample::money));
    }

    // A password is masked, limited to its width and kept as typed, blanks included; a Latin text
    // keeps its letters; an empty password counts as missing.
    void maskedField()
    {
        LoginEditor form;
        form.show();
        QLineEdit *password = form.edit(&Login::password);
        QCOMPARE(password->echoMode(), QLineEdit::Password);
        QCOMPARE(password->maxLength(), 8);
        QCOMPARE(password->objectName(), QStringLiteral("Password"));
        QVERIFY_THROWS_EXCEPTION(std::logic_error, form.memo(&Login::password));
        typeText(form.edit(&Login::userName), QStringLiteral("sara"));
        // Only the password is missing at this point, so the refusal shows that an empty masked
        // field counts as empty.
        button(form, "ذخیره")->click();
        QVERIFY(form.stored.isEmpty());
        QCOMPARE(TLib::frameOf(password), TLib::FieldFrame::Red);
        typeText(password, QStringLiteral(" pass word 123"));
        // The 14 typed characters are cut to 8: a blank, "pass", a blank and "wo". The leading
        // blank uses up a place and is not trimmed.
        QCOMPARE(password->text(), QStringLiteral(" pass wo"));
        button(form, "ذخیره")->click();
        QCOMPARE(form.stored.size(), 1);
        QCOMPARE(form.stored.first().userName, QStringLiteral("sara"));
        QCOMPARE(form.stored.first().password, QStringLiteral(" pass wo"));
    }

    // The same fields inside a tab: typed, saved, the row and its audit row under the tab's name.
    void panelSavesRowAndAuditRow_data() { engines(); }
    void panelSavesRowAndAuditRow()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        TagTab tab(FailureShown::Status);
        tab.database = &tdb.db();
        tab.show();
        typeText(tab.fields->edit(&Tag::name), QStringLiteral("کتاب درسی"));
        // True means the panel stored the tag; the checks below then read both rows back from the
        // database.
        QVERIFY(tab.save());
        QVERIFY(m_errors.isEmpty());
        QSqlQuery tag = tdb.db().exec(QStringLiteral("SELECT TagId, TagName FROM Tag"));
        QVERIFY(tag.next());
        const qint64 key = tag.value(0).toLongLong();
        QCOMPARE(tag.value(1).toString(), QStringLiteral("کتاب درسی"));
        // One save must leave exactly one tag row.
        QVERIFY(!tag.next());
        QSqlQuery log = tdb.db().exec(QStringLiteral("SELECT Work, TableIdValue, FormName FROM Log"));
        QVERIFY(log.next());
        QCOMPARE(log.value(0).toString(), QStringLiteral("ثبت کلید واژه ") + QString::number(key));
        QCOMPARE(log.value(1).toLongLong(), key);
        QCOMPARE(log.value(2).toString(), QStringLiteral("TagTab"));
        QVERIFY(!log.next());
    }

    // In a tab too: an empty required field refuses first; a failed save is told as the tab
    // shows failures (the box, red on its status line, or both), is written to the error log
    // under the tab's name, stores nothing and keeps what was typed.
    void panelFailure_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("inBox");
        QTest::addColumn<bool>("inStatus");
        for (const QString &engine : TestDatabase::availableEngines()) {
            QTest::addRow("%s, red status", qPrintable(engine)) << engine << false << true;
            QTest::addRow("%s, message box", qPrintable(engine)) << engine << true << false;
            QTest::addRow("%s, both", qPrintable(engine)) << engine << true << true;
        }
    }
    void panelFailure()
    {
        QFETCH(QString, engine);
        QFETCH(bool, inBox);
        QFETCH(bool, inStatus);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // Turns the two flags into one mode. The rows above set at least one of them, so Status is
        // left for the case without a box.
        TagTab tab(inBox && inStatus ? FailureShown::BoxAndStatus
                                     : (inBox ? FailureShown::MessageBox : FailureShown::Status));
        tab.database = &tdb.db();
        tab.show();
        // The first save is tried while the database is still intact, so its refusal can only come
        // from the empty name field.
        QVERIFY(!tab.save());
        QCOMPARE(tab.status->text(), FieldChecks::refusedText());
        QCOMPARE(TLib::frameOf(tab.fields->edit(&Tag::name)), TLib::FieldFrame::Red);

        tdb.db().exec(QStringLiteral("ALTER TABLE Log RENAME TO LogAway"));
        typeText(tab.fields->edit(&Tag::name), QStringLiteral("کتاب"));
        QVERIFY(!tab.save());
        const QString sentence = TLib::saveImpossibleText();
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM Tag")).toInt(), 0);
        QCOMPARE(tdb.db().scalar(QStringLiteral("SELECT COUNT(*) FROM LogAway")).toInt(), 0);
        // Two saves have failed by now but at most one box was shown: the refused field is told on
        // the status line alone, in every mode.
        QCOMPARE(m_errors.size(), inBox ? 1 : 0);
        if (inBox) {
            QVERIFY2(m_errors.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(m_errors.first()));
            QVERIFY(m_errors.first().size() > sentence.size() + 2); // the database's words below
        }
        // In box-only mode the label may still hold the earlier refusal, so the check is only that
        // it does not show the failure sentence.
        if (inStatus)
            QCOMPARE(tab.status->text(), sentence);
        else
            QVERIFY(tab.status->text() != sentence);
        QFile log(m_logDir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString line = QString::fromUtf8(log.readAll());
        // The file begins with the database error although a refused save came before it, so
        // refusing a field writes no log entry.
        QVERIFY2(line.startsWith(QLatin1String("EDatabaseError---")), qPrintable(line));
        QVERIFY(line.contains(QLatin1String("/TagTab/")));
        QCOMPARE(tab.fields->edit(&Tag::name)->text(), QStringLiteral("کتاب"));
    }

    // A list without fields of its own tells a failed delete the same way, in one call.
    void reportWithoutFields()
    {
        QWidget list;
        list.setObjectName(QStringLiteral("MembersTab"));
        // The report needs only a widget with an object name, no panel. The exception's text goes
        // below the sentence in the box, and in the log it stands before the widget's name.
        FailureReport(&list, QString(), FailureShown::MessageBox).reportError(std::runtime_error("still referenced"));
        QCOMPARE(m_errors, QStringList{QStringLiteral("امكان ذخيره درست اطلاعات وجود ندارد.\n\nstill referenced")});
        QFile log(m_logDir.filePath(QStringLiteral("Error.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(QString::fromUtf8(log.readAll()).contains(QLatin1String("still referenced/MembersTab/")));
    }

private:
    // Sends one key click per character straight to the widget, so the text passes the field's own
    // input handling, such as its length limit. Qt::Key_unknown is enough because the character
    // travels as the event's text, which lets Persian letters through.
    static void typeText(QWidget *w, const QString &text)
    {
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    // Shared by the _data slots whose tests vary only by engine.
    static void engines()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Finds a button by its exact caption among all descendants and returns the first match. A
    // missing button ends the run through qFatal, so callers can click the result without a null
    // check.
    static QPushButton *button(const QWidget &form, const char *caption)
    {
        for (QPushButton *b : form.findChildren<QPushButton *>())
            if (b->text() == QString::fromUtf8(caption))
                return b;
        qFatal("no button %s", caption);
    }

    // Holds Error.log; the folder is deleted together with the test object.
    QTemporaryDir m_logDir;
    // Texts that reached the display hook in the current test; an empty list means no error box
    // would have appeared.
    QStringList m_errors;
};

QTEST_MAIN(TstRecordEditor)
#include "tst_recordeditor.moc"
