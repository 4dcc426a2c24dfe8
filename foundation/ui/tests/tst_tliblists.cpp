// The widget-side TLib helpers: combo fillers, the grid refresh and the spreadsheet export.
#include "foundation/core/lib/TLibData.h"
#include "foundation/ui/lib/TLibLists.h"
#include "testsupport/TestDatabase.h"

#include <QComboBox>
#include <QFile>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <zip.h>

using namespace foundation;

// Covers three separate groups of helpers. The combo fillers run on each available engine, the
// grid refresh on the default test database, and the export needs no database: its file is opened
// as a zip archive and its XML searched.
class TestTLibLists : public QObject
{
    Q_OBJECT
private:
    // An .xlsx file is a zip archive, so one part of it can be read by name. Returns an empty
    // array when the archive cannot be opened or has no such entry, which makes a contains() check
    // on it fail.
    static QByteArray zipEntry(const QString &archive, const char *name)
    {
        int err = 0;
        zip_t *z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
        if (!z)
            return {};
        QByteArray out;
        if (zip_file_t *f = zip_fopen(z, name, 0)) {
            char buf[4096];
            zip_int64_t n;
            // Reads in pieces of up to 4096 bytes; zip_fread() gives 0 at the end and -1 on an
            // error, and both end the loop.
            while ((n = zip_fread(f, buf, sizeof buf)) > 0)
                out.append(buf, int(n));
            zip_fclose(f);
        }
        zip_close(z);
        return out;
    }

private Q_SLOTS:
    void comboLists_data()
    {
        TestDatabase::addEngineColumn();
        TestDatabase::addEngineRows();
    }
    void comboLists()
    {
        QFETCH(QString, engine);
        TestDatabase tdb(engine);
        QVERIFY2(tdb.isValid(), qPrintable(tdb.error()));
        // The TLib calls name no database, so tdb has to be set up first. Type 2 is hidden here so
        // that the filler must leave it out.
        TLib::ExecSql(QStringLiteral("UPDATE Types SET Visible = 0 WHERE PartName = 'RequestStateId' AND TypeID = 2"));
        QComboBox combo;
        // CreateTypeList() replaces what the combo held, so this item must be gone afterwards.
        combo.addItem(QStringLiteral("old"));
        TLib::CreateTypeList(&combo, QStringLiteral("RequestStateId"));
        QCOMPARE(combo.count(), 4);
        QCOMPARE(combo.findText(QStringLiteral("old")), -1);
        QCOMPARE(combo.findData(2), -1);
        QCOMPARE(combo.itemData(0).toInt(), 0);
        QCOMPARE(combo.itemText(0), QStringLiteral("درحال بررسی"));

        TLib::ExecSql(QStringLiteral("INSERT INTO GroupUser (GroupUserId, GroupName) VALUES (1, 'g1'), (2, 'g2')"));
        QComboBox groups;
        // CreateUserGroupList() appends instead: this item stays at index 0, and groups 1 and 2
        // follow, three items in all.
        groups.addItem(QStringLiteral("kept"));
        TLib::CreateUserGroupList(&groups);
        QCOMPARE(groups.count(), 3); // the first group (id below 1) is never listed
        QCOMPARE(groups.itemText(0), QStringLiteral("kept"));
        QCOMPARE(groups.itemData(2).toInt(), 2);
    }

    void refreshPreservesPosition()
    {
        TestDatabase tdb;
        // Far more rows than a view 200 pixels high can show, so there is a scroll position to
        // lose.
        for (int i = 1; i <= 200; ++i)
            TLib::ExecSql(QStringLiteral("INSERT INTO Tag (TagId, TagName) VALUES (?, ?)"), {i, QString::number(i)});
        QSqlQueryModel model;
        // Ordered by key, so row and key differ by one: row 102 is TagId 103, the one updated
        // below.
        model.setQuery(TLib::RunQuery(QStringLiteral("SELECT TagId, TagName FROM Tag ORDER BY TagId")));
        QTableView view;
        view.resize(300, 200);
        view.setModel(&model);
        view.show();
        // The rows' positions on screen are measured below, which needs a view that is really
        // shown.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        // Row 100 goes to the top and row 102 becomes current a little below it. The refresh must
        // bring back this very offset; merely having the current row visible is not enough.
        view.scrollTo(model.index(100, 0), QAbstractItemView::PositionAtTop);
        view.setCurrentIndex(model.index(102, 1));
        const int visibleBefore = view.visualRect(view.currentIndex()).top();
        TLib::ExecSql(QStringLiteral("UPDATE Tag SET TagName = 'changed' WHERE TagId = 103"));
        TLib::Refresh_PreservePosition(&view);
        QCOMPARE(view.currentIndex().row(), 102);
        QCOMPARE(view.currentIndex().column(), 1);
        QCOMPARE(view.visualRect(view.currentIndex()).top(), visibleBefore);
        // The new name shows that the query was run again and the position was not kept just by
        // leaving the old data in place.
        QCOMPARE(model.index(102, 1).data().toString(), QStringLiteral("changed"));
    }

    void exportExcel()
    {
        // The last two cells of the second row are left unset for the empty-cell check on B2.
        QStandardItemModel model(2, 3);
        model.setData(model.index(0, 0), QStringLiteral("علی"));
        model.setData(model.index(0, 1), 12500);
        model.setData(model.index(0, 2), 1.5);
        // Text that already looks like markup must be escaped once more: its "&amp;" has to appear
        // in the file as "&amp;amp;".
        model.setData(model.index(1, 0), QStringLiteral("<b>&amp;</b>"));
        QTemporaryDir d;
        const QString path = d.filePath(QStringLiteral("out.xlsx"));
        TLib::exportexcel(path, model);
        const QByteArray sheet = zipEntry(path, "xl/worksheets/sheet1.xml");
        const QByteArray strings = zipEntry(path, "xl/sharedStrings.xml");
        QVERIFY(sheet.contains("<c r=\"B1\""));
        // Numbers are written into the sheet as values, while texts are looked for in the shared
        // strings part.
        QVERIFY(sheet.contains("<v>12500</v>"));
        QVERIFY(sheet.contains("<v>1.5</v>"));
        QVERIFY(!sheet.contains("r=\"A3\"")); // no header row: two rows only
        QVERIFY(!sheet.contains("r=\"B2\"")); // empty cells stay empty
        QVERIFY(strings.contains(QStringLiteral("علی").toUtf8()));
        QVERIFY(strings.contains("&lt;b&gt;&amp;amp;"));
        // The folder does not exist, so the file cannot be created, and the caller must learn of
        // it by exception.
        QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                                 TLib::exportexcel(d.filePath(QStringLiteral("no/such/dir/x.xlsx")), model));
    }
};

QTEST_MAIN(TestTLibLists)
#include "tst_tliblists.moc"
