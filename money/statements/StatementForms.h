#pragma once
// A statement of account of a case file: new, edit or view only, with up to three scanned pages.

#include "foundation/ui/forms/RecordEditor.h"
#include "money/data/FoundationNamespaces.h"
#include "money/data/StatementData.h"
#include "money/forms/MoneyScreenIds.h"

namespace casefiles {
class PictureTabs;
}

namespace money {

// A case file's statement of account; not an account of the books (THesabForm) nor an expense
// statement (TFaktorForm).
class TSorateHesabEditForm : public RecordEditor<SorateHesabRow>
{
    Q_OBJECT
public:
    TSorateHesabEditForm(const casefiles::SorateHesabEditInput &input, QWidget *parent = nullptr);

    TSolarDatePicker *datePicker() const { return date(&SorateHesabRow::SorateHesabDate); }
    QLineEdit *titleEdit() const { return edit(&SorateHesabRow::Title); }
    casefiles::PictureTabs *pages() const { return m_pages; }
    bool viewOnly() const { return m_viewOnly; }

protected:
    bool readyToSave() override;
    SaveOutcome store(const SorateHesabRow &row) override;
    void saved(const SaveOutcome &outcome) override;

private:
    casefiles::PictureTabs *m_pages = nullptr;
    bool m_viewOnly = false;
};

} // namespace money
