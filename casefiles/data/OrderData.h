#pragma once
// Standing payment orders as the order editor reads and writes them. The editor's save writes
// only its own columns: the run's RunNo, LastRunDate and MiladiLastRunDate (and the state's
// DeactivateDate) are never written here, so a run between opening and saving is kept.

#include "foundation/core/data/RecordSave.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace casefiles {

struct OrderScanChange
{
    enum Kind { Keep, Store, Clear } kind = Keep;
    QImage image; // for Store
};

struct FolderBrief
{
    QString name;
    QString family;
    bool active = false;
};

namespace OrderData {

// The columns the editor writes on every save (EditInfo, WriteDate and Active included).
const QStringList &editorColumns();

// The order's columns (the editor's and CreateInfo, RunNo); empty when there is no such order.
QVariantMap read(qint64 orderId);

// orderId -1: a new order (key max+1, RunNo 0, CreateInfo); otherwise the editor's columns of
// that order. The scan goes with the row: stored or removed only once the row commits. The
// audit row ("ثبت دستور " / "ویرایش دستور " + id) is written in the same transaction.
SaveOutcome save(qint64 orderId, const QVariantMap &row, const OrderScanChange &scan, const QObject *form,
                 const QString &actionName);

// Name, family and state of a case file.
std::optional<FolderBrief> folder(qint64 folderId);

} // namespace OrderData

} // namespace casefiles
