// The banks' transfer files and control lists, byte for byte against the golden copies: an
// empty list, three rows with Persian letters and blanks around the numbers; the rows a bank
// would misread refused with nothing written; an unwritable folder leaving nothing behind.
// Set VELNORA_WRITE_GOLDEN=1 to rewrite the golden copies after a deliberate change.

#include "money/kit/BankFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace money;

// Lets Qt Test keep these types in data columns and hand them back through `QFETCH`. The macro has
// to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(money::Bank)
Q_DECLARE_METATYPE(money::DepositRow)

namespace {

// The file names take the last two digits of the year, then month and day: 1403/05/21 gives
// 030521.
const QString kDate = QStringLiteral("1403/05/21");

// Rows that both banks accept, among them blanks around numbers, a sheba in Persian digits and an
// empty national code. The amounts 3,000,000, 250,000 and 999,999,996,749,999 add up to
// 999,999,999,999,999, so adding even 1 passes the Mellat limit. The list is returned by value, so
// a test may change its copy.
QList<DepositRow> threeRows()
{
    return {
        {QStringLiteral("  12345  "), QStringLiteral(" 120170000000123456789012 "), 3000000, QStringLiteral("علی"),
         QStringLiteral("کیانی"), 101, QStringLiteral("0012345679"), QStringLiteral("5")},
        {QStringLiteral("9876543210"), QStringLiteral("۱۲۰۱۷۰۰۰۰۰۰۰۹۸۷۶۵۴۳۲۱۰۹۸"), 250000, QStringLiteral("ژاله"),
         QStringLiteral("پورچگینی"), 102, QStringLiteral(" 0023456781 "), QStringLiteral("6")},
        // the total is the 15 digits the Mellat header takes, no more
        {QStringLiteral("1"), QStringLiteral("000000000000000000000001"), 999999996749999LL, QStringLiteral("یگانه "),
         QStringLiteral(" گودرزی"), 103, QString(), QStringLiteral("7")},
    };
}

// A row that is valid apart from what the caller puts in, so a refusal can be traced to that one
// change. Its case file number 42 does not occur in `threeRows()`, which lets the tests find it in
// the error text.
DepositRow fourth(const QString &name, const QString &family = QStringLiteral("کریمی"))
{
    return DepositRow{
        QStringLiteral("123"), QStringLiteral("120170000000123456789012"), 1000, name, family, 104, QString(),
        QStringLiteral("42")};
}

// The golden copies beside this source file.
QString goldenCopy(const QString &folder, const QString &name)
{
    // The source folder is fixed when the test is built, so the copies are found whatever folder
    // the test is started from.
    return QStringLiteral(QT_TESTCASE_SOURCEDIR "/tests/golden/") + folder + QLatin1Char('/') + name;
}

// A file that cannot be opened gives a marker rather than empty bytes, because an empty file is a
// valid result: the Melli transfer file for no rows.
QByteArray read(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

} // namespace

// No database is used here. Each test that writes does so in a `QTemporaryDir` of its own, which
// is deleted with its contents when the test returns.
class TestBankFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void codePage()
    {
        // The Persian and the Arabic yeh are different characters in Unicode but must come out as
        // the same byte.
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("ی")), QByteArray("\xED"));
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("ي")), QByteArray("\xED"));
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("ک")), QByteArray("\x98"));
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("گپچژ")), QByteArray("\x90\x81\x8D\x8E"));
        // The first three digits are the Persian forms and the last two the Arabic ones; both
        // kinds must become plain ASCII digits.
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("۱۲۳٤٥")), QByteArray("12345"));
        // The euro sign has a place in the code page, at 0x80. The check mark has none and becomes
        // a question mark.
        QCOMPARE(BankFiles::toAnsi(QStringLiteral("a€✓")), QByteArray("a\x80?"));
        QCOMPARE(BankFiles::transferName(kDate), QStringLiteral("FL030521.PAY"));
        QCOMPARE(BankFiles::controlName(kDate), QStringLiteral("Nik030521.PAY"));
    }

    void golden_data()
    {
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<bool>("empty");
        QTest::addColumn<QString>("folder");
        // The last column names the folder below `tests/golden` that holds the two expected files
        // for the row.
        QTest::newRow("mellat empty") << Bank::Mellat << true << "mellat-empty";
        QTest::newRow("melli empty") << Bank::Melli << true << "melli-empty";
        QTest::newRow("mellat three") << Bank::Mellat << false << "mellat-three";
        QTest::newRow("melli three") << Bank::Melli << false << "melli-three";
    }
    void golden()
    {
        QFETCH(Bank, bank);
        QFETCH(bool, empty);
        QFETCH(QString, folder);
        QTemporaryDir out;
        const QList<DepositRow> rows = empty ? QList<DepositRow>{} : threeRows();
        // `write()` returns its error text, so an empty string means that both files were written.
        QCOMPARE(BankFiles::write(out.path(), bank, kDate, rows), QString());
        // The list must match exactly, so an extra file fails too. `entryList()` sorts by name by
        // default, which is why the transfer file comes first.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files),
                 (QStringList{QStringLiteral("FL030521.PAY"), QStringLiteral("Nik030521.PAY")}));
        for (const QString &name : {QStringLiteral("FL030521.PAY"), QStringLiteral("Nik030521.PAY")}) {
            const QString copy = goldenCopy(folder, name);
            // In this mode the fresh output becomes the golden copy, so the comparison after it
            // passes by construction. Look at the changed copies before keeping them.
            if (qEnvironmentVariableIsSet("VELNORA_WRITE_GOLDEN")) {
                QVERIFY(QFileInfo(copy).absoluteDir().exists());
                // `QFile::copy()` does not overwrite an existing file, so the old copy has to go
                // first.
                QFile::remove(copy);
                QVERIFY(QFile::copy(QDir(out.path()).filePath(name), copy));
            }
            QCOMPARE(read(QDir(out.path()).filePath(name)), read(copy));
        }
        // These bytes are spelled out in the code as well, so rewriting the golden copies cannot
        // quietly change them. With no rows Mellat still gets a header of zeros, while Melli has
        // no header and its file is empty.
        if (empty && bank == Bank::Mellat)
            QCOMPARE(read(QDir(out.path()).filePath(QStringLiteral("FL030521.PAY"))),
                     QByteArray("0000000000000000000000000"));
        if (empty && bank == Bank::Melli)
            QCOMPARE(read(QDir(out.path()).filePath(QStringLiteral("FL030521.PAY"))), QByteArray());
    }

    // A second action for the date replaces both files.
    void replaces()
    {
        QTemporaryDir out;
        // The names depend on the date and not on the bank, so the Melli files land on the Mellat
        // ones. Using two banks makes the contents differ, which shows that the second write
        // really replaced the first.
        QCOMPARE(BankFiles::write(out.path(), Bank::Mellat, kDate, threeRows()), QString());
        QCOMPARE(BankFiles::write(out.path(), Bank::Melli, kDate, threeRows()), QString());
        QCOMPARE(read(QDir(out.path()).filePath(QStringLiteral("FL030521.PAY"))),
                 BankFiles::transfer(Bank::Melli, threeRows()));
        QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
    }

    // Rows the bank would misread: nothing written, each refused row named with its fault.
    void refused_data()
    {
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("sheba");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("problem");
        // A valid number of 24 digits, so each row below differs from a good one in a single
        // field. `left(23)` makes it one digit too short.
        const QString sheba = QStringLiteral("120170000000123456789012");
        // The Mellat rows test the account and the Melli rows the sheba, since each bank has its
        // own rule for them. The amount limits are tested on Mellat at both ends and on Melli at
        // 0.
        QTest::newRow("11-digit account")
            << Bank::Mellat << "12345678901" << sheba << qint64(1000) << "شماره حساب باید ۱ تا ۱۰ رقم باشد";
        // Blanks around a number are ignored, so an account of blanks alone counts as empty.
        QTest::newRow("empty account") << Bank::Mellat << "   " << sheba << qint64(1000)
                                       << "شماره حساب باید ۱ تا ۱۰ رقم باشد";
        QTest::newRow("account with a dash")
            << Bank::Mellat << "123-45" << sheba << qint64(1000) << "شماره حساب باید ۱ تا ۱۰ رقم باشد";
        QTest::newRow("23-digit sheba") << Bank::Melli << "123" << sheba.left(23) << qint64(1000)
                                        << "شماره شبا باید ۲۴ رقم باشد";
        QTest::newRow("empty sheba") << Bank::Melli << "123" << QString() << qint64(1000)
                                     << "شماره شبا باید ۲۴ رقم باشد";
        QTest::newRow("amount 0 mellat") << Bank::Mellat << "123" << sheba << qint64(0) << "مبلغ باید ۱ تا ۱۵ رقم باشد";
        QTest::newRow("amount 0 melli") << Bank::Melli << "123" << sheba << qint64(0) << "مبلغ باید ۱ تا ۱۵ رقم باشد";
        // 1,000,000,000,000,000 is the smallest amount with 16 digits, one past the largest
        // allowed.
        QTest::newRow("16-digit amount") << Bank::Mellat << "123" << sheba << qint64(1000000000000000LL)
                                         << "مبلغ باید ۱ تا ۱۵ رقم باشد";
    }
    void refused()
    {
        QFETCH(Bank, bank);
        QFETCH(QString, account);
        QFETCH(QString, sheba);
        QFETCH(qint64, amount);
        QFETCH(QString, problem);
        QTemporaryDir out;
        QList<DepositRow> rows = threeRows();
        // The bad row goes between good ones, so the test also shows that the rows before and
        // after it are not written without it.
        rows.insert(1, DepositRow{account, sheba, amount, QStringLiteral("مریم"), QStringLiteral("کریمی"), 104,
                                  QString(), QStringLiteral("42")});
        const QString error = BankFiles::write(out.path(), bank, kDate, rows);
        QVERIFY(error.contains(QStringLiteral("پرونده 42 - مریم کریمی : ") + problem));
        // The word stands once for each refused row, so a count of 1 means that the three good
        // rows were not reported.
        QCOMPARE(error.count(QStringLiteral("پرونده ")), 1);
        // Hidden files are listed too, so a leftover temporary file with a hidden name would also
        // fail the test.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // Names and codes that would forge a line or shift a field: the whole file refused, the row
    // named, nothing written. A comma only shifts the Melli fields.
    void forgingText_data()
    {
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<DepositRow>("row");
        QTest::addColumn<QString>("problem"); // empty: written
        // Text shaped like the fields of a transfer line. Placed after a line break in a name, it
        // would read as a row of its own.
        const QString forged = QStringLiteral("900000000,IR999999999999999999999999,,x");
        // The two messages differ because Melli separates its fields with commas and must refuse a
        // comma in a name, while for Mellat a comma is ordinary text.
        const QString melliName = QStringLiteral("نام نباید ویرگول، سطر جدید یا نویسه کنترلی داشته باشد");
        const QString mellatName = QStringLiteral("نام نباید سطر جدید یا نویسه کنترلی داشته باشد");
        struct Case
        {
            const char *name;
            DepositRow row;
        };
        // Each of these is refused for both banks. Besides CR, LF and NUL the list has characters
        // that are easy to overlook: two that change the direction of the text and the Unicode
        // paragraph separator.
        const Case cases[] = {
            {"CR LF and a forged line", fourth(QStringLiteral("مریم\r\n") + forged)},
            {"LF alone", fourth(QStringLiteral("مریم\n") + forged)},
            {"CR in the family", fourth(QStringLiteral("مریم"), QStringLiteral("کریمی\r"))},
            {"NUL", fourth(QStringLiteral("مریم") + QChar(0) + QStringLiteral("x"))},
            {"right-to-left override", fourth(QStringLiteral("مریم") + QChar(0x202E))},
            {"isolate", fourth(QStringLiteral("مریم") + QChar(0x2067))},
            {"paragraph separator", fourth(QStringLiteral("مریم") + QChar(0x2029))},
        };
        for (const Case &c : cases)
            for (Bank bank : {Bank::Mellat, Bank::Melli})
                QTest::newRow(qPrintable(QLatin1String(c.name) +
                                         (bank == Bank::Mellat ? QStringLiteral(" mellat") : QStringLiteral(" melli"))))
                    << bank << c.row << (bank == Bank::Melli ? melliName : mellatName);
        QTest::newRow("comma melli") << Bank::Melli << fourth(QStringLiteral("مریم,") + forged) << melliName;
        // The empty problem makes `forgingText()` expect a written file. It is the one row here
        // that does.
        QTest::newRow("comma mellat") << Bank::Mellat << fourth(QStringLiteral("مریم,ر")) << QString();
        DepositRow dash = fourth(QStringLiteral("مریم"));
        // An empty national code is allowed, as `fourth()` itself has one, but a code that is
        // given must be digits.
        dash.natCode = QStringLiteral("00-12345");
        for (Bank bank : {Bank::Mellat, Bank::Melli})
            QTest::newRow(bank == Bank::Mellat ? "national code with a dash mellat" : "national code with a dash melli")
                << bank << dash << QStringLiteral("کد ملی باید حداکثر ۱۰ رقم باشد");
        DepositRow code = fourth(QStringLiteral("مریم"));
        code.personCode = -104;
        QTest::newRow("negative person code") << Bank::Mellat << code << QStringLiteral("شماره شخص معتبر نیست");
        DepositRow account = fourth(QStringLiteral("مریم"));
        // Melli checks the account as well, with a limit of 24 digits where Mellat allows 10. The
        // line break is what makes this short one invalid.
        account.account = QStringLiteral("12\r\n34");
        QTest::newRow("melli account with a line break")
            << Bank::Melli << account << QStringLiteral("شماره حساب باید حداکثر ۲۴ رقم باشد");
    }
    void forgingText()
    {
        QFETCH(Bank, bank);
        QFETCH(DepositRow, row);
        QFETCH(QString, problem);
        QTemporaryDir out;
        QList<DepositRow> rows = threeRows();
        // The three amounts already add up to the most the Mellat header can hold. Without this
        // cut, the 1,000 of the added row would get the file refused for its total, and the comma
        // row could not be written.
        rows[2].amount = 5000;
        rows.insert(1, row);
        const QString error = BankFiles::write(out.path(), bank, kDate, rows);
        if (problem.isEmpty()) {
            QCOMPARE(error, QString());
            QCOMPARE(BankFiles::transfer(bank, rows).count("\r\n"), 4); // one line a row, no more
            return;
        }
        QVERIFY2(error.contains(QStringLiteral("پرونده 42 - ")), qPrintable(error));
        QVERIFY2(error.contains(problem), qPrintable(error));
        // Just the added row may be named; the three good ones must not appear.
        QCOMPARE(error.count(QStringLiteral("پرونده ")), 1);
        // the refusal shows the name without the characters that forged it
        QCOMPARE(BankFiles::refusalText(BankFiles::refused(bank, rows)).count(QLatin1Char('\n')), 1);
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A Mellat total past the header's 15 digits refuses the file; Melli has no header.
    void totalPastTheHeader_data()
    {
        QTest::addColumn<Bank>("bank");
        QTest::addColumn<bool>("written");
        QTest::newRow("mellat") << Bank::Mellat << false;
        QTest::newRow("melli") << Bank::Melli << true;
    }
    void totalPastTheHeader()
    {
        QFETCH(Bank, bank);
        QFETCH(bool, written);
        QTemporaryDir out;
        QList<DepositRow> rows = threeRows();
        rows.append(fourth(QStringLiteral("مریم")));
        rows.last().amount = 1; // 999,999,999,999,999 + 1
        const QString error = BankFiles::write(out.path(), bank, kDate, rows);
        QCOMPARE(error.isEmpty(), written);
        // Exactly 999,999,999,999,999 still passes for both banks, so the limit itself is allowed
        // and the refusal starts one above it.
        QCOMPARE(BankFiles::refusedTotal(bank, threeRows()), std::nullopt);
        if (!written) {
            // `write()` must report the same text that `refusedTotal()` gives, so a caller who
            // asks beforehand sees the same message.
            QCOMPARE(error, *BankFiles::refusedTotal(bank, rows));
            QVERIFY(error.contains(QStringLiteral("۱۵ رقم")));
            QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
            // rows each of 15 digits whose sum passes 64 bits: refused, not wrapped round
            QList<DepositRow> huge(10000, fourth(QStringLiteral("مریم")));
            // 10,000 times 999,999,999,999,999 is nearly 10^19, while a signed 64-bit number ends
            // near 9.22 * 10^18. A sum that wrapped would turn negative and look smaller than the
            // limit.
            for (DepositRow &r : huge)
                r.amount = 999999999999999LL;
            QVERIFY(BankFiles::refusedTotal(bank, huge).has_value());
        }
    }

    // An unwritable folder: an error, and neither file nor temporary is left.
    void unwritable()
    {
        QTemporaryDir out;
        const QString locked = QDir(out.path()).filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(locked));
        // The folder can still be entered and listed, but no file can be created in it.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // Permission bits do not hold back root, so under that user the write would succeed and
        // the test would prove nothing.
        if (QFileInfo(locked).isWritable())
            QSKIP("the folder stays writable for this user (root)");
        const QString error = BankFiles::write(locked, Bank::Mellat, kDate, threeRows());
        // Write permission is given back before the first check, because a failing `QVERIFY`
        // returns at once and the temporary folder still has to be cleaned up.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(error.startsWith(QStringLiteral("فایل ساخته نشد")));
        QVERIFY(QDir(locked).entryList(QDir::Files | QDir::Hidden | QDir::System).isEmpty());
    }

    // The control list cannot replace what is in its place: the transfer file written just before
    // it is taken back, so a transfer file never stands without its control list.
    void secondFileFails_data()
    {
        QTest::addColumn<QString>("inTheWay");
        // Each row names the one of the two files whose place is blocked. With the control list
        // blocked, the transfer file must be removed again; with the transfer file blocked, no
        // control list may be left.
        QTest::newRow("control list") << "Nik030521.PAY";
        QTest::newRow("transfer file") << "FL030521.PAY";
    }
    void secondFileFails()
    {
        QFETCH(QString, inTheWay);
        QTemporaryDir out;
        // A folder with the file's own name stands in the way, so the file cannot take that place.
        QVERIFY(QDir(out.path()).mkdir(inTheWay));
        // Something inside keeps the folder from being replaced or removed as an empty one.
        QDir(out.path()).mkdir(inTheWay + QStringLiteral("/inside"));
        const QString error = BankFiles::write(out.path(), Bank::Mellat, kDate, threeRows());
        QVERIFY(error.startsWith(QStringLiteral("فایل ساخته نشد")));
        // `QDir::Files` leaves out the blocking folder itself, so the list is empty when neither
        // file nor a temporary remains.
        QVERIFY(QDir(out.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    // A folder that is not there at all (the path names a file): the same.
    void missingFolder()
    {
        QTemporaryDir out;
        const QString file = QDir(out.path()).filePath(QStringLiteral("plain"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString error = BankFiles::write(file, Bank::Melli, kDate, threeRows());
        QVERIFY(error.startsWith(QStringLiteral("فایل ساخته نشد")));
        // The plain file used as the folder must still be there, with nothing new beside it.
        QCOMPARE(QDir(out.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("plain")});
    }
};

// Supplies `main()`. The generated moc code is included below it because the test class is defined
// in this source file.
QTEST_MAIN(TestBankFiles)
#include "tst_bankfiles.moc"
