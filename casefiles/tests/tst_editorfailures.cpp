// A save the database refuses, in each kind of case-file editor on the editor base: the screen
// says in Persian why (in its box or red on its status line), the error log has the line, nothing
// is stored, and the dialog stays with what was typed.

#include "EditorFixture.h"
#include "casefiles/ui/FamilyDaramadEditForm.h"
#include "casefiles/ui/FamilyEditForm.h"
#include "casefiles/ui/GhayemEditForm.h"
#include "casefiles/ui/PersonMedicalForm.h"
#include "foundation/core/lib/TLibData.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/Fixtures.h"

#include <QLabel>

using namespace foundation;

// Each data row names an editor and a table. The test fills the editor, renames the table away,
// saves, and then checks the database, the screen, the log and the dialog in turn.
class TestEditorFailures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs before every data row. The list of boxes is a member and outlives a row, so it is
    // emptied here; otherwise the count of boxes would include those of earlier rows.
    void init()
    {
        m_boxes.clear();
        TLib::setErrorDisplayHook([this](const QString &text) { m_boxes << text; });
    }
    // The display hook captures this object, so it is taken out again after each row.
    void cleanup()
    {
        TLib::setErrorDisplayHook({});
        TLib::setMessageHook({});
    }

    // Four editors are run on each available engine, so two engines give eight rows. Income loses
    // the very table it writes to. The other three lose Log while their own table stays, which
    // shows that a failed audit row leaves no data row behind.
    void failedSaveExplainsLogsAndKeepsTyping_data()
    {
        TestDatabase::addEngineColumn();
        // The engine column comes first, so the engine name must be the first value streamed into
        // each row below.
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("table"); // renamed away, so that the save fails
        QTest::addColumn<bool>("inBox");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("income %s", qPrintable(e)) << e << "income"
                                                      << "Daramad" << false;
            QTest::addRow("relative %s", qPrintable(e)) << e << "relative"
                                                        << "Log" << true;
            QTest::addRow("medical %s", qPrintable(e)) << e << "medical"
                                                       << "Log" << true;
            QTest::addRow("guardian %s", qPrintable(e)) << e << "guardian"
                                                        << "Log" << true;
        }
    }
    void failedSaveExplainsLogsAndKeepsTyping()
    {
        QFETCH(QString, engine);
        QFETCH(QString, editor);
        QFETCH(QString, table);
        QFETCH(bool, inBox);
        EditorFixture fx(engine);
        ErrorLogFixture errorLog;
        db::Database &d = fx.db();
        // The medical editor chooses the state with key 1 further down, so that row must exist
        // before the form is built.
        d.exec(QStringLiteral("INSERT INTO MedicineState (MedicineStateId, Text) VALUES (1, ?)"),
               {QStringLiteral("دیابت")});
        d.exec(QStringLiteral("INSERT INTO DaramadType (DaramadTypeId, DaramadTypeName) VALUES (3, 'حقوق')"));
        const qint64 folder = Fixtures::addFamily(d, 1);
        std::unique_ptr<EditorBase> form;
        QString stored; // the table the save would have written
        QString typed;  // a field's object name and what was typed in it
        // Each branch builds one editor and fills in what its save needs besides the field named
        // in typed. The save has to get as far as the database, or the missing table would never
        // be met.
        if (editor == QLatin1String("income")) {
            form = std::make_unique<TFamilyDaramadEditForm>(FamilyDaramadEditInput{true, folder, 0});
            stored = QStringLiteral("Daramad");
            typed = QStringLiteral("edtPrice");
        } else if (editor == QLatin1String("relative")) {
            form = std::make_unique<TFamilyEditForm>(FamilyEditInput{folder, -1});
            EditorFixture::choose(*form, "RelationId", 1);
            EditorFixture::type(*form, "Family", QStringLiteral("رضایی"));
            stored = QStringLiteral("PersonFamily");
            typed = QStringLiteral("Name");
        } else if (editor == QLatin1String("guardian")) {
            form = std::make_unique<TGhayemEditForm>(GhayemEditInput{folder});
            EditorFixture::choose(*form, "cmbRelation", 1);
            EditorFixture::type(*form, "edtFamily", QStringLiteral("صادقی"));
            stored = QStringLiteral("Ghayem");
            typed = QStringLiteral("edtName");
        } else {
            // This branch takes the "medical" rows, and also any editor name not matched above.
            form = std::make_unique<TPersonMedicalForm>(PersonMedicalInput{folder, 1, -1});
            EditorFixture::choose(*form, "MedicineStateId", 1);
            stored = QStringLiteral("MedicineData");
            typed = QStringLiteral("Bimarestan");
        }
        EditorFixture::show(*form);
        // The price is typed with its thousands separator because the last check compares the
        // field's text exactly with this string.
        const QString text = typed == QLatin1String("edtPrice") ? QStringLiteral("250,000") : QStringLiteral("حسن");
        EditorFixture::type(*form, qPrintable(typed), text);
        // Done after the form is built, shown and filled, so that the save and not the loading
        // meets the missing table. Both markers take the same name: Log becomes LogAway.
        d.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1Away").arg(table));
        form->aSaveExecute();

        const QString sentence = TLib::saveImpossibleText();
        // For income the table to count is itself the renamed one, so Daramad is read as
        // DaramadAway. For a relative Log was renamed, and PersonFamily is still read under its
        // own name.
        const QString storedNow = table == stored ? stored + QStringLiteral("Away") : stored;
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + storedNow).toInt(), 0);
        if (inBox) {
            QCOMPARE(m_boxes.size(), 1);
            // The box opens with the general sentence, and a blank line must part it from the
            // details that follow.
            QVERIFY2(m_boxes.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(m_boxes.first()));
        } else {
            QVERIFY(m_boxes.isEmpty());
            // On the status line the sentence must stand alone, without details.
            QCOMPARE(form->status()->text(), sentence);
        }
        // The slashes on both sides keep a longer object name from matching by accident.
        QVERIFY(errorLog.text().contains(QLatin1Char('/') + form->objectName() + QLatin1Char('/')));
        QVERIFY(form->isVisible());
        // Rejected is also the value a QDialog starts with, so this shows that the save did not
        // accept the dialog.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(form->findChild<QLineEdit *>(typed)->text(), text);
    }

private:
    // Texts of the error boxes, added by the hook that init installs.
    QStringList m_boxes;
};

QTEST_MAIN(TestEditorFailures)
#include "tst_editorfailures.moc"
