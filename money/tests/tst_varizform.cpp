// The bank deposit screen as staff use it, on both engines: today's list at opening, the run
// asked first and the list shown by family name, the list of another date, the print, each
// bank's files written from the list in the order shown (golden copies for a list sorted by the
// amount), and rows the bank would misread refused with their case files named.

#include "calendar/widgets/SolarDatePicker.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/reporting/ReportPrepare.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/data/CreditData.h"
#include "money/deposit/VarizForm.h"
#include "platform/db/Database.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

struct Payee
{
    const char *name;
    const char *family;
    const char *account;
    const char *sheba;
    qint64 credit;
};

// Three members with credit: listed by family کریمی, گودرزی, یزدانی.
QList<qint64> members(db::Database &d)
{
    const QList<Payee> payees{
        {"یگانه", "یزدانی", " 1001 ", "120170000000000000001001", 250000},
        {"ژاله", "کریمی", "1002  ", "120170000000000000001002", 4000000},
        {"چنگیز", "گودرزی", "1003", "120170000000000000001003", 1000000},
    };
    QList<qint64> persons;
    for (const Payee &p : payees) {
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 person =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
        d.exec(QStringLiteral("UPDATE Person SET Name = ?, Family = ?, BankNumber = ?, NatCode = ? "
                              "WHERE Person_Code = ?"),
               {QString::fromUtf8(p.name), QString::fromUtf8(p.family), QString::fromUtf8(p.account),
                Fixtures::nationalCode(person), person});
        d.exec(QStringLiteral("UPDATE Folder SET BankSheba = ? WHERE FolderId = ?"),
               {QString::fromUtf8(p.sheba), folder});
        Fixtures::addCredit(d, person, {{"Amount", p.credit}, {"Date", "1403/02/01"}});
        persons << person;
    }
    return persons;
}

QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

class TestVarizForm : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { installReportSupport(); }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/21"));
        m_dir = std::make_unique<QTemporaryDir>();
        programSettings().ProgramFolder = m_dir->path();
        organisation().OrganisationName = QStringLiteral("موسسه خیریه امید");
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return m_answer;
        });
        TVarizForm::setPrintHook([this](rpt::Report &r) {
            m_pages = r.pageCount();
            m_pdf = m_dir->filePath(QStringLiteral("list.pdf"));
            QVERIFY(r.exportPdf(m_pdf));
        });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TVarizForm::setPrintHook({});
        m_messages.clear();
        m_answer = true;
        m_pages = -1;
    }

    void depositAndFiles_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void depositAndFiles()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const QList<qint64> persons = members(d);
        TVarizForm form;
        form.show();
        QCOMPARE(form.newDate()->text(), QStringLiteral("1403/05/21"));
        QCOMPARE(form.oldDate()->text(), QStringLiteral("1403/05/21"));
        QCOMPARE(form.grid()->rowCount(), 0);

        // "No": nothing runs
        m_answer = false;
        form.aVarizExecute();
        QCOMPARE(m_messages, QStringList{QStringLiteral("آيا از واريز به حساب اطمينان كافي داريد؟")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM tmpVariz")).toInt(), 0);
        m_answer = true;
        form.oldDate()->setText(QStringLiteral("1403/04/21"));
        form.aVarizExecute();
        QCOMPARE(form.grid()->rowCount(), 3);
        QCOMPARE(form.grid()->value(0, QStringLiteral("Family")).toString(), QStringLiteral("کریمی"));
        QCOMPARE(form.grid()->value(1, QStringLiteral("Family")).toString(), QStringLiteral("گودرزی"));
        QCOMPARE(form.grid()->value(2, QStringLiteral("Family")).toString(), QStringLiteral("یزدانی"));
        QCOMPARE(form.grid()->footerText(form.grid()->columnOf(QStringLiteral("Amount"))), QStringLiteral("5,250,000"));
        for (qint64 p : persons)
            QCOMPARE(CreditData::balance(d, p, 1403), 0);

        // the print: one page over the list
        form.aPrintExecute();
        QCOMPARE(m_pages, 1);
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("Files/Reports/Financial/VarizList.fr3"))));

        // the files follow the order shown: by amount, the smallest first
        form.grid()->sort(form.grid()->columnOf(QStringLiteral("Amount")), Qt::AscendingOrder);
        QCOMPARE(form.grid()->value(0, QStringLiteral("Family")).toString(), QStringLiteral("یزدانی"));
        m_messages.clear();
        form.aMellatExecute();
        QCOMPARE(m_messages, QStringList{TVarizForm::writtenText(m_dir->path(), QStringLiteral("1403/05/21"))});
        compareGolden(QStringLiteral("mellat-sorted"), persons);
        form.aMelliExecute();
        compareGolden(QStringLiteral("melli-sorted"), persons);

        // another date shows its own (empty) list; back to the run's date shows it again
        form.newDate()->setText(QStringLiteral("1403/05/22"));
        QCOMPARE(form.grid()->rowCount(), 0);
        form.newDate()->setText(QStringLiteral("1403/05/21"));
        QCOMPARE(form.grid()->rowCount(), 3);
    }

    // A member without a Sheba: the Melli files are refused, naming the case file; Mellat's are made.
    void refusedRows()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        const QList<qint64> persons = members(d);
        const qint64 folder =
            d.scalar(QStringLiteral("SELECT FolderId FROM Person WHERE Person_Code = ?"), {persons.at(1)}).toLongLong();
        d.exec(QStringLiteral("UPDATE Folder SET BankSheba = NULL WHERE FolderId = ?"), {folder});
        TVarizForm form;
        form.aVarizExecute();
        m_messages.clear();
        form.aMelliExecute();
        QCOMPARE(m_messages.size(), 1);
        QVERIFY2(m_messages.first().contains(
                     QStringLiteral("پرونده %1 - ژاله کریمی : شماره شبا باید ۲۴ رقم باشد").arg(folder)),
                 qPrintable(m_messages.first()));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("FL030521.PAY"))));
        QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("Nik030521.PAY"))));
        m_messages.clear();
        form.aMellatExecute();
        QCOMPARE(m_messages, QStringList{TVarizForm::writtenText(m_dir->path(), QStringLiteral("1403/05/21"))});
        QVERIFY(QFile::exists(m_dir->filePath(QStringLiteral("FL030521.PAY"))));
    }

    // The files and the print hold every row of the date's deposit list in the database, also
    // rows the list on the screen has not read (a long list shows its first page while it counts
    // the rest), and the message names the folder and both files.
    void filesHoldTheWholeList_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void filesHoldTheWholeList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        db::Database &d = tdb.db();
        const QList<qint64> persons = members(d);
        TVarizForm form;
        form.aVarizExecute();
        QCOMPARE(form.grid()->rowCount(), 3);
        // a row the list has not read
        const qint64 folder = Fixtures::addFamily(d, 1);
        const qint64 late =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();
        d.exec(QStringLiteral("UPDATE Person SET Name = 'آرش', Family = 'احمدی', BankNumber = '1004', NatCode = ? "
                              "WHERE Person_Code = ?"),
               {Fixtures::nationalCode(late), late});
        d.exec(QStringLiteral("UPDATE Folder SET BankSheba = '120170000000000000001004' WHERE FolderId = ?"), {folder});
        d.exec(QStringLiteral("INSERT INTO tmpVariz (Person_Code, Amount, Date) VALUES (?, 7000, '1403/05/21')"),
               {late});
        QCOMPARE(form.grid()->rowCount(), 3);

        m_messages.clear();
        form.aMellatExecute();
        QCOMPARE(m_messages.size(), 1);
        for (const QString &part :
             {QDir::toNativeSeparators(m_dir->path()), QStringLiteral("FL030521.PAY"), QStringLiteral("Nik030521.PAY")})
            QVERIFY2(m_messages.first().contains(part), qPrintable(m_messages.first()));
        // the header: 4 rows, 5,257,000 rials; the row read late comes first, by family name
        const QByteArray transfer = read(m_dir->filePath(QStringLiteral("FL030521.PAY")));
        QVERIFY2(transfer.startsWith("0000000004000000005257000\r\n0000001004000000000007000"), transfer.constData());
        QCOMPARE(transfer.count('\n'), 4);
        form.aMelliExecute();
        QCOMPARE(read(m_dir->filePath(QStringLiteral("Nik030521.PAY"))).count('\n'), 4);

        form.aPrintExecute();
        QCOMPARE(m_pages, 1);
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        const QString printed = testkit::pdfText(m_pdf);
        for (const QString &family : {QStringLiteral("احمدی"), QStringLiteral("کریمی")})
            QVERIFY2(testkit::containsText(printed, family), qPrintable(printed));
        Q_UNUSED(persons);
    }

    // An invalid new date is told; nothing is booked.
    void invalidDate()
    {
        TestDatabase tdb;
        db::Database &d = tdb.db();
        members(d);
        TVarizForm form;
        form.newDate()->setText(QStringLiteral("1403/13/01"));
        m_messages.clear();
        form.aVarizExecute();
        QCOMPARE(m_messages.last(), QStringLiteral("تاریخ واریز فعلی نامعتبر است."));
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Variz WHERE Bestankar = 0")).toInt(), 0);
    }

private:
    // The golden copies name the members by their codes: those are replaced by markers first.
    void compareGolden(const QString &folder, const QList<qint64> &persons)
    {
        for (const QString &name : {QStringLiteral("FL030521.PAY"), QStringLiteral("Nik030521.PAY")}) {
            QByteArray bytes = read(m_dir->filePath(name));
            for (int i = 0; i < persons.size(); ++i) {
                const QByteArray code = QByteArray::number(persons.at(i));
                const QByteArray marker = QByteArray::number(i + 1);
                const QByteArray from = "-" + code + "-", to = "-P" + marker + "-", id = "N" + marker;
                bytes.replace(from, to);
                bytes.replace(Fixtures::nationalCode(persons.at(i)).toLatin1(), id);
            }
            const QString copy =
                QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/golden/") + folder + QLatin1Char('/') + name;
            if (qEnvironmentVariableIsSet("VELNORA_WRITE_GOLDEN")) {
                QDir().mkpath(QFileInfo(copy).absolutePath());
                QFile f(copy);
                QVERIFY(f.open(QIODevice::WriteOnly));
                f.write(bytes);
            }
            QCOMPARE(bytes, read(copy));
        }
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    QStringList m_messages;
    bool m_answer = true;
    int m_pages = -1;
    QString m_pdf;
};

QTEST_MAIN(TestVarizForm)
#include "tst_varizform.moc"
