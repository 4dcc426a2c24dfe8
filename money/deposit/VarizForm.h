#pragma once
// TVarizForm ("واريز به حساب"): runs the bank deposit for a date, lists what each member is
// paid, prints the list and writes each bank's transfer file and control list from the whole
// deposit list in the database, in the order the list is sorted.

#include "foundation/ui/forms/EditorPanel.h"
#include "money/data/FoundationNamespaces.h"
#include "money/kit/BankFiles.h"

#include <QVariantMap>
#include <QWidget>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
namespace calendar {
class TSolarDatePicker;
} // namespace calendar
namespace rpt {
class Report;
}

namespace money {

class TVarizForm : public QWidget
{
    Q_OBJECT
public:
    explicit TVarizForm(QWidget *parent = nullptr);

    ListGrid *grid() const { return m_grid; }
    TSolarDatePicker *newDate() const { return m_newDate; }
    TSolarDatePicker *oldDate() const { return m_oldDate; }

    void getData();
    void aVarizExecute();
    void aPrintExecute();
    void aMellatExecute();
    void aMelliExecute();

    // Every row of the new date's deposit list, read from the database (not the rows the list
    // has read so far), in the order the list is sorted: what the bank files and the print take.
    QList<DepositRow> depositRows() const;
    // The files' success message: it names the folder and both files.
    static QString writtenText(const QString &folder, const QString &date);

    // Tests: the print goes here instead of the preview.
    static void setPrintHook(std::function<void(rpt::Report &)> hook);

private:
    QList<QVariantMap> listed() const;
    void writeBankFiles(Bank bank);

    ListGrid *m_grid = nullptr;
    FailureReport m_failure{this, QString(), FailureShown::MessageBox};
    TSolarDatePicker *m_newDate = nullptr;
    TSolarDatePicker *m_oldDate = nullptr;
};

} // namespace money
