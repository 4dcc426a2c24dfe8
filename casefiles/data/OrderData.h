#pragma once
// Standing payment orders as the order editor reads and writes them. The editor's save writes
// only its own columns: the run's RunNo, LastRunDate and MiladiLastRunDate (and the state's
// DeactivateDate) are never written here, so a run between opening and saving is kept.

#include "foundation/core/data/RecordSave.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

class QComboBox;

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

// Runs the order now (RunanOrder); raises the run's message when the order cannot run.
void runOrder(qint64 orderId);
// Tests replace the run; {} restores it.
void setOrderRunner(std::function<void(qint64 orderId)> runner);

} // namespace OrderData

// The accounts, service types and goods the order editor offers, and the goods' price and stock.
namespace OrderFinance {

void CreateHesabCombo(QComboBox *combo);
void CreateKalaGroupCombo(QComboBox *combo);
void CreateKalaCombo(QComboBox *combo, const QString &kalaGroupCode);
// Active service types of the group with the cash flag (1) or without it (0); an empty group
// only empties the list.
void CreateKhadamatTypeCombo(QComboBox *combo, const QString &khadamatGroupId, bool cash);
QString KhadamatTypeIDToKhadamatGroupID(const QString &khadamatTypeId);
QString KalaIDToKalagroupID(const QString &kalaCode);
qint64 GetKalaPrice(const QString &kalaCode);
double ParsianKalaRemain(const QString &kalaCode);

} // namespace OrderFinance
