// The report of payments to persons without a case file: the three kinds of payment, a blank and
// a missing national code, the filters (amounts as typed, a credit-account payment stored as a
// negative amount), the person's name and descent, and the print.

#include "CaseFileTestData.h"
#include "casefiles/reports/OtherPersonReportForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/report/Report.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

const QString Code = QStringLiteral("0012345678");

// Case file 1 (type 1) and 2 (type 2), one person each. Payments, all of 1403/05/10 unless said:
//   remittance payment 1: 2,000, cash service 901, account 1, person with a case file code
//   credit-account payment 1: -3,000 (paid out), the same; credit 2 (a credit, not a payment)
//   direct payment 1: 6,000, non-cash service 902, account 2, case file 2, a code nobody holds
//   direct payments 2 (blank code), 3 (no code), 4 (1402/12/01, year 1402, 2,500)
void payments(db::Database &d)
{
    seedReferenceLists(d);
    // The type number equals the case file number, so filtering on type 2 leaves only payments of
    // case file 2.
    for (qint64 id : {1, 2}) {
        Fixtures::Household h;
        h.folderId = id;
        h.folderTypeId = int(id);
        Fixtures::addHousehold(d, h);
        Fixtures::addPerson(d, id);
    }
    // Parents come before the rows that refer to them, such as group 91 before its services and
    // Havaleh 1 before its payment, so the order also holds where foreign keys are enforced.
    const char *rows[] = {
        "INSERT INTO KhadamatGroup (KhadamatGroupID, KhadamatGroup) VALUES (91, 'معیشت')",
        "INSERT INTO KhadamatType (KhadamatTypeId, Text, KhadamatGroupID, Cash) VALUES (901, 'نقدی ماهانه', 91, 1), "
        "(902, 'سبد کالا', 91, 0)",
        "INSERT INTO Hesab (HesabId, Text) VALUES (2, 'صندوق')",
        "INSERT INTO OtherPerson (NationalCode, Name, Family, Sayyed) VALUES ('0012345678', 'علی', 'رضایی', 1)",
        "INSERT INTO Havaleh (HavalehId, Person_Code, KhadamatTypeId, HesabId, Year, HavalehTitle, NationalCode) "
        "VALUES (1, 1, 901, 1, 1403, 'کمک ماهانه', '0012345678')",
        "INSERT INTO HavalehPay (HavalehPayID, HavalehId, Date, Amount, HavalehType) VALUES (1, 1, '1403/05/10', "
        "2000, 'نقدی')",
        "INSERT INTO Variz (VarizID, Person_Code, KhadamatTypeId, HesabId, Year, Date, Amount, Bestankar, VarizTitle, "
        "NationalCode) VALUES (1, 1, 901, 1, 1403, '1403/05/10', -3000, 0, 'واریز', '0012345678'), "
        "(2, 1, 901, 1, 1403, '1403/05/10', 4000, 1, 'بستانکار', '0012345678')",
        "INSERT INTO DirectPayment (DirectPaymentId, Person_Code, FolderId, KhadamatTypeId, HesabId, Year, Date, "
        "Amount, DirectpaymentTitle, NationalCode) VALUES "
        "(1, 2, 2, 902, 2, 1403, '1403/05/10', 6000, 'سبد', '0099999999'), "
        "(2, 1, 1, 901, 1, 1403, '1403/05/10', 1500, 'بی کد', ''), "
        "(3, 1, 1, 901, 1, 1403, '1403/05/10', 1500, 'بی کد', NULL), "
        "(4, 1, 1, 901, 1, 1402, '1402/12/01', 2500, 'پارسال', '0012345678')",
    };
    execAll(d, rows);
}

// A RowKey is the kind of payment and its id: 1 for remittance, 2 for credit account, 3 for
// direct, so "3-4" is direct payment 4. Sorting makes the comparison independent of the grid's row
// order.
QStringList keys(const ListGrid *grid)
{
    QStringList out;
    for (int r = 0; r < grid->rowCount(); ++r)
        out << grid->value(r, QStringLiteral("RowKey")).toString();
    out.sort();
    return out;
}

// Selects by the item's data, not its text. An unknown value makes findData return -1, which
// clears the selection, and setCurrentIndex does not emit activated.
void choose(QWidget *form, const char *combo, const QVariant &value)
{
    auto *c = form->findChild<QComboBox *>(QString::fromLatin1(combo));
    c->setCurrentIndex(c->findData(value));
}

} // namespace

// Both tests seed the same payments, run the form's filter and read the grid. The first changes
// one group of controls per row and compares only the keys; the second keeps the presets and
// checks what the rows, footer and printed report contain.
class TestOtherPaymentReport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The login date is the day of most payments and provides the form's preset year and dates.
    // Changing it would alter the expected rows below.
    void init() { loginTestUser(1, QStringLiteral("1403/05/10")); }

    void filters_data()
    {
        TestDatabase::addEngineColumn();
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("expected");
        // Direct payments 2 and 3 appear in no row, not even without year and dates, so their
        // absence is due to the blank or missing code. The credit "2-2" is absent everywhere too.
        // Clearing the year and dates adds only "3-4", from 1402.
        const QList<std::tuple<const char *, QStringList>> rows{
            {"preset year and today", {"1-1", "2-1", "3-1"}},
            {"amounts as typed", {"1-1", "2-1"}},
            {"no year and no dates", {"1-1", "2-1", "3-1", "3-4"}},
            {"non-cash", {"3-1"}},
            {"case-file type", {"3-1"}},
            {"service group and type", {"1-1", "2-1"}},
            {"account", {"3-1"}},
        };
        for (const QString &e : TestDatabase::availableEngines())
            for (const auto &[change, expected] : rows)
                QTest::addRow("%s %s", qPrintable(e), change) << e << QString::fromUtf8(change) << expected;
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, change);
        QFETCH(QStringList, expected);
        TestDatabase tdb(engine);
        payments(tdb.db());
        // Built after the seeding, so that its lists can offer group 91 and account 2.
        TOtherPersonReportForm form;
        if (change == QLatin1String("amounts as typed")) {
            // One limit has Persian digits and the other Latin ones, both with a grouping comma.
            // They must read as 1000 and 5000, which admits 2000 and the stored -3000, taken as
            // 3000, and leaves out 6000.
            form.findChild<QLineEdit *>(QStringLiteral("StartPaidEdit"))->setText(QStringLiteral("۱,۰۰۰"));
            form.findChild<QLineEdit *>(QStringLiteral("EndPaidEdit"))->setText(QStringLiteral("5,000"));
        } else if (change == QLatin1String("no year and no dates")) {
            // The preset year 1403 alone would hide the payment of 1402/12/01, so emptying the
            // dates is not enough.
            for (const char *name : {"YearPaidEdit", "SolarDatePicker1", "SolarDatePicker2"})
                form.findChild<QLineEdit *>(QString::fromLatin1(name))->clear();
        } else if (change == QLatin1String("non-cash")) {
            // 0 matches the Cash value of service 902, which only direct payment 1 uses.
            choose(&form, "TypeCombo", 0);
        } else if (change == QLatin1String("case-file type")) {
            choose(&form, "SickStateCombo", 2);
        } else if (change == QLatin1String("service group and type")) {
            auto *group = form.findChild<QComboBox *>(QStringLiteral("KhadamatGroupPaidCombo"));
            group->setCurrentIndex(group->findData(91));
            // Qt emits activated only for a choice made by the user, so it is sent by hand to let
            // the form react to the group before service 901 is looked up.
            Q_EMIT group->activated(group->currentIndex());
            choose(&form, "KhadamatPaidCombo", 901);
        } else if (change == QLatin1String("account")) {
            choose(&form, "HesabPaidCombo", 2);
        }
        form.aFilterExecute();
        QCOMPARE(keys(form.Grid()), expected);
    }

    // The person's name and descent; a code nobody holds shows no name and "عام". The print.
    void rowsAndPrint_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void rowsAndPrint()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        payments(tdb.db());
        QTemporaryDir dir;
        // Points the program at an empty temporary folder, so the report layout found there later
        // must have been put there during this test.
        programSettings().ProgramFolder = dir.path();
        TOtherPersonReportForm form;
        form.aFilterExecute();
        ListGrid *grid = form.Grid();
        QCOMPARE(grid->rowCount(), 3);
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString key = grid->value(r, QStringLiteral("RowKey")).toString();
            // Direct payment 1 carries a code with no OtherPerson row; the other two belong to the
            // one person seeded.
            const bool known = key != QLatin1String("3-1");
            QCOMPARE(grid->value(r, QStringLiteral("OtherPersonStr")).toString(),
                     known ? QStringLiteral("علی رضایی") : QString());
            QCOMPARE(grid->value(r, QStringLiteral("OtherPersonSayyesStr")).toString(),
                     known ? QStringLiteral("سید") : QStringLiteral("عام"));
            if (key == QLatin1String("2-1")) {
                // Stored as -3000 but shown as a positive amount. The Variz row holds no kind of
                // its own, so the report supplies the text checked next.
                QCOMPARE(grid->value(r, QStringLiteral("Amount")).toLongLong(), 3000);
                QCOMPARE(grid->value(r, QStringLiteral("HavalehType")).toString(), QStringLiteral("واریز به بانک"));
            }
        }
        // 2000 + 3000 + 6000 = 11000. Adding the stored values would give 5000, because of the
        // negative one.
        QCOMPARE(grid->footerText(grid->columnOf(QStringLiteral("Amount"))).remove(QLatin1Char(',')),
                 QStringLiteral("11000"));

        // Only the print is skipped without the tool; the grid checks above have already run.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        auto report = form.printedReport();
        QVERIFY(report);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("Files/Reports/OtherPerson/OtherPersonReport.fr3"))));
        const QString pdf = dir.filePath(QStringLiteral("payments.pdf"));
        QVERIFY(report->exportPdf(pdf));
        QProcess p;
        // The "-" sends the extracted text to standard output, where it is read below.
        p.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        p.waitForFinished(60000);
        QString text = QString::fromUtf8(p.readAllStandardOutput());
        // Text extracted from a right-to-left page may carry direction marks and uneven spacing.
        // These are removed along with colons, which is why the expected strings are written
        // without spaces; the comma in 6,000 stays.
        text.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\s:]")));
        for (const QString &expected : {QStringLiteral("گزارشپرداختهایموردی"), QStringLiteral("علیرضایی"),
                                        QStringLiteral("1403/05/10"), QStringLiteral("6,000")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
    }
};

QTEST_MAIN(TestOtherPaymentReport)
#include "tst_otherpaymentreport.moc"
