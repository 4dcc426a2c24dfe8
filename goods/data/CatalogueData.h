#pragma once
// The goods catalogue: tables KalaGroup (goods groups) and Kala (goods). Codes are typed by the
// user and stored as typed; once saved a code is never changed (payments, remittances, orders
// and copied goods name it without a reference). Every value is bound.

#include "foundation/core/data/ListQuery.h"
#include "foundation/core/data/RecordSave.h"
#include "goods/data/FoundationNamespaces.h"

#include <QVariant>
#include <optional>

namespace goods::CatalogueData {

// ---- groups -------------------------------------------------------------------------------

// Columns: KalaGroup_Code, KalaGroupName, ActiveText ("فعال" / "غیر فعال" / empty).
ListQuery groups();
qint64 nextGroupCode();
bool groupExists(qint64 code);

// New group: Active 1, both stamps; log "ثبت گروه کالا" + code with the name as comment.
// A code already used is refused with duplicateCodeText().
SaveOutcome insertGroup(qint64 code, const QString &name, const QObject *form, const QString &actionName);
// Rename: EditInfo stamped; log "ویرایش گروه کالا" + code with "مقدار قبلی : " + the name before.
SaveOutcome updateGroup(qint64 code, const QString &name, const QString &nameBefore, const QObject *form,
                        const QString &actionName);
// Refused (cannotDeleteText) while goods or shops name the group; log "حذف گروه کالا " + name.
// Key 0, nothing written, when the group was gone already (deleted meanwhile); so deleteGood.
SaveOutcome deleteGroup(qint64 code, const QString &name, const QObject *form, const QString &actionName);

// ---- goods --------------------------------------------------------------------------------

struct Good
{
    std::optional<qint64> code;
    QString name;
    std::optional<qint64> group; // KalaGroup_Code
    QString details;
    std::optional<qint64> price; // rials
};

// The goods of a group. Columns: Kala_Code, Text, Details, Price, Hesab (Kol-Moien-Tafsily,
// empty without Kol), Kol, Moien, Tafsily, Number, ActiveText.
ListQuery goodsOfGroup(qint64 group);
std::optional<Good> good(qint64 code);
qint64 nextGoodCode();
bool goodExists(qint64 code);

// The editor's save; no log row and no stamp. A code already used is refused.
SaveOutcome insertGood(const Good &good, const QObject *form);
// Every column but the code.
SaveOutcome updateGood(const Good &good, const QObject *form);
// The ledger codes the accounting link books the good under.
SaveOutcome setLedger(qint64 code, qint64 kol, qint64 moien, qint64 tafsily, const QObject *form);
// Refused while a package line, a direct payment, a remittance or an order names the good;
// log "حذف کالا " + name.
SaveOutcome deleteGood(qint64 code, const QString &name, const QObject *form, const QString &actionName);

// ---- picker -------------------------------------------------------------------------------

// Goods whose name holds `text` (taken literally; letter forms folded), by group then name;
// without a text (nullopt) the goods of group 0. Columns: Kala_Code, Text, KalaGroupName,
// Details, Number, KalaGroup_Code, SortKey (the list's key).
ListQuery search(const std::optional<QString> &text);

} // namespace goods::CatalogueData
