#pragma once
// Research visits: the year list (tab), the detail window and a case file's visits (dialogs).

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "casefiles/records/CaseRecordDetailForm.h"
#include "casefiles/records/CaseRecordListForm.h"
#include "casefiles/records/FolderRecordListForm.h"

namespace casefiles {

class TResearchListForm : public CaseRecordListForm
{
    Q_OBJECT
public:
    explicit TResearchListForm(QWidget *parent = nullptr);
    // The printed list (Files/Tahghighat/TahghighatList.fr3) over the rows shown.
    std::unique_ptr<rpt::Report> listReport() override;

protected:
    void fillCombo() override;
    ListQuery query(const RecordListPage &page) const override;
    void showDetail(qint64 key) override;
};

class TResearchDetailForm : public CaseRecordDetailForm
{
    Q_OBJECT
public:
    explicit TResearchDetailForm(const ResearchDetailInput &input, QWidget *parent = nullptr);
};

class TSickResearchForm : public FolderRecordListForm
{
    Q_OBJECT
public:
    explicit TSickResearchForm(const SickResearchInput &input, QWidget *parent = nullptr);

protected:
    void showDetail(qint64 key) override;
};

// The visit's two picture tabs; their actions only where the pictures can be changed.
QList<PictureTabs::Tab> researchPictureTabs(bool editable);

} // namespace casefiles
