#pragma once
// Counselling sessions: the year list (tab), the detail window and a case file's sessions (dialogs).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordDetailForm.h"
#include "casefiles/records/CaseRecordListForm.h"
#include "casefiles/records/FolderRecordListForm.h"

namespace casefiles {

class TCouncilListForm : public CaseRecordListForm
{
    Q_OBJECT
public:
    explicit TCouncilListForm(QWidget *parent = nullptr);
    // The printed list (Files/Moshavereh/MoshaverehList.fr3) over the rows shown.
    std::unique_ptr<rpt::Report> listReport() override;

protected:
    void fillCombo() override;
    ListQuery query(const RecordListPage &page) const override;
    void showDetail(qint64 key) override;
};

class TCouncilDetailForm : public CaseRecordDetailForm
{
    Q_OBJECT
public:
    explicit TCouncilDetailForm(const CouncilDetailInput &input, QWidget *parent = nullptr);
};

class TSickCouncilForm : public FolderRecordListForm
{
    Q_OBJECT
public:
    explicit TSickCouncilForm(const SickCouncilInput &input, QWidget *parent = nullptr);

protected:
    void showDetail(qint64 key) override;
};

// The session's picture tab; their actions only where the pictures can be changed.
QList<PictureTabs::Tab> councilPictureTabs(bool editable);

} // namespace casefiles
