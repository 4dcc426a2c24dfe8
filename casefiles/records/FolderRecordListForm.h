#pragma once
// One case file's records, narrowed to one member by the member combo (the case file's main
// person at first; an empty combo text shows every member's records), with detail and return.

#include "casefiles/data/FoundationNamespaces.h"
#include "foundation/core/data/ListQuery.h"

#include <QDialog>
#include <functional>

namespace foundation {
class ListGrid;
} // namespace foundation
class QComboBox;
struct GridColumn;

namespace casefiles {

class FolderRecordListForm : public QDialog
{
    Q_OBJECT
public:
    using Query = std::function<ListQuery(qint64 folderId, const QVariant &personCode)>;
    FolderRecordListForm(const QString &formName, const QString &caption, const QString &detailCaption,
                         const QList<GridColumn> &columns, const QString &keyColumn, qint64 folderId, Query query,
                         QWidget *parent = nullptr);

    QComboBox *memberCombo() const { return m_member; }
    ListGrid *grid() const { return m_grid; }
    void aDetailExecute();

protected:
    virtual void showDetail(qint64 key) = 0;

private:
    void run();

    qint64 m_folderId;
    Query m_query;
    QString m_keyColumn;
    QComboBox *m_member = nullptr;
    ListGrid *m_grid = nullptr;
};

} // namespace casefiles
