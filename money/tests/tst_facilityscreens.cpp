// The partner and facility screens driven by keyboard on each engine: an institution, its offer
// saved (the month's facility made on the way), the search, an allocation to a case-file member;
// the similar-name warning, the offer's field states, the capacity refusal in the dialog, the
// lists' descending-first sorting and the service types' list editor.

#include "casefiles/kit/PictureTabs.h"
#include "foundation/app/lists/ListEditForm.h"
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/lib/TLibUi.h"
#include "foundation/ui/widgets/ListGrid.h"
#include "money/MoneyScreens.h"
#include "money/data/FacilityData.h"
#include "money/facilities/FacilityForms.h"
#include "money/facilities/PartnerForms.h"
#include "platform/db/Database.h"
#include "platform/grid/DBGrid.h"
#include "testsupport/Fixtures.h"
#include "testsupport/TestDatabase.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace foundation;

using namespace money;

namespace {

// The day each test logs in with. Its month, 05, is the Mounth that institutionToAllocation
// expects in TTashilat after an offer is saved, so moving this date to another month means
// changing that query as well.
const QString kToday = QStringLiteral("1403/05/10");

// Sends one key event per character straight to the widget, with the character as its text.
// QTest::keyClicks turns characters into Latin-1 first, which would lose the Persian letters. The
// text goes in at the cursor and nothing is cleared, so a test that replaces a value calls clear()
// before this.
void type(QWidget *w, const QString &text)
{
    w->setFocus();
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, c, Qt::NoModifier);
}

void leave(QWidget *w)
{
    // Leaving a field is a focus change, as the user's Tab is.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    // The event is sent to the widget directly, so it arrives even when the form is not the active
    // window. The focus widget itself does not change.
    QCoreApplication::sendEvent(w, &out);
    // QLineEdit can emit editingFinished on its own for the event above, so one leave() may run
    // the connected slots twice. Slots tested through it must give the same result when repeated.
    if (auto *e = qobject_cast<QLineEdit *>(w))
        Q_EMIT e->editingFinished();
}

// Picks an entry by its item data, not its position. setCurrentIndex() does not emit activated(),
// which a user's choice does, so the signal is emitted by hand. A key not in the list fails the
// QVERIFY, which ends this helper but not the test that called it.
void choose(QComboBox *combo, const QVariant &key)
{
    combo->setFocus();
    const int i = combo->findData(key);
    QVERIFY(i >= 0);
    combo->setCurrentIndex(i);
    Q_EMIT combo->activated(i);
}

// Reads a single number, and serves for ids and MAX() as well as COUNT(*). A NULL comes back as 0,
// because that is what QVariant::toLongLong() makes of it.
qint64 count(db::Database &d, const QString &sql, const QVariantList &binds = {})
{
    return d.scalar(sql, binds).toLongLong();
}

// Stores two groups and three types: two types under group 1, one under group 2. The row and item
// counts in institutionToAllocation and worksList follow from this split, so a type added here
// changes them.
qint64 addGroupAndType(db::Database &d)
{
    d.exec(QStringLiteral("INSERT INTO TGroupWork (GroupWorkId, GroupWorkName) VALUES (1, 'درمانی'), (2, 'آموزشی')"));
    d.exec(QStringLiteral("INSERT INTO TTypeWork (TypeWorkId, TypeWorkName, GroupWorkId) VALUES "
                          "(1, 'دندانپزشکی', 1), (2, 'آزمایشگاه', 1), (3, 'کلاس زبان', 2)"));
    return 1;
}

} // namespace

// Each test runs once per engine through its _data twin and builds its own TestDatabase. The forms
// are handed ids but no database, so the TestDatabase is constructed before the first form. Being
// declared first, it is also destroyed last, after the forms that work on it. Message boxes are
// replaced by a hook that fills m_messages, which the tests read to tell a box from a line on the
// status label.
class TestFacilityScreens : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { registerMoneyScreens(); }
    void init()
    {
        loginTestUser(1, kToday);
        // The hook stands in for the message box: it keeps the text and returns true, the answer
        // yes. A test that triggers a question therefore goes on as if the user had agreed.
        TLib::setMessageHook([this](const QString &msg, IMsgType, IMsgButton) {
            m_messages << msg;
            return true;
        });
    }
    void cleanup()
    {
        // The hook captures this object, so it is taken out after each row, also after a failed
        // one. Clearing the list lets the next row count its messages from zero.
        TLib::setMessageHook({});
        m_messages.clear();
    }

    // A new user's way: institution, offer, search, allocation to a member.
    void institutionToAllocation_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    // One chain in which each step supplies the id for the next: institution, offer, facility
    // found by the search, allocation. The steps cannot be reordered or run alone.
    void institutionToAllocation()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroupAndType(d);
        const qint64 folder = Fixtures::addFamily(d, 3);
        // The head is read back from the case file because the allocation dialog is expected to
        // preselect this person and to store the id as SickCode.
        const qint64 head =
            d.scalar(QStringLiteral("SELECT MainPersonId FROM Folder WHERE FolderId = ?"), {folder}).toLongLong();

        TSazmanEditForm sazman(SazmanEditInput{-1});
        type(sazman.nameEdit(), QStringLiteral("درمانگاه مهر"));
        leave(sazman.nameEdit());
        // The group has to be chosen first, since the type list depends on it. Group 1 owns two of
        // the three stored types, so a count of 3 below would mean the list was not narrowed.
        choose(sazman.groupCombo(), 1);
        QCOMPARE(sazman.typeCombo()->count(), 2); // the group's own types
        choose(sazman.typeCombo(), 2);
        sazman.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TSazman WHERE Sazman = 'درمانگاه مهر' AND "
                                         "TypeWorkId = 2")),
                 1);
        const qint64 sazmanId = count(d, QStringLiteral("SELECT SazmanId FROM TSazman"));

        // The offer belongs to the institution just stored; -1 asks for a new one. Its picture
        // page stays off until a save gives the pictures a key to hang on.
        TMosaedatEditForm offer(MosaedatEditInput{sazmanId, -1});
        QVERIFY(!offer.pages()->isTabEnabled(1));
        // Each amount says what it counts, beside it.
        const auto unitOf = [&offer](QWidget *field) {
            // A unit label is found by name: the field's objectName followed by "Unit", under the
            // same parent. If it is missing or sits elsewhere the result is an empty string, and
            // the comparison below fails.
            auto *unit = offer.findChild<QLabel *>(field->objectName() + QStringLiteral("Unit"));
            return unit && unit->parentWidget() == field->parentWidget() ? unit->text() : QString();
        };
        QCOMPARE(unitOf(offer.numberEdit()), QStringLiteral("نفر در ماه"));
        QCOMPARE(unitOf(offer.priceEdit()), QStringLiteral("ريال در ماه"));
        // A type 1 offer counts people and gives a percentage, so the number is open and the
        // amount is off. Type 2, used in editorWordsAndPictures, takes an amount instead.
        choose(offer.typeCombo(), 1);
        QVERIFY(offer.numberEdit()->isEnabled());
        QVERIFY(!offer.priceEdit()->isEnabled());
        choose(offer.darsadCombo(), 15);
        type(offer.numberEdit(), QStringLiteral("2"));
        // Nobody typed this sentence: the form composes it from the chosen percentage, 15, and the
        // typed number, 2.
        QCOMPARE(offer.typeCommentEdit()->text(), QStringLiteral("تخفيف 15 درصد به 2 نفر در ماه"));
        offer.aSaveExecute();
        // The amount that a type 1 offer does not use must be stored as NULL, not as 0.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedat WHERE Type = 1 AND Number = 2 AND Darsad = 15 "
                                         "AND Price IS NULL")),
                 1);
        // The save made the month's facility, and the picture page opens on the stored offer.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTashilat WHERE Mounth = 5 AND NumberCounter = 2")), 1);
        QVERIFY(offer.pages()->isTabEnabled(1));
        QVERIFY(offer.pictures()->key() > 0);
        // The amount a type 1 offer does not use stays off and unframed after the save's checks.
        QVERIFY(!offer.priceEdit()->isEnabled());
        QVERIFY(offer.priceEdit()->styleSheet().isEmpty());
        // A second save in the same opening changes the same offer.
        offer.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TMosaedat")), 1);

        TTashilatSearchForm search;
        // The grid stays empty until the search is run, so the row counted next can only come from
        // aSearchExecute().
        QCOMPARE(search.grid()->rowCount(), 0);
        search.aSearchExecute();
        QCOMPARE(search.grid()->rowCount(), 1);
        const qint64 tashilatId = search.grid()->value(0, QStringLiteral("TashilatId")).toLongLong();

        TTakhsisEditForm takhsis(TakhsisEditInput{tashilatId});
        takhsis.folderEdit()->clear();
        type(takhsis.folderEdit(), QString::number(folder));
        // Return looks the case file up. A found one opens the member list with the head
        // preselected and closes the free name field; allocationRefusedWhenFull shows the opposite
        // case with an empty number.
        QTest::keyClick(takhsis.folderEdit(), Qt::Key_Return);
        QVERIFY(takhsis.personCombo()->isEnabled());
        QCOMPARE(takhsis.personCombo()->currentData().toLongLong(), head);
        QVERIFY(!takhsis.nameEdit()->isEnabled());
        takhsis.sumPriceEdit()->clear();
        type(takhsis.sumPriceEdit(), QStringLiteral("12345"));
        // Leaving the sum works out the discount from the offer's 15 percent: 12,345 × 0.15 =
        // 1,851.75, rounded to 1,852. The field shows it with a thousands separator, while the row
        // read below holds the plain number 1852.
        leave(takhsis.sumPriceEdit());
        QCOMPARE(takhsis.takhfifEdit()->text(), QStringLiteral("1,852"));
        takhsis.aSaveExecute();
        QVERIFY2(takhsis.takhsisId() > 0, qPrintable(takhsis.status()->text() + m_messages.join(QLatin1Char('|'))));
        // The action is off after the save, but the second attempt below calls aSaveExecute()
        // directly and so goes past the action. The method itself has to refuse it.
        QVERIFY(!takhsis.saveAction()->isEnabled());
        QSqlQuery q = d.exec(QStringLiteral("SELECT SickCode, SickName, SickFamily, SumPrice, Takhfif FROM TTakhsis"));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toLongLong(), head);
        // For a member of a case file, SickFamily holds the text shown in the member list.
        QCOMPARE(q.value(2).toString(), takhsis.personCombo()->currentText());
        QCOMPARE(q.value(3).toLongLong(), 12345);
        QCOMPARE(q.value(4).toLongLong(), 1852);
        // A second allocation in the same opening is not possible.
        takhsis.aSaveExecute();
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 1);
        // The search grid holds the row as it was before the allocation, so it is read again. Of
        // the 2 places, 1 is left.
        search.grid()->Refresh();
        QCOMPARE(search.grid()->value(0, QStringLiteral("NumberCounter")).toInt(), 1);

        TTakhsisListForm list;
        QCOMPARE(list.grid()->rowCount(), 1);
        QCOMPARE(list.grid()->value(0, QStringLiteral("FolderId")).toLongLong(), folder);
    }

    // The last place taken meanwhile elsewhere: the dialog refuses with the type's message.
    void allocationRefusedWhenFull_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void allocationRefusedWhenFull()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroupAndType(d);
        // The facility is inserted directly, without an offer behind it. It is of type 2, so its
        // limit is money: Price is the whole sum and PriceCounter what is still left, here 1,000
        // of 1,000.
        d.exec(QStringLiteral("INSERT INTO TTashilat (Sazman, Mounth, MosaedatId, Type, Number, Darsad, Price, "
                              "NumberCounter, PriceCounter, Date, Active) VALUES ('مهر', 5, 1, 2, 0, 0, 1000, 0, 1000, "
                              "'1403/05/01', 1)"));
        const qint64 id = count(d, QStringLiteral("SELECT TashilatId FROM TTashilat"));
        TTakhsisEditForm takhsis(TakhsisEditInput{id});
        takhsis.folderEdit()->clear();
        QTest::keyClick(takhsis.folderEdit(), Qt::Key_Return); // no case file: a person outside them
        QVERIFY(takhsis.nameEdit()->isEnabled());
        type(takhsis.nameEdit(), QStringLiteral("علی"));
        type(takhsis.familyEdit(), QStringLiteral("احمدی"));
        takhsis.sumPriceEdit()->clear();
        type(takhsis.sumPriceEdit(), QStringLiteral("900"));
        // Stands for another workstation spending money while the dialog is open. The 900 typed
        // would fit the 1,000 the dialog opened with, but not the 500 left now, so the save has to
        // check the stored value again.
        d.exec(QStringLiteral("UPDATE TTashilat SET PriceCounter = 500"));
        takhsis.aSaveExecute();
        QCOMPARE(takhsis.takhsisId(), 0);
        // The refusal names 500, the sum left at the moment of saving, not the 1,000 seen on
        // opening.
        QCOMPARE(takhsis.status()->text(), FacilityData::noMoneyText(500));
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTakhsis")), 0);
        // A refused save leaves the action on, so the user can lower the sum and try again.
        QVERIFY(takhsis.saveAction()->isEnabled());
    }

    // The editors refuse framed fields with their own sentences; the picture panels of the offer
    // and the allocation carry their captions and tell on the status line, not in boxes.
    void editorWordsAndPictures_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void editorWordsAndPictures()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroupAndType(d);
        TSazmanEditForm sazman(SazmanEditInput{-1});
        sazman.aSaveExecute();
        QCOMPARE(sazman.status()->text(), kSazmanRefusal);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TSazman")), 0);
        // The refused save stored nothing, so the institution the offer needs is inserted here
        // under the fixed id 1.
        d.exec(QStringLiteral("INSERT INTO TSazman (SazmanId, Sazman, TypeWorkId) VALUES (1, 'درمانگاه مهر', 1)"));

        TMosaedatEditForm offer(MosaedatEditInput{1, -1});
        offer.aSaveExecute();
        QCOMPARE(offer.status()->text(), kOfferRefusal);
        QStringList captions;
        // The list comparison below checks the number of buttons and their order as well as their
        // captions, so adding or moving a button on the panel means changing it.
        for (const QPushButton *b : offer.pictures()->findChildren<QPushButton *>())
            captions << b->text();
        QCOMPARE(captions, (QStringList{kLoadCaption, kDeleteCaption, kZoomCaption}));
        // A disabled QAction ignores trigger(), so the message also shows that the action stays
        // enabled on an unsaved offer and explains itself.
        offer.findChild<QAction *>(QStringLiteral("aLoadPic"))->trigger();
        QCOMPARE(offer.status()->text(), QStringLiteral("ابتدا بايد اطلاعات ذخيره شود"));
        QVERIFY(m_messages.isEmpty());

        choose(offer.typeCombo(), 2);
        type(offer.priceEdit(), QStringLiteral("5000"));
        offer.aSaveExecute();
        QVERIFY(offer.pictures()->key() > 0);
        QTemporaryDir dir;
        const QString jpeg = dir.filePath(QStringLiteral("doc.jpg"));
        // A small real JPEG is made here so that the load runs on a file that can be decoded, with
        // no image kept beside the test.
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QVERIFY(picture.save(jpeg, "JPG"));
        // The chooser is replaced for the whole program, not for this form, so it is put back
        // right after the one load that needs it.
        casefiles::PictureTabs::setFileChooser([jpeg](QWidget *) { return jpeg; });
        offer.findChild<QAction *>(QStringLiteral("aLoadPic"))->trigger();
        casefiles::PictureTabs::setFileChooser({});
        QCOMPARE(offer.status()->text(), casefiles::kPictureSaved);
        offer.findChild<QAction *>(QStringLiteral("aDeletePic"))->trigger();
        QCOMPARE(offer.status()->text(), casefiles::kPictureCleared);
        // The list is still empty after the deletion too, so neither loading nor clearing a
        // picture opens a box or asks a question.
        QVERIFY(m_messages.isEmpty());

        d.exec(QStringLiteral("INSERT INTO TTashilat (Sazman, Mounth, MosaedatId, Type, Number, Darsad, Price, "
                              "NumberCounter, PriceCounter, Date, Active) VALUES ('مهر', 5, 1, 2, 0, 0, 1000, 0, 1000, "
                              "'1403/05/01', 1)"));
        // Saving the offer makes a facility of its own, so the highest id is taken to get the row
        // inserted just above.
        TTakhsisEditForm takhsis(TakhsisEditInput{count(d, QStringLiteral("SELECT MAX(TashilatId) FROM TTashilat"))});
        takhsis.findChild<QAction *>(QStringLiteral("aZoomPic"))->trigger();
        QCOMPARE(takhsis.status()->text(), QStringLiteral("ابتدا بايد اطلاعات ذخيره شود"));
        QVERIFY(m_messages.isEmpty());
    }

    // A new institution named like a stored one warns once; an edited one never.
    void similarNameWarnsOnce_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void similarNameWarnsOnce()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroupAndType(d);
        d.exec(QStringLiteral("INSERT INTO TSazman (SazmanId, Sazman, TypeWorkId) VALUES (1, 'درمانگاه مهر', 1)"));
        TSazmanEditForm fresh(SazmanEditInput{-1});
        type(fresh.nameEdit(), QStringLiteral("مهر"));
        // The typed name is only the last word of the stored one, which is enough for the warning.
        // The field is left twice with the same text, and the second time must add no message.
        leave(fresh.nameEdit());
        leave(fresh.nameEdit());
        QCOMPARE(m_messages.size(), 1);
        TSazmanEditForm stored(SazmanEditInput{1});
        // The stored row carries only its type, so the group shown on the next line has to be
        // derived from type 1.
        QCOMPARE(stored.typeCombo()->currentData().toInt(), 1);
        QCOMPARE(stored.groupCombo()->currentData().toInt(), 1);
        leave(stored.nameEdit());
        QCOMPARE(m_messages.size(), 1);
    }

    // The lists of these screens sort descending on the first title click, ascending on the next.
    void descendingFirst_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void descendingFirst()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        addGroupAndType(d);
        for (int i = 1; i <= 3; ++i)
            d.exec(QStringLiteral("INSERT INTO TSazman (SazmanId, Sazman, TypeWorkId) VALUES (?, ?, 1)"),
                   {i, QStringLiteral("موسسه %1").arg(i)});
        TSazmanListForm list;
        list.show();
        QHeaderView *header = list.grid()->view()->horizontalHeader();
        const int column = list.grid()->columnOf(QStringLiteral("SazmanId"));
        // The click goes to the middle of the section because a press near its edge would start a
        // resize instead of a sort. The position is worked out again for the second click, as the
        // columns may have moved.
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
        QCOMPARE(list.grid()->value(0, QStringLiteral("SazmanId")).toInt(), 3);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, 5));
        QCOMPARE(list.grid()->value(0, QStringLiteral("SazmanId")).toInt(), 1);
    }

    // The service types of the chosen group; New does nothing without any group; a group still
    // used by its types is not deleted and nothing is logged.
    void worksList_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void worksList()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        {
            // This form is opened and closed before any group is stored, which is the one moment
            // when New has no group to add to.
            TWorksForm empty;
            empty.New();
            QVERIFY(!empty.isEditing());
        }
        addGroupAndType(d);
        TWorksForm works;
        // the groups in a grid beside their types, no box above them
        QVERIFY(works.parentBoxes().isEmpty());
        DBGrid *groupGrid = works.parentGrid();
        QVERIFY(groupGrid);
        QCOMPARE(groupGrid->rowCount(), 2);
        QCOMPARE(groupGrid->currentValue(QStringLiteral("Key")).toInt(), 2); // the first group by name
        QCOMPARE(works.Grid()->rowCount(), 1);
        // Row 0 is group 2 by name, so row 1 is group 1, and the type grid must follow from one
        // type to two.
        groupGrid->setCurrentRow(1);
        QCOMPARE(groupGrid->currentValue(QStringLiteral("Key")).toInt(), 1);
        QCOMPARE(works.Grid()->rowCount(), 2);
        works.New();
        type(works.textEdit(), QStringLiteral("رادیولوژی"));
        QVERIFY(!groupGrid->isEnabled()); // no other group while a type is edited
        works.Save();
        // The new type went to the group selected in the grid: two stored types and this one make
        // three.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TTypeWork WHERE GroupWorkId = 1")), 3);
        QVERIFY(groupGrid->isEnabled());
        QCOMPARE(works.Grid()->rowCount(), 3);

        TWorkGroupForm groups;
        groups.New();
        type(groups.textEdit(), QStringLiteral("ورزشی"));
        groups.Save();
        // Groups 1 and 2 are stored already, so the new one gets number 3, and the log sentence
        // carries that number.
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log WHERE Work = 'ویرایش گروه موسسات شماره 3'")), 1);
        // Counted after the new group was logged, so any difference later could only come from the
        // refused deletion.
        const qint64 logs = count(d, QStringLiteral("SELECT COUNT(*) FROM Log"));
        groups.Grid()->setCurrentRow(0);
        groups.Delete(); // the message hook answers yes
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM TGroupWork WHERE GroupWorkId = 1")), 1);
        QCOMPARE(count(d, QStringLiteral("SELECT COUNT(*) FROM Log")), logs);
    }

    // The details dialog shows the row read-only with its state in words.
    void details_data() { TestDatabase::addEngineColumn(), TestDatabase::addEngineRows(); }
    void details()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        db::Database &d = tdb.db();
        // Number, Darsad and Price are left out and stay NULL, so the dialog must also open on a
        // row with gaps.
        d.exec(QStringLiteral("INSERT INTO TTashilat (Sazman, Mounth, MosaedatId, Type, Date, Active) VALUES "
                              "('مهر', 5, 7, 1, '1403/05/02', 0)"));
        TTashilatDetailsForm details(
            TashilatDetailsInput{count(d, QStringLiteral("SELECT TashilatId FROM TTashilat"))});
        // Values are looked up by the label's exact text, including its spaces and colon; the date
        // label below even ends in a space. Active = 0 must appear as a word, not as a digit.
        QCOMPARE(details.shown(QStringLiteral("وضعيت :")), QStringLiteral("غیرفعال"));
        QCOMPARE(details.shown(QStringLiteral("كد خدمت :")), QStringLiteral("7"));
        QCOMPARE(details.shown(QStringLiteral("تاريخ آخرين تغييرات : ")), QStringLiteral("1403/05/02"));
    }

private:
    QStringList m_messages;
};

// The test class is declared in a .cpp file, so the moc output for its Q_OBJECT has to be included
// after it.
QTEST_MAIN(TestFacilityScreens)
#include "tst_facilityscreens.moc"
