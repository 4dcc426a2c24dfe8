/*
 * Supplies the SQL and the one assembled table from which expense statements are printed. The
 * three query builders touch no database: they return SQL text with its bound values for a caller
 * to run. The summary runs its own statements through the database it is given and turns sums
 * grouped by service type into columns. Its column names, cell positions and SQL select lists are
 * tied together by order alone, so a change to the service types, the amounts or the case file
 * columns has to be followed through each of them.
 */
#include "money/data/ExpenseSummaryData.h"

#include "money/data/FoundationNamespaces.h"
#include "platform/db/Database.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

namespace money::ExpenseSummaryData {

// The position in this list decides the column position in the summary, not the id: 2029 stands
// before 1043 on purpose of order, so sorting the list would move printed columns. The list is
// built at the first call and lives until the program ends, so callers may keep the reference.
const QList<ServiceColumn> &serviceColumns()
{
    static const QList<ServiceColumn> columns{
        {1001, "Daro"},         {1003, "Azmayesh"},     {1004, "Radiology"},
        {1005, "Sonography"},   {1006, "Shimidarmani"}, {1007, "Vizit"},
        {1008, "Bimarestan"},   {1009, "Ayabozahab"},   {1010, "LavazemPezeshki"},
        {1011, "KomakKharj"},   {1023, "Mri"},          {1025, "Ctscan"},
        {1033, "Fiziyoterapi"}, {2029, "Pooshak"},      {1043, "DaroyeBastari"},
    };
    return columns;
}

// The order must match the five SUM columns in zeltoSummary, which are read by index. Amount has
// to stay first, because the amounts-only summary keeps just the first name.
const QStringList &amountNames()
{
    static const QStringList names{QStringLiteral("Amount"), QStringLiteral("FaktorAmount"),
                                   QStringLiteral("FullAmount"), QStringLiteral("BimehAmount"),
                                   QStringLiteral("AzadAmount")};
    return names;
}

namespace {

// The case file's fields every print shows, over "f" (Faktor) and "fo" (Folder).
const QString kFolderColumns = QStringLiteral(
    "fo.Name, fo.Family, fo.ErjaeeNumber, fo.DarsadMosharekat, fo.FolderTypeId, ft.FolderType, fo.BankId, b.Bank, "
    "fo.BankNumber, fo.BankSheba, fo.BankOwner, fo.BankRelationId, r.Text AS RelationText, fo.CountryId, c.Country, "
    "i.Insurance");
// Expects the alias "f" for Faktor to be defined before it, and begins with a space because it is
// appended straight after the table name. Left joins keep the statement's row when it has no case
// file, bank, relation or country; those columns then come back null.
const QString kFolderJoins = QStringLiteral(" LEFT JOIN Folder fo ON fo.FolderId = f.FolderId"
                                            " LEFT JOIN FolderType ft ON ft.FolderTypeId = fo.FolderTypeId"
                                            " LEFT JOIN Bank b ON b.BankId = fo.BankId"
                                            " LEFT JOIN Relation r ON r.RelationId = fo.BankRelationId"
                                            " LEFT JOIN Country c ON c.CountryId = fo.CountryId"
                                            " LEFT JOIN Insurance i ON i.InsuranceId = fo.InsuranceId");
// The case file's first medicine state and hospital.
const QString kMedicineJoins =
    QStringLiteral(" LEFT JOIN (SELECT FolderId, MIN(MedicineStateId) AS MedicineStateId, MIN(Bimarestan) AS Bimarestan"
                   " FROM MedicineData GROUP BY FolderId) md ON md.FolderId = f.FolderId"
                   " LEFT JOIN MedicineState ms ON ms.MedicineStateId = md.MedicineStateId");

// Gives "?,?,?" for 3. A count of 0 would give an empty IN list, which zeltoSummary avoids because
// its loop does not run for an empty choice.
QString placeholders(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << QStringLiteral("?");
    return marks.join(QLatin1Char(','));
}

} // namespace

// The case file columns are spliced in after a literal that ends in a comma, so that comma must
// stay. An unknown id gives no row rather than a row of nulls.
ListQuery headerQuery(int faktorId)
{
    return ListQuery{QStringLiteral("SELECT f.FaktorId, f.FaktorDate, f.FolderId, f.CreateInfo, f.EditInfo, ") +
                         kFolderColumns + QStringLiteral(" FROM Faktor f") + kFolderJoins +
                         QStringLiteral(" WHERE f.FaktorId = :faktorId"),
                     {{QStringLiteral(":faktorId"), faktorId}},
                     QStringLiteral("FaktorId")};
}

// The inner join drops a detail whose payment no longer exists, while the left joins keep a
// payment whose service type or account is missing, with a null name.
ListQuery linesQuery(int faktorId)
{
    return ListQuery{
        QStringLiteral("SELECT dp.DirectPaymentId, dp.Date, dp.FaktorAmount, dp.Amount, kt.Text AS KhadamatTypeName, "
                       "h.Text AS HesabName, dp.Cmnt, dp.CreateInfo, dp.EditInfo, dp.Kala_Code, dp.PaymentTypeID, "
                       "dp.FullAmount, dp.BimehAmount, dp.AzadAmount, dp.KhadamatTypeId, dp.NationalCode "
                       "FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId "
                       "LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = dp.KhadamatTypeId "
                       "LEFT JOIN Hesab h ON h.HesabId = dp.HesabId "
                       "WHERE fd.FaktorId = :faktorId ORDER BY dp.DirectPaymentId"),
        {{QStringLiteral(":faktorId"), faktorId}},
        QStringLiteral("DirectPaymentId")};
}

// The medicine subquery yields one row per case file, so joining it cannot repeat a payment and
// inflate the sums. Payee is part of the grouping: the same service type and account paid to two
// payees gives two rows. No single column identifies a group, so no key field is named.
ListQuery typeSumsQuery(int faktorId)
{
    return ListQuery{
        QStringLiteral(
            "SELECT kt.Text AS KhadamatTypeName, ms.Text AS MedicineState, fd.FaktorId, h.Text AS HesabName, "
            "f.FolderId, dp.KhadamatTypeId, dp.HesabId, dp.Person_Code, "
            "CAST(SUM(dp.Amount) AS BIGINT) AS SumAmount, "
            "CAST(SUM(dp.FaktorAmount) AS BIGINT) AS SumFaktorAmount "
            "FROM FaktorDetails fd JOIN Faktor f ON f.FaktorId = fd.FaktorId "
            "JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId "
            "LEFT JOIN KhadamatType kt ON kt.KhadamatTypeId = dp.KhadamatTypeId "
            "LEFT JOIN Hesab h ON h.HesabId = dp.HesabId") +
            kMedicineJoins +
            QStringLiteral(" WHERE fd.FaktorId = :faktorId "
                           "GROUP BY kt.Text, ms.Text, fd.FaktorId, h.Text, f.FolderId, dp.KhadamatTypeId, "
                           "dp.HesabId, dp.Person_Code ORDER BY dp.KhadamatTypeId, dp.HesabId"),
        {{QStringLiteral(":faktorId"), faktorId}},
        QString()};
}

// Lays out the field names first, then for each chunk of ids reads the head rows, fills their sums
// with zeros and adds the grouped sums into place. With amountsOnly the layout shrinks from 16 x 5
// to 16 x 1 type columns, but the closing FullAmount stays.
Table zeltoSummary(db::Database &d, const QList<int> &faktorIds, bool amountsOnly)
{
    const QList<ServiceColumn> &types = serviceColumns();
    const int kinds = amountsOnly ? 1 : int(amountNames().size());
    const int buckets = int(types.size()) + 1; // "Other" last
    QHash<int, int> bucketOf;
    for (int i = 0; i < types.size(); ++i)
        bucketOf.insert(types.at(i).KhadamatTypeId, i);

    Table t;
    t.fields << QStringLiteral("FaktorId") << QStringLiteral("FaktorDate") << QStringLiteral("FolderId");
    // Must list the same columns in the same order as kFolderColumns plus the three medicine
    // columns selected below, since the values are copied by position and a mismatch would put
    // them under wrong names without an error.
    const QStringList folderFields{QStringLiteral("Name"),
                                   QStringLiteral("Family"),
                                   QStringLiteral("ErjaeeNumber"),
                                   QStringLiteral("DarsadMosharekat"),
                                   QStringLiteral("FolderTypeId"),
                                   QStringLiteral("FolderType"),
                                   QStringLiteral("BankId"),
                                   QStringLiteral("Bank"),
                                   QStringLiteral("BankNumber"),
                                   QStringLiteral("BankSheba"),
                                   QStringLiteral("BankOwner"),
                                   QStringLiteral("BankRelationId"),
                                   QStringLiteral("RelationText"),
                                   QStringLiteral("CountryId"),
                                   QStringLiteral("Country"),
                                   QStringLiteral("Insurance"),
                                   QStringLiteral("MedicineStateId"),
                                   QStringLiteral("MedicineState"),
                                   QStringLiteral("Bimarestan")};
    t.fields << folderFields;
    // 3 statement fields and 19 case file fields put the first sum at index 22.
    const int firstSum = int(t.fields.size());
    // Buckets run outside and amounts inside, so the amounts of one service type stand side by
    // side. The cell arithmetic further down relies on this nesting.
    for (int b = 0; b < buckets; ++b) {
        const QString stem = b < types.size() ? QLatin1String(types.at(b).stem) : QLatin1String(kOtherStem);
        for (int k = 0; k < kinds; ++k)
            t.fields << QStringLiteral("Sum") + stem + amountNames().at(k);
    }
    // With five amounts this is 22 + 16 * 5 = 102; with Amount alone it is 22 + 16 = 38.
    const int firstTotal = int(t.fields.size());
    for (int k = 0; k < kinds; ++k)
        t.fields << QStringLiteral("Sum") + amountNames().at(k);
    // Must stay the last field, because the adding loop finds it as size - 1. With all five
    // amounts it repeats SumFullAmount; with amountsOnly it is the one place the full amount
    // appears.
    t.fields << QStringLiteral("FullAmount");

    // A few hundred keys a statement, so a long choice never meets the engines' limit on values.
    constexpr int kChunk = 400;
    // 900 ids run as 400, 400 and 100, as mid() stops at the end of the list.
    for (int from = 0; from < faktorIds.size(); from += kChunk) {
        const QList<int> keys = faktorIds.mid(from, kChunk);
        QVariantList binds;
        for (int k : keys)
            binds << k;
        const QString in = placeholders(int(keys.size()));
        // The hash finds a row by its key but has no order of its own, so the order of the query
        // is kept apart in a list.
        QHash<int, QVariantList> rows;
        QList<int> order;
        QSqlQuery heads = d.exec(QStringLiteral("SELECT f.FaktorId, f.FaktorDate, f.FolderId, ") + kFolderColumns +
                                     QStringLiteral(", md.MedicineStateId, ms.Text AS MedicineState, md.Bimarestan "
                                                    "FROM Faktor f") +
                                     kFolderJoins + kMedicineJoins + QStringLiteral(" WHERE f.FaktorId IN (") + in +
                                     QStringLiteral(") AND EXISTS (SELECT 1 FROM FaktorDetails x WHERE x.FaktorId = "
                                                    "f.FaktorId) ORDER BY f.FaktorDate, f.FaktorId"),
                                 binds);
        const int headColumns = 3 + int(folderFields.size());
        while (heads.next()) {
            QVariantList row;
            row.reserve(t.fields.size());
            for (int c = 0; c < headColumns; ++c)
                row << heads.value(c);
            // Zeros let the sums be added without a null check and show 0 for a service type the
            // statement does not have.
            for (int c = headColumns; c < t.fields.size(); ++c)
                row << qint64(0);
            const int key = heads.value(0).toInt();
            rows.insert(key, row);
            order << key;
        }
        // The columns after the two keys follow amountNames(). All five are selected even when one
        // is shown, because the closing FullAmount needs its sum in either case.
        QSqlQuery sums = d.exec(
            QStringLiteral("SELECT fd.FaktorId, dp.KhadamatTypeId, CAST(SUM(dp.Amount) AS BIGINT), "
                           "CAST(SUM(dp.FaktorAmount) AS BIGINT), CAST(SUM(dp.FullAmount) AS BIGINT), "
                           "CAST(SUM(dp.BimehAmount) AS BIGINT), CAST(SUM(dp.AzadAmount) AS BIGINT) "
                           "FROM FaktorDetails fd JOIN DirectPayment dp ON dp.DirectPaymentId = fd.DirectPaymentId "
                           "WHERE fd.FaktorId IN (") +
                in + QStringLiteral(") GROUP BY fd.FaktorId, dp.KhadamatTypeId"),
            binds);
        const int fullTotal = int(t.fields.size()) - 1;
        while (sums.next()) {
            auto it = rows.find(sums.value(0).toInt());
            if (it == rows.end())
                continue;
            // A type outside the fixed list, or a null one that reads as 0, falls into the last
            // bucket.
            const int bucket = bucketOf.value(sums.value(1).toInt(), buckets - 1);
            for (int k = 0; k < kinds; ++k) {
                const qint64 v = sums.value(2 + k).toLongLong();
                // Radiology is bucket 2 and FaktorAmount is amount 1, so the cell is 22 + 2 * 5 +
                // 1 = 33. The value is added, not assigned, because several unlisted types of one
                // statement arrive as separate groups and share the "Other" cell.
                QVariant &cell = (*it)[firstSum + bucket * kinds + k];
                cell = cell.toLongLong() + v;
                QVariant &total = (*it)[firstTotal + k];
                total = total.toLongLong() + v;
            }
            QVariant &full = (*it)[fullTotal];
            full = full.toLongLong() + sums.value(4).toLongLong();
        }
        for (int key : order)
            t.rows << rows.value(key);
    }
    // Chunks each come by date; the whole by date too.
    if (faktorIds.size() > kChunk)
        std::stable_sort(t.rows.begin(), t.rows.end(), [](const QVariantList &a, const QVariantList &b) {
            // Column 1 is the date, compared as text, and column 0 the key that settles equal
            // dates: the same two keys each chunk was ordered by.
            return a.at(1).toString() != b.at(1).toString() ? a.at(1).toString() < b.at(1).toString()
                                                            : a.at(0).toInt() < b.at(0).toInt();
        });
    return t;
}

} // namespace money::ExpenseSummaryData
