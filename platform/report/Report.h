#pragma once
// A report as screens use it: load a design, give it datasets (Qt models, so a screen's list
// and its printout share data), variables, memo texts and pictures by name, then preview,
// print, export or open the designer.
//
//   rpt::Report report;
//   if (!report.load(rpt::designPath(folder, "Financial", "VarizList.fr3"))) { show report.errorString(); }
//   report.setDataset("frxDBDataset1", model);
//   report.setMemoText("MMDate", today);
//   report.showPreview(this);

#include "platform/report/core/ReportDesign.h"
#include "platform/report/engine/ReportEngine.h"

#include <memory>

class QAbstractItemModel;
class QPrinter;
class QWidget;

namespace rpt {

// <programFolder>/Files/Reports/<area>/<fileName>, or <programFolder>/Files/<area>/<fileName>
// when only that one exists.
QString designPath(const QString &programFolder, const QString &area, const QString &fileName);

class Report
{
public:
    Report();
    ~Report();
    Report(const Report &) = delete;
    Report &operator=(const Report &) = delete;

    // Reads a design file. On failure errorString() names the file and the design stays empty.
    bool load(const QString &path);
    // Reads the file, or uses the built-in design when the file is missing (a malformed file is
    // still an error). The file name is kept, so the designer saves to it.
    bool loadOrDefault(const QString &path, const ReportDesign &builtIn);
    void setDesign(const ReportDesign &design, const QString &path = QString());
    const ReportDesign &design() const { return m_design; }
    QString fileName() const { return m_fileName; }
    QString errorString() const { return m_error; }
    bool isLoaded() const { return !m_design.pages.empty(); }

    // The model is read when the report is prepared; the report does not own it.
    void setDataset(const QString &name, QAbstractItemModel *model);
    // A variable's value itself (not an expression: no quotes needed around text).
    void setVariable(const QString &name, const QVariant &value);
    bool hasObject(const QString &name) const;
    // Sets a memo's text as literal text; false when the design has no such memo.
    bool setMemoText(const QString &name, const QString &text);
    // Sets a picture object's image; false when the design has no such picture.
    bool setPicture(const QString &name, const QImage &image);

    // Lays the report out; the outputs below prepare on their own when needed.
    bool prepare();
    int pageCount();
    QImage renderPage(int page, double dpi);
    bool exportPdf(const QString &path);
    bool exportXlsx(const QString &path);
    void print(QPrinter &printer);
    ReportEngine *engine();

    // Modal preview with page navigation, zoom, print, PDF and spreadsheet export. A report
    // whose design could not be loaded shows its error message instead.
    void showPreview(QWidget *parent = nullptr, const QString &title = QString());
    // Modal designer over this report's design; saving writes fileName(). Returns true when
    // the design was saved (and this report now holds the saved design).
    bool showDesigner(QWidget *parent = nullptr);

private:
    void invalidate();
    ReportDesign m_design;
    QString m_fileName;
    QString m_error;
    ReportInputs m_inputs;
    std::unique_ptr<ReportEngine> m_engine;
};

} // namespace rpt
