// The three line dialogs of an expense statement on both engines: a save that fails (its statement
// deleted meanwhile at another workstation) is told under "اشکال در ذخیره سازی", logged, and leaves
// nothing and the dialog open; the goods line lists the program's own catalogue by name even with
// the warehouse switch on.

#include "foundation/core/session/AccountingLink.h"
#include "foundation/core/session/Organisation.h"
#include "foundation/ui/lib/TLibUi.h"
#include "money/MoneyScreens.h"
#include "money/data/ExpenseStatementData.h"
#include "money/expenses/StatementLineForms.h"
#include "platform/db/Database.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

void choose(QDialog *dlg, const char *name, const QVariant &key)
{
    auto *combo = dlg->findChild<QComboBox *>(QLatin1String(name));
    QVERIFY2(combo, name);
    combo->setCurrentIndex(combo->findData(key));
    QVERIFY2(combo->currentIndex() >= 0, name);
}

void setText(QDialog *dlg, const char *name, const QString &text)
{
    auto *edit = dlg->findChild<QLineEdit *>(QLatin1String(name));
    QVERIFY2(edit, name);
    edit->setText(text);
}

void addCatalogue(db::Database &d)
{
    // Codes in the opposite order of the names: the list must follow the names.
    d.exec(QStringLiteral("INSERT INTO KalaGroup (KalaGroup_Code, KalaGroupName, Active) VALUES (7, ?, 1), (8, ?, 1)"),
           {QStringLiteral("پوشاک"), QStringLiteral("ارزاق")});
    d.exec(QStringLiteral("INSERT INTO Kala (Kala_Code, Text, KalaGroup_Code, Price, Active) VALUES "
                          "(70, ?, 7, 250000, 1), (71, ?, 7, 90000, 1)"),
           {QStringLiteral("پتو"), QStringLiteral("بلوز")});
}

// The statement line's dialog of its kind: new (0) or the stored payment.
std::unique_ptr<QDialog> openLine(const QString &line, int paymentId, qint64 folder, int key)
{
    const bool isNew = paymentId == 0;
    if (line == u"goods")
        return std::make_unique<TDirectPayNoPriceForm>(DirectPayNoPriceInput{isNew, paymentId, folder, key, {}});
    if (line == u"zelto")
        return std::make_unique<TZeltoDirectPayPriceForm>(ZeltoDirectPayPriceInput{isNew, paymentId, folder, key, {}});
    return std::make_unique<TDirectPayPriceForm>(DirectPayPriceInput{isNew, paymentId, folder, key, {}});
}

// A line's service, account and worth as a user fills them.
void fillLine(QDialog *dlg, const QString &line)
{
    if (line == u"goods") {
        choose(dlg, "cmbKalaGroup", 7);
        choose(dlg, "cmbKala", 70);
        setText(dlg, "edtCount", QStringLiteral("2"));
        static_cast<TDirectPayNoPriceForm *>(dlg)->recomputeWorth();
        choose(dlg, "cmbKhadamatGroup", 1);
        choose(dlg, "cmbKhadamatType", 130);
    } else {
        choose(dlg, "cmbKhadamatGroup", 2);
        choose(dlg, "cmbKhadamatType", 1007);
        setText(dlg, "edtPrice", QStringLiteral("7000"));
    }
    choose(dlg, "cmbHesab", 1);
}

// Each engine with each of the three statement lines.
void addLineRows()
{
    TestDatabase::addEngineColumn();
    QTest::addColumn<QString>("line");
    for (const QString &e : TestDatabase::availableEngines())
        for (const char *line : {"cash", "zelto", "goods"})
            QTest::addRow("%s %s", qPrintable(e), line) << e << QString::fromLatin1(line);
}

} // namespace

class TestStatementLines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        organisation().GeneralFolderId = 0;
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
        TLib::setErrorDisplayHook([this](const QString &text) { m_errors << text; });
    }
    void cleanup()
    {
        TLib::setMessageHook({});
        TLib::setErrorDisplayHook({});
        accountingLink().ParsianAnbarActive = false;
        m_messages.clear();
        m_errors.clear();
    }

    void failedSave_data() { addLineRows(); }
    void failedSave()
    {
        QFETCH(QString, engine);
        QFETCH(QString, line);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addCatalogue(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});
        ErrorLogFixture log;
        std::unique_ptr<QDialog> dlg = openLine(line, 0, folder, key);
        fillLine(dlg.get(), line);
        dlg->show();
        // The statement goes at another workstation while the dialog is open.
        d.exec(QStringLiteral("DELETE FROM Faktor WHERE FaktorId = ?"), {key});
        auto *editor = dynamic_cast<EditorBase *>(dlg.get());
        QVERIFY(editor);
        editor->saveAction()->trigger();
        QVERIFY2(m_errors.size() == 1, qPrintable(m_messages.join(u'|') + m_errors.join(u'|')));
        QVERIFY2(m_errors.first().startsWith(kLineSaveFailed + QLatin1Char('\n')), qPrintable(m_errors.first()));
        QVERIFY(m_errors.first().size() > kLineSaveFailed.size() + 2);
        QVERIFY(!log.text().isEmpty());
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM DirectPayment")).toInt(), 0);
        QVERIFY(dlg->isVisible());
    }

    // With the warehouse switch on the line still lists (and prices from) the catalogue, by name.
    void goodsFromCatalogue_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void goodsFromCatalogue()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addCatalogue(d);
        accountingLink().ParsianAnbarActive = true;
        const qint64 folder = Fixtures::addFamily(d, 1);
        const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});
        TDirectPayNoPriceForm dlg(DirectPayNoPriceInput{true, 0, folder, key, {}});
        auto *groups = dlg.findChild<QComboBox *>(QStringLiteral("cmbKalaGroup"));
        QStringList names;
        for (int i = 0; i < groups->count(); ++i)
            names << groups->itemText(i);
        QCOMPARE(names, (QStringList{QStringLiteral("ارزاق"), QStringLiteral("پوشاک")}));
        choose(&dlg, "cmbKalaGroup", 7);
        auto *goods = dlg.findChild<QComboBox *>(QStringLiteral("cmbKala"));
        QCOMPARE(goods->count(), 2);
        QCOMPARE(goods->itemText(0), QStringLiteral("بلوز"));
        QCOMPARE(goods->itemText(1), QStringLiteral("پتو"));
    }

    // Each line's year is a spin from 1390 to 5000 holding this year on a new line and the
    // stored year on an edited one; the save takes what it shows.
    void yearSpin_data() { addLineRows(); }
    void yearSpin()
    {
        QFETCH(QString, engine);
        QFETCH(QString, line);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addCatalogue(d);
        const qint64 folder = Fixtures::addFamily(d, 1);
        const int key = ExpenseStatementData::saveHeader(d, {0, QStringLiteral("1403/05/01"), folder, {}, {}});
        std::unique_ptr<QDialog> dlg = openLine(line, 0, folder, key);
        auto *year = dlg->findChild<QSpinBox *>(QStringLiteral("edtYear"));
        QVERIFY(year);
        QCOMPARE(year->minimum(), 1390);
        QCOMPARE(year->maximum(), 5000);
        QCOMPARE(year->value(), 1403);
        fillLine(dlg.get(), line);
        setText(dlg.get(), "edtDate", QStringLiteral("1402/12/29"));
        year->setValue(1389); // below the range: the spin keeps its least
        QCOMPARE(year->value(), 1390);
        year->setValue(1402);
        dynamic_cast<EditorBase *>(dlg.get())->saveAction()->trigger();
        QVERIFY2(m_messages.isEmpty() && m_errors.isEmpty(), qPrintable(m_messages.join(u'|') + m_errors.join(u'|')));
        const int stored = d.scalar(QStringLiteral("SELECT MAX(DirectPaymentId) FROM DirectPayment")).toInt();
        QCOMPARE(d.scalar(QStringLiteral("SELECT Year FROM DirectPayment WHERE DirectPaymentId = ?"), {stored}).toInt(),
                 1402);
        std::unique_ptr<QDialog> edited = openLine(line, stored, folder, key);
        QCOMPARE(edited->findChild<QSpinBox *>(QStringLiteral("edtYear"))->value(), 1402);
    }

private:
    QStringList m_messages;
    QStringList m_errors;
};

QTEST_MAIN(TestStatementLines)
#include "tst_statementlines.moc"
