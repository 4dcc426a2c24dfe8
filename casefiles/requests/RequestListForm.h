#pragma once
// The year's requests, hosted in the main tab: register, edit, delete, detail and print.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/records/CaseRecordListForm.h"

namespace casefiles {

class TRequestListForm : public CaseRecordListForm
{
    Q_OBJECT
public:
    explicit TRequestListForm(QWidget *parent = nullptr);

protected:
    void fillCombo() override;
    ListQuery query(const RecordListPage &page) const override;
    void showDetail(qint64 key) override;
    void print() override;
};

// Columns of the year list and of the approved page, whose folder column differs.
QList<GridColumn> requestListColumns(const QString &folderCaption, const QString &personCaption, bool withFolderType);

} // namespace casefiles
