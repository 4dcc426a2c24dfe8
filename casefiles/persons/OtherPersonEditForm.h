#pragma once
// TOtherPersonEditForm: one person without a case file, new or existing (whose national code,
// the key, stays as stored). TOtherPersonSelectForm: the picker other screens open to choose
// such a person by national code, with the editor at hand for a new one.

#include "casefiles/data/FoundationNamespaces.h"
#include "casefiles/data/OtherPersonData.h"
#include "casefiles/forms/CaseFileInputs.h"
#include "foundation/ui/forms/FormRegistry.h"
#include "foundation/ui/forms/RecordEditor.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace casefiles {

class TOtherPersonEditForm : public RecordEditor<OtherPersonRow>, public FormResult<OtherPersonEditResult>
{
public:
    explicit TOtherPersonEditForm(const OtherPersonEditInput &in, QWidget *parent = nullptr);

    std::optional<OtherPersonEditResult> formResult() const override;

    QLineEdit *edtNationalCode() const { return edit(&OtherPersonRow::NationalCode); }
    QLineEdit *edtName() const { return edit(&OtherPersonRow::Name); }
    QLineEdit *edtFamily() const { return edit(&OtherPersonRow::Family); }
    QLineEdit *edtMobile() const { return edit(&OtherPersonRow::Mobile); }
    QLineEdit *edtComment() const { return edit(&OtherPersonRow::Comment); }
    QComboBox *cmbSayyed() const { return combo(&OtherPersonRow::Sayyed); }

protected:
    SaveOutcome store(const OtherPersonRow &row) override;

private:
    // No stored person is shown: the national code is typed and checked for a duplicate.
    bool isNew() const { return shown().NationalCode.isEmpty(); }

    QString m_saved;
};

class TOtherPersonSelectForm : public QDialog, public FormResult<OtherPersonSelectResult>
{
public:
    explicit TOtherPersonSelectForm(const OtherPersonSelectInput &in = {}, QWidget *parent = nullptr);

    void showPerson();
    void aNewExecute();
    void aSaveExecute();
    std::optional<OtherPersonSelectResult> formResult() const override;

    QLineEdit *edtNationalCode() const { return m_code; }
    QLineEdit *edtName() const { return m_name; }

private:
    QString m_shownCode;
    std::optional<OtherPersonSelectResult> m_result;
    QLineEdit *m_code = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_family = nullptr;
    QLineEdit *m_sayyed = nullptr;
    QLineEdit *m_mobile = nullptr;
    QLineEdit *m_comment = nullptr;
    QAction *m_aSave = nullptr;
    QPushButton *m_saveButton = nullptr;
};

} // namespace casefiles
