#pragma once
// Building designs in code: the built-in designs screens ship for when a design file is missing,
// and the designs tests print.

#include "platform/report/core/ReportDesign.h"

#include <QList>

namespace rpt {

class DesignBuilder
{
public:
    explicit DesignBuilder(PaperSize paper = PaperSize::A4, bool landscape = false);
    // Starts another report page.
    DesignBuilder &page(PaperSize paper = PaperSize::A4, bool landscape = false);
    // Appends a band to the current page; objects below go into the last band.
    Band &band(BandKind kind, double height, const QString &dataset = QString(), const QString &condition = QString());
    // The references stay valid until the next object or band is added.
    ReportObject &memo(const QString &name, const QRectF &rect, const QString &text);
    ReportObject &picture(const QString &name, const QRectF &rect);
    ReportObject &line(const QString &name, const QPointF &from, const QPointF &to);
    ReportObject &barcode(const QString &name, const QRectF &rect, BarcodeType type, const QString &data);
    void variable(const QString &name, const QString &value = QString());
    double width() const; // printable width of the current page
    const ReportDesign &design() const { return m_design; }

private:
    ReportObject &add(ReportObject o);
    ReportDesign m_design;
};

struct ListColumn
{
    QString field;   // field of the dataset
    QString caption; // column caption
    double width;    // mm
    QString format;  // number format, e.g. "#,##0"
};

// A list in the program's usual layout: the organisation's name (variable "CompanyName"), the
// title (memo "Memo1"), today's date (memo "MMDate"), the logo (picture "Picture1"), column
// captions on every page, one row per record with the first column at the right, the credit
// line (memo "IM") and page numbers at the foot of every page.
ReportDesign makeListDesign(const QString &dataset, const QList<ListColumn> &columns, const QString &title,
                            PaperSize paper = PaperSize::A4, bool landscape = false);

// Writes the design to the file unless the file already exists.
bool ensureDesignFile(const QString &path, const ReportDesign &design, QString *error);

} // namespace rpt
