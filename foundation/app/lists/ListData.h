#pragma once
// The rows of the reference lists and their writes, for the list editor and its tests. Every
// write is one transaction: the row, its stamps and its audit-log row go together or not at all.
// New keys are taken inside that transaction and retried when another workstation took the key.

#include "foundation/app/lists/ListDescriptor.h"
#include "foundation/app/lists/ListRefused.h"
#include "foundation/core/data/RecordSave.h"
#include "foundation/text/FoundationNamespace.h"

#include <QList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

class QObject;
namespace db {
class Database;
}

namespace foundation {

namespace ListData {

// What the editor writes: the text and the values of the list's check columns.
struct Entry
{
    QString text;
    QVariantMap checks; // column -> 0/1; a missing column keeps its value (edit) or its default (new)
};

// A delete the program refuses by itself (a key the program uses); no database error.
using Refused = ListRefused;

// The grid's fields: the key, the text, then the check columns.
QStringList Fields(const ListDescriptor &d);
// The rows of the list (of its part, and under `parent` for the geography lists, where an
// invalid parent gives no rows), in the list's order.
QList<QVariantList> Rows(db::Database &database, const ListDescriptor &d, const QVariant &parent = {});
// The stored text of one entry (empty when there is none).
QString Text(db::Database &database, const ListDescriptor &d, const QVariant &key);

// Stores a new entry under `parent` (geography) in one transaction; returns its key. A failure
// throws and writes nothing.
qint64 Insert(db::Database &database, const ListDescriptor &d, const Entry &entry, const QVariant &parent = {});
// Changes an entry's text (and check columns); its key, part, parent and creation stamp stay.
// An entry deleted meanwhile throws the row-gone error and is not brought back.
void Update(db::Database &database, const ListDescriptor &d, const QVariant &key, const Entry &entry);
// The editor's save on `database`: a new entry under `parent` when `key` is invalid, else a change
// of `key`; the stored key comes back. A failure writes nothing and is in the error log under
// `form`, with what the descriptor's errorSubject names.
SaveOutcome save(db::Database &database, const ListDescriptor &d, const QVariant &key, const Entry &entry,
                 const QVariant &parent, const QObject *form);
// Deletes an entry. A protected key throws Refused; an entry still referred to throws the
// database's foreign-key error (also for references kept only in code, see usedBy); an entry
// deleted meanwhile throws ListRowGone, with nothing written or logged.
void Delete(db::Database &database, const ListDescriptor &d, const QVariant &key);
bool isProtected(const ListDescriptor &d, const QVariant &key);

// The tag and property pickers' items (key, name), ordered by name.
QList<LookupItem> tagItems(db::Database &database);
QList<LookupItem> propertyItems(db::Database &database);

// The audit comment of an edit: the text before it.
QString previousValueComment(const QString &oldText);

} // namespace ListData

} // namespace foundation
