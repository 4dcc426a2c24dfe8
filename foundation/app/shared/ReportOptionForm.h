#pragma once
// Title and footer of a list print. The caller presets both, shows the dialog and prints when
// the title it reads back is not empty; "بازگشت" hands back two empty texts.

#include "foundation/text/FoundationNamespace.h"

#include <QDialog>

class QLineEdit;

namespace foundation {

class TReportOptionForm : public QDialog
{
    Q_OBJECT
public:
    TReportOptionForm(const QString &reportTitle, const QString &reportFooter, QWidget *parent = nullptr);

    QString ReportTitle() const { return m_reportTitle; }
    QString ReportFooter() const { return m_reportFooter; }

    void aPrintExecute();
    void aReturnExecute();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;

private:
    QLineEdit *m_titleEdit = nullptr;
    QLineEdit *m_footerEdit = nullptr;
    QString m_reportTitle;
    QString m_reportFooter;
};

} // namespace foundation
