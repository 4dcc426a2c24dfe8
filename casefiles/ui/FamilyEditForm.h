#pragma once
// TFamilyEditForm ("اطلاعات بستگان"): one relative of the household, closed after a save.

#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>
#include <QHash>

class FieldChecks;
class QLabel;

namespace casefiles {

class TFamilyEditForm : public QDialog
{
public:
    explicit TFamilyEditForm(const FamilyEditInput &input, QWidget *parent = nullptr);

    void aSaveExecute();
    QWidget *field(const QString &name) const { return m_controls.value(name); }
    QLabel *lblStatus() const { return m_status; }

private:
    FamilyEditInput m_input;
    QHash<QString, QWidget *> m_controls;
    FieldChecks *m_checks = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace casefiles
