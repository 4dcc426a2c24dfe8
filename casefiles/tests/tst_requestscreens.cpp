// The request screens driven as a user would: register from the list, move the request
// through review, processing and decision, two workstations on one request, the editor's
// rules and the printed list.

#include "ModalSteps.h"
#include "RequestTestData.h"
#include "calendar/widgets/SolarDatePicker.h"
#include "casefiles/data/RequestData.h"
#include "casefiles/requests/FolderRequestListForm.h"
#include "casefiles/requests/RequestDetailForm.h"
#include "casefiles/requests/RequestEditForm.h"
#include "casefiles/requests/RequestListForm.h"
#include "casefiles/requests/RequestPrint.h"
#include "casefiles/requests/RequestQueueEditForm.h"
#include "casefiles/requests/RequestQueueForm.h"
#include "casefiles/requests/RequestReferralForm.h"
#include "foundation/core/session/ProgramSettings.h"
#include "foundation/core/session/TodayDate.h"
#include "foundation/ui/forms/RecordListPage.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "platform/grid/SqlListModel.h"
#include "platform/report/Report.h"
#include "testsupport/ErrorLogFixture.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace foundation;

namespace casefiles {
}
using namespace casefiles;

namespace {

// Sends a press and a release per character, with the character as the event's text, because
// Persian letters have no Qt key code of their own. Unlike setText this passes through the field's
// key handling, so a read-only field keeps its content and the signals for user edits are raised.
// Text is added at the cursor; existing text is not replaced.
void typeText(QWidget *field, const QString &text)
{
    field->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, field, Qt::Key_unknown, c, Qt::NoModifier);
}

// In the request editor the Insert key asks a field to fill itself in: registerToApproval expects
// the next free code in the code field and today's date in the date field.
void pressInsert(QWidget *field)
{
    QTest::keyClick(field, Qt::Key_Insert);
}

// Reads the state from the table and not from a grid, so a test can tell what was stored from what
// a screen shows.
int state(db::Database &d, qint64 code)
{
    return d.scalar(QStringLiteral("SELECT RequestStateId FROM Request WHERE Request_Code = ?"), {code}).toInt();
}

// Runs pdftotext with "-" as its output file so that the text arrives on standard output, and
// waits up to 60 seconds. The program must be installed; printsTheList checks for it before
// calling.
QString pdfText(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    p.waitForFinished(60000);
    QString s = QString::fromUtf8(p.readAllStandardOutput());
    // Removes direction marks, embedding controls, white space and colons, whose number and place
    // in right-to-left text depend on the layout and the extractor. Expected texts must be written
    // the same way, with their words run together; slashes are kept, so 1403/02/12 is matched as
    // it stands.
    s.remove(QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\s:]")));
    return s;
}

} // namespace

// Drives the real forms and reads the database beside them. A modal dialog holds up the trigger
// call that opens it, so the steps for a dialog are queued in ModalSteps before that call, and
// done() afterwards confirms that they ran. Each row has its own database, while the folder and
// the message list are fields that outlive a row.
class TestRequestScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Login and today's date are both set to 1403/05/10, so date defaults and year filters do not
    // depend on the day the tests run.
    void init()
    {
        loginTestUser(1, QStringLiteral("1403/05/10"));
        todayDate().setToday(QStringLiteral("1403/05/10"), QStringLiteral("1403/05/10"));
        programSettings().KafoYeFlag = false;
        programSettings().ProgramFolder = m_dir.path();
        // The list is a field, so without this a message from an earlier row could satisfy a
        // contains check in the next one.
        m_messages.clear();
        // Keeps each message text for the tests and answers yes to confirmations alone, so a
        // question lets the action go on.
        TLib::setMessageHook([this](const QString &msg, IMsgType type, IMsgButton) {
            m_messages << msg;
            return type == IMsgType::Confirmation;
        });
    }
    // Runs even when a check has ended the test early. That matters for the file chooser:
    // editorRules gives it a lambda that refers to a local variable, which is gone once the test
    // has returned.
    void cleanup()
    {
        TLib::setMessageHook({});
        PictureTabs::setFileChooser({});
    }

    // A request goes from registration to approval as a new user would take it.
    void registerToApproval_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    // Takes one request through the states 0, 1, 0, 2 and 3 using the screens alone, and reads the
    // table after each move. The review and processing lists live in blocks of their own, so a
    // later stage opens a new form that loads the queue as it is by then.
    void registerToApproval()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);

        TRequestListForm list;
        list.show();
        ModalSteps steps;
        // Has to be queued before New is triggered, as that call returns when the editor has
        // closed. The Return at the end of the step is what lets the test go on.
        steps.then([&](QWidget *m) {
            auto *e = qobject_cast<TRequestEditForm *>(m);
            QVERIFY(e);
            typeText(e->folderEdit(), QStringLiteral("10"));
            // Typing the case file number is enough to load its members, with the main person
            // selected.
            QCOMPARE(e->memberCombo()->currentData().toLongLong(), w.mainA);
            // The table holds no request yet, so the code offered is 1.
            pressInsert(e->codeEdit());
            QCOMPARE(e->codeEdit()->text(), QStringLiteral("1"));
            pressInsert(e->dateEdit());
            QCOMPARE(e->dateEdit()->text(), QStringLiteral("1403/05/10"));
            e->typeCombo()->setCurrentIndex(0);
            typeText(e->subjectEdit(), QStringLiteral("کمک هزینه درمان مادر"));
            trigger(e, "Save");
            QCOMPARE(e->status()->text(), QStringLiteral("درخواست ثبت شد"));
            // After the first save the code is locked, since it is the key under which the row and
            // its pictures are found.
            QVERIFY(e->codeEdit()->isReadOnly());
            trigger(e, "Return");
        });
        trigger(&list, "New");
        QVERIFY(steps.done());
        // The test does not refresh the list itself: the new row must be there once New returns.
        QCOMPARE(list.page()->grid()->rowCount(), 1);
        QCOMPARE(list.page()->grid()->value(0, QStringLiteral("State")).toString(), QStringLiteral("درحال بررسی"));
        // The pattern ends in % because the log sentence goes on after these words.
        QCOMPARE(
            d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE ?"), {QStringLiteral("ثبت درخواست%")})
                .toInt(),
            1);

        // Review: referred to processing with an instruction.
        {
            TRequestBarresiListForm review;
            QCOMPARE(review.queue()->grid()->rowCount(), 1);
            review.queue()->grid()->setCurrentRow(0);
            // Two dialogs are nested here. This step presses the button in the review editor,
            // which opens the referral form, and the next step fills that form in while the editor
            // is still waiting below it.
            steps.then([](QWidget *m) { trigger(m, "Pardazesh"); });
            steps.then([](QWidget *m) {
                auto *r = qobject_cast<TRequestReferralForm *>(m);
                QVERIFY(r);
                QCOMPARE(r->objectName(), QStringLiteral("RequestPardazeshDastorForm"));
                typeText(r->memo(), QStringLiteral("بررسی مدارک پزشکی"));
                trigger(r, "aSave");
            });
            trigger(&review, "Process");
            QVERIFY(steps.done());
            // The referral must also refresh the open queue, not just the table: the request is
            // now in state 1 and no longer belongs to review.
            QCOMPARE(review.queue()->grid()->rowCount(), 0);
        }
        QCOMPARE(state(d, 1), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT DarmanOrder FROM Request")).toString(),
                 QStringLiteral("بررسی مدارک پزشکی"));
        QVERIFY(m_messages.contains(QStringLiteral("درخواست ارجاع داده شد.")));

        // Processing: a reply typed but not saved goes back with the referral.
        {
            TRequestPardazeshListForm processing;
            processing.queue()->grid()->setCurrentRow(0);
            // Save is not pressed, so the reply found in the table below can come from the
            // referral alone, which stores it along with the return to state 0.
            steps.then([](QWidget *m) {
                auto *e = qobject_cast<RequestQueueEditForm *>(m);
                QVERIFY(e);
                typeText(e->replyMemo(), QStringLiteral("مدارک دریافت شد"));
                trigger(e, "Erjaeh");
            });
            trigger(&processing, "Process");
            QVERIFY(steps.done());
            QCOMPARE(processing.queue()->grid()->rowCount(), 0);
        }
        QCOMPARE(state(d, 1), 0);
        QCOMPARE(d.scalar(QStringLiteral("SELECT MadadKaryReply FROM Request")).toString(),
                 QStringLiteral("مدارک دریافت شد"));

        // Review again: the opinion dialog left with return stores nothing; then referred to decision.
        {
            TRequestBarresiListForm review;
            review.queue()->grid()->setCurrentRow(0);
            steps.then([](QWidget *m) { trigger(m, "Tasmimgiri"); });
            steps.then([](QWidget *m) {
                auto *r = qobject_cast<TRequestReferralForm *>(m);
                typeText(r->memo(), QStringLiteral("نوشته ای که نمی ماند"));
                // Leaving with return gives the result "cancel", and the text typed above must
                // reach neither the table nor the next referral form.
                trigger(r, "aReturn");
                QCOMPARE(r->result(), QStringLiteral("cancel"));
                // The review editor stays open: refer again.
                QWidget *editor = r->parentWidget();
                // The second press waits on a zero timer so that this step can return and the
                // cancelled dialog can finish closing; pressed right here, it would open a new
                // dialog from inside the old one's step. With the editor as context, the call is
                // dropped should the editor be destroyed first.
                QTimer::singleShot(0, editor, [editor] { trigger(editor, "Tasmimgiri"); });
            });
            steps.then([](QWidget *m) {
                auto *r = qobject_cast<TRequestReferralForm *>(m);
                QVERIFY(r);
                // A referral opened again starts empty, so the cancelled opinion is not offered
                // for saving.
                QVERIFY(r->memo()->toPlainText().isEmpty());
                typeText(r->memo(), QStringLiteral("با پرداخت موافقم"));
                trigger(r, "aSave");
            });
            trigger(&review, "Process");
            QVERIFY(steps.done());
        }
        QCOMPARE(state(d, 1), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT DarmanView FROM Request")).toString(),
                 QStringLiteral("با پرداخت موافقم"));

        // Decision: approved; it leaves the queue and shows on the approved page.
        TRequestTasmimListForm decision;
        decision.queue()->grid()->setCurrentRow(0);
        steps.then([](QWidget *m) { trigger(m, "Taeed"); });
        trigger(&decision, "Process");
        QVERIFY(steps.done());
        QCOMPARE(state(d, 1), 3);
        // One form holds both grids, so a single approval has to take the row out of the queue and
        // put it on the approved page without opening the form again.
        QCOMPARE(decision.queue()->grid()->rowCount(), 0);
        QCOMPARE(decision.approved()->grid()->rowCount(), 1);
        QCOMPARE(decision.approved()->grid()->value(0, QStringLiteral("FolderId")).toLongLong(), w.folderA);
        // Messages are matched whole, so the full stop at the start of this text is part of the
        // comparison.
        QVERIFY(m_messages.contains(QStringLiteral(".درخواست تاييد شد")));
    }

    // Two workstations hold the same request: the second move is refused and its queue is read again.
    void secondWorkstationRefused_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void secondWorkstationRefused()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 4, w.mainB, QStringLiteral("1403/04/01"), 1, 2);
        // A second connection to the same database plays the other workstation; its writes go past
        // the open form.
        std::unique_ptr<db::Database> other = tdb.openAnother();

        TRequestTasmimListForm decision;
        QCOMPARE(decision.queue()->grid()->rowCount(), 1);
        decision.queue()->grid()->setCurrentRow(0);
        ModalSteps steps;
        // The order matters. The list and the editor have already loaded the request in state 2
        // when the other connection sets it to 3, so the rejection is pressed on outdated data,
        // and the move has to notice this from the table and not from the form.
        steps.then([&](QWidget *m) {
            // Meanwhile the other workstation approves it.
            other->exec(QStringLiteral("UPDATE Request SET RequestStateId = 3 WHERE Request_Code = 4"));
            trigger(m, "Rad");
        });
        trigger(&decision, "Process");
        QVERIFY(steps.done());
        // Still 3 and not 4: the approval that came first stands.
        QCOMPARE(state(d, 4), 3);
        QVERIFY(m_messages.contains(kRequestMoved));
        // Nothing was moved from this form, yet the queue is read again, so the request that has
        // gone elsewhere does not stay on offer.
        QCOMPARE(decision.queue()->grid()->rowCount(), 0);
    }

    // The queue editors show the request read-only; only the processing editor saves, its reply,
    // and stays open on it.
    void processingSavesTheReply_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void processingSavesTheReply()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 5, w.mainA, QStringLiteral("1403/03/01"), 1, 1);
        d.exec(QStringLiteral("UPDATE Request SET DarmanOrder = ? WHERE Request_Code = 5"),
               {QStringLiteral("بررسی مدارک")});

        // The review editor is never shown. That is enough here, because an action's visibility
        // and a memo's read-only flag are properties of their own and do not depend on the window
        // being open.
        TRequestBarresiEditForm review(RequestBarresiEditInput{5});
        QVERIFY(!review.saveAction()->isVisible());
        QVERIFY(review.replyMemo()->isReadOnly());

        TRequestPardazeshEditForm e(RequestPardazeshEditInput{5});
        e.show();
        using RequestData::QueuedRequest;
        // Fields are looked up by pointer to member of QueuedRequest, so renaming a member breaks
        // the build instead of leaving a lookup that finds nothing.
        QCOMPARE(e.edit(&QueuedRequest::applicant)->text(), QStringLiteral("زهرا کریمی"));
        QCOMPARE(e.edit(&QueuedRequest::state)->text(), QStringLiteral("درحال پردازش"));
        QCOMPARE(e.edit(&QueuedRequest::folderId)->text(), QString::number(w.folderA));
        QCOMPARE(e.memo(&QueuedRequest::order)->toPlainText(), QStringLiteral("بررسی مدارک"));
        QVERIFY(e.edit(&QueuedRequest::subject)->isReadOnly());
        QVERIFY(e.memo(&QueuedRequest::order)->isReadOnly());
        QVERIFY(!e.replyMemo()->isReadOnly());
        typeText(e.replyMemo(), QStringLiteral("مدارک دریافت شد"));
        trigger(&e, "Save");
        // The label's object name is compared as well as its text, with the spelling InfoLable
        // that the form uses; a renaming has to be made in both places.
        QCOMPARE(e.status()->objectName(), QStringLiteral("InfoLable"));
        QCOMPARE(e.status()->text(), QStringLiteral("ذخيره شد."));
        QVERIFY(e.isVisible());
        QCOMPARE(d.scalar(QStringLiteral("SELECT MadadKaryReply FROM Request WHERE Request_Code = 5")).toString(),
                 QStringLiteral("مدارک دریافت شد"));
        // Saving the reply must not move the request: it stays in processing until it is referred.
        QCOMPARE(state(d, 5), 1);
    }

    // A move or a save the database refuses: the Persian sentence (in the box for a move, red
    // for the processing editor's save), the error log's line, the request as it was and the
    // editor open with what was typed.
    void failedMoveExplains_data()
    {
        // The queue number serves twice: it is the state the request is stored in, and it selects
        // the form. With 0 the referral form is opened, with 1 or 2 the queue editor. The inBox
        // value is false for the reply's save alone, whose error appears in the editor's status
        // line.
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("queue");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("inBox");
        for (const QString &e : TestDatabase::availableEngines()) {
            QTest::addRow("approve %s", qPrintable(e)) << e << 2 << "Taeed" << true;
            QTest::addRow("reject %s", qPrintable(e)) << e << 2 << "Rad" << true;
            QTest::addRow("back to review %s", qPrintable(e)) << e << 1 << "Erjaeh" << true;
            QTest::addRow("reply %s", qPrintable(e)) << e << 1 << "Save" << false;
            QTest::addRow("instruction %s", qPrintable(e)) << e << 0 << "aSave" << true;
        }
    }
    void failedMoveExplains()
    {
        QFETCH(QString, engine);
        QFETCH(int, queue);
        QFETCH(QString, action);
        QFETCH(bool, inBox);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 5, w.mainA, QStringLiteral("1403/03/01"), 1, queue);
        // Created before the failure is provoked, as its text is searched for the logged line
        // afterwards.
        ErrorLogFixture errorLog;
        QStringList boxes;
        // The hook collects the error texts in a local list, so it is taken off again right after
        // the trigger, before any check can leave the function.
        TLib::setErrorDisplayHook([&boxes](const QString &text) { boxes << text; });

        std::unique_ptr<EditorBase> form;
        QPlainTextEdit *typed = nullptr;
        if (queue == 0) {
            auto referral = std::make_unique<TRequestReferralForm>(RequestPardazeshDastorInput{5});
            // The memo is fetched before the move, since referral is null afterwards. The pointer
            // stays good because the form itself does not change its address, just its owner.
            typed = referral->memo();
            form = std::move(referral);
        } else {
            auto editor = std::make_unique<RequestQueueEditForm>(queue, 5);
            typed = editor->replyMemo();
            form = std::move(editor);
        }
        form->show();
        // A read-only memo takes no typing, so in that case the text compared later is whatever
        // the form opened with.
        if (!typed->isReadOnly())
            typeText(typed, QStringLiteral("مدارک دریافت شد"));
        const QString shown = typed->toPlainText();
        // Renaming the table once the form has loaded makes the next statement on Request fail
        // with a genuine database error on any engine. The row itself stays intact under the new
        // name, where the end of the test can compare it.
        d.exec(QStringLiteral("ALTER TABLE Request RENAME TO RequestAway"));
        trigger(form.get(), qPrintable(action));
        TLib::setErrorDisplayHook({});

        const QString sentence = TLib::saveImpossibleText();
        if (inBox) {
            QCOMPARE(boxes.size(), 1);
            // The box starts with the Persian sentence and a blank line; what follows may differ
            // by engine, so it is not compared.
            QVERIFY2(boxes.first().startsWith(sentence + QStringLiteral("\n\n")), qPrintable(boxes.first()));
        } else {
            QVERIFY(boxes.isEmpty());
            QCOMPARE(form->status()->text(), sentence);
        }
        // The log line carries the form's object name between slashes, which ties the failure to
        // the screen it came from.
        QVERIFY(errorLog.text().contains(QLatin1Char('/') + form->objectName() + QLatin1Char('/')));
        QVERIFY(form->isVisible());
        // Called through EditorBase this is the dialog's integer result, not the text that
        // TRequestReferralForm returns in registerToApproval. Rejected here means that the failed
        // action did not accept the dialog.
        QCOMPARE(form->result(), int(QDialog::Rejected));
        QCOMPARE(typed->toPlainText(), shown);
        QVERIFY(!m_messages.contains(QStringLiteral("درخواست ارجاع داده شد.")));
        // State, reply and instruction are read together: a failed action may not leave one of
        // them changed without the others.
        QSqlQuery row = d.exec(QStringLiteral(
            "SELECT RequestStateId, MadadKaryReply, DarmanOrder FROM RequestAway WHERE Request_Code = 5"));
        QVERIFY(row.next());
        QCOMPARE(row.value(0).toInt(), queue);
        QVERIFY(row.value(1).isNull());
        QVERIFY(row.value(2).isNull());
    }

    // The editor's rules: the checks and the date warning, pictures only once stored, the second
    // save, a duplicate code.
    void editorRules_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void editorRules()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        // Takes code 9 for another person, so that the editor can run into it below.
        addRequest(d, 9, w.mainB, QStringLiteral("1403/01/01"), 1);
        QImage picture(30, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        const QString file = m_dir.filePath(QStringLiteral("doc.jpg"));
        QVERIFY(picture.save(file, "JPEG"));
        // Hands the editor a prepared picture, so no file dialog opens. The lambda refers to the
        // local file name and is removed in cleanup.
        PictureTabs::setFileChooser([&](QWidget *) { return file; });

        // The code -1 opens the editor for a new request.
        TRequestEditForm e(RequestEditInput{-1});
        e.show();
        // An empty date: the first three are checked, then the warning; nothing is written.
        trigger(&e, "Save");
        QVERIFY(m_messages.contains(QStringLiteral("تاریخ درخواست مشخص نشده است.")));
        // Either sign of a refused check will do: a style set on the case file field or a visible
        // status line.
        QVERIFY(!e.folderEdit()->styleSheet().isEmpty() || e.status()->isVisible());
        // Pictures wait for the request to be stored.
        m_messages.clear();
        trigger(&e, "Loads");
        QCOMPARE(m_messages, QStringList{QStringLiteral("ابتدا بايد اطلاعات ذخيره شود")});
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM RequestPics")).toInt(), 0);

        typeText(e.folderEdit(), QStringLiteral("10"));
        // The member is found by person code, so the order of the combo does not matter.
        e.memberCombo()->setCurrentIndex(e.memberCombo()->findData(w.childA));
        typeText(e.codeEdit(), QStringLiteral("9"));
        // A date in 1402 while today is in 1403: the Year checked after the save must come from
        // this field and not from the current day.
        e.dateEdit()->setText(QStringLiteral("1402/12/25"));
        e.typeCombo()->setCurrentIndex(1);
        typeText(e.subjectEdit(), QStringLiteral("جهیزیه دختر"));
        trigger(&e, "Save");
        QVERIFY(e.status()->text() != QStringLiteral("درخواست ثبت شد"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Person_Code FROM Request WHERE Request_Code = 9")).toLongLong(),
                 w.mainB);
        // A stored code of 0 means that nothing has been stored yet. After the refused duplicate
        // the editor must still be in that condition, so the corrected save inserts a row and does
        // not update request 9.
        QCOMPARE(e.storedCode(), 0);

        // Replaces the 9 outright; typeText would add to it.
        e.codeEdit()->setText(QStringLiteral("12"));
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), QStringLiteral("درخواست ثبت شد"));
        QCOMPARE(d.scalar(QStringLiteral("SELECT Year FROM Request WHERE Request_Code = 12")).toInt(), 1402);
        // A second save changes the stored row.
        e.typeCombo()->setCurrentIndex(0);
        trigger(&e, "Save");
        QCOMPARE(e.status()->text(), QStringLiteral("درخواست ثبت شد"));
        // Two rows, codes 9 and 12: the second save had to update request 12 and not insert
        // another. The type read next goes from the second entry of the combo to the first, which
        // is stored as 1.
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Request")).toInt(), 2);
        QCOMPARE(d.scalar(QStringLiteral("SELECT RequestTypeId FROM Request WHERE Request_Code = 12")).toInt(), 1);
        QCOMPARE(d.scalar(QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work LIKE ?"),
                          {QStringLiteral("ويرايش درخواست پرونده%")})
                     .toInt(),
                 1);
        // Now the pictures are taken, under the stored code.
        trigger(&e, "Load2");
        QCOMPARE(d.scalar(QStringLiteral("SELECT Pic2 FROM RequestPics WHERE Request_Code = 12")).toString(),
                 QStringLiteral("12"));
        // The picture's property must say "stored", so the tab shows what was saved and not merely
        // what was chosen.
        QCOMPARE(e.pictures()->image(2)->property("velnoraPicture").toString(), QStringLiteral("stored"));
    }

    // A case file's requests: the main person's at first, every member's once the combo is erased;
    // the detail window shows the chosen one.
    void folderList_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void folderList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 1, w.mainA, QStringLiteral("1403/01/10"), 1, 1);
        addRequest(d, 2, w.childA, QStringLiteral("1403/01/11"), 2);
        addRequest(d, 3, w.mainB, QStringLiteral("1403/01/12"), 2);
        // Requests 1 and 2 belong to folder A and 3 to folder B. The list opens on the main
        // person, so it starts with request 1 alone.
        TFolderRequestListForm list(FolderRequestListInput{w.folderA});
        list.show();
        QCOMPARE(list.grid()->rowCount(), 1);
        QCOMPARE(list.grid()->value(0, QStringLiteral("State")).toString(), QStringLiteral("درحال پردازش"));
        QLineEdit *text = list.memberCombo()->lineEdit();
        text->setFocus();
        text->selectAll();
        // The text is erased with a real key press, as a user would do it, and the list has to
        // follow at once: requests 1 and 2 appear, while 3 stays out because it belongs to another
        // case file.
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(list.grid()->rowCount(), 2);
        // The row is looked up by the code 2 in the first column, so the test does not rely on the
        // grid's sort order.
        list.grid()->setCurrentRow(list.grid()->listModel()->rowOfValue(0, 2));
        ModalSteps steps;
        steps.then([](QWidget *m) {
            auto *detail = qobject_cast<TRequestDetailForm *>(m);
            QVERIFY(detail);
            QCOMPARE(detail->shown(QStringLiteral("كد درخواست :")), QStringLiteral("2"));
            QCOMPARE(detail->shown(QStringLiteral("متقاضی :")), QStringLiteral("علی کریمی"));
            // Request 2 was added without a state, which has to show as under review.
            QCOMPARE(detail->shown(QStringLiteral("وضعيت درخواست :")), QStringLiteral("درحال بررسی"));
            // Closes the modal window; until then the trigger below does not return.
            detail->reject();
        });
        trigger(&list, "aDetail");
        QVERIFY(steps.done());
    }

    // The printed list: the built-in design is written once and prints the list's rows and title.
    void printsTheList_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void printsTheList()
    {
        // Without the extractor the printed text cannot be read, so the test is skipped and not
        // failed.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("pdftotext (poppler-utils) is not installed");
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        const RequestWorld w = seedRequestWorld(d);
        addRequest(d, 21, w.mainA, QStringLiteral("1403/02/11"), 1, 0);
        addRequest(d, 22, w.mainB, QStringLiteral("1403/02/12"), 2, 3);
        TRequestListForm list;
        QCOMPARE(list.page()->grid()->rowCount(), 2);
        auto report = requestListReport(list.page()->grid()->listModel());
        QVERIFY(report);
        // The design file must appear in the program folder, which is m_dir. As that folder
        // outlives the row, a second engine finds the file already there and prints from it.
        QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("Files/Request/RequestList.fr3"))));
        const QString pdf = m_dir.filePath(QStringLiteral("list.pdf"));
        QVERIFY(report->exportPdf(pdf));
        const QString text = pdfText(pdf);
        // The words are run together because pdfText strips the spaces. They cover the title, the
        // applicants of both requests, and the state and date of request 22.
        for (const QString &expected :
             {QStringLiteral("لیستدرخواستها"), QStringLiteral("زهراکریمی"), QStringLiteral("مریماحمدی"),
              QStringLiteral("تاییدشده"), QStringLiteral("1403/02/12")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" in ") + text));
    }

private:
    // Serves as the program folder in each test and also holds the sample picture and the exported
    // PDF. It is shared by all rows and deleted with the test object.
    QTemporaryDir m_dir;
    // Filled by the hook set in init and emptied there before each row; editorRules also clears it
    // midway so that it can compare the whole list.
    QStringList m_messages;
};

QTEST_MAIN(TestRequestScreens)
#include "tst_requestscreens.moc"
