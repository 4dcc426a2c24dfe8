#pragma once
// The guardian (TGhayemEditForm, "GhayemEditForm") and the introducer (TMoarefEditForm,
// "MoarefEditForm") of a case file: one editor, shaped by the kind. The guardian has a picture
// (kept in the file store by case file, shown large on a click); the introducer has the
// Arabic-letter switch instead. A save stores the row and its audit row together and leaves
// the dialog open; a failed one keeps what was typed.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/SideRecordData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/RecordEditor.h"

namespace casefiles {

class TSideRecordEditForm : public RecordEditor<SideRecordData::Side>
{
    Q_OBJECT
public:
    QLabel *picture() const { return m_picture; } // nullptr for the introducer
    void aLoadPicExecute();
    void aClearPicExecute();

protected:
    TSideRecordEditForm(SideKind kind, qint64 folderId, QWidget *parent);
    bool eventFilter(QObject *watched, QEvent *event) override;
    SaveOutcome store(const SideRecordData::Side &side) override;
    void saved(const SaveOutcome &outcome) override;

private:
    void showPicture();

    SideKind m_kind;
    qint64 m_folderId;
    QLabel *m_picture = nullptr;
};

class TGhayemEditForm : public TSideRecordEditForm
{
    Q_OBJECT
public:
    explicit TGhayemEditForm(const GhayemEditInput &input, QWidget *parent = nullptr);
};

class TMoarefEditForm : public TSideRecordEditForm
{
    Q_OBJECT
public:
    explicit TMoarefEditForm(const MoarefEditInput &input, QWidget *parent = nullptr);
};

} // namespace casefiles
