#pragma once
// The report designer (placeholder while it is built).

#include "platform/report/core/ReportDesign.h"

#include <QDialog>

namespace rpt {

class ReportDesigner : public QDialog
{
    Q_OBJECT
public:
    ReportDesigner(const ReportDesign &design, const QString &fileName, QWidget *parent = nullptr);
    bool wasSaved() const { return m_saved; }
    const ReportDesign &savedDesign() const { return m_design; }

private:
    ReportDesign m_design;
    QString m_fileName;
    bool m_saved = false;
};

} // namespace rpt
