#pragma once
// A case file's statements of account (SorateHesab): one read, and one stored with its audit row
// in one transaction. Their scanned pages (SorateHesabPic) go through the stored-file helpers.

#include "foundation/core/data/RecordSave.h"
#include "money/data/FoundationNamespaces.h"

#include <QString>
#include <optional>

namespace db {
class Database;
}

namespace money {

struct SorateHesabRow
{
    std::optional<qint64> SorateHesabId; // none until first stored
    qint64 FolderId = 0;
    QString SorateHesabDate;
    QString Title;
};

namespace StatementData {

inline const char *kTable = "SorateHesabPic";
inline const char *kKeyColumn = "SorateHesabId";

std::optional<SorateHesabRow> read(db::Database &database, qint64 sorateHesabId);
// A new statement (key maximum plus one) or a change of a stored one, with its audit row; the
// outcome's key is the statement's.
SaveOutcome save(db::Database &database, const SorateHesabRow &row, const QObject *form);

} // namespace StatementData

} // namespace money
