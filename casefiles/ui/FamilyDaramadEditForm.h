#pragma once
// TFamilyDaramadEditForm ("FamilyDaramadEditForm"): adds or changes one income row of a case
// file. The save stores the row and the case file's monthly income (the sum of all its rows)
// together and closes; a refused or failed save keeps the dialog with what was typed.

#include "casefiles/data/IncomeData.h"
#include "casefiles/forms/CaseFileInputs.h"

#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace casefiles {

class TFamilyDaramadEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFamilyDaramadEditForm(const FamilyDaramadEditInput &input, QWidget *parent = nullptr);

    bool FamilyDaramadIsNew = true;
    qint64 FamilyDaramadFolderId = 0;
    qint64 FamilyDaramadId = 0;

    QComboBox *typeBox() const { return m_type; }
    QLineEdit *amountEdit() const { return m_amount; }
    QPlainTextEdit *detailsMemo() const { return m_details; }
    QComboBox *effectiveBox() const { return m_effective; }
    QLabel *statusLabel() const { return m_status; }
    void aSaveExecute();

private:
    Income m_income;
    QComboBox *m_type;
    QLineEdit *m_amount;
    QPlainTextEdit *m_details;
    QComboBox *m_effective;
    QLabel *m_status;
    QAction *m_aSave;
};

} // namespace casefiles
