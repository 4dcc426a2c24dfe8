#include "platform/report/ui/ReportDesigner.h"

namespace rpt {

ReportDesigner::ReportDesigner(const ReportDesign &design, const QString &fileName, QWidget *parent)
    : QDialog(parent), m_design(design), m_fileName(fileName)
{
}

} // namespace rpt
